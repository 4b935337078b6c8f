// The mandatory monthly hospital report window, driven by its controls' names on a database
// built from the schema: computing, reloading, storing and printing a period.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "SecondWorkstation.h"
#include "data/DbError.h"
#include "data/Procedures.h"
#include "outside/ClaimRecord.h"
#include "outside/controls/EntryGrid.h"
#include "printing/engine/Output.h"
#include "printing/engine/Report.h"
#include "printing/frmView.h"
#include "reports/frmMandatory.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/values/Twips.h"

using reports::frmMandatory;
using testing_support::child;

namespace {

// What the viewer was handed when it opened.
struct MandatoryViewerSeen {
    int whatReport = 0;
    // The dates are kept as the text the viewer was given, since the layout itself differs between
    // the parts: 2024/03/01 for the new front, 03/01/2024 for the old back.
    QString startDate;
    QString endDate;
    QString month;
    QString title;
    // 1 with chkNewFormat ticked and 2 without; a test can also set 3 on the viewer itself.
    int option = 0;
    QString file;
    // Keyed by the parameter's name, trimmed and in capitals. A parameter without a value is left
    // out, so a missing key means unbound.
    QMap<QString, QVariant> params;
    int subreports = 0;
    // One entry per subreport found, in slot order; an empty string marks one that has no start
    // date parameter.
    QStringList subreportDates;
};

// Gives each test a fresh database and a window that has not been loaded yet: the tests call
// Form_Load themselves. Prints follow one pattern, in which expectViewer() queues what happens
// when the viewer opens and the click then runs it.
class MandatoryWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fx_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        window_ = std::make_unique<frmMandatory>();
    }
    // The window goes first, while its database is still there.
    void TearDown() override {
        window_.reset();
        fx_.reset();
    }
    data::Db& db() { return fx_->db(); }
    frmMandatory& w() { return *window_; }
    outside::EntryGrid& grid(frmMandatory::Section s) { return *w().grid(s); }
    QString cell(frmMandatory::Section s, int r, int c) { return grid(s).TextMatrix(r, c); }
    // Sets both pickers from code. This moves no focus, so the check of start against end does not
    // run here and a test may set a reversed period.
    void period(const QDate& start, const QDate& end) {
        child<QDateEdit>(w(), "dpStart")->setDate(start);
        child<QDateEdit>(w(), "dpEndDate")->setDate(end);
    }
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(w(), button), Qt::LeftButton);
    }
    // Counts stored report lines. The condition is pasted into the SQL as it stands, so text in it
    // needs its own quotes and the backtick form of an apostrophe; the default counts the whole
    // table.
    int stored(const QString& where = QStringLiteral("1 = 1")) {
        return db()
            .open("SELECT COUNT(*) FROM Davrelon.tbMedStatisticsReport WHERE " + where)
            .at(0, 0)
            .toInt();
    }
    // Queues the viewer's opening; what it was handed is written into seen.
    void expectViewer(MandatoryViewerSeen& seen) {
        // The struct is held by reference until the viewer opens, so it must outlive the click or
        // Show() that follows.
        dialogs_.expect("frmView", [&seen](QDialog& d) {
            auto& v = static_cast<printing::frmView&>(d);
            seen.whatReport = v.WhatReport();
            seen.startDate = v.StartDate();
            seen.endDate = v.EndDate();
            seen.month = v.Month();
            seen.title = v.Title();
            seen.option = v.ReportOption();
            if (engine::Report* r = v.report()) {
                seen.file = QFileInfo(r->filePath()).fileName();
                for (engine::ParameterField& f : r->ParameterFields()) {
                    // Skipping parameters without a value lets a test tell unbound from bound to
                    // an empty text.
                    if (f.HasCurrentValue()) {
                        seen.params[f.ParameterFieldName().trimmed().toUpper()] = f.CurrentValue();
                    }
                }
            }
            // The viewer has a fixed number of slots, and a report fills just some of them, so the
            // empty ones are passed over.
            for (int slot = 0; slot < printing::frmView::HolderCount; ++slot) {
                if (engine::Report* s = v.subreportSlot(slot)) {
                    ++seen.subreports;
                    const engine::ParameterField* start = s->ParameterFields().find("@STARTDATE");
                    seen.subreportDates << (start ? start->CurrentValue().toString() : QString());
                    // The administrator is a parameter of the main report; a subreport that asked
                    // for it as well would need a value of its own.
                    EXPECT_EQ(s->ParameterFields().find("ADMINISTRATOR"), nullptr);
                }
            }
            return QDialog::Rejected;
        });
    }

    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    std::unique_ptr<testing_support::LookupDb> fx_;
    std::unique_ptr<frmMandatory> window_;
};

