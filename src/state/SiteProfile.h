#pragma once

#include <QString>
#include <QStringList>

#include "state/InsurerReceipts.h"
#include "state/PaymentTax.h"
#include "state/RegisterSearch.h"

namespace state {

// How a hospital numbers its transmittals.
enum class TransmittalNumbering {
    // One counter for ordinary and one for refiled transmittals, the next number to give.
    Counter,
    // The server's year and a running number shared by ordinary and refiled transmittals.
    YearAndRunningNumber,
    // A counter for each transmittal type (fee for service, case rate), ordinary and refiled.
    ByTransmittalType,
};

// What a hospital does its own way. Each member names one decision in the office's words; two
// hospitals that work alike share the member's value. The program reads these members, never the
// site code itself: a new hospital is one entry in the table of SiteProfile.cpp.
//
// Members are grouped by the part of the program that reads them. Keep one member per line.
struct SiteProfile {
    // The site code the profile was made for (shown and logged, never compared).
    QString siteCode;
    // False when the table does not know the site: it works the default way.
    bool known = true;

    // --- Start-up and the main window ---
    // The data-entry item also acts on the In-Patient and Out-Patient tabs.
    bool claimEntryFromAdmissionTabs = false;
    // The lock screen shows the hospital's own logo (STARTLOGO.JPG in the program's folder).
    bool lockScreenShowsOwnLogo = false;
    // The computed-patients tab has the "&Print CM" button for the claim's credit memo.
    bool mainWindowPrintsCreditMemo = false;
    // The Part V menu items print the claim's Part V (filled, or blank before the new forms).
    bool mainWindowPrintsClaimPartV = true;
    // The computation is not refused when the patient used up the year's confinement days.
    bool exemptFromAnnualDaysLimit = false;
    // An out-patient visit through the emergency room is computed as an in-patient.
    bool emergencyVisitComputedAsInPatient = false;

    // --- Claim entry ---
    // An in-patient claim keeps the discharge time the clerk typed (else midnight of the day).
    bool dischargeTimeKeptForInPatients = false;
    // Keeps the quality objective: claim saves count toward it, Form 1 cancellations mark it.
    bool tracksQualityObjective = false;
    // The member's transmittal category is kept with the claim when it is saved.
    bool claimKeepsTransmittalCategory = false;
    // Printing Claim Form 2 first asks whether the claim leaves the unprinted list.
    bool form2PrintAsksUnprintedList = false;
    // The doctors grid's actual fee follows the PhilHealth and patient shares as they are typed.
    bool entryActualFeeFollowsShares = false;
    // With cash medicines the patient's claim is computed without the outside purchases.
    bool cashMedicinesLeaveOutOutsidePurchases = false;
    // The medical records' diagnosis text holds the ICD codes in brackets after each diagnosis.
    bool recordsDiagnosisTextHoldsCodes = false;
    // The medical records' diagnoses button also brings the patient history's final diagnosis.
    bool recordsDiagnosisAddsPatientHistory = false;
    // The entry does not read the medical records' final diagnosis into the diagnosis grid.
    bool entrySkipsRecordsDiagnosis = false;
    // A stored in-patient claim shows the patient history's final diagnosis when it opens.
    bool inPatientHistoryOnOpening = false;
    // A discharged patient's claim shows its stored discharge, not the registered one.
    bool entryShowsStoredDischarge = false;
    // The charges grid's total row reads "Benefit Package" for a claim with a case-rate package.
    bool chargesShowBenefitPackageTotal = false;
    // The clerk may change an in-patient's admission time.
    bool inPatientAdmissionTimeEditable = false;
    // The clerk may change an in-patient's discharge date and time.
    bool inPatientDischargeEditable = false;
    // The clerk may change an out-patient's discharge time.
    bool outPatientDischargeTimeEditable = false;
    // The oldest format's entry lets the clerk change the discharge time of every claim.
    bool oldestEntryDischargeTimeEditable = false;
    // The clerk may change the discharge date and time of every claim once it is open.
    bool dischargeAlwaysEditable = false;
    // The entry shows the pay-to and pay-or-service choices printed on Claim Form 2.
    bool form2PaymentOptionsShown = false;
    // An out-patient's attending doctor's services read the visit's first and last dates.
    bool outPatientDoctorServiceShowsVisitDates = false;

