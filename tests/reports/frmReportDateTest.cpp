#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "ReportDialogFixture.h"
#include "data/DbError.h"
#include "reports/frmReportByMonth.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

// What the report viewer was given, the values that are set only.
QString dateDialogViewer(printing::frmView& v) {
    // WhatReport comes first and Direct or Preview last in each line, whatever else was set.
    QStringList parts{QStringLiteral("WhatReport=") + QString::number(v.WhatReport())};
    // Zero counts as not set and is left out, so a type showing up where none is expected fails
    // the comparison.
    if (v.ReportType() != 0) {
        parts << QStringLiteral("ReportType=") + QString::number(v.ReportType());
    }
    // This order fixes the order in the text, independent of the order in which the dialog sets
    // the values. Letter A, for one, gives WhatReport=42, StartDate, strtype=1 and Preview.
    const std::pair<const char*, QString> texts[] = {{"StartDate", v.StartDate()},
                                                     {"EndDate", v.EndDate()},
                                                     {"ReportDate", v.ReportDate()},
                                                     {"strtype", v.strtype}};
    for (const auto& [name, value] : texts) {
        if (!value.isEmpty()) {
            parts << QString::fromLatin1(name) + QLatin1Char('=') + value;
        }
    }
    parts << (v.Direct() ? QStringLiteral("Direct") : QStringLiteral("Preview"));
    return parts.join(QLatin1Char(';'));
}

class ReportDateDialogsTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        // Calls are written into `seen` beside the viewer lines, so letter C can be checked to run
        // the preparation before the report opens.
        logProcedure(QStringLiteral("Patient_Data..sp_Adm_DailyDischarges"));
        logProcedure(QStringLiteral("DavreRep_DeleteDoctorAgingReport"));
    }
    // The viewer that the dialog opens next, if the case opens frmView.
    void expectDateViewer() { expectViewer(dateDialogViewer); }
};

