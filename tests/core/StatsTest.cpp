/*
 * Checks the stat rules and fainting: AddStat adds an amount to the stat its exact key names and
 * holds it within that stat's bounds, and GameOverStory runs the faint as a story whose StoryNo
 * picks the step. Step 0 is the faint, which either starts the GameOver story or, with a branch of
 * life in the sack, marks a revival and lets the running story go on. Step 1 takes a toll chosen
 * by the scene she fell in and the saved story, and step 2 wakes her a day later restored and back
 * at home or in her shop. Each case writes GameState fields through g(), makes one call and checks
 * the fields and the bar's line after it; the last case reaches the same steps from a real faint
 * by left clicks.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "RulesFixture.h"
#include "core/Clock.h"
#include "core/Stats.h"
#include "core/StoryInput.h"
#include "data/Tables.h"

namespace q {
namespace {

using test::Pick;
using test::RulesTest;

// HP 30 of 35, fullness and water 95 of 100 leave room for current values to rise to their maxima,
// and these maxima are what the wake-up restores.
class StatsTest : public RulesTest {
protected:
    StatsTest() {
        g().MyMaxHp = 35;
        g().MyNowHp = 30;
        g().MyMaxBody = 100;
        g().MyNowBody = 95;
        g().MyMaxWater = 100;
        g().MyNowWater = 95;
        g().MyLevel = 1;
    }
};

// var points at the GameState field the key should change; before is written into it first and
// after is its expected value. delta is the expected StatDelta: for maxima and At, Di and Sp it is
// the change actually made (maximum HP 9990 + 20 gives 9), while current values, money, fame,
// counters and wood keep the whole rounded amount even when cut (fame 9980 + 50 gives 9999 with
// delta 50).
struct AddStatCase {
    const char* what;
    const char* key;
    double amount;
    bool current;
    Long GameState::*var;
    Long before;
    Long after;
    Long delta;
};

class AddStatBounds : public StatsTest, public ::testing::WithParamInterface<AddStatCase> {};

TEST_P(AddStatBounds, HoldsEachKeyWithinItsBounds) {
    const AddStatCase& c = GetParam();
    g().*c.var = c.before;
    // The maxima are read before the call so a current-value case can show AddStat left them as
    // they were.
    const Long maxHp = g().MyMaxHp, maxWater = g().MyMaxWater;
    AddStat(g(), c.amount, c.key, c.current);
    EXPECT_EQ(g().*c.var, c.after) << c.what;
    EXPECT_EQ(g().StatDelta, c.delta) << c.what;
    if (c.current) {
        EXPECT_EQ(g().MyMaxHp, maxHp) << c.what << ": the maximum stays";
        EXPECT_EQ(g().MyMaxWater, maxWater) << c.what << ": the maximum stays";
    }
}

// Amounts are rounded half to even before they are added: 2.5 becomes 2, taking maximum fullness
// from 100 to 102, and -5.2 becomes -5, taking fame from 13 to 8. Keys match exactly, so "HP"
// changes nothing yet still leaves StatDelta at 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddStatBounds,
    ::testing::Values(
        AddStatCase{"HP now stops at the maximum", "Hp", 20, true, &GameState::MyNowHp, 30, 35, 20},
        AddStatCase{"HP now stops at 0", "Hp", -50, true, &GameState::MyNowHp, 30, 0, -50},
        AddStatCase{"maximum HP stops at 9999", "Hp", 20, false, &GameState::MyMaxHp, 9990, 9999, 9},
        AddStatCase{"maximum HP already at 9999", "Hp", 20, false, &GameState::MyMaxHp, 9999, 9999, 0},
        AddStatCase{"without Current the maximum rises", "Hp", 5, false, &GameState::MyMaxHp, 35, 40, 5},
        AddStatCase{"water now within its maximum", "Water", 10, true, &GameState::MyNowWater, 95, 100, 10},
        AddStatCase{"fullness maximum, halves to even", "Body", 2.5, false, &GameState::MyMaxBody, 100, 102, 2},
        AddStatCase{"fullness maximum stops at 999", "Body", 5, false, &GameState::MyMaxBody, 997, 999, 2},
        AddStatCase{"money never below 0", "Gold", -600, false, &GameState::MyGold, 500, 0, -600},
        AddStatCase{"money stops at 999,999,999", "Gold", 10, false, &GameState::MyGold, 999999995, 999999999, 10},
        AddStatCase{"fame cut at 9999 keeps the amount", "Fame", 50, false, &GameState::MyFame, 9980, 9999, 50},
        AddStatCase{"a fractional fame loss", "Fame", -5.2, false, &GameState::MyFame, 13, 8, -5},
        AddStatCase{"attack stops at 999", "At", 5, false, &GameState::MyAt, 998, 999, 1},
        AddStatCase{"speed has no lower bound", "Sp", -3, false, &GameState::MySp, 2, -1, -3},
        AddStatCase{"a counter", "Die", 1, false, &GameState::DieCount, 4, 5, 1},
        AddStatCase{"wood stops at 99,999", "Wood", 10, false, &GameState::WoodNum, 99995, 99999, 10},
        AddStatCase{"keys are exact: HP is no key", "HP", 5, true, &GameState::MyNowHp, 30, 30, 5},
        // The other keys at their bounds.
        AddStatCase{"fullness now stops at 0", "Body", -60, true, &GameState::MyNowBody, 50, 0, -60},
        AddStatCase{"water maximum stops at 999", "Water", 5, false, &GameState::MyMaxWater, 996, 999, 3},
        AddStatCase{"defence stops at 999", "Di", 5, false, &GameState::MyDi, 997, 999, 2},
        AddStatCase{"speed stops at 999", "Sp", 5, false, &GameState::MySp, 999, 999, 0},
        AddStatCase{"enemies beaten stop at 999,999,999", "Enemy", 10, false, &GameState::EnemyCount, 999999995,
                    999999999, 10},
        AddStatCase{"escapes stop at 999,999,999", "Escape", 10, false, &GameState::EscapeCount, 999999995, 999999999,
                    10},
        AddStatCase{"faints stop at 999,999,999", "Die", 10, false, &GameState::DieCount, 999999995, 999999999, 10},
        AddStatCase{"sales stop at 999,999,999", "Sell", 10, false, &GameState::SellCount, 999999995, 999999999, 10},
        AddStatCase{"purchases stop at 999,999,999", "Buy", 10, false, &GameState::BuyCount, 999999995, 999999999, 10},
        AddStatCase{"refusals stop at 999,999,999", "Decline", 10, false, &GameState::DeclineCount, 999999995,
                    999999999, 10},
        AddStatCase{"deals stop at 999,999,999", "Dealing", 10, false, &GameState::DealingCount, 999999995, 999999999,
                    10},
        AddStatCase{"fame never below 0", "Fame", -20, false, &GameState::MyFame, 13, 0, -20}),
    q::test::NameBy(&AddStatCase::what));

// --- Fainting ---

struct TollCase {
    // scene and savedStory choose the toll: frmShop with ShopEvent saved is a robbery, frmShop
    // otherwise exhaustion, frmField or a BoardEvent fight on frmEvent a fall away from home, and
    // frmEvent with nothing saved pays nothing.
    const char* what;
    const char* scene;
    const char* savedStory;
    Long level;
    Long fame, gold;
    Long fameAfter, goldAfter;
    bool died;           // the Die counter rises
    bool carriedEmpty;   // the bag and the sack are emptied
    // The bar's expected text after the call; the case without a toll keeps the line written
    // before it.
    const char* line;
};

class Tolls : public StatsTest, public ::testing::WithParamInterface<TollCase> {};

TEST_P(Tolls, TakenByWhereSheFell) {
    const TollCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().SavedStoryName = c.savedStory;
    g().MyLevel = c.level;
    g().MyFame = c.fame;
    g().MyGold = c.gold;
    // Bag, sack, shop display and warehouse are all stocked, so each case shows which of them the
    // toll empties; the display and warehouse counts survive every case.
    g().HaveBag = 2;
    g().HaveBagNum = 5;
    g().HaveSack = 3;
    g().HaveShop = 4;
    g().HaveShopNum = 6;
    g().HaveStock = 1;
    g().HaveStockNum = 1;
    g().MessageText = "（前の行）";
    // Step 1 of the faint's story is the toll; step 0 is the faint itself and step 2 the wake-up,
    // as the tests below use them.
    g().StoryNo = 1;
    NoDraws();
    GameOverStory(g());
    EXPECT_EQ(g().MyFame, c.fameAfter) << c.what;
    EXPECT_EQ(g().MyGold, c.goldAfter) << c.what;
    EXPECT_EQ(g().DieCount, c.died ? 1 : 0) << c.what;
    EXPECT_EQ(g().HaveBag, c.carriedEmpty ? 0 : 2) << c.what;
    EXPECT_EQ(g().HaveBagNum, c.carriedEmpty ? 0 : 5) << c.what;
    EXPECT_EQ(g().HaveSack, c.carriedEmpty ? 0 : 3) << c.what;
    EXPECT_EQ(g().HaveShopNum, 6) << c.what << ": the display is never lost";
    EXPECT_EQ(g().HaveStockNum, 1) << c.what << ": the warehouse is never lost";
    EXPECT_EQ(Bar(), c.line) << c.what;
    EXPECT_EQ(g().NoClick, 0) << c.what;
}

// A robbery keeps 40 % of the fame and takes all the money (13 leaves 5.2, so 5); exhaustion and a
// fall away keep 60 %. Exhaustion charges money by level (level 10: 50 x 10 x 5 = 2500, leaving
// 500 of 3000; level 1 still pays 50; level 99 empties 200000), while a fall away takes all the
// money and empties the bag and sack. Every toll counts one faint.
INSTANTIATE_TEST_SUITE_P(
    Rules, Tolls,
    ::testing::Values(
        TollCase{"robbed", "frmShop", "ShopEvent", 1, 13, 1234, 5, 0, true, false, RobbedLine},
        TollCase{"exhausted at level 1", "frmShop", "", 1, 100, 1000, 60, 950, true, false, ExhaustedLine},
        TollCase{"exhausted at level 10", "frmShop", "", 10, 100, 3000, 60, 500, true, false, ExhaustedLine},
        TollCase{"exhausted at level 99, never below 0", "frmShop", "", 99, 100, 200000, 60, 0, true, false,
                 ExhaustedLine},
        TollCase{"a robber's fight outside the shop is no robbery", "frmField", "ShopEvent", 1, 100, 500, 60, 0, true,
                 true, AwayLine},
        TollCase{"on the road", "frmField", "", 5, 100, 5000, 60, 0, true, true, AwayLine},
        TollCase{"a fight started from the board", "frmEvent", "BoardEvent", 5, 100, 5000, 60, 0, true, true,
                 AwayLine},
        TollCase{"anywhere else: no toll", "frmEvent", "", 5, 100, 5000, 100, 5000, false, false, "（前の行）"},
        // The fame left is the old fame times 0.4 or 0.6, rounded: robbed
        // at 14 leaves 5.6, so 6 (not 5); exhausted at 13 leaves 7.8, so 8
        // (not 7); at 14 it leaves 8.4, so 8 (a loss cut to 5 would leave
        // 9). The money goes by the whole half of the level: level 3 pays
        // 50 x 3 x 1, level 5 50 x 5 x 2.
        TollCase{"robbed, fame 14", "frmShop", "ShopEvent", 1, 14, 800, 6, 0, true, false, RobbedLine},
        TollCase{"exhausted at level 3, fame 13", "frmShop", "", 3, 13, 1000, 8, 850, true, false, ExhaustedLine},
        TollCase{"exhausted at level 5, fame 14", "frmShop", "", 5, 14, 1000, 8, 500, true, false, ExhaustedLine},
        TollCase{"on the road, fame 13", "frmField", "", 5, 13, 5000, 8, 0, true, true, AwayLine}),
    q::test::NameBy(&TollCase::what));

// After a robbery's toll the auto mode is no longer blocked and the saved ShopEvent name is
// cleared.
TEST_F(StatsTest, TheRobbedCaseFreesAutoModeAndForgetsTheEvent) {
    g().SceneFormName = "frmShop";
    g().SavedStoryName = "ShopEvent";
    g().AutoBlocked = true;
    g().StoryNo = 1;
    GameOverStory(g());
    EXPECT_FALSE(g().AutoBlocked);
    EXPECT_EQ(g().SavedStoryName, "");
}

// Without a branch in the sack, step 0 switches the story to GameOver, sets HP to 0, ends the
// battle phase and shows the faint line with every click allowed.
TEST_F(StatsTest, TheFaintWithoutTheBranchOfLifeStartsTheStory) {
    g().StoryName = "ShopBuySell";
    g().BattlePhase = BattleHero;
    g().StoryNo = 0;
    NoDraws();
    GameOverStory(g());
    EXPECT_EQ(g().StoryName, "GameOver");
    EXPECT_FALSE(g().RevivePending);
    EXPECT_TRUE(g().DieFlg);
    EXPECT_EQ(g().MyNowHp, 0);
    EXPECT_EQ(g().BattlePhase, BattleNone);
    EXPECT_EQ(Bar(), FaintLine);
    EXPECT_EQ(g().NoClick, 0);
}

TEST_F(StatsTest, TheBranchOfLifeRevivesHerAndTheStoryGoesOn) {
    g().NowMaxSack = 10;
    g().HaveSack = 3;
    g().MySack[0] = {8, 1, true};  // jewel 8 is no branch
    g().MySack[1] = {4, 2, false};
    g().MySack[2] = {8, 2, false};
    g().StoryName = "ShopBuySell";
    g().StoryNo = 0;
    GameOverStory(g());
    EXPECT_EQ(g().StoryName, "ShopBuySell");
    EXPECT_TRUE(g().RevivePending);
    EXPECT_TRUE(g().DieFlg);
    // WorkIndex holds the sack slot the revival uses, 2 here; the entries at 0 and 1 are passed
    // over, and the story stays ShopBuySell with the revival only pending.
    EXPECT_EQ(g().WorkIndex, 2);
    EXPECT_EQ(Bar(), FaintLine);
}

// call is the scene call the wake-up must make exactly once, storyAfter the StoryName it leaves
// and resume the ResumeCode[0] it stores: the shop closes itself, the road hands over to frmEvent
// with ResumeFainted, and a board fight returns to the shop.
struct WakeCase {
    const char* scene;
    const char* savedStory;
    const char* call;
    const char* storyAfter;
    Long resume;
};

class WakeUp : public StatsTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeUp, ADayLaterRestoredAndAtHome) {
    const WakeCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().SavedStoryName = c.savedStory;
    g().StoryName = "GameOver";
    g().EventField = "Umi";
    g().FieldName = "ElfAna";
    // The date and time are set so the wake-up can be seen to move the day on by one while the
    // time of day, 63, stays.
    g().NowYear = 3050;
    g().NowMonth = 5;
    g().NowDay = 10;
    g().NowTime = 63;
    g().MyNowHp = 0;
    g().MyNowBody = 3;
    g().MyNowWater = 0;
    // Every condition is given 4 turns so the wake-up can be seen to clear each of them.
    g().Condition.fill(4);
    g().DieFlg = true;
    g().EventBusy = true;
    g().HelperPresent = true;
    g().VisitorSprite = 8;
    g().ShopEventKind = ShopEventRobber;
    g().StoryNo = 2;
    Draws({Pick(0, 2), Pick(7, 51)});  // the day's share price
    GameOverStory(g());

    EXPECT_EQ(g().NowDay, 11);
    EXPECT_EQ(g().NowTime, 63);
    EXPECT_EQ(g().MyNowHp, 35);
    EXPECT_EQ(g().MyNowBody, 100);
    EXPECT_EQ(g().MyNowWater, 100);
    for (Long turns : g().Condition) EXPECT_EQ(turns, 0);
    EXPECT_FALSE(g().DieFlg);
    EXPECT_FALSE(g().EventBusy);
    EXPECT_FALSE(g().HelperPresent);
    EXPECT_EQ(g().NoClick, 0);
    EXPECT_EQ(Calls(c.call), 1) << c.scene;
    EXPECT_EQ(g().StoryName, c.storyAfter) << c.scene;
    EXPECT_EQ(g().ResumeCode[0], c.resume) << c.scene;
    // Only the shop's wake-up clears the visitor and the shop event and keeps the area; the others
    // send her back to Hanoda and restart the story at step 0.
    if (std::string(c.scene) == "frmShop") {
        EXPECT_EQ(g().VisitorSprite, NoSprite);
        EXPECT_EQ(g().ShopEventKind, ShopEventNone);
        EXPECT_EQ(g().FieldName, "ElfAna");
    } else {
        EXPECT_EQ(g().FieldName, "Hanoda") << c.scene;
        EXPECT_EQ(g().StoryNo, 0) << c.scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, WakeUp,
                         ::testing::Values(WakeCase{"frmShop", "", "frmShop.ShopClose", "GameOver", 0},
                                           WakeCase{"frmField", "", "frmEvent.Show", "", ResumeFainted},
                                           WakeCase{"frmEvent", "BoardEvent", "frmShop.Show", "", 0}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.scene, c.savedStory); }));

// A board fight's wake-up forgets the saved story and the saved event field and sets the event
// field to Shop, with the area back at Hanoda.
TEST_F(StatsTest, AfterABoardFightSheWakesInHerShopWithThePlaceForgotten) {
    g().SceneFormName = "frmEvent";
    g().SavedStoryName = "BoardEvent";
    g().EventField = "Umi";
    g().SavedEventField = "Umi";
    g().StoryNo = 2;
    GameOverStory(g());
    EXPECT_EQ(g().SavedStoryName, "");
    EXPECT_EQ(g().EventField, "Shop");
    EXPECT_EQ(g().SavedEventField, "");
    EXPECT_EQ(g().FieldName, "Hanoda");
}

// A deal's strain uses her last HP up: the faint, then its story by clicks.
TEST_F(StatsTest, AFaintInTheShopRunsItsStoryByClicks) {
    g().SceneFormName = "frmShop";
    g().StoryName = "ShopBuySell";
    g().NowDay = 3;
    g().NowTime = 50;
    g().MyNowHp = 1;
    g().MyFame = 50;
    g().MyGold = 400;
    Draws({Pick(1, 5), Pick(0, 1)});  // hunger, then the strain of 1
    // With HP 1 the strain drawn in this time step leaves none, and the faint starts inside the
    // same call: DieFlg, the GameOver story and the faint line.
    AdvanceTime(g(), 2, true);
    EXPECT_TRUE(g().DieFlg);
    EXPECT_EQ(g().StoryName, "GameOver");
    EXPECT_EQ(Bar(), FaintLine);

    // Each left click runs the next step of the GameOver story; this one takes the exhaustion
    // toll, fame 50 x 0.6 = 30 and level 1's 50 of the money.
    AdvanceStory(g(), vbLeftButton);
    EXPECT_EQ(Bar(), ExhaustedLine);
    EXPECT_EQ(g().MyFame, 30);
    EXPECT_EQ(g().MyGold, 350);

    // The wake-up moves the day from 3 to 4 and keeps the time of day, so time 52 is the 50 plus
    // the 2 that AdvanceTime added.
    Draws({Pick(1, 2), Pick(3, 51)});
    AdvanceStory(g(), vbLeftButton);
    EXPECT_FALSE(g().DieFlg);
    EXPECT_EQ(g().NowDay, 4);
    EXPECT_EQ(g().NowTime, 52);
    EXPECT_EQ(g().MyNowHp, 35);
    EXPECT_EQ(Calls("frmShop.ShopClose"), 1);
}

}  // namespace
}  // namespace q
