/*
 * Turns a hospital's site code into a profile of the choices in which that hospital departs from
 * the default way of working. A table pairs each code with one function; siteProfileFor() starts
 * from a default-built profile, finds the code and lets its function overwrite the fields that
 * differ. site() keeps one such profile for the code in the shared hospital state and rebuilds it
 * when that code changes, so callers need no set-up step of their own. A code outside the table
 * still gets a usable profile: the default one, with known set to false.
 */
#include "state/SiteProfile.h"

#include "state/DemoSite.h"
#include "state/Hospital.h"

#include <QSet>
#include <QtGlobal>
#include <map>

namespace state {

namespace {

using Ways = void (*)(SiteProfile&);

// What each hospital does differently from the default profile: one function per site, one line
// per decision inside it.
void waysBIZUL(SiteProfile& p) {
    // Fields that a function does not name keep the value of a default-built profile, so a changed
    // default reaches each site that does not set the field.
    p.chargesShowBenefitPackageTotal = true;
    p.partsShowHospitalNumberAndRoom = true;
    p.partsAccountNumberIsCompany = true;
    p.partsShowConfinement = true;
    p.partsShowAdmissionAndDischargeDates = true;
    // Set to false because here the departure is to go without the behaviour, where the other
    // lines of this function switch something on.
    p.transmittalSeveralNumbersOpenBatches = false;
    p.claimsLogbookPreparedByServer = true;
}

void waysDAQ(SiteProfile& p) {
    (void)p;
    p.rightsEditorAsksDepartmentPassword = true;
}

void waysDUZF(SiteProfile& p) {
    p.receivableReportsRoutedByKind = true;
}

void waysEKWQ(SiteProfile& p) {
    p.outPatientDischargeTimeEditable = true;
    p.form2AgeAsStored = true;
}

void waysFEXOR(SiteProfile& p) {
    p.inPatientHistoryOnOpening = true;
    p.doctorPaymentAlwaysPostedToRegister = true;
    // The field holds a single choice, so a site has one source for the receipt's amount; waysJYB
    // picks the same one.
    p.insurerReceipts = InsurerReceipts::LumpSumRegister;
    p.viewerExportsReportFiveOfTypeFour = true;
    p.form2PackageTotalAddsDoctorsFees = true;
    // Part V has two switches, this one for Claim Form 2 and the next for the main window.
    // Changing one leaves the other as it is.
    p.form2PrintsPartV = false;
    p.mainWindowPrintsClaimPartV = false;
    p.form2OldFormsShowMembership = false;
    p.transmittalNumbering = TransmittalNumbering::YearAndRunningNumber;
    p.transmittalsKeptApartByCancerTreatment = true;
    p.distributionPrintsPlainParts34 = true;
}

void waysGOXT(SiteProfile& p) {
    p.newFormatPartsThroughSecondViewer = true;
    p.printsNamePreparer = true;
    p.transmittalTypeListShowsFirstTen = true;
    p.paymentTax = PaymentTax::NoTax;
}

// A site code of its own, distinct from GOXT.
void waysGOXTRevised(SiteProfile& p) {
    // The only departure for this code: nothing from waysGOXT is applied, so a change there does
    // not reach this site.
    p.transmittalNumbering = TransmittalNumbering::ByTransmittalType;
}

void waysHYRB(SiteProfile& p) {
    p.summarySignedByAdministrator = true;
    p.transmittalListShowsMemberAndConfinement = true;
}

void waysJYB(SiteProfile& p) {
    p.insurerReceipts = InsurerReceipts::LumpSumRegister;
    p.viewerExportsEveryReport = true;
    p.transmittalsGroupedByCaseType = true;
    p.transmittalTypeListShowsFirstTen = true;
    p.transmittalLetterShowsTrackingNumber = true;
    p.transmittalLetterShowsPatientType = true;
}

// Each assignment here is repeated with the same value in waysQTB. Neither function calls the
// other, so a change meant for both sites has to be made in both.
void waysKORVAN(SiteProfile& p) {
    p.claimKeepsTransmittalCategory = true;
    p.chargesShowBenefitPackageTotal = true;
    p.outPatientDischargeTimeEditable = true;
    p.dischargeAlwaysEditable = true;
    p.tentativeRowsKeepMemberType = true;
    p.caseRatesAllocatedByHand = true;
    p.emptyDoctorFeesFilledByRvu = false;
    p.claimPartsCarryConfinementDetails = true;
    p.oldFormatPartsCarryAccountDetails = true;
    p.partsShowHospitalNumberAndRoom = true;
    // The parts' account number has two fields, this one and partsAccountNumberIsConfinement,
    // which waysYV sets. No site sets both; keep it so when adding one.
    p.partsAccountNumberIsCompany = true;
    p.partsShowConfinement = true;
    p.partsShowAdmissionAndDischargeDates = true;
    p.viewerExportsPaymentRegisterByDate = true;
    p.form2LabelsPhysicianFeeLines = true;
    p.form2OutPatientHasNoConfinementDays = true;
    p.statementIsSummarized = true;
    p.transmittalsKeptApartByPbefCode = true;
    p.transmittalsKeptApartByMemberSubType = true;
    p.transmittalLetterShowsPatientType = true;
    p.paymentTax = PaymentTax::TypedByHand;
    p.summaryReportFromReceivablesDialog = true;
    p.logbooksInOwnFormat = true;
    p.receivableReportsRoutedByKind = true;
    p.claimsLogbookPreparedByServer = true;
    p.claimsLogbookTakesUserAndPeriod = true;
    p.tentativePartsCarryConfinementDetails = true;
    p.registerPeriodWithReceipts = true;
}

// The times and dates that may be edited are separate fields for in-patients, out-patients and the
// oldest entry, so each has to be switched on by itself.
void waysKVW(SiteProfile& p) {
    p.oldestEntryDischargeTimeEditable = true;
    p.inPatientAdmissionTimeEditable = true;
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    p.doctorPaymentClosesWhenSaved = true;
    p.insurerReceipts = InsurerReceipts::CashMedicalAndProfessionalFees;
    p.exemptFromAnnualDaysLimit = true;
    p.doctorsClearedBeforeFeesSaved = true;
    p.viewerExportsReportsTwelveAndSeventeen = true;
    p.paymentSummaryFromDeductionsDialog = true;
    p.receivableReportsRoutedByKind = true;
}

// Shares three of its parts settings with waysBIZUL but leaves partsShowAdmissionAndDischargeDates
// at its default.
void waysNOVU(SiteProfile& p) {
    p.partsShowHospitalNumberAndRoom = true;
    p.partsAccountNumberIsCompany = true;
    p.partsShowConfinement = true;
    p.partsShowDrugAndOtherBenefits = true;
}

void waysOVYRK(SiteProfile& p) {
    // The search choice and the period setting below are independent fields: waysYRQ sets only the
    // first, waysKORVAN and waysQTB only the second.
    p.registerSearch = RegisterSearch::ReceiptsOrVouchers;
    p.registerPeriodWithReceipts = true;
}

void waysPRUV(SiteProfile& p) {
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    p.rightsEditorAsksDepartmentPassword = true;
    p.part34ByNewbornAndDistribution = true;
    p.part34NotFromOpening = true;
    p.distributionOffersAllCategories = true;
    p.nonCompensableByNewProcedure = true;
    p.doctorsBillLinesRemovedOnSave = true;
    p.nonPackageClaimPartsOnOldLayout = true;
    // Among the Claim Form 2 lines of this function, this one and form2PrintsPatientColumns are
    // set to false; the others are set to true.
    p.form2NumbersItsPages = false;
    p.form2ShowsPatientShareOfEachFee = true;
    p.form2OldFormsOnOwnLayout = true;
    p.form2PrintsPatientColumns = false;
    p.form2PrintsDiagnosisPageAndPartsApart = true;
    p.form2ShowsPackageAmounts = true;
    p.form2PackageTotalAddsDoctorsFees = true;
    p.newbornPackagePrintsPlainParts = true;
    p.transmittalLetterNumberTypedByClerk = true;
}

// Holds all that waysKORVAN sets and three more: pickedCaseRateLeftToAllocate,
// form2PrintMarksClaimPrinted and form2NumbersItsPages, the last two as false.
void waysQTB(SiteProfile& p) {
    p.claimKeepsTransmittalCategory = true;
    p.chargesShowBenefitPackageTotal = true;
    p.outPatientDischargeTimeEditable = true;
    p.dischargeAlwaysEditable = true;
    p.tentativeRowsKeepMemberType = true;
    p.caseRatesAllocatedByHand = true;
    p.pickedCaseRateLeftToAllocate = true;
    p.emptyDoctorFeesFilledByRvu = false;
    p.claimPartsCarryConfinementDetails = true;
    p.oldFormatPartsCarryAccountDetails = true;
    p.partsShowHospitalNumberAndRoom = true;
    p.partsAccountNumberIsCompany = true;
    p.partsShowConfinement = true;
    p.partsShowAdmissionAndDischargeDates = true;
    p.viewerExportsPaymentRegisterByDate = true;
    p.form2PrintMarksClaimPrinted = false;
    p.form2NumbersItsPages = false;
    p.form2LabelsPhysicianFeeLines = true;
    p.form2OutPatientHasNoConfinementDays = true;
    p.statementIsSummarized = true;
    p.transmittalsKeptApartByPbefCode = true;
    p.transmittalsKeptApartByMemberSubType = true;
    p.transmittalLetterShowsPatientType = true;
    p.paymentTax = PaymentTax::TypedByHand;
    p.summaryReportFromReceivablesDialog = true;
    p.logbooksInOwnFormat = true;
    p.receivableReportsRoutedByKind = true;
    p.claimsLogbookPreparedByServer = true;
    p.claimsLogbookTakesUserAndPeriod = true;
    p.tentativePartsCarryConfinementDetails = true;
    p.registerPeriodWithReceipts = true;
}

void waysTGY(SiteProfile& p) {
    p.entryActualFeeFollowsShares = true;
    p.entrySkipsRecordsDiagnosis = true;
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    p.transmittalLetterIgnoresPbef = true;
    p.claimsLogbookPreparedByServer = true;
    // Separate from the line above: waysBIZUL sets only claimsLogbookPreparedByServer and waysZOPH
    // only this one.
    p.claimsLogbookTakesUserAndPeriod = true;
    p.summaryLogbookPreparedByServer = true;
}

void waysVEQUTZ(SiteProfile& p) {
    p.recordsDiagnosisAddsPatientHistory = true;
    p.emptyDoctorFeesFilledByRvu = false;
    p.doctorFeesRuledByDays = true;
    p.form2MaternityTotalLeavesOutPackageCharges = true;
    p.outPatientRvuFeeKeptWithActual = true;
}

void waysWIBE(SiteProfile& p) {
    (void)p;
    p.transmittalOffersClaimPicker = false;
}

void waysWUFT(SiteProfile& p) {
    p.oldestEntryDischargeTimeEditable = true;
    p.dischargeTimeKeptForInPatients = true;
    p.entryShowsStoredDischarge = true;
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    p.computationOffersPackageBox = true;
    p.companyAccountLookedUpOnSave = true;
    p.form2ShowsPackageAmounts = true;
}

void waysXWF(SiteProfile& p) {
    p.form2PrintAsksUnprintedList = true;
    // The quality objective takes three fields in this function: this one,
    // computationUpdatesQualityObjective and transmittalRecordsQualityObjectives. Setting one does
    // not set the others.
    p.tracksQualityObjective = true;
    p.cashMedicinesLeaveOutOutsidePurchases = true;
    p.recordsDiagnosisTextHoldsCodes = true;
    p.outPatientDischargeTimeEditable = true;
    p.outPatientDoctorServiceShowsVisitDates = true;
    p.caseTypeStartsUnchosen = true;
    p.doctorFeesKeptAsTyped = true;
    p.computationOffersPackageBox = true;
    p.computationUpdatesQualityObjective = true;
    p.claimFormsShowCashMedicines = true;
    p.form2LongServicesSeeAttached = true;
    p.form2ShowsDoctorDates = true;
    p.form2SurgeonLineShowsOperationDate = false;
    p.form2NumbersItsPages = false;
    p.transmittalOffersOtherPatientKind = true;
    p.transmittalTellsPhilHealthReceivedDate = true;
    p.transmittalRecordsQualityObjectives = true;
    p.buildFileTogglesNotCompensableEquipment = true;
    p.agingSupportByPatientType = true;
}

void waysYRQ(SiteProfile& p) {
    p.inPatientDischargeEditable = true;
    p.outPatientDischargeTimeEditable = true;
    p.receiptUseCountsPaymentsNetOfTax = true;
    // Not the same field as form2PackageTotalAddsDoctorsFees, which waysFEXOR and waysPRUV set.
    p.form2PackageTotalAddsBilledDoctors = true;
    p.transmittalLetterShowsPatientType = true;
    p.receivableReportsRoutedByKind = true;
    p.registerSearch = RegisterSearch::ReceiptsOrDates;
}

void waysYV(SiteProfile& p) {
    p.claimEntryFromAdmissionTabs = true;
    p.caseRateSpreadWithDoctorsFee = true;
    p.packageGridTakesServerAmounts = true;
    p.claimPartsCarryConfinementDetails = true;
    p.claimPartsStayForm3And4 = true;
    p.partsShowHospitalNumberAndRoom = true;
    p.partsAccountNumberIsConfinement = true;
    p.partsShowConfinement = true;
    p.partsShowAdmissionAndDischargeDates = true;
    // The tax choice is one enum value, so it replaces the default instead of adding to it.
    p.paymentTax = PaymentTax::TwoPercentWhileTyping;
    p.tentativePartsCarryConfinementDetails = true;
}

void waysZANTOQ(SiteProfile& p) {
    p.lockScreenShowsOwnLogo = true;
    p.rightsEditorAsksDepartmentPassword = true;
    p.insurerReceipts = InsurerReceipts::CheckPaymentsOfInsurerAccount;
    p.receivableReportsRoutedByKind = true;
}

void waysZOPH(SiteProfile& p) {
    p.form2PaymentOptionsShown = true;
    p.mainWindowPrintsCreditMemo = true;
    p.rightsEditorAsksDepartmentPassword = true;
    p.insurerReceiptNumberEndsWithN = true;
    p.insurerReceipts = InsurerReceipts::CheckAmountOfAnyReceipt;
    p.emergencyVisitComputedAsInPatient = true;
    p.caseRatePickLeavesCommands = true;
    p.computationShowsCreditMemo = true;
    p.emergencyVisitRatedOnServerDate = true;
    p.claimPartsCarryConfinementDetails = true;
    // Set here without partsShowHospitalNumberAndRoom, which the other sites that show the
    // confinement also set.
    p.partsShowConfinement = true;
    p.form2ShowsDialysisAndBloodDetails = true;
    p.transmittalsGroupedByCaseType = true;
    p.transmittalsKeptApartByHemodialysisAndVoluntary = true;
    p.transmittalThirdMemberTypeListsFeeForService = true;
    p.transmittalWithoutTypeTakesFirstType = true;
    p.transmittalPickedClaimsSkipGroupCheck = true;
    p.receivableReportsRoutedByKind = true;
    p.claimsLogbookTakesUserAndPeriod = true;
    p.registerPrintsPaymentSummary = true;
}

// Built once, on the first call, and never changed afterwards. A new site needs both its function
// and an entry here, since the function is reached only through this map. Each code may appear
// once: with a repeated key the map keeps a single entry.
const std::map<QString, Ways>& table() {
    // clang-format off
    static const std::map<QString, Ways> entries = {
        {"BIZUL", waysBIZUL},   {"DAQ", waysDAQ},   {"EKWQ", waysEKWQ},     {"FEXOR", waysFEXOR},
        {"GOXT", waysGOXT},     {"HYRB", waysHYRB}, {"JYB", waysJYB},       {"KORVAN", waysKORVAN},
        {"KVW", waysKVW},       {"NOVU", waysNOVU}, {"OVYRK", waysOVYRK},   {"PRUV", waysPRUV},
        {"QTB", waysQTB},       {"TGY", waysTGY},   {"VEQUTZ", waysVEQUTZ}, {"WIBE", waysWIBE},
        {"WUFT", waysWUFT},     {"XWF", waysXWF},   {"YRQ", waysYRQ},       {"YV", waysYV},
        {"ZANTOQ", waysZANTOQ}, {"ZOPH", waysZOPH},
        {"GOXT-Revised", waysGOXTRevised},
        {"DUZF", waysDUZF},
    };
    // clang-format on
    return entries;
}

}  // namespace

// Returns a profile by value, so the caller may change its copy freely. For "OVYRK" the default
// profile gets its site code, then waysOVYRK sets two fields and the profile is returned at once.
// For "ovyrk" the lookup finds nothing, and the default profile comes back with known set to
// false.
SiteProfile siteProfileFor(const QString& siteCode) {
    SiteProfile profile;
    profile.siteCode = siteCode;
    const auto& entries = table();
    // Site codes are compared exactly, letter case included.
    const auto it = entries.find(siteCode);
    if (it != entries.end()) {
        it->second(profile);
        return profile;
    }
    // This also holds for an empty code and for the demo site, neither of which has an entry in
    // the table.
    profile.known = false;
    static QSet<QString> logged;
    // The set lives as long as the program, so an unknown code is reported once, however often its
    // profile is asked for. Trimming serves only to recognise a blank code: " YV" with a leading
    // space is not blank, does not match "YV" and is reported as unknown.
    if (!siteCode.trimmed().isEmpty() && siteCode != demoSiteCode() && !logged.contains(siteCode)) {
        logged.insert(siteCode);
        qInfo("Site code \"%s\" is not in the table of hospitals; it works the default way.",
              qUtf8Printable(siteCode));
    }
    return profile;
}

// The codes come in the map's key order, not in the order they are written in the table: "DUZF",
// entered last, follows "DAQ". The demo site's code is not among them.
QStringList knownSiteCodes() {
    QStringList codes;
    for (const auto& [code, ways] : table()) {
        codes << code;
    }
    return codes;
}

// The profile for the hospital's present site code. The reference always names the same object,
// which is overwritten when the code changes, so a caller that must keep the old choices has to
// copy them.
const SiteProfile& site() {
    // Starts as the profile of an empty code, which is already right when no site code has been
    // set.
    static SiteProfile current = siteProfileFor(QString());
    const QString& code = hospital().strSiteCode;
    // Comparing on each call lets a code loaded at start-up, or put back by resetGlobals(), take
    // effect without a notice. If the code goes from empty to "YV", the next call rebuilds the
    // profile and later calls reuse it.
    if (current.siteCode != code) {
        current = siteProfileFor(code);
    }
    return current;
}

}  // namespace state
