// The case rate as the window spreads it is what the save stores, on both engines: the whole case
// rate where the hospital distributes it whole (above the bill too, the patient's share 0.00),
// each case rate of a split adding up to itself in the in-patient and the out-patient window, a
// package kept whole within a bill that billing lowered, and a package picked again on a claim
// the clerk has slashed saved as shown (in-patient and out-patient).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <functional>

#include "../entry/PickerFixture.h"
#include "ComputationACRFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "data/ClaimMoney.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace {

using testing_support::Backend;
using namespace window_steps;

qint64 centsOfCaseRateCell(const QVariant& value) {
    return std::llround(value.toDouble() * 100);
}

// The row of the claim `idNum` in `table` of a saved computation: the columns named, in cents
// (nothing without the row).
std::vector<qint64> storedCents(data::Db& db, const QString& table, const QString& idNum,
                                const QStringList& columns) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT %1 FROM %2 WHERE IDNum = ?").arg(columns.join(", "), table),
                {idNum});
    std::vector<qint64> out;
    for (int c = 0; rs.recordCount() == 1 && c < columns.size(); ++c) {
        out.push_back(centsOfCaseRateCell(rs.at(0, c)));
    }
    return out;
}

// Each category's two case-rate parts of the saved split of the claim `idNum` (`categories` the
// columns of tbMedActual_Package after "First" and "Second") add up to its share stored in
// tbMedActual (`shares`), and each case rate's column adds up exactly to its rate.
void expectCaseRatesOfTheSplit(data::Db& db, const QString& idNum, const QStringList& categories,
                               qint64 firstRate, qint64 secondRate) {
    QStringList firstColumns, secondColumns;
    for (const QString& c : categories) {
        firstColumns << "First" + c;
        secondColumns << "Second" + c;
    }
    const std::vector<qint64> first =
        storedCents(db, "Davrelon.tbMedActual_Package", idNum, firstColumns);
    const std::vector<qint64> second =
        storedCents(db, "Davrelon.tbMedActual_Package", idNum, secondColumns);
    const std::vector<qint64> shares = storedCents(db, "Davrelon.tbMedActual", idNum, categories);
    ASSERT_EQ(first.size(), categories.size());
    ASSERT_EQ(second.size(), categories.size());
    ASSERT_EQ(shares.size(), categories.size());
    qint64 firstTotal = 0;
    qint64 secondTotal = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        EXPECT_EQ(first[i] + second[i], shares[i])
            << categories[static_cast<qsizetype>(i)].toStdString();
        firstTotal += first[i];
        secondTotal += second[i];
    }
    EXPECT_EQ(firstTotal, firstRate);
    EXPECT_EQ(secondTotal, secondRate);
}

// The in-patient case-rate window of the 12,000.00 confinement, on both engines.
class CaseRateAsSpread : public testing_support::ComputationACRTest,
                         public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }

    // A row of the saved computation (`table`): the columns named, in cents.
    std::vector<qint64> stored(const QString& table, const QStringList& columns) {
        return storedCents(db(), table, "1001", columns);
    }
};

const QStringList kInsurerColumns = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
const QStringList kPatientColumns = {"PatRoomBoard", "PatDrug", "PatOthers", "PatOR"};

