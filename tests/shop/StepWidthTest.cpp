// How far a customer walks in one step: a whole number of pixels of the
// screen's width less 120, in three hundred steps, the pixels counted by
// whole-number division.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "DealFixture.h"

namespace q {
namespace {

using test::ShopTest;

struct ShopStepCase {
    const char* what;
    Long screenPx;
    double step;  // twips, at 15 twips a pixel
};

class ShopStepWidth : public ShopTest, public ::testing::WithParamInterface<ShopStepCase> {};

TEST_P(ShopStepWidth, WholePixelsOfTheScreenLess120In300Steps) {
    const ShopStepCase& c = GetParam();
    host.SetTwipsPerPixel(15);
    g().ScreenWidthPx = c.screenPx;
    GoToPlace(g(), "Shop", "", "", "");
    EXPECT_EQ(g().StepWidth, c.step) << c.screenPx << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShopStepWidth,
    ::testing::Values(
        // 1800 / 300 = 6 pixels.
        ShopStepCase{"even", 1920, 90},
        // 1246 / 300 = 4.15: 4 pixels.
        ShopStepCase{"a little over", 1366, 60},
        // 880 / 300 = 2.93: whole-number division gives 2, not the nearest 3.
        ShopStepCase{"nearly three", 1000, 30},
        // 750 / 300 = 2.5: 2, where rounding half up would give 3.
        ShopStepCase{"two and a half", 870, 30},
        // 450 / 300 = 1.5: 1, where rounding either way would give 2.
        ShopStepCase{"one and a half", 570, 15},
        // 280 / 300 is under a pixel: the game walks a pixel a step all the same.
        ShopStepCase{"under a pixel", 400, 15}),
    q::test::NameBy(&ShopStepCase::what));

}  // namespace
}  // namespace q
