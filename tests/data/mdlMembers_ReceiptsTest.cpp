/*
 * Checks how receipts, doctors' fees and hospital settings are read from the database through the
 * mdlMembers functions. Tests insert the rows they need, call the functions and compare the
 * answers, once for each backend the suite is instantiated with. The receipt functions also depend
 * on the site: tests write strSiteCode into the shared hospital state and then pass state::site(),
 * so the code has to be set before the call that relies on it. LoadORAmount also rewrites the
 * number it is given, so its callers hand it a variable of their own.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/Shared.h"
#include "data/mdlMembers.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"

namespace {

class ReceiptsTest : public testing_support::BackendTest {};

TEST_P(ReceiptsTest, DoctorsInsurerFeesOfAClaim) {
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1001"}, {"DocType", "P"}, {"DocCode", "D1"}, {"DavrelonPF", 1500}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1001"}, {"DocType", "S"}, {"DocCode", "D2"}, {"DavrelonPF", 4000}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1002"}, {"DocType", "A"}, {"DocCode", "D3"}});
    mdlMembers::DoctorPHICPF fees;
    // The fees are passed in and returned, so successive calls build up one result: the role
    // letter selects the field to fill and the other fields are carried over.
    fees = mdlMembers::LoadDoctorPHICPF(fees, "1001", "D1", "P");
    fees = mdlMembers::LoadDoctorPHICPF(fees, "1001", "D2", "S");
    // D1 is stored on this claim only as P, yet role A gets its 1500: claim and doctor find the
    // row, and the role selects the field. The total becomes 1500 + 4000 + 1500 = 7000.
    fees = mdlMembers::LoadDoctorPHICPF(fees, "1001", "D1", "A");  // any role of that doctor
    EXPECT_DOUBLE_EQ(fees.physician, 1500);
    EXPECT_DOUBLE_EQ(fees.surgeon, 4000);
    EXPECT_DOUBLE_EQ(fees.anesthesiologist, 1500);
    EXPECT_DOUBLE_EQ(fees.total(), 7000);
    fees = mdlMembers::LoadDoctorPHICPF(fees, "1001", "D1", "x");  // no such role: unchanged
    EXPECT_DOUBLE_EQ(fees.total(), 7000);
    // Another claim: a doctor that is not on it does not keep the fee read before.
    fees = mdlMembers::LoadDoctorPHICPF(fees, "1002", "D2", "S");
    // Only the field of the requested role is reset. The surgeon drops from 4000 to 0 while the
    // physician's 1500 from claim 1001 stays, which is why the total below ends at 1500.
    EXPECT_DOUBLE_EQ(fees.surgeon, 0);
    fees = mdlMembers::LoadDoctorPHICPF(fees, "1002", "D3", "A");  // a null fee
    EXPECT_DOUBLE_EQ(fees.anesthesiologist, 0);
    EXPECT_DOUBLE_EQ(fees.total(), 1500);
    // The look-ups must not leave a record set behind in this shared slot.
    EXPECT_EQ(data::shared().recShared4, nullptr);
}

TEST_P(ReceiptsTest, PMCCAndDoctorPaymentVoucher) {
    insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"}, {"PMCC", "IM-1"}});
    // D2 has a row without a PMCC and D9 has no row at all; both must read as an empty text.
    insert("Build_File.tbcoDoctor", {{"DoctorID", "D2"}});
    EXPECT_EQ(mdlMembers::GetDoctorPMCC("D1"), "IM-1");
    EXPECT_EQ(mdlMembers::GetDoctorPMCC("D2"), "");
    EXPECT_EQ(mdlMembers::GetDoctorPMCC("D9"), "");
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1001"}, {"DocType", "P"}, {"ORNumber", "OR1"}, {"Voucher", "V-7"}});
    // An empty voucher counts as none, so OR2 answers false just like OR3, which has no row.
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1001"}, {"DocType", "S"}, {"ORNumber", "OR2"}, {"Voucher", ""}});
    EXPECT_TRUE(mdlMembers::HasDoctorPaymentVoucher("1001", "OR1"));
    EXPECT_FALSE(mdlMembers::HasDoctorPaymentVoucher("1001", "OR2"));
    EXPECT_FALSE(mdlMembers::HasDoctorPaymentVoucher("1001", "OR3"));
}

struct OrCase {
    const char* site;
    const char* typed;
    const char* normalised;
};

// No receipt is stored here, so each look-up finds nothing, and the number must be normalised all
// the same. OR is put in front and, for ZOPH, N behind, but only where they are not there yet:
// "OR12345" becomes "OR12345N" and not "OROR12345N". Blanks are kept, and an OR behind a leading
// blank still counts as present.
TEST_P(ReceiptsTest, ORNumberIsNormalisedPerSite) {
    const OrCase cases[] = {
        {"KORVAN", "12345", "OR12345"},
        {"ZOPH", "12345", "OR12345N"},
        {"KORVAN", "OR12345", "OR12345"},
        {"ZOPH", "OR12345", "OR12345N"},
        {"ZOPH", "OR12345N", "OR12345N"},
        // Small letters are the cashier's capitals (the receipt "or12345" is "OR12345").
        {"KORVAN", "or12345", "OR12345"},
        {"ZOPH", "or12345n", "OR12345N"},
        {"KORVAN", "", "OR"},
        {"ZOPH", "", "ORN"},
        {"KORVAN", " 12345 ", "OR 12345 "},
        {"KORVAN", " OR12345", " OR12345"},
    };
    for (const OrCase& c : cases) {
        state::hospital().strSiteCode = c.site;
        // A fresh variable for each case, because LoadORAmount writes the normalised number back
        // into it.
        QString number = c.typed;
        EXPECT_EQ(mdlMembers::LoadORAmount(number, state::site(), state::settings().strAccountNum),
                  std::nullopt);
        EXPECT_EQ(number, c.normalised) << c.site << " " << c.typed;
    }
}

TEST_P(ReceiptsTest, ReceiptIsFoundByTheSitesRule) {
    const auto receipt = [&](const char* ref, const char* account, const char* revenue,
                             double amount, const QVariant& check) {
        insert("Billing.tbCashORMaster", {{"RefNum", ref},
                                          {"IDNum", account},
                                          {"RevenueID", revenue},
                                          {"Amount", amount},
                                          {"CheckAmount", check}});
    };
    receipt("OR1", "PHIC", "", 1234.5, QVariant());
    receipt("OR2", "ACC-9", "", 0.5, QVariant());
    receipt("OR3", "CASH", "MU", 1234567.891, QVariant());
    receipt("OR4", "P12", "CP", 99, QVariant());
    // Stored with the N that ZOPH appends, so typing 5 there finds it. Its check amount of 2500 is
    // the expected answer, not the amount of 10.
    receipt("OR5N", "X", "", 10, 2500);
    receipt("OR6", "SOMEONE", "", 10, QVariant());
    insert("Billing.tbCashLumpSum", {{"RefNum", "OR7"}, {"Amount", 700}});
    state::Hospital& hospital = state::hospital();
    state::Settings& settings = state::settings();
    // Makes OR2 acceptable to KORVAN, whose rule takes the configured account as well as PHIC; OR6
    // has neither and is refused.
    settings.strAccountNum = "ACC-9";
    struct Find {
        const char* site;
        const char* number;
        bool found;
        const char* amount;
    };
    // The same receipt can exist for one site and not for another: KORVAN finds OR1, KVW does not.
    // JYB and FEXOR find OR7, which is stored only among the lump sums, and FEXOR does not see OR1
    // in the cash master table. Amounts come as text with two decimals and no thousands separator.
    const Find finds[] = {
        {"KORVAN", "1", true, "1234.50"}, {"KORVAN", "2", true, "0.50"},
        {"KORVAN", "6", false, "0"},      {"KVW", "3", true, "1234567.89"},
        {"KVW", "1", false, "0"},         {"ZANTOQ", "4", true, "99.00"},
        {"ZOPH", "5", true, "2500.00"},   {"JYB", "7", true, "700.00"},
        {"FEXOR", "7", true, "700.00"},   {"FEXOR", "1", false, "0"},
    };
    for (const Find& f : finds) {
        hospital.strSiteCode = f.site;
        QString number = f.number;
        const std::optional<QString> amount =
            mdlMembers::LoadORAmount(number, state::site(), state::settings().strAccountNum);
        EXPECT_EQ(amount.has_value(), f.found) << f.site << " " << f.number;
        // A receipt that is not found has no amount, so "0" stands in for it in the comparison.
        EXPECT_EQ(amount.value_or("0"), f.amount) << f.site << " " << f.number;
    }
}

TEST_P(ReceiptsTest, AmountAppliedOfAReceipt) {
    insert("Davrelon.tbMedPayment", {{"IDNum", "1001"},
                                     {"PaymentOrder", "1"},
                                     {"ORNumber", "OR1"},
                                     {"Amount", 1000},
                                     {"Tax", 100}});
    insert("Davrelon.tbMedPayment", {{"IDNum", "1002"},
                                     {"PaymentOrder", "1"},
                                     {"ORNumber", "OR1"},
                                     {"Amount", 2000},
                                     {"Tax", 50}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1001"}, {"DocType", "P"}, {"ORNumber", "OR1"}, {"Payment", 300}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1002"}, {"DocType", "P"}, {"ORNumber", "OR1"}, {"Payment", 400}});
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1002"}, {"ORNumber", "OR1"}, {"Amount", 5}});
    state::Hospital& g = state::hospital();
    g.strSiteCode = "KORVAN";
    // Adds up the payments, the doctors' shares and the separate doctor payment, without the tax:
    // 1000 + 2000 + 300 + 400 + 5 = 3705. Blanks around the number are ignored.
    EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied(" OR1 ", "", state::site()), 3705);
    // The second argument names a claim to leave out, here also with blanks around it: without
    // 1001 there remain 2000 + 400 + 5 = 2405.
    EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("OR1", " 1001 ", state::site()), 2405);
    EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("OR9", "", state::site()), 0);
    g.strSiteCode = "YRQ";
    EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("OR1", "", state::site()), 3705);
    // YRQ agrees with KORVAN while no claim is left out, but follows another rule once one is:
    // 2350 instead of 2405.
    EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("OR1", "1001", state::site()), 2350);
}

TEST_P(ReceiptsTest, HospitalValues) {
    EXPECT_EQ(mdlMembers::GetAuthorizedBeds(), "");
    EXPECT_EQ(mdlMembers::GetMSSD(), "");
    // The row carries no bed count, which must read as 300; without any hospital row the answer
    // above is empty.
    insert("Davrelon.tbMedHospital", {{"MSSD", "Ma. Santos"}});
    EXPECT_EQ(mdlMembers::GetAuthorizedBeds(), "300");
    EXPECT_EQ(mdlMembers::GetMSSD(), "Ma. Santos");
    db().execute("UPDATE Davrelon.tbMedHospital SET AuthorizedBeds = '150', MSSD = NULL");
    EXPECT_EQ(mdlMembers::GetAuthorizedBeds(), "150");
    EXPECT_EQ(mdlMembers::GetMSSD(), "");
}

INSTANTIATE_BACKENDS(ReceiptsTest);

}  // namespace
