// The report list's "Receivable Status" items: aging support lists, their updated variants, the
// possible insurer charges and the payment lists by account, patient and company.
#include "reports/ReportListItems.h"

namespace reports {

namespace {

// An aging support item: the payment and receivable dialog, or the patient-type dialog where
// the hospital chooses these lists by patient type.
ReportListItem agingSupportItem(const char* item, int description, int type,
                                const char* byPatientType) {
    // The two dialogs number the same lists differently, which is why both numbers are passed:
    // underpaid is 1 or "2", overpaid 2 or "4", fully paid 3 or "3", unpaid 4 or "1". The
    // patient-type dialog takes its number as text and gets no description.
    return {item,
            {"frmReport",
             {{"DescriptionType", description}, {"ReportType", type}, {"isUpdated", false}}},
            &state::SiteProfile::agingSupportByPatientType,
            {"frmReportWPatienttype", {{"ReportType", byPatientType}, {"isUpdated", false}}}};
}

// Opens the patient-type dialog whatever the site profile says. Its types "5" to "13" continue
// after the "1" to "4" that agingSupportItem uses on the same dialog, so a new one must avoid both
// ranges.
ReportListItem byPatientTypeItem(const char* item, const char* type) {
    return {item, {"frmReportWPatienttype", {{"ReportType", type}, {"isUpdated", false}}}};
}

// Reuses types 1 to 4 of agingSupportItem on frmReport; isUpdated true and the description set
// them apart. Type 1 is mnuUnderPaid with 34 and false, and mnuUnderpaidUpdated with 39 and true.
ReportListItem receivableUpdatedItem(const char* item, int description, int type) {
    return {item,
            {"frmReport",
             {{"DescriptionType", description}, {"ReportType", type}, {"isUpdated", true}}}};
}

// These types are text too but count separately from the patient-type dialog's: "5" here is the
// individual overpaid list, there mnuDavrepaymentUnpaid.
ReportListItem paymentByPatientItem(const char* item, const char* type) {
    return {item, {"frmMedPaymentByPatient", {{"ReportType", type}, {"FromReport", false}}}};
}

// Check the number against the item name, not its place: the payment-by-patient items run "4" to
// "9" first and "1" to "3" last.
const bool receivableItemsRegistered = addReportListItems({
    agingSupportItem("mnuUnderPaid", 34, 1, "2"),
    agingSupportItem("mnuOverPaidClaims", 35, 2, "4"),
    agingSupportItem("mnuFullyPaid", 36, 3, "3"),
    agingSupportItem("mnuUnpaid", 37, 4, "1"),
    {"mnuUnpaidClaimsNewFormat", {"frmReportOthersNew", {{"ReportType", 14}}}},
    receivableUpdatedItem("mnuUnderpaidUpdated", 39, 1),
    receivableUpdatedItem("mnuOverPaidUpdated", 40, 2),
    receivableUpdatedItem("mnuFullyPaidUpdated", 41, 3),
    receivableUpdatedItem("mnuUpaidUpdated", 42, 4),
    {"mnuPMCUnpaid", {"frmReportNew", {}}},
    {"mnuPMCUnpaidbyYear", {"frmReportByYearNew", {}}},
    byPatientTypeItem("mnuDavrepaymentUnpaid", "5"),
    byPatientTypeItem("mnuDavrepaymentOverpaid", "6"),
    byPatientTypeItem("mnuDavrepaymentFullypaid", "7"),
    paymentByPatientItem("mnuDavrePaymentByPxIndividualUnderpaid", "4"),
    paymentByPatientItem("mnuDavrePaymentByPxIndividualOverpaid", "5"),
    paymentByPatientItem("mnuDavrePaymentByPxIndividualFullypaid", "6"),
    paymentByPatientItem("mnuDavrePaymentByPxCompanyUnderpaid", "7"),
    paymentByPatientItem("mnuDavrePaymentByPxCompanyOverpaid", "8"),
    paymentByPatientItem("mnuDavrePaymentByPxCompanyFullypaid", "9"),
    paymentByPatientItem("mnuDavrePaymentByPxUnpaid", "1"),
    paymentByPatientItem("mnuDavrePaymentByPxOverpaid", "2"),
    paymentByPatientItem("mnuDavrePaymentByPxFullypaid", "3"),
    byPatientTypeItem("mnuDavrepaymentbyIndividuaUnderpaid", "8"),
    byPatientTypeItem("mnuDavrepaymentbyIndividualOverpaid", "9"),
    byPatientTypeItem("mnuDavrepaymentbyIndividualFullypaid", "10"),
    byPatientTypeItem("mnuDavrepaymentbyCompanyUnderpaid", "11"),
    byPatientTypeItem("mnuDavrepaymentbyCompanyOverpaid", "12"),
    byPatientTypeItem("mnuDavrepaymentbyCompanyFullypaid", "13"),
});

}  // namespace

}  // namespace reports
