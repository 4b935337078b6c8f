/*
 * Checks the logbook dialogs and the previous-month count that one of them shows. The dialog tests
 * set dates and numbers in the widgets, press Generate and compare seen, where procedure calls and
 * viewer values land in the order they happen; what a dialog asks at load must be taken over
 * before it opens. The number and month helpers are tested on their own. The
 * RemainingPreviousMonth tests insert stays and call the real procedure on each backend, which the
 * dialog tests replace.
 */
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "ReportDialogFixture.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "reports/frmReportLog.h"
#include "reports/frmReportLogOthers.h"
#include "state/Lifetime.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

// The logbook values the viewer holds.
QString logbookViewer(printing::frmView& v) {
    // Each arg call fills the lowest markers still open, so the calls must stay in marker order:
    // %1, %2, then %3 to %6 as one group, %7, and %8 to %10 as another.
    return QStringLiteral(
               "WhatReport=%1;ReportType=%2;StartCount=%3;Month=%4;Start=%5;End=%6;"
               "PreviousMonth=%7;Signatory=%8;PageCount=%9;RevenueID=%10")
        .arg(v.WhatReport())
        .arg(v.ReportType())
        .arg(v.StartCount(), v.Month(), v.StartDate(), v.EndDate())
        .arg(v.PreviousMonth())
        .arg(v.Signatory(), v.PageCount(), v.RevenueID());
}

class LogbookDialogsTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        // Each call to one of these adds a line to seen, the name followed by the arguments joined
        // with |. The operating-room procedure is listed with database and owner, the name the
        // dialog calls it by.
        for (const char* procedure :
             {"DavreRep_DeleteLabLogBook", "DavreRep_LabLogBook", "DavreRep_DeleteXrayLogBook",
              "DavreRep_XrayLogBook", "Davrelon.dbo.DavreRep_OrLogBook"}) {
            logProcedure(QString::fromLatin1(procedure));
        }
    }
    void period(QDialog& d, const QDate& start, const QDate& end) {
        child<QDateEdit>(d, "dpStart")->setDate(start);
        child<QDateEdit>(d, "dpEnd")->setDate(end);
    }
    void generateLogbook(QDialog& d, const char* button = "cmdGenerate") {
        expectViewer(logbookViewer);
        click(d, button);
    }
};

