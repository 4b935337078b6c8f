// The report list's doctors' receivables and payments, untransmitted claims, receivable totals,
// statistics, tracking lists, membership categories, availments and process performance.
#include "reports/ReportListItems.h"

namespace reports {

namespace {

// Builds one receivable total item. DescriptionType 149 and ReportType 9 are the same for all
// seven, so IntFormatType, 0 to 6, is the only value that separates them: "mnuTotalRec" passes 0
// and "mnuTotalRec_all" passes 6. A new total needs a format number of its own that frmReport
// knows, or it opens the same report as an existing item.
ReportListItem doctorsReceivableTotalItem(const char* item, int format) {
    return {
        item,
        {"frmReport", {{"DescriptionType", 149}, {"ReportType", 9}, {"IntFormatType", format}}}};
}

// Builds one availment item on frmReportOthers, where ReportType 43 is shared and PatientType, 1
// to 5, picks the list. PatientType is an int here, while mnuDocIn and mnuDocOut hand frmReport a
// PatientType of "I" or "O" as text; the two forms belong to different windows and can't be
// exchanged.
ReportListItem doctorsAvailmentItem(const char* item, int patientType) {
    return {item, {"frmReportOthers", {{"ReportType", 43}, {"PatientType", patientType}}}};
}

// Menu order is not number order: mnuSortedbyDay, mnuSortedbyDayDirectFiler and mnuSortedbyDoctor
// carry ReportType 2, 1 and 3, so don't renumber them by position. mnuDocIn and mnuDocOut share
// ReportType 11 and differ in description and PatientType. The viewers frmView2 and frmView3 take
// their number as WhatReport instead of ReportType. No item here has a site choice, so each opens
// the same window at every hospital. Properties are set in list order, which puts the shown and
// hidden controls of mnuOPDPayments ahead of its ReportType.
const bool doctorsItemsRegistered = addReportListItems({
    {"mnuDocIn",
     {"frmReport", {{"DescriptionType", 144}, {"ReportType", 11}, {"PatientType", "I"}}}},
    {"mnuDocOut",
     {"frmReport", {{"DescriptionType", 145}, {"ReportType", 11}, {"PatientType", "O"}}}},
    {"mnuMachineFee", {"frmReportOthers", {{"ReportType", 42}}}},
    {"mnuPFPackage", {"frmReportOthers", {{"DescriptionType", 178}, {"ReportType", 30}}}},
    {"mnuPFPackagePerDoctor", {"frmReportRangeWithDoc", {{"ReportType", 2}}}},
    {"mnuPaymentSumDoc", {"frmReportOthers", {{"ReportType", 22}}}},
    {"mnuDoctorsAll", {"frmReportOthers", {{"ReportType", 23}}}},
    {"mnuDoctorsFee", {"frmReportPatientType", {{"ReportType", 4}}}},
    {"mnuDetailedDoctorsFee", {"frmReportPatientType", {{"ReportType", 5}}}},
    {"mnu_PaymentsForUploadingWithDeduction", {"frmReportPatientType", {{"ReportType", 6}}}},
    {"mnu_PaymentsForUploadingWithoutDeduction", {"frmReportPatientType", {{"ReportType", 7}}}},
    {"mnuSortedbyDay", {"frmReportPatientType", {{"ReportType", 2}}}},
    {"mnuSortedbyDayDirectFiler", {"frmReportPatientType", {{"ReportType", 1}}}},
    {"mnuSortedbyDoctor", {"frmReportPatientType", {{"ReportType", 3}}}},
    {"mnuSummPhilhealth", {"frmReport", {{"DescriptionType", 157}, {"ReportType", 13}}}},
    doctorsReceivableTotalItem("mnuTotalRec", 0),
    doctorsReceivableTotalItem("mnuTotalRec_inpatient", 1),
    doctorsReceivableTotalItem("mnuTotalRec_outpatient", 2),
    doctorsReceivableTotalItem("mnuTotalRec_hemopatient", 3),
    doctorsReceivableTotalItem("mnuTotalRec_covid", 4),
    doctorsReceivableTotalItem("mnuTotalRec_rtpcr", 5),
    doctorsReceivableTotalItem("mnuTotalRec_all", 6),
    {"mnuGeneralLedger", {"frmReport", {{"DescriptionType", 150}, {"ReportType", 10}}}},
    {"mnuDOHYearly", {"frmReportAllYear", {{"DescriptionType", 97}, {"ReportType", 2}}}},
    {"mnuPHICLicensing", {"frmReportOthers", {{"DescriptionType", 98}, {"ReportType", 9}}}},
    {"mnuDocPatientWithPhic", {"frmReportOthers", {{"ReportType", 8}}}},
    {"mnuDocPatientWithPhicPerDoc",
     {"frmReportRangeWithDoc", {{"DescriptionType", 100}, {"ReportType", 1}}}},
    {"mnuMonthlyPHICReport", {"frmReportOthers", {{"ReportType", 27}}}},
    {"mnuMonthlyPDPS", {"frmReportByMonth", {{"ReportType", 4}}}},
    {"mnuQaulity", {"frmReportOthers", {{"ReportType", 11}}}},
    {"mnuClaimStatus", {"frmReportOthers", {{"ReportType", 12}}}},
    {"mnuCEWSPatientList", {"frmReport", {{"ReportType", 16}}}},
    {"mnuCF2Tracking", {"frmReportOthersNew", {{"ReportType", 13}}}},
    {"mnuClaimsWithoutPayments", {"frmView2", {{"WhatReport", 28}}}},
    {"mnuCreditMemo", {"frmReportOthers", {{"ReportType", 34}}}},
    {"mnuSPO", {"frmReportOthers", {{"ReportType", 37}}}},
    {"mnuDetailsPHIC", {"frmReportOthers", {{"ReportType", 38}}}},
    {"mnuDetailsOnly", {"frmReportOthers", {{"ReportType", 39}}}},
    {"mnuSummaryPHIC", {"frmReportOthers", {{"ReportType", 40}}}},
    {"mnuRPA", {"frmReportOthers", {{"ReportType", 36}}}},
    {"mnuPaymentAPVPosted", {"frmReportOthers", {{"ReportType", 41}}}},
    {"mnuServicePatientsList", {"frmView3", {{"WhatReport", 13}}}},
    {"mnuServicePatients", {"frmReportDate", {{"ReportType", "F"}}}},
    doctorsAvailmentItem("mnuACaseRate", 1),
    doctorsAvailmentItem("mnuADirectFiler", 2),
    doctorsAvailmentItem("mnuAZBenefit", 3),
    doctorsAvailmentItem("mnuAER", 4),
    doctorsAvailmentItem("mnuAHemo", 5),
    // The label shown and the membership controls hidden apply after the dialog's load.
    {"mnuOPDPayments",
     {"frmReport",
      {{"ShownControls", QStringList{"Label3"}},
       {"HiddenControls", QStringList{"chkViewAll", "Frame1", "chkPerDoctor"}},
       {"ReportType", 21}}}},
    {"mnuProcessPerformance1", {"frmReportYearRange", {{"ReportType", 1}}}},
    {"mnuProcessPerformance_New", {"frmReportYearRange", {{"ReportType", 2}}}},
});

}  // namespace

}  // namespace reports
