// A figure's move in a walking frame is its x plus the step, to the nearest
// whole twip with halves to even; a step of a fraction of a twip shows it.
#include <gtest/gtest.h>

#include <memory>

#include "CaseName.h"
#include "RulesFixture.h"
#include "core/Walk.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

struct MoveCase {
    const char* what;
    Long mode;
    bool left;
    bool shoes;
    Long from;     // the figure's x before (for the heroine her unsnapped x)
    double width;  // StepWidth
    Long to;       // after the move: the heroine's unsnapped x, another figure's drawn x
};

// A stage form of its own, in the field, with no gauges drawn.
class WalkStage : public test::RulesTest {
protected:
    WalkStage() {
        host.SetTwipsPerPixel(15);
        stage = std::make_unique<GameForm>(g(), "frmStage");
        stage->Show();
        g().StageForm = stage.get();
        RGN_InitForm(g(), *stage);
        g().SceneFormName = "frmField";
        g().EventField = "";
        g().NewGame = true;  // no gauges
        g().SpriteTop = 15000;
        g().PlaceSprite = 407;
        g().PlaceSprite2 = 417;
        g().HeroSprite = 96;
        g().VisitorSprite = NoSprite;
        g().LeaverSprite = NoSprite;
    }
    std::unique_ptr<GameForm> stage;
};

class WalkRounding : public WalkStage, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WalkRounding, HalvesGoToTheEvenTwip) {
    const MoveCase& c = GetParam();
    g().StepWidth = c.width;
    g().Condition[CondFastWalk] = c.shoes ? 5 : 0;
    g().HeroStep = g().VisitorStep = g().LeaverStep = 1;
    if (c.mode == WalkHeroine) {
        g().HeroX = g().HeroWalkX = c.from;
    } else if (c.mode == WalkVisitor) {
        g().VisitorSprite = 44;
        g().VisitorX = c.from;
    } else {
        g().LeaverSprite = 130;
        g().LeaverX = c.from;
    }
    WalkStep(g(), c.left, c.mode);
    const Long got = c.mode == WalkHeroine ? g().HeroWalkX : c.mode == WalkVisitor ? g().VisitorX : g().LeaverX;
    EXPECT_EQ(got, c.to) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Walk, WalkRounding,
    ::testing::Values(
        // The heroine keeps her unsnapped x: the rounding itself shows.
        MoveCase{"heroine 22.5 to the even below", WalkHeroine, false, false, 0, 22.5, 22},
        MoveCase{"heroine 37.5 to the even above", WalkHeroine, false, false, 15, 22.5, 38},
        MoveCase{"heroine seven tenths up", WalkHeroine, false, false, 0, 22.7, 23},
        MoveCase{"heroine left -22.5 to the even", WalkHeroine, true, false, 0, 22.5, -22},
        MoveCase{"heroine left -37.5 to the even", WalkHeroine, true, false, -15, 22.5, -38},
        MoveCase{"heroine with the shoes 46.5", WalkHeroine, false, true, 2, 22.25, 46},
        MoveCase{"heroine with the shoes 47.5", WalkHeroine, false, true, 3, 22.25, 48},
        // Other figures are snapped to whole pixels when drawn: 14.5 twips
        // rounds to 14, inside the first pixel, where 15 would be the next.
        MoveCase{"visitor 14.5 stays in the pixel", WalkVisitor, false, false, 0, 14.5, 0},
        MoveCase{"visitor 29.5 to the next pixel", WalkVisitor, false, false, 15, 14.5, 30},
        // The leaver goes left at twice the step: -14.5 rounds to -14.
        MoveCase{"leaver -14.5 stays in the pixel", WalkLeaver, true, false, 0, 7.25, 0}),
    q::test::NameBy(&MoveCase::what));


// In the shop a customer has arrived at x 300 twips or more, and the one
// leaving is gone at x -512 or less, both after the move's snap to pixels.
struct ShopEdgeCase {
    const char* what;
    int twipsPerPixel;
    Long visitorFrom, leaverFrom;
    double width;
    bool arrived, gone;
};

class ShopEdgeTable : public WalkStage, public ::testing::WithParamInterface<ShopEdgeCase> {};

TEST_P(ShopEdgeTable, ArrivalAndLeavingAtTheirLines) {
    const ShopEdgeCase& c = GetParam();
    host.SetTwipsPerPixel(c.twipsPerPixel);
    RGN_InitForm(g(), *stage);
    g().SceneFormName = "frmShop";
    g().EventField = "Shop";
    g().NewGame = false;
    g().ShopPhase = 11;
    g().HeroSprite = 92;
    g().StepWidth = c.width;
    g().VisitorSprite = 10;
    g().VisitorX = c.visitorFrom;
    g().VisitorStep = 1;
    g().LeaverSprite = 7;
    g().LeaverX = c.leaverFrom;
    g().LeaverStep = 1;
    WalkStep(g(), false, WalkCustomers);
    EXPECT_EQ(g().ShopPhase == ShopArrived, c.arrived) << c.what << ": visitor at " << g().VisitorX;
    EXPECT_EQ(g().LeaverSprite == NoSprite, c.gone) << c.what << ": leaver at " << g().LeaverX;
}

INSTANTIATE_TEST_SUITE_P(
    Walk, ShopEdgeTable,
    ::testing::Values(
        // At 15 twips a pixel: the visitor reaches 300 exactly, or stops at 285;
        // the leaver at -540 is past the line, at -510 not yet.
        ShopEdgeCase{"on the lines at 15", 15, 285, -510, 15, true, true},
        ShopEdgeCase{"short of them at 15", 15, 270, -480, 15, false, false},
        // At 16: -512 and 304 are whole pixels; -496 and 288 fall short.
        ShopEdgeCase{"on the lines at 16", 16, 288, -480, 16, true, true},
        ShopEdgeCase{"short of them at 16", 16, 272, -464, 16, false, false}),
    q::test::NameBy(&ShopEdgeCase::what));

}  // namespace
}  // namespace q