TEST_F(MandatoryWindowTest, TheMainWindowsItemOpensItForToday) {
    const ui::Command* item = ui::Commands::find("frmDavrelon", "mnuMMHR");
    ASSERT_NE(item, nullptr);
    // The checks run while the command has the dialog open; the 0 returned is the dialog's result.
    dialogs_.expect("frmMandatory", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "MANDATORY REPORT");
        EXPECT_EQ(child<QDateEdit>(d, "dpStart")->date(), QDate::currentDate());
        EXPECT_EQ(child<QDateEdit>(d, "dpEndDate")->date(), QDate::currentDate());
        // The box starts ticked, and ticked selects the new layouts in the printing test below,
        // although its caption reads "Old Mandatory".
        EXPECT_TRUE(child<QCheckBox>(d, "chkNewFormat")->isChecked());
        EXPECT_EQ(child<QCheckBox>(d, "chkNewFormat")->text(), "Old Mandatory");
        auto* newborn = child<outside::EntryGrid>(d, "geNewborn");
        EXPECT_EQ(newborn->TextMatrix(1, 0), "1");
        EXPECT_EQ(newborn->TextMatrix(1, 1), "Total # of Newborn");
        return 0;
    });
    QWidget host;
    (*item)(host);
    EXPECT_EQ(dialogs_.executed(), QStringList({"frmMandatory"}));
    EXPECT_EQ(stored(), 0);  // opening stores nothing
}

TEST_F(MandatoryWindowTest, TheGridsAreLaidOutAsTheSectionTableSays) {
    w().Form_Load();
    // The row count includes the heading: 11 rows are a heading and 10 numbered lines. Confinement
    // and Mortality have one more row below their numbered lines, so 12 goes with a last number of
    // 10, and 7 with 5.
    const struct {
        frmMandatory::Section section;
        const char* name;
        const char* format;
        int rows;
        const char* lastNumber;
    } cases[] = {
        {frmMandatory::Confinement, "geConfinement", " |DIAGNOSIS |NHIP |NONNHIP", 12, "10"},
        {frmMandatory::Surgical, "geSurgical", " |SURGICAL PROCEDURES |NHIP |NONNHIP", 11, "10"},
        {frmMandatory::AdverseDrug, "geAdverseDrug", " |NAME OF DRUG |NHIP |NONNHIP", 6, "5"},
        {frmMandatory::Sterilization, "geSterilization",
         " |SURGICAL STERILIZATION PROCEDURE |NHIP |NONNHIP", 3, "2"},
        {frmMandatory::Obstetrical, "geObstetrical", " |OBSTETRICAL PROCEDURES |NHIP |NONNHIP", 3,
         "2"},
        {frmMandatory::Ceasarian, "geCeasarian",
         " |INDICATIONS (FOR CEASARIAN SECTION) |NHIP |NONNHIP", 6, "5"},
        {frmMandatory::Mortality, "geMortality", " |DIAGNOSIS |NHIP |NONNHIP", 7, "5"},
        {frmMandatory::Referrals, "geReferrals",
         " |MOST COMMON REASONS FOR REFERRAL |NHIP |NONNHIP", 6, "5"},
        {frmMandatory::Newborn, "geNewborn", " |New Born |NHIP |NONNHIP", 2, "1"},
    };
    for (const auto& c : cases) {
        outside::EntryGrid& g = grid(c.section);
        EXPECT_EQ(g.objectName(), c.name);
        EXPECT_EQ(g.FormatString(), c.format) << c.name;
        EXPECT_EQ(g.Rows(), c.rows) << c.name;
        EXPECT_EQ(g.Cols(), 4) << c.name;
        // Finds the last numbered row: 10 for Confinement and 5 for Mortality, which have the
        // extra row, and the grid's last row for the others, such as row 10 of Surgical's 11.
        EXPECT_EQ(g.TextMatrix(c.rows == 2 ? 1
                                           : (c.section == frmMandatory::Confinement ? 10
                                              : c.section == frmMandatory::Mortality ? 5
                                                                                     : c.rows - 1),
                               0),
                  c.lastNumber)
            << c.name;
        EXPECT_TRUE(g.ColumnLocked(0)) << c.name;
        // The description can be typed in every section but Newborn, whose single label is fixed.
        EXPECT_EQ(g.ColumnLocked(1), c.section == frmMandatory::Newborn) << c.name;
        EXPECT_EQ(g.ColumnKind(2), outside::EntryGrid::Count) << c.name;
        EXPECT_EQ(g.ColumnKind(3), outside::EntryGrid::Count) << c.name;
        if (c.section != frmMandatory::Confinement) {
            // Widths are kept in whole pixels: 500 twips read back as 495.
            EXPECT_EQ(g.ColWidth(0), ui::pixelsToTwips(ui::twipsToPixels(500))) << c.name;
            // What the number column leaves is shared out in six parts, four for the description
            // and one for each figure. The tolerances allow for rounding to whole pixels, a pixel
            // for one column and six for the sum.
            EXPECT_NEAR(g.ColWidth(1), 4 * g.ColWidth(2), ui::TwipsPerPixel) << c.name;
            EXPECT_EQ(g.ColWidth(3), g.ColWidth(2)) << c.name;
            EXPECT_NEAR(g.ColWidth(1) + 2 * g.ColWidth(2), g.Width() - g.ColWidth(0),
                        6 * ui::TwipsPerPixel)
                << c.name;
        }
    }
    EXPECT_EQ(cell(frmMandatory::Confinement, 11, 0), "");  // row 11 has no number
    EXPECT_EQ(cell(frmMandatory::Mortality, 6, 0), "");
    // Confinement is laid out with a set description width instead of a share of the grid, which
    // is why the loop above leaves it out.
    EXPECT_EQ(grid(frmMandatory::Confinement).ColWidth(1),
              ui::pixelsToTwips(ui::twipsToPixels(5000)));
}

