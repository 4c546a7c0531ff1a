/*
 * Checks the heroine's growth rules: the condition counters and poison each turn, hunger and
 * thirst, strain damage, experience from battles, deals and the experience item, and the stat
 * rises of a level-up with the redraw of the stage after it. Each test starts from the fixture's
 * level-1 heroine and fixes the random draws with Draws or LevelDraws, or calls NoDraws where the
 * rule should take none. It then calls one rule function on g() and compares the fields that rule
 * changed. The parameterised tables work out their expected values from the fixture's starting
 * numbers, so changing those numbers changes every table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CaseName.h"
#include "RulesFixture.h"
#include "core/Growth.h"
#include "core/InitGame.h"
#include "core/Stats.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

using test::Pick;
using test::RulesTest;

class GrowthTest : public RulesTest {
protected:
    // These values are the baseline the Growth cases subtract from (35 HP, attack 7, defence 5,
    // speed 4, maxima of 100). Fullness and water start at half so tests can see that a level-up
    // raises only the maxima.
    GrowthTest() {
        g().MyLevel = 1;
        g().MyMaxEx = 30;
        g().MyMaxHp = 35;
        g().MyNowHp = 35;
        g().MyMaxBody = 100;
        g().MyNowBody = 50;
        g().MyMaxWater = 100;
        g().MyNowWater = 50;
        g().MyAt = 7;
        g().MyDi = 5;
        g().MySp = 4;
        g().UpValue = 2;
    }
    // The draws of one level-up to level L: HP, then attack, defence,
    // speed, fullness and water, each r the same.
    void LevelDraws(Long L, long hp, long r) {
        // The HP draw has L + 1 outcomes, so its rise ranges from 0 to L. The five draws that
        // follow each land on r of 2, in the order LevelUp reads them.
        Draws({Pick(hp, L + 1), Pick(r, 2), Pick(r, 2), Pick(r, 2), Pick(r, 2), Pick(r, 2)});
    }
};

// --- Conditions ---

struct PoisonCase {
    // The draw is the raw uniform value queued for the turn, and the damage is the expected loss
    // from 500 HP.
    Long maxHp;
    double draw;
    Long damage;
};

class Poison : public GrowthTest, public ::testing::WithParamInterface<PoisonCase> {};

// HP starts at 500, so even a loss of 10 stays far above zero and never reaches the fainting path.
// The counter falls by one, and outside battle no message is written.
TEST_P(Poison, HurtsByAHundredthOfTheMaximum) {
    const PoisonCase& c = GetParam();
    g().MyMaxHp = c.maxHp;
    g().MyNowHp = 500;
    g().Condition[CondPoison] = 3;
    Draws({c.draw});
    EXPECT_FALSE(StatusTurn(g()));
    EXPECT_EQ(g().MyNowHp, 500 - c.damage) << "maximum " << c.maxHp;
    EXPECT_EQ(g().Condition[CondPoison], 2);
    EXPECT_EQ(g().MessageText, "") << "no line outside battle";
}

// The expected losses fit Int(draw × Round(maxHp / 100)) + 1, with halves rounding to even. For
// 150, Round(1.5) = 2 and Int(0.99 × 2) + 1 = 2. For 250, Round(2.5) = 2, which also gives 2. For
// 35 the factor is 0, so the loss is always 1. For 1000, Int(9.9) + 1 = 10.
INSTANTIATE_TEST_SUITE_P(Rules, Poison,
                         ::testing::Values(PoisonCase{35, 0.99, 1}, PoisonCase{150, 0.0, 1}, PoisonCase{150, 0.99, 2},
                                           PoisonCase{250, 0.99, 2}, PoisonCase{1000, 0.0, 1},
                                           PoisonCase{1000, 0.99, 10}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("MaxHp", c.maxHp, "Draw", c.draw); }));

// A counter of 1 still costs HP before it reaches 0. At 35 maximum HP the loss is 1 whatever the
// draw, so HP goes from 35 to 34.
TEST_F(GrowthTest, TheLastTurnOfPoisonStillHurts) {
    g().Condition[CondPoison] = 1;
    Draws({0.5});
    EXPECT_FALSE(StatusTurn(g()));
    EXPECT_EQ(g().MyNowHp, 34);
    EXPECT_EQ(g().Condition[CondPoison], 0);
}

// Pick(4, 10) gives a damage of 5 against 3 HP, so HP stops at 0 rather than going negative.
// StatusTurn returns true in both phases, but only outside battle does it set DieFlg and GameOver.
// The battle message reports the 3 points actually lost.
TEST_F(GrowthTest, PoisonThatUsesHerUpFaintsHerOutsideBattleOnly) {
    for (bool battle : {false, true}) {
        g().MyMaxHp = 1000;
        g().MyNowHp = 3;
        g().DieFlg = false;
        g().StoryName = "";
        g().BattlePhase = battle ? BattleEnemy : BattleNone;
        g().Condition.fill(5);
        Draws({Pick(4, 10)});  // a damage of 5
        EXPECT_TRUE(StatusTurn(g()));
        EXPECT_EQ(g().MyNowHp, 0);
        EXPECT_EQ(g().Condition[CondPoison], 4);
        EXPECT_EQ(g().Condition[CondParalysis], 5) << "counting stops when she is used up";
        EXPECT_EQ(g().DieFlg, !battle);
        EXPECT_EQ(g().StoryName, battle ? "" : "GameOver");
        EXPECT_EQ(g().MessageText, battle ? "毒で3のダメージ！" : "");
    }
}

// Counters 1 to 4 fall in both phases, while counters 5 to 8 fall only outside battle. The counter
// at 0 stays at 0 and never goes negative.
TEST_F(GrowthTest, InBattleOnlyTheFirstFiveCountersRunDown) {
    NoDraws();
    for (bool battle : {false, true}) {
        g().BattlePhase = battle ? BattleHero : BattleNone;
        g().Condition = {0, 3, 3, 3, 3, 3, 3, 3, 3};
        EXPECT_FALSE(StatusTurn(g()));
        const Long later = battle ? 3 : 2;
        EXPECT_EQ(g().Condition, (std::array<Long, 9>{0, 2, 2, 2, 2, later, later, later, later}));
    }
}

// Every one of the nine counters goes to zero, whatever its value.
TEST_F(GrowthTest, ClearConditionsEndsThemAll) {
    g().Condition.fill(7);
    ClearConditions(g());
    EXPECT_EQ(g().Condition, (std::array<Long, 9>{}));
}

// --- Hunger and thirst ---

struct HungerCase {
    const char* what;
    bool slowHunger;  // valuable 16 owned
    std::vector<double> draws;
    // These are the starting turns of the gum and candy counters; 9 keeps them running through the
    // turn.
    Long noHunger, noThirst;
    Long body, water, maxHp, hp;
    // The values expected after one HungerTurn.
    Long bodyAfter, waterAfter, hpAfter;
    bool fainted;
};

class Hunger : public GrowthTest, public ::testing::WithParamInterface<HungerCase> {};

// The draws are queued straight on the generator. slowHunger sets the valuable's ownership before
// HungerTurn runs. The last check shows HungerTurn leaves the gum counter as it found it.
TEST_P(Hunger, OneTurn) {
    const HungerCase& c = GetParam();
    g().AllKey[SlowHungerValuable].LKeyList = c.slowHunger;
    g().Condition[CondNoHunger] = c.noHunger;
    g().Condition[CondNoThirst] = c.noThirst;
    g().MyNowBody = c.body;
    g().MyNowWater = c.water;
    g().MyMaxHp = c.maxHp;
    g().MyNowHp = c.hp;
    for (double u : c.draws) g().rng.Queue(u);
    NoDraws();
    EXPECT_EQ(HungerTurn(g()), c.fainted) << c.what;
    EXPECT_EQ(g().MyNowBody, c.bodyAfter) << c.what;
    EXPECT_EQ(g().MyNowWater, c.waterAfter) << c.what;
    EXPECT_EQ(g().MyNowHp, c.hpAfter) << c.what;
    EXPECT_EQ(g().DieFlg, c.fainted) << c.what;
    EXPECT_EQ(g().Condition[CondNoHunger], c.noHunger) << c.what << ": counters run down elsewhere";
}

// Pick(0, 5) is the one-in-five draw that costs a point of fullness. Water falls by one each turn
// unless the candy holds, and water at 0 after that costs one more fullness, so 1 water with
// Pick(0, 5) ends at 48. With fullness at 0 there is no draw, and HP falls by Int(maxHp / 100) +
// 1: 35 gives 1, while 120 and 149 give 2. Valuable 16 first draws one of three, and only outcome
// 1 lets the turn go on.
INSTANTIATE_TEST_SUITE_P(
    Rules, Hunger,
    ::testing::Values(
        HungerCase{"water falls, fullness keeps", false, {Pick(1, 5)}, 0, 0, 50, 50, 35, 35, 50, 49, 35, false},
        HungerCase{"fullness falls one in five", false, {Pick(0, 5)}, 0, 0, 50, 50, 35, 35, 49, 49, 35, false},
        HungerCase{"the last water costs fullness", false, {Pick(1, 5)}, 0, 0, 50, 1, 35, 35, 49, 0, 35, false},
        HungerCase{"and one more with the odds", false, {Pick(0, 5)}, 0, 0, 50, 1, 35, 35, 48, 0, 35, false},
        HungerCase{"the gum keeps fullness, no draw", false, {}, 9, 0, 50, 50, 35, 35, 50, 49, 35, false},
        HungerCase{"thirst costs fullness under the gum", false, {}, 9, 0, 50, 0, 35, 35, 49, 0, 35, false},
        HungerCase{"the candy keeps water", false, {Pick(1, 5)}, 0, 9, 50, 50, 35, 35, 50, 50, 35, false},
        HungerCase{"starving with 35 HP costs 1", false, {}, 0, 0, 0, 50, 35, 35, 0, 49, 34, false},
        HungerCase{"starving with 120 HP costs 2", false, {}, 0, 0, 0, 50, 120, 120, 0, 49, 118, false},
        HungerCase{"starving with 149 HP costs a whole 2", false, {}, 0, 0, 0, 50, 149, 149, 0, 49, 147, false},
        HungerCase{"starving uses the last HP up", false, {}, 0, 0, 0, 50, 120, 1, 0, 49, 0, true},
        HungerCase{"valuable 16: a turn in three goes on", true, {Pick(1, 3), Pick(1, 5)}, 0, 0, 50, 50, 35, 35, 50, 49,
                   35, false},
        HungerCase{"valuable 16: the other two change nothing", true, {Pick(0, 3)}, 0, 0, 50, 50, 35, 35, 50, 50, 35,
                   false},
        HungerCase{"valuable 16: not even the faint test", true, {Pick(2, 3)}, 0, 0, 0, 0, 35, 0, 0, 0, 0, false}),
    q::test::NameBy(&HungerCase::what));

TEST_F(GrowthTest, StrainCostsOneToHerLevel) {
    Draws({0.99});
    EXPECT_FALSE(StrainDamage(g()));
    EXPECT_EQ(g().MyNowHp, 34) << "level 1 always costs 1";

    g().MyLevel = 10;
    Draws({0.99});
    EXPECT_FALSE(StrainDamage(g()));
    EXPECT_EQ(g().MyNowHp, 24);

    g().MyNowHp = 5;
    Draws({Pick(9, 10)});
    EXPECT_TRUE(StrainDamage(g()));
    EXPECT_EQ(g().MyNowHp, 0);
    EXPECT_TRUE(g().DieFlg);
    EXPECT_EQ(g().StoryName, "GameOver");
}

// --- Experience and levels ---

TEST_F(GrowthTest, TheThresholdsOfTheFirstLevels) {
    // EffectLevelUp raises one level whatever the experience and resets it to 0. GainExp changes
    // EffectResult to EffectUsed, so each pass must set it again.
    for (Long threshold : {38, 56, 88}) {
        g().EffectResult = EffectLevelUp;  // the experience item
        LevelDraws(g().MyLevel + 1, 0, 0);
        GainExp(g());
        EXPECT_EQ(g().MyMaxEx, threshold);
        EXPECT_EQ(g().MyNowEx, 0);
        EXPECT_EQ(g().EffectResult, EffectUsed);
    }
    EXPECT_EQ(g().MyLevel, 4);
}

// The curve from a new game (30 at level 1, then 38,
// 56 and 88): won battles that leave her one point short of each threshold
// keep her level; the point that reaches it raises her one level, with
// nothing left over, and sets the next threshold.
TEST_F(GrowthTest, EachLevelOfTheCurveOnePointShortAndAtItsThreshold) {
    InitGame(g());
    ASSERT_EQ(g().MyLevel, 1);
    ASSERT_EQ(g().MyMaxEx, 30);
    ASSERT_EQ(g().MyNowEx, 0);
    // BattleEnd makes GainExp take EnemyEx and EnemyGold as a battle's reward; gold 0 keeps money
    // out of the checks.
    g().StoryName = "BattleEnd";
    g().EnemyGold = 0;
    const struct {
        Long level, threshold, next;
    } stages[] = {{1, 30, 38}, {2, 38, 56}, {3, 56, 88}};
    for (const auto& s : stages) {
        g().EnemyEx = s.threshold - 1;
        NoDraws();
        GainExp(g());
        EXPECT_EQ(g().MyLevel, s.level) << "one short of " << s.threshold;
        EXPECT_EQ(g().MyNowEx, s.threshold - 1);
        EXPECT_FALSE(g().LevelUpPending) << "one short of " << s.threshold;

        g().EnemyEx = 1;
        LevelDraws(s.level + 1, 0, 0);
        GainExp(g());
        EXPECT_EQ(g().MyLevel, s.level + 1) << "at " << s.threshold;
        EXPECT_EQ(g().MyNowEx, 0) << "at " << s.threshold;
        EXPECT_EQ(g().MyMaxEx, s.next) << "at " << s.threshold;
        EXPECT_TRUE(g().LevelUpPending) << "at " << s.threshold;
        // LevelUpPending stays set until something clears it, so the test clears it before
        // checking the next stage.
        g().LevelUpPending = false;
    }
    // Level 4 to 5 alike, at 88.
    g().EnemyEx = 87;
    NoDraws();
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 4);
    g().EnemyEx = 1;
    LevelDraws(5, 0, 0);
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 5);
    EXPECT_EQ(g().MyNowEx, 0);
}

// At level 98 the threshold is 19000. Reaching it gives level 99, where MyMaxEx becomes 0 because
// there is no further threshold.
TEST_F(GrowthTest, TheLastLevelOnePointShortAndAtItsThreshold) {
    g().MyLevel = 98;
    g().MyMaxEx = 19000;
    g().MyNowEx = 18998;
    g().StoryName = "BattleEnd";
    g().EnemyGold = 0;
    g().EnemyEx = 1;
    NoDraws();
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 98) << "one short";
    EXPECT_EQ(g().MyNowEx, 18999);
    g().EnemyEx = 1;
    LevelDraws(99, 0, 0);
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 99) << "at the threshold";
    EXPECT_EQ(g().MyMaxEx, 0);
    EXPECT_EQ(g().MyNowEx, 0);
}

// A deal's gain is Int(draw × (level + 1)), with 0 raised to 1. At level 5, Pick(0, 6) gives 1 and
// Pick(5, 6) gives 5, so 1 + 5 = 6.
TEST_F(GrowthTest, ADealGivesOneToHerLevel) {
    g().MyLevel = 5;
    g().MyMaxEx = 200;
    Draws({Pick(0, 6)});
    GainExp(g());
    EXPECT_EQ(g().MyNowEx, 1) << "a 0 counts as 1";
    Draws({Pick(5, 6)});
    GainExp(g());
    EXPECT_EQ(g().MyNowEx, 6);
}

// 1000 experience against a threshold of 30 raises only one level and keeps 970. The next call
// raises one more level against 38 even with nothing gained, keeping 932. The gold adds 50 to 10,
// and the won battle is counted in EnemyCount.
TEST_F(GrowthTest, ABattleRaisesOneLevelAtATime) {
    g().StoryName = "BattleEnd";
    g().EnemyEx = 1000;
    g().EnemyGold = 50;
    g().MyGold = 10;
    LevelDraws(2, 0, 0);
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 2);
    EXPECT_EQ(g().MyNowEx, 970);
    EXPECT_EQ(g().MyGold, 60);
    EXPECT_EQ(g().EnemyCount, 1);

    g().EnemyEx = 0;
    LevelDraws(3, 0, 0);
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 3);
    EXPECT_EQ(g().MyNowEx, 932);
}

// The item discards the 12 points already gained rather than carrying them over.
TEST_F(GrowthTest, TheExperienceItemAtLevelFortyGivesLevelFortyOne) {
    g().MyLevel = 40;
    g().MyMaxEx = 5000;
    g().MyNowEx = 12;
    g().EffectResult = EffectLevelUp;
    LevelDraws(41, 0, 0);
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 41);
    EXPECT_EQ(g().MyNowEx, 0);
}

// Pick(1, 99) is a deal's gain of 1 at level 98, which takes 18999 to the threshold. At level 99 a
// deal still draws, but the experience stays at 0.
TEST_F(GrowthTest, LevelNinetyNineIsTheLast) {
    g().MyLevel = 98;
    g().MyMaxEx = 19000;
    g().MyNowEx = 18999;
    Draws({Pick(1, 99)});
    LevelDraws(99, 0, 0);
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 99);
    EXPECT_EQ(g().MyMaxEx, 0);
    EXPECT_EQ(g().MyNowEx, 0);

    Draws({Pick(50, 100)});  // a deal's gain, no level-up after it
    GainExp(g());
    EXPECT_EQ(g().MyLevel, 99);
    EXPECT_EQ(g().MyNowEx, 0);
}

struct GrowthCase {
    Long level;  // the new level
    Long upValue;
    // hpDraw is the outcome of the HP draw out of level + 1, and r is the outcome of each of the
    // other five draws.
    long hpDraw, r;
    // Each field is the rise over the fixture's starting value.
    Long hp, at, di, sp, body, water;  // the rises
    Long upValueAfter;
};

class Growth : public GrowthTest, public ::testing::WithParamInterface<GrowthCase> {};

// HP starts at 10, so the check that it equals the new maximum shows that LevelUp refills it.
TEST_P(Growth, ByTheLastDigitOfTheLevel) {
    const GrowthCase& c = GetParam();
    g().MyLevel = c.level - 1;
    g().MyMaxEx = 100;
    g().MyNowEx = 100;
    g().UpValue = c.upValue;
    g().MyNowHp = 10;
    LevelDraws(c.level, c.hpDraw, c.r);
    LevelUp(g());
    EXPECT_EQ(g().MyMaxHp - 35, c.hp) << "level " << c.level;
    EXPECT_EQ(g().MyNowHp, g().MyMaxHp) << "level " << c.level;
    EXPECT_EQ(g().MyAt - 7, c.at) << "level " << c.level;
    EXPECT_EQ(g().MyDi - 5, c.di) << "level " << c.level;
    EXPECT_EQ(g().MySp - 4, c.sp) << "level " << c.level;
    EXPECT_EQ(g().MyMaxBody - 100, c.body) << "level " << c.level;
    EXPECT_EQ(g().MyMaxWater - 100, c.water) << "level " << c.level;
    EXPECT_EQ(g().MyNowBody, 50) << "what she has now is not raised";
    EXPECT_EQ(g().MyNowWater, 50) << "what she has now is not raised";
    EXPECT_EQ(g().UpValue, c.upValueAfter) << "level " << c.level;
    EXPECT_TRUE(g().LevelUpPending);
}

// In every case the maximum HP rises by the new level + 5 + hpDraw; for example, level 7 with
// hpDraw 7 rises by 19. UpValue rises by one at levels 11 and 21 and keeps its value in the other
// cases.
INSTANTIATE_TEST_SUITE_P(Rules, Growth,
                         ::testing::Values(GrowthCase{5, 2, 0, 0, 10, 3, 2, 1, 2, 2, 2},
                                           GrowthCase{5, 2, 5, 1, 15, 4, 3, 2, 3, 3, 2},
                                           GrowthCase{7, 2, 0, 0, 12, 2, 1, 1, 1, 1, 2},
                                           GrowthCase{7, 2, 7, 1, 19, 3, 2, 2, 2, 2, 2},
                                           GrowthCase{10, 4, 0, 0, 15, 5, 2, 2, 2, 2, 4},
                                           GrowthCase{11, 2, 0, 0, 16, 3, 2, 1, 2, 2, 3},
                                           GrowthCase{12, 4, 0, 0, 17, 4, 2, 1, 1, 1, 4},
                                           // Every other last digit, and halves that go to the even side:
                                           // Round(5 / 2) = 2, Round(3 / 2) = 2, Round(7 / 2) = 4.
                                           GrowthCase{3, 5, 0, 0, 8, 5, 2, 2, 1, 1, 5},
                                           GrowthCase{4, 3, 0, 0, 9, 3, 2, 1, 1, 1, 3},
                                           GrowthCase{6, 5, 0, 0, 11, 6, 3, 2, 2, 2, 5},
                                           GrowthCase{8, 7, 0, 0, 13, 7, 4, 2, 1, 1, 7},
                                           GrowthCase{9, 8, 0, 0, 14, 8, 4, 3, 1, 1, 8},
                                           GrowthCase{16, 3, 0, 1, 21, 5, 3, 2, 3, 3, 3},
                                           GrowthCase{21, 4, 0, 0, 26, 5, 2, 2, 2, 2, 5}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Level", c.level, "UpValue", c.upValue, "HpDraw", c.hpDraw, "R", c.r); }));

// Any rise from 998 would pass 999, so attack stops there.
TEST_F(GrowthTest, AttackStopsAtItsCap) {
    g().MyAt = 998;
    g().MyMaxEx = 0;
    LevelDraws(2, 0, 1);
    LevelUp(g());
    EXPECT_EQ(g().MyAt, 999);
}

struct RedrawCase {
    const char* scene;
    bool shopOpen;
    Long leaver;
    std::vector<int> sprites;  // drawn, in order, before the gauges
};

// The gauges after the level-up: full HP, fullness and water at 50 of 100.
const std::vector<int> Gauges{188, 190, 190};

class Redraw : public GrowthTest, public ::testing::WithParamInterface<RedrawCase> {};

// RGN_InitForm prepares the stage before LevelUp draws on it, and the sprites are read from the
// last frame the host drew. The form is local, so StageForm is cleared at the end to keep g() from
// pointing at it after the test.
TEST_P(Redraw, TheSceneIsDrawnAgain) {
    const RedrawCase& c = GetParam();
    GameForm stage(g(), "frmStage");
    stage.Show();
    RGN_InitForm(g(), stage);
    g().StageForm = &stage;
    g().SceneFormName = c.scene;
    g().ShopOpen = c.shopOpen;
    g().HeroSprite = 92;
    g().HeroX = 1200;
    g().VisitorSprite = 8;
    g().VisitorX = 3000;
    g().LeaverSprite = c.leaver;
    g().LeaverX = 600;
    g().PlaceSprite = 395;
    g().PlaceX = 0;
    g().PlaceSprite2 = 396;
    g().PlaceX2 = 9000;
    g().SpriteTop = 10035;
    g().MyMaxEx = 0;
    LevelDraws(2, 0, 0);
    LevelUp(g());
    std::vector<int> drawn;
    for (const auto& s : host.LastFrame().image) drawn.push_back(s.sprite);
    std::vector<int> expected = c.sprites;
    expected.insert(expected.end(), Gauges.begin(), Gauges.end());
    EXPECT_EQ(drawn, expected) << c.scene;
    g().StageForm = nullptr;
}

// A field scene draws both place pictures, then the heroine. An event scene draws the heroine and
// the visitor. A closed shop draws its place and the heroine but not the leaver; an open one adds
// the visitor and, when set, the leaver. With no scene name only the gauges are drawn.
INSTANTIATE_TEST_SUITE_P(Rules, Redraw,
                         ::testing::Values(RedrawCase{"frmField", false, NoSprite, {395, 396, 92}},
                                           RedrawCase{"frmEvent", false, NoSprite, {92, 8}},
                                           RedrawCase{"frmShop", false, 26, {395, 92}},
                                           RedrawCase{"frmShop", true, NoSprite, {92, 395, 8}},
                                           RedrawCase{"frmShop", true, 26, {92, 395, 8, 26}},
                                           RedrawCase{"", false, NoSprite, {}}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.scene, Flag{c.shopOpen, "Open"}, "Leaver", c.leaver); }));

// Without a stage form, LevelUp still marks the level-up as pending.
TEST_F(GrowthTest, WithNoStageThereIsNothingToRedraw) {
    g().MyMaxEx = 0;
    LevelDraws(2, 0, 0);
    LevelUp(g());
    EXPECT_TRUE(g().LevelUpPending);
}

}  // namespace
}  // namespace q
