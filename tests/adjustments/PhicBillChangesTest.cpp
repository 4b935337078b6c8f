// The distribution window on a claim billing changed after it was computed: a reversal posted as
// its own line is read against the line it reverses (that line told as billing's, neither listed
// nor shared, the reversal no line of its own), an item billing corrected is told with its item
// before and now and stored under its item now on its own line, once the computation is saved
// again on the bill; then the window opens with nothing to tell.
#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <functional>

#include "../computing/WindowSteps.h"
#include "PhicDistributionFixture.h"
#include "adjustments/frmPHICAmountNew.h"
#include "computation/BillReading.h"
#include "data/Db.h"

namespace {

using namespace window_steps;

struct BillChangeCase;

// Claim 1001 computed with drugs 1,000.00 on three lines, each with the encoder's work row and
// its compensable line: Citicoline (300.00), Metronidazole (600.00) and Metronidazole again
// (300.00).
class PhicBillChanges : public phic_fixture::EngineDistributionTest {
  public:
    int billLine(const char* code, const char* text, double quantity, double amount) {
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", code},
                                           {"RevenueID", "PH"},
                                           {"Quantity", quantity},
                                           {"Amount", amount},
                                           {"LocationID", "30"},
                                           {"Description", text}});
        return db().scalar("SELECT MAX(LineNo) FROM Billing.tbBillDailyBill").toInt();
    }
    void bill(const char* sql) { db().execute(QString::fromLatin1(sql)); }
    void distributeAfter(const BillChangeCase& c);

  protected:
    void SetUp() override {
        EngineDistributionTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        claimedLine("CIT", "Citicoline", 300);
        claimedLine("MET", "Metronidazole", 600);
        claimedLine("MET", "Metronidazole", 300);
        db().call("Davre_AutoComputeCompensableNew", {"1001"});
        amounts(1000, 0, 0);
    }
    void claimedLine(const char* code, const char* text, double amount) {
        const int lineNo = billLine(code, text, 1, amount);
        phic_fixture::insertPhicWorkRow(db(), lineNo, code, text, amount);
    }
    // The stored lines as "LineNo Code Amount PHICAmount-in-centavos".
    QStringList stored(const char* table) {
        return testing_support::firstColumn(
            db(), QStringLiteral("SELECT CAST(LineNo AS TEXT) || ' ' || Code || ' ' || "
                                 "CAST(CAST(Amount AS INTEGER) AS TEXT) || ' ' || "
                                 "CAST(CAST(ROUND(PHICAmount * 100) AS INTEGER) AS TEXT) FROM %1 "
                                 "WHERE IDNum = '1001' ORDER BY LineNo")
                      .arg(QLatin1String(table)));
    }
};

struct BillChangeCase {
    std::function<void(PhicBillChanges&)> billing;
    QString told;        // the notice at the opening says this
    QStringList listed;  // the grid's items
    QStringList shares;  // Distribute's shares
    QStringList saved;   // the compensable lines and the statement once saved
};

// Billing changes the claim; the window opened tells it and lists and distributes the lines the
// bill holds, but stores nothing while the computation stands on the bill as it was: the clerk is
// told to save the computation again. Once it is (its reading of the bill applied), the
// distribution saves the lines by their numbers and, opened again, has nothing to tell.
void PhicBillChanges::distributeAfter(const BillChangeCase& c) {
    c.billing(*this);
    const QStringList before = stored("Davrelon.Davre_Compensable");
    messages.clear();
    openWindow("frmPHICAmountNew", [&](QDialog& w) {
        const QString told = messages.texts().join(" / ");
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        EXPECT_FALSE(told.contains("added")) << told.toStdString();
        EXPECT_EQ(phic_fixture::column(w, 2), c.listed);
        click(w, "cmdDistribute");
        EXPECT_EQ(phic_fixture::column(w, 8), c.shares);
        messages.clear();
        messages.answer(ui::vbOK);
        click(w, "cmdSave");
        messages.dropAnswers();
        EXPECT_TRUE(messages.texts().join(" / ").contains("Save the computation again"))
            << messages.texts().join(" / ").toStdString();
        click(w, "cmdCancel");
    });
    EXPECT_EQ(stored("Davrelon.Davre_Compensable"), before) << "nothing stored";
    computation::applyBillReading(db(), "1001", "E100");
    messages.clear();
    openWindow("frmPHICAmountNew", [&](QDialog& w) {
        EXPECT_EQ(phic_fixture::column(w, 2), c.listed);
        click(w, "cmdDistribute");
        EXPECT_EQ(phic_fixture::column(w, 8), c.shares);
        messages.answer(ui::vbOK);  // what the save applied
        messages.answer(ui::vbNo);  // not to exit
        click(w, "cmdSave");
        messages.dropAnswers();
    });
    EXPECT_EQ(stored("Davrelon.Davre_Compensable"), c.saved);
    EXPECT_EQ(stored("Davrelon.tbMedSOA"), c.saved);
    messages.clear();
    openWindow("frmPHICAmountNew",
               [&](QDialog& w) { EXPECT_EQ(phic_fixture::column(w, 2), c.listed); });
    EXPECT_FALSE(messages.texts().join(" / ").contains("Billing"))
        << messages.texts().join(" / ").toStdString();
}

// Citicoline reversed on a line of its own: the line is read as reversed, neither listed nor
// shared, and the reversal is no line added.
TEST_P(PhicBillChanges, AReversalOnALineOfItsOwnTakesTheLineItReversesOut) {
    distributeAfter({[](PhicBillChanges& t) { t.billLine("CIT", "Citicoline", -1, -300); },
                     "line 1, CIT Citicoline (reversed by line 4) of 300.00, now at no amount",
                     {"MET", "MET"},
                     {"600", "300"},
                     {"2 MET 600 60000", "3 MET 300 30000"}});
}

// The second Metronidazole's item corrected at the same price: told with its item before and
// now, listed and stored under its item now, on its own line.
TEST_P(PhicBillChanges, AnItemBillingCorrectedIsToldAndStoredOnItsLine) {
    distributeAfter({[](PhicBillChanges& t) {
                         t.bill(
                             "UPDATE Billing.tbBillDailyBill SET ItemID = 'MTZ', Description "
                             "= 'Metronidazole 500 mg' WHERE LineNo = 3");
                     },
                     "line 3, MET Metronidazole, now MTZ Metronidazole 500 mg: 1 × 300.00 "
                     "before, 1 × 300.00 now",
                     {"CIT", "MET", "MTZ"},
                     {"300", "600", "100.00"},
                     {"1 CIT 300 30000", "2 MET 600 60000", "3 MTZ 300 10000"}});
}

// Citicoline zeroed: told once as billing's, neither listed nor shared; once the computation is
// saved on the bill the window opens with nothing to tell and the other lines listed.
TEST_P(PhicBillChanges, ALineBillingZeroedIsToldOnceAndLeavesTheOthersListed) {
    distributeAfter({[](PhicBillChanges& t) {
                         t.bill(
                             "UPDATE Billing.tbBillDailyBill SET Quantity = 0, Amount = 0 WHERE "
                             "LineNo = 1");
                     },
                     "line 1, CIT Citicoline of 300.00, now at no amount",
                     {"MET", "MET"},
                     {"600", "300"},
                     {"2 MET 600 60000", "3 MET 300 30000"}});
}

INSTANTIATE_TEST_SUITE_P(Backends, PhicBillChanges,
                         ::testing::Values(testing_support::Backend::SQLite,
                                           testing_support::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
