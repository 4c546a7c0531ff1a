// How far the heroine walks in one step on a road or in a dungeon: the
// screen's width less 160 pixels shared among the positions of the way, in
// twips to the nearest whole one, halves to even.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "FieldFixture.h"

namespace q {
namespace {

using test::FieldTest;

struct FieldStepCase {
    const char* what;
    const char* place;  // a road key, or a dungeon's
    const char* left;
    const char* right;
    Long screenPx;
    double step;  // twips, at 15 twips a pixel
};

class FieldStepWidth : public FieldTest, public ::testing::WithParamInterface<FieldStepCase> {};

TEST_P(FieldStepWidth, TheScreenLess160SharedAmongThePositions) {
    const FieldStepCase& c = GetParam();
    host.SetTwipsPerPixel(15);
    g().ScreenWidthPx = c.screenPx;
    if (*c.right) OnRoad(c.place, c.left, c.right);
    else InDungeon(c.place, 1);
    EXPECT_EQ(g().StepWidth, c.step) << c.place << " on " << c.screenPx << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FieldStepWidth,
    ::testing::Values(
        // 200 positions: 1760 / 200 = 8.8 pixels, 132 twips.
        FieldStepCase{"road of 200, even", "HanoMori", "Hanoda", "Rein", 1920, 132},
        // 1500 / 200 = 7.5 pixels, 112.5 twips: 112 (half up would give 113).
        FieldStepCase{"road of 200, half to the even below", "HanoMori", "Hanoda", "Rein", 1660, 112},
        // 1700 / 200 = 8.5 pixels, 127.5 twips: 128 (cut off it would be 127).
        FieldStepCase{"road of 200, half to the even above", "HanoMori", "Hanoda", "Rein", 1860, 128},
        // 1196 / 200 = 5.98 pixels, 89.7 twips: 90 (cut off it would be 89).
        FieldStepCase{"road of 200, seven tenths", "HanoMori", "Hanoda", "Rein", 1356, 90},
        // 100 positions: 1110 / 100 = 11.1 pixels, 166.5 twips: 166.
        FieldStepCase{"road of 100, half to the even below", "MoriElf", "Rein", "Elwind", 1270, 166},
        // 1206 / 100 = 12.06 pixels, 180.9 twips: 181.
        FieldStepCase{"road of 100, nine tenths", "MoriElf", "Rein", "Elwind", 1366, 181},
        // The cave's 300 floors: 1770 / 300 = 5.9 pixels, 88.5 twips: 88.
        FieldStepCase{"cave, half to the even below", "Shinen", "", "", 1930, 88},
        // The tower's 100 floors: 1130 / 100 = 11.3 pixels, 169.5 twips: 170.
        FieldStepCase{"tower, half to the even above", "Tou", "", "", 1290, 170}),
    q::test::NameBy(&FieldStepCase::what));

}  // namespace
}  // namespace q
