/*
 * Tests what happens once a fight ends, from BattleEnd step 10 until the walk or the calling story
 * resumes. Each test sets that state with Ended, or with Beaten for a beaten monster, queues
 * random draws or none, and advances with Click. It then checks the bar lines, gold, fame,
 * experience, sack and bag, the story step, and the handler and step recorded in handedBack when
 * control returns to a caller. The cases cover victory rewards, the cost of escaping, pendant
 * rerolls of item and jewel drops, full sacks and bags, boss valuables, returns to a calling
 * story, and stepping back after escaping a boss.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "CaseName.h"

namespace q::test {
namespace {

class BattleEndTest : public BattleTest {
protected:
    BattleEndTest() {
        // The sack starts empty for every test; SetSack fills it when a case needs contents.
        g().HaveSack = 0;
        g().MyMaxEx = 1000000;  // no level-up unless a test wants one
    }
    // The blow that beat the monster has just been shown.
    void Beaten(Long monster) {
        // Copies the monster's table values into the enemy state. DropSlot 0 means no drop roll
        // unless a test sets a slot afterwards.
        const MonsterRecord& m = g().AllMonster[size_t(monster)];
        g().EnemyNo = monster;
        g().EnemyName = m.Name;
        g().EnemyEx = m.Exp;
        g().EnemyGold = m.Gold;
        g().EnemyGyokuClass = m.JewelRank;
        g().EnemyHp = 0;
        g().DropSlot = 0;
        g().VisitorSprite = m.Picture;
        Ended(5);
    }
    // The turn that ended the fight left this mark in ActionValue.
    void Ended(Long action) {
        g().ActionValue = action;
        g().StoryName = "BattleEnd";
        g().StoryNo = 10;
        g().BattlePhase = BattleEnemy;
        g().EventBusy = true;
    }
    void SetSack(const std::vector<SackEntry>& entries) {
        g().HaveSack = 0;
        // Fills slots from 0 and counts them in HaveSack; the entries must fit in MySack, since
        // nothing here checks the size.
        for (const SackEntry& e : entries) g().MySack[size_t(g().HaveSack++)] = e;
    }
    // Back on the road, the walk going on.
    void ExpectFieldResumes() {
        // The battle's story state is all cleared, no sprite or line remains, and no calling story
        // was handed control.
        EXPECT_EQ(g().StoryName, "");
        EXPECT_EQ(g().SavedStoryName, "");
        EXPECT_EQ(g().StoryNo, 0);
        EXPECT_EQ(g().BattlePhase, BattleNone);
        EXPECT_FALSE(g().EventBusy);
        EXPECT_EQ(g().VisitorSprite, NoSprite);
        EXPECT_EQ(Line(0), "");
        EXPECT_TRUE(handedBack.empty());
    }
};

TEST_F(BattleEndTest, VictoryPaysBackWhatWasStolenAndAnnouncesALevelUp) {
    // 30 experience reaches MyMaxEx of 30, so she levels up. The line counts 1000 from the enemy
    // plus 250 stolen back, for 1,250, and gold goes from 50 to 1300.
    Beaten(0);
    g().MyMaxEx = 30;
    g().EnemyEx = 30;
    g().EnemyGold = 1000;
    g().StolenGold = 250;
    g().MyGold = 50;
    Draws({Pick(0, 3), Pick(0, 2), Pick(0, 2), Pick(0, 2), Pick(0, 2), Pick(0, 2)});  // the level's growth
    Click();
    EXPECT_EQ(Line(), "マウスパープルを倒した。30の経験値と1,250カリムを得た。＋＋＋　レベルアップ！　＋＋＋");
    EXPECT_EQ(g().MyGold, 1300);
    EXPECT_EQ(g().MyLevel, 2);
    EXPECT_FALSE(g().LevelUpPending);
    EXPECT_EQ(g().EnemyCount, 1);
    EXPECT_EQ(g().StoryNo, 11);
}

TEST_F(BattleEndTest, TheRobberGivesFameAndNoJewelAndTheShopTakesUpAtStep81) {
    // GhostFlg[0] is set here; the robber's fight is not expected to drop the meat that
    // TheGhostsWish test gets from monster 25.
    Beaten(25);  // the index of the fight before; the robber has none of his own
    g().GhostFlg[0] = 1;
    g().EnemyName = "強盗";
    g().SavedStoryName = "ShopEvent";
    g().SceneFormName = "frmShop";
    g().EnemyGold = 3000;
    NoDraws();
    Click();
    EXPECT_EQ(g().MyFame, 110);
    // 300 gold from the fixture plus the robber's 3000.
    EXPECT_EQ(g().MyGold, 3300);
    Click();
    // The second click hands control back to the shop's EventStart at step 81 instead of resuming
    // the walk.
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0].first, "frmShop.EventStart");
    EXPECT_EQ(handedBack[0].second, 81);
    EXPECT_EQ(g().BattlePhase, BattleNone);
    EXPECT_EQ(g().HaveSack, 0);  // no meat from the monster fought before
}

struct EscapeCase {
    Long gold;
    double u;
    const char* line;  // empty: no line, the fight returns at once
    Long goldAfter;
};

class EscapeCost : public BattleEndTest, public ::testing::WithParamInterface<EscapeCase> {};

// With 1000 gold and a draw of 0.5, 1000 x 0.05 x 0.5 = 25, whose whole part plus one is 26,
// leaving 974. With 1 gold even the top draw drops 1, leaving nothing.
TEST_P(EscapeCost, SheDropsUpToAFifthOfATenthOfHerMoney) {
    const EscapeCase& c = GetParam();
    g().MyGold = c.gold;
    Ended(HeroEscaped);
    // Without money no draw is taken, and the case expects no line.
    if (c.gold > 0) Draws({c.u});
    else NoDraws();
    Click();
    EXPECT_EQ(g().EscapeCount, 1);
    EXPECT_EQ(g().MyGold, c.goldAfter);
    EXPECT_EQ(g().ActionValue, EscapePaid);
    // Without a line the escape goes straight back to the field; otherwise the line is shown at
    // step 19 and one more click resumes the walk.
    if (std::string(c.line).empty()) return ExpectFieldResumes();
    EXPECT_EQ(Line(), c.line);
    EXPECT_EQ(g().StoryNo, 19);
    Click();
    ExpectFieldResumes();
}

INSTANTIATE_TEST_SUITE_P(Battle, EscapeCost,
                         ::testing::Values(EscapeCase{0, 0, "", 0},
                                           EscapeCase{1000, 0.5, "逃げる時に26カリム落としました", 974},
                                           EscapeCase{1000000, 0.5, "逃げる時に25,001カリム落としました", 974999},
                                           EscapeCase{1, 0.99, "逃げる時に1カリム落としました", 0},
                                           // 300 x 0.05 x 0.5 = 7.5: its whole part 7, and 1 more.
                                           EscapeCase{300, 0.5, "逃げる時に8カリム落としました", 292}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Gold", c.gold, "Draw", c.u); }));

TEST_F(BattleEndTest, AnEnemyThatFledLeavesWithoutALine) {
    // Nothing is drawn or shown, ActionValue is reset to 0, and no enemy is counted.
    Ended(EnemyFled);
    NoDraws();
    Click();
    EXPECT_EQ(g().ActionValue, 0);
    EXPECT_EQ(g().EnemyCount, 0);
    ExpectFieldResumes();
}

struct LuckCase {
    bool lucky;  // 幸運のペンダント (28)
    bool happy;  // 幸福のペンダント (18)
    // Rolls allowed per drop: 1 without pendants, 3 with one, 5 with both.
    int rolls;
};

class PendantRolls : public BattleEndTest, public ::testing::WithParamInterface<LuckCase> {
protected:
    void SetUp() override {
        const LuckCase& c = GetParam();
        // Pendants are held by setting their key items' list flags directly.
        g().AllKey[28].LKeyList = c.lucky;
        g().AllKey[18].LKeyList = c.happy;
        Beaten(0);
        g().DropSlot = 1;
        g().DropNo = 0;
        g().DropClass = 2;        // falls only on 44 of 0..50
        g().EnemyGyokuClass = 2;  // only on 77 of 0..79
        g().StoryNo = 11;
    }
};

// Every roll misses, for the item (0 of 0..50) and then the jewel (0 of 0..79), so nothing is
// picked up and the walk resumes after one click.
TEST_P(PendantRolls, EachMissIsRolledAgainWhileAPendantHasRollsLeft) {
    const int n = GetParam().rolls;
    for (int i = 0; i < n; ++i) g().rng.Queue(Pick(0, 51));
    for (int i = 0; i < n; ++i) g().rng.Queue(Pick(0, 80));
    NoDraws();
    Click();
    ExpectFieldResumes();
    EXPECT_EQ(g().HaveSack, 0);
}

// All rolls but the last miss, and the last one hits. The item is shown at step 14, and the next
// click rolls the jewel the same way and shows it at step 19, leaving the item and the jewel as
// the sack's two entries.
TEST_P(PendantRolls, TheLastRollMayStillHit) {
    const int n = GetParam().rolls;
    for (int i = 1; i < n; ++i) g().rng.Queue(Pick(0, 51));
    g().rng.Queue(Pick(44, 51));
    NoDraws();
    Click();
    EXPECT_EQ(Line(), "体力の種を拾った");
    EXPECT_EQ(g().StoryNo, 14);
    for (int i = 1; i < n; ++i) g().rng.Queue(Pick(0, 80));
    g().rng.Queue(Pick(77, 80));
    Click();
    EXPECT_EQ(Line(), "マウスパープルの玉を拾った");
    EXPECT_EQ(g().StoryNo, 19);
    ASSERT_EQ(g().HaveSack, 2);
    EXPECT_TRUE(g().MySack[1].HHaveGyoku);
}

INSTANTIATE_TEST_SUITE_P(Battle, PendantRolls,
                         ::testing::Values(LuckCase{false, false, 1}, LuckCase{true, false, 3}, LuckCase{false, true, 3},
                                           LuckCase{true, true, 5}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(Flag{c.lucky, "Lucky"}, Flag{c.happy, "Happy"}, "Rolls", c.rolls); }));

struct SackCase {
    const char* what;
    std::vector<SackEntry> sack;
    Long room;
    Long item;
    const char* line;  // empty: nothing is picked up
    Long countAfter;   // of the first entry
};

class ItemDrop : public BattleEndTest, public ::testing::WithParamInterface<SackCase> {};

// The draw 2 of 0..50 makes the DropClass 0 item fall. When nothing is picked up, the jewel is
// rolled and missed in the same click. In no case does the number of kinds in the sack grow: a
// full sack holding the item adds to its count (3 to 4), nine is the most one entry holds, and a
// jewel entry with the same number does not take the item.
TEST_P(ItemDrop, TheSackTakesItOrTheLineSaysWhyNot) {
    const SackCase& c = GetParam();
    SetSack(c.sack);
    const Long kinds = g().HaveSack;
    g().NowMaxSack = c.room;
    Beaten(0);
    g().DropSlot = 1;
    g().DropNo = c.item;
    g().DropClass = 0;
    g().StoryNo = 11;
    Draws({Pick(2, 51)});
    if (std::string(c.line).empty()) g().rng.Queue(Pick(0, 80));  // the jewel's roll, in the same click
    Click();
    if (std::string(c.line).empty()) {
        ExpectFieldResumes();
    } else {
        EXPECT_EQ(Line(), c.line) << c.what;
        EXPECT_EQ(g().StoryNo, 14);
    }
    EXPECT_EQ(g().MySack[0].HHaveSackNum, c.countAfter) << c.what;
    EXPECT_EQ(g().HaveSack, kinds) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Battle, ItemDrop,
    ::testing::Values(SackCase{"a second branch of life", {{8, 1, false}}, 10, 8, "", 1},
                      SackCase{"a full sack", {{1, 1, false}, {2, 1, false}}, 2, 0, "体力の種を拾った。しかし道具袋が一杯だった", 1},
                      SackCase{"a jewel of the same number", {{0, 1, true}}, 1, 0, "体力の種を拾った。しかし道具袋が一杯だった", 1},
                      SackCase{"nine held", {{0, 9, false}}, 10, 0, "体力の種を拾った。しかし既に9個持っている", 9},
                      SackCase{"a full sack that holds some", {{0, 3, false}, {2, 1, false}}, 2, 0, "体力の種を拾った", 4}),
    q::test::NameBy(&SackCase::what));

// A bag holding 5 of NowMaxBag 5 is full, so arm 409 is named but left behind; an empty bag takes
// it and counts 1.
TEST_F(BattleEndTest, AnArmGoesIntoTheBagUnlessItIsFull) {
    const std::string name = g().AllArms[409].Name;
    for (bool full : {true, false}) {
        g().NowMaxBag = 5;
        g().HaveBag = full ? 1 : 0;
        g().HaveBagNum = full ? 5 : 0;
        Beaten(1);
        g().DropSlot = 2;
        g().DropNo = 409;
        g().DropClass = 0;
        g().StoryNo = 11;
        Draws({Pick(2, 51)});
        Click();
        EXPECT_EQ(Line(), full ? name + "を拾った。しかし武具鞄が一杯だった" : name + "を拾った");
        EXPECT_EQ(g().HaveBagNum, full ? 5 : 1);
    }
}

struct ValuableCase {
    Long monster;
    const char* field;
    bool givenBefore;
    Long valuable;  // -1: the drop goes by the roll
};

class BossValuables : public BattleEndTest, public ::testing::WithParamInterface<ValuableCase> {};

// A boss beaten for the first time away from the ElfMugen corridor gives its key item (96 gives 0,
// 97 gives 27, 98 gives 15) with no draw. Only 96 also sets NoaFlg[0] and arm 460's list flag. If
// the valuable was given before, or the fight is in the corridor, the jewel roll runs instead and
// misses here.
TEST_P(BossValuables, TheFirstVictoryOutsideTheCorridorGivesTheValuableAndNothingElse) {
    const ValuableCase& c = GetParam();
    g().FieldName = c.field;
    g().ValuableItem.fill(c.givenBefore);
    Beaten(c.monster);
    g().StoryNo = 11;
    if (c.valuable < 0) {
        Draws({Pick(0, 80)});  // no drop slot; the jewel misses
        Click();
        ExpectFieldResumes();
        EXPECT_EQ(g().NoaFlg[0], 0);
        return;
    }
    NoDraws();
    Click();
    EXPECT_EQ(Line(), "貴重品：" + g().AllKey[size_t(c.valuable)].Name + "を手に入れた！");
    EXPECT_TRUE(g().AllKey[size_t(c.valuable)].LKeyList);
    EXPECT_EQ(g().StoryNo, 19);
    const bool noah = c.monster == 96;
    EXPECT_EQ(g().NoaFlg[0], noah ? 1 : 0);
    EXPECT_EQ(g().AllArms[460].LArmsList, noah);
    Click();
    ExpectFieldResumes();
}

INSTANTIATE_TEST_SUITE_P(Battle, BossValuables,
                         ::testing::Values(ValuableCase{96, "Tou", false, 0}, ValuableCase{97, "Tou", false, 27},
                                           ValuableCase{98, "Shinen", false, 15}, ValuableCase{96, "Tou", true, -1},
                                           ValuableCase{96, "ElfMugen", false, -1}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Monster", c.monster, c.field, Flag{c.givenBefore, "GivenBefore"}); }));

// With GhostFlg[0] set, monster 25 drops item 41 into the sack without any draw.
TEST_F(BattleEndTest, TheGhostsWishMakesUmakkuDropItsMeatWithoutARoll) {
    g().GhostFlg[0] = 1;
    Beaten(25);
    g().DropSlot = 2;
    g().StoryNo = 11;
    NoDraws();
    Click();
    EXPECT_EQ(Line(), "ウマックの肉を拾った");
    EXPECT_EQ(g().StoryNo, 14);
    EXPECT_EQ(g().MySack[0].HHaveSackNo, 41);
}

// Monster 96's values, renamed the bank clerk on the corridor, give no jewel even at class 1 and
// no valuable; two clicks hand back to BossTurn step 101.
TEST_F(BattleEndTest, TheBankClerkGivesNeitherTheLastMonstersValuableNorItsJewel) {
    Beaten(96);
    g().FieldName = "ElfMugen";
    g().EnemyName = "銀行員";
    g().EnemyGyokuClass = 1;
    g().SavedStoryName = "BossTurn";
    NoDraws();
    Click();
    Click();
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0].first, "frmField.BossTurn");
    EXPECT_EQ(handedBack[0].second, 101);
    EXPECT_EQ(g().HaveSack, 0);
    EXPECT_FALSE(g().ValuableItem[0]);
}

struct ReturnCase {
    const char* caller;
    const char* handler;
    Long step;
};

class BackToTheCaller : public BattleEndTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(BackToTheCaller, AfterAVictoryTheCallingStoryTakesUpAtItsStep) {
    const ReturnCase& c = GetParam();
    g().SavedStoryName = c.caller;
    // For BoardEvent the saved field Umi has to come back into the empty EventField when control
    // returns.
    g().SavedEventField = "Umi";
    g().EventField = "";
    Ended(0);
    // Step 19 is where the reward lines end; the next click returns to the caller.
    g().StoryNo = 19;
    NoDraws();
    Click();
    ASSERT_EQ(handedBack.size(), 1u) << c.caller;
    EXPECT_EQ(handedBack[0].first, c.handler);
    EXPECT_EQ(handedBack[0].second, c.step);
    EXPECT_EQ(g().BattlePhase, BattleNone);
    if (std::string(c.caller) == "BoardEvent") {
        EXPECT_EQ(g().EventField, "Umi");
    }
}

INSTANTIATE_TEST_SUITE_P(Battle, BackToTheCaller,
                         ::testing::Values(ReturnCase{"ShopEvent", "frmShop.EventStart", 81},
                                           ReturnCase{"BoardEvent", "frmEvent.BoardEvent", 101},
                                           ReturnCase{"BossTurn", "frmField.BossTurn", 101}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.caller); }));

// With no gold nothing is dropped and no line is shown. She steps back one position on tower floor
// 49, to floor and position 48, HeroX 3000 minus StepWidth 120 gives 2880, and she turns left with
// sprite 100.
TEST_F(BattleEndTest, EscapingABossWithNoMoneyStepsBackWithoutALine) {
    g().FieldName = "Tou";
    g().LeftTown = "Tou";
    g().NowFloor = 49;
    g().RoadPos = 49;
    g().HeroX = 3000;
    g().StepWidth = 120;
    g().FieldLevel = 1;
    g().LeftMode = false;
    g().MyGold = 0;
    g().SavedStoryName = "BossTurn";
    Ended(HeroEscaped);
    NoDraws();
    Click();
    ExpectFieldResumes();
    EXPECT_EQ(g().HeroX, 2880);
    EXPECT_EQ(g().NowFloor, 48);
    EXPECT_EQ(g().RoadPos, 48);
    EXPECT_TRUE(g().LeftMode);
    EXPECT_EQ(g().HeroSprite, 100);
}

// Escaping a boss she steps back one position, her picture with her, and
// turns to go back. On a road she goes back the way she came: walking left
// (the troll met walking left from Elwind) the step goes right. Inside the
// tower or the cave the step goes one floor down, towards the exit, whichever
// way she was facing: the floor she met the boss on stays ahead of her.
struct StepBackCase {
    const char* what;
    const char* field;  // the dungeons' LeftTown is the field itself
    const char* leftTown;
    Long pos;
    bool walkingLeft;
    Long posAfter, heroXAfter;
    bool leftModeAfter;
    Long spriteAfter;
};

class EscapingABoss : public BattleEndTest, public ::testing::WithParamInterface<StepBackCase> {};

// In a dungeon, where the field is its own LeftTown, NowFloor follows the position; on a road it
// stays 1.
TEST_P(EscapingABoss, StepsHerBackOnePositionAndTurnsHer) {
    const StepBackCase& c = GetParam();
    g().FieldName = c.field;
    g().LeftTown = c.leftTown;
    g().RoadPos = c.pos;
    g().NowFloor = std::string(c.field) == c.leftTown ? c.pos : 1;
    g().LeftMode = c.walkingLeft;
    // Positive StepWidth walking right, negative walking left; the step back moves HeroX by the
    // same 120 in the other direction.
    g().StepWidth = c.walkingLeft ? -120 : 120;  // as her last frame left it
    g().WalkDir = c.walkingLeft ? -1 : 1;
    g().HeroX = 3000;
    g().FieldLevel = 1;
    g().HeroSprite = c.walkingLeft ? 100 : 103;
    g().MyGold = 0;
    g().SavedStoryName = "BossTurn";
    Ended(HeroEscaped);
    NoDraws();
    Click();
    ExpectFieldResumes();
    EXPECT_EQ(g().RoadPos, c.posAfter);
    EXPECT_EQ(g().NowFloor, std::string(c.field) == c.leftTown ? c.posAfter : 1);
    EXPECT_EQ(g().HeroX, c.heroXAfter);
    EXPECT_EQ(g().LeftMode, c.leftModeAfter);
    EXPECT_EQ(g().HeroSprite, c.spriteAfter);
}

// Walking left on MoriElf, position 99 goes up to 100, HeroX goes to 3120, and she turns right
// with sprite 103. In the tower and the cave the position always goes down by one and she faces
// left with sprite 100.
INSTANTIATE_TEST_SUITE_P(
    Battle, EscapingABoss,
    ::testing::Values(StepBackCase{"road walking left", "MoriElf", "Rein", 99, true, 100, 3120, false, 103},
                      StepBackCase{"road walking right", "HanoMori", "Hanoda", 199, false, 198, 2880, true, 100},
                      StepBackCase{"tower facing left", "Tou", "Tou", 49, true, 48, 2880, true, 100},
                      StepBackCase{"tower facing right", "Tou", "Tou", 49, false, 48, 2880, true, 100},
                      StepBackCase{"cave facing left", "Shinen", "Shinen", 15, true, 14, 2880, true, 100},
                      StepBackCase{"cave facing right", "Shinen", "Shinen", 15, false, 14, 2880, true, 100}),
    q::test::NameBy(&StepBackCase::what));

}  // namespace
}  // namespace q::test
