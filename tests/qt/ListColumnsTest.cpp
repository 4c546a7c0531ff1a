// The lists' columns on the desktop, offscreen at the fonts the setup
// installs: every cell of every list window shows its text whole.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <sstream>

#include "core/Game.h"
#include "core/GoToPlace.h"
#include "core/InitGame.h"
#include "core/Inventory.h"
#include "core/frmMenu.h"
#include "data/Tables.h"
#include "qt/QtHost.h"
#include "shop/ListWindows.h"
#include "shop/frmFrame.h"
#include "town/frmItemShop.h"

namespace q {
namespace {

int TextMargin(const QTreeWidget& tree) {
    return tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
}

// Whether a column shows a text whole: the text, as the font sets it, no
// wider than the column less the style's margins either side (a wider one
// the view paints shortened, with an ellipsis).
bool ShownWhole(const QTreeWidget& tree, int column, const QString& text) {
    return QFontMetrics(tree.font()).horizontalAdvance(text) <= tree.columnWidth(column) - 2 * TextMargin(tree);
}

// The cells a list cuts short.
std::vector<std::string> CutCells(const QTreeWidget& tree) {
    std::vector<std::string> cut;
    for (int col = 0; col < tree.columnCount(); ++col) {
        for (int row = 0; row < tree.topLevelItemCount(); ++row) {
            const QString text = tree.topLevelItem(row)->text(col);
            if (ShownWhole(tree, col, text)) continue;
            std::ostringstream what;
            what << "row " << row + 1 << ", column " << tree.headerItem()->text(col).toStdString() << ": \""
                 << text.toStdString() << "\" " << QFontMetrics(tree.font()).horizontalAdvance(text) << " px in "
                 << tree.columnWidth(col) - 2 * TextMargin(tree);
            cut.push_back(what.str());
        }
    }
    return cut;
}

class ListColumnsTest : public ::testing::Test {
protected:
    ListColumnsTest() {
        game = std::make_unique<Game>(host);
        Game& g = *game;
        InitGame(g);
        g.NewGame = false;
        PlaceMessageBars(g);
    }
    QTreeWidget* Tree(ListView& list) { return qobject_cast<QTreeWidget*>(host.WidgetFor(list)); }
    QtHost host;
    std::unique_ptr<Game> game;
};

// A late game at its widest: the valuables known, the arms and the jewels
// but every tenth (whose rows of question marks are wider than most names),
// prices at their highest, the containers full of large counts.
void LateGame(Game& g) {
    for (int i = 0; i < ArmCount; ++i) {
        ArmRecord& arm = g.AllArms[size_t(i)];
        arm.LArmsList = i % 10 != 9;
        arm.LArmsSetPrice = arm.BasePrice + arm.BasePrice / 2;
    }
    for (auto& key : g.AllKey) key.LKeyList = true;
    for (int i = 0; i < MonsterCount; ++i) g.AllGyoku[size_t(i)].LGyokuList = i % 10 != 9;
    g.HaveGyokuNum = MonsterCount - MonsterCount / 10;
    g.GyokuFlg = 1;
    g.NowMaxShop = 99999;
    g.NowMaxStock = 99999;
    g.NowMaxBag = 150;
    for (Long arm = 0; arm < 40; ++arm) {
        (void)ShopArmsChange(g, arm * 12, 0, false, 9999);
        (void)StockArmsChange(g, arm * 12 + 1, 0, false, 9999);
        (void)BagChange(g, arm * 12 + 2, 0, false, 99);
    }
    g.NowMaxSack = 50;
    for (Long item = 0; item < ItemCount; ++item) (void)SackChange(g, item, 0, false, 9, false);
    for (Long jewel = 0; jewel < 7; ++jewel) (void)SackChange(g, jewel, 0, false, 9, true);
    g.NowRequest = 5;
    for (Long k = 0; k < 5; ++k) g.MyRequestArms[size_t(k)] = {Long(495 + k), 999, k == 0 ? -1 : 99};
    g.ShopHaveHouse[HouseShares].HLHouseNum = 9999;
    g.ShopHaveHouse[HouseBank].HLHouseNum = -9999999;
    g.Warasibe = 12;
    g.AnaSpot.fill(true);
    g.TouSpot.fill(true);
}

// Each list window in a late game, opened as the player opens it: the list
// window's tab in the shop, a facility from its town's board.
struct ListCase {
    const char* name;
    std::function<ListView&(Game&)> open;
};

std::function<ListView&(Game&)> Tab(int tab, const char* form, int index = -1) {
    return [tab, form, index](Game& g) -> ListView& {
        g.EventField = "Shop";
        g.SceneFormName = "frmShop";
        mStatus_Click(g);
        g.frmFrame->cmdFrame_Click(tab);
        return *static_cast<ListView*>(ListWindowForm(g, form)->findControl("lstList", index));
    };
}

std::function<ListView&(Game&)> Facility(const char* town, const char* item) {
    return [town, item](Game& g) -> ListView& {
        g.FieldName = town;
        GoToPlace(g, "Board", "", "", "");
        g.Call(std::string("frmBoard.") + item + "_Click");
        return g.frmItemShop->lstList;
    };
}

class EveryList : public ListColumnsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(EveryList, ShowsItsWidestValuesWhole) {
    Game& g = *game;
    LateGame(g);
    ListView& list = GetParam().open(g);
    QTreeWidget* tree = Tree(list);
    ASSERT_NE(tree, nullptr);
    EXPECT_GT(tree->topLevelItemCount(), 0);
    for (const std::string& cell : CutCells(*tree)) ADD_FAILURE() << cell;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryList,
    ::testing::Values(ListCase{"catalogue", Tab(2, "frmList")}, ListCase{"valuables", Tab(3, "frmKeyItem")},
                      ListCase{"shop_display", Tab(4, "frmShopArms")}, ListCase{"warehouse", Tab(5, "frmStockArms")},
                      ListCase{"bag", Tab(6, "frmBag")}, ListCase{"sack", Tab(7, "frmSack")},
                      ListCase{"orders", Tab(8, "frmRequest", 0)}, ListCase{"holdings", Tab(8, "frmRequest", 1)},
                      ListCase{"settings", Tab(9, "frmOthers")}, ListCase{"item_shop", Facility("Hanoda", "bItem")},
                      ListCase{"estate_agent", Facility("Hanoda", "bHouse")},
                      ListCase{"bank", Facility("Hanoda", "bBank")}, ListCase{"cart", Facility("Hanoda", "bCart")},
                      ListCase{"park", Facility("Hanoda", "bHiroba")},
                      ListCase{"jewel_collector", Facility("Hanoda", "bMania")},
                      ListCase{"smith", Facility("Rein", "bSmith")}, ListCase{"hotel", Facility("Elwind", "bHotel")},
                      ListCase{"carpenter", Facility("Amulet", "bCarpenter")},
                      ListCase{"fortune_teller", Facility("Amulet", "bFortune")},
                      ListCase{"development_room", Facility("Amulet", "bKaihatsu")},
                      ListCase{"cave_warp", Facility("Shinen", "bWarp")}),
    [](const auto& info) { return std::string(info.param.name); });

// A column is as wide as the game makes it while its texts fit, widens
// with a wider text, a larger font or a narrower width the game gives it,
// and comes back to the game's width when its wide text has gone.
TEST_F(ListColumnsTest, AColumnFollowsItsTextsTheFontAndTheGamesWidth) {
    Game& g = *game;
    ListView& list = Tab(5, "frmStockArms")(g);
    QTreeWidget* tree = Tree(list);
    ASSERT_NE(tree, nullptr);
    const int tpp = host.TwipsPerPixelX();
    auto fill = [&list](const std::string& count, int width) {
        list.BeginUpdate();
        list.ClearColumns();
        list.AddColumn("名前", 2100);
        list.AddColumn("個数", width);
        list.ClearItems();
        for (int r = 1; r <= 60; ++r) list.AddItem("row " + std::to_string(r)).SetSubItem(1, r == 60 ? count : "1");
        list.EndUpdate();
    };
    auto fits = [tree](const QString& text) { return ShownWhole(*tree, 1, text); };
    fill("9", 800);
    EXPECT_EQ(tree->columnWidth(1), 800 / tpp);
    fill("99,999,999,999", 800);
    EXPECT_GT(tree->columnWidth(1), 800 / tpp);
    EXPECT_TRUE(fits("99,999,999,999"));
    fill("9", 800);
    EXPECT_EQ(tree->columnWidth(1), 800 / tpp);
    fill("9,999", 150);
    EXPECT_TRUE(fits("9,999")) << "in a column the game makes 150 twips wide";
    fill("9,999", 800);
    list.FontSize = 30;
    EXPECT_TRUE(fits("9,999")) << "at 30 points";
}

// The jewel collector's list with every jewel handed in, gone through to
// its end with End: its last number, "　100", is shown whole.
TEST_F(ListColumnsTest, TheJewelCollectorsLastNumberShowsWhole) {
    Game& g = *game;
    for (auto& jewel : g.AllGyoku) jewel.LGyokuList = true;
    g.HaveGyokuNum = MonsterCount;
    g.GyokuFlg = 1;
    ListView& list = Facility("Hanoda", "bMania")(g);
    QTreeWidget* tree = Tree(list);
    ASSERT_NE(tree, nullptr);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_End);
    ASSERT_EQ(list.SelectedIndex(), 100);
    QTreeWidgetItem* last = tree->topLevelItem(99);
    ASSERT_EQ(last->text(0), "　100");
    const QRect at = tree->visualItemRect(last);
    EXPECT_TRUE(at.top() >= 0 && at.bottom() < tree->viewport()->height()) << "row 100 out of view";
    EXPECT_TRUE(ShownWhole(*tree, 0, last->text(0))) << "in " << tree->columnWidth(0) << " px";
}

}  // namespace
}  // namespace q
