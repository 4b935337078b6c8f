#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "../entry/PickerFixture.h"
#include "SaveChecks.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "computation/SlashingHandBack.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/StatementHook.h"
#include "outside/controls/EntryGrid.h"
#include "state/Globals.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

// A confinement of June 2010, before case rates: room and board 4,000 over 4 days, drugs
// 6,000, laboratory 2,000; the schedule of Ordinary cases gives 300 a day, drugs 2,700 and
// others 1,600, Intensive cases 400, 3,000 and 2,000.
class ComputationNewTest : public testing_support::PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        computationSettings("KVW");
        insertConfinement(db(), "2001", QDateTime(QDate(2010, 6, 1), QTime()),
                          QDateTime(QDate(2010, 6, 5), QTime()));
        insertBeforeCaseRatePackages(db());
        rate("O", 300, 2700, 1600);
        rate("I", 400, 3000, 2000);
        bill("RM", "RA", 4000);
        bill("PAR", "PH", 6000);
        bill("CBC", "LB", 2000);
    }
    void rate(const char* caseType, double room, double drugs, double others) {
        insertScheduleRate(db(), caseType, QDate(2009, 4, 5), room, drugs, others);
    }
    void bill(const char* item, const char* revenue, double amount) {
        insertBill(db(), "2001", item, revenue, amount);
    }
    bool open(std::function<void(QDialog&)> steps) {
        return openComputation(dialogs, "frmMedComputationNew", "2001", std::move(steps));
    }
    int count(const char* table) {
        return db().scalar(QString("SELECT COUNT(*) FROM ") + table).toInt();
    }
    static QStringList column(QDialog& d, int col) { return chargesColumn(d, col); }
};

TEST_F(ComputationNewTest, OpenComputeSaveAndReopen) {
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(0)")->text(), " Dela Peña, Ma. O'Hara <Ñ> & Co");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(3)")->text(), " 2001");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "4");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
        EXPECT_EQ(column(d, 1), (QStringList{"4000.00", "6000.00", "2000.00", "0.00", "12000.00"}));
        EXPECT_EQ(column(d, 2), (QStringList{"1200.00", "2700.00", "1600.00", "", "5500.00"}));
        EXPECT_EQ(column(d, 3).mid(0, 3), (QStringList{"2800.00", "3300.00", "400.00"}));
        EXPECT_FALSE(d.findChild<QWidget*>("chkCM")->isVisible());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        testing_support::screenshot(d, "frmMedComputationNew");

        // One day less: the room and board alone again.
        QTest::mouseClick(d.findChild<QWidget*>("UpDown(down)"), Qt::LeftButton);
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "3");
        EXPECT_EQ(cell(d, 1, 2), "900.00");
        EXPECT_EQ(cell(d, 2, 2), "2700.00");
        // Intensive: the schedule of its own.
        QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
        EXPECT_EQ(cell(d, 1, 2), "1200.00");
        EXPECT_EQ(cell(d, 2, 2), "3000.00");
        EXPECT_EQ(cell(d, 3, 2), "2000.00");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    ASSERT_EQ(count("Davrelon.tbMedActual"), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.tbMedActual").toDouble(), 3000);
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual").toString(), "Y");
    EXPECT_EQ(db().scalar("SELECT CaseType FROM Davrelon.tbMedActual").toString(), "I");
    EXPECT_EQ(count("Davrelon.tbMedActual_Package"), 0);

    // A fresh window shows the saved amounts; the first other case type shows them again
    // without asking, the next one asks.
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>("optIntensive")->isChecked());
        EXPECT_EQ(cell(d, 2, 2), "3000.00");
        QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(cell(d, 2, 2), "3000.00");
        messages.answer(ui::vbNo);
        QTest::mouseClick(d.findChild<QRadioButton*>("optCatastrophic"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Do you want to compute under Catastrophic Case");
        EXPECT_EQ(messages.last().title, "REMARKS");
        EXPECT_EQ(cell(d, 2, 2), "3000.00");  // No: the saved amounts stay
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(messages.last().text, "Are you sure to exit this window?");
}

TEST_F(ComputationNewTest, PackageSpreadAndHospClaimNo) {
    open([&](QDialog& d) {
        auto* packages = d.findChild<QComboBox*>("cmbPackage");
        const int at = packages->findText("NSD O'Brien & <Ñ>");
        ASSERT_GE(at, 0);
        packages->setCurrentIndex(at);
        emit packages->activated(at);
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID")->text(), "3");
        // 4,000 over 4,000 / 6,000 / 2,000.
        EXPECT_EQ(column(d, 2), (QStringList{"1320.00", "2000.00", "680.00", "0.00", "4000.00"}));
        EXPECT_EQ(cell(d, 2, 4), "2000.00");
        EXPECT_FALSE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        QTest::mouseClick(d.findChild<QRadioButton*>("optPTB(0)"), Qt::LeftButton);
        auto* package = d.findChild<QCheckBox*>("chkPackage");
        EXPECT_TRUE(package->isEnabled());
        // Not claimed by the hospital, the bill unpaid: refused unless the package box is ticked.
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "This patient has an unpaid bill! ");
        EXPECT_TRUE(d.isVisible());
        package->setChecked(true);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual").toString(), "N");
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Davrelon.tbMedActual").toInt(), 3);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedRoomBoard FROM Davrelon.tbMedActual").toDouble(), 1320);
}

