// What billing did to a claim's lines, read line by line on both engines: a line whose item
// billing corrected, a reversal posted as its own line, a line billing raised, a quantity the
// claim did not store, the share as the statement stores it; the clerk's own slashing and another
// workstation's are never billing's; once the reading is applied nothing is left to tell.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>

#include "LookupDb.h"
#include "computation/BillReading.h"
#include "data/Db.h"

namespace {

using computation::BillLineChange;
using ChangeKind = computation::BillLineChange::Kind;

qint64 casesCents(double amount) {
    return std::llround(amount * 100);
}

// Each case is a claim of its own (2001, 2002, ...), computed on its bill, then changed by
// billing or by a clerk.
class BillReadingCases : public testing_support::BackendTest {
  protected:
    // A bill line of the claim; answers its number.
    int bill(const QString& id, const char* code, double quantity, double amount) {
        insert("Billing.tbBillDailyBill", {{"IDNum", id},
                                           {"ItemID", code},
                                           {"RevenueID", "PH"},
                                           {"Description", QString(code) + " item"},
                                           {"LocationID", "20"},
                                           {"Quantity", quantity},
                                           {"Amount", amount}});
        return db().scalar("SELECT MAX(LineNo) FROM Billing.tbBillDailyBill").toInt();
    }
    void work(const QString& id, int lineNo, const char* code, double quantity, double amount,
              const char* user = "E100") {
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", id},
                                                  {"UserID", user},
                                                  {"LineNo", lineNo},
                                                  {"Code", code},
                                                  {"Description", QString(code) + " item"},
                                                  {"RevenueID", "PH"},
                                                  {"LocationID", "20"},
                                                  {"Position", "2"},
                                                  {"Quantity", quantity},
                                                  {"Amount", amount},
                                                  {"isCompensable", 0},
                                                  {"QtyAllowed", quantity},
                                                  {"AmountAllowed", amount}});
    }
    void compensable(const QString& id, int lineNo, const char* code, const QVariant& quantity,
                     double amount, double share) {
        insert("Davrelon.Davre_Compensable", {{"IDNum", id},
                                              {"LineNo", lineNo},
                                              {"Code", code},
                                              {"Description", QString(code) + " item"},
                                              {"RevenueID", "PH"},
                                              {"Position", "2"},
                                              {"Quantity", quantity},
                                              {"Amount", amount},
                                              {"isCompensable", 0},
                                              {"isDistribute", share > 0 ? 1 : 0},
                                              {"PHICAmount", share}});
    }
    void stated(const QString& id, int lineNo, const char* code, double amount, double share) {
        insert("Davrelon.tbMedSOA", {{"IDNum", id},
                                     {"UserID", "E100"},
                                     {"LineNo", lineNo},
                                     {"Code", code},
                                     {"Description", QString(code) + " item"},
                                     {"RevenueID", "PH"},
                                     {"Position", "2"},
                                     {"Amount", amount},
                                     {"PHICAmount", share},
                                     {"PatientAmount", amount - share},
                                     {"IsPackage", 0}});
    }
    // A line billed, slashed through and claimed whole: its work row and its compensable line.
    int claimed(const QString& id, const char* code, double quantity, double amount, double share) {
        const int lineNo = bill(id, code, quantity, amount);
        work(id, lineNo, code, quantity, amount);
        compensable(id, lineNo, code, quantity, amount, share);
        return lineNo;
    }
    void slash(const QString& id, int lineNo, const char* user) {
        db().execute(
            "UPDATE Davrelon.Davre_DumpCompensable SET isCompensable = 1, QtyAllowed = 0, "
            "AmountAllowed = 0 WHERE IDNum = ? AND LineNo = ? AND UserID = ?",
            {id, lineNo, user});
    }
    void billing(const char* sql, const QVariantList& values) { db().execute(sql, values); }
};

struct ReadingCase {
    const char* what;
    // Computes the claim `id` and changes it; answers the line to look at.
    std::function<int(const QString& id)> arrange;
    std::optional<ChangeKind> kind;  // none: the claim is read unchanged
    double amountBefore, amountNow, claimedNow, share, shareNow;
    QStringList told;
    QStringList notTold;
};