TEST_F(MandatoryWindowTest, AStartAfterTheEndIsRefusedWhenAPickerLosesTheFocus) {
    w().Form_Load();
    w().show();
    // Focus events need an active window, so the test waits for activation before it moves the
    // focus between controls.
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    auto* start = child<QDateEdit>(w(), "dpStart");
    auto* search = child<QPushButton>(w(), "cmdSearch");
    period(QDate(2024, 3, 1), QDate(2024, 3, 1));
    start->setFocus();
    // Moving on to the button takes the focus from the start picker, and that is what sets off the
    // check.
    search->setFocus();
    EXPECT_EQ(messages_.count(), 0);  // equal dates pass
    period(QDate(2024, 3, 2), QDate(2024, 3, 1));
    start->setFocus();
    search->setFocus();
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, "Beginning date is greater than ending date.");
    EXPECT_EQ(messages_.last().title, "PLEASE CHECK");
    EXPECT_EQ(messages_.last().style, ui::vbExclamation);
    // After the refusal the focus is back on the picker, so the user lands where the date has to
    // be corrected.
    EXPECT_EQ(QApplication::focusWidget(), start);
    w().hide();
}

TEST_F(MandatoryWindowTest, ComputingBlanksEmptySectionsAndLeavesTheNewbornAlone) {
    w().Form_Load();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Marks each cell except the heading row and the number column, so that what computing clears
    // and what it leaves alone can both be seen.
    for (int s = 0; s < frmMandatory::SectionCount; ++s) {
        outside::EntryGrid& g = grid(static_cast<frmMandatory::Section>(s));
        for (int r = 1; r < g.Rows(); ++r) {
            for (int c = 1; c <= 3; ++c) {
                g.setTextMatrix(r, c, "x");
            }
        }
    }
    w().LoadMandatoryData();
    const struct {
        frmMandatory::Section section;
        int blanked;
    } cases[] = {
        {frmMandatory::Confinement, 10}, {frmMandatory::Surgical, 10},
        {frmMandatory::Mortality, 5},    {frmMandatory::Sterilization, 2},
        {frmMandatory::Obstetrical, 2},  {frmMandatory::Ceasarian, 5},
        {frmMandatory::AdverseDrug, 5},  {frmMandatory::Referrals, 5},
    };
    // No patients or codes are in the database yet, so a computed section has no lines; its
    // numbered rows are emptied in the description and in both figures.
    for (const auto& c : cases) {
        for (int r = 1; r <= c.blanked; ++r) {
            for (int col = 1; col <= 3; ++col) {
                EXPECT_EQ(cell(c.section, r, col), "") << c.section << " " << r << " " << col;
            }
        }
    }
    EXPECT_EQ(cell(frmMandatory::Confinement, 11, 1), "x");  // beyond the numbered lines
    EXPECT_EQ(cell(frmMandatory::Mortality, 6, 1), "x");
    EXPECT_EQ(cell(frmMandatory::Newborn, 1, 2), "x");  // only reloading fills it
    EXPECT_EQ(messages_.count(), 0);

    // A computed zero shows as 0.
    fx_->insert("Davrelon.tbMedMandatoryCodes", {{"TransType", "H"},
                                                 {"LineNo", 1},
                                                 {"Description", "BILATERAL TUBAL LIGATION"},
                                                 {"CodeKind", "RVS"},
                                                 {"Code", "58600"}});
    // The code list now has a line for this section but no patient matches it. A line that exists
    // with nobody counted shows 0, while a line that does not exist stays blank.
    w().LoadMandatoryData();
    EXPECT_EQ(cell(frmMandatory::Sterilization, 1, 1), "BILATERAL TUBAL LIGATION");
    EXPECT_EQ(cell(frmMandatory::Sterilization, 1, 2), "0");
    EXPECT_EQ(cell(frmMandatory::Sterilization, 1, 3), "0");
}

