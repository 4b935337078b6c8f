// The report list's aging reports, lapsing scheduler, denied, returned and refunded claims,
// blank claim forms, company refunds, monthly transmittal reports and daily insurer summary.
#include "reports/ReportListItems.h"

namespace reports {

namespace {

// Builds one daily summary item for frmReportDate. The six items made here share ReportType "I",
// so the format number is what tells them apart; the description repeats (141 for formats 1, 4 and
// 5, 142 for 2, 3 and 6). For example ("mnuDMCOP", 142, 2) gives DescriptionType 142, ReportType
// "I", ReportTypeNew 2. The struct keeps the item pointer itself, so pass a string literal.
ReportListItem agingDailySummaryItem(const char* item, int description, int format) {
    return {item,
            {"frmReportDate",
             {{"DescriptionType", description}, {"ReportType", "I"}, {"ReportTypeNew", format}}}};
}

// Registration runs as this constant is initialized at program start. The order between source
// files is not fixed, so nothing here may count on another file's items being registered already.
// A ReportType belongs to its window: 6 goes to frmReportByMonth, frmReportAllYear and frmReport
// for three different items, so change window and number together. mnuBFNF names its fields to
// skip the site choice: before the new forms' first day it opens PrintBlankForm with Code 2, from
// that day frmView2 with WhatReport 2.
const bool agingItemsRegistered = addReportListItems({
    {"mnuAgingPFAR_Month", {"frmReportByMonth", {{"ReportType", 6}}}},
    {"mnuAgingPFAR_Yearly", {"frmReportAllYear", {{"ReportType", 8}}}},
    {"mnuARMTY", {"frmReportOthersNew", {{"ReportType", 15}}}},
    {"mnuARMTYORIG", {"frmReportByYear", {{"DescriptionType", 73}, {"ReportType", 1}}}},
    {"mnuARAPY", {"frmReportAllYear", {{"DescriptionType", 75}, {"ReportType", 1}}}},
    // The grouped yearly aging has a type of its own: 3 is the census details.
    {"mnuYearlyGroupedAging", {"frmReportAllYear", {{"ReportType", 9}}}},
    {"mnuYearlyAgingSummary", {"frmReportAllYear", {{"ReportType", 4}}}},
    {"mnuARTDMemberType", {"frmReportByYear", {{"ReportType", 2}}}},
    {"mnuARTDAPYearly", {"frmReportAllYear", {{"ReportType", 5}}}},
    {"mnuARTDAPYearlyGrouped", {"frmReportAllYear", {{"ReportType", 6}}}},
    {"mnuARTDAPYearlySummary", {"frmReportAllYear", {{"ReportType", 7}}}},
    {"mnuPHICLapsingSummary", {"frmReportOthers", {{"ReportType", 19}}}},
    {"mnuPHICLapsingDetailed", {"frmReportOthers", {{"ReportType", 20}}}},
    {"mnuDenied", {"frmReport", {{"DescriptionType", 84}, {"ReportType", 6}}}},
    {"mnuRTHOld", {"frmReport", {{"ReportType", 22}, {"Caption", "RETURNED TO HOSPITAL CLAIMS"}}}},
    {"mnuRTHByrthDate",
     {"frmReport",
      {{"ReportType", 25}, {"Caption", "RETURNED TO HOSPITAL CLAIMS SORT BY RTH DATE"}}}},
    {"mnuRTHDcrDate",
     {"frmReport",
      {{"ReportType", 26}, {"Caption", "RETURNED TO HOSPITAL CLAIMS SORT BY DISCHARGE DATE"}}}},
    {"mnuExceed",
     {"frmReportByYear", {{"ReportType", 21}, {"HiddenControls", QStringList{"Frame1"}}}}},
    {"mnuRefund", {"frmReport", {{"ReportType", 7}}}},
    {.item = "mnuBFNF",
     .opening = {"frmView2", {{"WhatReport", 2}}},
     .instead = {"PrintBlankForm", {{"Code", 2}}},
     .insteadBeforeNewForms = true},
    {"mnuBFOF", {"PrintBlankForm", {{"Code", 1}}}},
    {"mnuHemoCF2", {"frmView3", {{"WhatReport", 19}}}},
    {"mnuBlankForm4", {"PrintBlankForm", {{"Code", 3}}}},
    {"mnuBlankForm1", {"frmView2", {{"WhatReport", 1}}}},
    {"mnuRefundCompany", {"frmReportCompany", {{"ReportType", 1}}}},
    {"mnuSummPHICUnderpaid", {"frmReportCompany", {{"ReportType", 2}}}},
    {"mnuDetailTransmittalRep", {"frmReportByMonth", {{"DescriptionType", 93}, {"ReportType", 1}}}},
    {"mnuSummaryTransmittalRep",
     {"frmReportByMonth", {{"DescriptionType", 94}, {"ReportType", 2}}}},
    {"mnuMonthlyTransmittalList", {"frmReportOthers", {{"ReportType", 18}}}},
    {"mnuClassDavrelonClaims", {"frmReportOthers", {{"DescriptionType", 155}, {"ReportType", 26}}}},
    agingDailySummaryItem("mnuDMCIP", 141, 1),
    agingDailySummaryItem("mnuDMCOP", 142, 2),
    agingDailySummaryItem("mnuDMCHP", 142, 3),
    agingDailySummaryItem("mnu_DMCovid", 141, 4),
    agingDailySummaryItem("mnu_DMRTPCR", 141, 5),
    agingDailySummaryItem("mnuDMCAll", 142, 6),
});

}  // namespace

}  // namespace reports
