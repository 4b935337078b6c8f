/*
 * Drives the case-rate picker window against a small seeded database and checks both what its grid
 * shows and the pick it hands back. The fixture seeds packages, codes that point at them and one
 * admission. Each test then registers a handler for the modal window, opens it by name and lets
 * the handler act as the user would. Results are checked twice: through the grid and messages
 * while the window is open, and through the returned CaseRatePick once it has closed. The handler
 * must be registered before the window opens, because opening runs it.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PickerFixture.h"
#include "Screenshot.h"
#include "computation/CaseRatePick.h"
#include "entry/frmLookUp.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using testing_support::at;
using testing_support::child;
using testing_support::PickerTest;

namespace {

// Shares the seeded tables and the opening steps among the tests. The admission date and first
// package are fields rather than arguments of pick(), so a test that needs other values sets them
// before it calls pick().
class CaseRatePickerTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        // package 7: first only, PF 250; package 8: second allowed, 100 % HCI; package 9 "NONE"
        package(7, "APPENDECTOMY PKG", 10000, 250, 0, 0, 0, 0, 1);
        package(8, "PNEUMONIA PKG", 15000, 4500, 6000, 100, 30, 1, 0);
        package(9, "NONE", 0, 0, 0, 0, 0, 0, 0);
        // The codes come from two tables, procedures and medical case rates, and reach their
        // amounts only through PackageID. The amounts a test expects for 44950 are therefore those
        // of package 7, for J18.9 those of package 8 and for A09 those of package 9.
        insert("Davrelon.tbMed_Procedures", {{"RVSCode", "44950"},
                                             {"Description", "APPENDECTOMY"},
                                             {"PackageID", 7},
                                             {"Status", 1}});
        insert(
            "Davrelon.tbMed_MedicalCaseRates",
            {{"ICDCode", "J18.9"}, {"Description", "PNEUMONIA"}, {"PackageID", 8}, {"Status", 1}});
        insert("Davrelon.tbMed_MedicalCaseRates",
               {{"ICDCode", "A09"}, {"Description", "NONE"}, {"PackageID", 9}, {"Status", 1}});
        // The stay runs from 8:00 to 8:00 the next day, exactly 24 hours, which the hours-of-stay
        // test relies on. HospNum H1 is what ties this admission to the earlier claims that the
        // 90-day test inserts under other IDNum values.
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", at(2026, 3, 1, 8)},
                                          {"DcrDate", at(2026, 3, 2, 8)}});
    }
    // The last two flags decide how a package may be used: second lets it be listed as a second
    // case rate, multiple marks it as repeatable. Each package is stored active and with isACR
    // set, so the tests vary only the amounts and these two flags.
    void package(int id, const char* name, double amount, double pf, double roomBoard, double hci,
                 double pfPct, int second, int multiple) {
        insert("Davrelon.tbMedPackage", {{"PackageID", id},
                                         {"Package", name},
                                         {"Amount", amount},
                                         {"PF", pf},
                                         {"MedRoomBoard", roomBoard},
                                         {"HCIPercentage", hci},
                                         {"PFPercentage", pfPct},
                                         {"isAllowSecondCR", second},
                                         {"canMultiple", multiple},
                                         {"isACR", 1},
                                         {"Status", 1}});
    }
    // Opens the picker as a computation window of the patient type would, with its captions
    // and first package; the handler drives it. Answers the pick the picker hands back.
    computation::CaseRatePick pick(const char* caseNo, const char* patType,
                                   std::function<int(QDialog&)> handler) {
        // Registered first, since the open call below returns only after the handler has run and
        // the window has its result.
        dialogs.expect("frmLookUp", std::move(handler));
        return ui::Windows::open("frmLookUp", {{"strCase", caseNo},
                                               {"strPatType", patType},
                                               {"IdNum", "1001"},
                                               {"AdmissionNumber", " 1001 "},
                                               {"AdmissionDate", admitted},
                                               {"Age", " 40 "},
                                               {"FirstPackageID", firstPackage}})
            .value<computation::CaseRatePick>();
    }
    // The pick as the picker holds it while it is open.
    static const computation::CaseRatePick& held(QDialog& d) {
        // The cast holds only for a dialog opened as frmLookUp. The reference points into the
        // window, so it is read inside the handler and not kept after it.
        return static_cast<entry::frmLookUp&>(d).Pick();
    }
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "flxPackage"); }
    // Finds a code's grid row, starting at 1 because row 0 is the heading. It answers -1 when the
    // code is not listed, which select() turns into a failure.
    static int rowOf(QDialog& d, const QString& code) {
        for (int r = 1; r < grid(d).Rows(); ++r) {
            if (grid(d).TextMatrix(r, 1) == code) {
                return r;
            }
        }
        return -1;
    }
    // Picks a code by making its row current and clicking Select. The window may refuse and stay
    // open, so callers check its visibility or result afterwards. The assertion needs a void
    // function and leaves only this helper: the handler that called it carries on.
    static void select(QDialog& d, const QString& code) {
        const int r = rowOf(d, code);
        ASSERT_GT(r, 0) << code.toStdString();
        grid(d).setRow(r);
        QTest::mouseClick(child<QPushButton>(d, "cmdOptions(1)"), Qt::LeftButton);
    }

    QString admitted = " 03/01/2026 ";
    QString firstPackage;
};

using Outcome = computation::CaseRatePick::Outcome;

TEST_F(CaseRatePickerTest, ListsSharesAndSearchesByPrefix) {
    pick("1", "INPATIENT", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Search");
        testing_support::screenshot(d, "frmLookUp");
        ui::FlexGrid& g = grid(d);
        // The heading and the three seeded codes.
        EXPECT_EQ(g.Rows(), 4);
        const int r = rowOf(d, "44950");
        EXPECT_EQ(ui::Val(g.TextMatrix(r, 3)), 9750);  // amount less PF
        EXPECT_EQ(ui::Val(g.TextMatrix(r, 4)), 250);
        EXPECT_EQ(g.ColWidth(0), 0);
        // No row has been clicked yet; the next test shows the group enabled after a click on a
        // repeatable package.
        EXPECT_FALSE(child<QGroupBox>(d, "fraRepetition")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), "pneu");
        EXPECT_EQ(g.TextMatrix(1, 1), "J18.9");
        EXPECT_EQ(g.TextMatrix(2, 1), "");
        // Switching the search type keeps the typed text and searches again at once, so "pneu" is
        // now matched against the codes.
        child<QRadioButton>(d, "optSearchType(1)")->click();
        EXPECT_EQ(g.TextMatrix(1, 1), "");  // no ICD code begins with PNEU
        child<QLineEdit>(d, "txtSearch")->setText("a0");
        EXPECT_EQ(g.TextMatrix(1, 1), "A09");
        return QDialog::Rejected;
    });
    // Second case rate: only packages that allow one, with the percentage shares.
    pick("2", "INPATIENT", [](QDialog& d) {
        // Only package 8 carries the second-case flag, so 44950 and A09 drop out and row 2 is
        // blank.
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.TextMatrix(1, 1), "J18.9");
        EXPECT_EQ(g.TextMatrix(2, 1), "");
        EXPECT_EQ(ui::Val(g.TextMatrix(1, 3)), 6000);  // HCI 100 % takes the room and board
        EXPECT_EQ(ui::Val(g.TextMatrix(1, 4)), 4500);  // 30 % of the amount
        return QDialog::Rejected;
    });
}

TEST_F(CaseRatePickerTest, FirstCaseRateHandsBackThePickAndRepetitionMultipliesThePF) {
    const computation::CaseRatePick first = pick("1", "INPATIENT", [](QDialog& d) {
        grid(d).setRow(rowOf(d, "44950"));
        // A real click on the cell, because the repetition group is expected to open in answer to
        // it. Package 7 is the one seeded as repeatable.
        QTest::mouseClick(grid(d).table()->viewport(), Qt::LeftButton, {},
                          testing_support::cellCentre(grid(d), rowOf(d, "44950"), 1));
        EXPECT_TRUE(child<QGroupBox>(d, "fraRepetition")->isEnabled());
        child<QLineEdit>(d, "txtRepitition")->setText("3");
        select(d, "44950");
        return d.result();
    });
    EXPECT_EQ(first.outcome, Outcome::Picked);
    // The index counts from zero: case "1" gives 0 and case "2" gives 1.
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.code, "44950");
    EXPECT_EQ(first.multiplier, 3);
    // The package's PF of 250 times the 3 repetitions.
    EXPECT_EQ(first.pfText, "750");
    EXPECT_EQ(first.caption, "APPENDECTOMY PKG");
    // Package 7 less one, handed back as text.
    EXPECT_EQ(first.packageIdLessOne, "6");
    EXPECT_EQ(first.secondCaseRateEnabled, true);
    EXPECT_EQ(first.manualAllocationEnabled, true);
    // "NONE" disables the second-case-rate button.
    const computation::CaseRatePick none = pick("1", "INPATIENT", [](QDialog& d) {
        select(d, "A09");
        return d.result();
    });
    EXPECT_EQ(none.secondCaseRateEnabled, false);
    EXPECT_EQ(none.pfText, "0");
    // A second case rate: its own fee, no second-case-rate button; package 8 allows a second
    // case rate although it is the first one's package. An out-patient leaves manual allocation.
    firstPackage = "8";
    const computation::CaseRatePick second = pick("2", "OUTPATIENT", [this](QDialog& d) {
        select(d, "J18.9");
        EXPECT_EQ(messages.count(), 0);
        return d.result();
    });
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.pfText, "4500");
    // An empty optional tells the opener to leave that control as it is, which differs from false,
    // the value that disables it.
    EXPECT_EQ(second.secondCaseRateEnabled, std::nullopt);
    EXPECT_EQ(second.manualAllocationEnabled, std::nullopt);
}

// A row found by a search hands back the package's name too (the search's layout heads six of
// the seven columns; the name is the seventh).
TEST_F(CaseRatePickerTest, ASearchedRowHandsBackThePackagesName) {
    for (const char* option : {"optSearchType(0)", "optSearchType(1)"}) {
        SCOPED_TRACE(option);
        const computation::CaseRatePick picked = pick("1", "INPATIENT", [option](QDialog& d) {
            // The click is aimed near the left edge, where the radio button's indicator sits,
            // since the centre of a wide button can fall outside the part that reacts.
            QTest::mouseClick(child<QRadioButton>(d, option), Qt::LeftButton, {}, QPoint(8, 8));
            // The prefix has to suit the search type: a code for option 1, a description for
            // option 0. Both lead to J18.9.
            QTest::keyClicks(child<QLineEdit>(d, "txtSearch"),
                             QString(option).endsWith("(1)") ? "J18" : "PNEU");
            EXPECT_EQ(grid(d).Cols(), 7);
            select(d, "J18.9");
            return d.result();
        });
        // The package's name differs from the code's description, "PNEUMONIA", so a caption taken
        // from the wrong column would fail here.
        EXPECT_EQ(picked.caption, "PNEUMONIA PKG");
    }
}

TEST_F(CaseRatePickerTest, NinetyDayRuleCountsFromTheOtherClaimsDischarge) {
    state::settings().blnValidate90DaysCaseRate = true;
    const QDate today = QDate::currentDate();
    // Both sides of the limit: a discharge 90 days ago still refuses and one 91 days ago does not.
    // The third case is only 5 days old but carries the admission's own IDNum, so a claim is not
    // held against itself.
    struct Case {
        int daysAgo;
        const char* otherId;
        bool refused;
    } cases[] = {{90, "0990", true}, {91, "0991", false}, {5, "1001", false}};
    for (const Case& c : cases) {
        // Leaves one earlier claim per case; otherwise the 90-day row would refuse the later cases
        // too.
        db().execute("DELETE FROM Davrelon.tbMedPatient");
        insert("Davrelon.tbMedPatient",
               {{"IDNum", c.otherId},
                {"HospNum", "H1"},
                {"FirstICDRVS", "J18.9"},
                {"DcrDate", QDateTime(today.addDays(-c.daysAgo), QTime(10, 0))}});
        messages.clear();
        const computation::CaseRatePick picked = pick("1", "OUTPATIENT", [](QDialog& d) {
            select(d, "J18.9");
            // A refused selection leaves the window open, so it is cancelled here to end the
            // handler. That is why refused cases expect the Cancelled outcome and no code.
            if (d.isVisible()) {
                QTest::mouseClick(child<QPushButton>(d, "cmdOptions(0)"), Qt::LeftButton);
            }
            return d.result();
        });
        EXPECT_EQ(picked.code, c.refused ? "" : "J18.9") << c.daysAgo;
        EXPECT_EQ(picked.outcome, c.refused ? Outcome::Cancelled : Outcome::Picked) << c.daysAgo;
        EXPECT_EQ(messages.count(), c.refused ? 1 : 0) << c.daysAgo;
        if (c.refused) {
            EXPECT_EQ(messages.last().text,
                      "Patient already availed the same Caserate within 90 days.");
            EXPECT_EQ(messages.last().title, "Message");
        }
    }
}

TEST_F(CaseRatePickerTest, HoursOfStayRefuseBeforeAnythingIsWritten) {
    state::settings().blnAllowCaseRateTerms = true;
    // The terms apply to admissions from this date on. The default admission of 03/01/2026 falls
    // under them, and the last part of the test moves it to 12/31/2025, the day before.
    state::settings().datCaseRateTermsImplementationDate = at(2026, 1, 1);
    // 24 hours of stay; J18.9 needs 48 at age 40.
    insert("Davrelon.tbmed_CaseRateTerms", {{"CRCode", "J18.9"},
                                            {"TermNum", 1},
                                            {"Age", "5"},
                                            {"Terms", 1},
                                            {"Hours", "48"},
                                            {"Status", 1}});
    const computation::CaseRatePick picked = pick("1", "INPATIENT", [this](QDialog& d) {
        select(d, "J18.9");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.last().text,
                  "Patient must have 48 hours of stay for J18.9 case or select P0000/P00000 as "
                  "First Case to continue.");
        // The refusal comes before the pick is filled in, so nothing of J18.9 can leak into the
        // next selection.
        EXPECT_EQ(held(d).outcome, Outcome::Nothing);
        select(d, "44950");  // 24 hours by default: exactly the stay
        return d.result();
    });
    EXPECT_EQ(picked.code, "44950");
    EXPECT_EQ(picked.manualAllocationEnabled, true);
    // Under the terms, an admission number that does not end in a digit leaves manual
    // allocation as it is.
    dialogs.expect("frmLookUp", [](QDialog& d) {
        select(d, "44950");
        return d.result();
    });
    // Opened directly because pick() fixes the admission number at 1001, and this case needs one
    // ending in a letter.
    const auto letter = ui::Windows::open("frmLookUp", {{"strCase", "1"},
                                                        {"strPatType", "INPATIENT"},
                                                        {"IdNum", "1001"},
                                                        {"AdmissionNumber", " 1001B "},
                                                        {"AdmissionDate", admitted},
                                                        {"Age", " 40 "}})
                            .value<computation::CaseRatePick>();
    EXPECT_EQ(letter.outcome, Outcome::Picked);
    EXPECT_EQ(letter.manualAllocationEnabled, std::nullopt);
    // Cancel, with the terms in force or before them, decides nothing of the opener.
    const computation::CaseRatePick escaped = pick("1", "INPATIENT", [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(escaped.outcome, Outcome::Cancelled);
    EXPECT_EQ(escaped.code, "");
    EXPECT_EQ(escaped.manualAllocationEnabled, std::nullopt);
    // Now before the terms' date, so the same cancelling is checked without them.
    admitted = "12/31/2025";
    const computation::CaseRatePick cancelled = pick("1", "INPATIENT", [](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdOptions(0)"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(cancelled.outcome, Outcome::Cancelled);
    EXPECT_EQ(cancelled.manualAllocationEnabled, std::nullopt);
}

TEST_F(CaseRatePickerTest, MainWindowBrowsesWithoutSelect) {
    dialogs.expect("frmLookUp", [this](QDialog& d) {
        EXPECT_FALSE(child<QPushButton>(d, "cmdOptions(1)")->isVisible());
        EXPECT_EQ(child<QPushButton>(d, "cmdOptions(0)")->text(), "Close");
        EXPECT_EQ(grid(d).TextMatrix(1, 1), "J18.9");  // second-case list
        // A double click must not choose a row while the window is only browsing, so the pick
        // stays at Nothing.
        testing_support::doubleClickCell(grid(d), 1, 1);
        EXPECT_EQ(held(d).outcome, Outcome::Nothing);
        return d.result();
    });
    const ui::Command* command = ui::Commands::find("frmDavrelon", "mnuPHICCaseRates");
    // Stops the test here if the menu command is not registered, as it is dereferenced below.
    ASSERT_NE(command, nullptr);
    QWidget host;
    (*command)(host);
    // Proves that the command opened the window. The checks above sit inside the handler and would
    // be passed over silently if it never ran.
    EXPECT_FALSE(dialogs.pending());
    // The next computation window's opening shows Select again.
    pick("1", "INPATIENT", [](QDialog& d) {
        EXPECT_TRUE(child<QPushButton>(d, "cmdOptions(1)")->isVisible());
        return QDialog::Rejected;
    });
}

}  // namespace
