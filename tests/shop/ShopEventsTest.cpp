/*
 * Runs the shop's visitor stories through clicks and Y/N/Enter/G answers: the robber, the soldier
 * with a royal order or coming to collect, and the helping swordsman. Each test checks the lines
 * shown and the gold, fame, orders, stock and state left behind. ShopEventsTest opens the shop,
 * names two arms, fixes gold and fame, and replaces the battle with a recorder. Arrives sets up
 * what the shop's roll would leave and starts the story; Draws and NoDraws fix in advance which
 * random numbers the story may take. CollectionTest adds helpers that fill in the orders, the
 * warehouse and the soldier's arrival for the collection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "DealFixture.h"
#include "core/Stats.h"

namespace q {
namespace {

using test::LightStrain;
using test::NoHunger;
using test::Pick;
using test::ShopTest;

// The lines the visitors say, compared exactly against the message bar.
constexpr const char* RobberDemand = "強盗：か…金を出せ！この袋に入れるんだ！は…、早くしやがれ！";
constexpr const char* RobberPaidLine = "強盗：そうそう、いい心掛けだ。また来るぜ、お嬢ちゃん";
constexpr const char* RobberBrokeLine = "強盗：金がないだとぉ！！ちっくしょう～～～！";
constexpr const char* RobberThreat = "強盗：ふざけやがって！目に物見せてやる！";
constexpr const char* RobberFlees = "強盗：ちくしょう！覚えてやがれ～！！";
constexpr const char* OrderTakenLine =
    "兵士：いい心掛けだ。期日になったら取りに来るからな！くれぐれも忘れんじゃねーぞ！！";
constexpr const char* OrderRefusedLine = "兵士：貴様、ふざけやがって！店を潰すように進言してやる！";
constexpr const char* RoundOverLine = "兵士：ふんっ！この町にはロクな武具屋がいねぇよ！";
constexpr const char* RevivedLine = "い……意識が………。生命の枝が七色の光を放つ……。イザベラの体力が回復した！";

class ShopEventsTest : public ShopTest {
protected:
    // Fame and gold are round so that the fractions each event takes (half, four tenths, a tenth)
    // can be checked by eye.
    ShopEventsTest() {
        OpenShop();
        g().AllArms[2].Name = "木の盾";     // list price 60
        g().AllArms[3].Name = "フライパン";  // list price 45
        g().MyFame = 4000;
        g().MyGold = 1000;
        // The battle is another part of the game: here it only matters that
        // the fight was entered.
        g().SetHandler("BattleDispatch", [this](Long) { Record("BattleDispatch"); });
    }

    // The visitor has walked in: what the shop's roll and clock leave before
    // his story starts with its first line.
    void Arrives(Long kind, Long picture) {
        // The busy event, talking phase and stopped clock are what a visitor's arrival leaves
        // behind; ExpectGone checks that each one is undone.
        g().EventBusy = true;
        g().ShopPhase = ShopTalking;
        shop().Timer1.Interval = 0;
        g().VisitorSprite = picture;
        g().VisitorX = 300;
        g().ShopEventKind = kind;
        g().StoryName = "ShopBuySell";
        // This starts the ShopBuySell story, which moves straight on to the visitor's first line.
        shop().BuyANDSellItem();
    }
    // Clicks on until the story reaches the step, at most n clicks.
    void ClickTo(Long step, int n = 10) {
        for (int i = 0; i < n && g().StoryNo != step; ++i) Click();
        ASSERT_EQ(g().StoryNo, step);
    }
    std::string Choices() {
        const auto& l = g().frmUnderMes->LBLMessage;
        // The two answer labels of the lower message window, joined with one space.
        return l[0].Caption.get() + " " + l[1].Caption.get();
    }
    // The visitor has gone out of the door.
    void ExpectGone(Long leaver) {
        EXPECT_FALSE(g().EventBusy);
        EXPECT_EQ(g().ShopEventKind, ShopEventNone);
        EXPECT_EQ(g().StoryNo, 0);
        EXPECT_EQ(g().StoryName, "");
        EXPECT_EQ(g().LeaverSprite, leaver);
        EXPECT_EQ(Bar(), "");
        // Compared with the 500 interval the shop's clock must run at again once the visit is
        // over.
        EXPECT_EQ(shop().Timer1.Interval, 500) << "the clock runs again";
    }
};

// --- The robber ---

TEST_F(ShopEventsTest, ThePaidRobberTakesHalfTheMoneyAndSomeFameAndWalksOff) {
    // No draws until the story ends, so any random number taken during the robbery would show up
    // as a failure.
    NoDraws();
    Arrives(ShopEventRobber, 169);
    EXPECT_EQ(Bar(), RobberDemand);
    EXPECT_EQ(g().StoryNo, 10);
    Click();
    // Y pays and N or G fights; the story waits at StoryWaitNo until an answer key comes.
    EXPECT_EQ(Choices(), "金を出す(Y) 戦う(N/G)");
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
    EXPECT_TRUE(g().WaitingAnswer);
    EXPECT_TRUE(g().RobberCame) << "no second robber until the shop opens again";
    Click();
    EXPECT_EQ(g().StoryNo, StoryWaitNo) << "a plain click does not answer";
    Answer(vbKeyY);
    EXPECT_EQ(Bar(), RobberPaidLine);
    // Half of 1000 gold is taken, and fame drops by four tenths, from 4000 to 2400.
    EXPECT_EQ(g().MyGold, 500);
    EXPECT_EQ(g().MyFame, 2400);
    EXPECT_EQ(g().StoryNo, 1000);
    // Leaving takes a hunger draw and a strain draw; the test then checks that two time units
    // passed and the HP that the strain left.
    const Long before = g().NowTime;
    Draws({NoHunger, LightStrain});
    Click();
    EXPECT_EQ(g().NowTime, before + 2) << "the visit took two units";
    EXPECT_EQ(g().MyNowHp, 34) << "with strain";
    // 166 is the leaving sprite that ExpectGone expects for the robber.
    ExpectGone(166);
}

// The gold and fame before a paid robbery, the line he says and what is left afterwards.
struct RobberyCase {
    const char* what;
    Long gold, fame;
    const char* line;
    Long goldAfter, fameAfter;
};
// Lets gtest print a failing case by its description.
void PrintTo(const RobberyCase& c, std::ostream* os) { *os << c.what; }


class Robberies : public ShopEventsTest, public ::testing::WithParamInterface<RobberyCase> {};

// Half of the gold is taken, rounded down, and four tenths of the fame, cut down: 99 fame loses
// 39.6, taken as 39, leaving 60. With no gold he takes a tenth of the fame instead, e.g. 9.9 of 99
// taken as 9.
TEST_P(Robberies, WhatHeTakes) {
    const RobberyCase& c = GetParam();
    g().MyGold = c.gold;
    g().MyFame = c.fame;
    NoDraws();
    Arrives(ShopEventRobber, 169);
    Click();
    Answer(vbKeyY);
    EXPECT_EQ(Bar(), c.line) << c.what;
    EXPECT_EQ(g().MyGold, c.goldAfter) << c.what;
    EXPECT_EQ(g().MyFame, c.fameAfter) << c.what;
}

// 1001 gold loses 500 and keeps 501; with a single Karim the one coin is taken and 0 is left; 15
// fame loses 1 and 25 fame loses 2.
INSTANTIATE_TEST_SUITE_P(
    Events, Robberies,
    ::testing::Values(RobberyCase{"half of odd money, rounded down", 1001, 99, RobberPaidLine, 501, 60},
                      RobberyCase{"a single Karim is taken whole", 1, 9, RobberPaidLine, 0, 6},
                      RobberyCase{"no money: a tenth of the fame instead", 0, 99, RobberBrokeLine, 0, 90},
                      // 501.5 taken as 501; 2.8 of the fame taken as 2.
                      RobberyCase{"half of 1003 and four tenths of 7 cut down", 1003, 7, RobberPaidLine, 502, 5},
                      RobberyCase{"a tenth of 15 fame cut down", 0, 15, RobberBrokeLine, 0, 14},
                      RobberyCase{"a tenth of 25 fame cut down", 0, 25, RobberBrokeLine, 0, 23}),
    q::test::NameBy(&RobberyCase::what));

// Fighting hands the story to "Fighting" and keeps "ShopEvent" to come back to; the battle itself
// is only recorded.
TEST_F(ShopEventsTest, FightingTheRobberEntersTheBattleAndComesBackWhenHeIsBeaten) {
    NoDraws();
    Arrives(ShopEventRobber, 169);
    Click();
    Answer(vbKeyG);  // the default is to fight
    EXPECT_EQ(Bar(), RobberThreat);
    // Step 50 is the threat line; the next click enters the battle and moves on to step 51.
    EXPECT_EQ(g().StoryNo, 50);
    EXPECT_EQ(g().StoryName, "Fighting");
    EXPECT_EQ(g().SavedStoryName, "ShopEvent");
    EXPECT_EQ(g().MyGold, 1000);
    Click();
    EXPECT_EQ(Calls("BattleDispatch"), 1);
    EXPECT_EQ(g().StoryNo, 51);

    // The battle won, it hands the story back as it does for every caller.
    g().EnemyName = "強盗";
    // The story is set back to ShopEvent step 80 by hand, the way the battle does it when it
    // returns control.
    g().StoryName = "ShopEvent";
    g().StoryNo = 80;
    AdvanceStory(g(), vbLeftButton);
    EXPECT_EQ(Bar(), RobberFlees);
    EXPECT_EQ(g().StoryNo, 1000);
    Draws({NoHunger, LightStrain});
    Click();
    ExpectGone(166);
    // Leaving clears the enemy and the saved story name, so the next story starts without them.
    EXPECT_EQ(g().EnemyName, "");
    EXPECT_EQ(g().SavedStoryName, "");
}

// With HP 1 the strain of leaving knocks her out, and the story goes to "GameOver" instead of the
// visitor leaving.
TEST_F(ShopEventsTest, FaintingFromTheStrainAfterBeatingTheRobberIsNoRobbery) {
    NoDraws();
    Arrives(ShopEventRobber, 169);
    Click();
    Answer(vbKeyN);
    Click();
    // A refused fight is brought back from the battle at step 80, the same way as in the test
    // above.
    g().StoryName = "ShopEvent";
    g().StoryNo = 80;
    AdvanceStory(g(), vbLeftButton);
    g().MyNowHp = 1;
    Draws({NoHunger, LightStrain});
    Click();
    EXPECT_EQ(Bar(), FaintLine);
    EXPECT_EQ(g().StoryName, "GameOver");
    Click();
    EXPECT_EQ(Bar(), ExhaustedLine) << "the toll of exhaustion, not the robber's";
    // Only 50 gold is lost here, not the half that a paid robber would take.
    EXPECT_EQ(g().MyGold, 1000 - 50);
    EXPECT_EQ(g().MyFame, 2400);
}

// The yes and saved step left over from the last deal must not skip the demand or pay the robber.
TEST_F(ShopEventsTest, AnAnswerLeftOverFromAnEarlierDealIsNoAnswerToTheRobber) {
    g().AnswerKey = AnswerYes;  // the last customer was told yes
    g().SavedStoryNo = 11;
    NoDraws();
    Arrives(ShopEventRobber, 169);
    EXPECT_EQ(Bar(), RobberDemand);
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_EQ(g().MyGold, 1000);
}

// Even in auto mode the robber's question is left for her to answer.
TEST_F(ShopEventsTest, InAutoModeTheVisitWaitsForHerClicks) {
    g().AutoNext = true;
    NoDraws();
    Arrives(ShopEventRobber, 169);
    EXPECT_TRUE(g().AutoBlocked);
    Click();
    EXPECT_FALSE(g().AutoAnswerPending) << "nobody answers the robber for her";
    // Ten seconds on the host clock do not move the story past the wait step or take any gold.
    host.Advance(10000);
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
    EXPECT_EQ(g().MyGold, 1000);
}

// --- Questions and answers ---

struct AnswerCase {
    // The visitor kind, the key pressed, whether the deal is taken and the story step the answer
    // leads to.
    const char* what;
    Long kind;
    int key;
    bool accepted;
    Long next;  // the step after the visitor's answer line
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.what; }


class VisitorAnswers : public ShopEventsTest, public ::testing::WithParamInterface<AnswerCase> {};

// The order is set up as 20 days, arm 2 and 7 pieces, and the story starts at step 10; one click
// reaches the question.
TEST_P(VisitorAnswers, EnterAndGTakeTheDefault) {
    const AnswerCase& c = GetParam();
    g().WorkNum = 20;
    g().WorkNum2 = 2;
    g().WorkNum3 = 7;
    g().ShopEventKind = c.kind;
    g().StoryName = "ShopEvent";
    g().EventBusy = true;
    g().StoryNo = 10;
    Click();
    // Only a refused order takes a draw (the fame it costs), so every other case runs with none.
    if (c.kind == ShopEventRoyalOrder && !c.accepted) Draws({0.5});  // the fame a refusal costs
    else NoDraws();
    Answer(c.key);
    EXPECT_EQ(g().DealAccepted, c.accepted) << c.what;
    EXPECT_EQ(g().StoryNo, c.next) << c.what;
}

// Enter and G pick the question's default: a fight for the robber and taking the order for the
// soldier. Paying and both order answers lead to step 1000, and a fight leads to step 50.
INSTANTIATE_TEST_SUITE_P(Events, VisitorAnswers,
                         ::testing::Values(AnswerCase{"robber Y: paid", ShopEventRobber, vbKeyY, true, 1000},
                                           AnswerCase{"robber N: a fight", ShopEventRobber, vbKeyN, false, 50},
                                           AnswerCase{"robber Enter: a fight", ShopEventRobber, vbKeyReturn, false, 50},
                                           AnswerCase{"robber G: a fight", ShopEventRobber, vbKeyG, false, 50},
                                           AnswerCase{"order Y: taken", ShopEventRoyalOrder, vbKeyY, true, 1000},
                                           AnswerCase{"order N: refused", ShopEventRoyalOrder, vbKeyN, false, 1000},
                                           AnswerCase{"order Enter: taken", ShopEventRoyalOrder, vbKeyReturn, true, 1000},
                                           AnswerCase{"order G: taken", ShopEventRoyalOrder, vbKeyG, true, 1000}),
    q::test::NameBy(&AnswerCase::what));

// --- The quit question over a visitor's question ---

struct QuitOverCase {
    // Who is visiting, his sprite and the line he says after a yes.
    const char* what;
    Long kind;
    Long picture;
    const char* yesLine;  // his line after a yes
};
void PrintTo(const QuitOverCase& c, std::ostream* os) { *os << c.what; }

class QuitOverAVisitor : public ShopEventsTest, public ::testing::WithParamInterface<QuitOverCase> {};

// A No to the quit question must put the visitor's question back unchanged, so a later Y still
// answers him.
TEST_P(QuitOverAVisitor, NoGivesHisQuestionBackWhole) {
    const QuitOverCase& c = GetParam();
    g().WorkNum = 20;  // the order he named, should he be the soldier
    g().WorkNum2 = 2;
    g().WorkNum3 = 7;
    g().ShopEventKind = c.kind;
    g().VisitorSprite = c.picture;
    g().StoryName = "ShopEvent";
    g().EventBusy = true;
    g().StoryNo = 10;
    // The question's choices are saved before the quit question covers them, so they can be
    // compared afterwards.
    Click();
    const std::string asked = Choices();
    // The quit question is shown in the second bar, over the visitor's question.
    mEnd_Click(g());
    EXPECT_EQ(SecondBar(), "終了しますか？");
    Answer(vbKeyN);
    EXPECT_FALSE(g().GameEnding);
    EXPECT_EQ(g().StoryName, "ShopEvent");
    EXPECT_EQ(g().StoryNo, StoryWaitNo);
    EXPECT_TRUE(g().WaitingAnswer);
    EXPECT_EQ(Choices(), asked);
    NoDraws();
    // The choices have to answer the visitor again; Y now pays the robber or takes the order.
    Answer(vbKeyY);
    EXPECT_EQ(Bar(), c.yesLine);
    EXPECT_EQ(g().StoryNo, 1000);
}

// Each name is the case's own what field, so it must be a valid gtest name: letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Events, QuitOverAVisitor,
                         ::testing::Values(QuitOverCase{"robber", ShopEventRobber, 169, RobberPaidLine},
                                           QuitOverCase{"kings_soldier", ShopEventRoyalOrder, 8, OrderTakenLine}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- The royal order ---

TEST_F(ShopEventsTest, ATakenOrderIsAddedBehindTheOrdersHeld) {
    // Only arms 2 and 3 are marked as orderable.
    for (auto& a : g().AllArms) a.LArmsList = false;
    for (Long i : {2, 3}) g().AllArms[size_t(i)].LArmsList = true;
    // One order for arm 3 is already held, so the new order has to go in the second slot.
    g().NowRequest = 1;
    g().MyRequestArms[0] = {3, 9, 12};
    NoDraws();
    Arrives(ShopEventRoyalOrder, 8);
    EXPECT_EQ(Bar(), "兵士：おい、貴様！ハノダ王からの命令だ");
    // Days 15 + 5, the one arm that may be ordered, 5 + 2 pieces.
    Draws({Pick(5, 46), Pick(0, 1), Pick(2, 11)});
    // The draws fix the order at 20 days and 7 of arm 2, the arm named 木の盾.
    Click();
    EXPECT_EQ(Bar(), "兵士：20日後までに木の盾(3)を7個集めろ！");
    Click();
    EXPECT_EQ(Bar(), "兵士：当然断わらねぇだろうな？");
    Click();
    EXPECT_EQ(Choices(), "受ける(Y/G) 断わる(N)");
    Answer(vbKeyY);
    EXPECT_EQ(Bar(), OrderTakenLine);
    // The count rises to 2 and the order already held stays in slot 0.
    EXPECT_EQ(g().NowRequest, 2);
    EXPECT_EQ(g().MyRequestArms[0].SRequestArmsNo, 3) << "the order held stays first";
    EXPECT_EQ(g().MyRequestArms[1].SRequestArmsNo, 2);
    EXPECT_EQ(g().MyRequestArms[1].SRequestArmsNum, 7);
    EXPECT_EQ(g().MyRequestArms[1].SRequestArmsDay, 20);
    // Taking an order leaves fame unchanged.
    EXPECT_EQ(g().MyFame, 4000);
    Draws({NoHunger, LightStrain});
    Click();
    // 5 is the soldier's leaving sprite.
    ExpectGone(5);
}

// A refusal adds one to DeclineCount and costs Int((draw * level + 1 + quantity) * 10) fame, with
// no order added.
TEST_F(ShopEventsTest, ARefusedOrderCountsARefusalAndCostsFameByItsSize) {
    g().MyLevel = 10;
    g().WorkNum = 30;
    g().WorkNum2 = 2;
    g().WorkNum3 = 12;
    g().ShopEventKind = ShopEventRoyalOrder;
    g().StoryName = "ShopEvent";
    g().EventBusy = true;
    g().StoryNo = 10;
    Click();
    Draws({0.55});
    Answer(vbKeyN);
    EXPECT_EQ(Bar(), OrderRefusedLine);
    EXPECT_EQ(g().DeclineCount, 1);
    EXPECT_EQ(g().MyFame, 4000 - 185) << "Int((0.55 * 10 + 1 + 12) * 10)";
    EXPECT_EQ(g().NowRequest, 0);
}

// The refused order's fame: Int((Rnd * level + 1 + quantity) * 10).
struct RefusalCase {
    // The player's level, the ordered quantity, the draw and the fame expected to be lost.
    Long level, quantity;
    double u;
    Long lost;
};

class RefusedOrders : public ShopEventsTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case goes through the same story as the test above; only the level, quantity and draw
// change.
TEST_P(RefusedOrders, CostFameByTheirSizeCutDown) {
    const RefusalCase& c = GetParam();
    g().MyLevel = c.level;
    g().WorkNum = 30;
    g().WorkNum2 = 2;
    g().WorkNum3 = c.quantity;
    g().ShopEventKind = ShopEventRoyalOrder;
    g().StoryName = "ShopEvent";
    g().EventBusy = true;
    g().StoryNo = 10;
    Click();
    Draws({c.u});
    Answer(vbKeyN);
    EXPECT_EQ(g().MyFame, 4000 - c.lost);
}

// The values in the trailing comments are the amounts before cutting: 0.05 * 1 + 1 + 5 = 6.05, so
// 60.5 is cut to 60.
INSTANTIATE_TEST_SUITE_P(Events, RefusedOrders,
                         ::testing::Values(RefusalCase{10, 12, 0.557, 185},  // 185.7
                                           RefusalCase{1, 5, 0.05, 60},      // 60.5
                                           RefusalCase{7, 15, 0.5, 195},     // 195
                                           RefusalCase{3, 5, 0.95, 88}),     // 88.5
                         test::NameBy([](const RefusalCase& c) {
                             // Names each case from its level, quantity and draw.
                             return test::Name("Level", c.level, "Quantity", c.quantity, "U", c.u);
                         }));

// --- The collection ---

class CollectionTest : public ShopEventsTest {
protected:
    // Sets the order count to the number of entries given and copies them into the first slots,
    // leaving later slots as they were.
    void Orders(std::vector<RequestArmsEntry> orders) {
        g().NowRequest = Long(orders.size());
        for (size_t i = 0; i < orders.size(); ++i) g().MyRequestArms[i] = orders[i];
    }
    // The warehouse holds only these pieces of the arm, or nothing.
    void Warehouse(Long arm, Long pieces) {
        // Slot 0 of the warehouse holds the arm, and the count of warehouse entries is 1 only when
        // there is at least one piece.
        g().MyStockArms[0] = {arm, pieces};
        g().HaveStock = pieces > 0 ? 1 : 0;
        g().HaveStockNum = pieces;
    }
    // The soldier has come for the orders due: the roll cleared his work.
    void SoldierComes() {
        // Clears the soldier's work values and the kept orders before he arrives, the way the
        // shop's roll would leave them.
        g().WorkNum3 = 0;
        g().WorkIndex = 0;
        g().KeepRequestArms.fill({});
        Arrives(ShopEventCollection, 8);
        EXPECT_EQ(Bar(), "兵士：俺が今日、何のためにこんな店に来たのか分かってるよな？");
    }
};

// Three orders: arm 4 due in 3 days, arm 2 due today and arm 3 a day overdue. Only the arm 4 order
// survives the round.
TEST_F(CollectionTest, OneOrderOfEachKindLeavesOnlyTheOneNotDue) {
    // Display entries are {arm, pieces}: six of arm 2 and one of arm 3.
    Display({{2, 6}, {3, 1}});
    Orders({{4, 5, 3}, {2, 6, 0}, {3, 8, -1}});
    g().CloseOrder = 1;
    g().OderNG = 1;
    NoDraws();
    SoldierComes();
    Click();
    EXPECT_EQ(Bar(), "兵士：お！木の盾は、ちゃんと用意できてるじゃねぇか！");
    // All six pieces of arm 2 leave the display, taking their entry with them and leaving the
    // single piece of arm 3.
    EXPECT_EQ(g().HaveShop, 1) << "all six went";
    EXPECT_EQ(g().HaveShopNum, 1);
    Click();
    EXPECT_EQ(Bar(), "兵士：とりあえず、木の盾が6個で、720カリムだな");
    // 6 pieces at 120 each (twice the list price of 60) make 720.
    EXPECT_EQ(g().MyGold, 1720);
    // Fame rises by 15 per piece delivered plus 1, which is 91 here.
    EXPECT_EQ(g().MyFame, 4000 + 6 * 15 + 1);
    // A sale and its experience; then on to the overdue order at once.
    Draws({Pick(0, 2), 0.5});
    // The sale takes a pick and a draw; after it the story goes straight on to the overdue order.
    Click();
    EXPECT_EQ(g().SellCount, 1);
    EXPECT_EQ(g().MyNowEx, 1);
    EXPECT_EQ(Bar(), "兵士：フライパンの期限はもう切れてるよなぁ？");
    Click();
    EXPECT_EQ(Bar(), "兵士：貴様、ふざけやがって！ハノダ王の注文は聞けねぇってのか？");
    // Level 1, 8 pieces and a draw of 0.5: Int((0.5 + 1 + 8) * 10) = 95.
    EXPECT_EQ(g().MyFame, 4091 - 95) << "Int((0.5 * 1 + 1 + 8) * 10)";
    EXPECT_EQ(g().MyGold, 1720);
    EXPECT_EQ(g().HaveShopNum, 1) << "nothing taken for an overdue order";
    Click();
    EXPECT_EQ(Bar(), RoundOverLine);
    Draws({NoHunger, LightStrain});
    Click();
    // The order list is compacted: the arm 4 order moves to slot 0 and slot 1 is cleared.
    EXPECT_EQ(g().NowRequest, 1);
    EXPECT_EQ(g().MyRequestArms[0].SRequestArmsNo, 4);
    EXPECT_EQ(g().MyRequestArms[0].SRequestArmsNum, 5);
    EXPECT_EQ(g().MyRequestArms[0].SRequestArmsDay, 3);
    EXPECT_EQ(g().MyRequestArms[1].SRequestArmsNo, 0) << "the rest is emptied";
    EXPECT_EQ(g().CloseOrder, 0);
    EXPECT_EQ(g().OderNG, 0);
    ExpectGone(5);
}

// The display and warehouse stock of arm 2, the quantity ordered, the draws queued, and what is
// expected afterwards.
struct SupplyCase {
    const char* what;
    Long display, warehouse, wanted;
    std::vector<double> draws;
    Long displayLeft, warehouseLeft;
    Long supplied;
    Long fame;  // the change
    const char* line;
    Long after;  // the step after his line
};
void PrintTo(const SupplyCase& c, std::ostream* os) { *os << c.what; }


class Supplies : public CollectionTest, public ::testing::WithParamInterface<SupplyCase> {};

TEST_P(Supplies, DisplayFirstThenWarehouse) {
    const SupplyCase& c = GetParam();
    // An entry of one piece of arm 0 is always on display, so the display keeps one piece and one
    // entry even when all of arm 2 is gone.
    if (c.display > 0) Display({{0, 1}, {2, c.display}});
    else Display({{0, 1}});
    Warehouse(2, c.warehouse);
    Orders({{2, c.wanted, 0}});
    NoDraws();
    SoldierComes();
    // The draws are queued only after the arrival, which itself takes none, so they are left for
    // the delivery.
    for (double u : c.draws) g().rng.Queue(u);
    Click();
    EXPECT_EQ(Bar(), c.line) << c.what;
    EXPECT_EQ(g().StoryNo, c.after) << c.what;
    EXPECT_EQ(g().WorkNum, c.supplied) << c.what;
    EXPECT_EQ(g().WorkNum4, c.wanted) << c.what;
    // The payment is twice the list price of 60 for each piece supplied.
    EXPECT_EQ(g().WorkNum2, c.supplied * 60 * 2) << c.what;
    EXPECT_EQ(g().HaveShopNum, 1 + c.displayLeft) << c.what;
    // When arm 2's display entry is emptied it is removed, leaving only the arm 0 entry.
    EXPECT_EQ(g().HaveShop, c.displayLeft > 0 ? 2 : 1) << c.what << ": an emptied entry is gone";
    EXPECT_EQ(g().HaveStockNum, c.warehouseLeft) << c.what;
    Click();
    // Fame and gold are only settled one click after his line.
    EXPECT_EQ(g().MyFame, 4000 + c.fame) << c.what;
    EXPECT_EQ(g().MyGold, 1000 + c.supplied * 120) << c.what;
}

// The display is used first and the warehouse second. A full delivery of 10 gains 151 fame. A
// short one loses Int((draw + 1 + missing) * 5) fame, e.g. 22 for 3 missing. None supplied loses
// Int((draw + 1 + ordered) * 10), e.g. 115, and leads to step 80 instead of 60.
INSTANTIATE_TEST_SUITE_P(
    Events, Supplies,
    ::testing::Values(
        SupplyCase{"all from the display", 12, 5, 10, {}, 2, 5, 10, 151,
                   "兵士：お！木の盾は、ちゃんと用意できてるじゃねぇか！", 60},
        SupplyCase{"the display's all, the rest from the warehouse", 4, 9, 10, {}, 0, 3, 10, 151,
                   "兵士：お！木の盾は、ちゃんと用意できてるじゃねぇか！", 60},
        SupplyCase{"4 on display and 3 in the warehouse: 3 missing", 4, 3, 10, {0.5}, 0, 0, 7, -22,
                   "兵士：木の盾が足りねぇじゃねぇか！この腐れ武具屋め！", 60},
        SupplyCase{"none anywhere: the whole order costs fame", 0, 0, 10, {0.5}, 0, 0, 0, -115,
                   "兵士：貴様！木の盾を、1個も用意してねぇとはどういうことだ？！", 80},
        // (0.54 + 1 + 3) * 5 = 22.7 and (0.57 + 1 + 10) * 10 = 115.7: cut down.
        SupplyCase{"3 missing, a loss of 22.7 cut down", 4, 3, 10, {0.54}, 0, 0, 7, -22,
                   "兵士：木の盾が足りねぇじゃねぇか！この腐れ武具屋め！", 60},
        SupplyCase{"none anywhere, a loss of 115.7 cut down", 0, 0, 10, {0.57}, 0, 0, 0, -115,
                   "兵士：貴様！木の盾を、1個も用意してねぇとはどういうことだ？！", 80}),
    q::test::NameBy(&SupplyCase::what));

// Experience one short of the maximum means the delivery's sale lifts her to level 2.
TEST_F(CollectionTest, ALevelUpAtADeliveryIsToldBeforeTheRoundGoesOn) {
    Display({{2, 5}});
    Orders({{2, 5, 0}});
    g().MyNowEx = g().MyMaxEx - 1;
    NoDraws();
    SoldierComes();
    Click();
    Click();
    // After this, draws are no longer limited to the queued ones, so the level's growth can take
    // whatever it needs.
    g().rng.SetStrict(false);  // the level's growth draws freely
    Click();
    EXPECT_EQ(Bar(), "＋＋＋　レベルアップ！　＋＋＋");
    EXPECT_EQ(g().MyLevel, 2);
    EXPECT_FALSE(g().LevelUpPending);
    // The story goes back to step 10 after the level-up line, so the round carries on with the
    // next click.
    EXPECT_EQ(g().StoryNo, 10);
    Click();
    EXPECT_EQ(Bar(), RoundOverLine);
}

// --- The helping swordsman ---

TEST_F(ShopEventsTest, TheSwordsmanStaysBesideHerUntilTheShopCloses) {
    const Long before = g().NowTime;
    NoDraws();
    // 33 is the sprite for the swordsman at the counter.
    Arrives(ShopEventSwordsman, 33);
    EXPECT_EQ(Bar(), "剣士：やぁ！今日はユーの店の手伝いをしに来たよ");
    Click();
    EXPECT_EQ(Bar(), "剣士：閉店するまで、ユーと一緒に店番さ");
    Click();
    // Once he has spoken, the event ends and the shop goes back to idle with him as the helper.
    EXPECT_TRUE(g().HelperPresent);
    EXPECT_FALSE(g().EventBusy);
    EXPECT_FALSE(g().AutoBlocked);
    EXPECT_EQ(g().ShopEventKind, ShopEventNone);
    EXPECT_EQ(g().ShopPhase, ShopIdle);
    EXPECT_EQ(g().StoryName, "");
    EXPECT_EQ(g().StoryNo, 0);
    EXPECT_EQ(Bar(), "");
    EXPECT_EQ(g().NowTime, before) << "he takes none of her time";
    EXPECT_EQ(shop().Timer1.Interval, 500);
    // Collects each sprite drawn in the host's last frame, to count where he now stands.
    std::vector<int> drawn;
    for (const StageSprite& s : host.LastFrame().image) drawn.push_back(s.sprite);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 30), 1) << "beside her";
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 33), 0) << "no longer at the counter";

    // He brings customers as a famous shop would: no gate before the roll.
    g().MyFame = 10;
    // With only 10 fame, these four picks still bring a visitor, so his presence lets the roll go
    // ahead.
    Draws({Pick(9999, 10000), Pick(1, 11), Pick(10, 60), Pick(5, 10)});
    shop().TimerEvent();
    EXPECT_EQ(g().VisitorSprite, 26);
}

// --- The end of a visit ---

TEST_F(ShopEventsTest, TheBranchRevivesHerAtTheEndOfAVisitAndTheVisitorLeavesAtTheNextClick) {
    // Sack slot 1 holds item 8 with one use, which revives her.
    g().MySack[1] = {8, 1, false};
    g().HaveSack = 2;
    // At HP 1, the strain of leaving would otherwise knock her out, as in the fainting test above.
    g().MyNowHp = 1;
    NoDraws();
    Arrives(ShopEventRobber, 169);
    Click();
    Answer(vbKeyY);
    const Long before = g().NowTime;
    Draws({NoHunger, LightStrain});
    Click();
    EXPECT_EQ(Bar(), RevivedLine);
    EXPECT_EQ(g().MyNowHp, 17);
    EXPECT_EQ(g().HaveSack, 1) << "the branch is used up";
    // The revival is its own step, 1001, and the visitor is still there until the next click.
    EXPECT_EQ(g().StoryNo, 1001);
    EXPECT_TRUE(g().EventBusy);
    // No draws are queued for this click, so if it took any more time the strict random numbers
    // would make the test fail.
    Click();  // no more time passes: strict draws
    ExpectGone(166);
    EXPECT_EQ(g().NowTime, before + 2);
}

}  // namespace
}  // namespace q