// Each letter: its caption, the preparation and the viewer's values, for one chosen date (any
// date, a future one too).
TEST_F(ReportDateDialogsTest, EachLetterHandsItsReportTheChosenDate) {
    // Differs from today, the date the picker starts with, so a dialog that ignored the choice
    // would be caught.
    const QDate chosen = QDate::currentDate().addDays(40);
    const QString d = chosen.toString("MM/dd/yyyy");
    const struct {
        const char* letter;
        int typeNew;
        const char* caption;
        bool frmView;
        QStringList seen;
    } dateCases[] = {
        {"A",
         0,
         "Filed Davrelon Claims",
         true,
         {"frmView WhatReport=42;StartDate=" + d + ";strtype=1;Preview"}},
        {"B",
         0,
         "Report Date Entry",
         true,
         {"frmView WhatReport=42;StartDate=" + d + ";strtype=2;Preview"}},
        {"C",
         0,
         "Report Date Entry",
         true,
         {"Patient_Data..sp_Adm_DailyDischarges " + d,
          "frmView WhatReport=43;StartDate=" + d + ";Preview"}},
        {"D",
         0,
         "Report Date Entry",
         true,
         {"frmView WhatReport=67;ReportType=1;StartDate=" + d + ";EndDate=" + d + ";Preview"}},
        {"E",
         0,
         "Report Date Entry",
         true,
         {"frmView WhatReport=67;ReportType=2;StartDate=" + d + ";EndDate=" + d + ";Preview"}},
        {"F",
         0,
         "Report Date Entry",
         false,
         {"frmView3 Direct=false;StartDate=" + d + ";WhatReport=12"}},
        {"G",
         0,
         "Report Date Entry",
         true,
         {"frmView WhatReport=67;ReportType=3;StartDate=" + d + ";EndDate=" + d + ";Preview"}},
        {"H",
         0,
         "Report Date Entry",
         true,
         {"frmView WhatReport=67;ReportType=4;StartDate=" + d + ";EndDate=" + d + ";Preview"}},
        {"I",
         6,
         "Report Date Entry",
         true,
         {"frmView WhatReport=96;ReportType=6;StartDate=" + d + ";EndDate=" + d + ";Preview"}},
        {"I",
         2,
         "Report Date Entry",
         true,
         {"frmView WhatReport=96;ReportType=2;StartDate=" + d + ";EndDate=" + d + ";Preview"}},
        {"Z", 0, "Report Date Entry", false, {}},
    };
    for (const auto& c : dateCases) {
        SCOPED_TRACE(c.letter);
        ui::Instances::unloadAll();  // a fresh viewer: no value left from the case before
        seen.clear();
        open("frmReportDate", {{"ReportType", c.letter}, {"ReportTypeNew", c.typeNew}},
             [&](QDialog& dialog) {
                 EXPECT_EQ(dialog.windowTitle(), c.caption);
                 child<QDateEdit>(dialog, "dtpReportDate")->setDate(chosen);
                 if (c.frmView) {
                     // Armed only where frmView is due, or the expectation would be left over for
                     // F and Z.
                     expectDateViewer();
                 }
                 click(dialog, "cmdOptions(0)");
                 EXPECT_TRUE(dialog.isVisible());  // still open for another date
             });
        EXPECT_EQ(seen, c.seen);
        // Catches a viewer that was expected but did not open.
        EXPECT_FALSE(dialogs.pending());
    }
    // Checked once for all letters; the texts are printed to show which message came up.
    EXPECT_EQ(dialogMessages().size(), 0) << messages.texts().join('\n').toStdString();
    // Null means no override cursor is left: one that was set and not restored would stay for the
    // whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A failing discharge preparation is said; no viewer opens and the dialog stays open.
TEST_F(ReportDateDialogsTest, AFailingPreparationOpensNoViewer) {
    // Kept in a local until the end of the test, so that it is in place when the click runs the
    // procedure.
    auto failing = data::Procedures::standIn(
        QStringLiteral("Patient_Data..sp_Adm_DailyDischarges"),
        [](data::Db&, const QVariantList&) -> data::RecordSet {
            // The error's text must come back in the message, with "ERROR : " in front.
            throw data::DbError(QStringLiteral("the discharges could not be read"));
        });
    open("frmReportDate", {{"ReportType", "C"}}, [&](QDialog& dialog) {
        // Letter C prepares the discharges before it opens its report, so the failure comes ahead
        // of any viewer.
        click(dialog, "cmdOptions(0)");
        EXPECT_TRUE(dialog.isVisible());
    });
    // The dialog itself is the only one that ran, which proves no viewer followed.
    EXPECT_EQ(dialogs.executed(), QStringList{"frmReportDate"});
    ASSERT_EQ(dialogMessages().size(), 1);
    EXPECT_EQ(dialogMessages().last().text, "ERROR : the discharges could not be read");
    // The cursor has to be restored on the failing path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The date dialogs' description panel and heights, Esc that does nothing, Cancel that closes.
TEST_F(ReportDateDialogsTest, LoadHeightsEscapeAndCancel) {
    const struct {
        const char* dialog;
        bool show;
        int twips;
    } heightCases[] = {
        {"frmReportDate", true, 3000},
        {"frmReportDate", false, 1740},
        {"frmReportByMonth", true, 2970},
        {"frmReportByMonth", false, 1755},
    };
    for (const auto& c : heightCases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.show ? " shown" : " hidden"));
        // Has to be set before open, since the dialog shows or hides its panel on loading.
        state::hospital().blnShowReportDescription = c.show;
        // 127 has a stored description, whose title and text are checked below when the panel is
        // shown.
        open(c.dialog, {{"DescriptionType", 127}}, [&](QDialog& dialog) {
            auto* panel = child<QGroupBox>(dialog, "frmDescription");
            EXPECT_EQ(panel->isVisible(), c.show);
            // A lower bound in twips, so a taller dialog passes as well.
            EXPECT_GE(dialog.height(), ui::twipsToPixels(c.twips));
            if (c.show) {
                EXPECT_EQ(panel->title(), "Discharge on the Day");
                EXPECT_EQ(child<QPlainTextEdit>(dialog, "txtDescription")->toPlainText(),
                          "Patients discharged on the day");
            }
            // Any date: no latest day.
            auto* picker = dialog.findChild<QDateEdit*>();
            // Leaves this callback when no picker is found, before the pointer is used.
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->date(), QDate::currentDate());
            // With a latest day set, the picker would not take a date a year ahead.
            picker->setDate(QDate::currentDate().addYears(1));
            EXPECT_EQ(picker->date(), QDate::currentDate().addYears(1));
            // Sent to the picker, from where an unhandled Esc would reach the dialog, and a plain
            // QDialog closes on it.
            QTest::keyClick(picker, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            // Button 1 closes the dialog, while button 0 leaves it open for another date.
            click(dialog, "cmdOptions(1)");
            EXPECT_FALSE(dialog.isVisible());
        });
    }
    // A report without a description row: "0" as the caption.
    state::hospital().blnShowReportDescription = true;
    // 55 has no description row. The setting is turned on again first because the last case of the
    // loop left it off.
    open("frmReportDate", {{"DescriptionType", 55}}, [](QDialog& dialog) {
        EXPECT_EQ(child<QGroupBox>(dialog, "frmDescription")->title(), "0");
    });
    EXPECT_EQ(seen, QStringList());
}

