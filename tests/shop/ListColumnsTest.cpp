// Every list of the list windows: its columns with their widths in order,
// and whether several rows may be selected at once.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "ShopFixture.h"
#include "shop/frmBag.h"
#include "shop/frmKeyItem.h"
#include "shop/frmList.h"
#include "shop/frmOthers.h"
#include "shop/frmRequest.h"
#include "shop/frmSack.h"
#include "shop/frmShopArms.h"
#include "shop/frmStockArms.h"

namespace q::test {
namespace {

using Columns = std::vector<std::pair<std::string, int>>;

// One row of the parameter table: the tab to open, how to reach that tab's list view from the
// game, the expected header texts with widths in display order, and the expected multi-select
// setting.
struct ListCase {
    const char* what;
    int tab;
    // Returns a reference, so the test inspects the list view held by the window rather than a
    // copy.
    std::function<ListView&(Game&)> list;
    Columns columns;  // empty: the columns belong to another test
    bool multiSelect;
};

// Joins the list-window fixture with gtest's parameter interface so that each ListCase runs as its
// own test.
class ListColumns : public ListWindowTest, public ::testing::WithParamInterface<ListCase> {};

// The four list properties are checked in every case, but the header comparison runs only when the
// case gives columns, so "catalogue" and "sack" stop after the property checks.
TEST_P(ListColumns, AsTheWindowSetsThemUp) {
    const ListCase& c = GetParam();
    OpenTab(c.tab);
    RefreshListWindow(g());  // a rebuild sets them up once more, not twice
    ListView& list = c.list(g());
    // Streaming c.what tags each failed expectation with the case it came from.
    EXPECT_EQ(list.MultiSelect.get(), c.multiSelect) << c.what;
    EXPECT_EQ(list.View.get(), lvwReport) << c.what;
    EXPECT_EQ(list.LabelEdit.get(), lvwManual) << c.what;
    EXPECT_FALSE(list.HideSelection.get()) << c.what;
    if (c.columns.empty()) return;
    Columns shown;
    // Headers are compared as ordered text-width pairs, so a renamed, resized, reordered or
    // repeated column fails, including a set doubled by the refresh above.
    for (const auto& h : list.ColumnHeaders()) shown.emplace_back(h.Text, h.Width);
    EXPECT_EQ(shown, c.columns) << c.what;
}

// NameBy names each instance from its what text, and the tab number picks the tab that OpenTab
// shows before the list is read.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListColumns,
    ::testing::Values(
        ListCase{"valuables", 3, [](Game& g) -> ListView& { return g.frmKeyItem->lstList; },
                 {{"名前", 1400}, {"説明", 4000}}, false},
        ListCase{"orders", 8, [](Game& g) -> ListView& { return g.frmRequest->lstList[0]; },
                 {{"注文品", 1800}, {"個数", 600}, {"残日数", 800}, {"備考", 1000}}, false},
        ListCase{"holdings", 8, [](Game& g) -> ListView& { return g.frmRequest->lstList[1]; },
                 {{"株/盗難/火災", 1800}, {"個数", 650}, {"残日数", 800}}, false},
        ListCase{"display", 4, [](Game& g) -> ListView& { return g.frmShopArms->lstList; },
                 {{"名前", 1400}, {"個数", 600}, {"売値", 1100}, {"元値", 1100}}, true},
        ListCase{"warehouse", 5, [](Game& g) -> ListView& { return g.frmStockArms->lstList; },
                 {{"名前", 2100}, {"個数", 800}}, true},
        ListCase{"bag", 6, [](Game& g) -> ListView& { return g.frmBag->lstList; }, {{"名前", 2100}, {"個数", 800}},
                 true},
        ListCase{"key list", 9, [](Game& g) -> ListView& { return g.frmOthers->lstList; },
                 {{"機能", 1970}, {"操作", 1350}}, false},
        ListCase{"catalogue", 2, [](Game& g) -> ListView& { return g.frmList->lstList; }, {}, true},
        ListCase{"sack", 7, [](Game& g) -> ListView& { return g.frmSack->lstList; }, {}, true}),
    q::test::NameBy(&ListCase::what));

}  // namespace
}  // namespace q::test
