#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <string>

#include "state/SiteProfile.h"

namespace state_test {

// Yes/no decisions of the site profile, by name.
using SiteFlags = std::map<std::string, bool state::SiteProfile::*>;
// Each site with the names of the decisions in which it differs from the default profile.
using SitesDiffering = std::map<QString, std::set<std::string>>;

// Every known site (and DEMO) against the default profile: each of `flags` differs exactly at
// the sites that name it in `differing`; a site not named there differs in none of them.
inline void expectSitesDifferOnlyWhereNamed(const SiteFlags& flags,
                                            const SitesDiffering& differing) {
    const state::SiteProfile standard = state::siteProfileFor(QString());
    QStringList sites = state::knownSiteCodes();
    sites << "DEMO";
    for (const QString& code : sites) {
        const state::SiteProfile profile = state::siteProfileFor(code);
        const auto named = differing.find(code);
        for (const auto& [name, member] : flags) {
            const bool differs = named != differing.end() && named->second.count(name) > 0;
            EXPECT_EQ(profile.*member != standard.*member, differs)
                << code.toStdString() << " " << name;
        }
    }
}

}  // namespace state_test