// The month dialog: captions by type; the month's bounds from the chosen day (a leap February);
// each type's viewer and values.
TEST_F(ReportDateDialogsTest, EachMonthTypeHandsItsReportTheMonth) {
    // A day in the middle of a 29-day February, so the chosen day and both bounds, 02/01 and
    // 02/29, can be told apart in the results.
    const QDate chosen(2008, 2, 15);
    // Types 1 and 2 hand over the chosen day as StartDate and type 5 as ReportDate. Types 3 and 4
    // hand over the month's first and last day, type 6 the last day only, after a snapshot for the
    // month's name and year. Type 7 opens nothing.
    const struct {
        int type;
        const char* caption;
        QStringList seen;
    } monthCases[] = {
        {1,
         "Details of Monthly Transmittal",
         {"frmView WhatReport=50;ReportType=1;StartDate=02/15/2008;Preview"}},
        {2,
         "Summary of Monthly Transmittal by Month of Discharged",
         {"frmView WhatReport=50;ReportType=2;StartDate=02/15/2008;Preview"}},
        {3,
         "Monthly Report",
         {"frmView WhatReport=52;StartDate=02/01/2008;EndDate=02/29/2008;Preview"}},
        {4,
         "Monthly Report",
         {"frmView2 Direct=false;EndDate=02/29/2008;StartDate=02/01/2008;WhatReport=14"}},
        {5, "Monthly Report", {"frmView WhatReport=81;ReportDate=02/15/2008;Preview"}},
        {6,
         "Aging PF Receivable",
         {"DavreRep_DoctorAgingSnapshotOfMonth February|2008",
          "frmView WhatReport=91;ReportType=1;ReportDate=02/29/2008;Preview"}},
        {7, "Monthly Report", {}},
    };
    // Records the call with its first two arguments, as in "February|2008", and returns an empty
    // record set. value() gives an empty text for a missing argument, so a short call fails the
    // comparison instead of reading past the list.
    auto snapshot = data::Procedures::standIn(QStringLiteral("DavreRep_DoctorAgingSnapshotOfMonth"),
                                              [this](data::Db&, const QVariantList& args) {
                                                  seen << "DavreRep_DoctorAgingSnapshotOfMonth " +
                                                              args.value(0).toString() + "|" +
                                                              args.value(1).toString();
                                                  return data::RecordSet();
                                              });
    for (const auto& c : monthCases) {
        SCOPED_TRACE(c.type);
        ui::Instances::unloadAll();
        seen.clear();
        // The type is given as text here and as a number in the next test; the dialog takes both.
        open("frmReportByMonth", {{"ReportType", QString::number(c.type)}}, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.caption);
            child<QDateEdit>(dialog, "dtpReportMonth")->setDate(chosen);
            // Type 4 goes to frmView2 and type 7 to no viewer at all.
            if (c.type != 4 && c.type != 7) {
                expectDateViewer();
            }
            click(dialog, "cmdOptions(0)");
            // The cast is unchecked and holds only because this name opens a frmReportByMonth.
            auto& month = static_cast<reports::frmReportByMonth&>(dialog);
            // Read after the click, which works out the bounds, and expected for all types, even 7
            // that opens no report.
            EXPECT_EQ(month.monthFirstDay(), "02/01/2008");
            EXPECT_EQ(month.monthLastDay(), "02/29/2008");
        });
        EXPECT_EQ(seen, c.seen);
    }
    EXPECT_EQ(dialogMessages().size(), 0);
}