TEST_F(MandatoryWindowTest, SearchAsksAboutAStoredPeriodAndReloadsItOnNo) {
    w().Form_Load();
    // The period runs over a month's end so that the newborn check below can tell the first day's
    // month from the last day's.
    period(QDate(2024, 3, 15), QDate(2024, 4, 14));
    w().cmdSearch_Click();
    EXPECT_EQ(messages_.count(), 0);  // nothing stored: computed without asking

    const QStringList start{"03/15/2024", "04/14/2024"};
    // Stores one line through the procedure itself. The letter stands for the section: below, A
    // fills Confinement, B Surgical, C AdverseDrug, G Referrals and H Sterilization.
    auto save = [&](const char* code, const char* text, int nhip, int non, int line) {
        db().call("Davre_SaveMandatoryData", {start[0], start[1], code, text, nhip, non, line});
    };
    save("B", "APPENDECTOMY", 3, 0, 1);
    save("A", "DENGUE", 0, 4, 1);
    save("G", "O`BRIEN`S REQUEST", 1, 0, 1);
    save("C", "PEÑA'S SYRUP", 2, 2, 1);
    save("H", "ANY", 5, 0, 1);
    // No section uses this letter, so reloading has to pass the line over without failing.
    save("X", "PASSED OVER", 9, 9, 1);
    // Both newborn rows fall inside the period, one in March and one in April. The period starts
    // in March, so the reload takes 0 and 4 and leaves the two nines out.
    fx_->insert("Davrelon.Davre_NewBornMandatory",
                {{"ReportMonth", QDate(2024, 3, 20)}, {"NHIP", 0}, {"NONNHIP", 4}});
    fx_->insert("Davrelon.Davre_NewBornMandatory",
                {{"ReportMonth", QDate(2024, 4, 10)}, {"NHIP", 9}, {"NONNHIP", 9}});

    messages_.answer(ui::vbYes);
    w().cmdSearch_Click();
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text,
              "A previous record for Top 10 Procedures has already been generated for "
              "03/15/2024 - 04/14/2024. Do you want to generate a new record?");
    EXPECT_EQ(messages_.last().title, "MESSAGE");
    EXPECT_EQ(messages_.last().style, ui::vbYesNo);
    // Computed anew, with the typed sections stored for the period.
    EXPECT_EQ(cell(frmMandatory::Surgical, 1, 1), "");
    // Computing turns the stored backticks into apostrophes, whereas the reload further down shows
    // the same text with its backticks.
    EXPECT_EQ(cell(frmMandatory::Referrals, 1, 1), "O'BRIEN'S REQUEST");
    EXPECT_EQ(cell(frmMandatory::Referrals, 1, 3), "");  // a stored 0 shows empty
    EXPECT_EQ(cell(frmMandatory::AdverseDrug, 1, 1), QString::fromUtf8("PEÑA'S SYRUP"));
    // Computing does not fill the newborn figures, so they are still blank here although rows for
    // the period exist.
    EXPECT_EQ(cell(frmMandatory::Newborn, 1, 2), "");

    messages_.answer(ui::vbNo);
    w().cmdSearch_Click();
    EXPECT_EQ(cell(frmMandatory::Surgical, 1, 1), "APPENDECTOMY");
    EXPECT_EQ(cell(frmMandatory::Surgical, 1, 2), "3");
    EXPECT_EQ(cell(frmMandatory::Surgical, 1, 3), "");
    EXPECT_EQ(cell(frmMandatory::Confinement, 1, 1), "DENGUE");
    EXPECT_EQ(cell(frmMandatory::Referrals, 1, 1), "O`BRIEN`S REQUEST");  // as stored
    // For this section the reload takes over the figures alone: the stored text "ANY" does not
    // reach the description column.
    EXPECT_EQ(cell(frmMandatory::Sterilization, 1, 1), "");  // the label keeps its place
    EXPECT_EQ(cell(frmMandatory::Sterilization, 1, 2), "5");
    // The newborns of the first day's month, written as they are.
    EXPECT_EQ(cell(frmMandatory::Newborn, 1, 2), "0");
    EXPECT_EQ(cell(frmMandatory::Newborn, 1, 3), "4");
    // Two questions for three searches: the first search had nothing stored to ask about.
    EXPECT_EQ(messages_.count(), 2);
    testing_support::screenshot(w(), "frmMandatory");
}

