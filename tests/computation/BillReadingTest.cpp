// The claim read against its bill as it stands now, on both engines: each line billing deleted,
// zeroed, changed or added since the claim was computed is read with what the claim stored of it
// and what the bill holds now; a line billing left alone is not; what is left claimed of each
// category counts the lines the claim stores at their claimed amounts now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "LookupDb.h"
#include "computation/BillReading.h"
#include "data/Db.h"

namespace {

using computation::BillLineChange;
using Kind = computation::BillLineChange::Kind;

// Claim 1001, computed on four bill lines, each with its work row and compensable line: a drug
// of 600.00, a laboratory test of 800.00, an X-ray of 500.00 and a drug of 3 × 300.00 whose
// compensable line holds a distributed share of 450.00.
class BillReadingTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        claimed("PAR", "PH", "20", "2", 1, 600, 0);
        claimed("CBC", "LB", "", "3", 1, 800, 0);
        claimed("XR", "XR", "", "3", 1, 500, 0);
        claimed("AMX", "PH", "20", "2", 3, 900, 450);
    }
    void bill(const char* code, const char* revenue, const char* location, double quantity,
              double amount) {
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", code},
                                           {"RevenueID", revenue},
                                           {"Description", QString(code) + " item"},
                                           {"LocationID", location},
                                           {"Quantity", quantity},
                                           {"Amount", amount}});
    }
    int lineOf(const char* code) {
        return db()
            .scalar("SELECT LineNo FROM Billing.tbBillDailyBill WHERE ItemID = ?", {code})
            .toInt();
    }
    void claimed(const char* code, const char* revenue, const char* location, const char* position,
                 double quantity, double amount, double share) {
        bill(code, revenue, location, quantity, amount);
        const int lineNo = lineOf(code);
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", "E100"},
                                                  {"LineNo", lineNo},
                                                  {"Code", code},
                                                  {"RevenueID", revenue},
                                                  {"LocationID", location},
                                                  {"Position", position},
                                                  {"Quantity", quantity},
                                                  {"Amount", amount},
                                                  {"isCompensable", 0},
                                                  {"QtyAllowed", quantity},
                                                  {"AmountAllowed", amount}});
        insert("Davrelon.Davre_Compensable", {{"IDNum", "1001"},
                                              {"LineNo", lineNo},
                                              {"Code", code},
                                              {"RevenueID", revenue},
                                              {"Position", position},
                                              {"Quantity", quantity},
                                              {"Amount", amount},
                                              {"isCompensable", 0},
                                              {"isDistribute", share > 0 ? 1 : 0},
                                              {"PHICAmount", share}});
    }
};

qint64 cents(double amount) {
    return std::llround(amount * 100);
}

// Billing deletes the laboratory test, zeroes the X-ray, returns two units of the second drug
// and posts blood typing (a drug of 147.84); the first drug stays as it was.
TEST_P(BillReadingTest, EachLineBillingChangedIsReadAsTheBillHoldsItNow) {
    const int deleted = lineOf("CBC");
    db().execute("DELETE FROM Billing.tbBillDailyBill WHERE ItemID = 'CBC'");
    db().execute("UPDATE Billing.tbBillDailyBill SET Quantity = 0, Amount = 0 WHERE ItemID = 'XR'");
    db().execute(
        "UPDATE Billing.tbBillDailyBill SET Quantity = 1, Amount = 300 WHERE ItemID = 'AMX'");
    bill("BT", "PH", "20", 1, 147.84);
    struct Case {
        const char* what;
        int lineNo;
        std::optional<Kind> kind;  // none: not read as changed
        double amountBefore, amountNow, claimedNow, share, shareNow;
    };
    const Case cases[] = {
        {"unchanged", lineOf("PAR"), std::nullopt, 0, 0, 0, 0, 0},
        {"gone", deleted, Kind::Gone, 800, 0, 0, 0, 0},
        {"zeroed", lineOf("XR"), Kind::Zeroed, 500, 0, 0, 0, 0},
        {"changed", lineOf("AMX"), Kind::Changed, 900, 300, 300, 450, 300},
        {"added", lineOf("BT"), Kind::Added, 0, 147.84, 0, 0, 0},
    };
    const computation::BillReading reading = computation::readClaimAgainstBill(db(), "1001");
    EXPECT_TRUE(reading.storesLines);
    EXPECT_TRUE(reading.rewritesLines());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto line =
            std::find_if(reading.lines.begin(), reading.lines.end(),
                         [&](const BillLineChange& l) { return l.lineNo == c.lineNo; });
        if (!c.kind) {
            EXPECT_EQ(line, reading.lines.end());
            continue;
        }
        ASSERT_NE(line, reading.lines.end());
        EXPECT_EQ(line->kind, *c.kind);
        EXPECT_EQ(cents(line->amountBefore), cents(c.amountBefore));
        EXPECT_EQ(cents(line->amountNow), cents(c.amountNow));
        EXPECT_EQ(cents(line->claimedNow), cents(c.claimedNow));
        EXPECT_EQ(cents(line->share), cents(c.share));
        EXPECT_EQ(cents(line->shareNow), cents(c.shareNow));
    }
    EXPECT_EQ(reading.lines.size(), 4u);
    // Drugs: the first at 600.00, the second at 300.00 now (the new charge is not claimed by a
    // claim that stores its lines); others: nothing left.
    EXPECT_EQ(cents(reading.claimed[1]), 90000);
    EXPECT_EQ(cents(reading.claimed[2]), 0);
    // The clerk is told of each line billing changed.
    const QString told = computation::billChangesMessage(reading);
    for (const char* code : {"CBC", "XR", "AMX", "BT"}) {
        EXPECT_TRUE(told.contains(QLatin1String(code))) << told.toStdString();
    }
    EXPECT_FALSE(told.contains(QLatin1String("PAR"))) << told.toStdString();
}

// A bill as the claim computed it is read unchanged, and nothing is said.
TEST_P(BillReadingTest, ABillLeftAloneIsReadUnchanged) {
    const computation::BillReading reading = computation::readClaimAgainstBill(db(), "1001");
    EXPECT_TRUE(reading.unchanged());
    EXPECT_EQ(computation::billChangesMessage(reading), "");
    EXPECT_EQ(cents(reading.claimed[1]), 150000);
    EXPECT_EQ(cents(reading.claimed[2]), 130000);
}

INSTANTIATE_BACKENDS(BillReadingTest);

}  // namespace