// Type 6 with a stored snapshot asks whether to make it again: Yes deletes it for the user, No
// keeps it; the viewer opens either way. Cancel opens nothing though it works out the bounds.
TEST_F(ReportDateDialogsTest, TheAgingSnapshotIsMadeAgainOnlyWhenTheUserSaysSo) {
    // The question depends on this row, whose month is stored by its English name and whose year
    // is a number.
    db_->insert("Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth",
                {{"For_Month", "March"}, {"For_Year", 2024}});
    // 9 March 2024 is chosen below, and the report must get the month's last day, 03/31/2024. The
    // deletion gets the same day.
    const QString viewer = "frmView WhatReport=91;ReportType=1;ReportDate=03/31/2024;Preview";
    const struct {
        int answer;
        QStringList seen;
    } answerCases[] = {
        {ui::vbYes, {"DavreRep_DeleteDoctorAgingReport 03/31/2024|1|E100", viewer}},
        {ui::vbNo, {viewer}},
    };
    for (const auto& c : answerCases) {
        seen.clear();
        // Cleared for each answer so that the count of one below is for this case alone.
        messages.clear();
        // Queued before the click, because the question is asked while the click is handled.
        messages.answer(c.answer);
        open("frmReportByMonth", {{"ReportType", 6}}, [&](QDialog& dialog) {
            child<QDateEdit>(dialog, "dtpReportMonth")->setDate(QDate(2024, 3, 9));
            expectDateViewer();
            click(dialog, "cmdOptions(0)");
        });
        EXPECT_EQ(seen, c.seen);
        // Ends the test if no message came, so last() is not called on an empty list.
        ASSERT_EQ(dialogMessages().size(), 1);
        EXPECT_EQ(dialogMessages().last().text,
                  "A previous record for Doctors Receivable Aging by Month has already been "
                  "generated for Month 'March' and Year '2024' . Do you want to generate a new "
                  "record?");
        EXPECT_EQ(dialogMessages().last().title, "MESSAGE");
        EXPECT_EQ(dialogMessages().last().style, ui::vbYesNo);
    }
    // Drops the line left by the No case, so the final check sees only what Cancel does.
    seen.clear();
    open("frmReportByMonth", {{"ReportType", 3}}, [&](QDialog& dialog) {
        // The last day of a year: the bounds must stay 12/01/2023 and 12/31/2023 without running
        // into January.
        child<QDateEdit>(dialog, "dtpReportMonth")->setDate(QDate(2023, 12, 31));
        click(dialog, "cmdOptions(1)");
        auto& month = static_cast<reports::frmReportByMonth&>(dialog);
        EXPECT_EQ(month.monthFirstDay(), "12/01/2023");
        EXPECT_EQ(month.monthLastDay(), "12/31/2023");
    });
    EXPECT_EQ(seen, QStringList());
}

}  // namespace
