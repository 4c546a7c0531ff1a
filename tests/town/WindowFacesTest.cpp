// What the facility window and the collector's monster viewer write in their
// boxes and cells, and where on the screen they stand. Every expected text
// and twip is worked out by hand: 15 twips to the pixel, prices and numbers
// in "#,##0".
#include <gtest/gtest.h>

#include <functional>

#include "CaseName.h"
#include "FacilityFixture.h"
#include "core/Format.h"
#include "town/frmGyoku.h"

namespace q {
namespace {

using test::FacilityTest;

// --- Where the windows stand ---

// A screen and its work area, and where each window stands on it. The
// facility window (3615 × 2415) has its bottom 258 pixels (3870 twips)
// above the bottom of the work area; the viewer (3870 high) 259 pixels
// (3885 twips). Both stand at the left edge of the work area.
struct Placing {
    const char* name;
    int width, height;
    PixelRect area;
    Long left;
    Long facilityTop;
    Long viewerTop;
};

const Placing Placings[] = {
    // 1040 × 15 = 15600: 15600 − 2415 − 3870; 15600 − 3870 − 3885.
    {"FullHD taskbar 40 below", 1920, 1080, {0, 0, 1920, 1040}, 0, 9315, 7845},
    // 738 × 15 = 11070: 11070 − 6285; 11070 − 7755.
    {"XGA taskbar 30 below", 1024, 768, {0, 0, 1024, 738}, 0, 4785, 3315},
    // A panel of 60 pixels on the left: left 900; 800 × 15 = 12000.
    {"WXGA panel 60 at the left", 1280, 800, {60, 0, 1280, 800}, 900, 5715, 4245},
};

class FacilityPlacing : public FacilityTest, public ::testing::WithParamInterface<Placing> {
protected:
    void SetUp() override {
        const Placing& p = GetParam();
        host.SetScreen(p.width, p.height, 0);
        host.SetWorkArea(p.area);
    }
    frmGyoku& V() { return *g().frmGyoku.peek(); }
};

TEST_P(FacilityPlacing, TheFacilityWindowStandsAboveTheBarAtTheLeft) {
    const Placing& p = GetParam();
    Enter("bItem");
    ASSERT_TRUE(Open());
    EXPECT_EQ(W().Left.get(), p.left);
    EXPECT_EQ(W().Top.get(), p.facilityTop);
    EXPECT_EQ(W().Width.get(), 3615);
    EXPECT_EQ(W().Height.get(), 2415);
}

TEST_P(FacilityPlacing, TheViewerStandsInForItAndGivesItBackInItsPlace) {
    const Placing& p = GetParam();
    for (auto& j : g().AllGyoku) j.LGyokuList = false;
    g().AllGyoku[3].LGyokuList = true;
    Enter("bMania");
    g().StoryNo = StoryEndNo;
    Select(4);
    W().cmdBuy_Click();
    ASSERT_TRUE(g().frmGyoku.loaded());
    EXPECT_EQ(V().Left.get(), p.left);
    EXPECT_EQ(V().Top.get(), p.viewerTop);

    V().CMDbutton_Click(1);  // 一覧へ
    ASSERT_TRUE(Open());
    EXPECT_EQ(W().Left.get(), p.left);
    EXPECT_EQ(W().Top.get(), p.facilityTop);
}

INSTANTIATE_TEST_SUITE_P(Screens, FacilityPlacing, ::testing::ValuesIn(Placings),
                         test::NameBy(&Placing::name));

// --- The monster viewer's boxes ---

// One box of the viewer: the monster record changed so, the box that shows
// it and its text. Numbers are "#,##0"; the counter is the monster's
// number, " ／ 100" after it. (The words for the rate, the place and the
// time of day have their own table.)
struct ViewerBox {
    const char* what;
    int monster;
    std::function<void(MonsterRecord&)> set;
    int box;
    const char* shown;
};

class ViewerBoxes : public FacilityTest, public ::testing::WithParamInterface<ViewerBox> {};

TEST_P(ViewerBoxes, ShowTheRecordInItsForm) {
    const ViewerBox& c = GetParam();
    for (auto& j : g().AllGyoku) j.LGyokuList = false;
    g().AllGyoku[size_t(c.monster)].LGyokuList = true;
    c.set(g().AllMonster[size_t(c.monster)]);
    Enter("bMania");
    g().StoryNo = StoryEndNo;
    Select(c.monster + 1);
    W().cmdBuy_Click();
    ASSERT_TRUE(g().frmGyoku.loaded());
    EXPECT_EQ(g().frmGyoku->TXTValue[c.box].Text.get(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, ViewerBoxes,
    ::testing::Values(
        ViewerBox{"hp 8132", 5, [](MonsterRecord& m) { m.Hp = 8132; }, 13, "8,132"},
        ViewerBox{"hp 999", 5, [](MonsterRecord& m) { m.Hp = 999; }, 13, "999"},
        ViewerBox{"hp 0", 5, [](MonsterRecord& m) { m.Hp = 0; }, 13, "0"},
        ViewerBox{"hp 1234567", 5, [](MonsterRecord& m) { m.Hp = 1234567; }, 13, "1,234,567"},
        ViewerBox{"attack 1000", 5, [](MonsterRecord& m) { m.At = 1000; }, 1, "1,000"},
        ViewerBox{"attack 999", 5, [](MonsterRecord& m) { m.At = 999; }, 1, "999"},
        ViewerBox{"defence 4500", 5, [](MonsterRecord& m) { m.Di = 4500; }, 2, "4,500"},
        ViewerBox{"speed 12345", 5, [](MonsterRecord& m) { m.Sp = 12345; }, 3, "12,345"},
        ViewerBox{"speed 0", 5, [](MonsterRecord& m) { m.Sp = 0; }, 3, "0"},
        ViewerBox{"experience 100000", 5, [](MonsterRecord& m) { m.Exp = 100000; }, 4, "100,000"},
        ViewerBox{"experience 1234567", 5, [](MonsterRecord& m) { m.Exp = 1234567; }, 4, "1,234,567"},
        ViewerBox{"gold 8132", 5, [](MonsterRecord& m) { m.Gold = 8132; }, 5, "8,132"},
        ViewerBox{"gold 0", 5, [](MonsterRecord& m) { m.Gold = 0; }, 5, "0"},
        ViewerBox{"gold 1000000", 5, [](MonsterRecord& m) { m.Gold = 1000000; }, 5, "1,000,000"},
        ViewerBox{"counter first", 0, [](MonsterRecord&) {}, 12, "1 ／ 100"},
        ViewerBox{"counter tenth", 9, [](MonsterRecord&) {}, 12, "10 ／ 100"},
        ViewerBox{"counter last", 99, [](MonsterRecord&) {}, 12, "100 ／ 100"}),
    test::NameBy(&ViewerBox::what));

// --- The month's prices in the facility window ---

// The item shop's first row at a list price the test gives it, in "#,##0"
// after the month's factor (the halves of the factor's rounding have their
// own table).
struct MonthPrice {
    Long economy;
    Long listPrice;
    const char* shown;
};

class FacilityPrices : public FacilityTest, public ::testing::WithParamInterface<MonthPrice> {};

TEST_P(FacilityPrices, FollowTheMonthInTheirForm) {
    const MonthPrice& c = GetParam();
    Enter("bItem");
    const Long item = Long(LeadingNumber(List().Item(1).Tag));
    Leave();
    ASSERT_GE(item, 0);
    g().AllItem[size_t(item)].Price = c.listPrice;
    g().EconomyValue = c.economy;
    Enter("bItem");
    EXPECT_EQ(Cell(1, 1), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Facility, FacilityPrices,
                         ::testing::Values(MonthPrice{0, 8132, "8,132"}, MonthPrice{0, 999, "999"},
                                           MonthPrice{0, 0, "0"}, MonthPrice{0, 1234567, "1,234,567"},
                                           MonthPrice{1, 1234567, "1,111,110"},  // 1,111,110.3
                                           MonthPrice{2, 9000, "9,900"}),
                         test::NameBy([](const MonthPrice& c) {
                             return test::Name("Economy", c.economy, "Price", c.listPrice);
                         }));

// The item shop's offer on the bar: the count in plain digits, the total
// (the price as the row shows it, times the count) in "#,##0".
struct OfferLine {
    Long economy;
    Long listPrice;
    const char* count;
    const char* amounts;  // what follows the item's name
};

class ItemOffers : public FacilityTest, public ::testing::WithParamInterface<OfferLine> {};

TEST_P(ItemOffers, WriteTheCountPlainAndTheTotalInItsForm) {
    const OfferLine& c = GetParam();
    constexpr int Row = 2;  // an item sold by the piece
    Enter("bItem");
    const Long item = Long(LeadingNumber(List().Item(Row).Tag));
    Leave();
    ASSERT_GE(item, 0);
    g().AllItem[size_t(item)].Price = c.listPrice;
    g().EconomyValue = c.economy;
    g().MyGold = 100000;
    Enter("bItem");
    Order(Row, c.count);
    EXPECT_EQ(Bar(), "道具屋：" + g().AllItem[size_t(item)].Name + c.amounts + "カリムになります。よろしいですか？");
}

INSTANTIATE_TEST_SUITE_P(Facility, ItemOffers,
                         ::testing::Values(OfferLine{0, 1000, "9", "が9個で、9,000"},
                                           OfferLine{0, 111, "9", "が9個で、999"},
                                           OfferLine{1, 25, "3", "が3個で、66"},  // 22 a piece, as shown
                                           OfferLine{2, 8132, "1", "が1個で、8,945"}),  // 8,945.2
                         test::NameBy([](const OfferLine& c) {
                             return test::Name("Economy", c.economy, "Price", c.listPrice, "Count", c.count);
                         }));

// --- The facilities' own numbers ---

// A cell of a facility's list (row counted from 1, column 1 the price) or,
// at row 0, the number box: the bank's balance and share price in
// "#,##0", the counts in the box in plain digits.
struct FacilityCell {
    const char* what;
    const char* item;  // the board's menu item of the facility
    std::function<void(Game&)> set;
    int row, column;
    const char* shown;
};

class FacilityCells : public FacilityTest, public ::testing::WithParamInterface<FacilityCell> {};

TEST_P(FacilityCells, WriteTheNumberInItsForm) {
    const FacilityCell& c = GetParam();
    c.set(g());
    Enter(c.item);
    ASSERT_TRUE(Open());
    EXPECT_EQ(c.row == 0 ? W().txtNumber.Text.get() : Cell(c.row, c.column), c.shown);
}

constexpr int SharePriceOffer = 9;

INSTANTIATE_TEST_SUITE_P(
    Facility, FacilityCells,
    ::testing::Values(
        FacilityCell{"balance 1234567", "bBank", [](Game& g) { g.ShopHaveHouse[HouseBank].HLHouseNum = 1234567; }, 2, 1,
                     "1,234,567"},
        FacilityCell{"balance 0", "bBank", [](Game& g) { g.ShopHaveHouse[HouseBank].HLHouseNum = 0; }, 2, 1, "0"},
        FacilityCell{"share price to buy 8132", "bBank",
                     [](Game& g) { g.ShopSellHouse[SharePriceOffer].SLHousePrice = 8132; }, 3, 1, "8,132"},
        FacilityCell{"share price to sell 1000", "bBank",
                     [](Game& g) { g.ShopSellHouse[SharePriceOffer].SLHousePrice = 1000; }, 4, 1, "1,000"},
        FacilityCell{"jewels handed in 100", "bMania", [](Game& g) { g.HaveGyokuNum = 100; }, 0, 0, "100"},
        FacilityCell{"wood handed over 1500", "bCarpenter", [](Game& g) { g.WoodNum = 1500; }, 0, 0, "1500"}),
    test::NameBy(&FacilityCell::what));


// --- Where the facility window's controls stand ---

// Left, top, width and height in twips (-1: the title labels size
// themselves to their text).
struct ControlPlace {
    const char* what;
    std::function<Control&(frmItemShop&)> control;
    int left, top, width, height;
};

class FacilityLayout : public FacilityTest, public ::testing::WithParamInterface<ControlPlace> {};

TEST_P(FacilityLayout, EachControlStandsWhereTheDesignPutsIt) {
    const ControlPlace& c = GetParam();
    Enter("bItem");
    ASSERT_TRUE(Open());
    const Control& control = c.control(W());
    EXPECT_EQ(control.Left.get(), c.left);
    EXPECT_EQ(control.Top.get(), c.top);
    if (c.width >= 0) EXPECT_EQ(control.Width.get(), c.width);
    if (c.height >= 0) EXPECT_EQ(control.Height.get(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Facility, FacilityLayout,
    ::testing::Values(
        ControlPlace{"title", [](frmItemShop& w) -> Control& { return w.lblNumber[0]; }, 0, 30, -1, -1},
        ControlPlace{"title shade", [](frmItemShop& w) -> Control& { return w.lblNumber[1]; }, 15, 45, -1, -1},
        ControlPlace{"number label", [](frmItemShop& w) -> Control& { return w.lblNumber[2]; }, 1440, 45, 615, 255},
        ControlPlace{"number box", [](frmItemShop& w) -> Control& { return w.txtNumber; }, 2040, 0, 735, 270},
        ControlPlace{"button", [](frmItemShop& w) -> Control& { return w.cmdBuy; }, 2760, 0, 855, 255},
        ControlPlace{"list", [](frmItemShop& w) -> Control& { return w.lstList; }, 0, 240, 3615, 2175}),
    test::NameBy(&ControlPlace::what));

}  // namespace
}  // namespace q
