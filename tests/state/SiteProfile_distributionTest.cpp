#include <gtest/gtest.h>

#include "SiteDecisionFlags.h"

namespace {

using state::SiteProfile;

// The distribution of the insurer's amount over the items: the choice "All" and the plain
// layout of Parts 3 and 4.
TEST(SiteProfileDistribution, DecisionsDifferOnlyWhereNamed) {
    const state_test::SiteFlags flags{
        {"distributionOffersAllCategories", &SiteProfile::distributionOffersAllCategories},
        {"distributionPrintsPlainParts34", &SiteProfile::distributionPrintsPlainParts34},
    };
    state_test::expectSitesDifferOnlyWhereNamed(flags,
                                                {{"PRUV", {"distributionOffersAllCategories"}},
                                                 {"FEXOR", {"distributionPrintsPlainParts34"}}});
}

}  // namespace
