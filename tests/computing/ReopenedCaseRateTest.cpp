// A case rate's shares in the case-rate computation windows, in-patient and out-patient, on both
// engines: a case rate picked (through the case-rate picker) locks the case type and Slashing,
// and the computation stored with it opens again the same way; its spread stays the insurer's
// share through every click the clerk can make that would compute the shares by the case type
// (the member type chosen again, the days changed, the case type it already has, the cataract
// option and Slashing), and the save stores it so, within the case rate. A case rate above the
// bill gives each category its bill, none above it, and no line of the statement more than its
// amount; shares whose roundings would add a cent add up to the case rate exactly.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <tuple>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../common/StoredRows.h"
#include "../entry/PickerFixture.h"
#include "CaseRateClaimFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using namespace window_steps;

// The claim of a case-rate window (CaseRateClaimTest), billed room and board 4,000 (in-patient),
// drugs 6,000 and laboratory 2,000 (bills()).
class ReopenedCaseRate : public CaseRateClaimTest {
  protected:
    // The claim's bill: room and board (in-patient only), drugs, laboratory, then an O.R.
    // charge where one is given.
    void bills(double room, double drugs, double laboratory, double operatingRoom = 0) {
        const auto bill = [&](const char* item, const char* revenue, double amount) {
            if (outPatient()) {
                insertVisitBill(db(), id(), item, revenue, amount);
            } else {
                insertBill(db(), id(), item, revenue, amount);
            }
        };
        if (!outPatient()) {
            bill("RM", "RA", room);
        }
        bill("PAR", "PH", drugs);
        bill("CBC", "LB", laboratory);
        if (operatingRoom != 0) {
            bill("OR1", "OR", operatingRoom);
        }
    }

    // The insurer's cells of the category rows.
    std::string insurerCells(QDialog& d) const {
        QStringList out;
        for (int r = 1; r <= categories(); ++r) {
            out << cell(d, r, 2);
        }
        return out.join(" ").toStdString();
    }
    // Every click of the window that computes the shares by the case type, each leaving the
    // case rate's spread (`spread`) in the insurer's cells.
    void clickEverythingByTheCaseType(QDialog& d, const std::string& spread) {
        // The member type list: with the mouse in the in-patient window, whose list takes no key,
        // with F4 in the visit's.
        chooseInList(d, "cmbType", outPatient());
        EXPECT_EQ(insurerCells(d), spread) << "member type";
        if (outPatient()) {
            return;  // the visit's window shows no case type, days nor cataract
        }
        changeTheDays(d);
        EXPECT_EQ(insurerCells(d), spread) << "days";
        // The case type it already has: locked, nothing follows.
        clickInView(d, "optOrdinary");
        EXPECT_EQ(caseTypeAndSlashing(d), "case type locked, Slashing locked");
        EXPECT_EQ(insurerCells(d), spread) << "case type";
    }

    // Amounts of the stored computation: the insurer's and the patient's share of each category,
    // the case rate's amount, as "insurer/patient ... | case rate".
    std::string storedShares() {
        const data::RecordSet rs = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, "
            "PatOR, FirstICDRVSAmount FROM Davrelon.tbMedActual WHERE IDNum = ?",
            {id()});
        if (rs.recordCount() != 1) {
            return "nothing stored";
        }
        QStringList parts;
        for (const char* c : {"RoomBoard", "Drug", "Others", "OR"}) {
            parts << QString::number(rs.toDouble(QStringLiteral("Med") + c), 'f', 2) + "/" +
                         QString::number(rs.toDouble(QStringLiteral("Pat") + c), 'f', 2);
        }
        return (parts.join(" ") + " | " + QString::number(rs.toDouble("FirstICDRVSAmount"), 'f', 2))
            .toStdString();
    }
    // The statement's lines whose insurer's share is above their amount.
    int statementLinesAboveTheirAmount() {
        return db()
            .scalar(
                "SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IDNum = ? AND "
                "PHICAmount > Amount",
                {id()})
            .toInt();
    }
};

