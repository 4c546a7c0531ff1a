/*
 * Drives the shop scene through whole deals on an opened shop. TimerEvent decides whether a
 * customer comes and who he is. BuyANDSellItem picks his arm, price and fame at stake. Click and
 * Answer then step the story through the question, his reaction, settling and the farewell. Each
 * test sets the game through g(), queues the exact draws the path reads with QueueAll (which makes
 * the generator strict), and checks game fields and the message bar. Arrived and the fixture's
 * AtCounter stand in for the steps before them, so a test can enter the path at BuyANDSellItem or
 * at the customer's first line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "DealFixture.h"
#include "core/Stats.h"

namespace q {
namespace {

using test::Pick;
using test::ShopTest;

using test::LightStrain;
using test::NoHunger;

// An opened shop in which arms 2 and 3 carry the names that the expected lines quote.
class DealsTest : public ShopTest {
protected:
    DealsTest() {
        OpenShop();
        g().AllArms[2].Name = "木の盾";
        g().AllArms[3].Name = "フライパン";
    }
    // Draws are queued in the order the code reads them. Strict mode then binds the path to this
    // queue, so one draw too many or too few changes or stops the path.
    void QueueAll(const std::vector<double>& us) {
        for (double u : us) g().rng.Queue(u);
        g().rng.SetStrict(true);
    }
    // He has walked in: what TimerEvent left for BuyANDSellItem.
    void Arrived(Long picture, bool buys) {
        g().EventBusy = true;
        g().ShopPhase = ShopTalking;
        g().StoryName = "ShopBuySell";
        g().VisitorSprite = picture;
        g().ShopEventKind = ShopEventNone;
        g().CustomerBuys = buys;
        // A buyer counts as missing his arm whenever the display is empty on arrival;
        // BuyANDSellItem checks the display again later.
        g().ArmMissing = buys && g().HaveShop == 0;
        g().PriceOutrageous = false;
        g().NoRepeat = false;
        g().HaggleCount = 0;
        g().SpecialPay = 0;
        // The deal fields are cleared so nothing from a previous deal in the same test leaks into
        // this one.
        g().FameDelta = 0;
    }
};

// --- Who comes in ---

struct ArrivalCase {
    const char* what;
    Long last;  // LastVisitorSprite
    bool helper;
    bool robberCame;
    Long closeOrder;
    bool rareArmsOnly;  // every listed arm is rare: no royal order can be drawn up
    bool emptyDisplay;
    std::vector<double> draws;  // after the arrival's own draw
    Long picture;
    Long eventKind;
    bool buys;
};

// Each case queues the arrival draw and then its own draws, and checks the picture, the event kind
// and whether he buys.
class Arrivals : public DealsTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrivals, KindAndEventRolls) {
    const ArrivalCase& c = GetParam();
    // At fame 9999 the fame gate reads no draw of its own, so the first queued draw decides that
    // somebody comes.
    g().MyFame = 9999;  // no gate: one draw decides that somebody comes
    g().LastVisitorSprite = c.last;
    g().HelperPresent = c.helper;
    g().RobberCame = c.robberCame;
    g().CloseOrder = c.closeOrder;
    if (c.rareArmsOnly)
        for (Long i : {0, 1, 2}) g().AllArms[size_t(i)].Rarity = 1;
    if (c.emptyDisplay) Display({});
    else Display({{2, 3}});
    // Pick(k, n) is the draw that lands on outcome k of n equal shares; 9000 of 10000 makes
    // somebody come.
    std::vector<double> draws{Pick(9000, 10000)};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    QueueAll(draws);
    g().RepeatDeal = 0;
    // A close asked for before he arrives is cleared by his arrival, which is checked below.
    g().CloseRequest = CloseClosing;
    shop().TimerEvent();
    EXPECT_TRUE(g().EventBusy) << c.what;
    EXPECT_EQ(g().VisitorSprite, c.picture) << c.what;
    EXPECT_EQ(g().ShopEventKind, c.eventKind) << c.what;
    EXPECT_EQ(g().ShopPhase, ShopCustomerChosen) << c.what;
    // -32 is where every arrival starts his walk.
    EXPECT_EQ(g().VisitorX, -32) << c.what;
    EXPECT_EQ(g().CloseRequest, CloseNone) << c.what << ": a new customer clears a close asked before";
    if (c.eventKind == ShopEventNone) {
        EXPECT_EQ(g().CustomerBuys, c.buys) << c.what;
        // Only a plain customer sets these fields, so an event customer's buying flag is not
        // checked.
        EXPECT_EQ(g().ArmMissing, c.buys && c.emptyDisplay) << c.what;
    }
}

// After the arrival draw come, in order: the picture roll out of 11, the event roll out of 60,
// and, for a plain customer, the buy roll out of 10, where 0 sells and the rest buy. A picture
// equal to LastVisitorSprite is rolled again, and so is the swordsman while HelperPresent is set.
// A robber after RobberCame, or a royal order when every arm is rare, falls back to a plain
// customer, who then takes one more buy draw.
INSTANTIATE_TEST_SUITE_P(
    Deals, Arrivals,
    ::testing::Values(
        ArrivalCase{"a soldier who buys", NoSprite, false, false, 0, false, false,
                    {Pick(0, 11), Pick(10, 60), Pick(5, 10)}, 8, 0, true},
        ArrivalCase{"one customer in ten sells", NoSprite, false, false, 0, false, false,
                    {Pick(1, 11), Pick(10, 60), Pick(0, 10)}, 26, 0, false},
        ArrivalCase{"an empty display: his arm is missing", NoSprite, false, false, 0, false, true,
                    {Pick(1, 11), Pick(10, 60), Pick(9, 10)}, 26, 0, true},
        ArrivalCase{"the last customer's picture is rolled again", 26, false, false, 0, false, false,
                    {Pick(1, 11), Pick(10, 60), Pick(3, 11), Pick(59, 60), Pick(5, 10)}, 153, 0, true},
        ArrivalCase{"a robber", 8, false, false, 0, false, false, {Pick(0, 11), Pick(0, 60)}, 169, ShopEventRobber, true},
        ArrivalCase{"no second robber: a plain customer, even the last one", 8, false, true, 0, false, false,
                    {Pick(0, 11), Pick(0, 60), Pick(5, 10)}, 8, 0, true},
        ArrivalCase{"the helping swordsman", NoSprite, false, false, 0, false, false, {Pick(5, 11), Pick(2, 60)}, 33,
                    ShopEventSwordsman, true},
        ArrivalCase{"while he helps, the swordsman is rolled again and does not come to help", 75, true, false, 0, false,
                    false, {Pick(2, 11), Pick(2, 11), Pick(6, 11), Pick(2, 60), Pick(5, 10)}, 75, 0, true},
        ArrivalCase{"a royal order", NoSprite, false, false, 0, false, false, {Pick(0, 11), Pick(1, 60)}, 8,
                    ShopEventRoyalOrder, true},
        ArrivalCase{"no arm to order: a plain customer comes instead", 58, false, false, 0, true, false,
                    {Pick(4, 11), Pick(1, 60), Pick(5, 10)}, 58, 0, true},
        ArrivalCase{"an order is due: the collection", NoSprite, false, false, 1, false, false,
                    {Pick(7, 11), Pick(30, 60)}, 8, ShopEventCollection, true}),
    q::test::NameBy(&ArrivalCase::what));

// The royal order's stages (arrival e = 1): fame 4000 or more and
// fewer than 5 orders; one short of either sends a plain customer instead.
struct RoyalOrderStageCase {
    Long fame, orders;
    bool order;
};

class RoyalOrderStages : public DealsTest, public ::testing::WithParamInterface<RoyalOrderStageCase> {};

// The royal order needs MyFame of at least 4000 and NowRequest below 5. Otherwise the same draws
// send a plain customer, who needs the extra buy draw.
TEST_P(RoyalOrderStages, FameFourThousandAndFewerThanFiveOrders) {
    const RoyalOrderStageCase& c = GetParam();
    g().MyFame = c.fame;
    g().LastVisitorSprite = NoSprite;
    // Twenty listed arms means there are more known arms than orders, so one can still be chosen
    // for a new order.
    for (size_t i = 0; i < 20; ++i) g().AllArms[i].LArmsList = true;  // more arms known than orders
    g().NowRequest = c.orders;
    // Each existing order holds its own arm number, from 10 up.
    for (Long i = 0; i < c.orders; ++i) g().MyRequestArms[size_t(i)] = {10 + i, 1, 5};
    Display({{2, 3}});
    // The gate of the fame band (below 4000 one in four, from 4000 one in
    // three), the customer's draw, the picture (8) and the event roll (1).
    std::vector<double> draws{c.fame < 4000 ? Pick(0, 4) : Pick(0, 3), Pick(9999, 10000), Pick(0, 11), Pick(1, 60)};
    if (!c.order) draws.push_back(Pick(5, 10));  // a plain customer: he buys
    QueueAll(draws);
    g().RepeatDeal = 0;
    shop().TimerEvent();
    EXPECT_TRUE(g().EventBusy);
    EXPECT_EQ(g().VisitorSprite, 8);
    EXPECT_EQ(g().ShopEventKind, c.order ? ShopEventRoyalOrder : ShopEventNone)
        << "fame " << c.fame << ", " << c.orders << " orders";
}

INSTANTIATE_TEST_SUITE_P(Deals, RoyalOrderStages,
                         ::testing::Values(RoyalOrderStageCase{3999, 0, false}, RoyalOrderStageCase{4000, 0, true},
                                           RoyalOrderStageCase{4000, 4, true}, RoyalOrderStageCase{4000, 5, false}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Fame", c.fame, "Orders", c.orders); }));

// Two ways the timer sends nobody: a gate draw that fails at low fame, and a leaver still on
// screen, which stops the timer before it reads any draw.
TEST_F(DealsTest, NobodyComesWhenTheGateSaysNoOrTheRobberIsStillLeaving) {
    g().MyFame = 10;
    Draws({Pick(1, 4)});
    shop().TimerEvent();
    EXPECT_FALSE(g().EventBusy);
    g().LeaverSprite = 166;
    shop().TimerEvent();  // strict: no draw at all
    EXPECT_FALSE(g().EventBusy);
}

// Work left over from an earlier collection (OderNG, WorkNum3, WorkIndex and the kept order) is
// cleared when a collection event begins.
TEST_F(DealsTest, TheCollectionStartsWithItsWorkCleared) {
    g().MyFame = 9999;
    g().OderNG = 1;
    g().WorkNum3 = 4;
    g().WorkIndex = 2;
    g().KeepRequestArms[1] = {7, 5, 3};
    Draws({Pick(9000, 10000), Pick(1, 11), Pick(3, 60)});
    shop().TimerEvent();
    EXPECT_EQ(g().ShopEventKind, ShopEventCollection);
    EXPECT_EQ(g().WorkNum3, 0);
    EXPECT_EQ(g().WorkIndex, 0);
    EXPECT_EQ(g().KeepRequestArms[1].SRequestArmsNo, 0);
    EXPECT_EQ(g().KeepRequestArms[1].SRequestArmsNum, 0);
}

// With ShopEventKind set, BuyANDSellItem hands over to the ShopEvent story. That story reaches its
// first line at StoryNo 10 without reading any draw.
TEST_F(DealsTest, AShopEventIsHandedToItsStory) {
    Arrived(169, true);
    g().ShopEventKind = ShopEventRobber;
    NoDraws();
    shop().BuyANDSellItem();
    EXPECT_EQ(g().StoryName, "ShopEvent");
    // The event's story has said his first line.
    EXPECT_EQ(Bar(), "強盗：か…金を出せ！この袋に入れるんだ！は…、早くしやがれ！");
    EXPECT_EQ(g().StoryNo, 10);
}

// --- The arm he wants, its price and the fame at stake ---

struct FameCase {
    const char* what;
    Long level;
    Long asked;  // the asking price; the list price is 100
    std::vector<double> draws;
    Long fame;
    bool outrageous;
    Long lo, hi;  // the roll's bounds, -1 when there is no roll
};

class FameAtStake : public DealsTest, public ::testing::WithParamInterface<FameCase> {};

TEST_P(FameAtStake, ByTheAskingPriceAgainstTheListPrice) {
    const FameCase& c = GetParam();
    g().MyLevel = c.level;
    g().AllArms[2].BasePrice = 100;
    g().AllArms[2].LArmsSetPrice = c.asked;
    // -1 marks "no roll", so each case shows whether BuyANDSellItem set the bounds at all.
    g().RandLo = g().RandHi = -1;
    Display({{2, 3}});
    Arrived(26, true);
    // The first two draws choose from the display rather than any arm, and take its only entry,
    // arm 2; the case's own draws follow.
    std::vector<double> draws{Pick(1, 25), Pick(0, 1)};  // from the display, its only entry
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    QueueAll(draws);
    shop().BuyANDSellItem();
    EXPECT_EQ(g().DealArm, 2) << c.what;
    EXPECT_EQ(g().DealPrice, c.asked) << c.what;
    EXPECT_EQ(g().FameDelta, c.fame) << c.what;
    EXPECT_EQ(g().PriceOutrageous, c.outrageous) << c.what;
    EXPECT_EQ(g().RandLo, c.lo) << c.what;
    EXPECT_EQ(g().RandHi, c.hi) << c.what;
    EXPECT_EQ(g().StoryNo, 1) << c.what;
    EXPECT_EQ(Bar(), "男性：おはようございます。木の盾を買いたいのですが…") << c.what;
}

// With a list price of 100, asked is also the ratio in percent. At the list price and just below
// it, a coin draw decides a stake of 1 or 0. At 90 % or below, a small stake is the draw times the
// level, rounded half to even, then quartered and rounded again, with a minimum of 1. For example,
// 0.95 at level 10 gives 9.5, which rounds to 10; a quarter is 2.5, which rounds to 2. At 80, 70
// and 60 % and below, the stake is rolled between bounds that grow with the level. Above the list
// price, a Pick(·, 20) draw comes first, and 0 marks 140 % as outrageous; the stakes are negative
// in the same bands.
INSTANTIATE_TEST_SUITE_P(
    Deals, FameAtStake,
    ::testing::Values(
        FameCase{"list price, the coin says yes", 10, 100, {Pick(0, 2), 0.5}, 1, false, -1, -1},
        FameCase{"just below the list price, the coin says no", 10, 91, {Pick(1, 2)}, 0, false, -1, -1},
        FameCase{"exactly 0.9: a sure small stake, rounded half to even", 10, 90, {0.95}, 2, false, -1, -1},
        FameCase{"a small stake is at least 1", 10, 81, {0.1}, 1, false, -1, -1},
        FameCase{"exactly 0.8", 10, 80, {0.99}, 5, false, 2, 5},
        FameCase{"exactly 0.7", 10, 70, {0.0}, 5, false, 5, 8},
        FameCase{"just above 0.7", 10, 71, {0.0}, 2, false, 2, 5},
        FameCase{"exactly 0.6", 10, 60, {0.99}, 11, false, 8, 11},
        FameCase{"just above 0.6", 10, 61, {0.0}, 5, false, 5, 8},
        FameCase{"far below", 10, 10, {0.0}, 8, false, 8, 11},
        FameCase{"level 1 raises the top of a roll to 2", 1, 80, {0.99}, 2, false, 1, 2},
        FameCase{"level 2 at 0.6", 2, 60, {0.0}, 2, false, 2, 3},
        FameCase{"just above the list price", 10, 101, {Pick(1, 20), Pick(0, 2), 0.5}, -1, false, -1, -1},
        FameCase{"just above, the coin says no", 10, 101, {Pick(1, 20), Pick(1, 2)}, 0, false, -1, -1},
        FameCase{"just below 1.1, the coin says no", 10, 109, {Pick(1, 20), Pick(1, 2)}, 0, false, -1, -1},
        FameCase{"exactly 1.1", 10, 110, {Pick(1, 20), 0.95}, -2, false, -1, -1},
        FameCase{"just below 1.2", 10, 119, {Pick(1, 20), 0.95}, -2, false, -1, -1},
        FameCase{"exactly 1.2", 10, 120, {Pick(1, 20), 0.0}, -2, false, 2, 5},
        FameCase{"just below 1.3", 10, 129, {Pick(1, 20), 0.0}, -2, false, 2, 5},
        FameCase{"exactly 1.3", 10, 130, {Pick(1, 20), 0.0}, -5, false, 5, 8},
        FameCase{"just below 1.4", 10, 139, {Pick(1, 20), 0.99}, -8, false, 5, 8},
        FameCase{"exactly 1.4, and outrageous", 10, 140, {Pick(0, 20), 0.0}, -8, true, 8, 11},
        FameCase{"level 1 at 1.3", 1, 130, {Pick(1, 20), 0.99}, -2, false, 1, 2},
        // 7.7 rounds to 8, a quarter of which is 2; cut to 7 it would be 1.
        FameCase{"a small stake of 7.7 rounds before it is quartered", 10, 85, {0.77}, 2, false, -1, -1},
        FameCase{"a small stake too dear, 7.7 rounded", 10, 115, {Pick(1, 20), 0.77}, -2, false, -1, -1},
        // Three quarters of level 6 is 4.5, which goes to the even 4.
        FameCase{"level 6 at 0.7: the top 4.5 goes to 4", 6, 70, {0.99}, 4, false, 3, 4},
        FameCase{"level 6 at 0.6: the bottom 4.5 goes to 4", 6, 60, {0.0}, 4, false, 4, 7},
        FameCase{"level 6 at 1.3: the top 4.5 goes to 4", 6, 130, {Pick(1, 20), 0.99}, -4, false, 3, 4},
        FameCase{"level 6 at 1.4: the bottom 4.5 goes to 4", 6, 140, {Pick(1, 20), 0.0}, -4, false, 4, 7}),
    q::test::NameBy(&FameCase::what));

// One buyer in 25 (draw 0) asks for any arm by a roll over 53. Arm 40 is not on display, so it is
// missing; arm 2 is on display.
TEST_F(DealsTest, OneBuyerIn25AsksForAnyArmAndMayFindItMissing) {
    Display({{2, 3}});
    Arrived(26, true);
    QueueAll({Pick(0, 25), Pick(40, 53), Pick(1, 2)});
    shop().BuyANDSellItem();
    EXPECT_EQ(g().DealArm, 40);
    EXPECT_TRUE(g().ArmMissing);

    Arrived(26, true);
    QueueAll({Pick(0, 25), Pick(2, 53), Pick(1, 2)});
    shop().BuyANDSellItem();
    EXPECT_EQ(g().DealArm, 2);
    EXPECT_FALSE(g().ArmMissing) << "any arm may still be one on display";
}

TEST_F(DealsTest, ABuyerAtAnEmptyDisplayAsksForAnyArm) {
    Display({});
    Arrived(8, true);
    ASSERT_TRUE(g().ArmMissing);
    // At an empty display the first draw is still read, but he asks for any arm whatever it shows.
    QueueAll({Pick(7, 25), Pick(2, 53), Pick(1, 2)});  // the first roll does not count
    shop().BuyANDSellItem();
    EXPECT_EQ(g().DealArm, 2);
    EXPECT_EQ(Bar(), "兵士：おぅ！木の盾を買ってやる");
}

// ArmMissing is decided again against the display as it stands when BuyANDSellItem runs, not only
// at arrival.
TEST_F(DealsTest, ADisplayEmptiedWhileHeWalksInFindsHisArmMissing) {
    Display({{2, 3}});
    Arrived(26, true);
    Display({});  // moved to the warehouse meanwhile
    QueueAll({Pick(7, 25), Pick(2, 53), Pick(1, 2)});
    shop().BuyANDSellItem();
    EXPECT_TRUE(g().ArmMissing);
    EXPECT_EQ(g().DealArm, 2);
}

TEST_F(DealsTest, ASecondDealNeverNamesTheFirstArm) {
    Display({{2, 1}, {3, 1}});
    Arrived(26, true);
    g().RepeatDeal = 1;
    g().LastDealArm = 2;
    // The first display pick, entry 0, is arm 2, which equals LastDealArm. So the pick is drawn
    // again, Pick(1, 25) then entry 1, and lands on arm 3.
    QueueAll({Pick(1, 25), Pick(0, 2), Pick(1, 25), Pick(1, 2), Pick(1, 2)});
    shop().BuyANDSellItem();
    EXPECT_EQ(g().DealArm, 3);
    // RepeatDeal goes from 1 to 2 as the second deal begins.
    EXPECT_EQ(g().RepeatDeal, 2);
    EXPECT_EQ(Bar(), "男性：え～っとですね、フライパンを買いたいのですが…");
}

struct SellerCase {
    const char* what;
    Long economy;
    double u;
    Long price;
};

class SellerPrice : public DealsTest, public ::testing::WithParamInterface<SellerCase> {};

TEST_P(SellerPrice, HalfToOneAndAHalfOfTheListPriceByTheEconomy) {
    const SellerCase& c = GetParam();
    g().EconomyValue = c.economy;
    g().MyLevel = 10;
    g().AllArms[2].BasePrice = 101;  // bounds 50 (50.5 to even) and 152 (151.5 to even)
    Arrived(122, false);
    // Draws in order: arm 2 out of 53, then the case's price draw between RandLo and RandHi, then
    // one more draw.
    QueueAll({Pick(2, 53), c.u, Pick(9, 10)});
    shop().BuyANDSellItem();
    EXPECT_EQ(g().DealArm, 2) << c.what;
    EXPECT_EQ(g().RandLo, 50) << c.what;
    EXPECT_EQ(g().RandHi, 152) << c.what;
    EXPECT_EQ(g().DealPrice, c.price) << c.what;
    EXPECT_EQ(g().FameDelta, 10) << c.what;
}

// The economy then adds a tenth in a slump or takes a tenth off in a boom, cut down to whole
// Karim. For example, 0.999 gives 152; a tenth of that is 15.2, cut to 15, so a slump gives 167
// and a boom gives 137.
INSTANTIATE_TEST_SUITE_P(Deals, SellerPrice,
                         ::testing::Values(SellerCase{"lowest", EconomyStable, 0.0, 50},
                                           SellerCase{"highest", EconomyStable, 0.999, 152},
                                           SellerCase{"a slump: a tenth more", EconomySlump, 0.999, 167},
                                           SellerCase{"a boom: a tenth less", EconomyBoom, 0.999, 137},
                                           // A tenth of 155 is 15.5, of 157 15.7, of 145 14.5: each cut down.
                                           SellerCase{"155 in a slump", EconomySlump, Pick(105, 103), 170},
                                           SellerCase{"155 in a boom", EconomyBoom, Pick(105, 103), 140},
                                           SellerCase{"157 in a slump", EconomySlump, Pick(107, 103), 172},
                                           SellerCase{"157 in a boom", EconomyBoom, Pick(107, 103), 142},
                                           SellerCase{"145 in a slump", EconomySlump, Pick(95, 103), 159},
                                           SellerCase{"145 in a boom", EconomyBoom, Pick(95, 103), 131}),
    q::test::NameBy(&SellerCase::what));

// --- The answer ---

struct AnswerCase {
    const char* what;
    Long picture;
    bool buys;
    Long price;
    Long held;  // pieces on display; the capacity is 20
    Long haggles;
    bool missing;
    bool outrageous;
    int key;
    std::vector<double> draws;
    const char* line;
    Long next;
    Long priceAfter;
    Long hagglesAfter;
    bool noRepeat;
    bool accepted;
};

class Answers : public DealsTest, public ::testing::WithParamInterface<AnswerCase> {};

// AtCounter leaves him before his first line. The click shows that line and reaches the wait for
// her answer, and only then are the case's draws queued, so the question step reads none.
TEST_P(Answers, TheCustomersReaction) {
    const AnswerCase& c = GetParam();
    g().MyGold = 300;
    g().NowMaxShop = 20;
    Display({{0, c.held}});
    AtCounter(c.picture, c.buys, 2, c.price);
    g().HaggleCount = c.haggles;
    g().ArmMissing = c.missing;
    g().PriceOutrageous = c.outrageous;
    Click();
    // StoryWaitNo is the step that waits on the yes/no answer.
    ASSERT_EQ(g().StoryNo, StoryWaitNo);
    ASSERT_TRUE(g().WaitingAnswer);
    QueueAll(c.draws);
    Answer(c.key);
    EXPECT_EQ(Bar(), c.line) << c.what;
    EXPECT_EQ(g().StoryNo, c.next) << c.what;
    EXPECT_EQ(g().DealPrice, c.priceAfter) << c.what;
    EXPECT_EQ(g().HaggleCount, c.hagglesAfter) << c.what;
    EXPECT_EQ(g().NoRepeat, c.noRepeat) << c.what;
    EXPECT_EQ(g().DealAccepted, c.accepted) << c.what;
}

// The yes and no answer keys.
constexpr int Y = vbKeyY, N = vbKeyN;

// In these cases, StoryNo 300 follows an agreed deal, 250 one that falls through, 200 a buyer who
// cannot pay, and 1 a new offer read out before the question is asked again. For a buyer's yes,
// the first draw out of 51 decides: 0 with a price beyond his means leads to 200, and 1 to 10 give
// a bid while fewer than two were made. The girl's bid sets HaggleCount to 3, so she never bids
// again. A seller told no pleads at the same price unless the draw is 0.
INSTANTIATE_TEST_SUITE_P(
    Deals, Answers,
    ::testing::Values(
        AnswerCase{"the arm is missing", 26, true, 60, 5, 0, true, false, Y, {Pick(0, 51)}, "男性：なんだ、品切れですか…",
                   250, 60, 0, false, true},
        AnswerCase{"the price is outrageous", 26, true, 60, 5, 0, false, true, Y, {Pick(0, 51)},
                   "男性：た…高いです。相場の何倍ですかね？", 250, 60, 0, true, true},
        AnswerCase{"a seller asking one Karim more than she has", 26, false, 301, 5, 0, false, false, Y, {Pick(25, 51)},
                   "男性：カリムが無い？そういうこともあるか…", 250, 301, 0, true, true},
        AnswerCase{"a seller asking all she has", 26, false, 300, 5, 0, false, false, Y, {Pick(25, 51)}, "男性：ありがとう",
                   300, 300, 0, false, true},
        AnswerCase{"a full display", 26, false, 100, 20, 0, false, false, Y, {Pick(25, 51)},
                   "男性：置き場所が無い？そういうこともあるか…", 250, 100, 0, true, true},
        AnswerCase{"a display holding more than its capacity", 26, false, 100, 25, 0, false, false, Y, {Pick(25, 51)},
                   "男性：置き場所が無い？そういうこともあるか…", 250, 100, 0, true, true},
        AnswerCase{"one place left", 26, false, 100, 19, 0, false, false, Y, {Pick(25, 51)}, "男性：ありがとう", 300, 100, 0,
                   false, true},
        AnswerCase{"a buyer who cannot pay", 26, true, 1000, 5, 0, false, false, Y, {Pick(0, 51)}, "男性：……1カリム足りない",
                   200, 1000, 0, true, true},
        AnswerCase{"after a bid he always can", 26, true, 1000, 5, 1, false, false, Y, {Pick(0, 51)}, "男性：ありがとう", 300,
                   1000, 1, false, true},
        AnswerCase{"he haggles down to 70 %", 26, true, 1000, 5, 0, false, false, Y, {Pick(1, 51), Pick(0, 3)},
                   "男性：高いですね。700カリムに、まけてくれませんか？", 1, 700, 1, true, true},
        AnswerCase{"a second bid, to 90 %", 26, true, 1000, 5, 1, false, false, Y, {Pick(10, 51), Pick(2, 3)},
                   "男性：高いですね。900カリムに、まけてくれませんか？", 1, 900, 2, true, true},
        AnswerCase{"no third bid", 26, true, 1000, 5, 2, false, false, Y, {Pick(10, 51)}, "男性：ありがとう", 300, 1000, 2, false,
                   true},
        AnswerCase{"d 11 is no bid", 26, true, 1000, 5, 0, false, false, Y, {Pick(11, 51)}, "男性：ありがとう", 300, 1000, 0,
                   false, true},
        AnswerCase{"the girl bids once for good", 75, true, 1000, 5, 0, false, false, Y, {Pick(5, 51), Pick(1, 3)},
                   "女の子：あのね、800カリムしか無いの。ダメかなぁ？", 1, 800, 3, true, true},
        AnswerCase{"and never again", 75, true, 800, 5, 3, false, false, Y, {Pick(5, 51)}, "女の子：わ～い、ありがとう！", 300, 800,
                   3, false, true},
        AnswerCase{"Enter takes the first choice", 26, true, 60, 5, 0, false, false, vbKeyReturn, {Pick(25, 51)},
                   "男性：ありがとう", 300, 60, 0, false, true},
        AnswerCase{"a buyer takes no for an answer", 26, true, 60, 5, 0, false, false, N, {Pick(5, 51)}, "男性：そうですか…", 250,
                   60, 0, false, false},
        AnswerCase{"a seller pleads", 26, false, 1000, 5, 0, false, false, N, {Pick(5, 51)},
                   "男性：頼みますよ。1,000カリムならどうです？", 1, 1000, 1, false, false},
        AnswerCase{"a seller pleads twice at most", 26, false, 1000, 5, 2, false, false, N, {Pick(5, 51)}, "男性：そうですか…",
                   250, 1000, 2, false, false},
        AnswerCase{"a seller gives up", 26, false, 1000, 5, 0, false, false, N, {Pick(0, 51)}, "男性：そうですか…", 250, 1000, 0,
                   false, false}),
    q::test::NameBy(&AnswerCase::what));

// --- Settling ---

TEST_F(DealsTest, TheGirlBidsOnceAndBringsSixMoreFame) {
    // Fame goes from 100 by the stake of 3 given to AtCounter plus 6 more for the girl, to 109.
    g().MyFame = 100;
    Display({{2, 2}});
    AtCounter(75, true, 2, 1000, 3);
    Click();
    // Draw 5 of 51 makes her bid, and 2 of 3 picks 90 %, so 900 of 1000.
    QueueAll({Pick(5, 51), Pick(2, 3)});
    Answer(vbKeyY);
    EXPECT_EQ(Bar(), "女の子：あのね、900カリムしか無いの。ダメかなぁ？");
    Click();
    EXPECT_EQ(g().StoryNo, StoryWaitNo) << "the question is asked again";
    QueueAll({Pick(5, 51)});
    Answer(vbKeyY);
    EXPECT_EQ(Bar(), "女の子：わ～い、ありがとう！");
    const Long time = g().NowTime, hp = g().MyNowHp, ex = g().MyNowEx;
    // experience, hunger, strain, the second deal's roll
    QueueAll({Pick(1, 2), NoHunger, LightStrain, Pick(0, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 300 + 900);
    EXPECT_EQ(g().MyFame, 100 + 3 + 6);
    EXPECT_EQ(g().BuyCount, 1);
    EXPECT_EQ(g().SellCount, 0);
    EXPECT_EQ(g().MyNowEx, ex + 1);
    EXPECT_EQ(g().HaveShopNum, 1);
    EXPECT_EQ(g().MyShopArms[0].SShopArmsNum, 1);
    // Two time units pass, and the strain at level 1 costs exactly 1 HP.
    EXPECT_EQ(g().NowTime, time + 2);
    EXPECT_EQ(g().MyNowHp, hp - 1);
    EXPECT_EQ(g().StoryNo, 500) << "no second deal after a bid";
    EXPECT_EQ(Bar(), "女の子：またね～。バイバイ");
}

TEST_F(DealsTest, ASellerIsPaidAndHisArmGoesOnDisplay) {
    g().MyGold = 300;
    g().AllArms[40].LArmsList = false;
    Display({{0, 1}});
    // A seller offers arm 40 for 300, her whole purse, with 4 fame at stake; arm 40 was made
    // unlisted just above.
    AtCounter(26, false, 40, 300, 4);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    QueueAll({Pick(1, 2), NoHunger, LightStrain, Pick(1, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 0) << "she pays all she has";
    EXPECT_EQ(g().MyFame, 10 + 4);
    EXPECT_EQ(g().SellCount, 1);
    EXPECT_EQ(g().BuyCount, 0);
    ASSERT_EQ(g().HaveShop, 2);
    EXPECT_EQ(g().MyShopArms[1].SShopArmsNo, 40);
    // Buying an unlisted arm from a seller adds it to the catalogue.
    EXPECT_TRUE(g().AllArms[40].LArmsList);
    EXPECT_EQ(Bar(), "男性：お陰で、いい買い物ができました");
}

TEST_F(DealsTest, NoMoneyMovesForAnArmThatNoLongerChangesHands) {
    // A seller's arm that lost its place while they talked (the display was
    // filled from the warehouse meanwhile) is not paid for.
    g().MyGold = 300;
    g().NowMaxShop = 20;
    Display({{0, 19}});
    AtCounter(26, false, 40, 100, 4);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    // The display is filled to its capacity of 20 after she agreed, so the settlement finds no
    // room and neither pays nor places the arm.
    Display({{0, 20}});
    QueueAll({Pick(1, 2), NoHunger, LightStrain, Pick(1, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 300);
    EXPECT_EQ(g().HaveShop, 1);
    EXPECT_EQ(g().HaveShopNum, 20);

    // Nor does a buyer pay for an arm taken off the display meanwhile.
    Display({{2, 1}});
    AtCounter(26, true, 2, 500, 4);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    // Arm 2 leaves the display before settling, so the buyer pays nothing and arm 0's single piece
    // stays.
    Display({{0, 1}});
    QueueAll({Pick(1, 2), NoHunger, LightStrain, Pick(1, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 300);
    EXPECT_EQ(g().MyShopArms[0].SShopArmsNum, 1);
}

TEST_F(DealsTest, TheSwordsmanGivesHisArmWhenTheShopCannotPay) {
    g().MyGold = 300;
    Display({{0, 1}});
    AtCounter(33, false, 40, 5000, 2);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    // The shop cannot pay 5000 out of 300, so the swordsman sets SpecialPay 2 and goes to 250. At
    // settling he leaves the arm without payment and the stake still counts.
    EXPECT_EQ(g().SpecialPay, 2);
    EXPECT_EQ(g().StoryNo, 250);
    QueueAll({Pick(1, 2), NoHunger, LightStrain, Pick(0, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 300);
    EXPECT_EQ(g().MyFame, 10 + 2);
    EXPECT_EQ(g().SellCount, 1);
    EXPECT_EQ(g().MyShopArms[1].SShopArmsNo, 40);
    EXPECT_EQ(Bar(), "剣士：ユーの優しさは心のオアシスさ");
}

TEST_F(DealsTest, TheSoldierWhoCannotPayTakesTheArmForPartOfItsPrice) {
    Display({{2, 1}});
    AtCounter(8, true, 2, 1000, 2);
    Click();
    QueueAll({Pick(0, 51)});
    Answer(vbKeyY);
    EXPECT_EQ(g().StoryNo, 200);
    // Pick(2, 5) picks 70 % of 1000 as what he leaves; then come experience, hunger, strain and
    // the second-deal roll.
    QueueAll({Pick(2, 5), Pick(1, 2), NoHunger, LightStrain, Pick(0, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 300 + 700);
    // Fame 10 plus the stake of 2 plus 2 more; he takes the arm, so the display is left empty.
    EXPECT_EQ(g().MyFame, 10 + 2 + 2);
    EXPECT_EQ(g().BuyCount, 1);
    EXPECT_EQ(g().HaveShop, 0);
    EXPECT_EQ(Bar(), "兵士：次来る時までにマシな店にするんだな");
}

TEST_F(DealsTest, AnotherWhoCannotPayLeavesEverythingAsItWas) {
    Display({{2, 1}});
    AtCounter(26, true, 2, 1000, 2);
    Click();
    QueueAll({Pick(0, 51)});
    Answer(vbKeyY);
    const Long time = g().NowTime;
    // A deal that falls through reads no experience draw, yet the two time units still pass.
    QueueAll({NoHunger, LightStrain, Pick(0, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 300);
    EXPECT_EQ(g().MyFame, 10);
    EXPECT_EQ(g().BuyCount, 0);
    EXPECT_EQ(g().HaveShopNum, 1);
    EXPECT_EQ(g().NowTime, time + 2);
    EXPECT_EQ(Bar(), "男性：お陰で、いい買い物ができました") << "his farewell is an agreed deal's";
}

TEST_F(DealsTest, ARefusalCostsTheFameAtStake) {
    g().MyFame = 50;
    Display({{2, 1}});
    AtCounter(26, true, 2, 1000, -3);
    Click();
    QueueAll({Pick(30, 51)});
    Answer(vbKeyN);
    EXPECT_EQ(Bar(), "男性：そうですか…");
    const Long time = g().NowTime;
    QueueAll({NoHunger, LightStrain, Pick(0, 6)});
    Click();
    // The refused deal applies its stake of -3, taking fame from 50 to 47.
    EXPECT_EQ(g().MyFame, 47);
    EXPECT_EQ(g().NowTime, time + 2);
    EXPECT_EQ(g().MyGold, 300);
    EXPECT_EQ(g().StoryNo, 500) << "one entry on display: no second deal";
    EXPECT_EQ(Bar(), "男性：しょうがないな。出直すことにします");
}

TEST_F(DealsTest, ASoldierAtAnEmptyDisplay) {
    g().MyFame = 9999;
    Display({});
    // He comes and buys; any arm, which is missing; at the list price.
    QueueAll({Pick(9000, 10000), Pick(0, 11), Pick(10, 60), Pick(5, 10)});
    shop().TimerEvent();
    ASSERT_TRUE(g().ArmMissing);
    // ShopArrived skips his walk, so the next Timer1_Timer tick goes straight to the deal.
    g().ShopPhase = ShopArrived;
    // The display is empty, so any arm is asked for: arm 2 of 53. The coin draw and 0.99 then set
    // the stake at level 1.
    QueueAll({Pick(3, 25), Pick(2, 53), Pick(0, 2), 0.99});
    shop().Timer1_Timer();
    EXPECT_EQ(Bar(), "兵士：おぅ！木の盾を買ってやる");
    EXPECT_EQ(g().FameDelta, 1) << "a quarter of level 1 rounds to 0, but the stake is at least 1";
    Click();
    QueueAll({Pick(0, 51)});
    Answer(vbKeyY);
    EXPECT_EQ(Bar(), "兵士：木の盾がないだと？！ふざけやがって");
    QueueAll({NoHunger, LightStrain, Pick(0, 6)});
    Click();
    EXPECT_EQ(Bar(), "兵士：こんな店潰れちまいな");
    EXPECT_EQ(g().MyFame, 9999 - 1);
    EXPECT_EQ(g().BuyCount, 0);
}

TEST_F(DealsTest, ALevelUpIsAnnouncedAndNoTimePasses) {
    Display({{2, 2}});
    g().MyNowEx = g().MyMaxEx - 1;
    AtCounter(26, true, 2, 60, 1);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    const Long time = g().NowTime;
    // experience, then the level's growth: HP, attack, defence, speed, fullness, water
    QueueAll({Pick(1, 2), 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    Click();
    EXPECT_EQ(Bar(), "＋＋＋　レベルアップ！　＋＋＋");
    // 400 is the level-up step. The deal's time units are not spent here, so NowTime stays the
    // same across both clicks.
    EXPECT_EQ(g().StoryNo, 400);
    EXPECT_EQ(g().MyLevel, 2);
    EXPECT_FALSE(g().LevelUpPending);
    EXPECT_EQ(g().NowTime, time);
    QueueAll({Pick(1, 6)});
    Click();
    EXPECT_EQ(g().NowTime, time);
    EXPECT_EQ(Bar(), "男性：お陰で、いい買い物ができました");
}

TEST_F(DealsTest, ASecondDealWithTheSameCustomer) {
    Display({{2, 3}, {3, 1}});
    AtCounter(26, true, 2, 60, 1);
    // A position other than AtCounter's 300, which the second deal must keep.
    g().VisitorX = 315;
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    // Settled; then the second deal: a buyer again, whose first pick is the
    // arm just sold and is drawn again.
    QueueAll({Pick(1, 2), NoHunger, LightStrain, Pick(0, 6), Pick(5, 10), Pick(1, 25), Pick(0, 2), Pick(1, 25),
              Pick(1, 2), Pick(1, 2)});
    // After settling, Pick(0, 6) allows a second deal with two entries on display and Pick(5, 10)
    // makes him a buyer again. His display pick lands on arm 2, which is LastDealArm, so it is
    // redrawn onto arm 3.
    Click();
    EXPECT_EQ(Bar(), "男性：え～っとですね、フライパンを買いたいのですが…");
    EXPECT_EQ(g().StoryNo, 1);
    EXPECT_EQ(g().RepeatDeal, 2);
    EXPECT_EQ(g().LastDealArm, 2);
    EXPECT_EQ(g().DealArm, 3);
    EXPECT_EQ(g().VisitorX, 315) << "he stays where he stands";
    EXPECT_EQ(g().ShopPhase, ShopTalking);
    EXPECT_EQ(g().BuyCount, 1);
}

// From the farewell step 500, a click that reads no draws sends him out. It clears EventBusy, the
// story and RepeatDeal, and restarts the timer at SpeedInterval.
TEST_F(DealsTest, TheFarewellsClickSendsHimOut) {
    Display({{2, 3}});
    AtCounter(26, true, 2, 60, 1);
    g().StoryNo = 500;
    g().LastVisitorSprite = 8;
    NoDraws();
    Click();
    EXPECT_FALSE(g().EventBusy);
    EXPECT_EQ(g().LeaverSprite, 23);
    // His picture is remembered, so the next arrival rolls again on a repeat.
    EXPECT_EQ(g().LastVisitorSprite, 26);
    EXPECT_EQ(g().VisitorSprite, VisitorLeft);
    EXPECT_EQ(g().StoryName, "");
    EXPECT_EQ(g().StoryNo, 0);
    EXPECT_EQ(g().RepeatDeal, 0);
    EXPECT_EQ(shop().Timer1.Interval, g().SpeedInterval);
    EXPECT_EQ(Bar(), "");
}

// --- Fainting from the strain ---

TEST_F(DealsTest, TheBranchOfLifeRevivesHerAndTheFarewellStepFollows) {
    Display({{2, 3}});
    // Sack slot 1 holds item 8 twice. With HP at 1, the deal's strain makes her faint.
    g().MySack[1] = {8, 2, false};  // two branches of life
    g().MyNowHp = 1;
    AtCounter(26, true, 2, 60, 1);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    QueueAll({Pick(1, 2), NoHunger, LightStrain});
    Click();
    EXPECT_EQ(Bar(), "い……意識が………。生命の枝が七色の光を放つ……。イザベラの体力が回復した！");
    // The branch restores half of MyMaxHp and one of the two is used up.
    EXPECT_EQ(g().MyNowHp, g().MyMaxHp / 2);
    EXPECT_EQ(g().MySack[1].HHaveSackNum, 1);
    EXPECT_FALSE(g().DieFlg);
    EXPECT_FALSE(g().ResumePending) << "the deal goes on";
    EXPECT_EQ(g().StoryNo, 500);
    EXPECT_EQ(g().MyGold, 360) << "the deal was settled before she fainted";
    NoDraws();
    Click();
    EXPECT_FALSE(g().EventBusy) << "the next click sends him out";
}

TEST_F(DealsTest, WithoutTheBranchTheFaintTakesOver) {
    Display({{2, 3}});
    // Item 9 rather than 8 is in the sack, so nothing revives her.
    g().MySack[1] = {9, 1, false};
    g().MyNowHp = 1;
    AtCounter(26, true, 2, 60, 1);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    QueueAll({Pick(1, 2), NoHunger, LightStrain});
    Click();
    EXPECT_EQ(Bar(), FaintLine);
    EXPECT_EQ(g().StoryName, "GameOver");
    EXPECT_TRUE(g().DieFlg);
    // The faint hands over to the GameOver story with the click gate set to none.
    EXPECT_EQ(g().NoClick, NoClickNone);
}


// --- Shares of a price, cut down to whole Karim ---

// A buyer's bid: 70, 80 or 90 % of the price, the fraction dropped.
struct BidCase {
    Long price;
    long tenths;  // 0, 1, 2: 70, 80, 90 %
    Long bid;
};

class Bids : public DealsTest, public ::testing::WithParamInterface<BidCase> {};

// Draw 4 of 51 makes him bid, and the second draw picks the share of the price.
TEST_P(Bids, ASevenEightOrNineTenthsShareCutDown) {
    const BidCase& c = GetParam();
    Display({{2, 3}});
    AtCounter(26, true, 2, c.price);
    Click();
    QueueAll({Pick(4, 51), Pick(c.tenths, 3)});
    Answer(vbKeyY);
    EXPECT_EQ(g().StoryNo, 1);
    EXPECT_EQ(g().DealPrice, c.bid);
}

INSTANTIATE_TEST_SUITE_P(Deals, Bids,
                         ::testing::Values(BidCase{1005, 0, 703},  // 703.5
                                           BidCase{1005, 1, 804},  // 804
                                           BidCase{1005, 2, 904},  // 904.5
                                           BidCase{1001, 0, 700},  // 700.7
                                           BidCase{15, 2, 13}),    // 13.5
                         test::NameBy([](const BidCase& c) { return test::Name("Price", c.price, "Tenths", c.tenths + 7); }));

// The soldier who cannot pay leaves 50 to 90 % of the price, the fraction dropped.
struct SoldierPaysCase {
    Long price;
    long tenths;  // 0 to 4: 50 to 90 %
    Long paid;
};

class SoldierPays : public DealsTest, public ::testing::WithParamInterface<SoldierPaysCase> {};

TEST_P(SoldierPays, FiveToNineTenthsCutDown) {
    const SoldierPaysCase& c = GetParam();
    Display({{2, 3}});
    AtCounter(8, true, 2, c.price, 2);
    Click();
    QueueAll({Pick(0, 51)});
    Answer(vbKeyY);
    ASSERT_EQ(g().StoryNo, 200);
    // The share draw out of 5 comes first, then experience, hunger, strain and the second-deal
    // roll.
    QueueAll({Pick(c.tenths, 5), Pick(1, 2), NoHunger, LightStrain, Pick(1, 6)});
    Click();
    EXPECT_EQ(g().MyGold, 300 + c.paid);
    EXPECT_EQ(g().MyFame, 10 + 2 + 2);
}

INSTANTIATE_TEST_SUITE_P(Deals, SoldierPays,
                         ::testing::Values(SoldierPaysCase{1005, 0, 502},  // 502.5
                                           SoldierPaysCase{1005, 2, 703},  // 703.5
                                           SoldierPaysCase{1001, 4, 900},  // 900.9
                                           SoldierPaysCase{3, 0, 1},       // 1.5
                                           SoldierPaysCase{5, 3, 4}),      // 4.0
                         test::NameBy([](const SoldierPaysCase& c) {
                             return test::Name("Price", c.price, "Tenths", c.tenths + 5);
                         }));

// What a settled deal gives and costs her: experience max(1, Int(Rnd * (L + 1)))
// and the strain of its two time units, Int(Rnd * L) + 1 HP.
struct GainCase {
    Long level;
    double exp, strain;  // the two draws
    Long gained, lost;
};

class DealGains : public DealsTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(DealGains, ExperienceAndStrainCutDown) {
    const GainCase& c = GetParam();
    g().MyLevel = c.level;
    g().MyNowEx = 0;
    // With MyMaxEx at 1000, the gain only adds to MyNowEx and never reaches the level-up step.
    g().MyMaxEx = 1000;  // no level-up
    g().MyNowHp = 30;
    Display({{2, 3}});
    AtCounter(26, true, 2, 60, 1);
    Click();
    QueueAll({Pick(25, 51)});
    Answer(vbKeyY);
    QueueAll({c.exp, NoHunger, c.strain, Pick(1, 6)});
    Click();
    EXPECT_EQ(g().MyNowEx, c.gained);
    EXPECT_EQ(g().MyNowHp, 30 - c.lost);
    EXPECT_EQ(g().StoryNo, 500);
}

INSTANTIATE_TEST_SUITE_P(Deals, DealGains,
                         ::testing::Values(GainCase{10, 0.6, 0.45, 6, 5},  // 6.6; 4.5 + 1
                                           GainCase{10, 0.55, 0.55, 6, 6},  // 6.05; 5.5 + 1
                                           GainCase{10, 0.05, 0.97, 1, 10},  // 0.55 is at least 1; 9.7 + 1
                                           GainCase{3, 0.875, 0.5, 3, 2}),   // 3.5; 1.5 + 1
                         test::NameBy([](const GainCase& c) {
                             return test::Name("Level", c.level, "Exp", c.exp, "Strain", c.strain);
                         }));

// The branch of life brings her back to half her most HP, the half dropped.
TEST_F(DealsTest, TheBranchRevivesHerToHalfHerMostHpCutDown) {
    // Half of 75 is 37.5, cut to 37; 77 gives 38.5, cut to 38; 76 gives exactly 38.
    const struct {
        Long most, revived;
    } cases[] = {{75, 37}, {77, 38}, {76, 38}};
    for (const auto& c : cases) {
        Display({{2, 3}});
        g().MySack[0] = {8, 1, false};
        g().HaveSack = 1;
        g().MyMaxHp = c.most;
        g().MyNowHp = 1;
        g().DieFlg = false;
        AtCounter(26, true, 2, 60, 1);
        Click();
        QueueAll({Pick(25, 51)});
        Answer(vbKeyY);
        QueueAll({Pick(1, 2), NoHunger, LightStrain});
        Click();
        EXPECT_FALSE(g().DieFlg) << c.most;
        EXPECT_EQ(g().MyNowHp, c.revived) << c.most;
        // Jumping to the farewell and clicking clears the customer, so the next round starts
        // fresh.
        g().StoryNo = 500;
        Click();  // he leaves
    }
}


// A customer's walking step is a 300th of the screen less 120 pixels, the
// fraction dropped.
TEST_F(DealsTest, TheCustomersStepIsAWholeShareOfTheScreen) {
    // At 15 twips per pixel, the pixel step converts into StepWidth.
    ASSERT_EQ(g().host.TwipsPerPixelX(), 15);
    const struct {
        Long screen, stepPx;
    } cases[] = {{1024, 3}, {1170, 3}, {1919, 5}, {1920, 6}, {2369, 7}};  // 3.01, 3.5, 5.997, 6, 7.497
    for (const auto& c : cases) {
        g().ScreenWidthPx = c.screen;
        // Going to the shop recomputes StepWidth from ScreenWidthPx. For example, 1920 gives (1920
        // - 120) / 300 = 6 px, which is 90 twips.
        GoToPlace(g(), "Shop", "", "", "");
        EXPECT_EQ(g().StepWidth, c.stepPx * 15) << "screen " << c.screen;
    }
}

}  // namespace
}  // namespace q
