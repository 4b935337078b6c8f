// The report list's "&Logbooks" and "Special Reports" menus.
#include "reports/ReportListItems.h"

namespace reports {

namespace {

// Covers the items that need nothing but a ReportType on frmReportOthers; ("mnuDailyClaims", 6)
// sets ReportType 6 and no description. An item that also needs a DescriptionType has to be
// written out in the list.
ReportListItem logbookOthersItem(const char* item, int type) {
    return {item, {"frmReportOthers", {{"ReportType", type}}}};
}

// Builds a frmView item in which WhatReport 40 is shared and ReportType picks the list, so
// "mnuListChemo" sets ReportType 3, then WhatReport 40. Properties are set in order, so ReportType
// is already in place when WhatReport arrives; keep it first.
ReportListItem logbookLedgerItem(const char* item, int type) {
    return {item, {"frmView", {{"ReportType", type}, {"WhatReport", 40}}}};
}

// One profile member, logbooksInOwnFormat, moves two items to frmReportLogQTB: mnuNewPHICAdm with
// ReportType 1 and mnuLabLogbook with 2, though both have ReportType 1 in their usual windows. The
// other logbooks ignore it. mnuHospConsultants names its fields so that it can set the hourglass
// without giving a site choice or a second opening. The two underpaid items differ in both values:
// ReportType 10 with FormatType 1, and 16 with 3.
const bool logbookItemsRegistered = addReportListItems({
    {"mnuNewPHICAdm",
     {"frmReportLogNew", {{"DescriptionType", 103}, {"ReportType", 1}}},
     &state::SiteProfile::logbooksInOwnFormat,
     {"frmReportLogQTB", {{"ReportType", 1}}}},
    {"mnuERLogbook", {"frmReportLogNew", {{"ReportType", 2}}}},
    {"mnuDavrelonLogBook", {"frmReportLogOthers", {{"ReportType", 1}}}},
    {"mnuDavrelonLogBookSum", {"frmReportLogOthers", {{"ReportType", 2}}}},
    {"mnuLabLogbook",
     {"frmReportLog", {{"ReportType", 1}}},
     &state::SiteProfile::logbooksInOwnFormat,
     {"frmReportLogQTB", {{"ReportType", 2}}}},
    {"mnuXrayLogBook", {"frmReportLog", {{"ReportType", 2}}}},
    {"mnuORLogbook", {"frmReportLog", {{"ReportType", 3}}}},
    logbookOthersItem("mnuDailyClaims", 6),
    logbookOthersItem("mnuDailyClaimsLogbook", 7),
    {.item = "mnuHospConsultants", .opening = {"frmView", {{"WhatReport", 30}}}, .hourglass = true},
    {"mnuSummary", {"frmMonthlySummary", {}}},
    {"mnuMonthlyOR", {"frmReportOR", {{"ReportType", 1}}}},
    logbookLedgerItem("mnulistHemo", 1),
    logbookLedgerItem("mnuListChemo", 3),
    logbookLedgerItem("mnulistRadio", 2),
    {"mnuFiledMedClaimsIn", {"frmReportDate", {{"ReportType", "A"}}}},
    {"mnuFiledMedClaimsOut", {"frmReportDate", {{"ReportType", "B"}}}},
    {"mnuDailyDischarge", {"frmReportDate", {{"DescriptionType", 127}, {"ReportType", "C"}}}},
    logbookOthersItem("mnuUntaggedClaims", 14),
    // Named the other way round: the caption decides (Inpatient 15, Outpatient 16).
    logbookOthersItem("mnuUnprintedClaimOut", 15),
    logbookOthersItem("mnuUnprintedClaimIN", 16),
    logbookOthersItem("mnuUntransmittedClaimsIN", 13),
    logbookOthersItem("mnuUntransmittedClaimsOP", 17),
    logbookOthersItem("mnuUnReceivedClaims", 28),
    {"mnuGenerateQO", {"frmGenerateQO", {}}},
    {"mnuMonthlyStatistical", {"frmReportByMonth", {{"ReportType", 3}}}},
    {"mnuBackLog", {"frmReport", {{"ReportType", 15}}}},
    {"mnuClaimsPayment", {"frmReportOthersNew", {{"ReportType", 8}}}},
    {"mnuUnpaidRep", {"frmReportOthersNew", {{"ReportType", 9}}}},
    {"mnuUnderPaidRep", {"frmReportOthersNew", {{"ReportType", 10}, {"FormatType", 1}}}},
    {"mnuUnderPaidRep_Format2", {"frmReportOthersNew", {{"ReportType", 16}, {"FormatType", 3}}}},
    {"mnuUnallocatedPayment", {"frmReportOthersNew", {{"ReportType", 11}}}},
    {"mnuUnclaimRefunds", {"frmReportOthersNew", {{"DescriptionType", 171}, {"ReportType", 12}}}},
    {"mnu_ExpringPHICDoctors", {"frmView2", {{"WhatReport", 35}}}},
    {"mnu_CensusReport_Monthly", {"frmReportByMonth", {{"ReportType", 5}}}},
    {"mnu_CensusReportDetails_MonthRange", {"frmReportAllYear", {{"ReportType", 3}}}},
    {"mnu_PHICClaimsMonitoringReport_HB", {"frmReport", {{"ReportType", 23}}}},
    {"mnu_PHICClaimsMonitoringReport_PF", {"frmReport", {{"ReportType", 24}}}},
    {"mnu_PHICFiledClaimsPaymentMonitoring", {"frmReport", {{"ReportType", 27}}}},
    {"mnuDcrTransAVGDaysDetailed", {"frmReportYearRange", {{"ReportType", 3}}}},
});

}  // namespace

}  // namespace reports