TEST_P(BillReadingCases, EachLineIsReadForWhatBillingDidToIt) {
    const ReadingCase cases[] = {
        {"an item billing corrected at the same price",
         [&](const QString& id) {
             claimed(id, "PAR", 1, 600, 0);
             const int line = claimed(id, "INV4", 14, 1855.15, 0);
             billing(
                 "UPDATE Billing.tbBillDailyBill SET ItemID = 'INV1', Description = 'INV1 "
                 "item' WHERE LineNo = ?",
                 {line});
             return line;
         },
         ChangeKind::Changed,
         1855.15,
         1855.15,
         1855.15,
         0,
         0,
         {"INV4 INV4 item, now INV1 INV1 item: 14 × 1,855.15 before, 14 × 1,855.15 now"},
         {"PAR"}},
        {"a reversal of the whole line",
         [&](const QString& id) {
             claimed(id, "PAR", 1, 600, 0);
             const int line = claimed(id, "AMX", 3, 900, 450);
             bill(id, "AMX", -3, -900);
             return line;
         },
         ChangeKind::Zeroed,
         900,
         0,
         0,
         450,
         0,
         {"AMX AMX item (reversed by line", "of 900.00, now at no amount"},
         {"added", "PAR"}},
        {"a reversal of a part of the line",
         [&](const QString& id) {
             const int line = claimed(id, "AMX", 3, 900, 450);
             bill(id, "AMX", -1, -300);
             return line;
         },
         ChangeKind::Changed,
         900,
         600,
         600,
         450,
         450,
         {"3 × 900.00 before, 2 × 600.00 now, claimed 600.00"},
         {"added"}},
        {"a line billing raised, of a claim that stores its statement lines only",
         [&](const QString& id) {
             const int line = bill(id, "MFN", 1, 7963.50);
             stated(id, line, "MFN", 7963.50, 5000);
             billing("UPDATE Billing.tbBillDailyBill SET Amount = 9000 WHERE LineNo = ?", {line});
             return line;
         },
         ChangeKind::Changed,
         7963.50,
         9000,
         9000,
         5000,
         5000,
         {"MFN MFN item: 1 × 7,963.50 before, 1 × 9,000.00 now, claimed 9,000.00",
          "its PhilHealth share stays 5,000.00"},
         {}},
        {"the clerk's own slashing",
         [&](const QString& id) {
             const int line = claimed(id, "CBC", 7, 452.27, 300);
             stated(id, line, "CBC", 452.27, 300);
             slash(id, line, "E100");
             return line;
         },
         std::nullopt,
         0,
         0,
         0,
         0,
         0,
         {},
         {}},
        {"another workstation's open slashing",
         [&](const QString& id) {
             const int line = claimed(id, "CBC", 7, 452.27, 300);
             work(id, line, "CBC", 7, 452.27, "E200");
             slash(id, line, "E200");
             return line;
         },
         std::nullopt,
         0,
         0,
         0,
         0,
         0,
         {},
         {}},
        {"a quantity the claim stored as none",
         [&](const QString& id) {
             const int line = bill(id, "CTX", 6, 4006);
             compensable(id, line, "CTX", 0, 4006, 0);
             billing("UPDATE Billing.tbBillDailyBill SET Amount = 3000 WHERE LineNo = ?", {line});
             return line;
         },
         ChangeKind::Changed,
         4006,
         3000,
         3000,
         0,
         0,
         {"6 × 4,006.00 before, 6 × 3,000.00 now, claimed 3,000.00"},
         {"0 × "}},
        {"the share as the statement stores it",
         [&](const QString& id) {
             const int line = claimed(id, "MTF", 1, 900, 42);
             stated(id, line, "MTF", 900, 23.41);
             billing("UPDATE Billing.tbBillDailyBill SET Amount = 800 WHERE LineNo = ?", {line});
             return line;
         },
         ChangeKind::Changed,
         900,
         800,
         800,
         23.41,
         23.41,
         {"its PhilHealth share stays 23.41"},
         {"42.00"}},
    };
    int claim = 2000;
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QString::number(++claim);
        const int lineNo = c.arrange(id);
        const computation::BillReading reading = computation::readClaimAgainstBill(db(), id);
        const QString told = computation::billChangesMessage(reading);
        if (!c.kind) {
            EXPECT_TRUE(reading.unchanged()) << told.toStdString();
            EXPECT_EQ(told, "");
            continue;
        }
        if (reading.lines.size() != 1u) {
            ADD_FAILURE() << "read " << reading.lines.size() << " lines: " << told.toStdString();
            continue;
        }
        const BillLineChange& line = reading.lines.front();
        EXPECT_EQ(line.lineNo, lineNo);
        EXPECT_EQ(line.kind, *c.kind);
        EXPECT_EQ(casesCents(line.amountBefore), casesCents(c.amountBefore));
        EXPECT_EQ(casesCents(line.amountNow), casesCents(c.amountNow));
        EXPECT_EQ(casesCents(line.claimedNow), casesCents(c.claimedNow));
        EXPECT_EQ(casesCents(line.share), casesCents(c.share));
        EXPECT_EQ(casesCents(line.shareNow), casesCents(c.shareNow));
        for (const QString& words : c.told) {
            EXPECT_TRUE(told.contains(words)) << told.toStdString();
        }
        for (const QString& words : c.notTold) {
            EXPECT_FALSE(told.contains(words, Qt::CaseInsensitive)) << told.toStdString();
        }
        // The save puts the claim on the bill: nothing is left to tell.
        computation::applyBillReading(db(), id, "E100");
        const computation::BillReading after = computation::readClaimAgainstBill(db(), id);
        EXPECT_TRUE(after.unchanged()) << computation::billChangesMessage(after).toStdString();
    }
}

