#include <gtest/gtest.h>

#include "SiteDecisionFlags.h"

namespace {

using state::SiteProfile;

// The decisions of the logbook reports, by name.
const state_test::SiteFlags& logbookMembers() {
    static const state_test::SiteFlags all = {
        {"claimsLogbookPreparedByServer", &SiteProfile::claimsLogbookPreparedByServer},
        {"claimsLogbookTakesUserAndPeriod", &SiteProfile::claimsLogbookTakesUserAndPeriod},
        {"summaryLogbookPreparedByServer", &SiteProfile::summaryLogbookPreparedByServer},
        {"tentativePartsCarryConfinementDetails",
         &SiteProfile::tentativePartsCarryConfinementDetails},
    };
    return all;
}

// Each site with the members above that differ from the default profile; a site not named
// differs in none of them.
TEST(SiteProfileLogbooks, EachSiteDiffersFromTheDefaultInTheseDecisions) {
    const state_test::SitesDiffering differing = {
        {"TGY",
         {"claimsLogbookPreparedByServer", "claimsLogbookTakesUserAndPeriod",
          "summaryLogbookPreparedByServer"}},
        {"QTB",
         {"claimsLogbookPreparedByServer", "claimsLogbookTakesUserAndPeriod",
          "tentativePartsCarryConfinementDetails"}},
        {"KORVAN",
         {"claimsLogbookPreparedByServer", "claimsLogbookTakesUserAndPeriod",
          "tentativePartsCarryConfinementDetails"}},
        {"YV", {"tentativePartsCarryConfinementDetails"}},
        {"BIZUL", {"claimsLogbookPreparedByServer"}},
        {"ZOPH", {"claimsLogbookTakesUserAndPeriod"}},
    };
    state_test::expectSitesDifferOnlyWhereNamed(logbookMembers(), differing);
}

}  // namespace
