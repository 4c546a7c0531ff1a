// How far the town cart's carriage rolls in one step as it leaves: the
// screen's width less 160 pixels in three hundred steps, in twips to the
// nearest whole one, halves to even.
#include <gtest/gtest.h>

#include <cmath>

#include "CaseName.h"
#include "FacilityFixture.h"

namespace q {
namespace {

using test::FacilityTest;

struct CartStepCase {
    Long screenPx;
    double step;  // twips, at 15 twips a pixel
};

class CartStepWidth : public FacilityTest, public ::testing::WithParamInterface<CartStepCase> {};

TEST_P(CartStepWidth, TheScreenLess160In300Steps) {
    const CartStepCase& c = GetParam();
    host.SetTwipsPerPixel(15);
    g().ScreenWidthPx = c.screenPx;
    g().rng.SetStrict(false);
    g().Warasibe = 2;
    g().MyGold = 2000;
    Enter("bCart");
    Deal(1, "1", vbKeyY);  // to Rein
    ASSERT_EQ(g().FieldName, "Rein");
    // The carriage leaves to the left: the width with its sign turned.
    EXPECT_EQ(g().StepWidth, -c.step) << c.screenPx << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CartStepWidth,
    ::testing::Values(
        // 1760 / 300 = 5.87 pixels: 88 twips exactly.
        CartStepCase{1920, 88},
        // 1770 / 300 = 5.9 pixels, 88.5 twips: 88 (half up would give 89).
        CartStepCase{1930, 88},
        // 1790 / 300 = 5.97 pixels, 89.5 twips: 90 (cut off it would be 89).
        CartStepCase{1950, 90},
        // 1206 / 300 = 4.02 pixels, 60.3 twips: 60.
        CartStepCase{1366, 60},
        // 1214 / 300 = 4.05 pixels, 60.7 twips: 61 (cut off it would be 60).
        CartStepCase{1374, 61}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.screenPx, "Pixels"); }));

}  // namespace
}  // namespace q
