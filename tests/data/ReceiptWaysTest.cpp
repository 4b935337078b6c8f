/*
 * Runs the two receipt look-ups of mdlMembers against rows stored by each test, with a SiteProfile
 * passed in as an argument. LoadORAmount is driven by a table of cases that change the profile's
 * way of finding a receipt, while GetORAmountApplied is asked twice about the same rows with one
 * profile flag changed between the calls. Both tests first set the global hospital's site code to
 * another site, so the expected results have to follow from the profile alone.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/mdlMembers.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"

namespace {

using state::InsurerReceipts;

// The receipt look-ups under a profile given to them: a new hospital takes any of the ways
// without a site code the table knows, and the running site's code does not count.
class ReceiptWaysTest : public testing_support::BackendTest {};

TEST_P(ReceiptWaysTest, TheReceiptIsReadWhereTheProfileSays) {
    // Every receipt has an amount of its own, so the amount returned tells which row was read.
    insert("Billing.tbCashORMaster",
           {{"RefNum", "OR1"}, {"IDNum", "PHIC"}, {"RevenueID", ""}, {"Amount", 100}});
    insert("Billing.tbCashORMaster",
           {{"RefNum", "OR2"}, {"IDNum", "CASH"}, {"RevenueID", "PM"}, {"Amount", 200}});
    insert("Billing.tbCashORMaster",
           {{"RefNum", "OR3"}, {"IDNum", "P12"}, {"RevenueID", "CP"}, {"Amount", 300}});
    // Amount and CheckAmount differ on purpose: a look-up that read the wrong column would give
    // 1.00 instead of 400.00.
    insert("Billing.tbCashORMaster",
           {{"RefNum", "OR4N"}, {"IDNum", "X"}, {"Amount", 1}, {"CheckAmount", 400}});
    insert("Billing.tbCashLumpSum", {{"RefNum", "OR5"}, {"Amount", 500}});
    state::hospital().strSiteCode = "ZOPH";  // not read when a profile is given
    struct Case {
        InsurerReceipts where;
        bool endsWithN;
        const char* typed;
        // What LoadORAmount leaves in its number argument, found or not: 1 becomes OR1, OR3 stays
        // as it is, and 4 becomes OR4N when the profile's numbers end with N.
        const char* normalised;
        bool found;
        const char* amount;
    };
    const Case cases[] = {
        {InsurerReceipts::PaidByInsurerAccounts, false, "1", "OR1", true, "100.00"},
        {InsurerReceipts::PaidByInsurerAccounts, false, "2", "OR2", false, "0"},
        {InsurerReceipts::CashMedicalAndProfessionalFees, false, "2", "OR2", true, "200.00"},
        {InsurerReceipts::CheckPaymentsOfInsurerAccount, false, "OR3", "OR3", true, "300.00"},
        {InsurerReceipts::CheckAmountOfAnyReceipt, true, "4", "OR4N", true, "400.00"},
        {InsurerReceipts::CheckAmountOfAnyReceipt, false, "4", "OR4", false, "0"},
        {InsurerReceipts::LumpSumRegister, false, "5", "OR5", true, "500.00"},
        {InsurerReceipts::LumpSumRegister, true, "5", "OR5N", false, "0"},
    };
    for (const Case& c : cases) {
        state::SiteProfile profile = state::siteProfileFor("NEWSITE");
        profile.insurerReceipts = c.where;
        profile.insurerReceiptNumberEndsWithN = c.endsWithN;
        // A fresh copy for each case, because the look-up rewrites the number it is given.
        QString number = c.typed;
        SCOPED_TRACE(static_cast<int>(c.where));
        const std::optional<QString> amount =
            mdlMembers::LoadORAmount(number, profile, state::settings().strAccountNum);
        EXPECT_EQ(amount.has_value(), c.found) << c.typed;
        EXPECT_EQ(number, c.normalised);
        EXPECT_EQ(amount.value_or("0"), c.amount) << c.typed;
    }
}

TEST_P(ReceiptWaysTest, WhatAReceiptAlreadyPaysCountedTheProfilesWay) {
    // The amounts are chosen so that the total shows which rows were counted: 1000 + 300 + 5 gives
    // 1305. Net of tax it is 1000 - 100 + 300 = 1200, so the 5 in tbMedDoctorPayment is left out
    // as well.
    insert("Davrelon.tbMedPayment", {{"IDNum", "1001"},
                                     {"PaymentOrder", "1"},
                                     {"ORNumber", "OR1"},
                                     {"Amount", 1000},
                                     {"Tax", 100}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1002"}, {"DocType", "P"}, {"ORNumber", "OR1"}, {"Payment", 300}});
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1002"}, {"ORNumber", "OR1"}, {"Amount", 5}});
    state::hospital().strSiteCode = "YRQ";  // not read when a profile is given
    state::SiteProfile profile = state::siteProfileFor("NEWSITE");
    EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("OR1", "9999", profile), 1305);
    profile.receiptUseCountsPaymentsNetOfTax = true;
    EXPECT_DOUBLE_EQ(mdlMembers::GetORAmountApplied("OR1", "9999", profile), 1200);
}

INSTANTIATE_BACKENDS(ReceiptWaysTest);

}  // namespace
