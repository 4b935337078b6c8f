#include <gtest/gtest.h>

#include "SiteDecisionFlags.h"

namespace {

using state::SiteProfile;

// The decisions of the computation under the oldest rules, by name.
TEST(SiteProfileOldest, EachSiteDiffersFromTheDefaultInTheseDecisions) {
    const state_test::SiteFlags flags = {
        {"outPatientRvuFeeKeptWithActual", &SiteProfile::outPatientRvuFeeKeptWithActual},
    };
    const state_test::SitesDiffering differing = {
        {"VEQUTZ", {"outPatientRvuFeeKeptWithActual"}},
    };
    state_test::expectSitesDifferOnlyWhereNamed(flags, differing);
}

}  // namespace
