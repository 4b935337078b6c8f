/*
 * Drives the out-patient computation window through its own controls, then reads back the rows
 * that its save wrote. The fixture puts one visit, its bill and the rate schedule into the
 * database; a test adds what it needs, then calls open() with a lambda of steps that runs while
 * the window is up. Steps work on grid cells, buttons and queued message answers, and checks of
 * stored data follow once open() has returned. Tests that open the window twice rely on the first
 * save still being in the database.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "../common/SaveChecks.h"
#include "../entry/PickerFixture.h"
#include "ComputationFixtures.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"
#include "data/StatementHook.h"
#include "outside/controls/EntryGrid.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

// An out-patient visit of June 2010, before case rates: drugs 6,000 and laboratory 2,000; the
// schedule of Ordinary cases gives drugs 2,700 and others 1,600, Intensive cases 3,000 and
// 2,000. On both engines.
class ComputationOPNewTest : public testing_support::EnginePickerTest {
  protected:
    // These amounts are the base of the figures expected below: a bill of 8,000, of which Ordinary
    // pays 2,700 + 1,600 and leaves the patient 3,300 + 400. Changing one of them shifts the
    // expected values in several tests.
    void fill() override {
        computationSettings("KVW");
        insertOutPatientVisit(db(), "0007B", "5001");
        insertPatientAndCaseRates(db());
        insertBeforeCaseRatePackages(db());
        rate("O", 2700, 1600);
        rate("I", 3000, 2000);
        bill("PAR", "PH", 6000);
        bill("CBC", "LB", 2000);
    }
    // The rate's date lies before the visit of 06/01/2010, so the schedule is already in force for
    // it.
    void rate(const char* caseType, double drugs, double others) {
        insertScheduleRate(db(), caseType, QDate(2009, 4, 5), 0, drugs, others);
    }
    // The revenue code decides the grid row: PH lands in the drugs row, LB in the others row and
    // OR in the O.R. row. A test that needs a further charge calls this before open(), so that the
    // window loads it with the rest.
    void bill(const char* item, const char* revenue, double amount) {
        insertVisitBill(db(), "0007B", item, revenue, amount);
    }
    // The handler is registered before the window is opened, because the steps run from inside
    // that call. A window that the steps left visible is ended as Rejected; one that closed itself
    // reports its own result. That is how a save that closes the window comes back as true and a
    // refused or cancelled one as false.
    bool open(std::function<void(QDialog&)> steps) {
        dialogs.expect("frmMedComputationOPNew", [steps](QDialog& d) {
            steps(d);
            return d.isVisible() ? QDialog::Rejected : d.result();
        });
        return ui::Windows::open("frmMedComputationOPNew", {{"IdNum", "0007B"}}).toBool();
    }
    // The name is joined into the SQL text because a table name can't be passed as a bound value.
    int count(const char* table) {
        return db().scalar(QString("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // The list starts below the heading row: index 0 is what cell() calls row 1 (drugs), then
    // others, O.R. and the total.
    static QStringList column(QDialog& d, int col) { return visitColumn(d, col); }
    // Picks a package as a user would. setCurrentIndex alone doesn't emit activated, which Qt
    // keeps for a user's choice, so the signal is emitted by hand. The name is UTF-8 because of
    // the Ñ, and findText gives -1 when nothing matches; the ASSERT then leaves this helper but
    // not the calling test.
    static void choosePackage(QDialog& d, const char* name) {
        auto* packages = d.findChild<QComboBox*>("cmbPackage");
        const int at = packages->findText(QString::fromUtf8(name));
        ASSERT_GE(at, 0);
        packages->setCurrentIndex(at);
        emit packages->activated(at);
    }
    // The answer is queued before the click, since the exit question comes up while the click is
    // still being handled.
    void closeAsking(QDialog& d) {
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    }
};

TEST_P(ComputationOPNewTest, OpenComputeSaveAndReopen) {
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Automatic Computation (Out-Patient)");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(0)")->text(), " Dela Peña, Ma. O'Hara <Ñ> & Co");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(2)")->text(), "0007B");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(3)")->text(), "06/01/2010");
        EXPECT_EQ(cell(d, 0, 2), "Davrelon ");
        EXPECT_EQ(cell(d, 3, 0), "O.R.");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
        EXPECT_EQ(column(d, 1), (QStringList{"6000.00", "2000.00", "0.00", "8000.00"}));
        // The first two rows are compared here, drugs and others. The patient's column is the bill
        // less this share: 6,000 - 2,700 = 3,300 and 2,000 - 1,600 = 400.
        EXPECT_EQ(column(d, 2).mid(0, 2), (QStringList{"2700.00", "1600.00"}));
        EXPECT_EQ(column(d, 3).mid(0, 2), (QStringList{"3300.00", "400.00"}));
        EXPECT_FALSE(d.findChild<QWidget*>("chkCM")->isVisible());
        EXPECT_FALSE(d.findChild<QWidget*>("Frame5")->isVisible());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        testing_support::screenshot(d, "frmMedComputationOPNew");

        // Intensive: the schedule of its own, the patient's share with it.
        QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
        EXPECT_EQ(cell(d, 1, 2), "3000.00");
        EXPECT_EQ(cell(d, 2, 2), "2000.00");
        EXPECT_EQ(cell(d, 1, 3), "3000.00");
        // Nothing is saved for the visit yet, so changing the case type replaces the shares
        // without asking. The second opening below covers the case with saved amounts.
        EXPECT_EQ(messages.count(), 0);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    ASSERT_EQ(count("Davrelon.tbMedActual"), 1);
    // 3,000 is the Intensive rate, so the row holds what was chosen in the window and not the
    // 2,700 it opened with.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedDrug FROM Davrelon.tbMedActual").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedRoomBoard FROM Davrelon.tbMedActual").toDouble(), 0);
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual").toString(), "Y");
    EXPECT_EQ(db().scalar("SELECT CaseType FROM Davrelon.tbMedActual").toString(), "I");
    EXPECT_EQ(db().scalar("SELECT PatientKind FROM Davrelon.tbMedActual").toInt(), 2);
    EXPECT_EQ(count("Davrelon.tbMedActual_Package"), 0);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM Davrelon.tbMedComputedLog").toString(), "Computed!");

    // A fresh window shows the saved amounts; another case type asks first.
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>("optIntensive")->isChecked());
        EXPECT_EQ(cell(d, 1, 2), "3000.00");
        EXPECT_EQ(messages.count(), 0);
        messages.answer(ui::vbNo);
        QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Do you want to compute under Ordinary Case");
        EXPECT_EQ(messages.last().title, "REMARKS");
        EXPECT_EQ(cell(d, 1, 2), "3000.00");  // No: the saved amounts stay
        QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
        EXPECT_EQ(cell(d, 1, 2), "3000.00");  // the saved case type: no question
        // Still the one question from the click on Ordinary; going back to the saved type added
        // none.
        EXPECT_EQ(messages.count(), 1);
        messages.answer(ui::vbYes);
        QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
        EXPECT_EQ(cell(d, 1, 2), "2700.00");  // Yes: the schedule again
        EXPECT_EQ(cell(d, 1, 3), "3300.00");
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(messages.last().text, "Are you sure to exit this window?");
    });
}

// A visit with an operation of 45 points (the O.R. band of 31 to 80 points pays 2,000): the
// window shows the points before it applies the schedule, so the O.R. share is the band's rate,
// and the save stores it with the RVS code as the claim has it.
TEST_P(ComputationOPNewTest, ORShareOfTheOperationsPointsSavedWithItsCode) {
    // Added on top of the fixture's 8,000, which makes the bill 13,000.
    bill("OR1", "OR", 5000);
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "0007B"}, {"DiagID", "1"}, {"RVSCode", "10060"}});
    insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 45}});
    testing_support::insertNewORBands(db(), "1", 1000, QDate(2009, 4, 5));
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text().trimmed(), "10060");
        EXPECT_EQ(d.findChild<QLabel*>("lblRUV")->text().trimmed(), "45");
        EXPECT_EQ(column(d, 1), (QStringList{"6000.00", "2000.00", "5000.00", "13000.00"}));
        // The O.R. share is 2,000 of the 5,000 billed, so the total is 2,700 + 1,600 + 2,000 =
        // 6,300 and the patient keeps 13,000 - 6,300 = 6,700.
        EXPECT_EQ(column(d, 2), (QStringList{"2700.00", "1600.00", "2000.00", "6300.00"}));
        EXPECT_EQ(column(d, 3), (QStringList{"3300.00", "400.00", "3000.00", "6700.00"}));
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    // Stops here if the save failed, as the checks below need the stored row.
    ASSERT_TRUE(saved);
    const data::RecordSet rs =
        db().open("SELECT MedOR, PatOR, RUVPoints, RVS FROM Davrelon.tbMedActual");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.toDouble("MedOR"), 2000);
    EXPECT_DOUBLE_EQ(rs.toDouble("PatOR"), 3000);
    EXPECT_DOUBLE_EQ(rs.toDouble("RUVPoints"), 45);
    EXPECT_EQ(rs.value("RVS").toString(), "10060");
}

TEST_P(ComputationOPNewTest, PackageSpreadAndReopen) {
    open([&](QDialog& d) {
        choosePackage(d, "NSD O'Brien & <Ñ>");
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID")->text(), "3");
        // 4,000 over drugs 6,000 and laboratory 2,000.
        EXPECT_EQ(column(d, 2), (QStringList{"3000.00", "1000.00", "0.00", "4000.00"}));
        EXPECT_EQ(cell(d, 1, 4), "3000.00");
        EXPECT_EQ(cell(d, 1, 3), "3000.00");
        // The case type can't be changed while a package is chosen; the NONE entry enables it
        // again, as the reopened window shows below.
        EXPECT_FALSE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_TRUE(d.findChild<QRadioButton*>("optCataract(1)")->isChecked());
        // Changed from the default so that the stored value proves the choice was read: the first
        // test leaves it alone and finds Y, this one finds N.
        d.findChild<QRadioButton*>("optPTB(0)")->click();
        click(d, "cmdSave");  // no unpaid-bill question for a visit
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual").toString(), "N");
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Davrelon.tbMedActual").toInt(), 3);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT MedOthers FROM Davrelon.tbMedActual").toDouble(), 1000);
    // Not claimed by the hospital: filed as 2.
    EXPECT_EQ(db().scalar("SELECT SubmissionCode FROM Davrelon.tbMedActual").toInt(), 2);

    // Reopened: the package is shown again with the saved amounts.
    open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QComboBox*>("cmbPackage")->currentText(), "NSD O'Brien & <Ñ>");
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID")->text(), "3");
        EXPECT_EQ(cell(d, 2, 2), "1000.00");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optPTB(0)")->isChecked());
        // The no-package entry frees the case type and shows the saved amounts.
        choosePackage(d, "NONE");
        EXPECT_TRUE(d.findChild<QWidget*>("fraCompute(0)")->isEnabled());
        // 3,000 is the package's saved share for drugs; the Ordinary schedule would put 2,700
        // here.
        EXPECT_EQ(cell(d, 1, 2), "3000.00");
        closeAsking(d);
    });
}

TEST_P(ComputationOPNewTest, CreditMemoWhereTheHospitalShowsIt) {
    // Set before the window opens. With this site code chkCM is visible, while the first test
    // finds it hidden.
    state::globals().strSiteCode = "ZOPH";
    open([&](QDialog& d) {
        testing_support::activate(d);
        auto* memo = d.findChild<QCheckBox*>("chkCM");
        // An ASSERT inside the lambda ends the steps only; open() then closes the window as
        // Rejected and the checks after it still run.
        ASSERT_TRUE(memo->isVisible());
        messages.answer(ui::vbYes);
        QTest::mouseClick(memo, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure to issue CREDIT MEMO for this patient?");
        // The memo moves the share out of column 2: its 2,700 for drugs appears in column 4, and
        // the patient's column goes back to the full 6,000. Cells are compared as text, so the
        // missing decimals in column 4 matter.
        EXPECT_EQ(column(d, 2), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
        EXPECT_EQ(cell(d, 1, 4), "2700");
        EXPECT_EQ(cell(d, 1, 3), "6000.00");
        d.findChild<QLineEdit*>("txtCM")->setText("CM-1 O'Brien & <Ñ>");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(db().scalar("SELECT CMNumber FROM Davrelon.tbMedCM").toString(),
              "CM-1 O'Brien & <Ñ>");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CMDrugs FROM Davrelon.tbMedCM").toDouble(), 2700);

    // Reopened: the memo is ticked without the question and kept as it is by the next save.
    messages.clear();
    open([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QCheckBox*>("chkCM")->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>("txtCM")->text(), "CM-1 O'Brien & <Ñ>");
        EXPECT_EQ(messages.count(), 0);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_DOUBLE_EQ(db().scalar("SELECT CMDrugs FROM Davrelon.tbMedCM").toDouble(), 2700);
}

TEST_P(ComputationOPNewTest, EndorsedVisitWritesNothing) {
    // An invoice number with isAdjust at 0 is what makes the visit count as endorsed here.
    db().execute("UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV-1', isAdjust = 0");
    open([&](QDialog& d) {
        click(d, "cmdSave");
        expectEndorsedRefusal(d, messages);
        // The refused save leaves the window open, so it has to be closed through the exit
        // question.
        closeAsking(d);
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);
}

// Counts the statements of one save, then repeats the save once for each of them with that
// statement failing, and compares the tables with their state beforehand. The slashing settings
// and the doctor's fee row are set up first, so they hold for the counting run and the failing
// runs alike.
TEST_P(ComputationOPNewTest, AFailureAtEachStatementOfTheSaveLeavesEveryTable) {
    state::settings().blnAllowSlashing = true;
    state::settings().strSlashingForm = "2";
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D1"}, {"LastName", "Reyes"}, {"FirstName", "Jo"}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "0007B"}, {"DoctorID", "D1"}, {"DocType", "P"}, {"ActualPF", 1500}});
    const QStringList tables{"Davrelon.tbMedActual",       "Davrelon.tbMedComputedLog",
                             "Davrelon.tbMedCM",           "Davrelon.tbMedActualDoctor",
                             "Davrelon.Davre_Compensable", "Davrelon.tbMedSOA",
                             "Patient_Data.tbOutPatient",  "Davrelon.tbMedPatient"};
    int statements = 0;
    open([&](QDialog& d) {
        // Enabled by force, so that the save can be started whatever state the window gave the
        // button.
        buttonOf(d, "cmdSave").setEnabled(true);
        statements = countSaveStatements(d, db());
    });
    // Guards the loop below: with a count of 0 it would not run at all and the test would pass
    // without having checked anything.
    ASSERT_GT(statements, 8);
    // Taken after the counting run, so anything that run may have left behind belongs to the
    // baseline.
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    for (int failAt = 1; failAt <= statements; ++failAt) {
        SCOPED_TRACE(failAt);
        const bool saved = open([&](QDialog& d) {
            buttonOf(d, "cmdSave").setEnabled(true);
            saveFailingAt(d, failAt);
            expectFailedSaveShown(d, messages);
            EXPECT_EQ(cell(d, 1, 2), "2700.00");
            closeAsking(d);
        });
        EXPECT_FALSE(saved);
        // A transaction left open would carry over into the next round, so the depth must be back
        // at 0 after each failure.
        EXPECT_EQ(db().transactionDepth(), 0);
        // Every round is compared with the same baseline, so the test stops at the first
        // difference; going on would only repeat it.
        ASSERT_EQ(testing_support::tableSnapshot(db(), tables), before);
    }
}

// The yearly days at each activation: OWWA from 45 on; No closes the window without the exit
// question and asks nothing more. A patient who is no hemodialysis patient is not asked about
// the PhilHealth days.
TEST_P(ComputationOPNewTest, DayLimitsAtActivation) {
    int owwa = 45;
    const auto owwaDays = data::Procedures::standIn(
        "Davre_PatientCountConfinementNoticeOWWA",
        [&](data::Db&, const QVariantList&) { return data::RecordSet({"CountPeriod"}, {{owwa}}); });
    // Reports 120 days, yet the single message expected below is the OWWA one, which shows that
    // this count leads to no question for this patient.
    const auto days = data::Procedures::standIn(
        "Davre_PatientCountConfinementNotice",
        [&](data::Db&, const QVariantList&) { return data::RecordSet({"CountPeriod"}, {{120}}); });
    // Queued before open(), because the question may come up as soon as the window is activated.
    messages.answer(ui::vbNo);
    const bool saved = open([&](QDialog& d) {
        // Activation may already have happened while the window was opening, and the No has then
        // closed it; it is activated here only if it is still showing.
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

    // One day under the limit: 45 brings the question, 44 doesn't, and the window stays open.
    owwa = 44;
    messages.clear();
    open([&](QDialog& d) {
        testing_support::activate(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.count(), 0);
        closeAsking(d);
    });
}

// TEST_P only defines the tests; without an instantiation GoogleTest has no parameters to run them
// with.
INSTANTIATE_BACKENDS(ComputationOPNewTest);

}  // namespace
