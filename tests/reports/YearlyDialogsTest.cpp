/*
 * Opens the yearly report dialogs by name, works their pickers, lists and tick boxes, and compares
 * what each one hands to the report viewer. The values a viewer receives are written as one line
 * of text into the fixture's `seen`, where logged procedure calls land too, so a single list
 * comparison covers content, number and order. A viewer formatter is armed before the click that
 * opens frmView; frmView3 writes its line without one. Cases that loop over types clear `seen` for
 * each pass, while others let several runs add up and compare once at the end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

#include "ReportDialogFixture.h"
#include "reports/frmReportByYearNew.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

// The three numbers are filled in one at a time and the texts in a single call, so a percent sign
// inside a title or agency is not taken for a placeholder. Values that were not handed over show
// as 0 or as nothing: "Title=;-" stands for no title and no period.
QString yearlyViewer(printing::frmView& v) {
    return QStringLiteral(
               "WhatReport=%1;ReportType=%2;YearNumber=%3;strYearNumber=%4;"
               "Agency=%5;DavreType=%6;Title=%7;%8-%9")
        .arg(v.WhatReport())
        .arg(v.ReportType())
        .arg(v.YearNumber())
        .arg(v.strYearNumber(), v.Agency(), v.DavreType(), v.Title(), v.StartDate(), v.EndDate());
}

class YearlyDialogsTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        // Logged calls go into `seen` as the name and the arguments joined by "|", which lets a
        // test check that the deletion comes before the viewer opens.
        logProcedure("DavreRep_DeleteDoctorAgingReport");
    }
    // For dialogs that open frmView only. The formatter has to be in place before the click,
    // because the viewer opens while the click is being handled.
    void generateYearly(QDialog& d) {
        expectViewer(yearlyViewer);
        click(d, "cmdGenerate");
    }
};

// The all-patients dialog: the year for the agings (the first membership entry, out of sight),
// a period for the health department's report, the whole date for the census; the grouped
// aging as the aging's third sub-kind.
TEST_F(YearlyDialogsTest, TheAllPatientsYearlyReports) {
    // One date shows which form a type hands over: types 1, 7 and 9 give YearNumber=2023, type 3
    // gives the whole 06/09/2023 as strYearNumber, and type 2 leaves it out in favour of the
    // period.
    const QDate chosen(2023, 6, 9);
    const struct {
        int type;
        const char* caption;
        bool yearShown;
        QString seen;
    } allYearCases[] = {
        {1, "Aging Report ( All )", true,
         "WhatReport=10;ReportType=1;YearNumber=2023;strYearNumber=;Agency=SSS;DavreType=1;"
         "Title=;-"},
        {2, "DOH Report", false,
         "WhatReport=20;ReportType=0;YearNumber=0;strYearNumber=;Agency=;DavreType=;Title=;"
         "02/01/2023-02/28/2023"},
        {3, "Aging Report ( All )", true,
         "WhatReport=82;ReportType=0;YearNumber=0;strYearNumber=06/09/2023;Agency=;DavreType=;"
         "Title=;-"},
        {7, "Aging Report ( All )", true,
         "WhatReport=10;ReportType=7;YearNumber=2023;strYearNumber=;Agency=SSS;DavreType=1;"
         "Title=;-"},
        {9, "Aging Report ( All )", true,
         "WhatReport=10;ReportType=3;YearNumber=2023;strYearNumber=;Agency=SSS;DavreType=1;"
         "Title=;-"},
    };
    for (const auto& c : allYearCases) {
        SCOPED_TRACE(c.type);
        // Without this a value from the case before could linger in the viewer: type 1 hands over
        // Agency=SSS, and type 2 right after it expects an empty agency.
        ui::Instances::unloadAll();
        seen.clear();
        open("frmReportAllYear", {{"ReportType", c.type}}, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            // Just one of the year frame and the period frame is shown, so a single flag in the
            // table serves both checks.
            EXPECT_EQ(child<QGroupBox>(d, "Frame2")->isVisible(), c.yearShown);
            EXPECT_EQ(child<QGroupBox>(d, "Period")->isVisible(), !c.yearShown);
            EXPECT_FALSE(child<QGroupBox>(d, "Frame1")->isVisible());
            // All three pickers are set in each case, the hidden ones too, so the viewer's line
            // proves which of them the dialog reads.
            child<QDateEdit>(d, "dpYear")->setDate(chosen);
            child<QDateEdit>(d, "dpStart")->setDate(QDate(2023, 2, 1));
            child<QDateEdit>(d, "dpEnd")->setDate(QDate(2023, 2, 28));
            generateYearly(d);
        });
        // Comparing the whole list also catches a second viewer or an unexpected procedure call.
        EXPECT_EQ(seen, QStringList{"frmView " + c.seen});
    }
}

// The doctors' fee aging of a year with a stored snapshot: Yes deletes it for the user with the
// picker's whole date, No keeps it; the report opens either way; no snapshot, no question.
TEST_F(YearlyDialogsTest, TheYearlyDoctorsAgingSnapshotIsMadeAgainOnRequest) {
    // Only 2022 has a stored row, which makes 2021 the case without a question.
    db_->insert("Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear", {{"For_Year", 2022}});
    // %1 stays open here and is filled with the year of each case below.
    const QString report =
        "frmView WhatReport=93;ReportType=1;YearNumber=%1;strYearNumber=;"
        "Agency=;DavreType=;Title=;-";
    const struct {
        int year;
        int answer;  // 0: no question
        QStringList seen;
    } snapshotCases[] = {
        {2022, ui::vbYes, {"DavreRep_DeleteDoctorAgingReport 03/04/2022|2|E100", report.arg(2022)}},
        {2022, ui::vbNo, {report.arg(2022)}},
        {2021, 0, {report.arg(2021)}},
    };
    for (const auto& c : snapshotCases) {
        seen.clear();
        messages.clear();
        // The answer must be waiting before the click, since the question comes up while the
        // report is being generated.
        if (c.answer != 0) {
            messages.answer(c.answer);
        }
        open("frmReportAllYear", {{"ReportType", 8}}, [&](QDialog& d) {
            // 4 March 2022 reaches the deletion as 03/04/2022, but the viewer only as the year
            // 2022.
            child<QDateEdit>(d, "dpYear")->setDate(QDate(c.year, 3, 4));
            generateYearly(d);
        });
        EXPECT_EQ(seen, c.seen);
        // Stops the test on a wrong count, so that last() below is not called on an empty list.
        ASSERT_EQ(dialogMessages().size(), c.answer != 0 ? 1 : 0);
        if (c.answer != 0) {
            // The year can be fixed in the text because both cases that ask are of 2022.
            EXPECT_EQ(dialogMessages().last().text,
                      "A previous record for Doctors Receivable Aging by Month has already been "
                      "generated for Year '2022' . Do you want to generate a new record?");
            EXPECT_EQ(dialogMessages().last().title, "MESSAGE");
        }
    }
}

// By membership type: the chosen entry goes over; the confinement-limit list goes to the third
// viewer with its frame hidden by the report list.
TEST_F(YearlyDialogsTest, TheYearlyAgingByMembershipType) {
    open("frmReportByYear", {{"ReportType", 2}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Aging Report ( by Member Type )");
        // List entry 1 goes over as GSIS with DavreType 2, so the code handed on is not the list
        // index.
        child<QComboBox>(d, "cmbType")->setCurrentIndex(1);
        child<QDateEdit>(d, "dpYear")->setDate(QDate(2020, 1, 1));
        generateYearly(d);
    });
    open("frmReportByYear", {{"ReportType", 21}, {"HiddenControls", QStringList{"Frame1"}}},
         [&](QDialog& d) {
             EXPECT_TRUE(child<QGroupBox>(d, "Frame1")->isHidden());
             child<QDateEdit>(d, "dpYear")->setDate(QDate(2019, 1, 1));
             // Clicked directly, because this type opens frmView3 and an frmView formatter would
             // not be used.
             click(d, "cmdGenerate");
         });
    EXPECT_EQ(seen, QStringList({"frmView WhatReport=11;ReportType=2;YearNumber=2020;"
                                 "strYearNumber=;Agency=GSIS;DavreType=2;Title=;-",
                                 "frmView3 Direct=false;WhatReport=21;YearNumber=2019"}));
}

// The unpaid charges of a year: the whole calendar year, the patient-type code, "ALL" with the
// chosen entry's code still.
TEST_F(YearlyDialogsTest, TheUnpaidChargesOfAYear) {
    open("frmReportByYearNew", {}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Unpaid Claims by Year");
        EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "BOTH");
        // The day and month are dropped: 17 August 2023 becomes 01/01/2023-12/31/2023.
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2023, 8, 17));
        child<QComboBox>(d, "cmbType")->setCurrentIndex(2);
        generateYearly(d);
        child<QCheckBox>(d, "chkViewAll")->setChecked(true);
        EXPECT_FALSE(child<QGroupBox>(d, "Frame1")->isEnabled());
        // The patient type travels in Title. Entry 2 with "View all" ticked gives 6, while the
        // first run, unticked and at BOTH, gives 0.
        child<QComboBox>(d, "cmbPatientType")->setCurrentIndex(2);
        generateYearly(d);
    });
    EXPECT_EQ(seen, QStringList({"frmView WhatReport=53;ReportType=0;YearNumber=0;strYearNumber=;"
                                 "Agency=OWWA;DavreType=3;Title=0;01/01/2023-12/31/2023",
                                 "frmView WhatReport=53;ReportType=0;YearNumber=0;strYearNumber=;"
                                 "Agency=ALL;DavreType=ALL;Title=6;01/01/2023-12/31/2023"}));
    // Unticked, the code equals the patient type. Ticked, it is the type plus 4, except that type
    // 3 gives 4, the same as type 0.
    const struct {
        int patientType;
        bool all;
        const char* code;
    } optionCases[] = {{0, false, "0"}, {1, false, "1"}, {2, false, "2"}, {3, false, "3"},
                       {0, true, "4"},  {1, true, "5"},  {2, true, "6"},  {3, true, "4"}};
    for (const auto& c : optionCases) {
        EXPECT_EQ(reports::unpaidChargesOption(c.patientType, c.all), c.code) << c.patientType;
    }
}

// The range of years: the process-performance formats and the RT-PCR option of the new one.
TEST_F(YearlyDialogsTest, TheRangeOfYears) {
    const struct {
        int type;
        const char* caption;
        bool rtpcrShown;
        bool tick;
        // The viewer's line, or empty when no viewer may open. It ends in a blank when strOptType
        // is empty; type 2 hands over 2 with the box ticked and 1 without.
        QString seen;
    } rangeCases[] = {
        {1, "Philhealth Process Performance Report", false, false, "83 2019-2021 "},
        {2, "Philhealth Process Performance Report - New Format", true, true, "84 2019-2021 2"},
        {2, "Philhealth Process Performance Report - New Format", true, false, "84 2019-2021 1"},
        {3, "", false, false, "94 2019-2021 "},
        {4, "", false, false, ""},
    };
    for (const auto& c : rangeCases) {
        SCOPED_TRACE(c.type);
        ui::Instances::unloadAll();
        seen.clear();
        open("frmReportYearRange", {{"ReportType", c.type}}, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(child<QCheckBox>(d, "chkRtpcr")->isVisible(), c.rtpcrShown);
            // Both dates are 5 May, and only their years may reach the viewer.
            child<QDateEdit>(d, "dpfrmYear")->setDate(QDate(2019, 5, 5));
            child<QDateEdit>(d, "dpToYear")->setDate(QDate(2021, 5, 5));
            if (c.tick) {
                child<QCheckBox>(d, "chkRtpcr")->setChecked(true);
            }
            if (!c.seen.isEmpty()) {
                // Has a formatter of its own, since yearlyViewer does not show Yearfrm, YearTo or
                // strOptType.
                expectViewer([](printing::frmView& v) {
                    return QStringLiteral("%1 %2-%3 %4")
                        .arg(v.WhatReport())
                        .arg(v.Yearfrm())
                        .arg(v.YearTo())
                        .arg(v.strOptType());
                });
            }
            click(d, "cmdGenerate");
        });
        EXPECT_EQ(seen, c.seen.isEmpty() ? QStringList() : QStringList{"frmView " + c.seen});
    }
}

// Heights of the yearly dialogs with the descriptions on and off.
TEST_F(YearlyDialogsTest, Heights) {
    // Heights are in twips and turned into pixels for the check.
    const struct {
        const char* dialog;
        int tall, shorter;
    } heightCases[] = {{"frmReportAllYear", 4605, 2370},
                       {"frmReportByYear", 4860, 3105},
                       {"frmReportByYearNew", 6075, 4380}};
    for (const auto& c : heightCases) {
        for (bool show : {true, false}) {
            // Set before the dialog is opened, so that it finds the setting when it lays itself
            // out.
            state::hospital().blnShowReportDescription = show;
            open(c.dialog, {}, [&](QDialog& d) {
                EXPECT_EQ(child<QGroupBox>(d, "frmDescription")->isVisible(), show) << c.dialog;
                // A lower bound only: a dialog may be higher than the listed height, not lower.
                EXPECT_GE(d.height(), ui::twipsToPixels(show ? c.tall : c.shorter)) << c.dialog;
            });
        }
    }
}

}  // namespace
