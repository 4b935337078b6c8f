#include <gtest/gtest.h>

#include "state/SiteProfile.h"

namespace {

// The master files' decisions: only the equipment hospital toggles the not-compensable flag.
TEST(SiteProfileMasterFiles, OnlyOneHospitalTogglesNotCompensableEquipment) {
    for (const QString& code : state::knownSiteCodes()) {
        EXPECT_EQ(state::siteProfileFor(code).buildFileTogglesNotCompensableEquipment,
                  code == QLatin1String("XWF"))
            << code.toStdString();
    }
    EXPECT_FALSE(state::siteProfileFor(QString()).buildFileTogglesNotCompensableEquipment);
    EXPECT_FALSE(
        state::siteProfileFor(QStringLiteral("NOSUCH")).buildFileTogglesNotCompensableEquipment);
}

}  // namespace
