#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "state/SiteProfile.h"

namespace {

using state::SiteProfile;

// The decisions of the logbook reports, by name.
const std::map<std::string, bool SiteProfile::*>& logbookMembers() {
    static const std::map<std::string, bool SiteProfile::*> all = {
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
    const std::map<QString, std::set<std::string>> differing = {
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
    const SiteProfile standard = state::siteProfileFor(QString());
    QStringList sites = state::knownSiteCodes();
    sites << "DEMO";
    for (const QString& code : sites) {
        const SiteProfile profile = state::siteProfileFor(code);
        const auto named = differing.find(code);
        for (const auto& [name, member] : logbookMembers()) {
            const bool differs = named != differing.end() && named->second.count(name) > 0;
            EXPECT_EQ(profile.*member != standard.*member, differs)
                << code.toStdString() << " " << name;
        }
    }
}

}  // namespace
