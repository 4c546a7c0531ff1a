// The estate agent's land and contracts, and the carpenter's works that the
// land makes possible.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "CaseName.h"
#include "FacilityFixture.h"
#include "core/StateColumns.h"
#include "save/SaveFormat.h"

namespace q {
namespace {

using test::FacilityTest;

// List rows of the estate agent's window used by several tests.
constexpr int LandRow = 1;
constexpr int TheftRow1 = 2;  // 盗難警備(1), 10 days
constexpr int FireRow1 = 5;   // 火災検知(1), 10 days

// The accessors return references into the holdings, so a test can both preset a contract's days
// and read them back.
class EstateAgentTest : public FacilityTest {
protected:
    Long& Theft() { return g().ShopHaveHouse[HouseTheftGuard].HLHouseTime; }
    Long& Fire() { return g().ShopHaveHouse[HouseFireGuard].HLHouseTime; }
    Long& Land() { return g().ShopHaveHouse[HouseLand].HLHouseTime; }
};

// A running theft contract of 25 days is replaced by the new one's 10 days, not extended. The
// price 5,400 leaves 10000 − 5400 = 4600.
TEST_F(EstateAgentTest, ANewContractReplacesTheRunningOneAfterAWarning) {
    g().MyGold = 10000;
    Theft() = 25;
    Enter("bHouse");
    Order(TheftRow1);
    EXPECT_EQ(Bar(), "不動産屋：盗難警備(1)？それなら、5,400カリムだ。現在入っている盗難警備は解約されるぞ。それでも買うかね？");
    Click();
    EXPECT_EQ(Bar(), "[買う(Y)] [買わない(N/G)]");
    Key(vbKeyY);
    EXPECT_EQ(Theft(), 10);
    EXPECT_EQ(g().MyGold, 4600);
    EXPECT_EQ(Bar(), "不動産屋：今後もよろしく");
}

// A fire contract is offered without the cancellation warning, and buying it leaves the 25-day
// theft contract alone. The offer line shows the cost without separators (3240).
TEST_F(EstateAgentTest, AContractOfTheOtherKindIsOfferedPlainly) {
    g().MyGold = 10000;
    Theft() = 25;
    Enter("bHouse");
    Order(FireRow1);
    EXPECT_EQ(Bar(), "不動産屋：火災検知(1)かね？3240カリムになるが買うかね？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(Fire(), 10);
    EXPECT_EQ(Theft(), 25);
}

// Every field of the holdings that the column table counts as saved.
std::map<std::string, std::string> SavedHoldings(Game& g) {
    // Maps each saved column whose name starts with "ShopHaveHouse(" to its formatted value, so
    // two snapshots can be compared with one equality.
    std::map<std::string, std::string> out;
    for (const auto& c : StateColumns())
        if (c.saved && c.name.starts_with("ShopHaveHouse("))
            out[std::string(c.name)] = FormatValue(g.vars.get(g, std::string(c.name)));
    return out;
}

// Round trip: buy a contract, take a snapshot, build the save lines, wipe the holdings, read the
// lines back and expect the same snapshot.
TEST_F(EstateAgentTest, AContractJustBoughtIsWhatASaveOfItGivesBack) {
    for (int row : {TheftRow1, FireRow1}) {
        g().MyGold = 10000;
        Enter("bHouse");
        Order(row);
        Click();
        Key(vbKeyY);
        Leave();
        const auto bought = SavedHoldings(g());
        const auto lines = BuildSaveLines(g(), 0);
        ASSERT_TRUE(lines);
        // Clearing every holding first ensures the values compared after the read come from the
        // save lines and not from what was bought.
        for (auto& h : g().ShopHaveHouse) h = {};
        SavedTables tables = GatherTables(g());
        // Only the first SaveLinesRead lines of the built save are handed to the reader.
        ASSERT_TRUE(ReadSaveLines({lines->data(), size_t(SaveLinesRead)}, g(), tables));
        EXPECT_EQ(SavedHoldings(g()), bought) << "row " << row;
    }
}

// The land costs exactly her 500,000. Its row turns sold out as soon as it is bought, and a second
// order gets the sold-out line instead of an offer.
TEST_F(EstateAgentTest, TheLandIsBoughtOnceAndItsRowReadsSoldOutAtOnce) {
    g().MyGold = 500000;
    Enter("bHouse");
    EXPECT_EQ(W().lblNumber[0].Caption.get(), "+++ 不動産屋 +++");
    EXPECT_FALSE(W().txtNumber.Visible);
    Order(LandRow);
    EXPECT_EQ(Bar(), "不動産屋：土地かね？500000カリムになるが買うかね？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(Land(), 1);
    EXPECT_EQ(g().MyGold, 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Cell(LandRow, 1), "売り切れ");
    EXPECT_EQ(Bar(), "不動産屋：今後もよろしく");
    Order(LandRow);
    EXPECT_EQ(Bar(), "不動産屋：土地は売り切れだよ。今ある土地を有効利用してくれ");
}

// With 5399 (one short of 5,400) the offer is still made and pending. The refusal comes only at
// the click, and no days are written. With exactly 5400 the deal goes through and leaves 0.
TEST_F(EstateAgentTest, MoneyIsCheckedAtTheCheckNotAtTheOffer) {
    g().MyGold = 5399;
    Enter("bHouse");
    Order(TheftRow1);
    EXPECT_TRUE(g().OfferPending);
    Click();
    EXPECT_EQ(Bar(), "イザベラ：カリムが足りないわ。諦めましょう");
    EXPECT_EQ(Theft(), 0);
    g().MyGold = 5400;
    Deal(TheftRow1, "1", vbKeyY);
    EXPECT_EQ(Theft(), 10);
    EXPECT_EQ(g().MyGold, 0);
}

// Story stage 4, with the chain flag at its default, opens the agent's news: the talk sits at step
// 10 and the buy button stays off.
TEST_F(EstateAgentTest, TheAgentHasNewsAtTheStoryStage) {
    g().Warasibe = 4;
    Enter("bHouse");
    EXPECT_EQ(Bar(), "不動産屋：お、丁度良いところに来た！");
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().StoryNo, 10);
}

// The stages of the agent's news (step 4 of his talk): from story stage 4
// while the trading chain has not begun, and at stage 6 whatever the chain.
TEST_F(EstateAgentTest, TheNewsOneStageShortAndAtItsStage) {
    // Cases around the two news stages. With ClearFlg 0, stage 3 gets none and stage 4 gets it.
    // With ClearFlg 1, only stage 6 gets it; 4, 5 and 7 do not.
    const struct {
        Long clearFlg, warasibe;
        bool news;
    } cases[] = {{0, 3, false}, {0, 4, true}, {1, 4, false}, {1, 5, false}, {1, 6, true}, {1, 7, false}};
    for (const auto& c : cases) {
        g().ClearFlg = c.clearFlg;
        g().Warasibe = c.warasibe;
        Enter("bHouse");
        // Without news the story step reads StoryAfterEndNo, and with news it stays at 10.
        EXPECT_EQ(g().StoryNo, c.news ? 10 : StoryAfterEndNo) << "chain " << c.clearFlg << ", stage " << c.warasibe;
        EXPECT_EQ(W().cmdBuy.Enabled, !c.news) << "chain " << c.clearFlg << ", stage " << c.warasibe;
        if (c.news) EXPECT_EQ(Bar(), "不動産屋：お、丁度良いところに来た！");
        // Leaving between cases lets each case enter afresh.
        Leave();
    }
}

// Every offer of the estate agent: its row, its price and note, what the
// purchase costs and the contract days it sets (the land: owned).
struct OfferCase {
    int row;
    const char* name;
    const char* price;
    const char* note;
    // A plain number, used both for the money taken and for the offer line, where std::to_string
    // prints it without separators, unlike the price column.
    Long cost;
    int holding;  // the row of the holdings it writes
    // The value written to HLHouseTime: contract days for the guards, and 1 for the land.
    Long time;
};

class AgentOffers : public EstateAgentTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(AgentOffers, AreListedAndBoughtAsTheTableGives) {
    const OfferCase& c = GetParam();
    // 1,000,000 covers the dearest offer, so no case is refused for money.
    g().MyGold = 1000000;
    Enter("bHouse");
    ASSERT_EQ(List().Count(), 7);
    EXPECT_EQ(Cell(c.row, 0), c.name);
    EXPECT_EQ(Cell(c.row, 1), c.price);
    EXPECT_EQ(Cell(c.row, 2), c.note);
    Order(c.row);
    EXPECT_EQ(Bar(), std::string("不動産屋：") + c.name + "かね？" + std::to_string(c.cost) + "カリムになるが買うかね？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(g().MyGold, 1000000 - c.cost);
    // holding selects the ShopHaveHouse slot (HouseLand, HouseTheftGuard or HouseFireGuard) whose
    // time the purchase sets.
    EXPECT_EQ(g().ShopHaveHouse[size_t(c.holding)].HLHouseTime, c.time);
    EXPECT_EQ(Bar(), "不動産屋：今後もよろしく");
}

// Each guard comes in 10, 20 and 30 days. Theft costs 5,400, 9,000 and 15,000; fire costs 3,240,
// 5,400 and 9,000.
INSTANTIATE_TEST_SUITE_P(
    House, AgentOffers,
    ::testing::Values(OfferCase{1, "土地", "500,000", "店を建てるための敷地です", 500000, HouseLand, 1},
                      OfferCase{2, "盗難警備(1)", "5,400", "10日分の盗難警備です", 5400, HouseTheftGuard, 10},
                      OfferCase{3, "盗難警備(2)", "9,000", "20日分の盗難警備です", 9000, HouseTheftGuard, 20},
                      OfferCase{4, "盗難警備(3)", "15,000", "30日分の盗難警備です", 15000, HouseTheftGuard, 30},
                      OfferCase{5, "火災検知(1)", "3,240", "10日分の火災検知です", 3240, HouseFireGuard, 10},
                      OfferCase{6, "火災検知(2)", "5,400", "20日分の火災検知です", 5400, HouseFireGuard, 20},
                      OfferCase{7, "火災検知(3)", "9,000", "30日分の火災検知です", 9000, HouseFireGuard, 30}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Row", c.row); }));

class CarpenterTest : public FacilityTest {
protected:
    // Ten million gold by default, so money refuses an order only where a test lowers it.
    CarpenterTest() { g().MyGold = 10000000; }
    // The carpenter's greeting clicked away, his talk over.
    void Served() {
        Enter("bCarpenter");
        // Form_Load runs a second time with ReloadList raised, so the tests below start from a
        // window they can order from rather than from the greeting.
        g().ReloadList = true;
        W().Form_Load();
    }
    // land writes the land's holding as 1 or 0. shop writes CarpenSell[0].SLCarpenOk, the flag a
    // new-shop order sets, so true means a shop is already built.
    void Own(bool land, bool shop) {
        g().ShopHaveHouse[HouseLand].HLHouseTime = land ? 1 : 0;
        g().CarpenSell[0].SLCarpenOk = shop;
    }
};

// The handed-over wood shows in a disabled number box. The list has 11 works, and the buy button
// stays off until a row is picked with nobody talking.
TEST_F(CarpenterTest, TheWindowGreetsAndShowsTheWoodHandedOver) {
    g().WoodNum = 37;
    Enter("bCarpenter");
    EXPECT_EQ(Bar(), "大工：いらっしゃい。用件は何だ？");
    EXPECT_EQ(W().txtNumber.Text.get(), "37");
    EXPECT_FALSE(W().txtNumber.Enabled);
    EXPECT_EQ(W().lblNumber[2].Caption.get(), "木材数");
    EXPECT_FALSE(W().cmdBuy.Enabled);
    ASSERT_EQ(List().Count(), 11);
    EXPECT_EQ(Cell(1, 1), "500,000");
    EXPECT_EQ(Cell(11, 2), "50");
    // A row clicked enables the button only once nobody talks.
    Select(2);
    EXPECT_FALSE(W().cmdBuy.Enabled);
    Click();
    EXPECT_EQ(Bar(), "大工：お、初めて見る顔だな");  // his talk's first line
    // Forcing the story step to its end stands for the talk being over, after which a selection
    // enables the button.
    g().StoryNo = StoryEndNo;
    Select(2);
    EXPECT_TRUE(W().cmdBuy.Enabled);
}

// The refusals of the check, in their order.
struct CarpenterRefusal {
    bool land, shop;
    Long gold, wood;
    int row;
    const char* line;
};

class CarpenterRefusals : public CarpenterTest, public ::testing::WithParamInterface<CarpenterRefusal> {};

// A refused check moves no gold or wood, leaves nothing pending and records no order.
TEST_P(CarpenterRefusals, TakeNothing) {
    const CarpenterRefusal& c = GetParam();
    Own(c.land, c.shop);
    g().MyGold = c.gold;
    g().WoodNum = c.wood;
    Served();
    Order(c.row);
    Click();
    EXPECT_EQ(Bar(), c.line);
    EXPECT_EQ(g().MyGold, c.gold);
    EXPECT_EQ(g().WoodNum, c.wood);
    EXPECT_FALSE(g().BuyPending);
    EXPECT_EQ(g().CarpenOrder[0], 0);
}

// The checks in order: land for the new shop, then a shop for an extension, then gold (499,999 is
// one short of 500,000), then wood (9 is one short of the 10 for row 2).
INSTANTIATE_TEST_SUITE_P(
    Checks, CarpenterRefusals,
    ::testing::Values(CarpenterRefusal{false, false, 0, 0, 1, "イザベラ：土地を持ってないから建てられないわ"},
                      CarpenterRefusal{true, false, 0, 0, 2, "イザベラ：自分の店を持ってないから増築できないわ"},
                      CarpenterRefusal{true, false, 499999, 50, 1, "イザベラ：カリムが足りないわ。諦めましょう"},
                      CarpenterRefusal{true, true, 1000000, 9, 2, "イザベラ：木材が足りないわ。諦めましょう"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(Flag{c.land, "Land"}, Flag{c.shop, "Shop"}, "Gold", c.gold, "Wood", c.wood, "Row", c.row); }));

// Every work of the carpenter: its row, price, wood and note, and what its
// order adds to the pending work (the new shop sets 50 and 100).
struct WorkCase {
    int row;
    const char* name;
    const char* price;
    const char* wood;
    const char* note;
    Long cost, woodUsed;
    // The pending work: the first value is 1 for a new shop and 2 for extensions only; the second
    // adds shop capacity and the third storehouse capacity.
    std::array<Long, 3> order;
};

class CarpenterWorks : public CarpenterTest, public ::testing::WithParamInterface<WorkCase> {};

TEST_P(CarpenterWorks, AreListedAndOrderedAsTheTableGives) {
    const WorkCase& c = GetParam();
    // Only the new-shop row is tested without a shop; every extension needs one to pass the check.
    Own(true, c.row != 1);
    g().MyGold = 1000000;
    // 60 wood covers the largest need of 50.
    g().WoodNum = 60;
    Served();
    ASSERT_EQ(List().Count(), 11);
    EXPECT_EQ(Cell(c.row, 0), c.name);
    EXPECT_EQ(Cell(c.row, 1), c.price);
    EXPECT_EQ(Cell(c.row, 2), c.wood);
    EXPECT_EQ(Cell(c.row, 3), c.note);
    Deal(c.row, "1", vbKeyY);
    EXPECT_EQ(Bar(), "大工グェン：あんたが店に帰るまでには作っておくぜ！");
    EXPECT_EQ(g().MyGold, 1000000 - c.cost);
    EXPECT_EQ(g().WoodNum, 60 - c.woodUsed);
    EXPECT_EQ(g().CarpenOrder, c.order);
    // A work once ordered reads 済み in its price column.
    EXPECT_EQ(Cell(c.row, 1), "済み");
}

// Shop extensions cost 25,000 per step for the first four and 200,000 for the fifth, adding 25,
// 50, 75, 100 and 200. Storehouse extensions cost double and add double. Wood runs 10 to 50 in
// each series.
INSTANTIATE_TEST_SUITE_P(
    Carpenter, CarpenterWorks,
    ::testing::Values(
        WorkCase{1, "新築", "500,000", "50", "新たに店を建てられます。店武具50、倉庫武具100", 500000, 50, {1, 50, 100}},
        WorkCase{2, "店増築(１)", "25,000", "10", "店の増築をします。店に置ける武具＋25", 25000, 10, {2, 25, 0}},
        WorkCase{3, "店増築(２)", "50,000", "20", "店の増築をします。店に置ける武具＋50", 50000, 20, {2, 50, 0}},
        WorkCase{4, "店増築(３)", "75,000", "30", "店の増築をします。店に置ける武具＋75", 75000, 30, {2, 75, 0}},
        WorkCase{5, "店増築(４)", "100,000", "40", "店の増築をします。店に置ける武具＋100", 100000, 40, {2, 100, 0}},
        WorkCase{6, "店増築(５)", "200,000", "50", "店の増築をします。店に置ける武具＋200", 200000, 50, {2, 200, 0}},
        WorkCase{7, "倉庫増築(１)", "50,000", "10", "倉庫の増築をします。倉庫に置ける武具＋50", 50000, 10, {2, 0, 50}},
        WorkCase{8, "倉庫増築(２)", "100,000", "20", "倉庫の増築をします。倉庫に置ける武具＋100", 100000, 20, {2, 0, 100}},
        WorkCase{9, "倉庫増築(３)", "150,000", "30", "倉庫の増築をします。倉庫に置ける武具＋150", 150000, 30, {2, 0, 150}},
        WorkCase{10, "倉庫増築(４)", "200,000", "40", "倉庫の増築をします。倉庫に置ける武具＋200", 200000, 40, {2, 0, 200}},
        WorkCase{11, "倉庫増築(５)", "400,000", "50", "倉庫の増築をします。倉庫に置ける武具＋400", 400000, 50, {2, 0, 400}}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Row", c.row); }));

// In a slump the new shop costs 450,000 (500,000 less a tenth), so 499,999 leaves 49,999. Wood of
// exactly 50 leaves 0. The order also marks the shop as owned.
TEST_F(CarpenterTest, TheNewShopCostsTheMonthsPrice) {
    Own(true, false);
    g().MyGold = 499999;
    g().WoodNum = 50;
    g().EconomyValue = EconomySlump;
    Served();
    Order(1);
    EXPECT_EQ(Bar(), "大工グェン：新築するのか？450,000カリムになるけど、いいのか？");
    Click();
    EXPECT_EQ(Bar(), "[建てる(Y)] [建てない(N/G)]");
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "大工グェン：あんたが店に帰るまでには作っておくぜ！");
    EXPECT_EQ(g().MyGold, 49999);
    EXPECT_EQ(g().WoodNum, 0);
    EXPECT_TRUE(g().CarpenSell[0].SLCarpenOk);
    EXPECT_EQ(Cell(1, 1), "済み");
    EXPECT_TRUE(W().cmdBuy.Enabled);
    // The number box follows the wood just spent.
    EXPECT_EQ(W().txtNumber.Text.get(), "0");
    Order(1);
    EXPECT_EQ(Bar(), "大工グェン：悪いが、その増築はもう出来ないぜ");
}

// Orders add up: the new shop's {1, 50, 100}, plus 25 to the shop from row 2 and 50 to the
// storehouse from row 7, give {1, 75, 150}. The first value stays 1. Wood 50 + 10 + 10 uses all
// 70.
TEST_F(CarpenterTest, OrdersMadeInOneAbsenceAddUp) {
    Own(true, false);
    g().WoodNum = 70;
    Served();
    Deal(1, "1", vbKeyY);
    Deal(2, "1", vbKeyY);
    // The extensions pass the shop check, because the new-shop order has already set the shop
    // flag.
    Deal(7, "1", vbKeyY);
    EXPECT_EQ(g().CarpenOrder, (std::array<Long, 3>{1, 75, 150}));
    EXPECT_EQ(g().WoodNum, 0);
}

// Row 3 alone leaves {2, 50, 0} and 25 − 20 = 5 wood, too little for row 2's 10.
TEST_F(CarpenterTest, AnExtensionAloneIsAnOrderOfExtensions) {
    Own(true, true);
    g().WoodNum = 25;
    Served();
    Deal(3, "1", vbKeyY);  // 店増築(２), 20 wood
    EXPECT_EQ(g().CarpenOrder, (std::array<Long, 3>{2, 50, 0}));
    Order(2);  // 店増築(１), 10 wood
    Click();
    EXPECT_EQ(Bar(), "イザベラ：木材が足りないわ。諦めましょう");
    EXPECT_EQ(g().WoodNum, 5);
}

// Answering with Return refuses. The window is rebuilt with the greeting, nothing is spent, and
// the button waits for a new selection.
TEST_F(CarpenterTest, RefusingRebuildsTheWindowWithHisGreeting) {
    Own(true, true);
    g().WoodNum = 25;
    Served();
    Deal(2, "1", vbKeyReturn);
    EXPECT_EQ(Bar(), "大工：いらっしゃい。用件は何だ？");
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().WoodNum, 25);
    EXPECT_EQ(g().CarpenOrder[0], 0);
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    Select(2);
    EXPECT_TRUE(W().cmdBuy.Enabled);
}

// Buying the land at the agent is enough for the carpenter's new-shop check to pass.
TEST_F(CarpenterTest, TheLandBoughtAtTheAgentLetsTheNewShopBeOrdered) {
    Own(false, false);
    g().WoodNum = 50;
    Enter("bHouse");
    Deal(LandRow, "1", vbKeyY);
    Leave();
    Served();
    Deal(1, "1", vbKeyY);
    EXPECT_EQ(g().CarpenOrder[0], 1);
}

}  // namespace
}  // namespace q
