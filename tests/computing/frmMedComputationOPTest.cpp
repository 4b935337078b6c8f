#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "ComputationFixtures.h"
#include "Screenshot.h"
#include "WindowSteps.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "data/StatementHook.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using namespace window_steps;

// The out-patient computation window of the oldest rules on a visit of 1 March 2009, on both
// engines: drugs 2,500 and laboratory 800; ordinary rates 1,500 drugs, 1,200 others, O.R. 500;
// intensive 3,000, 2,000, 800.
class OldestOutPatientTest : public testing_support::OutPatientWindowTest {
  protected:
    // Member type 1 ties the rows together: the patient carries it, tbMedType lists it as SSS, and
    // both rate rows are filed under it. Only the ordinary and intensive categories get rates
    // here.
    void fill() override {
        computationSettings("");
        insert("Patient_Data.tbOutPatient",
               {{"IDNum", "0007B"},
                {"HospNum", "H1"},
                {"AccountNum", "5001"},
                {"AdmDate", QDateTime(QDate(2009, 3, 1), QTime(8, 0))}});
        insertPatientAndCaseRates(db());
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "0007B"}, {"HospNum", "H1"}, {"MemberType", "1"}});
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        // The room rates of 300 and 500 have no counterpart in this window: its grid has no room
        // row, and the save is expected to write MedRoomBoard as 0.
        rates("O", 300, 1500, 1200, 500);
        rates("I", 500, 3000, 2000, 800);
        bill("PAR", "PH", 2500);
        bill("CBC", "LB", 800);
    }
    // Type is fixed at 1, the visit's member type, so a row added here applies to the seeded
    // patient.
    void rates(const char* category, double room, double drugs, double others, double orRate) {
        insert("Davrelon.tbMedRates", {{"Category", category},
                                       {"Type", "1"},
                                       {"RoomAndBoard", room},
                                       {"Drugs", drugs},
                                       {"Others", others},
                                       {"ORRate", orRate}});
    }
    // Opens the window and runs `steps` in it; answers whether it was saved.
    bool open(std::function<void(QDialog&)> steps) {
        return openOnVisit("frmMedComputationOP", std::move(steps));
    }
    // The list leaves out the header row: a grid of 5 rows gives 4 texts, three charges and the
    // total.
    static QStringList column(QDialog& d, int col) { return visitColumn(d, col); }
    static bool checked(QDialog& d, const char* option) {
        // The name must be one of the window's options, because findChild gives null for an
        // unknown name and the result is used at once.
        return d.findChild<QRadioButton*>(option)->isChecked();
    }
    static void choose(QDialog& d, const char* option) {
        // A mouse click goes through the button's click signals as a user's would, which setting
        // the checked state from code would not do.
        QTest::mouseClick(d.findChild<QRadioButton*>(option), Qt::LeftButton);
    }
};