// The laboratory book empties and fills the user's rows at each Generate; the operating-room
// book only fills its own; the month heading follows the end date alone.
TEST_F(LogbookDialogsTest, TheDepartmentLogbooksPrepareTheirRowsAndTellTheMonth) {
    // The period crosses from February into March, so a heading taken from the start date would
    // show.
    const QDate start(2024, 2, 1);
    const QDate end(2024, 3, 15);
    const QString s = "02/01/2024|03/15/2024|E100";
    // The type and start count stay open as %1 and %2, so viewer.arg(1).arg(25) is the laboratory
    // book starting at 25.
    const QString viewer =
        "frmView WhatReport=7;ReportType=%1;StartCount=%2;Month= March 2024;"
        "Start=02/01/2024;End=03/15/2024;PreviousMonth=0;Signatory=;"
        "PageCount=;RevenueID=";
    const struct {
        int type;
        const char* caption;
        QStringList seen;
    } logCases[] = {
        {1,
         "Laboratory Logbook",
         {"DavreRep_DeleteLabLogBook E100", "DavreRep_LabLogBook " + s, viewer.arg(1).arg(1),
          "DavreRep_DeleteLabLogBook E100", "DavreRep_LabLogBook " + s, viewer.arg(1).arg(25)}},
        {2,
         "X-Ray Logbook",
         {"DavreRep_DeleteXrayLogBook E100", "DavreRep_XrayLogBook " + s, viewer.arg(2).arg(1),
          "DavreRep_DeleteXrayLogBook E100", "DavreRep_XrayLogBook " + s, viewer.arg(2).arg(25)}},
        {3,
         "Operating Logbook",
         {"Davrelon.dbo.DavreRep_OrLogBook " + s, viewer.arg(3).arg(1),
          "Davrelon.dbo.DavreRep_OrLogBook " + s, viewer.arg(3).arg(25)}},
        {9, "Operating Logbook", {viewer.arg(9).arg(1), viewer.arg(9).arg(25)}},
    };
    for (const auto& c : logCases) {
        SCOPED_TRACE(c.type);
        seen.clear();
        open("frmReportLog", {{"ReportType", c.type}}, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            auto* number = child<QLineEdit>(d, "txtNumber");
            EXPECT_EQ(number->text(), "1");
            period(d, start, end);
            number->clear();  // an emptied box goes over as "1"
            generateLogbook(d);
            EXPECT_EQ(number->text(), "1");
            // The box already holds 1, so the digits that get through make 125.
            QTest::keyClicks(number, "2a5");  // letters are refused
            EXPECT_EQ(number->text(), "125");
            number->setText("25");
            generateLogbook(d);
            // Generate leaves the dialog open, which is what lets each case press it twice.
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(seen, c.seen);
    }
    EXPECT_EQ(dialogMessages().size(), 0);
}

// The admission and emergency-room books send nothing to the server.
TEST_F(LogbookDialogsTest, TheAdmissionLogbooksAskTheServerNothing) {
    const struct {
        int type;
        const char* caption;
    } newCases[] = {
        {1, "ADMISSION LOGBOOK"}, {2, "EMERGENCY ROOM LOGBOOK"}, {4, "Davrelon Logbook"}};
    for (const auto& c : newCases) {
        seen.clear();
        open("frmReportLogNew", {{"ReportType", c.type}, {"DescriptionType", 103}},
             [&](QDialog& d) {
                 EXPECT_EQ(d.windowTitle(), c.caption);
                 // The period runs over the year's end and the heading must say January 2024.
                 period(d, QDate(2023, 12, 20), QDate(2024, 1, 5));
                 generateLogbook(d);
             });
        // A single line is expected; a call to one of the procedures logged in SetUp would add
        // another.
        EXPECT_EQ(seen, QStringList{QStringLiteral(
                                        "frmView WhatReport=34;ReportType=%1;StartCount=1;Month= "
                                        "January 2024;Start=12/20/2023;End=01/05/2024;"
                                        "PreviousMonth=0;Signatory=;PageCount=;RevenueID=")
                                        .arg(c.type)});
    }
}

// The three logbook dialogs with the panel: their heights with the descriptions on and off.
TEST_F(LogbookDialogsTest, HeightsWithAndWithoutTheDescription) {
    logProcedure("Davre_GetRemainingPreviousMonth");
    const struct {
        const char* dialog;
        // In twips, 1440 to the inch; at 96 dots per inch 5385 of them make 359 pixels.
        int tall, shorter;
    } heightCases[] = {{"frmReportLog", 5385, 3390},
                       {"frmReportLogNew", 5295, 3270},
                       {"frmReportLogOthers", 6120, 4095}};
    for (const auto& c : heightCases) {
        for (bool show : {true, false}) {
            state::hospital().blnShowReportDescription = show;
            open(c.dialog, {{"DescriptionType", 127}}, [&](QDialog& d) {
                EXPECT_EQ(child<QGroupBox>(d, "frmDescription")->isVisible(), show) << c.dialog;
                // A lower bound only, as the layout may need more room than the figure gives.
                EXPECT_GE(d.height(), ui::twipsToPixels(show ? c.tall : c.shorter)) << c.dialog;
                // Esc goes to the date box, and has to reach the dialog from there and close it.
                QTest::keyClick(child<QDateEdit>(d, "dpEnd"), Qt::Key_Escape);
                EXPECT_FALSE(d.isVisible()) << c.dialog;
            });
        }
    }
}

// The claims logbook: the previous month looked up at load for today, again for a new start
// date, not for a new end date; the summary hands it over as a whole number; the detailed book
// does not; the signing officer in capitals; the second button cannot be pressed.
TEST_F(LogbookDialogsTest, TheClaimsLogbookCarriesThePreviousMonth) {
    // Given in mixed case; the viewer lines below expect ANA REYES.
    state::ensure(outside::components().objClaimRecord).Signatories().setSignatoryName("Ana Reyes");
    // Replaces the procedure with one that logs the date asked and answers 7, except for
    // 01/10/2024, where it gives an empty set. The dates below are chosen to meet both answers.
    auto remaining =
        data::Procedures::standIn(QStringLiteral("Davre_GetRemainingPreviousMonth"),
                                  [this](data::Db&, const QVariantList& args) {
                                      seen << "previous " + args.value(0).toString();
                                      if (args.value(0).toString() == QLatin1String("01/10/2024")) {
                                          return data::RecordSet();
                                      }
                                      return data::RecordSet({"No. PrevMonth"}, {{7.0}});
                                  });
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    const QString viewer =
        "frmView WhatReport=%1;ReportType=1;StartCount=1;Month=;"
        "Start=02/05/2024;End=02/20/2024;PreviousMonth=%2;Signatory=ANA REYES;"
        "PageCount=;RevenueID=";
    open("frmReportLogOthers", {{"ReportType", 2}}, [&](QDialog& d) {
        auto* previous = child<QLineEdit>(d, "txtPrevious");
        EXPECT_EQ(previous->text(), "7");
        EXPECT_FALSE(child<QPushButton>(d, "cmdGenerate(1)")->isEnabled());
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 1, 10));
        EXPECT_EQ(previous->text(), "0");  // no row for that date
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 2, 5));
        EXPECT_EQ(previous->text(), "7");
        // This change must add no previous line to seen: the expected list has three, for the load
        // and the two start dates.
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 2, 20));
        // The viewer gets 12 from 12.5 and 14 from 13.5, since halves go to the even number; the
        // words after the number are ignored.
        previous->setText("12.5 patients");
        generateLogbook(d, "cmdGenerate(0)");
        previous->setText("13.5");
        generateLogbook(d, "cmdGenerate(0)");
        previous->clear();
        generateLogbook(d, "cmdGenerate(0)");
        EXPECT_EQ(d.windowTitle(), "Davrelon Logbook");
    });
    EXPECT_EQ(seen,
              QStringList({"previous " + today, "previous 01/10/2024", "previous 02/05/2024",
                           viewer.arg(26).arg(12), viewer.arg(26).arg(14), viewer.arg(26).arg(0)}));
    seen.clear();
    // Drops the dialog kept from the first part, so the second open loads a new one with the other
    // type.
    ui::Instances::unloadAll();
    open("frmReportLogOthers", {{"ReportType", 1}}, [&](QDialog& d) {
        period(d, QDate(2024, 2, 5), QDate(2024, 2, 20));
        // Throws away the lookups made at load and by the new start date, leaving the viewer's
        // line alone.
        seen.clear();
        generateLogbook(d, "cmdGenerate(0)");
    });
    // PreviousMonth is 0 although the lookup answers 7 for 02/05/2024.
    EXPECT_EQ(seen, QStringList{viewer.arg(25).arg(0)});
}