    // --- Computation ---
    // The case rates spread over the categories include the doctors' fee.
    bool caseRateSpreadWithDoctorsFee = false;
    // The tentative rows of Parts 3 and 4 keep the member type and the Maximize box.
    bool tentativeRowsKeepMemberType = false;
    // Case rates are allocated over the items by hand: a picked case rate is not spread, the
    // manual allocation opens and the slashing window does not.
    bool caseRatesAllocatedByHand = false;
    // A case rate picked from the list leaves the insurer's column to the allocation.
    bool pickedCaseRateLeftToAllocate = false;
    // Picking a case rate leaves the slashing, print and save buttons as they were.
    bool caseRatePickLeavesCommands = false;
    // The computation windows show the credit memo and the operation frames.
    bool computationShowsCreditMemo = false;
    // An emergency-room visit is rated on the server's date rather than the admission's.
    bool emergencyVisitRatedOnServerDate = false;
    // The case type starts unchosen rather than ordinary.
    bool caseTypeStartsUnchosen = false;
    // The doctors' fees by relative units leave a typed fee as it is.
    bool doctorFeesKeptAsTyped = false;
    // The doctors' fees by relative units fill a doctor's empty fee.
    bool emptyDoctorFeesFilledByRvu = true;
    // The doctors' fees are ruled by the confinement days; the actual fee is kept beside them.
    bool doctorFeesRuledByDays = false;
    // Parts 3 and 4 follow the newborn package and the distributed slashing.
    bool part34ByNewbornAndDistribution = false;
    // Parts 3 and 4 cannot be printed from a computation just opened.
    bool part34NotFromOpening = false;
    // The distribution of the insurer's amount over the items offers the choice "All".
    bool distributionOffersAllCategories = false;
    // The distribution window prints Parts 3 and 4 on the plain layout, distributed or not.
    bool distributionPrintsPlainParts34 = false;
    // The computation offers the package box (chkPackage).
    bool computationOffersPackageBox = false;
    // The package grid takes the server's category amounts of the chosen case rates.
    bool packageGridTakesServerAmounts = false;
    // The computation's save updates the quality objective.
    bool computationUpdatesQualityObjective = false;
    // An unpaid bill's company account is looked up, not read from the account number.
    bool companyAccountLookedUpOnSave = false;
    // The save computes the non-compensable items without the encoder (the newer procedure).
    bool nonCompensableByNewProcedure = false;
    // The save removes the doctors' lines from the bill.
    bool doctorsBillLinesRemovedOnSave = false;
    // The save clears the claim's doctors before the fees are written: the claim form's rows of
    // the roles the grid no longer holds go, the others are kept whole (the follow of the grid,
    // computation/DoctorTables.h, does it for every site).
    bool doctorsClearedBeforeFeesSaved = false;