// Two windows in a row: the first computes and saves under the intensive case, and the second
// depends on the row the first one left in tbMedActual.
TEST_P(OldestOutPatientTest, OpenCaseTypeSaveAndReopen) {
    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Automatic Computation (Out-Patient)");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(0)")->text(), " Dela Peña, Ma. O'Hara <Ñ> & Co");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(2)")->text(), "0007B");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(3)")->text(), "03/01/2009");
        EXPECT_EQ(d.findChild<QLabel*>("lblPatInfo(4)"), nullptr);
        // No days, no package box; the cataract option and the hidden PTB box.
        EXPECT_EQ(d.findChild<QLineEdit*>("txtDays"), nullptr);
        EXPECT_EQ(d.findChild<QCheckBox*>("chkPackage"), nullptr);
        // Index 1 is the "no" side of the cataract pair, which is why the save below stores
        // isCataract as 0.
        EXPECT_TRUE(checked(d, "optCataract(1)"));
        EXPECT_FALSE(d.findChild<QCheckBox*>("chkPTB")->isVisible());
        EXPECT_EQ(d.findChild<QCheckBox*>("chkRecompute")->text(), "&Recompute");
        EXPECT_EQ(grid(d).Rows(), 5);
        EXPECT_EQ(column(d, 0), (QStringList{"Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
        EXPECT_EQ(grid(d, "geDoctor").Cols(), 5);
        // Actual amounts were found: no case type is chosen by the opening.
        for (const char* option : {"optOrdinary", "optIntensive", "optCatastrophic", "optD"}) {
            EXPECT_FALSE(checked(d, option)) << option;
        }
        // The total is 2,500 + 800 = 3,300; O.R. stays at zero because no such charge was billed.
        // Column 4 repeats the amounts with a thousands separator in the charge rows but not in
        // the total.
        EXPECT_EQ(column(d, 1), (QStringList{"2500.00", "800.00", "0.00", "3300.00"}));
        EXPECT_EQ(column(d, 4), (QStringList{"2,500.00", "800.00", "0.00", "3300.00"}));
        // Ordinary: drugs capped at 1,500, others at their 800; the totals follow the next
        // change of the grid, not the case type.
        choose(d, "optOrdinary");
        EXPECT_EQ(column(d, 2), (QStringList{"1500.00", "800.00", "0.00", "0.00"}));
        // What is left after the benefit: 2,500 - 1,500 = 1,000 for drugs and 800 - 800 = 0 for
        // the others. The 3300.00 below them is still the total from the opening, when no benefit
        // had been applied.
        EXPECT_EQ(column(d, 3), (QStringList{"1000.00", "0.00", "0.00", "3300.00"}));
        choose(d, "optIntensive");
        // Both charges lie under the intensive limits, 2,500 under 3,000 and 800 under 2,000, so
        // each is covered in full.
        EXPECT_EQ(column(d, 2), (QStringList{"2500.00", "800.00", "0.00", "0.00"}));
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        // The picture has to be taken before the save, since a successful save closes the window.
        testing_support::screenshot(d, "frmMedComputationOP");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(messages.shown().isEmpty());
    const data::RecordSet row = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_DOUBLE_EQ(row.toDouble("MedRoomBoard"), 0);
    EXPECT_DOUBLE_EQ(row.toDouble("MedDrug"), 2500);
    EXPECT_DOUBLE_EQ(row.toDouble("MedOthers"), 800);
    EXPECT_EQ(row.text("CaseType"), "I");
    // The claim option was left untouched, which stores Y and submission code 1; choosing
    // optPTB(0) stores N and code 2, as the next test shows.
    EXPECT_EQ(row.text("isPTB"), "Y");
    EXPECT_EQ(row.toInt("isCataract"), 0);
    EXPECT_EQ(row.toInt("SubmissionCode"), 1);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 1);

    // A fresh window shows the saved computation under its case type; the first other case
    // type shows it again without a question, the next asks.
    open([&](QDialog& d) {
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_TRUE(checked(d, "optIntensive"));
        // The reopened window has the benefit total of 3300.00, where the first window still
        // showed 0.00 after its case type was clicked.
        EXPECT_EQ(column(d, 2), (QStringList{"2500.00", "800.00", "0.00", "3300.00"}));
        choose(d, "optOrdinary");
        EXPECT_TRUE(messages.shown().isEmpty());
        // 2500.00 shows that the saved amount was kept: computing under the ordinary case would
        // have cut drugs to 1,500.
        EXPECT_EQ(cell(d, 1, 2), "2500.00");
        messages.answer(ui::vbNo);
        choose(d, "optCatastrophic");
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, "Do you want to compute under Catastrophic Case");
        EXPECT_EQ(messages.last().title, "REMARKS");
        EXPECT_EQ(cell(d, 1, 2), "2500.00");
        closeAsking(d);
    });
}