// A case rate picked: the case type and Slashing locked, and the clicks that compute by the case
// type leave the spread; stored. Opened again: locked the same, every such click (and the
// cataract option "No", which opens Slashing, then Slashing, its window closed at once) leaves the
// spread, and the save stores the same shares, within the case rate.
TEST_P(ReopenedCaseRate, ACaseRatesSharesStayThroughEveryClick) {
    bills(4000, 6000, 2000);
    std::string spread;
    ASSERT_TRUE(open([&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        spread = insurerCells(d);
        EXPECT_EQ(spread, outPatient() ? "5250.00 1750.00 0.00" : "2310.00 3500.00 1190.00 0.00");
        EXPECT_EQ(caseTypeAndSlashing(d), "case type locked, Slashing locked");
        clickEverythingByTheCaseType(d, spread);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    const std::string shares = storedShares();
    EXPECT_EQ(shares, outPatient() ? "0.00/0.00 5250.00/750.00 1750.00/250.00 0.00/0.00 | 7000.00"
                                   : "2310.00/1690.00 3500.00/2500.00 1190.00/810.00 0.00/0.00 | "
                                     "7000.00");

    int slashed = 0;
    const auto slashing = countSlashings(slashed);
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(insurerCells(d), spread);
        EXPECT_EQ(caseTypeAndSlashing(d), "case type locked, Slashing locked");
        clickEverythingByTheCaseType(d, spread);
        if (!outPatient()) {
            // Cataract "Yes", then "No": Slashing opens.
            clickInView(d, "optCataract(0)");
            clickInView(d, "optCataract(1)");
            EXPECT_EQ(caseTypeAndSlashing(d), "case type locked, Slashing open");
            click(d, "cmdSlashing");
            EXPECT_EQ(slashed, 1);
            EXPECT_EQ(insurerCells(d), spread) << "Slashing";
        }
        if (!buttonOf(d, "cmdSave").isEnabled()) {
            messages.answer(ui::vbYes);  // a computation stored is saved again after Slashing
            click(d, "cmdCancel");
            return;
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    // The visit's window opens Slashing by no click: its computation stays as stored.
    EXPECT_EQ(saved, !outPatient());
    EXPECT_EQ(storedShares(), shares);
}

// A computation stored by the case type (the benefit schedule's shares), then a case rate
// picked: the clicks that would compute by the case type or bring the saved computation back
// leave the case rate's spread, and the save stores it, within the case rate.
TEST_P(ReopenedCaseRate, ACaseRatePickedOverAComputationByTheCaseTypeKeepsItsSpread) {
    bills(4000, 6000, 2000);
    ASSERT_TRUE(open([&](QDialog& d) {
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(storedShares(), outPatient()
                                  ? "0.00/0.00 2700.00/3300.00 1600.00/400.00 0.00/0.00 | 0.00"
                                  : "1200.00/2800.00 2700.00/3300.00 1600.00/400.00 0.00/0.00 | "
                                    "0.00");
    ASSERT_TRUE(open([&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        const std::string spread = insurerCells(d);
        EXPECT_EQ(spread, outPatient() ? "5250.00 1750.00 0.00" : "2310.00 3500.00 1190.00 0.00");
        clickEverythingByTheCaseType(d, spread);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(storedShares(), outPatient()
                                  ? "0.00/0.00 5250.00/750.00 1750.00/250.00 0.00/0.00 | 7000.00"
                                  : "2310.00/1690.00 3500.00/2500.00 1190.00/810.00 0.00/0.00 | "
                                    "7000.00");
}

// A case rate of 7,000 over a bill of 6,000 (3,000, 2,000 and 1,000): each category its own
// bill, not the 1,980.00 and 1,020.00 a spread at two decimals of the ratios gives, and no line
// of the statement above its amount.
TEST_P(ReopenedCaseRate, ACaseRateAboveTheBillGivesEachCategoryItsBill) {
    if (outPatient()) {
        bills(0, 3000, 2000, 1000);
    } else {
        bills(3000, 2000, 1000);
    }
    ASSERT_TRUE(open([&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        EXPECT_EQ(insurerCells(d),
                  outPatient() ? "3000.00 2000.00 1000.00" : "3000.00 2000.00 1000.00 0.00");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(storedShares(), outPatient()
                                  ? "0.00/0.00 3000.00/0.00 2000.00/0.00 1000.00/0.00 | 7000.00"
                                  : "3000.00/0.00 2000.00/0.00 1000.00/0.00 0.00/0.00 | 7000.00");
    EXPECT_EQ(statementLinesAboveTheirAmount(), 0);
}

// Bills whose shares of the case rate's 7,000.00, each rounded on its own, add up to 7,000.01:
// the cells and the computation stored add up to the case rate to the cent, none above its bill.
TEST_P(ReopenedCaseRate, ACaseRatesSharesAddUpToItToTheCent) {
    if (outPatient()) {
        bills(0, 3940.50, 8884.38, 600.77);
    } else {
        bills(1084.02, 1419.87, 4189.73, 862.86);
    }
    ASSERT_TRUE(open([&](QDialog& d) {
        pickCode(dialogs, d, 0, "A91");
        EXPECT_EQ(insurerCells(d),
                  outPatient() ? "2054.54 4632.23 313.23" : "1004.19 1315.31 3881.19 799.31");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(storedShares(),
              outPatient() ? "0.00/0.00 2054.54/1885.96 4632.23/4252.15 313.23/287.54 | 7000.00"
                           : "1004.19/79.83 1315.31/104.56 3881.19/308.54 799.31/63.55 | 7000.00");
    const double stored = db().scalar(
                                  "SELECT COALESCE(MedRoomBoard, 0) + MedDrug + MedOthers + "
                                  "MedOR FROM Davrelon.tbMedActual WHERE IDNum = ?",
                                  {id()})
                              .toDouble();
    EXPECT_EQ(QString::number(stored, 'f', 2).toStdString(), "7000.00");
    EXPECT_EQ(statementLinesAboveTheirAmount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ReopenedCaseRate,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Bool()),
                         caseRateClaimName);

}  // namespace
