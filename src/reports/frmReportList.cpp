#include "reports/frmReportList.h"

#include <QAction>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "data/DbError.h"
#include "rights/UserSetting.h"
#include "ui/Instances.h"
#include "ui/MenuTree.h"
#include "ui/Messages.h"

namespace reports {

namespace {

QLabel* georgiaLabel(const QString& name, const QString& text, int pointSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Georgia"));
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QFrame* line(const QString& name, QWidget* parent) {
    auto* l = new QFrame(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

const QList<frmReportList::MenuDef>& frmReportList::menuTable() {
    // clang-format off
    static const QList<MenuDef> table{
        {1, "mnuReports", "Reports", 0, nullptr},
        {2, "mnuDailyPHICCensus", "Daily PHIC Census", 0, nullptr},
        {3, "mnuDailyMedCensusIP", "&Inpatient", 0, &frmReportList::mnuDailyMedCensusIP_Click},
        {3, "mnuDailyMedCensusOP", "&Outpatient", 0, &frmReportList::mnuDailyMedCensusOP_Click},
        {3, "mnu_DailyCensusHemo", "&Hemo-patient", 0, &frmReportList::mnu_DailyCensusHemo_Click},
        {2, "mnuControlAndRefund", "Control And Refund", 0, &frmReportList::mnuControlAndRefund_Click},
        {2, "mnuMedDedClaims2", "&Davrelon Deductions/Claims Report", 0, nullptr},
        {3, "mnuDetailed", "&Detailed", 0, nullptr},
        {4, "mnuDedInpatient", "&In-Patient", 0, &frmReportList::mnuDedInpatient_Click},
        {4, "mnuDedOutPatient", "&Out-Patient", 0, &frmReportList::mnuDedOutPatient_Click},
        {4, "mnuMedDedClaims", "&All", 0, &frmReportList::mnuMedDedClaims_Click},
        {3, "mnuDedSummary", "&Summary", 0, nullptr},
        {4, "mnuDedSummaryInPatient", "&In-Patient", 0, &frmReportList::mnuDedSummaryInPatient_Click},
        {4, "mnuDedSummaryOutPatient", "&Out-Patient", 0, &frmReportList::mnuDedSummaryOutPatient_Click},
        {4, "mnuMedDedSummary", "&All", 0, &frmReportList::mnuMedDedSummary_Click},
        {2, "mnuPaymentSummary", "PHIC Summary of Payment", 0, nullptr},
        {3, "mnuPaymentSummaryPHIC", "Summary of Payment", 0, &frmReportList::mnuPaymentSummaryPHIC_Click},
        {3, "mnuWithHoldingTax", "Withholding Tax", 0, &frmReportList::mnuWithHoldingTax_Click},
        {3, "mnuDifferenceOnPackage", "Difference On Package", 0, &frmReportList::mnuDifferenceOnPackage_Click},
        {3, "mnuPackagePayment", "Package Payment", 0, &frmReportList::mnuPackagePayment_Click},
        {3, "mnuOverPayment", "Over Payment (Package)", 0, &frmReportList::mnuOverPayment_Click},
        {2, "mnuPaySummary", "Payment Summary Report", 0, nullptr},
        {3, "mnuPaymentSum", "Payment Summary Report", 0, &frmReportList::mnuPaymentSum_Click},
        {3, "mnuPS", "Summary Report", 0, &frmReportList::mnuPS_Click},
        {2, "mnuPaymentSumByOR", "Payment Summary By OR Number", 0, &frmReportList::mnuPaymentSumByOR_Click},
        {2, "mnuPaymentCollection", "Payment Collection Received", 0, &frmReportList::mnuPaymentCollection_Click},
        {2, "mnuPaymentRegister", "Payment Regis&ter", 0, &frmReportList::mnuPaymentRegister_Click},
        {2, "mnuClaimsRegisterSummary", "Claims Register Summary", 0, &frmReportList::mnuClaimsRegisterSummary_Click},
        {2, "mnuSkedperOR", "Schedule Of Underpayment Per OR", 0, &frmReportList::mnuSkedperOR_Click},
        {2, "mnuDMD", "Daily Davrelon Deductions", 0, &frmReportList::mnuDMD_Click},
        {2, "mnuRS", "Receivable Status", 0, nullptr},
        {3, "mnuAS", "Aging Support", 0, nullptr},
        {4, "mnuUnderPaid", "&Underpaid Claims", 0, &frmReportList::mnuUnderPaid_Click},
        {4, "mnuOverPaidClaims", "&Overpaid Claims", 0, &frmReportList::mnuOverPaidClaims_Click},
        {4, "mnuFullyPaid", "&Fullypaid Claims", 0, &frmReportList::mnuFullyPaid_Click},
        {4, "mnuUnpaid", "Un&paid Claims", 0, &frmReportList::mnuUnpaid_Click},
        {4, "mnuUnpaidClaimsNewFormat", "Unpaid Claims (New Format)", 0, &frmReportList::mnuUnpaidClaimsNewFormat_Click},
        {3, "mnuUpdate", "Updated", 0, nullptr},
        {4, "mnuUnderpaidUpdated", "&Underpaid Claims", 0, &frmReportList::mnuUnderpaidUpdated_Click},
        {4, "mnuOverPaidUpdated", "&Overpaid Claims", 0, &frmReportList::mnuOverPaidUpdated_Click},
        {4, "mnuFullyPaidUpdated", "&Fullypaid Claims", 0, &frmReportList::mnuFullyPaidUpdated_Click},
        {4, "mnuUpaidUpdated", "Un&paid Claims", 0, &frmReportList::mnuUpaidUpdated_Click},
        {3, "mnuPossibleMed", "Possible Davrelon Charges", 0, nullptr},
        {4, "mnuPMCUnpaid", "Unpaid Claims", 0, &frmReportList::mnuPMCUnpaid_Click},
        {4, "mnuPMCUnpaidbyYear", "Unpaid By Year", 0, &frmReportList::mnuPMCUnpaidbyYear_Click},
        {3, "mnuDavrePaymentAccount", "Davrelon Payment", 0, nullptr},
        {4, "mnuDavrepaymentUnpaid", "Underpaid Claims", 0, &frmReportList::mnuDavrepaymentUnpaid_Click},
        {4, "mnuDavrepaymentOverpaid", "Overpaid Claims", 0, &frmReportList::mnuDavrepaymentOverpaid_Click},
        {4, "mnuDavrepaymentFullypaid", "Fullypaid Claims", 0, &frmReportList::mnuDavrepaymentFullypaid_Click},
        {3, "mnuDavrePaymentByPx", "Med. Payment by Patient", 0, nullptr},
        {4, "mnuDavrePaymentByPxIndividual", "By Indvidual", 0, nullptr},
        {5, "mnuDavrePaymentByPxIndividualUnderpaid", "Underpaid Claims", 0, &frmReportList::mnuDavrePaymentByPxIndividualUnderpaid_Click},
        {5, "mnuDavrePaymentByPxIndividualOverpaid", "Overpaid Claims", 0, &frmReportList::mnuDavrePaymentByPxIndividualOverpaid_Click},
        {5, "mnuDavrePaymentByPxIndividualFullypaid", "Fullypaid Claims", 0, &frmReportList::mnuDavrePaymentByPxIndividualFullypaid_Click},
        {4, "mnuDavrePaymentByPxCompany", "By Company", 0, nullptr},
        {5, "mnuDavrePaymentByPxCompanyUnderpaid", "Underpaid Claims", 0, &frmReportList::mnuDavrePaymentByPxCompanyUnderpaid_Click},
        {5, "mnuDavrePaymentByPxCompanyOverpaid", "Overpaid Claims", 0, &frmReportList::mnuDavrePaymentByPxCompanyOverpaid_Click},
        {5, "mnuDavrePaymentByPxCompanyFullypaid", "Fullypaid Claims", 0, &frmReportList::mnuDavrePaymentByPxCompanyFullypaid_Click},
        {4, "mnuDavrePaymentByPxAll", "Both", 0, nullptr},
        {5, "mnuDavrePaymentByPxUnpaid", "Underpaid Claims", 0, &frmReportList::mnuDavrePaymentByPxUnpaid_Click},
        {5, "mnuDavrePaymentByPxOverpaid", "Overpaid Claims", 0, &frmReportList::mnuDavrePaymentByPxOverpaid_Click},
        {5, "mnuDavrePaymentByPxFullypaid", "Fullypaid Claims", 0, &frmReportList::mnuDavrePaymentByPxFullypaid_Click},
        {3, "mnuDavrePaymentIndividualAccount", "Med. Payment by Individual Account", 0, nullptr},
        {4, "mnuDavrepaymentbyIndividuaUnderpaid", "Underpaid Claims", 0, &frmReportList::mnuDavrepaymentbyIndividuaUnderpaid_Click},
        {4, "mnuDavrepaymentbyIndividualOverpaid", "Overpaid Claims", 0, &frmReportList::mnuDavrepaymentbyIndividualOverpaid_Click},
        {4, "mnuDavrepaymentbyIndividualFullypaid", "Fullypaid Claims", 0, &frmReportList::mnuDavrepaymentbyIndividualFullypaid_Click},
        {3, "mnuDavrePaymentByCompany", "Med. Payment by Company ", 0, nullptr},
        {4, "mnuDavrepaymentbyCompanyUnderpaid", "Underpaid Claims", 0, &frmReportList::mnuDavrepaymentbyCompanyUnderpaid_Click},
        {4, "mnuDavrepaymentbyCompanyOverpaid", "Overpaid Claims", 0, &frmReportList::mnuDavrepaymentbyCompanyOverpaid_Click},
        {4, "mnuDavrepaymentbyCompanyFullypaid", "Fullypaid Claims", 0, &frmReportList::mnuDavrepaymentbyCompanyFullypaid_Click},
        {2, "mnuAgingReport", "&Aging Report", 0, nullptr},
        {3, "mnuAgingPFAR", "Professional Fees Receivable", 0, nullptr},
        {4, "mnuAgingPFAR_Month", " Monthly", 0, &frmReportList::mnuAgingPFAR_Month_Click},
        {4, "mnuAgingPFAR_Yearly", " Yearly", 0, &frmReportList::mnuAgingPFAR_Yearly_Click},
        {3, "mnuARMemberType", "&by Member Type", 0, nullptr},
        {4, "mnuARMTY", "&Yearly (NEW)", 0, &frmReportList::mnuARMTY_Click},
        {4, "mnuARMTYORIG", "Year&ly", 0, &frmReportList::mnuARMTYORIG_Click},
        {4, "mnuARMTM", "&Monthly", kHidden, &frmReportList::mnuARMTM_Click},
        {3, "mnuARAll", "&All Patients", 0, nullptr},
        {4, "mnuARAPY", "&Yearly", 0, &frmReportList::mnuARAPY_Click},
        {4, "mnuARAPM", "&Monthly", kHidden, &frmReportList::mnuARAPM_Click},
        {4, "mnuYearlyGroupedAging", "&Yearly (Grouped)", 0, &frmReportList::mnuYearlyGroupedAging_Click},
        {4, "mnuYearlyAgingSummary", "&Yearly (Summary)", 0, &frmReportList::mnuYearlyAgingSummary_Click},
        {3, "mnuARTrasmittalDate", "By Transmittal Date", 0, nullptr},
        {4, "mnuARTDMemberType", "By MemberType (Yearly)", 0, &frmReportList::mnuARTDMemberType_Click},
        {4, "mnuARTDAPYearly", "All Patient (Yearly)", 0, &frmReportList::mnuARTDAPYearly_Click},
        {4, "mnuARTDAPYearlyGrouped", "All Patient (Yearly Grouped)", 0, &frmReportList::mnuARTDAPYearlyGrouped_Click},
        {4, "mnuARTDAPYearlySummary", "All Patient (Yearly Summary)", 0, &frmReportList::mnuARTDAPYearlySummary_Click},
        {2, "mnuPHICLansing", "PHIC Lapsing Scheduler", 0, nullptr},
        {3, "mnuPHICLapsingSummary", "Summary", 0, &frmReportList::mnuPHICLapsingSummary_Click},
        {3, "mnuPHICLapsingDetailed", "Detailed", 0, &frmReportList::mnuPHICLapsingDetailed_Click},
        {2, "mnuDenied", "&Denied Claims", 0, &frmReportList::mnuDenied_Click},
        {2, "mnuRTH", "Returned to Hospital Claims", 0, nullptr},
        {3, "mnuRTHOld", "Returned to Hospital Claims", 0, &frmReportList::mnuRTHOld_Click},
        {3, "mnuRTHByrthDate", "Returned to Hospital Claims By RTH Date - New", 0, &frmReportList::mnuRTHByrthDate_Click},
        {3, "mnuRTHDcrDate", "Returned to Hospital Claims By Discharge Date - New", 0, &frmReportList::mnuRTHDcrDate_Click},
        {2, "mnuExceed", "List of Patient Exceed 45 days confinement", kHidden, &frmReportList::mnuExceed_Click},
        {2, "mnuRefund", "&Refunded Claims", 0, &frmReportList::mnuRefund_Click},
        {2, "mnuBlankForm2", "&Blank Form", 0, nullptr},
        {3, "mnuBFNF", "&Form 2 New Format", 0, &frmReportList::mnuBFNF_Click},
        {3, "mnuBFOF", "&Form 2 Old Format", 0, &frmReportList::mnuBFOF_Click},
        {3, "mnuHemoCF2", "&Form 2 Hemo Format", 0, &frmReportList::mnuHemoCF2_Click},
        {3, "mnuBlankForm4", "Form IV", 0, &frmReportList::mnuBlankForm4_Click},
        {3, "mnuBlankForm1", "Form 1 New Format", 0, &frmReportList::mnuBlankForm1_Click},
        {2, "mnuRefundCompany", "Refundable Patients Per Company", 0, &frmReportList::mnuRefundCompany_Click},
        {2, "mnuSummPHICUnderpaid", "Summary of PHIC Underpayment", 0, &frmReportList::mnuSummPHICUnderpaid_Click},
        {2, "mnuMonthlyTransmittalRep", "Monthly Transmittal Report", 0, nullptr},
        {3, "mnuDetailTransmittalRep", "Details of Monthly Transmittal", 0, &frmReportList::mnuDetailTransmittalRep_Click},
        {3, "mnuSummaryTransmittalRep", "Summary of Monthly Transmittal", 0, &frmReportList::mnuSummaryTransmittalRep_Click},
        {3, "mnuMonthlyTransmittalList", "Monthly Transmittal List", 0, &frmReportList::mnuMonthlyTransmittalList_Click},
        {2, "mnuClassDavrelonClaims", "Classification of Davrelon Claims", 0, &frmReportList::mnuClassDavrelonClaims_Click},
        {2, "mnuDMC", "Daily PhilHealth Summary", 0, nullptr},
        {3, "mnuDMCIP", "In-Patient", 0, &frmReportList::mnuDMCIP_Click},
        {3, "mnuDMCOP", "Out-Patient", 0, &frmReportList::mnuDMCOP_Click},
        {3, "mnuDMCHP", "Hemo-patient", 0, &frmReportList::mnuDMCHP_Click},
        {3, "mnu_DMCovid", "Covid", 0, &frmReportList::mnu_DMCovid_Click},
        {3, "mnu_DMRTPCR", "RT- PCR", 0, &frmReportList::mnu_DMRTPCR_Click},
        {3, "mnuDMCAll", "All", 0, &frmReportList::mnuDMCAll_Click},
        {2, "mnuDoctorsReceivable", "Doctors Receivable", 0, nullptr},
        {3, "mnuDocIn", "In - Patient", 0, &frmReportList::mnuDocIn_Click},
        {3, "mnuDocOut", "Out - Patient", 0, &frmReportList::mnuDocOut_Click},
        {3, "mnuMachineFee", "Machine Fee", 0, &frmReportList::mnuMachineFee_Click},
        {2, "mnu_PFPayments", "Doctors Payment", 0, nullptr},
        {3, "mnu_PFPackages", "Package", 0, nullptr},
        {4, "mnuPFPackage", "Package", 0, &frmReportList::mnuPFPackage_Click},
        {4, "mnuPFPackagePerDoctor", "Package Per Doctor", 0, &frmReportList::mnuPFPackagePerDoctor_Click},
        {3, "mnuPaymentSumDoc", "Payment Summary For Doctors", 0, &frmReportList::mnuPaymentSumDoc_Click},
        {3, "mnuDoctorsAll", "Payment Summary (SSS/OWWA/GSIS)", 0, &frmReportList::mnuDoctorsAll_Click},
        {3, "mnuDoctorsFee", "Payment Summary (Doctor's Fee)", 0, &frmReportList::mnuDoctorsFee_Click},
        {3, "mnuDetailedDoctorsFee", "Payment Summary Detailed (Doctor's Fee)", 0, &frmReportList::mnuDetailedDoctorsFee_Click},
        {3, "mnu_PaymentsForUploading", "Payments For Uploading", 0, nullptr},
        {4, "mnu_PaymentsForUploadingWithDeduction", "With Deduction", 0, &frmReportList::mnu_PaymentsForUploadingWithDeduction_Click},
        {4, "mnu_PaymentsForUploadingWithoutDeduction", "Without Deduction", 0, &frmReportList::mnu_PaymentsForUploadingWithoutDeduction_Click},
        {2, "mnuNotYetTransmitted", "List of Untransmitted Claims", 0, nullptr},
        {3, "mnuSortedbyDay", "Sorted by Last Day of Submission (Out Patient and In-Patient)", 0, &frmReportList::mnuSortedbyDay_Click},
        {3, "mnuSortedbyDayDirectFiler", "Sorted by Last Day of Submission (Direct Filer)", 0, &frmReportList::mnuSortedbyDayDirectFiler_Click},
        {3, "mnuSortedbyDoctor", "Sorted by Doctor", 0, &frmReportList::mnuSortedbyDoctor_Click},
        {2, "mnuSummPhilhealth", " Monthly Summary Report - Philhealth", 0, &frmReportList::mnuSummPhilhealth_Click},
        {2, "mnuTotalRec", "Total Davrelon Receivable", 0, &frmReportList::mnuTotalRec_Click},
        {2, "mnuTotalRec_NewFormat", "Total Davrelon Receivable-New Format", 0, nullptr},
        {3, "mnuTotalRec_inpatient", "In-Patient", 0, &frmReportList::mnuTotalRec_inpatient_Click},
        {3, "mnuTotalRec_outpatient", "Out-Patient", 0, &frmReportList::mnuTotalRec_outpatient_Click},
        {3, "mnuTotalRec_hemopatient", "Hemo-Patient", 0, &frmReportList::mnuTotalRec_hemopatient_Click},
        {3, "mnuTotalRec_covid", "Covid", 0, &frmReportList::mnuTotalRec_covid_Click},
        {3, "mnuTotalRec_rtpcr", "RT-PCR", 0, &frmReportList::mnuTotalRec_rtpcr_Click},
        {3, "mnuTotalRec_all", "All", 0, &frmReportList::mnuTotalRec_all_Click},
        {2, "mnuGeneralLedger", "General Ledger", 0, &frmReportList::mnuGeneralLedger_Click},
        {2, "mnuDOHYearly", "DOH  Report", 0, &frmReportList::mnuDOHYearly_Click},
        {2, "mnuPHICLicensing", "PHIC Licensing Report", 0, &frmReportList::mnuPHICLicensing_Click},
        {2, "mnuDocPatientWithPhic", "Doctors Patient With PhilHealth", 0, &frmReportList::mnuDocPatientWithPhic_Click},
        {2, "mnuDocPatientWithPhicPerDoc", "Doctors Patient With PhilHealth per Doctor", 0, &frmReportList::mnuDocPatientWithPhicPerDoc_Click},
        {2, "mnuMonthlyPHICReport", "Monthly PHIC Report", 0, &frmReportList::mnuMonthlyPHICReport_Click},
        {2, "mnuMonthlyPDPS", "Monthly PHIC Deduction and Payment Summary", 0, &frmReportList::mnuMonthlyPDPS_Click},
        {2, "mnuQaulity", "Quality Objective Report", 0, &frmReportList::mnuQaulity_Click},
        {2, "mnuClaimStatus", "Claim Status", 0, &frmReportList::mnuClaimStatus_Click},
        {2, "mnuCEWSPatientList", "CEWS Patient List", 0, &frmReportList::mnuCEWSPatientList_Click},
        {2, "mnuCF2Tracking", "Claim Form 2 Print Tracking", 0, &frmReportList::mnuCF2Tracking_Click},
        {2, "mnuClaimsWithoutPayments", "Claims Without Payments", 0, &frmReportList::mnuClaimsWithoutPayments_Click},
        {2, "mnuCreditMemo", "Credit Memo Report", 0, &frmReportList::mnuCreditMemo_Click},
        {2, "mnuSPO", "Summary of Patients with Operations", 0, &frmReportList::mnuSPO_Click},
        {2, "mnuMembership", "Summary of PHIC Patients Based on Membership Category", 0, nullptr},
        {3, "mnuDetailsPHIC", "Details and Summary", 0, &frmReportList::mnuDetailsPHIC_Click},
        {3, "mnuDetailsOnly", "Details Only", 0, &frmReportList::mnuDetailsOnly_Click},
        {3, "mnuSummaryPHIC", "Summary", 0, &frmReportList::mnuSummaryPHIC_Click},
        {2, "mnuRPA", "PhilHealth Adjustment", 0, &frmReportList::mnuRPA_Click},
        {2, "mnuPaymentAPVPosted", "Payments Per APV", 0, &frmReportList::mnuPaymentAPVPosted_Click},
        {2, "mnuServicePatientsList", "Cover Letter of Service Patients", 0, &frmReportList::mnuServicePatientsList_Click},
        {2, "mnuServicePatients", "Service Patients", 0, &frmReportList::mnuServicePatients_Click},
        {2, "mnuAPerType", "Availments Per Type", 0, nullptr},
        {3, "mnuACaseRate", "Case Rate", 0, &frmReportList::mnuACaseRate_Click},
        {3, "mnuADirectFiler", "Direct Filer", 0, &frmReportList::mnuADirectFiler_Click},
        {3, "mnuAZBenefit", "Z-Benefit", 0, &frmReportList::mnuAZBenefit_Click},
        {3, "mnuAER", "ER", 0, &frmReportList::mnuAER_Click},
        {3, "mnuAHemo", "Hemo", 0, &frmReportList::mnuAHemo_Click},
        {2, "mnuOPDPayments", "PHIC OPD Payments", 0, &frmReportList::mnuOPDPayments_Click},
        {2, "mnuProcessPerformance", "PHIC Process Performance", 0, nullptr},
        {3, "mnuProcessPerformance1", "PHIC Process Performance", 0, &frmReportList::mnuProcessPerformance1_Click},
        {3, "mnuProcessPerformance_New", "PHIC Process Performance - New", 0, &frmReportList::mnuProcessPerformance_New_Click},
        {1, "mnuLogBooks", "&Logbooks", 0, nullptr},
        {2, "mnuNewPHIC", "NEW PHIC LogBook", 0, nullptr},
        {3, "mnuNewPHICAdm", "Admission Logbook", 0, &frmReportList::mnuNewPHICAdm_Click},
        {3, "mnuERLogbook", "Emergency Room Logbook", 0, &frmReportList::mnuERLogbook_Click},
        {2, "mnuDavreloLogBook", "&Davrelon LogBook", 0, nullptr},
        {3, "mnuDavrelonLogBook", "&Detailed", 0, &frmReportList::mnuDavrelonLogBook_Click},
        {3, "mnuDavrelonLogBookSum", "Summary", 0, &frmReportList::mnuDavrelonLogBookSum_Click},
        {2, "mnuLabLogbook", "&Laboratory Logbook", 0, &frmReportList::mnuLabLogbook_Click},
        {2, "mnuXrayLogBook", "&X-Ray LogBook", 0, &frmReportList::mnuXrayLogBook_Click},
        {2, "mnuORLogbook", "&Operating Room Logbook", 0, &frmReportList::mnuORLogbook_Click},
        {2, "ep13", "-", 0, nullptr},
        {2, "mnuDailyClaims", "&Patient With Davrelon Claims (Daily Discharges)", 0, &frmReportList::mnuDailyClaims_Click},
        {2, "mnuDailyClaimsLogbook", "&Patient With Davrelon Claims (LogBook)", 0, &frmReportList::mnuDailyClaimsLogbook_Click},
        {2, "mnuHospConsultants", "List of Hospital &Consultants", 0, &frmReportList::mnuHospConsultants_Click},
        {2, "mnuSummary", "Monthly Summary of Activities", 0, &frmReportList::mnuSummary_Click},
        {2, "mnuMonthlyOR", "Monthly OR Reports", 0, &frmReportList::mnuMonthlyOR_Click},
        {2, "mnusep17", "-", 0, nullptr},
        {2, "mnulistledger", "List of Patient Ledger", 0, nullptr},
        {3, "mnulistHemo", "List of Hemodialysis Patient", 0, &frmReportList::mnulistHemo_Click},
        {3, "mnuListChemo", "List of Chemotherapy Patient", 0, &frmReportList::mnuListChemo_Click},
        {3, "mnulistRadio", "List of Radiotherapy Patient", 0, &frmReportList::mnulistRadio_Click},
        {2, "mnuFiledMedClaims", "Filed Davrelon Claims", 0, nullptr},
        {3, "mnuFiledMedClaimsIn", "Inpatient", 0, &frmReportList::mnuFiledMedClaimsIn_Click},
        {3, "mnuFiledMedClaimsOut", "Outpatient", 0, &frmReportList::mnuFiledMedClaimsOut_Click},
        {2, "mnuDailyDischarge", "Discharge on the Day", 0, &frmReportList::mnuDailyDischarge_Click},
        {2, "mnuMonitoring", "Monitoring Report", 0, nullptr},
        {3, "mnuUntaggedClaims", "Untagged PHIC Claims", 0, &frmReportList::mnuUntaggedClaims_Click},
        {3, "mnuUnprintedClaims", "Unprinted Claims", 0, nullptr},
        {4, "mnuUnprintedClaimOut", "Inpatient", 0, &frmReportList::mnuUnprintedClaimOut_Click},
        {4, "mnuUnprintedClaimIN", "Outpatient", 0, &frmReportList::mnuUnprintedClaimIN_Click},
        {3, "mnuUntransmittedClaims", "Unacted/Untransmitted  Claims", 0, nullptr},
        {4, "mnuUntransmittedClaimsIN", "Inpatient", 0, &frmReportList::mnuUntransmittedClaimsIN_Click},
        {4, "mnuUntransmittedClaimsOP", "Outpatient", 0, &frmReportList::mnuUntransmittedClaimsOP_Click},
        {3, "mnuUnReceivedClaims", "Unreceived Claims", 0, &frmReportList::mnuUnReceivedClaims_Click},
        {2, "mnuGenerateQO", "Generate Quality Objective", 0, &frmReportList::mnuGenerateQO_Click},
        {2, "mnuMonthlyStatistical", "Monthly Statistical Report", 0, &frmReportList::mnuMonthlyStatistical_Click},
        {1, "mnuSpecialReports", "Special Reports", 0, nullptr},
        {2, "mnuBackLog", "Claims in Progress Report", 0, &frmReportList::mnuBackLog_Click},
        {2, "mnuClaimsPayment", "Claims Payment Performance", 0, &frmReportList::mnuClaimsPayment_Click},
        {2, "mnuUnpaidRep", "Unpaid Report", 0, &frmReportList::mnuUnpaidRep_Click},
        {2, "mnuUnderPaidRep_Menu", "Under Paid Report", 0, nullptr},
        {3, "mnuUnderPaidRep", "Under Paid Report", 0, &frmReportList::mnuUnderPaidRep_Click},
        {3, "mnuUnderPaidRep_Format2", "Under Paid Report - Format 2", 0, &frmReportList::mnuUnderPaidRep_Format2_Click},
        {2, "mnuUnallocatedPayment", "Unallocated Payment Report", 0, &frmReportList::mnuUnallocatedPayment_Click},
        {2, "mnuUnclaimRefunds", "PHIC Unclaimed Refunds", 0, &frmReportList::mnuUnclaimRefunds_Click},
        {2, "mnu_ExpringPHICDoctors", "Expiring PHIC Licenses for Doctor Report", 0, &frmReportList::mnu_ExpringPHICDoctors_Click},
        {2, "mnu_CensusReport_Monthly", "Census Report - Philhealth Admissions", 0, &frmReportList::mnu_CensusReport_Monthly_Click},
        {2, "mnu_CensusReportDetails_MonthRange", "Census Report Details - Philhealth Admission", 0, &frmReportList::mnu_CensusReportDetails_MonthRange_Click},
        {2, "mnu_PHICClaimsMonitoringReport", "PhilHealth Claims Monitoring Report", 0, nullptr},
        {3, "mnu_PHICClaimsMonitoringReport_HB", "Hospital", 0, &frmReportList::mnu_PHICClaimsMonitoringReport_HB_Click},
        {3, "mnu_PHICClaimsMonitoringReport_PF", "Professional Fee", 0, &frmReportList::mnu_PHICClaimsMonitoringReport_PF_Click},
        {2, "mnu_PHICFiledClaimsPaymentMonitoring", "PhilHealth Filed Claims and Payment Monitoring Report", 0, &frmReportList::mnu_PHICFiledClaimsPaymentMonitoring_Click},
        {2, "mnuDcrTransAVGDaysDetailed", "Discharge to Transmittal Average Days - Detailed", 0, &frmReportList::mnuDcrTransAVGDaysDetailed_Click},
    };
    // clang-format on
    return table;
}

frmReportList::frmReportList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportList"));
    setWindowTitle(QStringLiteral("Reports And Logbooks"));
    auto* layout = new QVBoxLayout(this);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);

    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setStyleSheet(QStringLiteral("#Picture1 { background: white; }"));
    auto* pictureLayout = new QVBoxLayout(picture);
    pictureLayout->addWidget(line(QStringLiteral("Line1"), picture));
    pictureLayout->addWidget(
        georgiaLabel(QStringLiteral("Label2"), QStringLiteral("PHILHEALTH"), 20, picture));
    // "REPORTS &&" in the design: the doubled mark shows one "&".
    pictureLayout->addWidget(
        georgiaLabel(QStringLiteral("Label4"), QStringLiteral("REPORTS &"), 16, picture));
    pictureLayout->addWidget(
        georgiaLabel(QStringLiteral("Label7"), QStringLiteral("LOGBOOKS"), 16, picture));
    pictureLayout->addWidget(line(QStringLiteral("Line2"), picture));
    layout->addWidget(picture, 1);

    sbReportList_ = new QStatusBar(this);
    sbReportList_->setObjectName(QStringLiteral("sbReportList"));
    sbReportList_->setSizeGripEnabled(false);
    layout->addWidget(sbReportList_);

    buildMenus();
    resize(520, 300);
}

frmReportList::~frmReportList() = default;

void frmReportList::buildMenus() {
    const QList<MenuDef>& table = menuTable();
    QList<ui::MenuTree::Item> items;
    items.reserve(table.size());
    for (const MenuDef& d : table) {
        items.append({d.level, QLatin1String(d.name), QString::fromLatin1(d.caption),
                      (d.flags & kHidden) != 0});
    }
    menus_.build(menuBar_, items, [this, &table](QAction* item, qsizetype index) {
        connect(item, &QAction::triggered, this,
                [this, item, h = table[index].handler] { runMenuItem(item, h); });
    });
}

QString frmReportList::topMenuOf(const QString& name) {
    QString top;
    for (const MenuDef& d : menuTable()) {
        if (d.level == 1) {
            top = QLatin1String(d.name);
        }
        if (name == QLatin1String(d.name)) {
            return top;
        }
    }
    return QString();
}

QAction* frmReportList::menuItem(const QString& name) const {
    return menus_.item(name);
}

QMenu* frmReportList::menu(const QString& name) const {
    return menus_.menu(name);
}

QString frmReportList::statusText() const {
    return sbReportList_->currentMessage();
}

void frmReportList::ensureLoaded() {
    if (!loaded_) {
        Form_Load();
    }
}

void frmReportList::Form_Load() {
    loaded_ = true;
    try {
        rights::applyMenuRights();
    } catch (const data::DbError& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + e.description(), ui::vbCritical,
                   QStringLiteral("Message"));
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + QString::fromLocal8Bit(e.what()), ui::vbCritical,
                   QStringLiteral("Message"));
    }
}

void frmReportList::showEvent(QShowEvent* event) {
    ensureLoaded();
    QDialog::showEvent(event);
}

void frmReportList::done(int result) {
    QDialog::done(result);
    // Closing the window unloads it: its next use loads it afresh, with the rights of that
    // moment.
    if (ui::Instances::existing<frmReportList>() == this) {
        ui::Instances::unloadLater<frmReportList>();
    }
}

void frmReportList::runMenuItem(QAction* item, void (frmReportList::*handler)()) {
    if (handler == nullptr || !menus_.reachable(item)) {
        return;
    }
    sbReportList_->clearMessage();
    (this->*handler)();
}

void frmReportList::notAvailable(const QString& itemName) {
    const QAction* item = menus_.item(itemName);
    const QString caption =
        item != nullptr ? ui::MenuTree::plainCaption(item->text()).trimmed() : itemName;
    sbReportList_->showMessage(caption + QStringLiteral(" is not available yet."));
}

#define DAVRELON_DEFINE_PENDING_CLICK(name)  \
    void frmReportList::name##_Click() {     \
        notAvailable(QStringLiteral(#name)); \
    }
DAVRELON_REPORT_MENU_PENDING(DAVRELON_DEFINE_PENDING_CLICK)
#undef DAVRELON_DEFINE_PENDING_CLICK

void frmReportList::mnuControlAndRefund_Click() {}

void frmReportList::mnuARMTM_Click() {}

void frmReportList::mnuARAPM_Click() {}

}  // namespace reports