// The cataract option saves and prints at once, without slashing; Hosp Claim "No" makes the
// visit's computation a late one and both flags are kept.
TEST_P(OldestOutPatientTest, CataractAndHospClaim) {
    // Slashing is allowed so that the disabled cmdSlashing further down can only come from the
    // cataract option and not from the setting.
    state::settings().blnAllowSlashing = true;
    state::settings().strSlashingForm = "2";
    open([&](QDialog& d) {
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        // Index 0 turns cataract on, which opens save and print and closes slashing; index 1 swaps
        // the three buttons back.
        choose(d, "optCataract(0)");
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdSlashing").isEnabled());
        choose(d, "optCataract(1)");
        EXPECT_FALSE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdPrint34").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
        // Cataract goes back on because the save needs its button enabled and the row is expected
        // to hold isCataract 1.
        choose(d, "optCataract(0)");
        choose(d, "optOrdinary");
        choose(d, "optPTB(0)");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    const data::RecordSet row = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.text("isPTB"), "N");
    EXPECT_EQ(row.toInt("isCataract"), 1);
    EXPECT_EQ(row.toInt("SubmissionCode"), 2);
    // The stored flags alone must bring back the options and the button states, as nothing is
    // clicked in this window before the checks.
    open([&](QDialog& d) {
        EXPECT_TRUE(checked(d, "optCataract(0)"));
        EXPECT_TRUE(checked(d, "optPTB(0)"));
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        EXPECT_FALSE(buttonOf(d, "cmdSlashing").isEnabled());
        closeAsking(d);
    });
}

// The relative units' allowance of a visit: the points times the hospital's PCF, no server
// look-up; a surgeon without an actual fee gets it, a second surgeon nothing.
TEST_P(OldestOutPatientTest, RelativeUnitsByThePCF) {
    state::hospital().dblHospitalPCF = 100;
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D1"}, {"LastName", "Reyes"}, {"FirstName", "Jo"}});
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D2"}, {"LastName", "Cruz"}, {"FirstName", "Al"}});
    // Both surgeons have an actual fee of 0, so only their slots, S and S2, can account for the
    // different allowances.
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "0007B"}, {"DoctorID", "D1"}, {"DocType", "S"}, {"ActualPF", 0}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "0007B"}, {"DoctorID", "D2"}, {"DocType", "S2"}, {"ActualPF", 0}});
    auto ruv =
        data::Procedures::standIn("Davre_GetAutomaticRUVPoint", [](data::Db&, const QVariantList&) {
            return data::RecordSet({"code", "Unit"}, {{"47562", "12.5"}});
        });
    auto server = data::Procedures::standIn("Davre_GetRVUPts", [](data::Db&, const QVariantList&) {
        ADD_FAILURE() << "the visit's allowance asks no server";
        return data::RecordSet({"Amount"}, {});
    });
    open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text(), " 47562");
        EXPECT_EQ(d.findChild<QLabel*>("lblAmt")->text(), "1,250.00");
        // A header and two doctors. The count is asserted because the cell checks that follow read
        // rows 1 and 2.
        ASSERT_EQ(grid(d, "geDoctor").Rows(), 3);
        EXPECT_EQ(cell(d, 1, 3, "geDoctor"), "1250.00");
        EXPECT_NE(cell(d, 2, 3, "geDoctor"), "1250.00");
        // Two slots of a role at most; the first physician again on another row is refused.
        auto* menu = d.findChild<QMenu*>("mnuDoctors");
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(menu->findChild<QAction*>("mnuAnes2"), nullptr);
        EXPECT_EQ(menu->findChild<QAction*>("mnuPhysician3"), nullptr);
        // Row 1 already holds S, so giving row 2 the surgeon role is refused and its slot stays
        // S2.
        chooseRole(d, 2, "mnuSurgeon");
        EXPECT_EQ(messages.last().text, "This item is already tag!");
        EXPECT_EQ(cell(d, 2, 4, "geDoctor"), "S2");
        // The RVS goes with one click, after the question.
        messages.answer(ui::vbYes);
        QTest::mouseClick(d.findChild<QLabel*>("lblRVS"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure to delete RUV?");
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text(), "");
        EXPECT_EQ(d.findChild<QLabel*>("lblAmt")->text(), "");
        closeAsking(d);
    });
}

