#pragma once

#include <QString>
#include <QStringList>

#include "state/InsurerReceipts.h"

namespace state {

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
    // The computation is not refused when the patient used up the year's confinement days.
    bool exemptFromAnnualDaysLimit = false;
    // An out-patient visit through the emergency room is computed as an in-patient.
    bool emergencyVisitComputedAsInPatient = false;

    // --- Claim entry ---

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
    // The save clears the claim's doctors before the fees are written.
    bool doctorsClearedBeforeFeesSaved = false;

    // --- Printing: Claim Form 2, claim parts, statements ---

    // --- Transmittal and eClaims ---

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