    // --- Printing: Claim Form 2, claim parts, statements ---
    // The claim parts carry the account number, confinement and admission dates of the claim.
    bool claimPartsCarryConfinementDetails = false;
    // The old-format Parts III and IV carry the hospital number, room and account details.
    bool oldFormatPartsCarryAccountDetails = false;
    // The claim parts of a claim without a package print on the old Parts II and III layout.
    bool nonPackageClaimPartsOnOldLayout = false;
    // The claim form keeps its older third-and-fourth-part layout and caption after the forms
    // change.
    bool claimPartsStayForm3And4 = false;
    // The newer Parts III and IV print through the second viewer.
    bool newFormatPartsThroughSecondViewer = false;
    // The claim parts show the patient's hospital number and room.
    bool partsShowHospitalNumberAndRoom = false;
    // The claim parts' account number is the confinement number.
    bool partsAccountNumberIsConfinement = false;
    // The claim parts' account number is the company's.
    bool partsAccountNumberIsCompany = false;
    // The claim parts show the confinement.
    bool partsShowConfinement = false;
    // The claim parts show the admission and discharge dates.
    bool partsShowAdmissionAndDischargeDates = false;
    // The claim parts show the drug and other benefits.
    bool partsShowDrugAndOtherBenefits = false;
    // Prints name the clerk who made them.
    bool printsNamePreparer = false;
    // The claim forms show the medicines the patient bought outside (cash medicines).
    bool claimFormsShowCashMedicines = false;
    // The viewer saves every report it shows as a file.
    bool viewerExportsEveryReport = false;
    // The viewer saves report 5 of type 4 as a file when it shows it.
    bool viewerExportsReportFiveOfTypeFour = false;
    // The viewer saves the payment register by date as a file when it shows it.
    bool viewerExportsPaymentRegisterByDate = false;
    // The viewer saves reports 12 and 17 as files when it shows them.
    bool viewerExportsReportsTwelveAndSeventeen = false;
    // A printed Claim Form 2 marks the claim printed.
    bool form2PrintMarksClaimPrinted = true;
    // A long services text on Claim Form 2 reads "SEE ATTACHED"; the fees print on a page apart.
    bool form2LongServicesSeeAttached = false;
    // Claim Form 2 shows the dates of the doctors' services.
    bool form2ShowsDoctorDates = false;
    // Claim Form 2 shows the surgeon's operation date.
    bool form2SurgeonLineShowsOperationDate = true;
    // Claim Form 2 carries its page number.
    bool form2NumbersItsPages = true;
    // Claim Form 2 labels the physicians' fee lines "Medical Fee" and "Referral Date".
    bool form2LabelsPhysicianFeeLines = false;
    // Claim Form 2 shows the patient's share beside each doctor's fee.
    bool form2ShowsPatientShareOfEachFee = false;
    // Claim Form 2 of the old forms keeps its own layout (zeroed HMO columns, more diagnoses).
    bool form2OldFormsOnOwnLayout = false;
    // Claim Form 2 prints the patient's columns of the hospital charges.
    bool form2PrintsPatientColumns = true;
    // Claim Form 2 prints the diagnosis page and the claim parts of its own after the form.
    bool form2PrintsDiagnosisPageAndPartsApart = false;
    // Claim Form 2 shows the package amounts (package PF) instead of the room class alone.
    bool form2ShowsPackageAmounts = false;
    // Claim Form 2 shows the dialysis, blood and payment details of the claim.
    bool form2ShowsDialysisAndBloodDetails = false;
    // Claim Form 2 shows a stored age as it stands, none when it is given in days or months.
    bool form2AgeAsStored = false;
    // Claim Form 2 shows no confinement days for an out-patient.
    bool form2OutPatientHasNoConfinementDays = false;
    // The total of a maternity package leaves out the package's own charges.
    bool form2MaternityTotalLeavesOutPackageCharges = false;
    // The total of a package claim adds the billed doctors' fees.
    bool form2PackageTotalAddsBilledDoctors = false;
    // The total of a package claim adds the actual doctors' fees.
    bool form2PackageTotalAddsDoctorsFees = false;
    // Part V prints with the old forms.
    bool form2PrintsPartV = true;
    // Claim Form 2 of the old forms shows the membership.
    bool form2OldFormsShowMembership = true;
    // A distributed claim of the newborn package prints the plain claim parts.
    bool newbornPackagePrintsPlainParts = false;
    // The statement of account is the summarized statement.
    bool statementIsSummarized = false;
    // The monthly summary of activities is signed by the hospital administrator.
    bool summarySignedByAdministrator = false;
    // The claims logbook's first part prints the rows the server prepares for the user just before.
    bool claimsLogbookPreparedByServer = false;
    // The claims logbook takes the user and the period under its own names (@USERID, STARTDATE).
    bool claimsLogbookTakesUserAndPeriod = false;
    // The summary logbook is prepared by the server and carries the user, signatory and discharges.
    bool summaryLogbookPreparedByServer = false;
    // The tentative Parts III and IV carry the hospital number, room and confinement details.
    bool tentativePartsCarryConfinementDetails = false;

