/*
 * Checks the program's menu ID tables, and the steps that apply rights to the two windows, against
 * literal rows held here. The table tests turn program rows and reference rows into text and
 * compare the texts, along with the lists of flags, guards and extra items. The fixture tests
 * switch every listed item and flag on, run one step of the UserSetting object, and compare what
 * is now off with what the reference says that step reaches. Items and flags keep what a step did
 * to them, so everything must be switched on again before the next step is measured.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "RightsFixture.h"
#include "data/MenuIds.h"
#include "data/RecordSet.h"
#include "main/frmDavrelon.h"
#include "reports/frmReportList.h"
#include "rights/UserSetting.h"
#include "state/RightFlags.h"

// The menu IDs as the hospitals' databases hold them, written out here on their own, row by
// row, and not taken from the program's tables: the program's tables and the four rights steps
// are checked against this reference, so that a wrong number, item or mark in the program
// cannot pass by agreeing with itself.
namespace {

using rights::HideMark;
using rights::MenuIdItem;
using rights::MenuWindow;
using rights::RightFlag;
using G = state::RightFlags;
// A row has to carry its window because an item name alone does not identify an item: mnuReports
// is ID 20 on the main window and ID 188 on the report list.
constexpr MenuWindow M = MenuWindow::Main;
constexpr MenuWindow R = MenuWindow::ReportList;
// The marks tell what the hide step does to an item. A Hidden item loses Visible but keeps
// Enabled, which is why the step test expects hidden and disabled items as two separate lists.
constexpr HideMark Hidden = HideMark::Hidden;
// A Disabled item stays visible and loses Enabled already in the hide step. Three rows carry this
// mark, IDs 18, 124 and 221, all of them on the main window.
constexpr HideMark Disabled = HideMark::Disabled;
// A Kept item is left alone by the hide step only. The disable step goes by its own column: ID 10
// is Kept and is still disabled there, while ID 22 is Kept and stays enabled as well.
constexpr HideMark Kept = HideMark::Kept;

// ID 261 ("Patient Logs") is shown by the site's row; this program also lets the employee's row
// enable it, as for every other item, or nobody could ever use it.
constexpr bool kPatientLogsEnabled = true;

// clang-format off
// ID, window, item, caption, menu that holds it ("" the menu bar, "window" a check box on the
// window), hide step, disabled by the disable step, Enabled set by the employee's row, Visible
// set by the site's row, right flag set by the employee's row.
const MenuIdItem kMainReference[] = {
    {1, M, "mnuDataEntry", "Data Entr&y", "", Hidden, true, true, true, &G::blnRightDataEntry},
    {2, M, "mnuDirect", "&Direct Filing", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {3, M, "mnuDavrelonDataEntry", "&Davrelon Data Entry", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {4, M, "mnuAutomaticComputation", "&Automatic Computation", "mnuDataEntry", Hidden, true, true, true, &G::blnRightAutomaticComputation},
    {5, M, "mnuSlashing", "Slashing for Pharmacy", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {6, M, "mnuForm1", "Davrelon Form 1 Entry", "mnuDataEntry", Hidden, true, true, true, &G::blnRightForm1},
    {7, M, "mnuF1Cancellation", "Form 1 Cancellation", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {8, M, "mnuPHICClaimReceived", "PHIC Received Date of Claims", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {9, M, "mnuPHICReceived", "Individual Tagging", "mnuPHICClaimReceived", Hidden, true, true, true, &G::blnRightIndividualTagging},
    {10, M, "mnuPHICBatchReceived", "By Batch", "mnuPHICClaimReceived", Kept, true, true, true, nullptr},
    {11, M, "mnuRTHClaims", "Returned to Hospital Claims", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {12, M, "mnuBatchPayment", "&Batch Payment Entry", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {13, M, "mnuPaymentEntry", "&Payment Entry", "mnuDataEntry", Hidden, true, true, true, &G::blnRightPaymentEntry},
    {14, M, "mnuReprinting", "Reprinting Part 3 and 4", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {15, M, "mnuBatchPrinting", "Computed Claims Only", "mnuReprinting", Hidden, true, true, true, nullptr},
    {16, M, "mnuReprintP34", "With Form 2", "mnuReprinting", Kept, true, true, true, nullptr},
    {17, M, "mnuTransmittedClaims", "View Transmitted Claims", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {18, M, "mnuPreviousMemberAvailment", "View Previous Member Availment", "mnuDataEntry", Disabled, true, true, true, nullptr},
    {19, M, "mnuReason", "&Reason for Underpayment", "mnuDataEntry", Hidden, true, true, true, &G::blnRightReason},
    {20, M, "mnuReports", "&Reports", "", Hidden, true, true, true, nullptr},
    {21, M, "mnuSOA", "&Statement of Accounts", "mnuReports", Hidden, true, true, true, nullptr},
    {22, M, "mnuSOAComplete", "SOA Complete", "mnuSOA", Kept, false, true, true, &G::blnRightSOAComplete},
    {23, M, "mnuPHIC", "PHIC Summary", "mnuSOA", Hidden, true, true, true, nullptr},
    {24, M, "mnuSOAMaternity", "Maternity SOA", "mnuSOA", Hidden, true, true, true, nullptr},
    {25, M, "mnuForm3", "&Form III and IV", "mnuReports", Hidden, true, true, true, &G::blnRightForm3And4},
    {26, M, "mnuOldFormat", "&Old Format", "mnuForm3", Hidden, true, true, true, nullptr},
    {27, M, "mnuNewFormat", "&New Format", "mnuForm3", Kept, true, true, true, nullptr},
    {28, M, "mnuDavrelonClaim", "Davrelon &Claim (Form II)", "mnuReports", Hidden, true, true, true, &G::blnRightForm2},
    {29, M, "mnuPPFNew", "&Pre-printed Format (New)", "mnuDavrelonClaim", Hidden, true, true, true, nullptr},
    {30, M, "mnuSFNew", "&Standard Format (New)", "mnuDavrelonClaim", Hidden, true, true, true, nullptr},
    {31, M, "mnuMaternity", "&Maternity Care Package", "mnuDavrelonClaim", Hidden, true, true, true, nullptr},
    {32, M, "mnuPPFormOld", "&Pre-printed Format (Old)", "mnuDavrelonClaim", Hidden, true, true, true, nullptr},
    {33, M, "mnuStandardForm2", "&Standard Format (Old)", "mnuDavrelonClaim", Kept, true, true, true, nullptr},
    {34, M, "mnuPart5", "&Part V", "mnuReports", Hidden, true, true, true, nullptr},
    {35, M, "mnuPartVStandard", "Standard Format", "mnuPart5", Hidden, true, true, true, nullptr},
    {36, M, "mnuPartVBlank", "Blank Form", "mnuPart5", Kept, true, true, true, nullptr},
    {37, M, "mnuTransmittalReport", "&Transmittal Report", "mnuReports", Hidden, true, true, true, &G::blnRightTransmittalReport},
    {110, M, "mnuMMHR", "Mandatory Monthly  Report Hospital", "mnuReports", Hidden, true, true, true, nullptr},
    {116, M, "mnuReportAndLogBooks", "&Reports And Logbooks", "", Hidden, true, true, true, nullptr},
    {123, M, "mnuOptions", "Op&tions", "", Hidden, false, true, true, nullptr},
    {124, M, "mnuBuildFilesClassification", "Classification", "mnuBuildFile", Disabled, true, true, true, nullptr},
    {125, M, "mnuBuildFileLogs", "Logs", "mnuBuildFile", Hidden, true, true, true, nullptr},
    {126, M, "mnuCompenseMed", "Compensable Medicine", "mnu_CheckList", Kept, true, true, true, nullptr},
    {127, M, "mnuHospitalInfo", "&Hospital Information", "mnu_ModuleSetting", Kept, true, true, true, nullptr},
    {128, M, "mnuSignatories", "&Signatories", "mnuBuildFile", Kept, true, true, true, nullptr},
    {129, M, "mnuUserSetting", "&User Setting", "mnuOptions", Kept, true, true, true, nullptr},
    {144, M, "mnuPatientLedger", "Patient Ledger", "mnuReports", Hidden, true, true, true, nullptr},
    {145, M, "mnuHemoLedger", "Hemodialysis Ledger", "mnuPatientLedger", Hidden, true, true, true, nullptr},
    {146, M, "mnuChemoLedger", "Chemotherapy Ledger", "mnuPatientLedger", Hidden, true, true, true, nullptr},
    {147, M, "mnuRadioLedger", "Radiotherapy Ledger", "mnuPatientLedger", Kept, true, true, true, nullptr},
    {167, M, "mnuPurging", "P&urging", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {177, M, "mnuClaimForm3", "Claim Form 3 (Patient's Clinical Record)", "mnuCF3", Hidden, true, true, true, nullptr},
    {187, M, "mnuTBDotsTransmittalReport", "TB-DOTS Transmittal Report", "mnuReports", Hidden, true, true, true, nullptr},
    {196, M, "mnuMaternityEntry", "Maternity Data Entry", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {208, M, "mnuCF3MCP", "Maternity Care Package", "mnuClaimForm3", Kept, true, true, true, nullptr},
    {209, M, "mnuCF3NonMCP", "Non-Maternity Care Package", "mnuClaimForm3", Kept, true, true, true, nullptr},
    {210, M, "mnuViewResults", "View E&xam Results", "mnuDataEntry", Hidden, true, true, true, nullptr},
    {221, M, "mnuPreviousPatientAvailment", "View Previous Patient Availment", "mnuDataEntry", Disabled, true, true, true, nullptr},
    {222, M, "mnuPart4and5", "Part &4 and 5", "mnuReports", Hidden, true, true, true, nullptr},
    {261, M, "mnu_PatientLogs", "Patient Logs", "mnuOptions", Kept, true, kPatientLogsEnabled, true, nullptr},
    {262, M, "mnuBuildCaseRates", "Case &Rates", "mnuBuildFile", Kept, true, true, true, nullptr},
    {263, M, "mnu_ClaimProcessor", "Claim Processors", "mnuDataEntry", Kept, true, true, true, nullptr},
    {264, M, "mnu_PMRF", "PMRF", "mnuDataEntry", Kept, true, true, true, nullptr},
    {265, M, "mnu_PDD", "Philhealth Dialysis Database", "mnuBuildFile", Kept, true, true, true, nullptr},
    {266, M, "mnu_SOACompleteVerIII_NewFormat_PNF", "Version 5 -  PNF", "mnuSOAComplete", Kept, true, true, true, nullptr},
    {266, M, "mnu_SOACompleteVerIII_NewFormat_PNF_Complete", "Complete", "mnu_SOACompleteVerIII_NewFormat_PNF", Kept, false, true, false, nullptr},
    {273, M, "chkHemo", "Hemodialysis", "window", Kept, false, false, true, &G::blnAllowTagHemo},
    {274, M, "chkRT", "Radiotherapy", "window", Kept, false, false, true, &G::blnAllowTagRT},
    {275, M, "chkChemo", "Chemo", "window", Kept, false, false, true, &G::blnAllowTagChemo},
    {276, M, "mnuPHICCaseRates", "PHIC Case Rates", "mnu_CheckList", Kept, true, true, true, nullptr},
    {277, M, "mnu_RUVPoints", "RUV", "mnu_CheckList", Kept, true, true, true, nullptr},
};
// Rows are compared by position, so they must stand in the program's order, which ascends by ID.
// One ID may address several items and one item may answer to several IDs: 250 and 251 both reach
// mnuAgingPFAR, and each also reaches a child of its own. The holding menus are this window's, so
// mnuReports here is the item of ID 188. No row of this table carries a right flag, and flagsSetBy
// relies on that.
const MenuIdItem kReportListReference[] = {
    {38, R, "mnuMedDedClaims2", "&Davrelon Deductions/Claims Report", "mnuReports", Hidden, true, true, true, nullptr},
    {39, R, "mnuDetailed", "&Detailed", "mnuMedDedClaims2", Hidden, true, true, true, nullptr},
    {40, R, "mnuDedInpatient", "&In-Patient", "mnuDetailed", Hidden, true, true, true, nullptr},
    {41, R, "mnuDedOutPatient", "&Out-Patient", "mnuDetailed", Hidden, true, true, true, nullptr},
    {42, R, "mnuMedDedClaims", "&All", "mnuDetailed", Kept, true, true, true, nullptr},
    {43, R, "mnuDedSummary", "&Summary", "mnuMedDedClaims2", Kept, true, true, true, nullptr},
    {44, R, "mnuDedSummaryInPatient", "&In-Patient", "mnuDedSummary", Kept, true, true, true, nullptr},
    {45, R, "mnuDedSummaryOutPatient", "&Out-Patient", "mnuDedSummary", Kept, true, true, true, nullptr},
    {46, R, "mnuMedDedSummary", "&All", "mnuDedSummary", Kept, true, true, true, nullptr},
    {47, R, "mnuPaymentSummaryPHIC", "Summary of Payment", "mnuPaymentSummary", Hidden, true, true, true, nullptr},
    {48, R, "mnuPS", "Summary Report", "mnuPaySummary", Kept, true, true, true, nullptr},
    {49, R, "mnuPaymentRegister", "Payment Regis&ter", "mnuReports", Hidden, true, true, true, nullptr},
    {50, R, "mnuSkedperOR", "Schedule Of Underpayment Per OR", "mnuReports", Hidden, true, true, true, nullptr},
    {51, R, "mnuDMD", "Daily Davrelon Deductions", "mnuReports", Hidden, true, true, true, nullptr},
    {52, R, "mnuRS", "Receivable Status", "mnuReports", Hidden, true, true, true, nullptr},
    {53, R, "mnuAS", "Aging Support", "mnuRS", Hidden, true, true, true, nullptr},
    {54, R, "mnuUnderPaid", "&Underpaid Claims", "mnuAS", Hidden, true, true, true, nullptr},
    {55, R, "mnuOverPaidClaims", "&Overpaid Claims", "mnuAS", Hidden, true, true, true, nullptr},
    {56, R, "mnuFullyPaid", "&Fullypaid Claims", "mnuAS", Hidden, true, true, true, nullptr},
    {57, R, "mnuUnpaid", "Un&paid Claims", "mnuAS", Kept, true, true, true, nullptr},
    {58, R, "mnuUpdate", "Updated", "mnuRS", Kept, true, true, true, nullptr},
    {59, R, "mnuUnderpaidUpdated", "&Underpaid Claims", "mnuUpdate", Hidden, true, true, true, nullptr},
    {60, R, "mnuOverPaidUpdated", "&Overpaid Claims", "mnuUpdate", Hidden, true, true, true, nullptr},
    {61, R, "mnuFullyPaidUpdated", "&Fullypaid Claims", "mnuUpdate", Hidden, true, true, true, nullptr},
    {62, R, "mnuUpaidUpdated", "Un&paid Claims", "mnuUpdate", Kept, true, true, true, nullptr},
    {63, R, "mnuPossibleMed", "Possible Davrelon Charges", "mnuRS", Hidden, true, true, true, nullptr},
    {64, R, "mnuPMCUnpaid", "Unpaid Claims", "mnuPossibleMed", Hidden, true, true, true, nullptr},
    {65, R, "mnuPMCUnpaidbyYear", "Unpaid By Year", "mnuPossibleMed", Kept, true, true, true, nullptr},
    {66, R, "mnuDavrePaymentAccount", "Davrelon Payment", "mnuRS", Hidden, true, true, true, nullptr},
    {67, R, "mnuDavrepaymentUnpaid", "Underpaid Claims", "mnuDavrePaymentAccount", Hidden, true, true, true, nullptr},
    {68, R, "mnuDavrepaymentOverpaid", "Overpaid Claims", "mnuDavrePaymentAccount", Hidden, true, true, true, nullptr},
    {69, R, "mnuDavrepaymentFullypaid", "Fullypaid Claims", "mnuDavrePaymentAccount", Kept, true, true, true, nullptr},
    {70, R, "mnuDavrePaymentByPx", "Med. Payment by Patient", "mnuRS", Hidden, true, true, true, nullptr},
    {71, R, "mnuDavrePaymentByPxIndividual", "By Indvidual", "mnuDavrePaymentByPx", Kept, true, true, true, nullptr},
    {72, R, "mnuDavrePaymentByPxIndividualUnderpaid", "Underpaid Claims", "mnuDavrePaymentByPxIndividual", Kept, true, true, true, nullptr},
    {73, R, "mnuDavrePaymentByPxIndividualOverpaid", "Overpaid Claims", "mnuDavrePaymentByPxIndividual", Kept, true, true, true, nullptr},
    {74, R, "mnuDavrePaymentByPxIndividualFullypaid", "Fullypaid Claims", "mnuDavrePaymentByPxIndividual", Kept, true, true, true, nullptr},
    {75, R, "mnuDavrePaymentByPxCompany", "By Company", "mnuDavrePaymentByPx", Kept, true, true, true, nullptr},
    {76, R, "mnuDavrePaymentByPxCompanyUnderpaid", "Underpaid Claims", "mnuDavrePaymentByPxCompany", Hidden, true, true, true, nullptr},
    {77, R, "mnuDavrePaymentByPxCompanyOverpaid", "Overpaid Claims", "mnuDavrePaymentByPxCompany", Hidden, true, true, true, nullptr},
    {78, R, "mnuDavrePaymentByPxCompanyFullypaid", "Fullypaid Claims", "mnuDavrePaymentByPxCompany", Kept, true, true, true, nullptr},
    {79, R, "mnuDavrePaymentByPxAll", "Both", "mnuDavrePaymentByPx", Kept, true, true, true, nullptr},
    {80, R, "mnuDavrePaymentByPxUnpaid", "Underpaid Claims", "mnuDavrePaymentByPxAll", Kept, true, true, true, nullptr},
    {81, R, "mnuDavrePaymentByPxOverpaid", "Overpaid Claims", "mnuDavrePaymentByPxAll", Kept, true, true, true, nullptr},
    {82, R, "mnuDavrePaymentByPxFullypaid", "Fullypaid Claims", "mnuDavrePaymentByPxAll", Kept, true, true, true, nullptr},
    {83, R, "mnuDavrePaymentIndividualAccount", "Med. Payment by Individual Account", "mnuRS", Hidden, true, true, true, nullptr},
    {84, R, "mnuDavrepaymentbyIndividuaUnderpaid", "Underpaid Claims", "mnuDavrePaymentIndividualAccount", Hidden, true, true, true, nullptr},
    {85, R, "mnuDavrepaymentbyIndividualOverpaid", "Overpaid Claims", "mnuDavrePaymentIndividualAccount", Hidden, true, true, true, nullptr},
    {86, R, "mnuDavrepaymentbyIndividualFullypaid", "Fullypaid Claims", "mnuDavrePaymentIndividualAccount", Kept, true, true, true, nullptr},
    {87, R, "mnuDavrePaymentByCompany", "Med. Payment by Company ", "mnuRS", Kept, true, true, true, nullptr},
    {88, R, "mnuDavrepaymentbyCompanyUnderpaid", "Underpaid Claims", "mnuDavrePaymentByCompany", Kept, true, true, true, nullptr},
    {89, R, "mnuDavrepaymentbyCompanyOverpaid", "Overpaid Claims", "mnuDavrePaymentByCompany", Kept, true, true, true, nullptr},
    {90, R, "mnuDavrepaymentbyCompanyFullypaid", "Fullypaid Claims", "mnuDavrePaymentByCompany", Kept, true, true, true, nullptr},
    {91, R, "mnuAgingReport", "&Aging Report", "mnuReports", Hidden, true, true, true, nullptr},
    {92, R, "mnuARMemberType", "&by Member Type", "mnuAgingReport", Hidden, true, true, true, nullptr},
    {93, R, "mnuARMTY", "&Yearly (NEW)", "mnuARMemberType", Kept, true, true, true, nullptr},
    {94, R, "mnuARAll", "&All Patients", "mnuAgingReport", Kept, true, true, true, nullptr},
    {95, R, "mnuARAPY", "&Yearly", "mnuARAll", Kept, true, true, true, nullptr},
    {96, R, "mnuYearlyGroupedAging", "&Yearly (Grouped)", "mnuARAll", Kept, true, true, true, nullptr},
    {97, R, "mnuYearlyAgingSummary", "&Yearly (Summary)", "mnuARAll", Kept, true, true, true, nullptr},
    {98, R, "mnuARTrasmittalDate", "By Transmittal Date", "mnuAgingReport", Kept, true, true, true, nullptr},
    {99, R, "mnuARTDMemberType", "By MemberType (Yearly)", "mnuARTrasmittalDate", Kept, true, true, true, nullptr},
    {100, R, "mnuARTDAPYearly", "All Patient (Yearly)", "mnuARTrasmittalDate", Kept, true, true, true, nullptr},
    {101, R, "mnuARTDAPYearlyGrouped", "All Patient (Yearly Grouped)", "mnuARTrasmittalDate", Kept, true, true, true, nullptr},
    {102, R, "mnuARTDAPYearlySummary", "All Patient (Yearly Summary)", "mnuARTrasmittalDate", Kept, true, true, true, nullptr},
    {103, R, "mnuPHICLansing", "PHIC Lapsing Scheduler", "mnuReports", Hidden, true, true, true, nullptr},
    {104, R, "mnuDenied", "&Denied Claims", "mnuReports", Hidden, true, true, true, nullptr},
    {105, R, "mnuRefund", "&Refunded Claims", "mnuReports", Hidden, true, true, true, nullptr},
    {106, R, "mnuBlankForm2", "&Blank Form", "mnuReports", Hidden, true, true, true, nullptr},
    {107, R, "mnuBFNF", "&Form 2 New Format", "mnuBlankForm2", Kept, true, true, true, nullptr},
    {108, R, "mnuBFOF", "&Form 2 Old Format", "mnuBlankForm2", Kept, true, true, true, nullptr},
    {109, R, "mnuBlankForm4", "Form IV", "mnuBlankForm2", Kept, true, true, true, nullptr},
    {111, R, "mnuSummPHICUnderpaid", "Summary of PHIC Underpayment", "mnuReports", Hidden, true, true, true, nullptr},
    {112, R, "mnuMonthlyTransmittalRep", "Monthly Transmittal Report", "mnuReports", Hidden, true, true, true, nullptr},
    {113, R, "mnuDetailTransmittalRep", "Details of Monthly Transmittal", "mnuMonthlyTransmittalRep", Kept, true, true, true, nullptr},
    {114, R, "mnuSummaryTransmittalRep", "Summary of Monthly Transmittal", "mnuMonthlyTransmittalRep", Kept, true, true, true, nullptr},
    {115, R, "mnuMonthlyTransmittalList", "Monthly Transmittal List", "mnuMonthlyTransmittalRep", Kept, true, true, true, nullptr},
    {117, R, "mnuDOHYearly", "DOH  Report", "mnuReports", Hidden, true, true, true, nullptr},
    {118, R, "mnuPHICLicensing", "PHIC Licensing Report", "mnuReports", Hidden, true, true, true, nullptr},
    {119, R, "mnuDocPatientWithPhic", "Doctors Patient With PhilHealth", "mnuReports", Hidden, true, true, true, nullptr},
    {120, R, "mnuDocPatientWithPhicPerDoc", "Doctors Patient With PhilHealth per Doctor", "mnuReports", Hidden, true, true, true, nullptr},
    {121, R, "mnuQaulity", "Quality Objective Report", "mnuReports", Hidden, true, true, true, nullptr},
    {122, R, "mnuClaimStatus", "Claim Status", "mnuReports", Hidden, true, true, true, nullptr},
    {130, R, "mnuLogBooks", "&Logbooks", "", Hidden, true, true, true, nullptr},
    {131, R, "mnuNewPHIC", "NEW PHIC LogBook", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {132, R, "mnuNewPHICAdm", "Admission Logbook", "mnuNewPHIC", Hidden, true, true, true, nullptr},
    {133, R, "mnuERLogbook", "Emergency Room Logbook", "mnuNewPHIC", Kept, true, true, true, nullptr},
    {134, R, "mnuDavreloLogBook", "&Davrelon LogBook", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {135, R, "mnuDavrelonLogBook", "&Detailed", "mnuDavreloLogBook", Kept, true, true, true, nullptr},
    {137, R, "mnuLabLogbook", "&Laboratory Logbook", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {138, R, "mnuXrayLogBook", "&X-Ray LogBook", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {139, R, "mnuORLogbook", "&Operating Room Logbook", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {140, R, "mnuDailyClaims", "&Patient With Davrelon Claims (Daily Discharges)", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {141, R, "mnuDailyClaimsLogbook", "&Patient With Davrelon Claims (LogBook)", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {142, R, "mnuHospConsultants", "List of Hospital &Consultants", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {143, R, "mnuSummary", "Monthly Summary of Activities", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {148, R, "mnulistledger", "List of Patient Ledger", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {149, R, "mnulistHemo", "List of Hemodialysis Patient", "mnulistledger", Hidden, true, true, true, nullptr},
    {150, R, "mnuListChemo", "List of Chemotherapy Patient", "mnulistledger", Hidden, true, true, true, nullptr},
    {151, R, "mnulistRadio", "List of Radiotherapy Patient", "mnulistledger", Kept, true, true, true, nullptr},
    {152, R, "mnuFiledMedClaims", "Filed Davrelon Claims", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {153, R, "mnuFiledMedClaimsIn", "Inpatient", "mnuFiledMedClaims", Hidden, true, true, true, nullptr},
    {154, R, "mnuFiledMedClaimsOut", "Outpatient", "mnuFiledMedClaims", Kept, true, true, true, nullptr},
    {155, R, "mnuDailyDischarge", "Discharge on the Day", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {156, R, "mnuMonitoring", "Monitoring Report", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {157, R, "mnuUntaggedClaims", "Untagged PHIC Claims", "mnuMonitoring", Hidden, true, true, true, nullptr},
    {158, R, "mnuUnprintedClaims", "Unprinted Claims", "mnuMonitoring", Hidden, true, true, true, nullptr},
    {159, R, "mnuUnprintedClaimOut", "Inpatient", "mnuUnprintedClaims", Hidden, true, true, true, nullptr},
    {160, R, "mnuUnprintedClaimIN", "Outpatient", "mnuUnprintedClaims", Kept, true, true, true, nullptr},
    {161, R, "mnuUntransmittedClaims", "Unacted/Untransmitted  Claims", "mnuMonitoring", Kept, true, true, true, nullptr},
    {162, R, "mnuUntransmittedClaimsIN", "Inpatient", "mnuUntransmittedClaims", Kept, true, true, true, nullptr},
    {163, R, "mnuUntransmittedClaimsOP", "Outpatient", "mnuUntransmittedClaims", Kept, true, true, true, nullptr},
    {164, R, "mnuGenerateQO", "Generate Quality Objective", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {165, R, "mnuMonthlyStatistical", "Monthly Statistical Report", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {166, R, "mnuRefundCompany", "Refundable Patients Per Company", "mnuReports", Hidden, true, true, true, nullptr},
    {168, R, "mnuPaymentSum", "Payment Summary Report", "mnuPaySummary", Hidden, true, true, true, nullptr},
    {169, R, "mnuDMC", "Daily PhilHealth Summary", "mnuReports", Hidden, true, true, true, nullptr},
    {170, R, "mnuDMCIP", "In-Patient", "mnuDMC", Hidden, true, true, true, nullptr},
    {171, R, "mnuDMCOP", "Out-Patient", "mnuDMC", Kept, true, true, true, nullptr},
    {172, R, "mnuDoctorsReceivable", "Doctors Receivable", "mnuReports", Hidden, true, true, true, nullptr},
    {173, R, "mnuDocIn", "In - Patient", "mnuDoctorsReceivable", Hidden, true, true, true, nullptr},
    {174, R, "mnuDocOut", "Out - Patient", "mnuDoctorsReceivable", Hidden, true, true, true, nullptr},
    {175, R, "mnuPaymentSumDoc", "Payment Summary For Doctors", "mnu_PFPayments", Kept, true, true, true, nullptr},
    {176, R, "mnuDoctorsAll", "Payment Summary (SSS/OWWA/GSIS)", "mnu_PFPayments", Kept, true, true, true, nullptr},
    {178, R, "mnuTotalRec", "Total Davrelon Receivable", "mnuReports", Hidden, true, true, true, nullptr},
    {179, R, "mnuGeneralLedger", "General Ledger", "mnuReports", Hidden, true, true, true, nullptr},
    {180, R, "mnuMonthlyOR", "Monthly OR Reports", "mnuLogBooks", Hidden, true, true, true, nullptr},
    {181, R, "mnuNotYetTransmitted", "List of Untransmitted Claims", "mnuReports", Hidden, true, true, true, nullptr},
    {182, R, "mnuSortedbyDay", "Sorted by Last Day of Submission (Out Patient and In-Patient)", "mnuNotYetTransmitted", Hidden, true, true, true, nullptr},
    {183, R, "mnuSortedbyDoctor", "Sorted by Doctor", "mnuNotYetTransmitted", Kept, true, true, true, nullptr},
    {184, R, "mnuClassDavrelonClaims", "Classification of Davrelon Claims", "mnuReports", Hidden, true, true, true, nullptr},
    {185, R, "mnuPaySummary", "Payment Summary Report", "mnuReports", Hidden, true, true, true, nullptr},
    {186, R, "mnuSummPhilhealth", " Monthly Summary Report - Philhealth", "mnuReports", Hidden, true, true, true, nullptr},
    {188, R, "mnuReports", "Reports", "", Hidden, true, true, true, nullptr},
    {189, R, "mnuDailyPHICCensus", "Daily PHIC Census", "mnuReports", Hidden, true, true, true, nullptr},
    {190, R, "mnuDailyMedCensusIP", "&Inpatient", "mnuDailyPHICCensus", Kept, true, true, true, nullptr},
    {191, R, "mnuDailyMedCensusOP", "&Outpatient", "mnuDailyPHICCensus", Hidden, true, true, true, nullptr},
    {192, R, "mnuControlAndRefund", "Control And Refund", "mnuReports", Hidden, true, true, true, nullptr},
    {193, R, "mnuDavrelonLogBookSum", "Summary", "mnuDavreloLogBook", Kept, true, true, true, nullptr},
    {194, R, "mnuMonthlyPDPS", "Monthly PHIC Deduction and Payment Summary", "mnuReports", Hidden, true, true, true, nullptr},
    {195, R, "mnuPaymentSumByOR", "Payment Summary By OR Number", "mnuReports", Hidden, true, true, true, nullptr},
    {197, R, "mnuBlankForm1", "Form 1 New Format", "mnuBlankForm2", Kept, true, true, true, nullptr},
    {198, R, "mnuUnReceivedClaims", "Unreceived Claims", "mnuMonitoring", Kept, true, true, true, nullptr},
    {199, R, "mnuPaymentCollection", "Payment Collection Received", "mnuReports", Hidden, true, true, true, nullptr},
    {200, R, "mnuSpecialReports", "Special Reports", "", Hidden, true, true, true, nullptr},
    {201, R, "mnuBackLog", "Claims in Progress Report", "mnuSpecialReports", Hidden, true, true, true, nullptr},
    {202, R, "mnuClaimsPayment", "Claims Payment Performance", "mnuSpecialReports", Hidden, true, true, true, nullptr},
    {203, R, "mnuUnpaidRep", "Unpaid Report", "mnuSpecialReports", Hidden, true, true, true, nullptr},
    {204, R, "mnuUnderPaidRep", "Under Paid Report", "mnuUnderPaidRep_Menu", Hidden, true, true, true, nullptr},
    {205, R, "mnuUnallocatedPayment", "Unallocated Payment Report", "mnuSpecialReports", Hidden, true, true, false, nullptr},
    {206, R, "mnuCEWSPatientList", "CEWS Patient List", "mnuReports", Hidden, true, true, true, nullptr},
    {207, R, "mnuUnclaimRefunds", "PHIC Unclaimed Refunds", "mnuSpecialReports", Kept, true, true, true, nullptr},
    {212, R, "mnuPaymentAPVPosted", "Payments Per APV", "mnuReports", Hidden, true, true, true, nullptr},
    {213, R, "mnuPFPackage", "Package", "mnu_PFPackages", Hidden, true, true, true, nullptr},
    {214, R, "mnuPaymentAPVPosted", "Payments Per APV", "mnuReports", Hidden, true, true, true, nullptr},
    {215, R, "mnuRPA", "PhilHealth Adjustment", "mnuReports", Hidden, true, true, true, nullptr},
    {216, R, "mnuMembership", "Summary of PHIC Patients Based on Membership Category", "mnuReports", Hidden, true, true, true, nullptr},
    {217, R, "mnuSPO", "Summary of Patients with Operations", "mnuReports", Hidden, true, true, true, nullptr},
    {218, R, "mnuCreditMemo", "Credit Memo Report", "mnuReports", Hidden, true, true, true, nullptr},
    {219, R, "mnuClaimsWithoutPayments", "Claims Without Payments", "mnuReports", Hidden, true, true, true, nullptr},
    {220, R, "mnuCF2Tracking", "Claim Form 2 Print Tracking", "mnuReports", Hidden, true, true, true, nullptr},
    {224, R, "mnuServicePatients", "Service Patients", "mnuReports", Hidden, true, true, true, nullptr},
    {225, R, "mnuServicePatientsList", "Cover Letter of Service Patients", "mnuReports", Hidden, true, true, true, nullptr},
    {250, R, "mnuAgingPFAR", "Professional Fees Receivable", "mnuAgingReport", Hidden, true, true, true, nullptr},
    {250, R, "mnuAgingPFAR_Month", " Monthly", "mnuAgingPFAR", Kept, true, true, true, nullptr},
    {251, R, "mnuAgingPFAR", "Professional Fees Receivable", "mnuAgingReport", Hidden, true, true, true, nullptr},
    {251, R, "mnuAgingPFAR_Yearly", " Yearly", "mnuAgingPFAR", Kept, true, true, true, nullptr},
    {252, R, "mnu_PHICClaimsMonitoringReport", "PhilHealth Claims Monitoring Report", "mnuSpecialReports", Hidden, true, true, true, nullptr},
    {252, R, "mnu_PHICClaimsMonitoringReport_HB", "Hospital", "mnu_PHICClaimsMonitoringReport", Kept, true, true, true, nullptr},
    {253, R, "mnu_PHICClaimsMonitoringReport", "PhilHealth Claims Monitoring Report", "mnuSpecialReports", Hidden, true, true, true, nullptr},
    {253, R, "mnu_PHICClaimsMonitoringReport_PF", "Professional Fee", "mnu_PHICClaimsMonitoringReport", Kept, true, true, true, nullptr},
    {257, R, "mnu_PaymentsForUploading", "Payments For Uploading", "mnu_PFPayments", Hidden, true, true, true, nullptr},
    {257, R, "mnu_PaymentsForUploadingWithDeduction", "With Deduction", "mnu_PaymentsForUploading", Kept, true, true, true, nullptr},
    {258, R, "mnu_PaymentsForUploading", "Payments For Uploading", "mnu_PFPayments", Hidden, true, true, true, nullptr},
    {258, R, "mnu_PaymentsForUploadingWithoutDeduction", "Without Deduction", "mnu_PaymentsForUploading", Kept, true, true, true, nullptr},
};
// clang-format on

// IDs that address no item. The employee's row sets the flag (nullptr: nothing); the site's row
// sets it too where marked.
struct FlagOnlyReference {
    // These IDs appear in neither table above. A row for one of them must therefore leave every
    // item shown and enabled, and may change a flag at most.
    int id;
    // A null flag marks an ID that is known but has no effect at all, such as 136, 256 and 270.
    // The step tests then expect the same result as for an ID that does not exist.
    RightFlag flag;
    // Separates the two kinds of row. A withholding row for 254 clears its flag whether it comes
    // from the employee or the site, while one for 267 clears its flag only as an employee's row.
    bool siteRowSetsFlag;
};
// The order counts here too, because the test compares this list with the program's as two
// vectors.
const FlagOnlyReference kFlagOnlyReference[] = {
    {136, nullptr, false},
    {254, &G::blnRightTBDotsReceivable, true},
    {255, &G::blnRightTBDotsDoctorsReceivable, true},
    {256, nullptr, false},
    {259, &G::blnRightTBDotsDoctorsIn, true},
    {260, &G::blnRightTBDotsDoctorsOut, true},
    {267, &G::blnRightNewPFPayment, false},
    {268, &G::blnRightEditPayment, false},
    {269, &G::blnRightDeletePayment, false},
    {270, nullptr, false},
    {271, &G::blnRightRefundActivate, false},
    {272, &G::blnRightRefundSave, false},
};

// Site rows that act only while these items of the same window are visible.
struct GuardReference {
    // Must be an ID that shows at least one item in the tables above, since the guard test takes
    // the window of the guards from the first item the ID shows.
    int id;
    // Holds one or two names, the first guard before the second, because the program's side is
    // joined in that order. With two names both must be visible: the row of ID 78 does nothing if
    // either mnuRS or mnuDavrePaymentByPxCompany is hidden.
    QStringList items;
};
// A guard is not always the menu that holds the item, so this list cannot be derived from the
// tables. ID 163 sits under mnuUntransmittedClaims but waits for mnuMonitoring, and ID 193 sits
// under mnuDavreloLogBook but waits for mnuDavrelonLogBook, a different item whose name has one
// letter more.
const GuardReference kGuardReference[] = {
    {65, {"mnuPossibleMed"}},
    {69, {"mnuDavrePaymentAccount"}},
    {74, {"mnuDavrePaymentByPxIndividual"}},
    {78, {"mnuRS", "mnuDavrePaymentByPxCompany"}},
    {79, {"mnuDavrePaymentByPx"}},
    {82, {"mnuDavrePaymentByPx", "mnuDavrePaymentByPxAll"}},
    {86, {"mnuDavrePaymentIndividualAccount"}},
    {90, {"mnuDavrePaymentByCompany"}},
    {102, {"mnuAgingReport", "mnuARTrasmittalDate"}},
    {147, {"mnuPatientLedger"}},
    {151, {"mnulistledger"}},
    {154, {"mnuFiledMedClaims"}},
    {160, {"mnuUnprintedClaims"}},
    {161, {"mnuMonitoring"}},
    {163, {"mnuMonitoring"}},
    {171, {"mnuDMC"}},
    {176, {"mnuDoctorsReceivable"}},
    {183, {"mnuNotYetTransmitted"}},
    {190, {"mnuDailyPHICCensus"}},
    {191, {"mnuDailyPHICCensus"}},
    {193, {"mnuDavrelonLogBook"}},
    {198, {"mnuMonitoring"}},
};

// The site's row of ID 126 also shows or hides the menu that holds its item, before the item.
const char* const kShowAlso126 = "mnu_CheckList";

// Main-window items that the disable step disables although no ID addresses them.
const QStringList kAlwaysDisabledReference{"mnu_Employer", "mnuBF_PHICAccreOfDr"};

// Every right flag, and whether the disable step clears it.
struct FlagReference {
    // A pointer to a member of the flags object, not a flag value. The same entry can thus be used
    // to set the flag, read it, and recognise it in a row of the tables.
    RightFlag flag;
    // The flag's spelling as text. Sets of flags are compared by these names, so each name must be
    // unique and must belong to the member beside it, or a failure would point at the wrong flag.
    const char* name;
    // Concerns the disable step only. A false here does not protect the flag from a withholding
    // row: blnRightSOAComplete survives the disable step, yet an employee's row for ID 22 clears
    // it.
    bool cleared;
};
// A new member of RightFlags needs an entry here. Only listed flags are switched on before a step
// and looked at after it, and an unlisted one used in a table is printed as an unknown flag. Two
// entries are not cleared by the disable step, blnRightFeeAdjustment and blnRightSOAComplete, and
// no row of the reference sets the first of them.
const FlagReference kFlagReference[] = {
    {&G::blnRightDataEntry, "blnRightDataEntry", true},
    {&G::blnRightAutomaticComputation, "blnRightAutomaticComputation", true},
    {&G::blnRightFeeAdjustment, "blnRightFeeAdjustment", false},
    {&G::blnRightPaymentEntry, "blnRightPaymentEntry", true},
    {&G::blnRightSOAComplete, "blnRightSOAComplete", false},
    {&G::blnRightForm3And4, "blnRightForm3And4", true},
    {&G::blnRightForm2, "blnRightForm2", true},
    {&G::blnRightReason, "blnRightReason", true},
    {&G::blnRightIndividualTagging, "blnRightIndividualTagging", true},
    {&G::blnRightForm1, "blnRightForm1", true},
    {&G::blnRightTransmittalReport, "blnRightTransmittalReport", true},
    {&G::blnRightTBDotsReceivable, "blnRightTBDotsReceivable", true},
    {&G::blnRightTBDotsDoctorsReceivable, "blnRightTBDotsDoctorsReceivable", true},
    {&G::blnRightTBDotsDoctorsIn, "blnRightTBDotsDoctorsIn", true},
    {&G::blnRightTBDotsDoctorsOut, "blnRightTBDotsDoctorsOut", true},
    {&G::blnRightNewPFPayment, "blnRightNewPFPayment", true},
    {&G::blnRightEditPayment, "blnRightEditPayment", true},
    {&G::blnRightDeletePayment, "blnRightDeletePayment", true},
    {&G::blnRightRefundActivate, "blnRightRefundActivate", true},
    {&G::blnRightRefundSave, "blnRightRefundSave", true},
    {&G::blnAllowTagHemo, "blnAllowTagHemo", true},
    {&G::blnAllowTagRT, "blnAllowTagRT", true},
    {&G::blnAllowTagChemo, "blnAllowTagChemo", true},
};

// Finds the name by comparing member pointers along the flag table, because a member pointer has
// no readable form of its own.
QString flagName(RightFlag flag) {
    // Null is the normal case of a row without a flag. It has to be answered before the search, as
    // no entry is null and such a row would otherwise be reported as having an unknown flag.
    if (flag == nullptr) {
        return QStringLiteral("none");
    }
    for (const FlagReference& f : kFlagReference) {
        if (f.flag == flag) {
            return QLatin1String(f.name);
        }
    }
    // Reached when a row uses a flag that the table above lacks. The text matches no flag's name,
    // so in a set of cleared flags it stands out as a difference instead of being dropped.
    return QStringLiteral("an unknown flag");
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

// Turns a list into one line of text, so that a failed comparison prints readable names. The order
// of the list is kept and therefore becomes part of what is compared.
std::string joined(const QStringList& list) {
    return list.join(QStringLiteral(", ")).toStdString();
}

// A std::set is walked in sorted order, so two sets with the same members give the same text
// however they were filled. An empty set gives an empty text, which the step tests use to say that
// nothing changed.
std::string joined(const std::set<QString>& set) {
    return joined(QStringList(set.begin(), set.end()));
}

QString markName(HideMark mark) {
    // There is no default case, so a compiler that checks switches over enums can point out a mark
    // added later. Until it gets a case of its own, such a mark would be printed as kept.
    switch (mark) {
        case HideMark::Hidden:
            return QStringLiteral("hidden");
        case HideMark::Disabled:
            return QStringLiteral("disabled");
        case HideMark::Kept:
            break;
    }
    return QStringLiteral("kept");
}

// One row as text, so that a difference reads as the two rows side by side.
std::string describe(const MenuIdItem& m) {
    // Each arg call fills the lowest numbered places still open: first the ID, then the window,
    // then %3 to %6 together and %7 to %10 together. Qt reads %10 as place ten, not as %1 followed
    // by a zero. ID 205 ends in: hide hidden disable yes enable yes show no flag none. A new
    // column of MenuIdItem must be added here, or a difference in it would go unnoticed.
    return QStringLiteral(
               "%1 %2 %3 \"%4\" under \"%5\" hide %6 disable %7 enable %8 show %9 "
               "flag %10")
        .arg(m.id)
        .arg(m.window == M ? QStringLiteral("main") : QStringLiteral("report list"))
        .arg(QLatin1String(m.item), QLatin1String(m.caption), QLatin1String(m.under),
             markName(m.hide))
        .arg(QLatin1String(yesNo(m.disable)), QLatin1String(yesNo(m.enable)),
             QLatin1String(yesNo(m.show)), flagName(m.flag))
        .toStdString();
}

// Compares the two tables position by position as text. Both are turned into text first, so the
// loop below can deal with tables of different length.
void expectSameRows(std::span<const MenuIdItem> program, std::span<const MenuIdItem> reference) {
    std::vector<std::string> got;
    std::vector<std::string> want;
    for (const MenuIdItem& m : program) {
        got.push_back(describe(m));
    }
    for (const MenuIdItem& m : reference) {
        want.push_back(describe(m));
    }
    // Running to the longer length makes surplus rows on either side fail as well. With 84 rows in
    // one table and 85 in the other, row 84, counted from zero, is still compared.
    const size_t n = std::max(got.size(), want.size());
    for (size_t i = 0; i < n; ++i) {
        // The index is checked on each side before it is used, and a side that has run out gives a
        // placeholder: (missing) when the program lacks the row, (none) when the reference has no
        // such row. EXPECT lets the loop go on, so all differences are listed. One row left out in
        // the middle makes the rows after it differ too, so the first failure is the one to read.
        EXPECT_EQ(i < got.size() ? got[i] : "(missing)", i < want.size() ? want[i] : "(none)")
            << "row " << i;
    }
}

// Covers the main window's rows, among them the two rows of ID 266 and the check boxes of IDs 273
// to 275, which are held by the window and not by a menu.
TEST(MenuIdsReference, TheMainWindowTableIsTheReference) {
    expectSameRows(rights::mainWindowIds(), kMainReference);
}

// Covers the report list's rows. The window is part of each row's text, so a row that names the
// wrong window fails even when its ID and item agree.
TEST(MenuIdsReference, TheReportListTableIsTheReference) {
    expectSameRows(rights::reportListIds(), kReportListReference);
}

// Compares what the two item tables do not hold. Where the order of a list is part of the
// reference, vectors or lists are compared; guards and cleared flags go into a map and a set, so
// their order in the program is free.
TEST(MenuIdsReference, FlagOnlyIdsGuardsAndStepListsAreTheReference) {
    std::vector<std::string> got;
    std::vector<std::string> want;
    // One shared lambda formats both sides, so a difference in the text can only come from the
    // data. ID 267 gives: 267 blnRightNewPFPayment site no.
    const auto text = [](int id, RightFlag flag, bool site) {
        return QStringLiteral("%1 %2 site %3")
            .arg(id)
            .arg(flagName(flag), QLatin1String(yesNo(site)))
            .toStdString();
    };
    for (const rights::FlagOnlyId& f : rights::flagOnlyIds()) {
        got.push_back(text(f.id, f.flag, f.siteRowSetsFlag));
    }
    for (const FlagOnlyReference& f : kFlagOnlyReference) {
        want.push_back(text(f.id, f.flag, f.siteRowSetsFlag));
    }
    EXPECT_EQ(got, want);

    // Keyed by ID, so the guards compare equal whatever order the program lists them in, and a
    // failure prints the IDs with their items.
    std::map<int, std::string> guards;
    for (const rights::ShowGuard& g : rights::showGuards()) {
        QStringList items{QLatin1String(g.first)};
        // The second guard is optional and null when there is only one. It has to be tested before
        // it is added, or a row with a single guard would get an empty second name and differ from
        // the reference.
        if (g.second != nullptr) {
            items << QLatin1String(g.second);
        }
        guards[g.id] = joined(items);
    }
    std::map<int, std::string> guardReference;
    for (const GuardReference& g : kGuardReference) {
        guardReference[g.id] = joined(g.items);
    }
    EXPECT_EQ(guards, guardReference);

    // ASSERT and not EXPECT, because the lines below read element 0. With an empty list the test
    // has to stop here instead of reading past its end.
    ASSERT_EQ(rights::showAlso().size(), 1u);
    EXPECT_EQ(rights::showAlso()[0].id, 126);
    EXPECT_EQ(rights::showAlso()[0].window, M);
    // The item is a C string, so the characters must be compared. A plain equality would compare
    // two addresses, which may differ for the same text.
    EXPECT_STREQ(rights::showAlso()[0].item, kShowAlso126);

    QStringList alwaysDisabled;
    for (const char* name : rights::alwaysDisabledItems()) {
        alwaysDisabled << QLatin1String(name);
    }
    // Here the order is compared as well, since both sides are lists and not sets.
    EXPECT_EQ(joined(alwaysDisabled), joined(kAlwaysDisabledReference));

    // The program lists only the flags it clears, while the reference lists all flags with a mark.
    // Both are brought down to a set of names so that they can be compared.
    std::set<QString> cleared;
    for (RightFlag f : rights::clearedFlags()) {
        cleared.insert(flagName(f));
    }
    std::set<QString> clearedReference;
    for (const FlagReference& f : kFlagReference) {
        if (f.cleared) {
            clearedReference.insert(QLatin1String(f.name));
        }
    }
    EXPECT_EQ(joined(cleared), joined(clearedReference));
}

// ---- the steps, one ID at a time, against the reference ----

struct Target {
    // Part of the identity of an item, because both windows have an item named mnuReports. Without
    // it the two would fall together into one entry of the set and only one of them would be
    // switched on and watched.
    MenuWindow window;
    QString item;
    // Needed for keeping targets in a std::set. It orders by window first and by item within the
    // window, and two targets count as the same only when both parts agree.
    bool operator<(const Target& o) const {
        return std::tie(window, item) < std::tie(o.window, o.item);
    }
};

// The reference items for which the test holds.
template <class Test>
std::set<Target> referenceItems(Test test) {
    std::set<Target> items;
    // The two arrays differ in length and so in type. Wrapping each in a span gives them one
    // common type, which the braced list needs.
    for (const auto& table : {std::span<const MenuIdItem>(kMainReference),
                              std::span<const MenuIdItem>(kReportListReference)}) {
        for (const MenuIdItem& m : table) {
            if (test(m)) {
                // The set drops repeats, so an item that occurs in several rows is returned once
                // if any of its rows passes the test. mnuPaymentAPVPosted, listed under 212 and
                // 214, is one such item.
                items.insert({m.window, QLatin1String(m.item)});
            }
        }
    }
    return items;
}

// Every item the reference names, on both windows.
std::set<Target> everyItem() {
    // This is the list of items the fixture switches on and watches. An item touched by a step but
    // absent from this list would not be noticed.
    std::set<Target> all = referenceItems([](const MenuIdItem&) { return true; });
    // mnu_CheckList has no row of its own. It appears in the tables only as a holding menu, so it
    // must be added by hand for the row of ID 126 to be measurable. The always disabled items
    // below are added for the same reason.
    all.insert({M, QLatin1String(kShowAlso126)});
    for (const QString& name : kAlwaysDisabledReference) {
        all.insert({M, name});
    }
    return all;
}

// What a row of the ID reaches, by the reference: the items, then the flags.
std::set<Target> enabledBy(int id) {
    // Can be empty or hold several items. ID 266 gives two, while ID 273 gives none, because its
    // check box is shown by the site's row but not enabled by the employee's.
    return referenceItems([id](const MenuIdItem& m) { return m.id == id && m.enable; });
}

std::set<Target> shownBy(int id) {
    // Differs from enabledBy wherever the two columns differ. ID 266 gives only its first item
    // here, and ID 205 gives nothing although the employee's row enables its item.
    std::set<Target> items =
        referenceItems([id](const MenuIdItem& m) { return m.id == id && m.show; });
    // The extra menu of ID 126 belongs to the site's row only, so enabledBy has no such case. The
    // expected set is then mnuCompenseMed and mnu_CheckList.
    if (id == 126) {
        items.insert({M, QLatin1String(kShowAlso126)});
    }
    return items;
}

// An employee's row can set a flag through an item's row or through a flag-only ID, a site's row
// only through a marked flag-only ID. ID 9 gives blnRightIndividualTagging for the employee and
// nothing for the site.
std::set<QString> flagsSetBy(int id, bool siteRow) {
    std::set<QString> flags;
    if (!siteRow) {
        // Only the main window's table is searched, because no row of the report list's table has
        // a flag. If one ever gets a flag, that table must be searched here too.
        for (const MenuIdItem& m : kMainReference) {
            if (m.id == id && m.flag != nullptr) {
                flags.insert(flagName(m.flag));
            }
        }
    }
    for (const FlagOnlyReference& f : kFlagOnlyReference) {
        // The last condition lets every flag through for an employee's row, but only the marked
        // ones for a site's row. ID 254 passes in both cases, ID 271 only for the employee.
        if (f.id == id && f.flag != nullptr && (!siteRow || f.siteRowSetsFlag)) {
            flags.insert(flagName(f.flag));
        }
    }
    return flags;
}

// The names come out in the order of the set, window first and then item, so equal sets give equal
// text. The window itself is not printed.
std::string names(const std::set<Target>& items) {
    QStringList list;
    for (const Target& t : items) {
        list << t.item;
    }
    return joined(list);
}

// Measures a step by what it turns off. A test calls allOn, runs one step, and then reads
// hiddenNow, disabledNow and flagsNowFalse, which change nothing themselves and may be called in
// any order.
class MenuIdsReferenceSteps : public testing_support::RightsTest {
  protected:
    void SetUp() override {
        // The base class sets up first, as it provides the window functions called next. Their
        // results are not used: they are called for their effect, so that both windows are there
        // before a test looks up items.
        RightsTest::SetUp();
        mainWindow();
        reportList();
    }

    // Every item shown and enabled, every flag True: a step's withholding row then shows what
    // it reaches by what it turns off.
    void allOn() {
        for (const Target& t : all_) {
            QObject* o = item(t.window, t.item);
            // Menu items are actions and the check boxes of IDs 273 to 275 are widgets. Their
            // common base QObject has neither Enabled nor Visible, so each kind needs its own
            // cast. An object of another kind is passed over, and so is a null pointer, for which
            // qobject_cast returns null.
            if (auto* a = qobject_cast<QAction*>(o)) {
                a->setEnabled(true);
                a->setVisible(true);
            } else if (auto* w = qobject_cast<QWidget*>(o)) {
                w->setEnabled(true);
                w->setVisible(true);
            }
        }
        for (const FlagReference& f : kFlagReference) {
            // The dot in f.flag binds tighter than the .* operator, so the entry's member pointer
            // is read first and then applied to the flags object. The steps change this same
            // object, which is how their effect can be read back afterwards.
            state::rightFlags().*f.flag = true;
        }
    }

    // Looks at the watched items only. Each item counts by its own state and not by that of the
    // menu holding it: the tests expect mnuRS alone in this set when only mnuRS has been hidden.
    std::set<Target> hiddenNow() {
        std::set<Target> items;
        for (const Target& t : all_) {
            if (!visible(t.window, t.item)) {
                items.insert(t);
            }
        }
        return items;
    }

    // The counterpart for Enabled. It is read apart from visibility so that a test can also show
    // that a step left the other property alone.
    std::set<Target> disabledNow() {
        std::set<Target> items;
        for (const Target& t : all_) {
            if (!enabled(t.window, t.item)) {
                items.insert(t);
            }
        }
        return items;
    }

    // Returns names and not member pointers, because member pointers cannot be ordered and so
    // cannot be kept in a std::set. It can be static since the flags do not belong to the fixture.
    static std::set<QString> flagsNowFalse() {
        std::set<QString> flags;
        for (const FlagReference& f : kFlagReference) {
            if (!(state::rightFlags().*f.flag)) {
                flags.insert(QLatin1String(f.name));
            }
        }
        return flags;
    }

    static data::RecordSet withholdingRow(int id) {
        data::RecordSet rs(
            {QStringLiteral("EmployeeID"), QStringLiteral("MenuID"), QStringLiteral("Status")});
        // One row with Status 0, the value that withholds the right. The ID goes in as text and
        // the status as a number. The same row serves as an employee's row and as a site's row;
        // which one it is depends only on the method it is handed to.
        rs.addRow({QStringLiteral("EMP1"), QString::number(id), 0});
        return rs;
    }

    // Every ID of the space, and some beyond it.
    static std::vector<int> idsToTry() {
        // 0, 278 and 300 lie outside the range of the tables, and the loop adds the gaps inside
        // it, such as 223 and 226 to 249. For these the expected sets come out empty, so the test
        // also proves that an ID without a row changes nothing.
        std::vector<int> ids{0, 278, 300};
        for (int id = 1; id <= 277; ++id) {
            ids.push_back(id);
        }
        return ids;
    }

    // Filled when the fixture object is made, which googletest does anew for each test, so it is
    // ready before SetUp runs. Being const, it gives the three steps of a measurement the same
    // list to work on.
    const std::set<Target> all_ = everyItem();
};

// A withholding row of an employee disables exactly the ID's items and clears exactly its flag;
// a withholding site row hides exactly the ID's items (its guards being visible) and clears
// exactly the flag the site's row sets.
TEST_F(MenuIdsReferenceSteps, EachRowReachesTheReferenceItemsAndFlags) {
    rights::UserSetting& u = rights::objUserSetting();
    // The employee's rows are tried first, then the site's. With 280 IDs each this makes 560
    // measurements in one test.
    for (const bool siteRow : {false, true}) {
        for (int id : idsToTry()) {
            // Adds the kind of row and the ID to each failure inside the loop. Without it the
            // message would list items but not say which of the many rows went wrong.
            SCOPED_TRACE(testing::Message() << (siteRow ? "site " : "employee ") << id);
            // Has to be repeated for each ID, or the items turned off by the previous row would be
            // counted for this one. It also makes every guard visible, so that the guarded site
            // rows act here.
            allOn();
            if (siteRow) {
                u.applySiteRows(withholdingRow(id));
                EXPECT_EQ(names(hiddenNow()), names(shownBy(id)));
                // A site's row must not touch Enabled, just as an employee's row must not touch
                // Visible in the other branch. A row that did both would fail here even though it
                // reached the right items.
                EXPECT_EQ(names(disabledNow()), "");
            } else {
                u.applyEmployeeRows(withholdingRow(id));
                EXPECT_EQ(names(disabledNow()), names(enabledBy(id)));
                EXPECT_EQ(names(hiddenNow()), "");
            }
            // Common to both kinds of row. For the site's row of ID 1 the expected text is empty,
            // while the employee's row of the same ID must clear blnRightDataEntry.
            EXPECT_EQ(joined(flagsNowFalse()), joined(flagsSetBy(id, siteRow)));
        }
    }
}

// A guarded site row changes nothing while any one of its guards is hidden.
TEST_F(MenuIdsReferenceSteps, GuardedSiteRowsWaitForEachOfTheirGuards) {
    rights::UserSetting& u = rights::objUserSetting();
    for (const GuardReference& g : kGuardReference) {
        // The window is copied out before the temporary set is destroyed at the end of the
        // statement. Reading the first element needs a set that is not empty, which holds as each
        // guarded ID shows an item.
        const MenuWindow window = shownBy(g.id).begin()->window;
        // Guards are hidden one at a time, so that with two guards each is shown to be enough to
        // stop the row. ID 102 is run once with mnuAgingReport hidden and once with
        // mnuARTrasmittalDate hidden.
        for (const QString& guard : g.items) {
            SCOPED_TRACE(testing::Message() << g.id << " " << guard.toStdString());
            // Shows the guard of the previous round again. Otherwise two guards would be hidden in
            // the second round, and it would no longer be clear which one held the row back.
            allOn();
            auto* a = qobject_cast<QAction*>(item(window, guard));
            // Stops the test if the guard is not an action on that window, because the next line
            // uses the pointer.
            ASSERT_NE(a, nullptr);
            a->setVisible(false);
            u.applySiteRows(withholdingRow(g.id));
            // The guard hidden by the test itself must be the only hidden item. If the row had
            // acted, its own item would be listed as well: for ID 65 that would be
            // mnuPMCUnpaidbyYear beside mnuPossibleMed.
            EXPECT_EQ(names(hiddenNow()), guard.toStdString());
        }
    }
}

// The hide and the disable step touch exactly the items and flags the reference marks.
TEST_F(MenuIdsReferenceSteps, HideAndDisableStepsFollowTheReferenceMarks) {
    rights::UserSetting& u = rights::objUserSetting();
    allOn();
    u.Initialize_MenuVisibility();
    // An item is expected here if any of its rows is marked Hidden, and Kept items must not
    // appear. Both windows are checked, since the reference items are taken from both tables.
    EXPECT_EQ(names(hiddenNow()),
              names(referenceItems([](const MenuIdItem& m) { return m.hide == Hidden; })));
    // The items marked Disabled must lose Enabled and nothing else may, so an item that was hidden
    // still has to count as enabled.
    EXPECT_EQ(names(disabledNow()),
              names(referenceItems([](const MenuIdItem& m) { return m.hide == Disabled; })));
    // The hide step works on items alone. Clearing the flags belongs to the disable step, so all
    // flags must still be true at this point.
    EXPECT_EQ(joined(flagsNowFalse()), "");

    // The items hidden or disabled by the first step are switched on again, so that the disable
    // step is measured from the same start and not on top of the hide step.
    allOn();
    u.Initialize_Menu();
    // Takes the disable column and not the hide mark. Six main-window rows are exempt and must
    // stay enabled: mnuSOAComplete, mnuOptions, the Complete item of ID 266, and the three check
    // boxes.
    std::set<Target> disabled = referenceItems([](const MenuIdItem& m) { return m.disable; });
    for (const QString& name : kAlwaysDisabledReference) {
        // These items have no row in the tables, so the column cannot bring them in. The step
        // disables them all the same, and without this addition they would be reported as
        // unexpected.
        disabled.insert({M, name});
    }
    // The disable step must leave visibility alone, the reverse of what was shown for the hide
    // step's hidden items.
    EXPECT_EQ(names(hiddenNow()), "");
    EXPECT_EQ(names(disabledNow()), names(disabled));
    std::set<QString> cleared;
    for (const FlagReference& f : kFlagReference) {
        if (f.cleared) {
            cleared.insert(QLatin1String(f.name));
        }
    }
    // Everything but the two unmarked flags must have been cleared. A flag cleared by mistake and
    // a flag forgotten by the step both show up, since the two full lists of names are compared.
    EXPECT_EQ(joined(flagsNowFalse()), joined(cleared));
}

}  // namespace
