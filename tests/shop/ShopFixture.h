// A game in the closed shop with the arms table filled, for the list windows.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "Fixture.h"
#include "core/InitGame.h"
#include "core/frmMenu.h"
#include "core/frmUnderMes.h"
#include "data/Tables.h"
#include "shop/ListWindows.h"
#include "shop/frmFrame.h"

namespace q::test {

// An arm and how many pieces of it.
using Pieces = std::pair<Long, Long>;

// Builds a shop game for the list-window tests. The constructor places the message bars, fills
// both arm tables and the key-item table, and sets the scene to the closed shop, with room for 100
// in shop and stock, 20 in the bag and 10 in the sack. SetStock and SetShop overwrite the stock
// and shop lists from {arm, pieces} pairs. Stock, Shop and Bag read those lists back as the same
// pairs, so a test can lay out goods, act through OpenTab and compare whole vectors. Bar returns
// the under-message bar's text.
class ListWindowTest : public GameTest {
protected:
    ListWindowTest() {
        PlaceMessageBars(g());
        InitArmTable1(g());
        InitArmTable2(g());
        InitKeyItemTable(g());
        g().EventField = "Shop";
        g().SceneFormName = "frmShop";
        g().ShopOpen = false;
        g().NowMaxShop = 100;
        g().NowMaxStock = 100;
        g().NowMaxBag = 20;
        g().NowMaxSack = 10;
        g().DBUFLG = true;
        g().LastMessage = "";
    }

    // The status command, then a tab of the frame.
    void OpenTab(int tab) {
        // While ListName is empty the status command runs first; once it is set, later calls only
        // click the tab.
        if (g().ListName.empty()) mStatus_Click(g());
        g().frmFrame->cmdFrame_Click(tab);
    }

    void SetStock(std::initializer_list<Pieces> entries) {
        // The entry count and the piece total both restart at zero, so each call replaces the list
        // rather than adding to it; for example, {{2,3},{5,1}} leaves HaveStock at 2 and
        // HaveStockNum at 4.
        g().HaveStock = g().HaveStockNum = 0;
        for (const auto& [arm, n] : entries) {
            g().MyStockArms[size_t(g().HaveStock++)] = {arm, n};
            g().HaveStockNum += n;
        }
    }
    void SetShop(std::initializer_list<Pieces> entries) {
        g().HaveShop = g().HaveShopNum = 0;
        for (const auto& [arm, n] : entries) {
            g().MyShopArms[size_t(g().HaveShop++)] = {arm, n};
            g().HaveShopNum += n;
        }
    }
    // Reads only the first HaveStock rows, so rows left past the count by an earlier, longer list
    // are ignored.
    std::vector<Pieces> Stock() const {
        std::vector<Pieces> out;
        for (Long i = 0; i < game->HaveStock; ++i) out.emplace_back(game->MyStockArms[size_t(i)].SStockArmsNo, game->MyStockArms[size_t(i)].SStockArmsNum);
        return out;
    }
    std::vector<Pieces> Shop() const {
        std::vector<Pieces> out;
        for (Long i = 0; i < game->HaveShop; ++i) out.emplace_back(game->MyShopArms[size_t(i)].SShopArmsNo, game->MyShopArms[size_t(i)].SShopArmsNum);
        return out;
    }
    std::vector<Pieces> Bag() const {
        std::vector<Pieces> out;
        for (Long i = 0; i < game->HaveBag; ++i) out.emplace_back(game->MyBag[size_t(i)].HHaveBagNo, game->MyBag[size_t(i)].HHaveBagNum);
        return out;
    }
    std::string Bar() { return SimHost::BarText(*g().frmUnderMes.peek()); }
};

}  // namespace q::test