    // --- Transmittal and eClaims ---
    // How the transmittals are numbered.
    TransmittalNumbering transmittalNumbering = TransmittalNumbering::Counter;
    // Transmittals are grouped by case type (Medical, Surgical, ...) rather than membership type.
    bool transmittalsGroupedByCaseType = false;
    // Transmittals are kept apart by the PBEF code the clerk chooses.
    bool transmittalsKeptApartByPbefCode = false;
    // Transmittals of SSS and GSIS members are kept apart by the member's sub-type.
    bool transmittalsKeptApartByMemberSubType = false;
    // Transmittals keep hemodialysis and voluntary claims apart.
    bool transmittalsKeptApartByHemodialysisAndVoluntary = false;
    // The third membership type lists its fee-for-service claims under either transmittal type.
    bool transmittalThirdMemberTypeListsFeeForService = false;
    // A claim added with no membership type chosen is recorded under the first type.
    bool transmittalWithoutTypeTakesFirstType = false;
    // The claim picker's choice is added without checking the claim's group.
    bool transmittalPickedClaimsSkipGroupCheck = false;
    // Transmittals are kept apart by the cancer treatment (hemodialysis, chemotherapy).
    bool transmittalsKeptApartByCancerTreatment = false;
    // The transmittal window offers the "Other" patient kind.
    bool transmittalOffersOtherPatientKind = false;
    // A claim already transmitted is told with the date PhilHealth received it.
    bool transmittalTellsPhilHealthReceivedDate = false;
    // A generated transmittal is recorded for the quality objectives.
    bool transmittalRecordsQualityObjectives = false;
    // The transmittal window offers the picker of claims for transmittal.
    bool transmittalOffersClaimPicker = true;
    // The transmittal list shows the member's name and the confinement period.
    bool transmittalListShowsMemberAndConfinement = false;
    // The list of a transmittal type shows its first ten claims only.
    bool transmittalTypeListShowsFirstTen = false;
    // A date with several transmittal numbers opens the transmittal batches.
    bool transmittalSeveralNumbersOpenBatches = true;
    // The clerk types the number the transmittal letter shows.
    bool transmittalLetterNumberTypedByClerk = false;
    // The transmittal letter keeps one template whatever the PBEF code.
    bool transmittalLetterIgnoresPbef = false;
    // The transmittal letter shows the eClaims tracking number.
    bool transmittalLetterShowsTrackingNumber = false;
    // The transmittal letter shows the patient type.
    bool transmittalLetterShowsPatientType = false;

    // --- Status lists, doctors, rights ---
    // The rights editor is opened with the department's password, not the account's right "A".
    bool rightsEditorAsksDepartmentPassword = false;
    // The doctors' fee payment window closes once a payment is saved.
    bool doctorPaymentClosesWhenSaved = false;
    // Every doctor's fee payment is also posted to the doctors' payments register.
    bool doctorPaymentAlwaysPostedToRegister = false;
    // The cashier's receipts of the insurer's payments carry an "N" after their number.
    bool insurerReceiptNumberEndsWithN = false;
    // Where the cashier records the insurer's payments (the receipt's amount is read there).
    InsurerReceipts insurerReceipts = InsurerReceipts::PaidByInsurerAccounts;
    // A receipt's use counts claims' payments net of tax, doctors' fees on doctor rows only.
    bool receiptUseCountsPaymentsNetOfTax = false;

    // --- Insurer payments ---
    // How the tax withheld from an insurer payment is found.
    PaymentTax paymentTax = PaymentTax::TwoPercentOfShares;
    // The older build-file window shows and toggles the not-compensable flag of equipment items.
    bool buildFileTogglesNotCompensableEquipment = false;

    // --- Report list ---
    // The aging support lists (under-, over-, fully paid, unpaid) are chosen by patient type.
    bool agingSupportByPatientType = false;
    // The summary of insurer payments is the one of the deductions and payment-status dialog.
    bool paymentSummaryFromDeductionsDialog = false;
    // The payment summary report is the one of the payment and receivable dialog.
    bool summaryReportFromReceivablesDialog = false;
    // The admission and laboratory logbooks are printed in the hospital's own format.
    bool logbooksInOwnFormat = false;
    // The payment and receivable reports go each to its own viewer and kind, not all to kind 5.
    bool receivableReportsRoutedByKind = false;

    // --- Payment registers ---
    // What the register window searches by beside the receipts, and how it opens.
    RegisterSearch registerSearch = RegisterSearch::AllReceipts;
    // Going back to the receipts shows the period again.
    bool registerPeriodWithReceipts = false;
    // A receipt's register is the summary of the insurer's payment under it.
    bool registerPrintsPaymentSummary = false;
    // --- Computation under the oldest rules ---
    // The out-patient doctors' fees by relative units keep the insurer's fee of a doctor who
    // charged an actual fee.
    bool outPatientRvuFeeKeptWithActual = false;
};

// The profile of a site code: the table's entry, or the default profile (logged once) for a
// site the table does not know. An empty code gives the default profile without a log line.
SiteProfile siteProfileFor(const QString& siteCode);

// The site codes the table knows.
QStringList knownSiteCodes();

// The profile of the hospital this program runs at (the site code of the shared state),
// remade only when the site code changes.
const SiteProfile& site();

}  // namespace state
