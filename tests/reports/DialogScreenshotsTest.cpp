/*
 * Opens a table of report dialogs one after another, each with its own window arguments, and
 * compares the window title with the expected caption. The fixture's open hands the live dialog to
 * a callback, where it is checked, painted and passed to the screenshot helper. The log of
 * messages is read once at the end, for all dialogs together.
 */
#include "ReportDialogFixture.h"
#include "Screenshot.h"

namespace {

class ReportDialogPictures : public testing_support::ReportDialogFixture {};

// Every report dialog opens from its name with a typical report and its description panel;
// with DAVRELON_SCREENSHOTS set, a picture of each is saved to look at.
TEST_F(ReportDialogPictures, EveryDialogOpensWithItsCaption) {
    // frmReportLogOthers asks for the previous month's count as it loads, so the procedure is
    // taken over before the loop starts.
    logProcedure("Davre_GetRemainingPreviousMonth");
    // Set before the loop, since a dialog decides on its panel when it opens.
    state::hospital().blnShowReportDescription = true;
    const struct {
        const char* dialog;
        ui::WindowArgs args;
        const char* caption;
    } pictureCases[] = {
        {"frmReport", {{"ReportType", 11}, {"PatientType", "I"}}, "Doctors Receivable Reports"},
        {"frmReportDate", {{"ReportType", "C"}, {"DescriptionType", 127}}, "Report Date Entry"},
        {"frmReportByMonth", {{"ReportType", 6}}, "Aging PF Receivable"},
        {"frmReportMonthMember", {}, "Monthly Receivable"},
        {"frmReportPatientType", {{"ReportType", 2}}, "Davrelon Reports"},
        {"frmReportRangeWithDoc", {{"ReportType", 1}}, "Doctors Report"},
        {"frmReportOR", {{"ReportType", 1}}, "Operations"},
        {"frmReportLog", {{"ReportType", 1}}, "Laboratory Logbook"},
        {"frmReportLogNew", {{"ReportType", 1}}, "ADMISSION LOGBOOK"},
        {"frmReportLogOthers", {{"ReportType", 2}}, "Davrelon Logbook"},
        {"frmReportLogQTB", {{"ReportType", 2}}, "Lab LogBook In Patient"},
        {"frmReportAllYear", {{"ReportType", 1}}, "Aging Report ( All )"},
        {"frmReportByYear", {{"ReportType", 1}}, "Aging Report ( by Member Type )"},
        {"frmReportByYearNew", {}, "Unpaid Claims by Year"},
        {"frmReportOthersNew", {{"ReportType", 12}}, "REPORT ON UNCLAIMED REFUNDS"},
        {"frmReportOthers", {{"ReportType", 38}}, "Davrelon Logbook"},
        {"frmReportYearRange",
         {{"ReportType", 2}},
         "Philhealth Process Performance Report - New Format"},
    };
    for (const auto& c : pictureCases) {
        open(c.dialog, c.args, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption) << c.dialog;
            // Lets the waiting layout and paint events run first, so that the picture shows a
            // finished window.
            QApplication::processEvents();
            testing_support::screenshot(d, c.dialog);
        });
    }
    EXPECT_EQ(dialogMessages().size(), 0);
}

}  // namespace
