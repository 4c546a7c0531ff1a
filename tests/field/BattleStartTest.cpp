/*
 * Checks how a fight is set up: which monster the field, the road position, the stage and the hour
 * pick, how night and a carried light change its strength, where it stands, what it may drop and
 * which side moves first. BattleDispatch also builds the robber in the shop from her own stats and
 * finds a boss by the picture before her. Draws are queued in the order the start takes them: the
 * monster draw, drawn again when the hour rules that monster out, then the slot draw, then the
 * ambush draw, which is taken only when she is at least as fast as the enemy.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "CaseName.h"

namespace q::test {
namespace {

class BattleStartTest : public BattleTest {
protected:
    // Every monster met at any time of day, so only the range decides.
    void AnyTime() {
        for (auto& m : g().AllMonster) m.DayNight = 0;
    }
    // A monster of the way: the monster's draw, an item slot, no ambush (she
    // is faster than any monster, so the ambush is drawn).
    void MeetWithDraw(double monsterDraw) {
        // Pick(1, 5) is a draw that WhoMovesFirst shows gives no ambush, so she moves first.
        g().MySp = 100000;
        Draws({monsterDraw, Pick(0, 4), Pick(1, 5)});
        BattleStart(g(), false);
    }
};

// One band check: the field and its road length, her position, the stage kept in Warasibe, the
// area's monster range, and the lowest and highest monster the band allows.
struct BandCase {
    const char* field;
    Long length, pos, stage;
    Long areaMin, areaMax;
    Long lo, hi;
};

class MonsterBands : public BattleStartTest, public ::testing::WithParamInterface<BandCase> {};

// A draw of 0.0 lands on the band's lowest monster and 0.999999 on its highest, so the two draws
// pin both ends.
TEST_P(MonsterBands, TheFirstAndLastDrawsAreTheEndsOfTheBand) {
    const BandCase& c = GetParam();
    AnyTime();
    g().FieldName = c.field;
    g().RoadLength = c.length;
    g().RoadPos = c.pos;
    g().Warasibe = c.stage;
    g().AreaEnemyMin = c.areaMin;
    g().AreaEnemyMax = c.areaMax;
    MeetWithDraw(0.0);
    EXPECT_EQ(g().EnemyNo, c.lo) << c.field << " at " << c.pos;
    MeetWithDraw(0.999999);
    EXPECT_EQ(g().EnemyNo, c.hi) << c.field << " at " << c.pos;
}

// HanoMori's 200 steps split into five bands of 40 over monsters 0..13, each overlapping the next:
// position 39 draws 0..3 and position 40 draws 2..6. SiroTou splits at 33 and 66. Shinen depends
// on the stage: at stage 11 it splits at 26 over 35..41, and at stage 12 into bands of 42
// positions stepping by two monsters, the last one 82..88. ElfMugen at position 5 draws over its
// whole range.
INSTANTIATE_TEST_SUITE_P(Battle, MonsterBands,
                         // Each band's first position and the one before it.
                         ::testing::Values(BandCase{"HanoMori", 200, 39, 1, 0, 13, 0, 3},
                                           BandCase{"HanoMori", 200, 40, 1, 0, 13, 2, 6},
                                           BandCase{"HanoMori", 200, 79, 1, 0, 13, 2, 6},
                                           BandCase{"HanoMori", 200, 80, 1, 0, 13, 5, 8},
                                           BandCase{"HanoMori", 200, 119, 1, 0, 13, 5, 8},
                                           BandCase{"HanoMori", 200, 120, 1, 0, 13, 7, 11},
                                           BandCase{"HanoMori", 200, 159, 1, 0, 13, 7, 11},
                                           BandCase{"HanoMori", 200, 160, 1, 0, 13, 10, 13},
                                           BandCase{"SiroTou", 100, 32, 10, 56, 62, 56, 58},
                                           BandCase{"SiroTou", 100, 33, 10, 56, 62, 58, 60},
                                           BandCase{"SiroTou", 100, 65, 10, 56, 62, 58, 60},
                                           BandCase{"SiroTou", 100, 66, 10, 56, 62, 60, 62},
                                           BandCase{"Tou", 100, 99, 11, 63, 69, 67, 69},
                                           BandCase{"Shinen", 300, 25, 11, 35, 41, 35, 37},
                                           BandCase{"Shinen", 300, 26, 11, 35, 41, 38, 41},
                                           BandCase{"Shinen", 300, 25, 12, 70, 88, 70, 73},
                                           BandCase{"Shinen", 300, 41, 12, 70, 88, 70, 73},
                                           BandCase{"Shinen", 300, 42, 12, 70, 88, 72, 75},
                                           BandCase{"Shinen", 300, 83, 12, 70, 88, 72, 75},
                                           BandCase{"Shinen", 300, 84, 12, 70, 88, 74, 77},
                                           BandCase{"Shinen", 300, 125, 12, 70, 88, 74, 77},
                                           BandCase{"Shinen", 300, 126, 12, 70, 88, 76, 79},
                                           BandCase{"Shinen", 300, 167, 12, 70, 88, 76, 79},
                                           BandCase{"Shinen", 300, 168, 12, 70, 88, 78, 81},
                                           BandCase{"Shinen", 300, 209, 12, 70, 88, 78, 81},
                                           BandCase{"Shinen", 300, 210, 12, 70, 88, 80, 83},
                                           BandCase{"Shinen", 300, 251, 12, 70, 88, 80, 83},
                                           BandCase{"Shinen", 300, 252, 12, 70, 88, 82, 88},
                                           BandCase{"ElfMugen", 200, 5, 12, 89, 99, 89, 99}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.field, "Pos", c.pos, "Stage", c.stage); }));

TEST_F(BattleStartTest, MonstersOfTheOtherHalfOfTheDayAreDrawnAgain) {
    AnyTime();
    g().AllMonster[0].DayNight = 2;  // only in the afternoon
    g().AllMonster[1].DayNight = 1;  // only in the morning
    struct Case {
        Long time;
        long rejected, taken;
    };
    // Time 50 still counts as morning, so the afternoon-only monster 0 is drawn first, rejected
    // and drawn again as 1; at 51 it is afternoon, so monster 1 is rejected for 0. Each case
    // queues both monster draws before the slot and ambush draws.
    for (const Case& c : {Case{50, 0, 1}, Case{51, 1, 0}}) {
        g().NowTime = c.time;
        Draws({Pick(c.rejected, 4), Pick(c.taken, 4), Pick(0, 4), Pick(1, 5)});
        BattleStart(g(), false);
        EXPECT_EQ(g().EnemyNo, c.taken) << "time " << c.time;
    }
}

TEST_F(BattleStartTest, ARangeWithNothingForTheHourTakesTheFirstDraw) {
    // All four monsters of the band at position 10 are for the afternoon and the time is 10; with
    // nothing to take, the first draw, 2, is kept.
    for (int i = 0; i <= 3; ++i) g().AllMonster[size_t(i)].DayNight = 2;
    g().NowTime = 10;
    MeetWithDraw(Pick(2, 4));
    EXPECT_EQ(g().EnemyNo, 2);
}

TEST_F(BattleStartTest, TheMonsterStandsFiftyPixelsAheadFacingHer) {
    AnyTime();
    // Facing right, the monster stands 750 beyond HeroX at 3750 with frame 195; facing left, it
    // stands 750 before her at 2250 with the next frame, 196.
    g().HeroX = 3000;
    g().LeftMode = false;
    MeetWithDraw(0.0);
    EXPECT_EQ(g().VisitorSprite, 195);
    EXPECT_EQ(g().VisitorX, 3750);
    g().LeftMode = true;
    MeetWithDraw(0.0);
    EXPECT_EQ(g().VisitorSprite, 196);
    EXPECT_EQ(g().VisitorX, 2250);
    EXPECT_TRUE(g().EventBusy);
}

struct NightCase {
    Long time;
    Long lantern;
    bool edenFire;
    Long at, di, sp;
};

class NightStrength : public BattleStartTest, public ::testing::WithParamInterface<NightCase> {};

TEST_P(NightStrength, MonstersAreStrongerLateInTheDayUnlessALightIsCarried) {
    const NightCase& c = GetParam();
    // Past time 80, attack, defence and speed are multiplied by 1.3 and rounded while HP stays: 6
    // gives 7.8, so 8, and 3 gives 3.9, so 4. Either the lantern condition or the flag in
    // AllKey[19] keeps the day's values.
    AnyTime();
    g().NowTime = c.time;
    g().Condition[CondLantern] = c.lantern;
    g().AllKey[19].LKeyList = c.edenFire;
    MeetWithDraw(0.0);  // マウスパープル: HP 12, attack 6, defence 3, speed 3
    EXPECT_EQ(g().EnemyHp, 12);
    EXPECT_EQ(g().EnemyAt, c.at) << "time " << c.time;
    EXPECT_EQ(g().EnemyDi, c.di);
    EXPECT_EQ(g().EnemySp, c.sp);
}

INSTANTIATE_TEST_SUITE_P(Battle, NightStrength,
                         ::testing::Values(NightCase{80, 0, false, 6, 3, 3}, NightCase{81, 0, false, 8, 4, 4},
                                           NightCase{99, 0, false, 8, 4, 4}, NightCase{81, 1, false, 6, 3, 3},
                                           NightCase{81, 0, true, 6, 3, 3}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Time", c.time, "Lantern", c.lantern, Flag{c.edenFire, "EdenFire"}); }));

TEST_F(BattleStartTest, TheRobberIsMadeFromTheHeroineAndLeavesTheMonsterIndex) {
    // Worked from the fixture's 35 HP, attack 7, defence 5 and speed 4: 35 x 3/4 = 26.25, 7 x 9/10
    // = 6.3 and 4 x 6/5 = 4.8, while defence copies her 5; the experience is 25 / 10 cut to 2.
    g().SceneFormName = "frmShop";
    g().SavedStoryName = "ShopEvent";
    g().StoryName = "Fighting";
    g().VisitorSprite = 169;
    g().EnemyNo = 42;
    g().MyLevel = 3;
    g().MyNowEx = 25;
    // An item slot, the money draw 2 of 0..2; no ambush draw, for he is
    // faster than her.
    Draws({Pick(2, 4), Pick(2, 3)});
    BattleDispatch(g());
    EXPECT_EQ(g().EnemyName, "強盗");
    EXPECT_EQ(g().EnemyHp, 26);  // 26.25
    EXPECT_EQ(g().EnemyAt, 6);   // 6.3
    EXPECT_EQ(g().EnemyDi, 5);
    EXPECT_EQ(g().EnemySp, 5);   // 4.8
    EXPECT_EQ(g().EnemySkillKind, 11);
    EXPECT_EQ(g().EnemySkillRate, 3);
    // Money draw 2 gives 3500 here, and draw 0 gives 2500 below.
    EXPECT_EQ(g().EnemyGold, 3500);
    EXPECT_EQ(g().EnemyEx, 2);
    EXPECT_EQ(g().DropSlot, 1);
    EXPECT_EQ(g().DropNo, 20);
    EXPECT_EQ(g().DropClass, 2);
    // EnemyNo keeps the 42 set before the dispatch.
    EXPECT_EQ(g().EnemyNo, 42);
    // Faster than her: he strikes first.
    EXPECT_EQ(g().StoryName, "MonsterTurn");
    EXPECT_EQ(g().BattlePhase, BattleEnemy);
    EXPECT_EQ(Line(0), "強盗が現れた！");
    EXPECT_EQ(Line(1), "");

    // With an arm slot he carries nothing.
    g().StoryName = "Fighting";
    Draws({Pick(1, 4), Pick(0, 3)});
    BattleDispatch(g());
    EXPECT_EQ(g().DropSlot, 0);
    EXPECT_EQ(g().EnemyGold, 2500);
}

// His HP, attack and speed are three quarters, nine tenths and six fifths
// of hers, rounded (halves to even); his experience the whole tenth of hers.
TEST_F(BattleStartTest, TheRobbersShareOfHerStatsIsRoundedAndHisExperienceCut) {
    struct Case {
        Long maxHp, at, sp, nowEx;
        Long hp, enemyAt, enemySp, ex;
    };
    // The halves fall both ways: 25.5 rises to 26 and 28.5 falls to 28, 4.5 falls to 4 and 13.5
    // rises to 14, while experience is cut, 3.5 to 3 and 1.9 to 1.
    const Case cases[] = {
        {34, 5, 4, 35, 26, 4, 5, 3},   // 25.5, 4.5, 4.8 and 3.5
        {38, 15, 9, 19, 28, 14, 11, 1},  // 28.5, 13.5, 10.8 and 1.9
    };
    for (const Case& c : cases) {
        g().SceneFormName = "frmShop";
        g().SavedStoryName = "ShopEvent";
        g().StoryName = "Fighting";
        g().MyLevel = 1;
        g().MyMaxHp = c.maxHp;
        g().MyAt = c.at;
        g().MySp = c.sp;
        g().MyNowEx = c.nowEx;
        Draws({Pick(1, 4), Pick(0, 1)});  // an arm slot, the money draw; he is faster than her
        BattleDispatch(g());
        EXPECT_EQ(g().EnemyHp, c.hp) << c.maxHp;
        EXPECT_EQ(g().EnemyAt, c.enemyAt) << c.at;
        EXPECT_EQ(g().EnemySp, c.enemySp) << c.sp;
        EXPECT_EQ(g().EnemyEx, c.ex) << c.nowEx;
        EXPECT_EQ(g().EnemyGold, 2500);
    }
}

// The night's 1.3 is rounded, halves to even: 6.5 gives 6, 19.5 gives 20,
// 32.5 gives 32.
TEST_F(BattleStartTest, TheNightStrengthIsRoundedHalvesToEven) {
    AnyTime();
    // Draw 0.0 at position 10 takes monster 0, so these are the stats changed.
    g().AllMonster[0].At = 5;
    g().AllMonster[0].Di = 15;
    g().AllMonster[0].Sp = 25;
    g().NowTime = 81;
    MeetWithDraw(0.0);
    EXPECT_EQ(g().EnemyAt, 6);
    EXPECT_EQ(g().EnemyDi, 20);
    EXPECT_EQ(g().EnemySp, 32);
}

struct BossCase {
    const char* caller;
    Long sprite;
    bool wedge;
    Long no;
    const char* name;
    Long hp, at;
    Long dropSlot;
};

class BossByPicture : public BattleStartTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossByPicture, TheFigureBeforeHerIsTheEnemy) {
    const BossCase& c = GetParam();
    g().NowTime = 90;  // bosses keep their strength at night
    g().SavedStoryName = c.caller;
    g().StoryName = "Fighting";
    g().VisitorSprite = c.sprite;
    // EnemyNo is set to 5 first; sprite 17 matches no boss, so the 5 is kept, and that case
    // expects 銀行員.
    g().EnemyNo = 5;
    // The flag in AllKey[27] is set only in the 魔族ジーク case, the one case that keeps slot 2.
    g().AllKey[27].LKeyList = c.wedge;
    g().MySp = 100000;  // faster than any boss: the ambush is drawn
    Draws({Pick(1, 4), Pick(1, 5)});  // an arm slot, no ambush
    BattleDispatch(g());
    EXPECT_EQ(g().EnemyNo, c.no) << c.sprite;
    EXPECT_EQ(g().EnemyName, c.name);
    EXPECT_EQ(g().EnemyHp, c.hp);
    EXPECT_EQ(g().EnemyAt, c.at);
    EXPECT_EQ(g().DropSlot, c.dropSlot);
}

// 359 and 360 are both frames of one picture and give monster 90, and 296 is the second frame of
// 295 and gives 99; the caller may be BossTurn or BoardEvent.
INSTANTIATE_TEST_SUITE_P(
    Battle, BossByPicture,
    ::testing::Values(BossCase{"BossTurn", 359, false, 90, "トロール", 1280, 78, 0},
                      BossCase{"BossTurn", 360, false, 90, "トロール", 1280, 78, 0},
                      BossCase{"BoardEvent", 357, false, 94, "トレント君", 1400, 95, 0},
                      BossCase{"BossTurn", 193, false, 98, "吸血のベラドンナ", 99999, 99999, 0},
                      BossCase{"BossTurn", 296, true, 99, "魔族ジーク", 8888, 588, 2},
                      BossCase{"BossTurn", 17, false, 5, "銀行員", 9999, 700, 0}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.caller, "Sprite", c.sprite, Flag{c.wedge, "Wedge"}); }));

// Every boss by its picture, and by its second frame when it faces left.
TEST_F(BattleStartTest, EachBossIsFoundByEitherFrameOfItsPicture) {
    // Eleven bosses, with pictures mapped to monsters 89..99; each picture and the frame after it
    // must find the same monster.
    const std::pair<Long, Long> bosses[] = {{223, 89}, {359, 90}, {303, 91}, {361, 92}, {375, 93}, {357, 94},
                                            {321, 95}, {297, 96}, {263, 97}, {193, 98}, {295, 99}};
    g().MySp = 100000;  // faster than any boss: the ambush is drawn
    for (const auto& [picture, monster] : bosses) {
        for (Long frame : {picture, picture + 1}) {
            g().SavedStoryName = "BossTurn";
            g().StoryName = "Fighting";
            g().VisitorSprite = frame;
            // Reset to 5 on each pass, so a found boss is seen to overwrite it.
            g().EnemyNo = 5;
            Draws({Pick(1, 4), Pick(1, 5)});
            BattleDispatch(g());
            EXPECT_EQ(g().EnemyNo, monster) << "picture " << frame;
        }
    }
}

// A draw of 0 or 2 gives the fight an item slot, 1 or 3 an arm slot; a slot
// the monster has nothing for stays empty.
TEST_F(BattleStartTest, TheDropSlotIsAnItemOrAnArmByTheDraw) {
    struct Case {
        long draw;
        Long itemNo, armNo;
        Long slot, no, cls;
    };
    // Draws 0 and 2 take ItemNo with ItemRate 1 as its class, and draws 1 and 3 take ArmNo with
    // ArmRate 2; with 9999 in the drawn kind the slot stays 0, and DropNo and DropClass keep the
    // -1 set below.
    const Case cases[] = {
        {0, 3, 7, 1, 3, 1}, {1, 3, 7, 2, 7, 2}, {2, 3, 7, 1, 3, 1}, {3, 3, 7, 2, 7, 2},
        {0, 9999, 7, 0, -1, -1}, {3, 3, 9999, 0, -1, -1},
    };
    AnyTime();
    for (const Case& c : cases) {
        g().AllMonster[0].ItemNo = c.itemNo;
        g().AllMonster[0].ItemRate = 1;
        g().AllMonster[0].ArmNo = c.armNo;
        g().AllMonster[0].ArmRate = 2;
        // Preset to -1 so that an empty slot is seen to leave them unset.
        g().DropNo = g().DropClass = -1;
        g().MySp = 100000;
        Draws({0.0, Pick(c.draw, 4), Pick(1, 5)});
        BattleStart(g(), false);
        EXPECT_EQ(g().DropSlot, c.slot) << "draw " << c.draw;
        EXPECT_EQ(g().DropNo, c.no) << "draw " << c.draw;
        EXPECT_EQ(g().DropClass, c.cls) << "draw " << c.draw;
    }
}

struct FirstCase {
    Long enemySp;
    long ambush;  // -1: not drawn
    bool enemyFirst;
};

class WhoMovesFirst : public BattleStartTest, public ::testing::WithParamInterface<FirstCase> {};

TEST_P(WhoMovesFirst, TheFasterSideOrAnAmbush) {
    const FirstCase& c = GetParam();
    AnyTime();
    g().AllMonster[0].Sp = c.enemySp;
    Draws({0.0, Pick(0, 4)});
    if (c.ambush >= 0) g().rng.Queue(Pick(c.ambush, 5));
    BattleStart(g(), false);
    if (c.enemyFirst) {
        // The enemy's turn waits for a click, so no choice is offered and the second message line
        // stays empty.
        EXPECT_EQ(g().StoryName, "MonsterTurn");
        EXPECT_EQ(g().BattlePhase, BattleEnemy);
        EXPECT_FALSE(g().WaitingAnswer);
        EXPECT_EQ(Line(1), "");
    } else {
        EXPECT_EQ(g().StoryName, "HeroTurn");
        EXPECT_EQ(g().BattlePhase, BattleHero);
        EXPECT_TRUE(g().WaitingAnswer);
        EXPECT_EQ(Line(1), "戦う(Y/G)");
        EXPECT_EQ(Line(2), "逃げる(N)");
        EXPECT_EQ(g().HeroTurnText, "マウスパープルが現れた！");
    }
    EXPECT_EQ(Line(0), "マウスパープルが現れた！");
    EXPECT_EQ(g().StoryNo, 0);
}

// Her fixture speed is 4. A faster enemy, at 5 or 100, moves first with no ambush draw; at 4 or
// slower the ambush is drawn, and 0 of 5 gives the enemy the first move while 1 and 4 leave it to
// her.
INSTANTIATE_TEST_SUITE_P(Battle, WhoMovesFirst,
                         ::testing::Values(FirstCase{4, 0, true}, FirstCase{4, 1, false}, FirstCase{5, -1, true},
                                           FirstCase{100, -1, true}, FirstCase{3, 4, false}),
    q::test::NameBy([](const auto& c) {
        using namespace q::test;
        if (c.ambush < 0) return Name("EnemySp", c.enemySp, "NoAmbushDraw");
        return Name("EnemySp", c.enemySp, "Ambush", c.ambush);
    }));

}  // namespace
}  // namespace q::test