TEST(LogbookNumbers, ThePreviousMonthIsTheLeadingWholeNumber) {
    // Reading stops at the first character that cannot belong to the number. Halves round to even,
    // 2.5 to 2 and 3.5 to 4, and a value too large is held at 2147483647.
    const struct {
        const char* text;
        int value;
    } numberCases[] = {
        {"", 0},    {"abc", 0}, {"12", 12}, {" 12 pts", 12},  {"2.5", 2},
        {"3.5", 4}, {"-4", -4}, {".6", 1},  {"70000", 70000}, {"99999999999", 2147483647}};
    for (const auto& c : numberCases) {
        EXPECT_EQ(reports::leadingWholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    // The space before the month is part of the text, as the viewer lines above expect it.
    EXPECT_EQ(reports::logbookMonthText(QDate(2024, 3, 15)), " March 2024");
    EXPECT_EQ(reports::logbookMonthText(QDate(2023, 12, 1)), " December 2023");
}

// The hospital's own admission and laboratory books: case and page as typed when numbers, "0"
// otherwise; the patient type sets the caption and the sub-kind; another type shows nothing.
TEST_F(LogbookDialogsTest, TheOwnFormatLogbooksStartFromTheTypedCaseAndPage) {
    open("frmReportLogQTB", {{"ReportType", 1}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Davrelon LogBook");
        EXPECT_TRUE(child<QGroupBox>(d, "fraPatientType")->isHidden());
        EXPECT_EQ(child<QLineEdit>(d, "txtStartCase")->text(), "");
        period(d, QDate(2024, 1, 1), QDate(2024, 1, 31));
        // 12b is no number, so the viewer gets StartCount=0, while the page typed as 40 goes over
        // unchanged.
        QTest::keyClicks(child<QLineEdit>(d, "txtStartCase"), "12b");
        QTest::keyClicks(child<QLineEdit>(d, "txtStartPage"), "40");
        generateLogbook(d);
    });
    open("frmReportLogQTB", {{"ReportType", 2}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Lab LogBook In Patient");
        EXPECT_FALSE(child<QGroupBox>(d, "fraPatientType")->isHidden());
        EXPECT_GE(d.height(), ui::twipsToPixels(3780));
        auto* outpatient = child<QRadioButton>(d, "optPatientType(1)");
        // A click six pixels in lands on the round mark; a radio button takes clicks on its mark
        // and label only, and the middle of a wide one can miss both.
        QTest::mouseClick(outpatient, Qt::LeftButton, {}, QPoint(6, outpatient->height() / 2));
        EXPECT_EQ(d.windowTitle(), "Lab LogBook Out Patient");
        period(d, QDate(2024, 1, 1), QDate(2024, 1, 31));
        QTest::keyClicks(child<QLineEdit>(d, "txtStartCase"), "301");
        generateLogbook(d);
    });
    open("frmReportLogQTB", {{"ReportType", 3}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Davrelon Logbook");
        click(d, "cmdGenerate");
        // A busy cursor set during the click must be gone again, even when no report follows.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    // Three dialogs but two lines. Type 1 arrives as ReportType=3 and the outpatient choice as
    // ReportType=2 with RevenueID=LB.
    EXPECT_EQ(seen, QStringList({"frmView WhatReport=34;ReportType=3;StartCount=0;Month=;"
                                 "Start=01/01/2024;End=01/31/2024;PreviousMonth=0;Signatory=;"
                                 "PageCount=40;RevenueID=",
                                 "frmView WhatReport=69;ReportType=2;StartCount=301;Month=;"
                                 "Start=01/01/2024;End=01/31/2024;PreviousMonth=0;Signatory=;"
                                 "PageCount=0;RevenueID=LB"}));
}

class RemainingPreviousMonth : public testing_support::BackendTest {};

// The insurer's in-patients still confined when the month began.
TEST_P(RemainingPreviousMonth, CountsThoseConfinedAtTheMonthsStart) {
    const struct {
        const char* id;
        QDateTime admitted;
        QVariant discharged;
        bool claim;
    } stays[] = {
        {"A1", testing_support::at(2024, 2, 20), QVariant(), true},                       // counted
        {"A2", testing_support::at(2024, 2, 25), testing_support::at(2024, 3, 2), true},  // counted
        {"A3", testing_support::at(2024, 2, 25), testing_support::at(2024, 2, 29), true},  // out
        {"A4", testing_support::at(2024, 3, 1), QVariant(), true},   // in March
        {"A5", testing_support::at(2024, 2, 1), QVariant(), false},  // no claim
    };
    for (const auto& s : stays) {
        insert("Patient_Data.tbPatient",
               {{"IDNum", s.id}, {"AdmDate", s.admitted}, {"DcrDate", s.discharged}});
        // Only stays with a row in tbMedPatient count; A5 gets none and is left out although it
        // fits by date.
        if (s.claim) {
            insert("Davrelon.tbMedPatient", {{"IDNum", s.id}});
        }
    }
    // The day within the month does not matter: 03/15 asks about 1 March, when A1 and A2 were
    // still in.
    EXPECT_EQ(db().call("Davre_GetRemainingPreviousMonth", {"03/15/2024"}).toInt("No. PrevMonth"),
              2);
    EXPECT_EQ(db().call("Davre_GetRemainingPreviousMonth", {"02/15/2024"}).toInt("No. PrevMonth"),
              0);
    // A text that is no date gives 0 and no error.
    EXPECT_EQ(db().call("Davre_GetRemainingPreviousMonth", {"junk"}).toInt("No. PrevMonth"), 0);
}

// The month's first midnight divides: a stay discharged at it or later and admitted before it
// counts; one admitted at it does not; counted per month asked.
TEST_P(RemainingPreviousMonth, TheMonthsFirstMidnightDivides) {
    const struct {
        const char* id;
        QDateTime admitted;
        QVariant discharged;
    } stays[] = {
        {"B1", testing_support::at(2024, 2, 29, 23, 59), QVariant()},
        {"B2", testing_support::at(2024, 1, 10), testing_support::at(2024, 3, 1, 0, 0)},
        {"B3", testing_support::at(2024, 1, 10), testing_support::at(2024, 2, 29, 23, 59)},
        {"B4", testing_support::at(2024, 3, 1, 0, 0), QVariant()},
        {"B5", testing_support::at(2023, 12, 31, 23, 59), testing_support::at(2024, 4, 1, 0, 0)},
        {"B6", QDateTime(), QVariant()},  // no admission date: never counted
    };
    for (const auto& s : stays) {
        insert("Patient_Data.tbPatient",
               {{"IDNum", s.id},
                {"AdmDate", s.admitted.isValid() ? QVariant(s.admitted) : QVariant()},
                {"DcrDate", s.discharged}});
        insert("Davrelon.tbMedPatient", {{"IDNum", s.id}});
    }
    // The days asked run from the 1st to the 31st, so the table also shows that only the month
    // counts. B2 drops out between March and April, as it left on 1 March, while B4 comes in.
    const struct {
        const char* date;
        int remaining;
    } months[] = {
        {"12/15/2023", 0},  // December: nobody admitted yet
        {"01/31/2024", 1},  // January: B5, admitted the evening before
        {"02/01/2024", 3},  // February: B2, B3, B5
        {"03/31/2024", 3},  // March: B1 (admitted at 23:59), B2 (left at the midnight), B5
        {"04/30/2024", 3},  // April: B1, B4, B5 (left at April's first midnight)
        {"05/15/2024", 2},  // May: B1, B4
    };
    for (const auto& m : months) {
        EXPECT_EQ(db().call("Davre_GetRemainingPreviousMonth", {m.date}).toInt("No. PrevMonth"),
                  m.remaining)
            << m.date;
    }
}

// Runs the TEST_P cases on the backends; without it they would be defined but not run.
INSTANTIATE_BACKENDS(RemainingPreviousMonth);

}  // namespace
