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

    // --- Claim entry ---

    // --- Computation ---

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
