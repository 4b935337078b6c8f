/*
 * Compares the payment tax in the profile of each listed site code with a fixed table, in which
 * KORVAN and QTB share the hand-typed tax while YRQ and ZOPH take two percent of the shares.
 */
#include <gtest/gtest.h>

#include "state/SiteProfile.h"

namespace {

using state::PaymentTax;

// The tax withheld from an insurer payment, by site.
TEST(SiteProfilePayments, TaxOfEachSite) {
    const struct {
        const char* site;
        PaymentTax tax;
    } cases[] = {
        {"GOXT", PaymentTax::NoTax},
        {"KORVAN", PaymentTax::TypedByHand},
        {"QTB", PaymentTax::TypedByHand},
        {"YV", PaymentTax::TwoPercentWhileTyping},
        {"YRQ", PaymentTax::TwoPercentOfShares},
        {"ZOPH", PaymentTax::TwoPercentOfShares},
        {"", PaymentTax::TwoPercentOfShares},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(state::siteProfileFor(QString::fromLatin1(c.site)).paymentTax, c.tax) << c.site;
    }
}

}  // namespace
