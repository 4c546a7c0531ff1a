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

class WalkRounding : public test::RulesTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    WalkRounding() {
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

}  // namespace
}  // namespace q
