/*
 * Follows the reports of the dialog frmReport from its load settings to the viewer. The fixture
 * logs the payment procedures into seen, the same list that takes the viewer texts, so one
 * comparison checks the values and also the order: rows prepared, viewer shown, rows deleted. Site
 * code, rights and the description flag are shared state, which the tests set before they open the
 * dialog. The last test reaches the dialog through the report list's commands instead of opening
 * it directly.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include "ReportDialogFixture.h"
#include "reports/ViewerValues.h"
#include "reports/frmReportList.h"
#include "state/RightFlags.h"
#include "ui/values/Twips.h"

using testing_support::child;

namespace {

// The kind-5 values the viewer holds after a hand-over.
QString receivableViewer(printing::frmView& v) {
    // Each arg call fills the lowest markers still left, so the calls must follow the numbering:
    // %1, %2, then %3 to %7 in one pass, then %8.
    return QStringLiteral(
               "WhatReport=%1;ReportType=%2;PatientName=%3;Category=%4;Agency=%5;"
               "DavreType=%6;strOptType=%7;IntFormatType=%8")
        .arg(v.WhatReport())
        .arg(v.ReportType())
        .arg(v.PatientName(), v.Category(), v.Agency(), v.DavreType(), v.strOptType())
        .arg(v.IntFormatType());
}

class frmReportDialogTest : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        ReportDialogFixture::SetUp();
        // A logged call appears in seen as the procedure's name, a space and its values joined by
        // "|". A call that a test does not expect, such as DavreRep_GetUnderPaidUpdated, therefore
        // makes its comparison of seen fail.
        for (const char* procedure :
             {"DavreRep_GetUnderPaid", "DavreRep_GetUnderPaidAll", "DavreRep_GetUnderPaidUpdated",
              "DavreRep_GetUnPaid", "DavreRep_DeleteUnderPaid"}) {
            logProcedure(QString::fromLatin1(procedure));
        }
    }
    // Rights and site code are shared by all tests in the process. Left in place, "ZOPH" could
    // send a later test's reports to the other viewer. The base tear-down runs last, mirroring
    // SetUp.
    void TearDown() override {
        state::rightFlags() = state::RightFlags{};
        state::hospital().strSiteCode.clear();
        ReportDialogFixture::TearDown();
    }
    // "name" of every enabled control among the dialog's options.
    static QStringList enabledOptions(QDialog& d) {
        // The names come out in the order of the loop below, so an expected list has to be written
        // in that order too.
        QStringList on;
        for (const char* name :
             {"Frame1", "chkViewAll", "ReportOption", "chkTBdots", "chkPerDoctor"}) {
            auto* w = child<QWidget>(d, name);
            // isEnabled gives the effective state: a control inside a disabled parent counts as
            // disabled, while a hidden one can still count as enabled.
            if (w != nullptr && w->isEnabled()) {
                on << QString::fromLatin1(name);
            }
        }
        return on;
    }
};

// What the load shows for each type: the caption and which options can be used.
TEST_F(frmReportDialogTest, TheLoadSetsCaptionAndOptionsByType) {
    const QStringList membership{"Frame1", "chkViewAll"};
    // chkTBdots depends on several values at once. Type 9 needs blnRightTBDotsReceivable; type 11
    // needs blnRightTBDotsDoctorsIn and patient type "I", and with "O" the same right leaves it
    // disabled. Format 3 of type 9 disables all five controls even with the right, while format 7
    // behaves like format 0.
    const struct {
        int type;
        int format;
        const char* patientType;
        bool receivableRight, inRight;
        const char* caption;
        QStringList enabled;
    } loadCases[] = {
        {1, 0, "", false, false, "UnderPaid Report", membership},
        {4, 0, "", false, false, "PhilHealth", {"Frame1", "chkViewAll", "ReportOption"}},
        {6, 0, "", false, false, "Denied Claims", membership},
        {9, 0, "", false, false, "Receivable Reports", {"Frame1", "chkViewAll", "ReportOption"}},
        {9,
         0,
         "",
         true,
         false,
         "Receivable Reports",
         {"Frame1", "chkViewAll", "ReportOption", "chkTBdots"}},
        {9, 3, "", true, false, "Receivable Reports", {}},
        {9, 7, "", false, false, "Receivable Reports", {"Frame1", "chkViewAll", "ReportOption"}},
        {11,
         0,
         "I",
         false,
         false,
         "Doctors Receivable Reports",
         {"Frame1", "chkViewAll", "ReportOption", "chkPerDoctor"}},
        {11,
         0,
         "I",
         false,
         true,
         "Doctors Receivable Reports",
         {"Frame1", "chkViewAll", "ReportOption", "chkTBdots", "chkPerDoctor"}},
        {11,
         0,
         "O",
         false,
         true,
         "Doctors Receivable Reports",
         {"Frame1", "chkViewAll", "ReportOption", "chkPerDoctor"}},
        {15,
         0,
         "",
         false,
         false,
         "Claims in Progress Report",
         {"Frame1", "chkViewAll", "ReportOption"}},
        {16, 0, "", false, false, "Patient List With Tracking Number", {}},
        {22, 0, "", false, false, "PhilHealth", {}},
        {23, 0, "", false, false, "PhilHealth Reports", membership},
        {27, 0, "", false, false, "PhilHealth", {}},
        {40, 0, "", false, false, "PhilHealth Reports", membership},
    };
    for (const auto& c : loadCases) {
        SCOPED_TRACE(c.type);
        // Both rights are written for each case, false included, and before the opening; a right
        // left over from the case before would enable chkTBdots where the table expects it off.
        state::rightFlags().blnRightTBDotsReceivable = c.receivableRight;
        state::rightFlags().blnRightTBDotsDoctorsIn = c.inRight;
        open("frmReport",
             {{"ReportType", c.type}, {"IntFormatType", c.format}, {"PatientType", c.patientType}},
             [&](QDialog& d) {
                 EXPECT_EQ(d.windowTitle(), c.caption);
                 EXPECT_EQ(enabledOptions(d), c.enabled);
                 EXPECT_TRUE(child<QLabel>(d, "Label3")->isHidden());
             });
    }
    // Loading the dialog must neither run a logged procedure nor open a viewer.
    EXPECT_EQ(seen, QStringList());
}

// The unpaid list prepares the user's rows for the period and code, shows them, removes them;
// "All" hands "ALL" over as the code (every member type) and disables the list; Esc closes.
TEST_F(frmReportDialogTest, ThePaymentStatusListsPrepareShowAndRemoveTheUsersRows) {
    const QDate start(2024, 1, 1);
    const QDate end(2024, 1, 31);
    // The trailing "|" lets the remaining values be appended directly, as in period + "3|E100".
    const QString period = "01/01/2024|01/31/2024|";
    open("frmReport", {{"ReportType", 1}, {"isUpdated", false}, {"PatientType", "I"}},
         [&](QDialog& d) {
             child<QDateEdit>(d, "dpStart")->setDate(start);
             child<QDateEdit>(d, "dpEnd")->setDate(end);
             // Index 2 is OWWA with code 3. The code is one more than the index: in the routing
             // test the untouched list stands at index 0 and gives SSS with code 1.
             child<QComboBox>(d, "cmbType")->setCurrentIndex(2);
             child<QCheckBox>(d, "chkViewAll")->setChecked(true);
             EXPECT_FALSE(child<QComboBox>(d, "cmbType")->isEnabled());
             // The viewer opens during the click, so its callback has to be registered first; the
             // second click gets a registration of its own.
             expectViewer(receivableViewer);
             click(d, "cmdGenerate");
             child<QCheckBox>(d, "chkViewAll")->setChecked(false);
             EXPECT_TRUE(child<QComboBox>(d, "cmbType")->isEnabled());
             // Unticking must bring back the earlier choice along with the enabled list, otherwise
             // the second run would not prepare rows for code 3.
             EXPECT_EQ(child<QComboBox>(d, "cmbType")->currentIndex(), 2);
             expectViewer(receivableViewer);
             click(d, "cmdGenerate");
             EXPECT_TRUE(d.isVisible());
             // The key goes to the list and not to the dialog, which covers Escape pressed while a
             // control has the focus.
             QTest::keyClick(child<QComboBox>(d, "cmbType"), Qt::Key_Escape);
             EXPECT_FALSE(d.isVisible());
         });
    const QString viewer =
        "frmView WhatReport=5;ReportType=1;PatientName=I;Category=2;Agency=%1;DavreType=%2;"
        "strOptType=;IntFormatType=0";
    // The delete follows the viewer in both runs: rows removed earlier would be gone before the
    // report could show them. Ticking the box changes the procedure as well as the code, from
    // DavreRep_GetUnderPaid to DavreRep_GetUnderPaidAll.
    EXPECT_EQ(seen, QStringList({"DavreRep_GetUnderPaidAll " + period + "ALL|E100",
                                 viewer.arg("ALL", "ALL"), "DavreRep_DeleteUnderPaid E100",
                                 "DavreRep_GetUnderPaid " + period + "3|E100",
                                 viewer.arg("OWWA", "3"), "DavreRep_DeleteUnderPaid E100"}));
    EXPECT_EQ(dialogMessages().size(), 0);
}

// At a routing site: denied claims of every type go over as 8 and back to 6 without "All"; the
// doctors' TB-DOTS list is refused without the right; the unpaid list goes to the second viewer.
TEST_F(frmReportDialogTest, RoutingSitesSendEachReportToItsViewer) {
    state::hospital().strSiteCode = "ZOPH";
    state::rightFlags().blnRightTBDotsDoctorsIn = true;
    // Both runs use the same open dialog, so the 8 set for the first must not stick for the
    // second. Type 6 logs no procedure; seen gets just the two viewer texts.
    open("frmReport", {{"ReportType", 6}}, [&](QDialog& d) {
        child<QCheckBox>(d, "chkViewAll")->setChecked(true);
        expectViewer(receivableViewer);
        click(d, "cmdGenerate");
        child<QCheckBox>(d, "chkViewAll")->setChecked(false);
        expectViewer(receivableViewer);
        click(d, "cmdGenerate");
    });
    open("frmReport", {{"ReportType", 11}, {"PatientType", "I"}}, [&](QDialog& d) {
        child<QCheckBox>(d, "chkTBdots")->setChecked(true);
        // No viewer is registered here. The refusal has to come before any logged procedure runs,
        // since seen shows no entry for this type, and the dialog stays open.
        click(d, "cmdGenerate");
        EXPECT_TRUE(d.isVisible());
    });
    // An assertion that stops the test, because last() on an empty list is undefined.
    ASSERT_EQ(dialogMessages().size(), 1);
    EXPECT_EQ(dialogMessages().last().text, "Report Not Available! Contact EDP Personnel.");
    open("frmReport", {{"ReportType", 4}, {"isUpdated", false}},
         [&](QDialog& d) { click(d, "cmdGenerate"); });
    // The type 4 run leaves both date fields untouched, and they go over as the current day.
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    const QString viewer =
        "frmView WhatReport=5;ReportType=%1;PatientName=;Category=2;Agency=%2;DavreType=%3;"
        "strOptType=;IntFormatType=0";
    // The second viewer is logged with its arguments sorted by name, unlike the fixed order of
    // receivableViewer. It gets WhatReport 6 where the first viewer gets 5, and the user's rows
    // are deleted after it as well.
    EXPECT_EQ(
        seen,
        QStringList({viewer.arg(8).arg("ALL", "ALL"), viewer.arg(6).arg("SSS", "1"),
                     "DavreRep_GetUnPaid " + today + "|" + today + "|1|E100",
                     "frmView2 Agency=SSS;Category=2;DavreType=1;Direct=false;EndDate=" + today +
                         ";PatientName=;ReportType=4;StartDate=" + today + ";WhatReport=6",
                     "DavreRep_DeleteUnderPaid E100"}));
}

// "PHIC OPD Payments" from the report list: the label shown, the membership controls hidden,
// type 21's caption; the description panel at its heights.
TEST_F(frmReportDialogTest, TheOpdPaymentsItemShowsItsLabelAndHidesTheMembership) {
    // At 15 twips to the pixel these are 375 and 222 pixels, again checked as lower bounds.
    const struct {
        bool show;
        int twips;
    } heightCases[] = {{true, 5625}, {false, 3330}};
    for (const auto& c : heightCases) {
        state::hospital().blnShowReportDescription = c.show;
        // Two handlers are queued under one dialog name and used in order, so they must match the
        // two commands below: first denied claims, then the OPD payments. The second caption shows
        // that the earlier type was replaced.
        dialogs.expect("frmReport", [](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Denied Claims");
            return QDialog::Rejected;
        });
        dialogs.expect("frmReport", [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "PhilHealth Reports");
            EXPECT_FALSE(child<QLabel>(d, "Label3")->isHidden());
            for (const char* hidden : {"chkViewAll", "Frame1", "chkPerDoctor"}) {
                EXPECT_TRUE(child<QWidget>(d, hidden)->isHidden()) << hidden;
            }
            EXPECT_EQ(child<QGroupBox>(d, "frmDescription")->isVisible(), c.show);
            EXPECT_GE(d.height(), ui::twipsToPixels(c.twips));
            return QDialog::Rejected;
        });
        // The cast is unchecked; it holds as long as this name yields a reports::frmReportList.
        auto& list = static_cast<reports::frmReportList&>(ui::Windows::instance("frmReportList"));
        list.runCommand("mnuDenied");  // an earlier type, kept by the dialog
        list.runCommand("mnuOPDPayments");
    }
    // The next opening starts from the design again.
    open("frmReport", {{"ReportType", 21}}, [](QDialog& d) {
        // Opened directly, type 21 leaves the label hidden and the membership frame in place, so
        // those changes belong to the report list's command and not to the type.
        EXPECT_TRUE(child<QLabel>(d, "Label3")->isHidden());
        EXPECT_FALSE(child<QWidget>(d, "Frame1")->isHidden());
    });
}

}  // namespace
