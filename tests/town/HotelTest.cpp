// The hotel: room prices by level and month, the stay's restoring, its time
// and its souvenir.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "FacilityFixture.h"

namespace q {
namespace {

using test::FacilityTest;

// Item ids as the sack counts them: the day-long stay's souvenir lands under DriedMeat, and the
// third room's souvenir adds to the Flower stack in the full-sack test.
constexpr Long DriedMeat = 12;
constexpr Long Flower = 1;  // 体力の花

// Each stay test starts boarded at Elwind with the rng's strict mode off; the price test has its
// own fixture and boards Amulet after setting her level and the economy.
class HotelTest : public FacilityTest {
protected:
    HotelTest() {
        Board("Elwind");
        g().rng.SetStrict(false);
    }
};

// The expected price column of the four rooms. In these rows the first two rooms follow the level
// (level 1 stable: 100 and 200; level 47 slump: 4,700 less a tenth is 4,230; level 3 boom: 300
// plus a tenth is 330). The last two ignore the level: 10,000/20,000 stable, 9,000/18,000 slump,
// 11,000/22,000 boom.
struct RoomPrices {
    Long level;
    Long economy;
    const char* prices[4];
};

class HotelPrices : public FacilityTest, public ::testing::WithParamInterface<RoomPrices> {};

TEST_P(HotelPrices, FollowHerLevelAndTheMonth) {
    const RoomPrices& c = GetParam();
    g().MyLevel = c.level;
    g().EconomyValue = c.economy;
    // The level and economy are set before boarding, so the list is built from them.
    Board("Amulet");
    Enter("bHotel");
    ASSERT_EQ(List().Count(), 4);
    // Column 1 holds the price as shown, with thousands separators; the row number is streamed so
    // a failure names the room.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(Cell(row, 1), c.prices[row - 1]) << row;
}

INSTANTIATE_TEST_SUITE_P(Rooms, HotelPrices,
                         ::testing::Values(RoomPrices{1, EconomyStable, {"100", "200", "10,000", "20,000"}},
                                           RoomPrices{47, EconomySlump, {"4,230", "8,460", "9,000", "18,000"}},
                                           RoomPrices{3, EconomyBoom, {"330", "660", "11,000", "22,000"}}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Level", c.level, "Economy", c.economy); }));

TEST_F(HotelTest, TheWindowListsTheRoomsWithoutANumberBox) {
    Enter("bHotel");
    EXPECT_EQ(W().lblNumber[0].Caption.get(), "+++ 宿屋 +++");
    EXPECT_FALSE(W().txtNumber.Visible);
    EXPECT_FALSE(W().lblNumber[2].Visible);
    EXPECT_EQ(W().cmdBuy.Caption.get(), "泊まる");
    EXPECT_EQ(Cell(1, 0), "スッポンの間(半日)");
    EXPECT_EQ(Cell(4, 2), "ゆったりと一日泊まって全回復！【体力の実】のお土産付");
    EXPECT_EQ(Bar(), "宿屋：休んでいかれますか？");
}

// Gold is exactly the 200 the day costs, so the final 0 shows the price was taken once and in full
// after the stay.
TEST_F(HotelTest, AStayRestoresHerPassesTheTimeAndTakesTheMoneyAfterwards) {
    g().MyGold = 200;
    g().MyNowHp = 1;
    g().MyNowBody = 2;
    g().MyNowWater = 3;
    g().NowTime = 80;
    const Long day = g().NowDay;
    Enter("bHotel");
    Order(2);
    EXPECT_EQ(Bar(), "宿屋：スッポンの間(一日)ですね。200カリムになります。いかが致しますか？");
    Click();
    EXPECT_EQ(Bar(), "[泊まる(Y)] [止めておく(N/G)]");
    // Y accepts; the restoring, the day, the souvenir and the payment all happen on this key.
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "おはようございます。お土産は袋に入れておきました。またのご利用をお待ちしております");
    EXPECT_EQ(g().MyNowHp, g().MyMaxHp);
    EXPECT_EQ(g().MyNowBody, g().MyMaxBody);
    EXPECT_EQ(g().MyNowWater, g().MyMaxWater);
    // The full-day stay keeps the clock at 80 and moves the day by one.
    EXPECT_EQ(g().NowTime, 80);
    EXPECT_EQ(g().NowDay, day + 1);
    EXPECT_EQ(InSack(DriedMeat), 1);
    EXPECT_EQ(g().MyGold, 0);
    EXPECT_TRUE(W().cmdBuy.Enabled);
    // The stay's talk is over: the story step is back at its end value and the buy button is live
    // again.
    EXPECT_EQ(g().StoryNo, StoryEndNo);

    // Half a day, no souvenir.
    g().MyGold = 100;
    // Row 1 is the half-day room at 100. Starting from time 80, it ends at time 30 on the next
    // day.
    Deal(1, "1", vbKeyY);
    EXPECT_EQ(Bar(), "おはようございます。またのご利用をお待ちしております");
    EXPECT_EQ(g().NowTime, 30);
    EXPECT_EQ(g().NowDay, day + 2);
    EXPECT_EQ(g().MyGold, 0);
}

// With nine dried meats the offer warns that no souvenir comes, yet the price stays 200 and is
// taken (1000 → 800). The sack keeps its nine.
TEST_F(HotelTest, ANineFoldKindLeavesNoSouvenirButTheStayCostsTheSame) {
    g().MyGold = 1000;
    SetSack({{DriedMeat, 9}});
    Enter("bHotel");
    Order(2);
    EXPECT_EQ(Bar(), "宿屋：スッポンの間(一日)ですね。200カリムになります。お荷物が一杯なようなので、お土産が付きませんが宜しいですか？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "おはようございます。またのご利用をお待ちしております");
    EXPECT_EQ(InSack(DriedMeat), 9);
    EXPECT_EQ(g().MyGold, 800);
}

// The offer is judged on a sack of 8 and the answer on the morning's sack. With 8 the souvenir is
// promised and given; with 9 it silently drops. Either way the sack ends at 9 and 200 is paid.
TEST_F(HotelTest, ASouvenirThatNoLongerFitsInTheMorningIsNotPromised) {
    for (Long morning : {8, 9}) {
        g().MyGold = 200;
        SetSack({{DriedMeat, 8}});
        Enter("bHotel");
        Order(2);
        EXPECT_EQ(Bar(), "宿屋：スッポンの間(一日)ですね。200カリムになります。いかが致しますか？");
        Click();
        // The sack is changed between the offer's click and the answer, to test which moment
        // decides the souvenir.
        SetSack({{DriedMeat, morning}});
        Key(vbKeyY);
        EXPECT_EQ(Bar(), morning == 8 ? "おはようございます。お土産は袋に入れておきました。またのご利用をお待ちしております"
                                      : "おはようございます。またのご利用をお待ちしております");
        EXPECT_EQ(InSack(DriedMeat), 9);
        EXPECT_EQ(g().MyGold, 0);
        Leave();
    }
}

// The sack's two places are both taken, but the third room's souvenir is a kind already carried,
// so its stack grows from 4 to 5. All 10,000 is paid.
TEST_F(HotelTest, AFullSackStillTakesOneMoreOfAKindItCarries) {
    g().MyGold = 10000;
    g().NowMaxSack = 2;
    SetSack({{DriedMeat, 1}, {Flower, 4}});
    Enter("bHotel");
    Deal(3, "1", vbKeyY);
    EXPECT_EQ(InSack(Flower), 5);
    EXPECT_EQ(g().MyGold, 0);
}

// Answering N brings back the greeting line and leaves HP, time and gold as they were.
TEST_F(HotelTest, RefusingTheStayChangesNothing) {
    g().MyGold = 1000;
    g().MyNowHp = 1;
    const Long time = g().NowTime;
    Enter("bHotel");
    Deal(1, "1", vbKeyN);
    EXPECT_EQ(Bar(), "宿屋：休んでいかれますか？");
    EXPECT_EQ(g().MyNowHp, 1);
    EXPECT_EQ(g().NowTime, time);
    EXPECT_EQ(g().MyGold, 1000);
}

}  // namespace
}  // namespace q
