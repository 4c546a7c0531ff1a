/*
 * Tests the roadside helper that AssistSelect brings up on a road: a priest who heals for a
 * donation or a cart that carries the heroine to one end of the road. Each test puts her on a road
 * with OnRoad, sets the game state, queues the random draws with Draws, calls AssistSelect, then
 * steps through the message bar with Click and Key, checking text, gold, travel time and flags.
 * The first draw chooses priest or cart. For the cart, a second draw and the story stage in
 * Warasibe decide which town it offers, and the horn effect EffectCart brings the cart whatever
 * the first draw was.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "FieldFixture.h"

namespace q {
namespace {

using test::FieldTest;
using test::Pick;

constexpr double Priest = 0.25;  // Int(Rnd * 2) = 0
constexpr double Cart = 0.75;    // Int(Rnd * 2) = 1
// Used as the cart's second draw; in these cases 0.25 offers the left-hand town.
constexpr double LeftEndOnly = 0.25;
// With this second draw the cart offers the right-hand town, but only once the story stage allows
// that town; before then the cart does not come.
constexpr double EitherEnd = 0.75;

// 15 points are missing (20 of 35) and the fee is 150, ten karim a point, so 1000 gold becomes 850
// and the bar shows the amount before any choice is made.
TEST_F(FieldTest, ThePriestHealsForTenKarimAPoint) {
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().MyMaxHp = 35;
    g().MyNowHp = 20;
    g().MyGold = 1000;
    Draws({Priest});
    Field().AssistSelect();
    EXPECT_EQ(Bar(), "司祭：傷ついているようですね。150カリムご寄付いただければ、回復して差し上げますよ");
    EXPECT_EQ(g().VisitorSprite, 67);
    EXPECT_EQ(g().EventName, "Sisai");
    Click();
    EXPECT_EQ(Bar(), "[回復してもらう(Y/G)] [やめておく(N)]");
    Key(vbKeyG);
    EXPECT_EQ(Bar(), "司祭：我が神ガイアよ。この者に癒しの力を！癒合(ゆごう)の雫！");
    EXPECT_EQ(g().MyNowHp, 35);
    EXPECT_EQ(g().MyGold, 850);
    Click();
    EXPECT_EQ(Bar(), "司祭：あなたにガイア神のご加護がありますように");
    Click();
    ExpectWalking();
}

// The fixture's HP is taken as full, so the priest only gives advice, with a different sprite (68)
// and story step 999 instead of the offer.
TEST_F(FieldTest, ThePriestOnlyAdvisesAtFullHp) {
    OnRoad("HanoMori", "Hanoda", "Rein");
    Facing(true);
    Draws({Priest});
    Field().AssistSelect();
    EXPECT_EQ(Bar(), "司祭：外は危険ですから、体力には常に気を配ってくださいね");
    EXPECT_EQ(g().VisitorSprite, 68);
    EXPECT_EQ(g().StoryNo, 999);
    Click();
    ExpectWalking();
}

// 100 gold is short of the 150 fee, so after the offer the heroine declines and neither HP nor
// gold changes.
TEST_F(FieldTest, WithoutTheDonationTheHeroineExcusesHerself) {
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().MyMaxHp = 35;
    g().MyNowHp = 20;
    g().MyGold = 100;
    Draws({Priest});
    Field().AssistSelect();
    Click();
    EXPECT_EQ(Bar(), "イザベラ：ごめんなさい。今は持ち合わせがなくて…");
    Click();
    EXPECT_EQ(Bar(), "司祭：あなたにガイア神のご加護を…");
    EXPECT_EQ(g().MyNowHp, 20);
    EXPECT_EQ(g().MyGold, 100);
    Click();
    ExpectWalking();
}

struct FareCase {
    double end;         // which end the cart offers
    Long warasibe;
    // Story stage; at 2 the right-hand Rein can be offered on this road, at 0 or 1 it cannot.
    const char* line;   // "" when the cart does not come
    Long fee;
    // Travel time added when the ride is taken.
    Long time;
    // True when the cart heads for the left-hand town.
    bool left;
};

class CartFares : public FieldTest, public ::testing::WithParamInterface<FareCase> {};

// From RoadPos 50 the ride to Hanoda costs 500 and takes 25, ten karim and half a time unit for
// each of the 50 positions back to the left end.
TEST_P(CartFares, TheFareIsTheRestOfTheRoadToTheEndOffered) {
    const FareCase& c = GetParam();
    g().Warasibe = c.warasibe;
    // Enough gold for either fare, so the amount of money never changes the offer.
    g().MyGold = 5000;
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().RoadPos = 50;
    Draws({Cart, c.end});
    Field().AssistSelect();
    // An empty expected line means the cart should not appear at all: the walk goes on and the bar
    // stays empty.
    if (std::string(c.line).empty()) {
        ExpectWalking();
        EXPECT_EQ(Bar(), "");
        return;
    }
    EXPECT_EQ(Bar(), c.line);
    EXPECT_EQ(g().AssistFee, c.fee);
    EXPECT_EQ(g().TravelTime, c.time);
    EXPECT_EQ(g().CartGoesLeft, c.left);
    // Cart sprite and event name, set as soon as the cart is met.
    EXPECT_EQ(g().VisitorSprite, 38);
    EXPECT_EQ(g().EventName, "Basha");
    Click();
    EXPECT_EQ(Bar(), "[乗る(Y)] [乗らない(N/G)]");
}

INSTANTIATE_TEST_SUITE_P(Field, CartFares,
                         ::testing::Values(FareCase{LeftEndOnly, 0, "馬車屋：ハノダ行き、500カリムだべ。乗るだべか？", 500, 25, true},
                                           FareCase{EitherEnd, 2, "馬車屋：レインウッド行き、1,500カリムだべ。乗るだべか？", 1500, 75, false},
                                           FareCase{EitherEnd, 1, "", 0, 0, false}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("End", c.end, "Warasibe", c.warasibe); }));

// Each right-hand town of the cart one story stage short of the
// stage that allows it, and at it: short, a cart met without the horn that
// would go there does not come; at the stage it offers the ride.
struct RightTownStageCase {
    const char* road;
    const char* left;
    const char* right;
    Long warasibe;
    const char* town;  // "" when the cart does not come
};

class CartRightTownStages : public FieldTest, public ::testing::WithParamInterface<RightTownStageCase> {};

// Each pair of cases puts the stage one short of the one that opens the right-hand town, then at
// it; the cart is met with EitherEnd and without the horn.
TEST_P(CartRightTownStages, OneStageShortTheCartStaysAway) {
    const RightTownStageCase& c = GetParam();
    g().Warasibe = c.warasibe;
    g().MyGold = 100000;
    OnRoad(c.road, c.left, c.right);
    g().RoadPos = 50;
    Draws({Cart, EitherEnd});
    Field().AssistSelect();
    if (std::string(c.town).empty()) {
        ExpectWalking();
        EXPECT_EQ(Bar(), "") << c.road << " at stage " << c.warasibe;
        return;
    }
    EXPECT_EQ(g().EventName, "Basha") << c.road << " at stage " << c.warasibe;
    // Only the start of the line is checked, so the destination is tested here and the fare is
    // left to CartFares.
    EXPECT_TRUE(Bar().starts_with(std::string("馬車屋：") + c.town + "行き、")) << Bar();
    EXPECT_FALSE(g().CartGoesLeft);
}

INSTANTIATE_TEST_SUITE_P(Field, CartRightTownStages,
                         ::testing::Values(RightTownStageCase{"HanoMori", "Hanoda", "Rein", 1, ""},
                                           RightTownStageCase{"HanoMori", "Hanoda", "Rein", 2, "レインウッド"},
                                           RightTownStageCase{"MoriElf", "Rein", "Elwind", 3, ""},
                                           RightTownStageCase{"MoriElf", "Rein", "Elwind", 4, "エルウインド"},
                                           RightTownStageCase{"ElfAna", "Elwind", "Shinen", 5, ""},
                                           RightTownStageCase{"ElfAna", "Elwind", "Shinen", 6, "深淵窟"},
                                           RightTownStageCase{"HanoSiro", "Hanoda", "Amulet", 7, ""},
                                           RightTownStageCase{"HanoSiro", "Hanoda", "Amulet", 8, "アミュレット城"},
                                           RightTownStageCase{"SiroTou", "Amulet", "Tou", 10, ""},
                                           RightTownStageCase{"SiroTou", "Amulet", "Tou", 11, "ネクザスの塔"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.road, "Warasibe", c.warasibe); }));

// In a dungeon the cart never comes, yet the horn's effect is still used up (EffectCart becomes
// EffectUsed). Auto mode (AutoNext) also keeps the cart away on a road.
TEST_F(FieldTest, TheCartStaysAwayInDungeonsAndInAutoMode) {
    InDungeon("Shinen", 10);
    g().EffectResult = EffectCart;
    Draws({Cart});
    Field().AssistSelect();
    ExpectWalking();
    EXPECT_EQ(g().EffectResult, EffectUsed);

    OnRoad("HanoMori", "Hanoda", "Rein");
    g().AutoNext = true;
    Draws({Cart});
    Field().AssistSelect();
    ExpectWalking();
}

TEST_F(FieldTest, TheRefusedCartLeavesNothingBehind) {
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().RoadPos = 50;
    Draws({Cart, LeftEndOnly});
    Field().AssistSelect();
    Click();
    // Return is taken as a refusal, as N and G are.
    Key(vbKeyReturn);
    EXPECT_EQ(Bar(), "馬車屋：そうだべか？まぁ、また今度乗ってくんろ");
    EXPECT_FALSE(g().DealAccepted);
    // The 300 gold the fixture starts with is untouched, since a refused ride charges nothing.
    EXPECT_EQ(g().MyGold, 300);
    Click();
    ExpectWalking();
    EXPECT_EQ(g().SceneFormName, "frmField");
}

struct HornCase {
    int key;
    const char* town;
    Long gold;
    Long time;
};

class CartHorn : public FieldTest, public ::testing::WithParamInterface<HornCase> {};

// With the horn, even the Priest draw brings the cart, and both ends are offered at once. Y
// chooses Hanoda (500, 25), while N or G choose Rein (1500, 75), out of 5000 gold.
TEST_P(CartHorn, BothEndsAreOfferedAndTheAnswerChoosesOne) {
    const HornCase& c = GetParam();
    g().Warasibe = 2;
    g().MyGold = 5000;
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().RoadPos = 50;
    g().EffectResult = EffectCart;
    Draws({Priest});
    Field().AssistSelect();
    EXPECT_EQ(Bar(), "馬車屋：ハノダ行き、500カリム。レインウッド行き、1500カリムだべ");
    Click();
    EXPECT_EQ(Bar(), "[ハノダ(Y)] [レインウッド(N/G)]");
    Key(c.key);
    EXPECT_EQ(Bar(), "馬車屋：お！乗っていくだべか。んじゃ、行くだべよ");
    EXPECT_EQ(g().MyGold, c.gold);
    EXPECT_EQ(g().EffectResult, EffectUsed);
    // Time is read as NowTime plus 100 times NowDay, so a ride that passes midnight is still
    // measured in full.
    const Long before = g().NowTime + 100 * g().NowDay;
    Click();
    // The click after agreeing leaves the field: the event scene opens in the destination town and
    // frmField is unloaded.
    EXPECT_EQ(g().SceneFormName, "frmEvent");
    EXPECT_EQ(g().FieldName, c.town);
    EXPECT_FALSE(g().frmField.loaded());
    EXPECT_FALSE(g().EventBusy);
    EXPECT_EQ(g().NowTime + 100 * g().NowDay - before, c.time);
}

INSTANTIATE_TEST_SUITE_P(Field, CartHorn,
                         ::testing::Values(HornCase{vbKeyY, "Hanoda", 4500, 25}, HornCase{vbKeyN, "Rein", 3500, 75},
                                           HornCase{vbKeyG, "Rein", 3500, 75}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Key", c.key, c.town); }));

// Warasibe is left at its start, so only Hanoda is offered even with the horn. With 120 of the 500
// fare she pays everything she has, gold falls to 0, and fame drops from 500 to 400.
TEST_F(FieldTest, TheHornsCartTakesWhatMoneyThereIsAndSomeFame) {
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().RoadPos = 50;
    g().MyGold = 120;
    g().MyFame = 500;
    g().EffectResult = EffectCart;
    Draws({Cart});
    Field().AssistSelect();
    // Rein is not reached yet: only Hanoda.
    EXPECT_EQ(Bar(), "馬車屋：ハノダ行き、500カリムだべ。乗るだべか？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "馬車屋：お！乗っていくだべか。足りない分は……サービスだべ");
    EXPECT_EQ(g().MyGold, 0);
    EXPECT_EQ(g().MyFame, 400);
}

// The second destination left by an earlier horn is not offered again: on the ElfMugen road only
// Elwind appears, with the single-choice prompt, and refusing still uses up the horn.
TEST_F(FieldTest, AHornOnTheCorridorOffersOnlyTheLeftEndEvenAfterAnEarlierHorn) {
    // An earlier horn on another road left a second destination behind.
    g().FareTown2 = "レインウッド";
    g().AssistFee2 = 1500;
    OnRoad("ElfMugen", "Elwind", "Mugen");
    g().RoadPos = 100;
    g().MyGold = 50000;
    g().EffectResult = EffectCart;
    Draws({Cart});
    Field().AssistSelect();
    EXPECT_EQ(Bar(), "馬車屋：エルウインド行き、10,000カリムだべ。乗るだべか？");
    Click();
    EXPECT_EQ(Bar(), "[乗る(Y)] [乗らない(N/G)]");
    Key(vbKeyN);
    EXPECT_EQ(Bar(), "馬車屋：そうだべか？まぁ、また今度乗ってくんろ");
    EXPECT_EQ(g().EffectResult, EffectUsed);
}

}  // namespace
}  // namespace q
