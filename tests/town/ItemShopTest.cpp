// The item shop: the sack's limits, the town's goods, the branch of life
// sold one at a time and the day's surprise jewel.
#include <gtest/gtest.h>

#include <vector>

#include "CaseName.h"
#include "FacilityFixture.h"
#include "core/Clock.h"

namespace q {
namespace {

using test::FacilityTest;
using test::Pick;

// Rows and item ids of the Hanoda list as the tests find them.
constexpr int DriedMeatRow = 7;  // 干し肉, 200 Karim, in Hanoda
constexpr int HerbRow = 2;       // 毒消し草, 300 Karim
constexpr int JewelRow = 19;     // the surprise jewel in Hanoda
constexpr Long DriedMeat = 12;
constexpr Long Herb = 3;

// Helpers that script the surprise jewel's random draws and find monsters by jewel rank.
class ItemShopTest : public FacilityTest {
protected:
    // The draws that make the surprise jewel the given monster's, out of the
    // range lo..lo+n-1: the pick, and for a rare jewel the second draw that
    // keeps it.
    std::vector<double> Keeping(Long monster, Long lo, Long n) {
        // The first draw picks the monster by its offset within the region of n monsters.
        std::vector<double> us{Pick(monster - lo, n)};
        const Long rank = g().AllMonster[size_t(monster)].JewelRank;
        // Rank 1 is kept only on a second draw of 50, and rank 2 only on 0; a common jewel needs
        // no second draw.
        if (rank == 1) us.push_back(Pick(50, 100));
        if (rank == 2) us.push_back(Pick(0, 100));
        return us;
    }
    // Queues the draws in order, then turns strict mode on so the rng serves them.
    void Script(const std::vector<double>& us) {
        for (double u : us) g().rng.Queue(u);
        g().rng.SetStrict(true);
    }
    // Scans lo..hi inclusive for the first monster of that jewel rank. If there is none, the test
    // fails and lo is returned so the caller can go on.
    Long FirstOfRank(Long rank, Long lo, Long hi) {
        for (Long m = lo; m <= hi; ++m)
            if (g().AllMonster[size_t(m)].JewelRank == rank) return m;
        ADD_FAILURE() << "no monster of rank " << rank;
        return lo;
    }
};

// Goods carry their item id as the row tag ("12" for dried meat), while the surprise jewel's tag
// is "999". Hanoda lists 19 rows and Elwind 25, with the jewel's note naming the town.
TEST_F(ItemShopTest, TheTownsGoodsInListOrderAndTheSurpriseJewelLast) {
    Enter("bItem");
    ASSERT_EQ(List().Count(), 19);
    EXPECT_EQ(Cell(1, 0), "体力の種");
    EXPECT_EQ(Cell(DriedMeatRow, 0), "干し肉");
    EXPECT_EQ(Cell(DriedMeatRow, 1), "200");
    EXPECT_EQ(Cell(DriedMeatRow, 2), g().AllItem[DriedMeat].Note);
    EXPECT_EQ(List().Item(DriedMeatRow).Tag, "12");
    EXPECT_EQ(Cell(18, 0), "時の歯車");
    EXPECT_EQ(Cell(JewelRow, 0), "ドキドキ玉");
    EXPECT_EQ(Cell(JewelRow, 2), "何が出るかわからない、お楽しみ玉です(ハノダ版)");
    EXPECT_EQ(List().Item(JewelRow).Tag, "999");
    EXPECT_EQ(W().lblNumber[2].Caption.get(), "個数");
    EXPECT_EQ(W().cmdBuy.ToolTipText.get(), "\"選択した道具の購入が出来ます\"");
    Leave();
    Board("Elwind");
    Enter("bItem");
    EXPECT_EQ(List().Count(), 25);
    EXPECT_EQ(Cell(25, 2), "何が出るかわからない、お楽しみ玉です(エルウインド版)");
}

// Seven held and five asked for is cut to the two that reach the cap of nine, at 2 × 200 = 400.
// The purchase clears the story name and hands the list and button back.
TEST_F(ItemShopTest, AskingForMoreThanTheKindHoldsIsCutToWhatFits) {
    g().MyGold = 1000;
    SetSack({{DriedMeat, 7}});
    Enter("bItem");
    Order(DriedMeatRow, "5");
    EXPECT_EQ(W().txtNumber.Text.get(), "2");
    EXPECT_EQ(Bar(), "道具屋：干し肉が2個で、400カリムになります。よろしいですか？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "道具屋：ありがとうございました");
    EXPECT_EQ(InSack(DriedMeat), 9);
    EXPECT_EQ(g().MyGold, 600);
    EXPECT_EQ(g().StoryName, "");
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    EXPECT_TRUE(W().cmdBuy.Enabled);
    EXPECT_TRUE(W().lstList.Enabled);
}

// With nine already held the refusal comes before the count is read, so the box keeps its "0" and
// no offer is made.
TEST_F(ItemShopTest, NineOfAKindAreRefusedBeforeTheNumberIsRead) {
    SetSack({{DriedMeat, 9}});
    Enter("bItem");
    Order(DriedMeatRow, "0");
    EXPECT_EQ(Bar(), "イザベラ：同じ種類の道具は9個までしか持てないわ");
    EXPECT_EQ(W().txtNumber.Text.get(), "0");
    EXPECT_FALSE(g().OfferPending);
    EXPECT_EQ(g().StoryNo, StoryEndNo);
}

TEST_F(ItemShopTest, AFullSackTakesMoreOfAKindItCarriesButNoNewKind) {
    g().MyGold = 5000;
    g().NowMaxSack = 2;
    // Two kinds fill a two-place sack. Item 0 is one kind and DriedMeat the other, so more dried
    // meat fits but the herb, a new kind, does not. Four more give 7 for 800, leaving 4200.
    SetSack({{DriedMeat, 3}, {0, 1}});
    Enter("bItem");
    Order(HerbRow);
    EXPECT_EQ(Bar(), "イザベラ：袋が一杯だわ。使うか捨てるかしてこないと、これ以上は入らないわね");
    Deal(DriedMeatRow, "4", vbKeyY);
    EXPECT_EQ(InSack(DriedMeat), 7);
    EXPECT_EQ(g().MyGold, 4200);
    // The surprise jewel is always a new kind, even when it turns out to be
    // a jewel she carries.
    SetSack({{DriedMeat, 3}, {-1, 1}});
    Order(JewelRow);
    EXPECT_EQ(Bar(), "イザベラ：袋が一杯だわ。使うか捨てるかしてこないと、これ以上は入らないわね");
}

TEST_F(ItemShopTest, TheSurpriseJewelIsShownFirstAndPaidOnTheNextClick) {
    g().MyGold = 12000;
    const Long monster = FirstOfRank(0, 0, 20);
    Enter("bItem");
    // The surprise jewel sells one at a time, so the asked-for 5 becomes 1.
    Order(JewelRow, "5");
    EXPECT_EQ(W().txtNumber.Text.get(), "1");
    EXPECT_EQ(Bar(), "道具屋：ドキドキ玉ですね。これが最後の一個ですよ。10,000カリムになりますが、よろしいですか？");
    Click();
    Script(Keeping(monster, 0, 21));
    Key(vbKeyY);
    // The Y key reveals the jewel into the sack and takes today's jewel off sale, but takes no
    // money yet; the talk waits at step 499.
    EXPECT_EQ(Bar(), "イザベラ：" + g().AllGyoku[size_t(monster)].Name + "が入っていたわ");
    EXPECT_EQ(InSack(monster, true), 1);
    EXPECT_EQ(g().BuyGyokuNum, 0);
    EXPECT_EQ(g().MyGold, 12000);
    EXPECT_EQ(g().StoryNo, 499);
    Click();
    // The next click pays the 10,000, marks the row sold out and ends the talk.
    EXPECT_EQ(g().MyGold, 2000);
    EXPECT_EQ(Cell(JewelRow, 1), "売り切れ");
    EXPECT_EQ(Bar(), "道具屋：何をお求めになられますか？");
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    EXPECT_TRUE(W().cmdBuy.Enabled);

    Order(JewelRow);
    EXPECT_EQ(Bar(), "道具屋：申し訳ないですが、ドキドキ玉は入荷待ちです");
    // A new day puts a jewel on sale again.
    g().rng.SetStrict(false);
    PassTime(g(), 100);
    Leave();
    Enter("bItem");
    EXPECT_EQ(Cell(JewelRow, 1), "10,000");
}

// A jewel she cannot carry is not paid for; the box was opened all the same,
// so today's is gone as after any reveal.
TEST_F(ItemShopTest, ASurpriseJewelSheCannotCarryIsNotPaidForAndTodaysIsGone) {
    const Long monster = FirstOfRank(0, 0, 20);
    const std::string name = g().AllGyoku[size_t(monster)].Name;
    // Held 9 refuses the revealed jewel, takes no money and still ends today's sale. Held 8 takes
    // it to 9, and the next click pays 10,000.
    for (Long held : {9, 8}) {
        g().MyGold = 12000;
        // Restores today's jewel for each pass, because the first pass uses it up.
        g().BuyGyokuNum = 1;  // a new day
        SetSack({{-1 - monster, held}});
        Enter("bItem");
        Order(JewelRow);
        Click();
        Script(Keeping(monster, 0, 21));
        Key(vbKeyY);
        EXPECT_EQ(InSack(monster, true), 9) << held;
        EXPECT_EQ(g().BuyGyokuNum, 0) << held;
        if (held == 9) {
            EXPECT_EQ(Bar(), "イザベラ：" + name + "が入ってたけど、もう既に9個持ってるわね…");
            EXPECT_FALSE(g().OfferPending);
            EXPECT_EQ(g().StoryNo, StoryEndNo);
            EXPECT_TRUE(W().cmdBuy.Enabled);
            EXPECT_EQ(Cell(JewelRow, 1), "売り切れ");
            Order(JewelRow);
            EXPECT_EQ(Bar(), "道具屋：申し訳ないですが、ドキドキ玉は入荷待ちです");
        } else {
            EXPECT_EQ(Bar(), "イザベラ：" + name + "が入っていたわ");
            Click();
        }
        EXPECT_EQ(g().MyGold, held == 9 ? 12000 : 2000);
        Leave();
    }
}

// The cap and the sack's room are checked again when Y is pressed. Nine dried meats then refuse
// the purchase, and a one-place sack that gained another kind refuses the herb. No gold moves in
// either case.
TEST_F(ItemShopTest, GoodsThatNoLongerFitWhenTheAnswerComesAreNotBought) {
    g().MyGold = 5000;
    SetSack({{DriedMeat, 8}});
    Enter("bItem");
    Order(DriedMeatRow);
    Click();
    SetSack({{DriedMeat, 9}});  // the sack changed while she thought
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "イザベラ：同じ種類の道具は9個までしか持てないわ");
    EXPECT_EQ(g().MyGold, 5000);
    EXPECT_FALSE(g().OfferPending);

    g().NowMaxSack = 1;
    SetSack({});
    Order(HerbRow);
    Click();
    SetSack({{DriedMeat, 1}});
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "イザベラ：袋が一杯だわ。使うか捨てるかしてこないと、これ以上は入らないわね");
    EXPECT_EQ(InSack(Herb), 0);
    EXPECT_EQ(g().MyGold, 5000);
}

TEST_F(ItemShopTest, ARareJewelSurvivesOnlyItsOneDrawInAHundred) {
    g().MyGold = 10000;
    const Long rare = FirstOfRank(1, 0, 20);
    const Long rarest = FirstOfRank(2, 0, 20);
    const Long common = FirstOfRank(0, 0, 20);
    Enter("bItem");
    Order(JewelRow);
    Click();
    // A rank-1 jewel drawn with 49 and a rank-2 jewel drawn with 1 are put
    // back; the common one drawn next is kept.
    Draws({Pick(rare, 21), Pick(49, 100), Pick(rarest, 21), Pick(1, 100), Pick(common, 21)});
    Key(vbKeyY);
    EXPECT_EQ(InSack(common, true), 1);
    EXPECT_EQ(InSack(rare, true), 0);
}

// A rare jewel's second draw, Int(Rnd * 100): rank 1 keeps it on 50 alone,
// rank 2 on 0 alone; any other draw puts it back and a common jewel is drawn.
struct RankCase {
    Long rank, second;
    bool kept;
};

class JewelRanks : public ItemShopTest, public ::testing::WithParamInterface<RankCase> {};

// Kept: two draws and the rare jewel in the sack. Put back: a third draw supplies the common jewel
// instead.
TEST_P(JewelRanks, KeepTheirDrawOnlyOnTheirNumber) {
    const RankCase& c = GetParam();
    g().MyGold = 10000;
    const Long rare = FirstOfRank(c.rank, 0, 20);
    const Long common = FirstOfRank(0, 0, 20);
    Enter("bItem");
    Order(JewelRow);
    Click();
    if (c.kept) Draws({Pick(rare, 21), Pick(c.second, 100)});
    else Draws({Pick(rare, 21), Pick(c.second, 100), Pick(common, 21)});
    Key(vbKeyY);
    EXPECT_EQ(InSack(rare, true), c.kept ? 1 : 0);
    EXPECT_EQ(InSack(common, true), c.kept ? 0 : 1);
}

// The keeping number and its neighbours: for rank 1, 49, 51 and 0 around 50; for rank 2, 1, 50 and
// 99 around 0.
INSTANTIATE_TEST_SUITE_P(Ranks, JewelRanks,
                         ::testing::Values(RankCase{1, 50, true}, RankCase{1, 49, false}, RankCase{1, 51, false},
                                           RankCase{1, 0, false}, RankCase{2, 0, true}, RankCase{2, 1, false},
                                           RankCase{2, 50, false}, RankCase{2, 99, false}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Rank", c.rank, "Draw", c.second); }));

// The jewel's monster comes from the town's region.
struct RegionCase {
    const char* town;
    bool cleared;
    // The region's inclusive monster range. Hanoda has 21, Elwind 35 and Amulet 14, widening to 42
    // (56..97) once the game is cleared.
    Long lo, hi;
};

class JewelRegion : public ItemShopTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(JewelRegion, TheLowestAndTheHighestDrawStayInTheRegion) {
    const RegionCase& c = GetParam();
    g().GameCleared = c.cleared;
    g().MyGold = 30000;
    Board(c.town);
    const Long n = c.hi - c.lo + 1;
    for (Long monster : {c.lo, c.hi}) {
        g().BuyGyokuNum = 1;
        SetSack({});
        Enter("bItem");
        // The jewel is the last row of any town's list.
        Order(List().Count());
        Click();
        Script(Keeping(monster, c.lo, n));
        Key(vbKeyY);
        EXPECT_EQ(InSack(monster, true), 1) << c.town << " " << monster;
        // Pays after the reveal, so the next pass starts with no talk running.
        Click();
        Leave();
    }
}

INSTANTIATE_TEST_SUITE_P(Towns, JewelRegion,
                         ::testing::Values(RegionCase{"Hanoda", false, 0, 20}, RegionCase{"Elwind", false, 21, 55},
                                           RegionCase{"Amulet", false, 56, 69}, RegionCase{"Amulet", true, 56, 97}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.town, Flag{c.cleared, "Cleared"}); }));

// The branch of life is cut to one per purchase. It lands as item 8, 150,000 − 100,000 leaves
// 50,000, and the row is then sold out.
TEST_F(ItemShopTest, TheBranchOfLifeIsSoldOneAtATimeWhileNoneIsCarried) {
    g().MyGold = 150000;
    Board("Amulet");
    Enter("bItem");
    constexpr int BranchRow = 10;
    ASSERT_EQ(Cell(BranchRow, 0), "生命の枝");
    EXPECT_EQ(Cell(BranchRow, 1), "100,000");
    Order(BranchRow, "3");
    EXPECT_EQ(W().txtNumber.Text.get(), "1");
    EXPECT_EQ(Bar(), "道具屋：生命の枝ですね。これが最後の一個ですよ。100,000カリムになりますが、よろしいですか？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(InSack(8), 1);
    EXPECT_EQ(g().MyGold, 50000);
    EXPECT_EQ(Cell(BranchRow, 1), "売り切れ");
    EXPECT_EQ(Bar(), "道具屋：何をお求めになられますか？");
    Order(BranchRow);
    EXPECT_EQ(Bar(), "道具屋：申し訳ないですが、生命の枝は入荷待ちです");
}

// 999 fame is below the 1000 the Elwind keeper's story needs, so he serves at once and ClearFlg
// stays 0.
TEST_F(ItemShopTest, OneFameShortOfAThousandTheElwindKeeperOnlyServes) {
    g().MyFame = 999;
    Board("Elwind");
    Enter("bItem");
    EXPECT_EQ(Bar(), "道具屋：何をお求めになられますか？");
    EXPECT_TRUE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().ClearFlg, 0);
}

// With 1000 fame he greets instead. The first click moves his story from step 10 to 11 with the
// window still held, and the next shows its following line.
TEST_F(ItemShopTest, TheElwindKeeperHasAStoryForAFamousHeroine) {
    g().MyFame = 1000;
    Board("Elwind");
    Enter("bItem");
    EXPECT_EQ(Bar(), "道具屋：いらっしゃいませ");
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().StoryNo, 10);
    Click();
    EXPECT_EQ(g().StoryNo, 11);
    EXPECT_TRUE(g().OfferPending);
    EXPECT_EQ(Bar(), "道具屋：只今、感謝記念品贈呈中です");  // his story's first line
    Click();
    EXPECT_EQ(Bar(), "道具屋：いつもお世話になっている、感謝の気持ちをこめて");
}

}  // namespace
}  // namespace q
