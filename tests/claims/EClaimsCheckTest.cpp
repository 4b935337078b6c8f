/*
 * Checks that a typed member number yields two texts, one to show and one reduced further for use
 * as the PIN.
 */
#include <gtest/gtest.h>

#include "claims/EClaimsCheck.h"

namespace {

TEST(EClaimsMemberPin, SlashesGoFromBothDashesFromThePinOnly) {
    // Outer blanks go from both texts, but a blank between digits stays even in the PIN.
    const struct {
        const char* typed;
        const char* text;
        const char* pin;
    } pinCases[] = {{"19-0501-2345", "19-0501-2345", "1905012345"},
                    {"  19/0501-2345 ", "190501-2345", "1905012345"},
                    {"19 0501", "19 0501", "19 0501"},
                    {"", "", ""}};
    for (const auto& c : pinCases) {
        SCOPED_TRACE(c.typed);
        const claims::MemberPinTexts texts = claims::memberPinTexts(QLatin1String(c.typed));
        EXPECT_EQ(texts.text, QLatin1String(c.text));
        EXPECT_EQ(texts.pin, QLatin1String(c.pin));
    }
}

}  // namespace