TEST_F(ComputationNewTest, RefusalsAndAFailedSave) {
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV1', isAdjust = 0");
    open([&](QDialog& d) {
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text,
                  "You cannot make any adjustments in this account because its already been "
                  "endorsed. Kindly asked permission from QOLT to Adjust the Account.");
        EXPECT_TRUE(d.isVisible());
        db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1");

        const QStringList tables = {"Davrelon.tbMedActual", "Davrelon.tbMedCM",
                                    "Davrelon.tbMedActualDoctor", "Davrelon.tbMedPatient"};
        const QStringList before = testing_support::tableSnapshot(db(), tables);
        data::setStatementHook([](const QString& what) {
            if (what.contains("Davre_UpdateMemberType")) {
                throw data::DbError("disk full");
            }
        });
        click(d, "cmdSave");
        data::setStatementHook({});
        EXPECT_EQ(messages.last().text, "Unable to save. Please check disk full");
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
        EXPECT_TRUE(d.isVisible());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);  // a refusal is not logged
}

// The yearly days at each activation: 45 or more asks; No closes the window without the exit
// question and asks nothing more.
TEST_F(ComputationNewTest, DayLimitsAtActivation) {
    int owwa = 45;
    int philHealth = 46;
    const auto owwaDays = data::Procedures::standIn(
        "Davre_PatientCountConfinementNoticeOWWA",
        [&](data::Db&, const QVariantList&) { return data::RecordSet({"CountPeriod"}, {{owwa}}); });
    const auto days = data::Procedures::standIn(
        "Davre_PatientCountConfinementNotice", [&](data::Db&, const QVariantList&) {
            return data::RecordSet({"CountPeriod"}, {{philHealth}});
        });
    messages.answer(ui::vbNo);
    const bool saved = open([&](QDialog& d) {
        if (d.isVisible()) {
            testing_support::activate(d);
        }
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.shown().front().text,
              "Warning:Patient already consumed the maximum of 45 days in a year for OWWA.\nDo "
              "you wish to continue?");
    EXPECT_EQ(messages.shown().front().title, "Warning");

    // 44 days of each: nothing asked.
    owwa = 44;
    philHealth = 44;
    messages.clear();
    open([&](QDialog& d) {
        testing_support::activate(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.count(), 0);
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// A credit memo stored with the computation, and a save that leaves its box alone: the memo is
// kept as stored (its amounts too). Where the hospital shows the credit memo the window opens
// with its box ticked and the claim marked late; where it does not, the window shows nothing of
// it and the memo marks nothing.
class StoredCreditMemoNew : public ComputationNewTest,
                            public ::testing::WithParamInterface<MemoSite> {
  protected:
    int late() { return lateSubmissionMark(db()); }
    std::string memo() { return storedCreditMemos(db()); }
};

TEST_P(StoredCreditMemoNew, ASaveThatLeavesTheBoxKeepsTheMemo) {
    computationSettings(GetParam().code);
    open([&](QDialog& d) {
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    const int lateBefore = late();
    insertCreditMemo(db(), "2001");
    const std::string before = memo();
    open([&](QDialog& d) {
        testing_support::activate(d);
        expectStoredCreditMemoShown(d, GetParam().shown);
        EXPECT_EQ(d.findChild<QCheckBox*>("chkLate")->isChecked(),
                  GetParam().shown || lateBefore == 1);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(memo(), before);
    EXPECT_EQ(late(), GetParam().shown ? 1 : lateBefore);
}

INSTANTIATE_TEST_SUITE_P(Sites, StoredCreditMemoNew,
                         ::testing::Values(MemoSite{"KVW", false}, MemoSite{"ZOPH", true}),
                         [](const auto& p) { return std::string(p.param.code); });

}  // namespace

namespace {

// "Part 3 and 4" asks the supervisor once: the save it runs first is part of the same action.
// The save of its own asks again (one action, one pass), and the print's pass is not left over
// for it.
TEST_F(ComputationNewTest, PrintingPartsThreeAndFourAsksTheSupervisorOnce) {
    state::hospital().blnAllowUserVerification = true;
    open([&](QDialog& d) {
        int prompts = 0;
        dialogs.expect("frmTransaction_UserValidation", [&prompts](QDialog& p) {
            ++prompts;
            EXPECT_EQ(static_cast<rights::frmTransaction_UserValidation&>(p).Remarks(),
                      "IP Computation - Print Part 3 and 4, Adm.No 2001");
            state::hospital().blnUserValidated = true;
            return int(QDialog::Accepted);
        });
        dialogs.expect("frmView", [](QDialog& v) { return int(v.result()); });
        click(d, "cmdPrint34");
        EXPECT_EQ(prompts, 1);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(count("Davrelon.tbMedActual"), 1);  // saved within the print
        QStringList asked;
        dialogs.expect("frmTransaction_UserValidation", refuseSupervisor(asked));
        click(d, "cmdSave");
        EXPECT_EQ(asked.value(1), "IP Computation - Save, Adm.No 2001");
        click(d, "cmdCancel");  // saved by the print: no exit question
    });
}

// What a slashing window handed back as it closed, taken by the window: the department's posts
// into the grid, then the TOTAL row and the refresh box; a hand-back for other windows, the
// pharmacy's, or none, changes nothing.
TEST_F(ComputationNewTest, ASlashingWindowsHandBackIsTakenIntoTheGrid) {
    open([&](QDialog& d) {
        const QStringList insurer = column(d, 2);
        const QStringList patient = column(d, 3);
        ASSERT_EQ(insurer, (QStringList{"1200.00", "2700.00", "1600.00", "", "5500.00"}));
        auto* refresh = d.findChild<QCheckBox*>("ChkRecompute");
        refresh->setChecked(true);
        // A hand-back of another patient type's windows, and the pharmacy's, change nothing.
        for (const auto& other :
             {closedSlashing(computation::SlashingVariant::First, "OUTPATIENT", false),
              closedSlashing(computation::SlashingVariant::Department, "INPATIENT", false,
                             "PHARMA")}) {
            computation::SlashingHandBack back = other;
            if (back.close.department.isEmpty()) {
                back.posts = {{"2", 10}};
            }
            takeSlashingHandBack(d, slashingAnswer(back));
            EXPECT_EQ(column(d, 2), insurer);
            EXPECT_EQ(column(d, 3), patient);
            EXPECT_TRUE(refresh->isChecked());
        }
        // The department's posts, in the order tagged (the last of a category stays), then the
        // TOTAL row summed from them and the refresh box unticked.
        computation::SlashingHandBack back =
            closedSlashing(computation::SlashingVariant::Department, "INPATIENT", false, "BILLING");
        back.posts = {{"2", 500}, {"3", 99.999}, {"2", 1200.5}, {"4", 10}};
        takeSlashingHandBack(d, slashingAnswer(back));
        EXPECT_EQ(column(d, 2), (QStringList{"1200.00", "1,200.50", "100.00", "", "2,500.50"}));
        EXPECT_EQ(cell(d, 2, 3), "4,799.50");
        EXPECT_EQ(cell(d, 3, 3), "1,900.00");
        EXPECT_EQ(cell(d, 1, 3), patient.value(0));
        EXPECT_FALSE(refresh->isChecked());
        // No hand-back (a window that failed to open, a stand-in's answer): nothing.
        const QStringList after = column(d, 2);
        takeSlashingHandBack(d, QVariant());
        takeSlashingHandBack(d, QVariantMap{{"ViewingOnly", false}});
        EXPECT_EQ(column(d, 2), after);
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

}  // namespace
