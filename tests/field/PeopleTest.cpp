/*
 * Tests for the people met on the road through ManSelect: arm buyers, arm sellers, talkers who
 * give an area's hint, and the magician and the queen with their hidden rewards. Each test sets
 * the game state through g() and queues the random draws with Draws before ManSelect, because
 * ManSelect reads them in order. It then drives the dialog with Click and Key, and checks the
 * message bar and the state fields. The PeopleTest fixture puts the player on the HanoMori road,
 * prices the dealt arm at 1,000 and gives her 100,000 Karim, so the expected gold in the trade
 * cases comes from those numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "FieldFixture.h"
#include "core/Format.h"

namespace q {
namespace {

using test::FieldTest;
using test::Pick;
using test::PickIn;

// The first draw of ManSelect chooses, out of three, whether the person talks, buys or sells.
const double Talks = Pick(0, 3), Buys = Pick(1, 3), Sells = Pick(2, 3);
constexpr double LowFame = 0.1;  // Int(0.1 * level 1 * 1.2) + 1 = 1
constexpr Long DealtArm = 5;     // a common arm of the first road, priced 1,000 here

class PeopleTest : public FieldTest {
protected:
    // Each test starts on a road with 100,000 Karim and the dealt arm at base price 1,000. In a
    // stable economy that makes a buyer's or seller's price run from 500 to 1,500.
    PeopleTest() {
        OnRoad("HanoMori", "Hanoda", "Rein");
        g().AllArms[DealtArm].BasePrice = 1000;
        g().MyGold = 100000;
    }
    // Person(kind) is the last draw of a meeting and picks one of the ten kinds of person. The
    // tests use kinds 0 to 9.
    double Person(Long kind) { return Pick(kind, 10); }
    std::string Name(Long arm) { return g().AllArms[size_t(arm)].Name; }
    // A buyer who wants the arm of the bag's only entry at a price.
    void MeetBuyer(Long kind, Long price) {
        // The buyer's draws, in order: buy, the bag entry (only one entry, so Pick(0, 1)), the
        // price inside 500–1,500, the fame draw and the person. The bag holds two of the arm, so a
        // sale leaves one.
        SetBag({{DealtArm, 2}});
        Draws({Buys, Pick(0, 1), PickIn(price, 500, 1500), LowFame, Person(kind)});
        Field().ManSelect();
    }
    // A seller who offers the arm at a price.
    void MeetSeller(Long kind, Long price) {
        // The seller's draws: sell, the arm out of 54, a third draw, the price, fame and person.
        // Pick(2, 20) lets her come, while the pendant test below shows Pick(0, 20) turning her
        // away.
        Draws({Sells, Pick(DealtArm, 54), Pick(2, 20), PickIn(price, 500, 1500), LowFame, Person(kind)});
        Field().ManSelect();
    }
};

// Each case ends with the player still walking and an empty bar. With 999 Karim and a price of
// 1,000 no buyer appears. With 499 Karim and a price of 500 no seller appears.
TEST_F(PeopleTest, NoTradeIsOfferedThatCannotBeMade) {
    // Takes the first arm flagged Special. The loop relies on at least one such arm existing.
    Long special = 0;
    while (!g().AllArms[size_t(special)].Special) ++special;
    struct Case {
        const char* what;
        std::vector<std::pair<Long, Long>> bag;
        Long gold;
        std::vector<double> draws;
    };
    const Case cases[] = {
        {"a buyer and an empty bag", {}, 100000, {Buys}},
        {"a buyer and a special arm", {{special, 1}}, 100000, {Buys, Pick(0, 1)}},
        {"a seller and a full bag", {{0, 20}}, 100000, {Sells}},
        {"a buyer dearer than her money", {{DealtArm, 1}}, 999, {Buys, Pick(0, 1), PickIn(1000, 500, 1500)}},
        {"a seller dearer than her money", {}, 499, {Sells, Pick(DealtArm, 54), Pick(2, 20), PickIn(500, 500, 1500)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bag is rebuilt by hand. HaveBag counts the entries and HaveBagNum the arms in them,
        // so {0, 20} gives 1 entry and 20 arms.
        g().HaveBag = g().HaveBagNum = 0;
        for (const auto& [arm, n] : c.bag) {
            g().MyBag[size_t(g().HaveBag++)] = {arm, n};
            g().HaveBagNum += n;
        }
        g().MyGold = c.gold;
        // The case's draws are queued one by one on rng after Draws({}), so each case lists only
        // the draws it reaches.
        Draws({});
        for (double u : c.draws) g().rng.Queue(u);
        Field().ManSelect();
        ExpectWalking();
        EXPECT_EQ(Bar(), "");
    }
}

// A talker must not treat the stale AnswerKey as her reply. Clicking up to 20 times has to end the
// talk and leave her walking.
TEST_F(PeopleTest, AnAnswerLeftOverIsNotTakenByTheNextTalkOnTheRoad) {
    g().AnswerKey = 9999;  // what closing the shop used to leave behind
    OnRoad("HanoMori", "Hanoda", "Rein");
    Draws({Talks, Person(0)});
    Field().ManSelect();
    ASSERT_TRUE(g().EventBusy);
    for (int i = 0; i < 20 && g().EventBusy; ++i) Click();
    ExpectWalking();
}

// The ends of the 1001-step price draw give 500 and 1,500 when stable. A slump raises both by a
// tenth (550, 1,650) and a boom lowers them by a tenth (450, 1,350).
TEST_F(PeopleTest, ThePriceFollowsTheEconomy) {
    struct Case {
        Long economy;
        double u;
        Long price;
    };
    const Case cases[] = {{EconomyStable, Pick(0, 1001), 500},   {EconomyStable, Pick(1000, 1001), 1500},
                          {EconomySlump, Pick(0, 1001), 550},    {EconomySlump, Pick(1000, 1001), 1650},
                          {EconomyBoom, Pick(0, 1001), 450},     {EconomyBoom, Pick(1000, 1001), 1350}};
    for (const auto& c : cases) {
        g().EconomyValue = c.economy;
        SetBag({{DealtArm, 1}});
        Draws({Buys, Pick(0, 1), c.u, LowFame, Person(1)});
        Field().ManSelect();
        EXPECT_EQ(g().DealPrice, c.price) << c.economy;
        EXPECT_EQ(Bar(), "マスクの男：よぉ、あんた武具屋だな？" + Name(DealtArm) + "を" + FormatThousands(c.price) +
                             "カリムで売ってくれ！");
        // Click to the prompt, decline with N and close, so the next case starts from walking.
        Click();
        Click();
        Key(vbKeyN);
        Click();
    }
}

// At level 50 the fame draw 0.999 gives 0.999 × 50 × 1.2 = 59.94, which truncates to 59, plus 1 =
// 60.
TEST_F(PeopleTest, TheFameOfATradeGrowsWithTheLevel) {
    g().MyLevel = 50;
    SetBag({{DealtArm, 1}});
    Draws({Buys, Pick(0, 1), Pick(0, 1001), 0.999, Person(3)});
    Field().ManSelect();
    EXPECT_EQ(g().FameDelta, 60);  // Int(0.999 * 50 * 1.2) + 1
}

// Rarity 3 and rarity 10 both keep the seller away.
TEST_F(PeopleTest, ASellerNeverOffersAUniqueOrEventArm) {
    g().AllArms[DealtArm].Rarity = 3;
    Draws({Sells, Pick(DealtArm, 54), Pick(2, 20)});
    Field().ManSelect();
    ExpectWalking();
    g().AllArms[DealtArm].Rarity = 10;
    Draws({Sells, Pick(DealtArm, 54), Pick(2, 20)});
    Field().ManSelect();
    ExpectWalking();
}

// With both pendants held, the seller's missed draws are drawn again. Both series miss, so she
// does not come, and LuckRerolls28 counts up from 1 to 2.
TEST_F(PeopleTest, ASellerUsesThePendantDrawsAnEarlierSeriesLeft) {
    g().AllKey[28].LKeyList = true;
    g().AllKey[18].LKeyList = true;
    g().LuckRerolls28 = 1;
    g().LuckRerolls18 = 2;
    const double miss[] = {Pick(DealtArm, 54), Pick(0, 20)};
    Draws({Sells, miss[0], miss[1], miss[0], miss[1]});
    Field().ManSelect();
    ExpectWalking();
    EXPECT_EQ(g().LuckRerolls28, 2);
}

// One trade: buyer or seller, the person kind, the answer key, the reply line, then the expected
// gold, fame, arms of the dealt kind in the bag, and the sell, buy and decline counts.
struct TradeCase {
    bool buyer;
    Long kind;
    int key;
    const char* line;
    Long gold, fame, bagged;
    Long sells, buys, declines;
};

class Trade : public PeopleTest, public ::testing::WithParamInterface<TradeCase> {};

// Fame starts at 100: a deal moves it to 101 and a refusal to 99. Selling to a buyer at 1,000
// gives 101,000 Karim and leaves 1 of the 2 arms. Buying from a seller gives 99,000 Karim and 1
// arm.
TEST_P(Trade, TheAnswerSettlesTheTrade) {
    const TradeCase& c = GetParam();
    g().MyFame = 100;
    if (c.buyer) MeetBuyer(c.kind, 1000);
    else MeetSeller(c.kind, 1000);
    // StoryNo is 1 while the offer waits for an answer and 999 once it is settled.
    EXPECT_EQ(g().StoryNo, 1);
    Click();
    // G accepts as Y does, which the kind 7 case below checks.
    EXPECT_EQ(Bar(), c.buyer ? "[売る(Y/G)] [売らない(N)]" : "[買う(Y/G)] [買わない(N)]");
    Key(c.key);
    EXPECT_EQ(Bar(), c.line);
    EXPECT_EQ(g().StoryNo, 999);
    EXPECT_EQ(g().MyGold, c.gold);
    EXPECT_EQ(g().MyFame, c.fame);
    EXPECT_EQ(InBag(DealtArm), c.bagged);
    EXPECT_EQ(g().SellCount, c.sells);
    EXPECT_EQ(g().BuyCount, c.buys);
    EXPECT_EQ(g().DeclineCount, c.declines);
    Click();
    ExpectWalking();
    EXPECT_EQ(g().ManKind, NoSprite);
    EXPECT_EQ(Bar(), "");
}

// Each case is named by buyer or seller, person kind and key.
INSTANTIATE_TEST_SUITE_P(
    Field, Trade,
    ::testing::Values(TradeCase{true, 1, vbKeyY, "マスクの男：お！売ってくれるか。ありがとよ、助かったぜ", 101000, 101, 1, 1, 0, 0},
                      TradeCase{true, 7, vbKeyG, "戦士：よっしゃー！これでコンプリートに近づいたぜ！！", 101000, 101, 1, 1, 0, 0},
                      TradeCase{false, 2, vbKeyY, "ゴスロリ：私が使ってたんだから、プレミア物よ♪", 99000, 101, 1, 0, 1, 0},
                      TradeCase{true, 2, vbKeyN, "ゴスロリ：その武具、あなたには似合わないわよ", 100000, 99, 2, 0, 0, 1},
                      TradeCase{false, 2, vbKeyN, "ゴスロリ：よく考えたら、この武具、あなたには似合わないわね", 100000, 99, 0, 0, 0, 1},
                      TradeCase{true, 0, vbKeyY, "獣使い：ガルルゥゥゥ", 101000, 101, 1, 1, 0, 0},
                      TradeCase{false, 6, vbKeyY, "女王様：オーッホッホッホ！ご褒美として、踏み踏みしてあげても良くてよ？", 99000, 101, 1, 0, 1, 0}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.buyer ? "Buyer" : "Seller", "Kind", c.kind, "Key", c.key); }));

// The beast tamer's offer line differs from the others, and he shows sprite 19.
TEST_F(PeopleTest, TheBeastTamerGrowlsHisOffers) {
    MeetSeller(0, 700);
    EXPECT_EQ(Bar(), "獣使い：ガルルゥゥゥ！ガル…ガル…ガルルルル！！");
    EXPECT_EQ(g().VisitorSprite, 19);
}

// The arm leaves the bag between the offer and the answer. Her Y still gets the buyer's thanks,
// but no Karim and no sale are counted.
TEST_F(PeopleTest, ABuyerPaysNothingForAnArmThatLeftTheBag) {
    MeetBuyer(5, 1200);
    Click();
    SetBag({});
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "ペリゾウ：やったペリ！これ欲しかったペリよ！！");
    EXPECT_EQ(g().MyGold, 100000);
    EXPECT_EQ(g().SellCount, 0);
}

// The bag filled up while she thought: nothing changes hands.
TEST_F(PeopleTest, ASellersArmThatNoLongerFitsTheBagIsNotBought) {
    // Fame is set to 100 so the test can show it stays unchanged when nothing is bought.
    g().MyFame = 100;
    MeetSeller(2, 1000);
    Click();
    // Fills the bag up to NowMaxBag with arm 0 before she answers.
    SetBag({{0, g().NowMaxBag}});
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "イザベラ：鞄が一杯だわ。残念ね");
    EXPECT_EQ(g().MyGold, 100000);
    EXPECT_EQ(g().MyFame, 100);
    EXPECT_EQ(g().BuyCount, 0);
    EXPECT_EQ(InBag(DealtArm), 0);
    Click();
    ExpectWalking();
}

// SpecialFlg[0] counts refusals to the magician (kind 4) and stops at 20. SpecialFlg[1] counts
// trades with the queen (kind 6) and stops at 500. A second meeting leaves each one where it
// stopped.
TEST_F(PeopleTest, RefusalsWinTheMagicianAndTradesTheQueen) {
    g().SpecialFlg[0] = 19;
    MeetBuyer(4, 1000);
    Click();
    Key(vbKeyN);
    EXPECT_EQ(g().SpecialFlg[0], 20);
    Click();
    MeetBuyer(4, 1000);
    Click();
    Key(vbKeyN);
    EXPECT_EQ(g().SpecialFlg[0], 20);
    Click();

    g().SpecialFlg[1] = 499;
    MeetBuyer(6, 1000);
    Click();
    Key(vbKeyY);
    EXPECT_EQ(g().SpecialFlg[1], 500);
    Click();
    MeetBuyer(6, 1000);
    Click();
    Key(vbKeyN);
    EXPECT_EQ(g().SpecialFlg[1], 500);
}

// At 20 refusals and fame 9999 the magician's talk turns into her gift. Auto mode is blocked while
// it runs. Key 17 arrives with her last line, and the flag then moves to 30.
TEST_F(PeopleTest, TheMagiciansGift) {
    g().SpecialFlg[0] = 20;
    g().MyFame = 9999;
    Draws({Talks, Person(4)});
    Field().ManSelect();
    EXPECT_EQ(Bar(), "マジシャン：あ……あの……");
    EXPECT_TRUE(g().AutoBlocked);
    for (int i = 0; i < 3; ++i) Click();
    EXPECT_EQ(Bar(), "マジシャン：……これ、……貰ってください");
    EXPECT_FALSE(g().AllKey[17].LKeyList);
    Click();
    EXPECT_EQ(Bar(), "マジシャン：………それで…嫌いに……ならないでください……");
    EXPECT_TRUE(g().AllKey[17].LKeyList);
    EXPECT_EQ(g().SpecialFlg[0], 30);
    EXPECT_FALSE(g().AutoBlocked);
    EXPECT_EQ(g().StoryNo, 999);
    Click();
    ExpectWalking();
}

// With 10,000,005 Karim, six clicks into the queen's talk take 10,000,000 and leave 5. Key 19 is
// given and her flag goes to 600.
TEST_F(PeopleTest, TheQueenTakesTenMillionForTheFireOfEden) {
    g().SpecialFlg[1] = 500;
    g().MyFame = 9999;
    g().MyGold = 10000005;
    Draws({Talks, Person(6)});
    Field().ManSelect();
    EXPECT_EQ(Bar(), "女王様：あーら。あなた、いつも武具を用意してくれるコね");
    for (int i = 0; i < 5; ++i) Click();
    EXPECT_EQ(g().MyGold, 10000005);
    Click();
    EXPECT_EQ(Bar(), "女王様：カリムは貰っていくわね。オーッホッホッホ");
    EXPECT_EQ(g().MyGold, 5);
    EXPECT_TRUE(g().AllKey[19].LKeyList);
    EXPECT_EQ(g().SpecialFlg[1], 600);
    EXPECT_FALSE(g().AutoBlocked);

    // Short of the money she only talks.
    g().SpecialFlg[1] = 500;
    // Closes the last line before the next meeting.
    Click();
    Draws({Talks, Person(6)});
    Field().ManSelect();
    EXPECT_EQ(Bar(), "女王様：みすぼらしい格好ね。あなたには似合ってるわよ");
}

// The thresholds of the two hidden rewards, each one short and
// at it: the magician at 20 refusals and fame 9999, the queen at 500 trades,
// fame 9999 and 10,000,000 Karim. Short of any, the person gives the hint.
struct RewardGateCase {
    const char* what;
    Long kind;
    Long flag, fame, gold;
    const char* line;
};

class RewardGates : public PeopleTest, public ::testing::WithParamInterface<RewardGateCase> {};

TEST_P(RewardGates, OneShortGivesTheHintAndTheThresholdTheSequence) {
    const RewardGateCase& c = GetParam();
    // Kind 4, the magician, keeps her count in SpecialFlg[0]. The queen keeps hers in
    // SpecialFlg[1].
    g().SpecialFlg[c.kind == 4 ? 0 : 1] = c.flag;
    g().MyFame = c.fame;
    g().MyGold = c.gold;
    Draws({Talks, Person(c.kind)});
    Field().ManSelect();
    EXPECT_EQ(Bar(), c.line) << c.what;
}

// The two lines each person can open with: the hint when short of the threshold, the reward
// sequence when at it.
constexpr const char* MagicianHint = "マジシャン：ここらの物価、高いと思いません？";
constexpr const char* MagicianGift = "マジシャン：あ……あの……";
constexpr const char* QueenHint = "女王様：みすぼらしい格好ね。あなたには似合ってるわよ";
constexpr const char* QueenOffer = "女王様：あーら。あなた、いつも武具を用意してくれるコね";

INSTANTIATE_TEST_SUITE_P(
    Field, RewardGates,
    ::testing::Values(RewardGateCase{"magician, 19 refusals", 4, 19, 9999, 100000, MagicianHint},
                      RewardGateCase{"magician, fame 9998", 4, 20, 9998, 100000, MagicianHint},
                      RewardGateCase{"magician, 20 refusals and fame 9999", 4, 20, 9999, 100000, MagicianGift},
                      RewardGateCase{"queen, 499 trades", 6, 499, 9999, 10000000, QueenHint},
                      RewardGateCase{"queen, fame 9998", 6, 500, 9998, 10000000, QueenHint},
                      RewardGateCase{"queen, 9,999,999 Karim", 6, 500, 9999, 9999999, QueenHint},
                      RewardGateCase{"queen, 500 trades, fame 9999 and 10,000,000 Karim", 6, 500, 9999, 10000000,
                                     QueenOffer}),
    q::test::NameBy(&RewardGateCase::what));

// An empty right-hand road means the case takes place on floor 10 of the dungeon named by road.
struct HintCase {
    const char* road;
    const char* left;
    const char* right;
    Long kind;
    const char* line;
};

class Hints : public FieldTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hints, APersonWhoTalksGivesTheAreasHint) {
    const HintCase& c = GetParam();
    // On floor 10 of Tou the beast tamer gives the same line as on the HanoMori road.
    if (std::string(c.right).empty()) InDungeon(c.road, 10);
    else OnRoad(c.road, c.left, c.right);
    Draws({Talks, Pick(c.kind, 10)});
    Field().ManSelect();
    EXPECT_EQ(Bar(), c.line);
    EXPECT_EQ(g().StoryNo, 999);
    Click();
    ExpectWalking();
}

INSTANTIATE_TEST_SUITE_P(Field, Hints,
                         ::testing::Values(HintCase{"HanoMori", "Hanoda", "Rein", 0, "獣使い：ガルゥ～"},
                                           HintCase{"Tou", "", "", 0, "獣使い：ガルゥ～"},
                                           HintCase{"HanoSiro", "Hanoda", "Amulet", 1, "マスクの男：評判は上げていて損はないぜ"},
                                           HintCase{"MoriElf", "Rein", "Elwind", 8, "釣り吉：喉が渇いたのぉ"},
                                           HintCase{"Shinen", "", "", 9, "ヴァルキリー：10階ごとなら、外の魔方陣でワープできるわよ"},
                                           HintCase{"SiroTou", "Amulet", "Tou", 5, "ペリゾウ：獣人のことをどう思うペリ？"},
                                           HintCase{"ElfMugen", "Elwind", "Mugen", 3, "殺し屋：ここなら誰にも見つからねぇな…"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.road, c.left, c.right, "Kind", c.kind); }));

// With AutoNext on, each ConsumeAutoAdvance runs one pending step: the click to the prompt, the
// answer, then the closing click back to walking. The Valkyrie's thanks show that the automatic
// answer made the deal.
TEST_F(PeopleTest, AutoModeGoesOnAfterTheSettlement) {
    g().AutoNext = true;
    MeetBuyer(9, 800);
    EXPECT_TRUE(g().AutoClickPending);
    ConsumeAutoAdvance(g());
    EXPECT_TRUE(g().AutoAnswerPending);
    ConsumeAutoAdvance(g());
    EXPECT_EQ(Bar(), "ヴァルキリー：助かったわ、ありがとう。またヨロシクね");
    EXPECT_TRUE(g().AutoClickPending);
    ConsumeAutoAdvance(g());
    ExpectWalking();
}

}  // namespace
}  // namespace q
