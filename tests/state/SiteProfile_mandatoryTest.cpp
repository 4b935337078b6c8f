#include <gtest/gtest.h>

#include "state/SiteProfile.h"

namespace {

// Who signs the monthly summary of activities, by site.
TEST(SiteProfileMandatory, TheSummarysSignatoryOfEachSite) {
    const struct {
        const char* site;
        bool administrator;
    } cases[] = {{"HYRB", true}, {"KORVAN", false}, {"QTB", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(state::siteProfileFor(QString::fromLatin1(c.site)).summarySignedByAdministrator,
                  c.administrator)
            << c.site;
    }
}

}  // namespace
