// The report list's first items: the daily census, the insurer deductions and claims reports,
// the payment summaries and registers, the claims register summary and the daily deductions.
#include "reports/ReportListItems.h"

namespace reports {

namespace {

// The value's type matters as much as its number: frmReportDate gets its ReportType as a letter in
// text, the other windows here as an int. In the two items with a site choice, the third element
// is the profile member and the fourth a complete opening that replaces the first, not an addition
// to it. So mnuPaymentSummaryPHIC opens frmReportOthers with DescriptionType 27 and ReportType 10,
// or, where paymentSummaryFromDeductionsDialog is true, frmReportOthersNew with ReportType 7 and
// no DescriptionType. An empty list, as for mnuClaimsRegisterSummary, opens the window with no
// property set.
const bool censusItemsRegistered = addReportListItems({
    {"mnuDailyMedCensusIP", {"frmReportDate", {{"ReportType", "D"}}}},
    {"mnuDailyMedCensusOP", {"frmReportDate", {{"ReportType", "E"}}}},
    {"mnu_DailyCensusHemo", {"frmReportDate", {{"ReportType", "G"}}}},
    {"mnuDedInpatient", {"frmReportOthersNew", {{"DescriptionType", 20}, {"ReportType", 3}}}},
    {"mnuDedOutPatient", {"frmReportOthersNew", {{"DescriptionType", 21}, {"ReportType", 4}}}},
    {"mnuMedDedClaims", {"frmReportOthersNew", {{"ReportType", 1}}}},
    {"mnuDedSummaryInPatient",
     {"frmReportOthersNew", {{"DescriptionType", 24}, {"ReportType", 5}}}},
    {"mnuDedSummaryOutPatient",
     {"frmReportOthersNew", {{"DescriptionType", 25}, {"ReportType", 6}}}},
    {"mnuMedDedSummary", {"frmReportOthersNew", {{"ReportType", 2}}}},
    {"mnuPaymentSummaryPHIC",
     {"frmReportOthers", {{"DescriptionType", 27}, {"ReportType", 10}}},
     &state::SiteProfile::paymentSummaryFromDeductionsDialog,
     {"frmReportOthersNew", {{"ReportType", 7}}}},
    {"mnuWithHoldingTax", {"frmReport", {{"DescriptionType", 174}, {"ReportType", 20}}}},
    {"mnuDifferenceOnPackage", {"frmReport", {{"DescriptionType", 175}, {"ReportType", 19}}}},
    {"mnuPackagePayment", {"frmReport", {{"DescriptionType", 176}, {"ReportType", 18}}}},
    {"mnuOverPayment", {"frmReport", {{"DescriptionType", 177}, {"ReportType", 17}}}},
    {"mnuPaymentSum", {"frmReportOthers", {{"DescriptionType", 139}, {"ReportType", 21}}}},
    {"mnuPS",
     {"frmReportOthers", {{"ReportType", 5}}},
     &state::SiteProfile::summaryReportFromReceivablesDialog,
     {"frmReport", {{"ReportType", 12}}}},
    {"mnuPaymentSumByOR", {"frmOREntry", {{"ReportType", 1}}}},
    {"mnuPaymentCollection", {"frmReport", {{"DescriptionType", 164}, {"ReportType", 14}}}},
    {"mnuPaymentRegister", {"frmORList", {{"DescriptionType", 29}, {"ReportType", 2}}}},
    {"mnuClaimsRegisterSummary", {"frmReportMonthMember", {}}},
    {"mnuSkedperOR", {"frmORList", {{"DescriptionType", 30}, {"ReportType", 3}}}},
    {"mnuDMD", {"frmReportOthers", {{"ReportType", 4}}}},
});

}  // namespace

}  // namespace reports