// A reversal takes the line it reverses out of what the claim claims: the drugs left claimed
// are the other line's, and the stored lines of both are gone once applied.
TEST_P(BillReadingCases, AReversedLineIsNoLongerClaimed) {
    const QString id = QStringLiteral("2101");
    claimed(id, "PAR", 1, 600, 0);
    const int reversed = claimed(id, "AMX", 3, 900, 450);
    const int reversal = bill(id, "AMX", -3, -900);
    // a reversal the slashing listed too: stored as its own line
    work(id, reversal, "AMX", -3, -900);
    compensable(id, reversal, "AMX", -3, -900, 0);
    const computation::BillReading reading = computation::readClaimAgainstBill(db(), id);
    ASSERT_EQ(reading.lines.size(), 1u) << computation::billChangesMessage(reading).toStdString();
    EXPECT_EQ(reading.lines.front().lineNo, reversed);
    EXPECT_TRUE(reading.reverses(reversal));
    EXPECT_EQ(casesCents(reading.claimed[1]), 60000);
    computation::applyBillReading(db(), id, "E100");
    EXPECT_EQ(testing_support::firstColumn(
                  db(),
                  "SELECT Code FROM Davrelon.Davre_Compensable WHERE IDNum = ? ORDER BY "
                  "LineNo",
                  {id}),
              QStringList{"PAR"});
    EXPECT_TRUE(computation::readClaimAgainstBill(db(), id).unchanged());
}

// Billing corrects a drug line to a laboratory item: the line is read as changed, counted under
// the laboratory's category, and once the reading is applied every table that stands for the line
// holds the new item under that category.
TEST_P(BillReadingCases, ALineCorrectedToAnotherCategorysItemMovesToIt) {
    const QString id = QStringLiteral("2301");
    claimed(id, "PAR", 1, 600, 0);
    const int line = claimed(id, "INV4", 2, 500, 0);
    stated(id, line, "INV4", 500, 0);
    billing(
        "UPDATE Billing.tbBillDailyBill SET ItemID = 'CBC', RevenueID = 'LB', LocationID = "
        "'1', Description = 'CBC item' WHERE LineNo = ?",
        {line});
    const computation::BillReading reading = computation::readClaimAgainstBill(db(), id);
    ASSERT_EQ(reading.lines.size(), 1u) << computation::billChangesMessage(reading).toStdString();
    EXPECT_EQ(reading.lines.front().positionNow, "3");
    EXPECT_EQ(casesCents(reading.claimed[1]), 60000);
    EXPECT_EQ(casesCents(reading.claimed[2]), 50000);
    computation::applyBillReading(db(), id, "E100");
    for (const char* table :
         {"Davrelon.Davre_DumpCompensable", "Davrelon.Davre_Compensable", "Davrelon.tbMedSOA"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(testing_support::firstColumn(
                      db(),
                      QStringLiteral("SELECT Code || ' ' || RevenueID || ' ' || Position FROM %1 "
                                     "WHERE IDNum = ? AND LineNo = ?")
                          .arg(QLatin1String(table)),
                      {id, line}),
                  QStringList{"CBC LB 3"});
    }
    EXPECT_TRUE(computation::readClaimAgainstBill(db(), id).unchanged());
}

// The statement of a claim without compensable lines is rebuilt from the bill by every save:
// a line billing zeroed is told once, and once the save stored the claim on the bill it is told
// no more, however often the claim is saved again.
TEST_P(BillReadingCases, AZeroedLineIsToldUntilTheClaimIsSavedOnTheBill) {
    const QString id = QStringLiteral("2201");
    bill(id, "PAR", 1, 600);
    const int zeroed = bill(id, "AMX", 2, 400);
    insert("Davrelon.tbMedActual", {{"IDNum", id}, {"UserID", "E100"}, {"MedDrug", 500}});
    db().call("Davre_SavePHICSOA", {id, "E100"});
    ASSERT_TRUE(computation::readClaimAgainstBill(db(), id).unchanged());
    billing("UPDATE Billing.tbBillDailyBill SET Quantity = 0, Amount = 0 WHERE LineNo = ?",
            {zeroed});
    const computation::BillReading reading = computation::readClaimAgainstBill(db(), id);
    ASSERT_EQ(reading.lines.size(), 1u);
    EXPECT_EQ(reading.lines.front().kind, ChangeKind::Zeroed);
    // the supervisor's save: the reading applied, the statement written again
    computation::applyBillReading(db(), id, "E100");
    db().call("Davre_SavePHICSOA", {id, "E100"});
    const computation::BillReading again = computation::readClaimAgainstBill(db(), id);
    EXPECT_TRUE(again.unchanged()) << computation::billChangesMessage(again).toStdString();
}

INSTANTIATE_BACKENDS(BillReadingCases);

}  // namespace