TEST_F(MandatoryWindowTest, EachPartStoresTheGridsThenOpensTheViewer) {
    w().Form_Load();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    grid(frmMandatory::Confinement).setTextMatrix(1, 1, "O'BRIEN SYNDROME");
    grid(frmMandatory::Confinement).setTextMatrix(1, 2, "7");
    // This row and row 6 of Mortality lie below the numbered lines; they can be typed in, but they
    // are not stored.
    grid(frmMandatory::Confinement).setTextMatrix(11, 1, "ROW ELEVEN");
    grid(frmMandatory::Mortality).setTextMatrix(6, 1, "ROW SIX");
    grid(frmMandatory::AdverseDrug).setTextMatrix(1, 1, QString::fromUtf8("PEÑA'S & <SYRUP>"));

    MandatoryViewerSeen front;
    expectViewer(front);
    click("cmdFront");
    EXPECT_EQ(front.whatReport, 14);
    // The new front gets its first day as year/month/day and its last as month/day/year. The
    // report still has to read the first as a date, as the parameter check below shows.
    EXPECT_EQ(front.startDate, "2024/03/01");
    EXPECT_EQ(front.endDate, "03/31/2024");
    EXPECT_EQ(front.month, "03/31/2024");
    EXPECT_EQ(front.option, 1);
    EXPECT_EQ(front.file, "MandatoryReportNewFrontNew.rpt");
    EXPECT_EQ(front.params.value("@STARTDATE").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(front.params.value("REGION").toString(), "I");
    // One line is stored for each numbered row, blank ones included: 10 + 10 for Confinement and
    // Surgical, 5 each for Mortality, Ceasarian, AdverseDrug and Referrals, 2 each for
    // Sterilization and Obstetrical. Newborn is not among them.
    EXPECT_EQ(stored(), 44);
    // The apostrophe is stored as a backtick, and the figure left blank is stored as 0.
    EXPECT_EQ(
        stored("Description = 'O`BRIEN SYNDROME' AND NHIP = 7 AND NONNHIP = 0 AND LineNo = 1"), 1);
    EXPECT_EQ(stored("Description IN ('ROW ELEVEN', 'ROW SIX')"), 0);
    EXPECT_EQ(db().open("SELECT Description FROM Davrelon.tbMedStatisticsReport "
                        "WHERE TransType = 'C' AND LineNo = 1")
                  .at(0, 0)
                  .toString(),
              QString::fromUtf8("PEÑA'S & <SYRUP>"));

    // With neither name nor title set, the signature line is still put together, leaving just the
    // dash between two empty texts.
    state::settings().strAdministrator.clear();
    state::settings().strAdminTitle.clear();
    // Clearing the box selects the other layout: option 2, with a different file and six
    // subreports instead of seven.
    child<QCheckBox>(w(), "chkNewFormat")->setChecked(false);
    MandatoryViewerSeen back;
    expectViewer(back);
    click("cmdBack");
    EXPECT_EQ(back.whatReport, 15);
    EXPECT_EQ(back.startDate, "03/01/2024");
    EXPECT_EQ(back.endDate, "03/31/2024");
    EXPECT_EQ(back.title, " - ");
    EXPECT_EQ(back.option, 2);
    EXPECT_EQ(back.file, "MandatoryReportBack.rpt");
    EXPECT_EQ(back.subreports, 6);
    // Each of the six subreports has to be given the period itself; the main report's dates do not
    // reach them otherwise in this check.
    EXPECT_EQ(back.subreportDates, QStringList(6, "03/01/2024"));
    EXPECT_EQ(back.params.value("ADMINISTRATOR").toString(), " - ");
    // Storing replaces the lines of the same period, so a second print leaves 44 and not 88.
    EXPECT_EQ(stored(), 44);  // printed twice: one set

    state::settings().strAdministrator = "DR. ANA REYES";
    state::settings().strAdminTitle = "Chief of Hospital";
    child<QCheckBox>(w(), "chkNewFormat")->setChecked(true);
    MandatoryViewerSeen backNew;
    expectViewer(backNew);
    click("cmdBack");
    EXPECT_EQ(backNew.option, 1);
    EXPECT_EQ(backNew.file, "MandatoryReportBackNEW.rpt");
    EXPECT_EQ(backNew.subreports, 7);
    EXPECT_EQ(backNew.title, "DR. ANA REYES - Chief of Hospital");

    // Another period is another set.
    period(QDate(2024, 3, 1), QDate(2024, 3, 30));
    MandatoryViewerSeen other;
    expectViewer(other);
    click("cmdFront");
    // A different last day is enough to make another period: 44 lines for March 31 and 44 for
    // March 30.
    EXPECT_EQ(stored(), 88);
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(MandatoryWindowTest, ARefusedPromptOrAFailedStorePrintsNothing) {
    w().Form_Load();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    state::hospital().blnAllowUserVerification = true;
    // Refusing is told through the shared flag as well as the dialog's result, so the script sets
    // both.
    dialogs_.expect("frmTransaction_UserValidation", [](QDialog&) {
        state::hospital().blnUserValidated = false;
        return QDialog::Rejected;
    });
    click("cmdFront");
    EXPECT_EQ(dialogs_.executed(), QStringList({"frmTransaction_UserValidation"}));
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(messages_.count(), 0);

    state::hospital().blnAllowUserVerification = false;
    // A line stored earlier for the same period shows below that a refused print does not clear
    // the old lines before it fails.
    db().call("Davre_SaveMandatoryData", {"03/01/2024", "03/31/2024", "A", "EARLIER", 1, 1, 1});
    // Row 2 of the NON-NHIP column gets a fraction; the message names the line, the column and the
    // section's letter so the cell can be found.
    grid(frmMandatory::Surgical).setTextMatrix(2, 3, "12.5");
    click("cmdBack");
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, "The NON-NHIP figure of line 2 (B) is not a whole number.");
    EXPECT_EQ(dialogs_.executed(), QStringList({"frmTransaction_UserValidation"}));  // no viewer
    EXPECT_EQ(stored(), 1);  // the stored figures as they were
    EXPECT_EQ(stored("Description = 'EARLIER'"), 1);
    // No override cursor may be left behind on the failure path, or the pointer would stay changed
    // for the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Another workstation stores the period after this window computed it: this print is told who
// stored it and shows no viewer; the other workstation's figures stay whole.
TEST_F(MandatoryWindowTest, APeriodStoredMeanwhileElsewhereIsNotOverwritten) {
    w().Form_Load();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Computing comes before the other store on purpose: the print is judged against the period as
    // it stood at this moment.
    w().LoadMandatoryData();
    // Opens the same database under another user, so the change is a real one in the shared table.
    testing_support::SecondWorkstation other(db().location(), "E200");
    other.run([&] {
        const QDate start(2024, 3, 1);
        const QDate end(2024, 3, 31);
        // The other user opens the period itself just before storing, so its own store is up to
        // date and goes through.
        claims::mandatory::storeLines(other.db(), start, end,
                                      {{QLatin1Char('A'), 1, QStringLiteral("THE OTHER CLERK'S"),
                                        QStringLiteral("4"), QStringLiteral("2")}},
                                      true, claims::mandatory::openPeriod(other.db(), start, end),
                                      "E200");
    });
    click("cmdBack");
    ASSERT_EQ(messages_.count(), 1);
    // The message ends with the time of the change, which differs from run to run, so the start
    // alone is compared.
    EXPECT_TRUE(messages_.last().text.startsWith(
        "The stored report of 03/01/2024 - 03/31/2024 was changed by E200 at "))
        << messages_.last().text.toStdString();
    EXPECT_EQ(dialogs_.executed(), QStringList());  // no viewer
    // The single line left is the other user's; none of this window's 44 were written.
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(stored("Description = 'THE OTHER CLERK`S'"), 1);
    // Computed again, the period prints with this clerk's figures.
    w().LoadMandatoryData();
    MandatoryViewerSeen seen;
    expectViewer(seen);
    click("cmdBack");
    EXPECT_EQ(messages_.count(), 1);
    // The print now goes through without a second message, and its 44 lines have replaced the
    // other user's one.
    EXPECT_EQ(stored(), 44);
}

TEST_F(MandatoryWindowTest, TheFrontPartPrintsTheHospitalsCategoryAndSignatory) {
    // The claim record is shared and made on first use; the viewer reads the category and the
    // signatory from it.
    outside::ClaimRecord& record = state::ensure(outside::components().objClaimRecord);
    // Category 3 prints with its name and 1 as the bare level. An empty category and 5 leave the
    // parameter without a value instead of printing a made-up level.
    const struct {
        const char* category;
        const char* printed;  // nullptr: left unbound
    } cases[] = {{"3", "Level 3 - TERTIARY"}, {"1", "Level 1"}, {"", nullptr}, {"5", nullptr}};
    for (const auto& c : cases) {
        record.HospitalHeader().setCategory(c.category);
        record.Signatories().setSignatoryName("Dr. Ernesto Villanueva");
        // The viewer is driven directly here, without the report window, so the test sets the
        // properties that a click on cmdFront would have set.
        auto& viewer = ui::Instances::get<printing::frmView>();
        viewer.setWhatReport(14);
        viewer.setReportOption(1);
        viewer.setStartDate("2024/03/01");
        viewer.setMonth("03/31/2024");
        MandatoryViewerSeen seen;
        expectViewer(seen);
        viewer.Show(true);
        // expectViewer() records bound parameters alone, so a missing key shows that the category
        // was left unbound.
        EXPECT_EQ(seen.params.contains("CATEGORY"), c.printed != nullptr) << c.category;
        if (c.printed != nullptr) {
            EXPECT_EQ(seen.params.value("CATEGORY").toString(), c.printed);
        }
        // The name is printed in capitals however it was entered.
        EXPECT_EQ(seen.params.value("SIGNATORY").toString(), "DR. ERNESTO VILLANUEVA");
    }
    // A first day that is no date does not open.
    auto& viewer = ui::Instances::get<printing::frmView>();
    // The report number and option are still those of the loop's last pass; the empty first day is
    // the one thing changed.
    viewer.setStartDate("");
    MandatoryViewerSeen seen;
    expectViewer(seen);
    viewer.Show(true);
    // The file name is filled in when a report is present, so an empty one means that none was
    // opened.
    EXPECT_TRUE(seen.file.isEmpty());
    ASSERT_GE(messages_.count(), 1);
    EXPECT_TRUE(messages_.last().text.contains("Unable to open the report!"));

    // Option 3: the five sections every back part has.
    viewer.setWhatReport(15);
    viewer.setStartDate("03/01/2024");
    viewer.setEndDate("03/31/2024");
    // This option leaves out the subreports that the other two add: five here, against seven for
    // option 1 and six for option 2.
    viewer.setReportOption(3);
    MandatoryViewerSeen back;
    expectViewer(back);
    viewer.Show(true);
    EXPECT_EQ(back.subreports, 5);
}

}  // namespace

namespace {

TEST_F(MandatoryWindowTest, AFailingComputationOrReloadLeavesTheGridsAsTheyWere) {
    w().Form_Load();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Confinement is not the section that fails below. Its text surviving shows that a failure in
    // one section keeps the others from being overwritten as well.
    grid(frmMandatory::Confinement).setTextMatrix(1, 1, "TYPED");
    grid(frmMandatory::Referrals).setTextMatrix(1, 1, "KEPT");
    auto failing = data::Procedures::standIn("Davre_GetCesarianCasesIndications",
                                             [](data::Db&, const QVariantList&) -> data::RecordSet {
                                                 throw data::DbError("the procedure is missing");
                                             });
    w().LoadMandatoryData();
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, "ERROR : the procedure is missing");
    EXPECT_EQ(cell(frmMandatory::Confinement, 1, 1), "TYPED");
    EXPECT_EQ(cell(frmMandatory::Referrals, 1, 1), "KEPT");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The same for the reload, which reads the stored lines through a procedure of its own.
    auto failingStored = data::Procedures::standIn(
        "Davre_GetMandatoryReportData", [](data::Db&, const QVariantList&) -> data::RecordSet {
            throw data::DbError("the table is missing");
        });
    w().LoadMandatoryData_Exists();
    EXPECT_EQ(messages_.last().text, "ERROR : the table is missing");
    EXPECT_EQ(cell(frmMandatory::Confinement, 1, 1), "TYPED");
    // Checked after both paths, since each has to put the pointer back when it fails.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// The back part prints the stored lines of the period, figure for figure: each numbered line
// of the seven sections, with the apostrophe stored as a backtick printed as an apostrophe.
TEST_F(MandatoryWindowTest, TheBackPartPrintsTheStoredLinesFigureForFigure) {
    w().Form_Load();
    period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The typed lines cover the awkward cases: an apostrophe, a figure left blank, the last
    // numbered row of a section, and characters that have a meaning in markup.
    const struct {
        frmMandatory::Section section;
        int row;
        const char* description;
        const char* nhip;
        const char* nonNhip;
    } typed[] = {
        {frmMandatory::Confinement, 1, "COMMUNITY ACQUIRED PNEUMONIA", "31", "7"},
        {frmMandatory::Confinement, 2, "O'BRIEN SYNDROME", "5", ""},
        {frmMandatory::Surgical, 1, "APPENDECTOMY", "12", "3"},
        {frmMandatory::Mortality, 5, "SEPSIS & SHOCK <ADULT>", "1", "2"},
        {frmMandatory::Referrals, 1, "NO ICU BED", "4", "9"},
    };
    for (const auto& t : typed) {
        grid(t.section).setTextMatrix(t.row, 1, QString::fromUtf8(t.description));
        grid(t.section).setTextMatrix(t.row, 2, t.nhip);
        grid(t.section).setTextMatrix(t.row, 3, t.nonNhip);
    }
    // The folder is removed when this object goes, so the PDF has to be read before the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("back.pdf");
    dialogs_.expect("frmView", [&pdf](QDialog& d) {
        auto& v = static_cast<printing::frmView&>(d);
        // The expectation does not stop the lambda, so the null check after it is still needed
        // before the report is used.
        EXPECT_NE(v.report(), nullptr);
        if (v.report() != nullptr) {
            // The export runs inside the viewer's opening, after the click has stored the grids
            // and while the viewer holds its report.
            engine::exportPdf(*v.report(), pdf);
        }
        return QDialog::Rejected;
    });
    click("cmdBack");
    QProcess text;
    // The layout option keeps the columns of a printed row on one text line, which the pattern
    // below depends on, and the dash sends the text to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    // This also fails when the tool is not installed, since a process that did not start cannot
    // finish.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList printed = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
    // The printed lines: a line number, a description, two figures.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\d+)\\s+(.*?)\\s+(-?\\d+)\\s+(-?\\d+)\\s*$"));
    // A printed row such as "2  O'BRIEN SYNDROME   5   0" becomes "2|O'BRIEN SYNDROME|5|0".
    // Headings and other text do not end in two whole numbers after a leading one, so the pattern
    // drops them.
    QStringList printedLines;
    for (const QString& p : printed) {
        const QRegularExpressionMatch m = line.match(p);
        if (m.hasMatch()) {
            printedLines << QStringList{m.captured(1), m.captured(2).simplified(), m.captured(3),
                                        m.captured(4)}
                                .join('|');
        }
    }
    // Section C, the adverse drugs, is left out because the back part does not print it. That
    // leaves 44 - 5 = 39 stored lines to compare.
    const data::RecordSet rs = db().open(
        "SELECT LineNo, Description, NHIP, NONNHIP FROM Davrelon.tbMedStatisticsReport "
        "WHERE TransType IN ('A', 'B', 'H', 'I', 'E', 'F', 'G') ORDER BY TransType, LineNo");
    QStringList storedLines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Each stored line is brought to the printed form: backticks become apostrophes and runs
        // of spaces become one, as was done for the printed text.
        storedLines << QStringList{rs.at(r, 0).toString(),
                                   rs.at(r, 1).toString().replace('`', '\'').simplified(),
                                   rs.at(r, 2).toString(), rs.at(r, 3).toString()}
                           .join('|');
    }
    ASSERT_EQ(storedLines.size(), 39);
    // The sections print in the report's order, not by letter, so both lists are sorted. Repeated
    // lines still have to occur equally often on both sides.
    QStringList sortedPrinted = printedLines;
    QStringList sortedStored = storedLines;
    sortedPrinted.sort();
    sortedStored.sort();
    EXPECT_EQ(sortedPrinted, sortedStored);
    // The figure left blank in the grid is stored as 0 and printed as 0.
    EXPECT_TRUE(printedLines.contains("2|O'BRIEN SYNDROME|5|0"));
    EXPECT_TRUE(printedLines.contains("5|SEPSIS & SHOCK <ADULT>|1|2"));
}

}  // namespace
