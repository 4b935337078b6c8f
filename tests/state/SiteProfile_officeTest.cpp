/*
 * Checks nine office settings of each known site code against a table of expected exceptions. One
 * helper copies those settings out of a profile into a comparable row, another builds the rows of
 * the sites that depart from the defaults, and the main test compares the two for one site after
 * another. A site missing from the table is expected to have the plain default row, so an
 * unplanned change in a profile fails here as well.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "state/SiteProfile.h"

using state::InsurerReceipts;
using state::SiteProfile;

namespace {

// The office's decisions of the main window, the status lists, the doctors' windows and the
// rights editor, as one row of values.
struct OfficeWays {
    // These initial values are the expected defaults, so changing one changes the expectation for
    // each site that does not override it.
    bool lockScreenShowsOwnLogo = false;
    bool mainWindowPrintsCreditMemo = false;
    bool claimEntryFromAdmissionTabs = false;
    bool rightsEditorAsksDepartmentPassword = false;
    bool doctorPaymentClosesWhenSaved = false;
    bool doctorPaymentAlwaysPostedToRegister = false;
    bool insurerReceiptNumberEndsWithN = false;
    InsurerReceipts insurerReceipts = InsurerReceipts::PaidByInsurerAccounts;
    bool receiptUseCountsPaymentsNetOfTax = false;

    // The defaulted comparison takes in each member, so a new field is compared as soon as it is
    // declared, and waysOf must then fill it too.
    bool operator==(const OfficeWays&) const = default;
};

OfficeWays waysOf(const SiteProfile& p) {
    // The values are matched to the fields by position, so they must follow the declaration order
    // of OfficeWays; two swapped flags would still compile.
    return {p.lockScreenShowsOwnLogo,          p.mainWindowPrintsCreditMemo,
            p.claimEntryFromAdmissionTabs,     p.rightsEditorAsksDepartmentPassword,
            p.doctorPaymentClosesWhenSaved,    p.doctorPaymentAlwaysPostedToRegister,
            p.insurerReceiptNumberEndsWithN,   p.insurerReceipts,
            p.receiptUseCountsPaymentsNetOfTax};
}

std::string describe(const OfficeWays& w) {
    return "logo " + std::to_string(w.lockScreenShowsOwnLogo) + ", credit memo " +
           std::to_string(w.mainWindowPrintsCreditMemo) + ", entry from uncomputed tabs " +
           std::to_string(w.claimEntryFromAdmissionTabs) + ", rights password " +
           std::to_string(w.rightsEditorAsksDepartmentPassword) + ", payment closes " +
           std::to_string(w.doctorPaymentClosesWhenSaved) + ", payment to register " +
           std::to_string(w.doctorPaymentAlwaysPostedToRegister) + ", receipt N " +
           std::to_string(w.insurerReceiptNumberEndsWithN) + ", receipts " +
           std::to_string(static_cast<int>(w.insurerReceipts)) + ", net of tax " +
           std::to_string(w.receiptUseCountsPaymentsNetOfTax);
}

// Each hospital whose ways differ from the default in these decisions, with those ways; every
// other known hospital, and a hospital the table does not know, works the default way.
QHash<QString, OfficeWays> differingSites() {
    QHash<QString, OfficeWays> sites;
    OfficeWays w;

    // Starting again from the defaults keeps one site's overrides out of the next. The hash stores
    // a copy, so reusing w does not alter rows already inserted.
    w = {};
    w.rightsEditorAsksDepartmentPassword = true;
    sites.insert("DAQ", w);
    sites.insert("PRUV", w);

    w = {};
    w.doctorPaymentAlwaysPostedToRegister = true;
    w.insurerReceipts = InsurerReceipts::LumpSumRegister;
    sites.insert("FEXOR", w);

    w = {};
    w.insurerReceipts = InsurerReceipts::LumpSumRegister;
    sites.insert("JYB", w);

    w = {};
    w.doctorPaymentClosesWhenSaved = true;
    w.insurerReceipts = InsurerReceipts::CashMedicalAndProfessionalFees;
    sites.insert("KVW", w);

    w = {};
    w.receiptUseCountsPaymentsNetOfTax = true;
    sites.insert("YRQ", w);

    w = {};
    w.claimEntryFromAdmissionTabs = true;
    sites.insert("YV", w);

    w = {};
    w.lockScreenShowsOwnLogo = true;
    w.rightsEditorAsksDepartmentPassword = true;
    w.insurerReceipts = InsurerReceipts::CheckPaymentsOfInsurerAccount;
    sites.insert("ZANTOQ", w);

    w = {};
    w.mainWindowPrintsCreditMemo = true;
    w.rightsEditorAsksDepartmentPassword = true;
    w.insurerReceiptNumberEndsWithN = true;
    w.insurerReceipts = InsurerReceipts::CheckAmountOfAnyReceipt;
    sites.insert("ZOPH", w);
    return sites;
}

TEST(SiteProfileOffice, EachHospitalWithTheOfficeWaysThatDifferFromTheDefault) {
    const QHash<QString, OfficeWays> differing = differingSites();
    QStringList codes = state::knownSiteCodes();
    codes << "DEMO"
          << "";
    for (const QString& code : codes) {
        // A code without a row falls back to the default ways.
        const OfficeWays expected = differing.value(code, OfficeWays{});
        const OfficeWays actual = waysOf(state::siteProfileFor(code));
        EXPECT_EQ(actual, expected) << code.toStdString() << ": " << describe(actual);
    }
    // The loop above looks rows up by known code, so a row under a misspelled code would never be
    // compared; this loop reports it.
    for (auto it = differing.cbegin(); it != differing.cend(); ++it) {
        EXPECT_TRUE(state::knownSiteCodes().contains(it.key())) << it.key().toStdString();
    }
}

// Site codes are compared exactly, letter case and blanks included: " zoph " is not ZOPH.
TEST(SiteProfileOffice, ASiteCodeIsComparedExactly) {
    const SiteProfile profile = state::siteProfileFor(" zoph ");
    EXPECT_FALSE(profile.known);
    EXPECT_EQ(waysOf(profile), OfficeWays{});
}

}  // namespace
