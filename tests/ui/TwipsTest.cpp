/*
 * Checks conversion between twips and pixels, at 15 twips a pixel, for lengths, rectangles and
 * sizes.
 */
#include <gtest/gtest.h>

#include "ui/values/Twips.h"

namespace {

TEST(Twips, FifteenTwipsToAPixelRoundedToTheNearest) {
    // 7 / 15 = 0.47 gives 0 and 8 / 15 = 0.53 gives 1; negatives mirror this.
    const std::pair<int, int> cases[] = {{0, 0},   {7, 0},  {8, 1},  {15, 1}, {1215, 81},
                                         {-8, -1}, {-7, 0}, {22, 1}, {23, 2}};
    for (const auto& [twips, pixels] : cases) {
        EXPECT_EQ(ui::twipsToPixels(twips), pixels) << twips;
    }
    EXPECT_EQ(ui::pixelsToTwips(81), 1215);
    EXPECT_EQ(ui::twipsRect(120, 240, 1215, 315), QRect(8, 16, 81, 21));
    EXPECT_EQ(ui::twipsSize(4800, 3600), QSize(320, 240));
}

}  // namespace
