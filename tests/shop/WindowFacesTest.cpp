// What the list windows write in their boxes and cells, and where they and
// the tab frame above them stand. Every expected text and twip is worked
// out by hand: "#,##0" where the window formats a number, plain digits
// elsewhere, "／" between a value and its most, 15 twips to the pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseName.h"
#include "ShopFixture.h"
#include "shop/frmBag.h"
#include "shop/frmList.h"
#include "shop/frmRequest.h"
#include "shop/frmShopArms.h"
#include "shop/frmStatus.h"
#include "shop/frmStatus2.h"
#include "shop/frmStockArms.h"

namespace q::test {
namespace {

// --- What the windows write ---

// One box or cell of a list window: the state set so, the tab opened, the
// text read back and the text it must be.
struct Face {
    const char* what;
    int tab;
    std::function<void(Game&)> set;
    std::function<std::string(Game&)> read;
    const char* shown;
};

std::function<std::string(Game&)> Status(int box) {
    return [box](Game& g) { return g.frmStatus->TXTStatus[box].Text.get(); };
}
std::function<std::string(Game&)> Status2(int box) {
    return [box](Game& g) { return g.frmStatus2->TXTStatus[box].Text.get(); };
}
// A cell of a list: row counted from 1, column 0 the row's text.
std::string CellOf(const ListView& list, int row, int column) {
    const ListItem& item = list.Item(row);
    return column == 0 ? item.Text : item.SubItem(column);
}
std::function<std::string(Game&)> Catalogue(int row, int column) {
    return [=](Game& g) { return CellOf(g.frmList->lstList, row, column); };
}
std::function<std::string(Game&)> Display(int column) {
    return [=](Game& g) { return CellOf(g.frmShopArms->lstList, 1, column); };
}
std::function<std::string(Game&)> Orders(int column) {
    return [=](Game& g) { return CellOf(g.frmRequest->lstList[0], 1, column); };
}
std::function<std::string(Game&)> Holdings(int row, int column) {
    return [=](Game& g) { return CellOf(g.frmRequest->lstList[1], row, column); };
}

void OneEntry(Game& g, Long pieces, bool display) {
    if (display) {
        g.MyShopArms[0] = {0, pieces};
        g.HaveShop = 1;
        g.HaveShopNum = pieces;
    } else {
        g.MyStockArms[0] = {0, pieces};
        g.HaveStock = 1;
        g.HaveStockNum = pieces;
    }
}
void OneOrder(Game& g, Long arm, Long pieces, Long days) {
    g.MyRequestArms[0] = {arm, pieces, days};
    g.NowRequest = 1;
}
void Prices(Game& g, Long asking, Long base) {
    g.AllArms[0].LArmsList = true;
    g.AllArms[0].LArmsSetPrice = asking;
    g.AllArms[0].BasePrice = base;
}

const Face Faces[] = {
    // Status page 1: money, HP and the experience still wanted in "#,##0";
    // the rest in plain digits.
    {"gold 8132", 0, [](Game& g) { g.MyGold = 8132; }, Status(2), "8,132"},
    {"gold 999", 0, [](Game& g) { g.MyGold = 999; }, Status(2), "999"},
    {"gold 0", 0, [](Game& g) { g.MyGold = 0; }, Status(2), "0"},
    {"gold 1234567", 0, [](Game& g) { g.MyGold = 1234567; }, Status(2), "1,234,567"},
    {"gold in debt", 0, [](Game& g) { g.MyGold = -9995000; }, Status(2), "-9,995,000"},
    {"hp 8132 of 12000", 0, [](Game& g) { g.MyNowHp = 8132; g.MyMaxHp = 12000; }, Status(3), "8,132／12,000"},
    {"hp 0 of 999", 0, [](Game& g) { g.MyNowHp = 0; g.MyMaxHp = 999; }, Status(3), "0／999"},
    {"hp 999 of 1000", 0, [](Game& g) { g.MyNowHp = 999; g.MyMaxHp = 1000; }, Status(3), "999／1,000"},
    {"fullness 1200 of 1500", 0, [](Game& g) { g.MyNowBody = 1200; g.MyMaxBody = 1500; }, Status(4), "1200／1500"},
    {"water 0 of 1000", 0, [](Game& g) { g.MyNowWater = 0; g.MyMaxWater = 1000; }, Status(5), "0／1000"},
    {"next level 8132", 0, [](Game& g) { g.MyMaxEx = 8632; g.MyNowEx = 500; }, Status(6), "8,132"},
    {"next level 0", 0, [](Game& g) { g.MyMaxEx = 700; g.MyNowEx = 700; }, Status(6), "0"},
    {"next level 1234567", 0, [](Game& g) { g.MyMaxEx = 1234600; g.MyNowEx = 33; }, Status(6), "1,234,567"},
    {"level 99", 0, [](Game& g) { g.MyLevel = 99; }, Status(1), "99"},
    {"fame 8132", 0, [](Game& g) { g.MyFame = 8132; }, Status(7), "8132"},
    {"display 1000 of 1200", 0, [](Game& g) { g.HaveShopNum = 1000; g.NowMaxShop = 1200; }, Status(8), "1000／1200"},
    {"bag 0 of 20", 0, [](Game& g) { g.HaveBagNum = 0; g.NowMaxBag = 20; }, Status(9), "0／20"},
    {"sack empty of 10", 0, [](Game& g) { g.HaveSack = 0; g.NowMaxSack = 10; }, Status(10), "0／10"},

    // Status page 2: the date without leading zeros, the rest plain.
    {"date first day", 1, [](Game& g) { g.NowYear = 3050; g.NowMonth = 4; g.NowDay = 1; }, Status2(0), "3050年4月1日"},
    {"date year end", 1, [](Game& g) { g.NowYear = 3051; g.NowMonth = 12; g.NowDay = 30; }, Status2(0),
     "3051年12月30日"},
    {"attack 1234", 1, [](Game& g) { g.MyAt = 1234; }, Status2(2), "1234"},
    {"defence 0", 1, [](Game& g) { g.MyDi = 0; }, Status2(3), "0"},
    {"speed 8132", 1, [](Game& g) { g.MySp = 8132; }, Status2(4), "8132"},
    {"warehouse 8132 of 10000", 1, [](Game& g) { g.HaveStockNum = 8132; g.NowMaxStock = 10000; }, Status2(13),
     "8132／10000"},

    // The catalogue: the row's number plain, the prices "#,##0".
    {"catalogue asking 8132", 2, [](Game& g) { Prices(g, 8132, 7000); }, Catalogue(1, 2), "8,132"},
    {"catalogue base 999", 2, [](Game& g) { Prices(g, 1000, 999); }, Catalogue(1, 3), "999"},
    {"catalogue asking 1000", 2, [](Game& g) { Prices(g, 1000, 999); }, Catalogue(1, 2), "1,000"},
    {"catalogue base 0", 2, [](Game& g) { Prices(g, 0, 0); }, Catalogue(1, 3), "0"},
    {"catalogue asking 1234567", 2, [](Game& g) { Prices(g, 1234567, 1000000); }, Catalogue(1, 2), "1,234,567"},
    {"catalogue last row", 2, [](Game&) {}, Catalogue(500, 0), "500"},

    // The arms containers: counts and prices "#,##0".
    {"display count 1000", 4, [](Game& g) { OneEntry(g, 1000, true); }, Display(1), "1,000"},
    {"display count 9", 4, [](Game& g) { OneEntry(g, 9, true); }, Display(1), "9"},
    {"display asking 8132", 4, [](Game& g) { OneEntry(g, 1, true); Prices(g, 8132, 999); }, Display(2), "8,132"},
    {"display base 999", 4, [](Game& g) { OneEntry(g, 1, true); Prices(g, 8132, 999); }, Display(3), "999"},
    {"warehouse count 8132", 5, [](Game& g) { OneEntry(g, 8132, false); },
     [](Game& g) { return CellOf(g.frmStockArms->lstList, 1, 1); }, "8,132"},
    {"bag count 1000", 6, [](Game& g) { g.MyBag[0] = {0, 1000}; g.HaveBag = 1; g.HaveBagNum = 1000; },
     [](Game& g) { return CellOf(g.frmBag->lstList, 1, 1); }, "1,000"},

    // Orders and holdings: every number plain.
    {"order for the last arm", 8, [](Game& g) { OneOrder(g, 499, 1, 5); },
     [](Game& g) {
         const std::string text = CellOf(g.frmRequest->lstList[0], 1, 0);
         return text.substr(text.rfind('('));
     },
     "(500)"},
    {"order of 1500 pieces", 8, [](Game& g) { OneOrder(g, 11, 1500, 5); }, Orders(1), "1500"},
    {"order 1000 days off", 8, [](Game& g) { OneOrder(g, 11, 1, 1000); }, Orders(2), "1000"},
    {"order overdue", 8, [](Game& g) { OneOrder(g, 11, 1, -3); }, Orders(2), "0"},
    {"8132 shares", 8, [](Game& g) { g.ShopHaveHouse[3].HLHouseNum = 8132; }, Holdings(1, 1), "8132"},
    {"theft guard 1000 days", 8, [](Game& g) { g.ShopHaveHouse[1].HLHouseTime = 1000; }, Holdings(2, 2), "1000"},
    {"fire watch 0 days", 8, [](Game& g) { g.ShopHaveHouse[2].HLHouseTime = 0; }, Holdings(3, 2), "0"},
};

class ListWindowFaces : public ListWindowTest, public ::testing::WithParamInterface<Face> {};

TEST_P(ListWindowFaces, WriteTheNumberInItsForm) {
    const Face& c = GetParam();
    c.set(g());
    OpenTab(c.tab);
    EXPECT_EQ(c.read(g()), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Windows, ListWindowFaces, ::testing::ValuesIn(Faces), NameBy(&Face::what));

// --- Where they stand ---

// A screen and its work area, and where the list windows stand on it: the
// status page at the left edge of the work area with its bottom 65 pixels
// (975 twips) above the bottom of the work area, every other tab's window
// where the status page stood, and the frame (495 high) directly above.
// The windows are 2400 twips high, which lets the frame and the window fit
// below a facility window.
struct Placing {
    const char* name;
    int width, height;
    PixelRect area;
    Long left;
    Long windowTop;
    Long frameTop;
};

const Placing Placings[] = {
    // 1040 × 15 = 15600: 15600 − 2400 − 975; 12225 − 495.
    {"FullHD taskbar 40 below", 1920, 1080, {0, 0, 1920, 1040}, 0, 12225, 11730},
    // 738 × 15 = 11070: 11070 − 3375.
    {"XGA taskbar 30 below", 1024, 768, {0, 0, 1024, 738}, 0, 7695, 7200},
    // A panel of 60 pixels on the left: left 900; 800 × 15 = 12000.
    {"WXGA panel 60 at the left", 1280, 800, {60, 0, 1280, 800}, 900, 8625, 8130},
};

class ListWindowPlacing : public ListWindowTest, public ::testing::WithParamInterface<Placing> {
protected:
    void SetUp() override {
        const Placing& p = GetParam();
        host.SetScreen(p.width, p.height, 0);
        host.SetWorkArea(p.area);
    }
};

TEST_P(ListWindowPlacing, EveryTabOpensAtTheAnchorUnderTheFrame) {
    const Placing& p = GetParam();
    for (int tab : TabOrder) {
        OpenTab(tab);
        Form* window = ListWindowForm(g(), TabWindow(tab));
        ASSERT_NE(window, nullptr) << tab;
        const frmFrame& frame = *g().frmFrame.peek();
        EXPECT_EQ(window->Left.get(), p.left) << window->Name();
        EXPECT_EQ(window->Top.get(), p.windowTop) << window->Name();
        EXPECT_EQ(frame.Left.get(), p.left) << window->Name();
        EXPECT_EQ(frame.Top.get(), p.frameTop) << window->Name();
    }
    // The windows with a list under a row of controls are as wide as that row.
    for (int tab : {2, 4, 5, 6, 8}) {
        OpenTab(tab);
        EXPECT_EQ(ListWindowForm(g(), TabWindow(tab))->Width.get(), 3615) << TabWindow(tab);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ListWindowPlacing, ::testing::ValuesIn(Placings), NameBy(&Placing::name));


// --- Where their controls stand ---

// A control of the frame or of a list window with a row of controls along
// its top: left, top, width and height in twips (height -1: the list fills
// what the window leaves below the row).
struct ControlPlace {
    const char* what;
    int tab;
    std::function<Control&(Game&)> control;
    int left, top, width, height;
};

class ListWindowLayout : public ListWindowTest, public ::testing::WithParamInterface<ControlPlace> {};

TEST_P(ListWindowLayout, EachControlStandsWhereTheDesignPutsIt) {
    const ControlPlace& c = GetParam();
    OpenTab(c.tab);
    const Control& control = c.control(g());
    EXPECT_EQ(control.Left.get(), c.left);
    EXPECT_EQ(control.Top.get(), c.top);
    EXPECT_EQ(control.Width.get(), c.width);
    if (c.height >= 0) EXPECT_EQ(control.Height.get(), c.height);
}

std::function<Control&(Game&)> Tab(int i) {
    return [i](Game& g) -> Control& { return g.frmFrame->cmdFrame[i]; };
}

const ControlPlace ControlPlaces[] = {
    {"tab 0", 0, Tab(0), 0, 0, 735, 255},
    {"tab 1", 0, Tab(1), 720, 0, 735, 255},
    {"tab 2", 0, Tab(2), 1440, 0, 735, 255},
    {"tab 3", 0, Tab(3), 2160, 0, 735, 255},
    {"tab 8", 0, Tab(8), 2880, 0, 735, 255},
    {"tab 4", 0, Tab(4), 0, 240, 735, 255},
    {"tab 5", 0, Tab(5), 720, 240, 735, 255},
    {"tab 6", 0, Tab(6), 1440, 240, 735, 255},
    {"tab 7", 0, Tab(7), 2160, 240, 735, 255},
    {"tab 9", 0, Tab(9), 2880, 240, 735, 255},
    {"catalogue label", 2, [](Game& g) -> Control& { return g.frmList->lblNumber; }, 480, 45, 1455, 255},
    {"catalogue box", 2, [](Game& g) -> Control& { return g.frmList->txtNumber; }, 1920, 0, 855, 270},
    {"catalogue button", 2, [](Game& g) -> Control& { return g.frmList->cmdSetPrice; }, 2760, 0, 855, 255},
    {"catalogue list", 2, [](Game& g) -> Control& { return g.frmList->lstList; }, 0, 240, 3615, -1},
    {"display label", 4, [](Game& g) -> Control& { return g.frmShopArms->lblNumber; }, 840, 45, 1095, 255},
    {"display box", 4, [](Game& g) -> Control& { return g.frmShopArms->txtNumber; }, 1920, 0, 855, 270},
    {"display to warehouse", 4, [](Game& g) -> Control& { return g.frmShopArms->cmdMove; }, 2760, 0, 855, 255},
    {"display list", 4, [](Game& g) -> Control& { return g.frmShopArms->lstList; }, 0, 240, 3615, -1},
    {"warehouse label", 5, [](Game& g) -> Control& { return g.frmStockArms->lblNumber; }, 0, 45, 615, 255},
    {"warehouse box", 5, [](Game& g) -> Control& { return g.frmStockArms->txtNumber; }, 600, 0, 735, 270},
    {"warehouse to display", 5, [](Game& g) -> Control& { return g.frmStockArms->cmdMove[0]; }, 1320, 0, 735, 255},
    {"warehouse to bag", 5, [](Game& g) -> Control& { return g.frmStockArms->cmdMove[1]; }, 2040, 0, 735, 255},
    {"warehouse dump", 5, [](Game& g) -> Control& { return g.frmStockArms->cmdDump; }, 2760, 0, 855, 255},
    {"warehouse list", 5, [](Game& g) -> Control& { return g.frmStockArms->lstList; }, 0, 240, 3615, -1},
    {"bag label", 6, [](Game& g) -> Control& { return g.frmBag->lblNumber; }, 600, 45, 615, 255},
    {"bag box", 6, [](Game& g) -> Control& { return g.frmBag->txtNumber; }, 1200, 0, 735, 270},
    {"bag to warehouse", 6, [](Game& g) -> Control& { return g.frmBag->cmdMove; }, 1920, 0, 855, 255},
    {"bag dump", 6, [](Game& g) -> Control& { return g.frmBag->cmdDump; }, 2760, 0, 855, 255},
    {"bag list", 6, [](Game& g) -> Control& { return g.frmBag->lstList; }, 0, 240, 3615, -1},
};

INSTANTIATE_TEST_SUITE_P(Windows, ListWindowLayout, ::testing::ValuesIn(ControlPlaces), NameBy(&ControlPlace::what));

}  // namespace
}  // namespace q::test