// The hospital distributes the whole case rate: 25,000.00 over a bill of 12,000.00 is spread in
// proportion, above the charges, and stored as shown; the patient pays nothing of the hospital's
// charges, and the claim's money (Claim Form 2, the eClaims file, the statements) reads the same.
TEST_P(CaseRateAsSpread, TheWholeCaseRateAboveTheBillIsStoredAsSpread) {
    state::settings().blnDistributeWholeCaseRate = true;
    state::settings().blnAllowSplitCaseRate = true;
    insertAppendectomyCaseRate(db());
    const bool saved = open([&](QDialog& d) {
        pick(0, 9, "Appendectomy");
        EXPECT_EQ(chargesColumn(d, 2),
                  (QStringList{"8333.33", "12500.00", "4166.67", "0.00", "25000.00"}));
        ASSERT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(stored("Davrelon.tbMedActual", kInsurerColumns),
              (std::vector<qint64>{833333, 1250000, 416667, 0}));
    EXPECT_EQ(stored("Davrelon.tbMedActual", kPatientColumns), (std::vector<qint64>{0, 0, 0, 0}));
    EXPECT_EQ(stored("Davrelon.tbMedActual_Package",
                     {"FirstMedRoomBoard", "FirstMedDrug", "FirstMedOthers", "FirstMedOR"}),
              (std::vector<qint64>{833333, 1250000, 416667, 0}));
    EXPECT_EQ(stored("Davrelon.tbMedActual_Package", kPatientColumns),
              (std::vector<qint64>{0, 0, 0, 0}));
    EXPECT_EQ(data::claimMoney::read(db(), "1001").hospitalClaim, ui::Money(25000));
}

// Two case rates, 7,000.00 and 3,000.00, over a bill of 10,000.00 whose categories, split one by
// one, put a cent above the first: the split of the save places the cents per case rate, so that
// the package copy (what the statement's split layout reads) holds each case rate exactly and each
// category's parts add up to its share.
TEST_P(CaseRateAsSpread, EachCaseRateOfTheSplitAddsUpToItself) {
    state::settings().blnAllowSplitCaseRate = true;
    db().execute("DELETE FROM Billing.tbBillDailyBill");
    bill("RM", "RA", 189.46);
    bill("PAR", "PH", 4049.88);
    bill("CBC", "LB", 4619.88);
    bill("ORF", "OR", 1140.78);
    const bool saved = open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        pick(1, 8, "Typhoid");
        EXPECT_EQ(chargesColumn(d, 2),
                  (QStringList{"189.46", "4049.88", "4619.88", "1140.78", "10000.00"}));
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_TRUE(saved);
    const std::vector<qint64> first =
        stored("Davrelon.tbMedActual_Package",
               {"FirstMedRoomBoard", "FirstMedDrug", "FirstMedOthers", "FirstMedOR"});
    const std::vector<qint64> second =
        stored("Davrelon.tbMedActual_Package",
               {"SecondMedRoomBoard", "SecondMedDrug", "SecondMedOthers", "SecondMedOR"});
    const std::vector<qint64> insurer = stored("Davrelon.tbMedActual", kInsurerColumns);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    ASSERT_EQ(insurer.size(), 4u);
    EXPECT_EQ(first, (std::vector<qint64>{13262, 283492, 323392, 79854}));
    EXPECT_EQ(second, (std::vector<qint64>{5684, 121496, 138596, 34224}));
    expectCaseRatesOfTheSplit(db(), "1001", {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"},
                              700000, 300000);
}

// A package that allows slashing, picked in its list again on a claim the clerk has slashed, may
// be saved as the window shows it; without the clerk's slashing Save stays greyed.
TEST_P(CaseRateAsSpread, APackagePickedAgainAfterTheClerksSlashingIsSaved) {
    state::settings().blnAllowSlashing = true;
    state::settings().strSlashingForm = "1";
    db().execute("UPDATE Davrelon.tbMedPackage SET IsAllowSlashing = 1 WHERE PackageID = 7");
    const auto pickDengue = [](QDialog& d) {
        chooseInList(d, "cmbpackage(0)", false, 0);
        ASSERT_EQ(d.findChild<QLineEdit*>("cmbPackageID(0)")->text(), "7");
    };
    open([&](QDialog& d) {
        pickDengue(d);
        EXPECT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        pickDengue(d);  // no slashing work of the clerk's
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdPrint34").isEnabled());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    ASSERT_EQ(count("Davrelon.tbMedActual"), 0);
    const bool saved = open([&](QDialog& d) {
        pickDengue(d);
        slashNothing(dialogs, d);
        ASSERT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable WHERE IDNum = "
                              "'1001'")
                      .toInt(),
                  0);
        pickDengue(d);
        EXPECT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        ASSERT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_EQ(chargesColumn(d, 2),
                  (QStringList{"2310.00", "3500.00", "1190.00", "0.00", "7000.00"}));
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(
        db().scalar("SELECT PackageID FROM Davrelon.tbMedActual WHERE IDNum = '1001'").toInt(), 7);
    EXPECT_EQ(stored("Davrelon.tbMedActual", kInsurerColumns),
              (std::vector<qint64>{231000, 350000, 119000, 0}));
}

INSTANTIATE_BACKENDS(CaseRateAsSpread);

// The out-patient case-rate window on its era's visit (EraWindows.h), on both engines.
class OutPatientCaseRateAsSpread : public EveryEraTest {
  protected:
    void SetUp() override { setUpEra(); }
};

// Two case rates, 7,000.00 and 3,000.00, over a visit billed 10,000.00 (drugs 4,049.88, others
// 4,619.88, O.R. 1,330.24) whose categories, split one by one, put a cent above the first
// (2,834.92 + 3,233.92 + 931.17): the save's split places the cents per case rate, so that the
// package copy holds each case rate exactly and each category's parts add up to its share.
TEST_P(OutPatientCaseRateAsSpread, EachCaseRateOfTheSplitAddsUpToItself) {
    state::settings().blnAllowSplitCaseRate = true;
    db().execute("DELETE FROM Billing.tbBillOPDailyOut");
    insertVisitBill(db(), era().idNum, "PAR", "PH", 4049.88);
    insertVisitBill(db(), era().idNum, "CBC", "LB", 4619.88);
    insertVisitBill(db(), era().idNum, "ORF", "OR", 1330.24);
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        window_steps::pick("OUTPATIENT", 1, 8, "Typhoid");
        EXPECT_EQ(visitColumn(d, 2), (QStringList{"4049.88", "4619.88", "1330.24", "10000.00"}));
        saveClosing(messages, d);
    });
    EXPECT_TRUE(saved);
    const QStringList categories{"MedDrug", "MedOthers", "MedOR"};
    EXPECT_EQ(storedCents(db(), "Davrelon.tbMedActual", era().idNum, categories),
              (std::vector<qint64>{404988, 461988, 133024}));
    expectCaseRatesOfTheSplit(db(), era().idNum, categories, 700000, 300000);
}

// A first case rate other than a cataract waits for the clerk's slashing; picked again in its
// list once the clerk has slashed the visit, it may be saved as the window shows it.
TEST_P(OutPatientCaseRateAsSpread, APackagePickedAgainAfterTheClerksSlashingIsSaved) {
    state::settings().blnAllowSlashing = true;
    state::settings().strSlashingForm = "1";
    QStringList shown;
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        chooseInList(d, "cmbpackage(0)", false, 0);
        ASSERT_EQ(d.findChild<QLineEdit*>("cmbPackageID(0)")->text(), "7");
        EXPECT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdPrint34").isEnabled());
        slashNothing(dialogs, d);
        chooseInList(d, "cmbpackage(0)", false, 0);
        EXPECT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        ASSERT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        shown = visitColumn(d, 2);
        saveClosing(messages, d);
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(
        db().scalar("SELECT PackageID FROM Davrelon.tbMedActual WHERE IDNum = ?", {era().idNum})
            .toInt(),
        7);
    // The categories' shares stored as the window showed them (drugs, others, O.R., total).
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.last(), "7000.00");
    std::vector<qint64> shownCents;
    for (int c = 0; c < 3; ++c) {
        shownCents.push_back(std::llround(shown[c].toDouble() * 100));
    }
    EXPECT_EQ(
        storedCents(db(), "Davrelon.tbMedActual", era().idNum, {"MedDrug", "MedOthers", "MedOR"}),
        shownCents);
}

DAVRELON_ONE_ERA(OutPatientCaseRateAsSpread, "CaseRateOutPatient");

// The window before case rates on a confinement of June 2010 with the package 3 (4,000.00 spread
// over the bill) at a hospital that slashes, on both engines: the package computed and stored
// (1,320.00 / 2,000.00 / 680.00, the clerk's statement with it); then billing lowers the
// laboratory to 500.00, below its share, and the package comes to allow slashing.
class PackageWithinTheBill : public testing_support::PickerTest,
                             public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        computationSettings("KVW");
        state::settings().blnAllowSlashing = true;
        state::settings().strSlashingForm = "1";
        state::hospital().blnAllowUserVerification = false;
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        insertConfinement(db(), "2001", QDateTime(QDate(2010, 6, 1), QTime()),
                          QDateTime(QDate(2010, 6, 5), QTime()));
        insertBeforeCaseRatePackages(db());
        insertScheduleRate(db(), "O", QDate(2009, 4, 5), 300, 2700, 1600);
        insertBill(db(), "2001", "RM", "RA", 4000);
        insertBill(db(), "2001", "PAR", "PH", 6000);
        insertBill(db(), "2001", "CBC", "LB", 2000);
        ASSERT_TRUE(open([&](QDialog& d) {
            pickPackage(d);
            EXPECT_EQ(chargesColumn(d, 2),
                      (QStringList{"1320.00", "2000.00", "680.00", "0.00", "4000.00"}));
            ASSERT_TRUE(buttonOf(d, "cmdSave").isEnabled());
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        }));
        ASSERT_EQ(storedShares(), (std::vector<qint64>{132000, 200000, 68000, 0}));
        db().execute("UPDATE Billing.tbBillDailyBill SET Amount = 500 WHERE ItemID = 'CBC'");
        db().execute("UPDATE Davrelon.tbMedPackage SET IsAllowSlashing = 1 WHERE PackageID = 3");
    }
    bool open(std::function<void(QDialog&)> steps) {
        return openComputation(dialogs, "frmMedComputationNew", "2001", std::move(steps));
    }
    static void pickPackage(QDialog& d) {
        auto* packages = d.findChild<QComboBox*>("cmbPackage");
        const int at = packages->findText("NSD O'Brien & <Ñ>");
        ASSERT_GE(at, 0);
        packages->setCurrentIndex(at);
        emit packages->activated(at);
    }
    std::vector<qint64> storedShares() {
        const data::RecordSet rs = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE "
            "IDNum = '2001'");
        std::vector<qint64> out;
        for (int c = 0; rs.recordCount() == 1 && c < 4; ++c) {
            out.push_back(centsOfCaseRateCell(rs.at(0, c)));
        }
        return out;
    }
    // The package stored whole, no category above its charges now.
    void expectPackageWhole() {
        const std::vector<qint64> shares = storedShares();
        ASSERT_EQ(shares.size(), 4u);
        EXPECT_LE(shares[0], 400000);
        EXPECT_LE(shares[1], 600000);
        EXPECT_LE(shares[2], 50000);
        EXPECT_EQ(shares[0] + shares[1] + shares[2] + shares[3], 400000);
        const data::RecordSet patient = db().open(
            "SELECT PatRoomBoard, PatDrug, PatOthers, PatOR FROM Davrelon.tbMedActual WHERE "
            "IDNum = '2001'");
        for (int c = 0; c < 4; ++c) {
            EXPECT_GE(centsOfCaseRateCell(patient.at(0, c)), 0) << c;
        }
    }
};

// Saved again as it opens: the laboratory keeps no more than its charges, and what it cannot
// keep goes to the categories with room by the package's own spread.
TEST_P(PackageWithinTheBill, ACategoryBillingLoweredLeavesThePackageWhole) {
    ASSERT_TRUE(open([&](QDialog& d) {
        EXPECT_EQ(cell(d, 3, 1), "500.00");
        ASSERT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    expectPackageWhole();
}

// The package picked again spreads it over the bill as it stands, and the clerk, whose slashing
// of the claim is done, saves what it shows.
TEST_P(PackageWithinTheBill, ThePackagePickedAgainIsSavedAsShown) {
    ASSERT_TRUE(open([&](QDialog& d) {
        pickPackage(d);
        EXPECT_EQ(chargesColumn(d, 2),
                  (QStringList{"1520.00", "2280.00", "200.00", "0.00", "4000.00"}));
        ASSERT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(storedShares(), (std::vector<qint64>{152000, 228000, 20000, 0}));
    expectPackageWhole();
}

INSTANTIATE_BACKENDS(PackageWithinTheBill);

}  // namespace