// An endorsed visit writes nothing; a failure at each statement of the save leaves
// every table as it was and the window open.
TEST_P(OldestOutPatientTest, RefusalAndAFailureAtEachStatement) {
    state::settings().blnAllowSlashing = true;
    state::settings().strSlashingForm = "1";
    // The quote in the doctor's id would end an SQL text literal early if a statement of the save
    // did not escape or bind it.
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D'1"}, {"LastName", "Reyes"}, {"FirstName", "Jo"}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "0007B"}, {"DoctorID", "D'1"}, {"DocType", "P"}, {"ActualPF", 1500}});
    // An invoice number together with isAdjust 0 makes the visit endorsed. Setting isAdjust to 1
    // further down lifts the refusal while the invoice number stays.
    db().execute("UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV1', isAdjust = 0");
    open([&](QDialog& d) {
        choose(d, "optCataract(0)");
        choose(d, "optOrdinary");
        click(d, "cmdSave");
        expectEndorsedRefusal(d, messages);
        closeAsking(d);
    });
    EXPECT_EQ(count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(count("Davrelon.tbMedComputedLog"), 0);
    db().execute("UPDATE Patient_Data.tbOutPatient SET isAdjust = 1");

    const QStringList tables{"Davrelon.tbMedActual",       "Davrelon.tbMedComputedLog",
                             "Davrelon.tbMedActualDoctor", "Davrelon.tbMedPatient",
                             "Davrelon.Davre_Compensable", "Davrelon.tbMedSOA",
                             "Patient_Data.tbOutPatient"};
    int statements = 0;
    open([&](QDialog& d) {
        choose(d, "optCataract(0)");
        choose(d, "optOrdinary");
        statements = countSaveStatements(d, db());
    });
    // The lower bound keeps the loop below from passing without trying anything, as it would with
    // a count of zero.
    ASSERT_GT(statements, 8);
    // Taken after the counting window has closed, so each comparison is against the state the loop
    // starts from.
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    // Statement numbers start at 1 and the last is included: a save of 9 statements would be tried
    // 9 times, each time in a fresh window.
    for (int failAt = 1; failAt <= statements; ++failAt) {
        SCOPED_TRACE(failAt);
        const bool saved = open([&](QDialog& d) {
            choose(d, "optCataract(0)");
            choose(d, "optOrdinary");
            saveFailingAt(d, failAt);
            expectFailedSaveShown(d, messages);
            closeAsking(d);
        });
        EXPECT_FALSE(saved);
        // A transaction left open would carry over into the next round and could hide changes from
        // a proper comparison.
        EXPECT_EQ(db().transactionDepth(), 0);
        // Asserted, because one changed table would make every later round differ from the
        // snapshot as well.
        ASSERT_EQ(testing_support::tableSnapshot(db(), tables), before);
    }
    // Then the save goes through.
    EXPECT_TRUE(open([&](QDialog& d) {
        choose(d, "optCataract(0)");
        choose(d, "optOrdinary");
        click(d, "cmdSave");
    }));
    EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
}

// Each activation: the OWWA days, the PhilHealth days of a hemodialysis visit (90 with its own
// text); "No" closes the window at once.
TEST_P(OldestOutPatientTest, DayWarningsOfAHemodialysisVisit) {
    // Ten OWWA days raise no question, so the single message expected at the end is the PhilHealth
    // one.
    auto owwa = data::Procedures::standIn(
        "Davrelon..Davre_PatientCountConfinementNoticeOWWA",
        [](data::Db&, const QVariantList&) { return data::RecordSet({"CountPeriod"}, {{10}}); });
    auto philHealth = data::Procedures::standIn(
        "Davrelon..Davre_PatientCountConfinementNotice",
        [](data::Db&, const QVariantList&) { return data::RecordSet({"CountPeriod"}, {{90}}); });
    db().execute("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = 1");
    // Set before the window opens, because activation alone can raise the question, even before
    // the steps run.
    messages.answer(ui::vbNo);
    const bool saved = open([&](QDialog& d) {
        // The window may already have closed by the time the steps run. If not, it is activated
        // here, and the wait keeps handling events until the answer closes it, for a minute at
        // most.
        if (d.isVisible()) {
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 60000));
        }
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text,
              "Warning:Patient already consumed the maximum of 90 days in a year for "
              "PhilHealth.\r\nDo you wish to continue?");
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// none of the tests above would run.
INSTANTIATE_BACKENDS(OldestOutPatientTest);

}  // namespace
