/*
 * Checks the two status pages: frmStatus on tab 0 and frmStatus2 on tab 1. Each text box, label
 * and tool tip is compared with the game state set just before OpenTab. RefreshListWindow rebuilds
 * an open page from the current state, so each change shows without reopening. TimeSign is tested
 * on its own for each time, with and without the pocket watch, and for the text a box already
 * shows.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "ShopFixture.h"
#include "shop/frmStatus.h"
#include "shop/frmStatus2.h"

namespace q::test {
namespace {

using StatusPagesTest = ListWindowTest;

// The next-level box is MyMaxEx minus MyNowEx: 12000 − 500 shows "11,500". Gold and HP use
// separators, but fame 1500 shows plainly. The location box joins the field and place names.
TEST_F(StatusPagesTest, PageOneWritesEveryBoxInItsFormat) {
    g().FieldName = "Hanoda";
    g().EventField = "Shop";
    g().MyLevel = 12;
    g().MyGold = 1234567;
    g().MyNowHp = 1234;
    g().MyMaxHp = 2000;
    g().MyNowBody = 120;
    g().MyMaxBody = 999;
    g().MyNowWater = 7;
    g().MyMaxWater = 150;
    g().MyMaxEx = 12000;
    g().MyNowEx = 500;
    g().MyFame = 1500;
    g().HaveShopNum = 3;
    g().NowMaxShop = 100;
    g().HaveBagNum = 0;
    g().NowMaxBag = 20;
    g().HaveSack = 4;
    g().NowMaxSack = 10;
    OpenTab(0);
    const char* expected[] = {"ハノダ－夢追い堂", "12", "1,234,567", "1,234／2,000", "120／999", "7／150",
                              "11,500",          "1500", "3／100",   "0／20",         "4／10"};
    // Page one has exactly eleven boxes, indexed 0 to 10.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(g().frmStatus->TXTStatus[i].Text.get(), expected[i]) << "box " << i;
    EXPECT_EQ(g().frmStatus->LBLStatus[3].Caption.get(), "体力：");
    // Tool tips are stored wrapped in literal double quotes.
    EXPECT_EQ(g().frmStatus->TXTStatus[3].ToolTipText.get(), "\"「現在の体力／最大体力」を表示しています\"");

    // Every change of the game state shows at the next rebuild.
    g().MyGold = 999;
    RefreshListWindow(g());
    EXPECT_EQ(g().frmStatus->TXTStatus[2].Text.get(), "999");
}

TEST_F(StatusPagesTest, PageTwoShowsTheDateConditionsAndWarehouse) {
    g().NowYear = 3050;
    g().NowMonth = 12;
    g().NowDay = 29;
    g().NowTime = 51;
    g().MyAt = 45;
    g().MyDi = 30;
    g().MySp = 12;
    // The nine Condition entries feed boxes 5 to 12 and 14 in order, and box 13 holds the
    // warehouse. A zero shows "―――"; a nonzero shows "異常" for the first four and "発動中" for the
    // rest, so 20 in slot 5 fills box 10.
    g().Condition = {3, 0, 0, 1, 0, 20, 0, 0, 5};
    g().HaveStockNum = 60;
    g().NowMaxStock = 200;
    OpenTab(1);
    const char* expected[] = {"3050年12月29日", "陰", "45", "30", "12", "異常", "―――", "―――",
                              "異常", "―――", "発動中", "―――", "―――", "60／200", "発動中"};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(g().frmStatus2->TXTStatus[i].Text.get(), expected[i]) << "box " << i;
    EXPECT_EQ(g().frmStatus2->LBLStatus[14].Caption.get(), "魔法のランタン：");

    // Only with the watch does the time box add its suffix, so 51 goes from "陰" to "陰－木".
    g().AllKey[14].LKeyList = true;  // the pocket watch
    RefreshListWindow(g());
    EXPECT_EQ(g().frmStatus2->TXTStatus[1].Text.get(), "陰－木");
}

// At the turn of the day the time box keeps its text: a page left open
// across midnight goes on showing the last sign of the night, and a page
// opened just then shows that sign too; the day's first unit brings the
// morning's.
TEST_F(StatusPagesTest, TheTimeBoxKeepsItsSignAtTheTurnOfTheDay) {
    g().AllKey[14].LKeyList = true;  // the pocket watch
    g().NowTime = 73;
    OpenTab(1);
    EXPECT_EQ(g().frmStatus2->TXTStatus[1].Text.get(), "陰－土");
    // At time 0 a refresh keeps the box's current text, because TimeSign returns the shown sign
    // unchanged there.
    g().NowTime = 0;
    RefreshListWindow(g());
    EXPECT_EQ(g().frmStatus2->TXTStatus[1].Text.get(), "陰－土");

    // Reopening the tab rebuilds the box from empty text, so time 0 yields "陰－水", the same as time
    // 100.
    OpenTab(0);
    OpenTab(1);
    EXPECT_EQ(g().frmStatus2->TXTStatus[1].Text.get(), "陰－水");
    g().NowTime = 1;
    RefreshListWindow(g());
    EXPECT_EQ(g().frmStatus2->TXTStatus[1].Text.get(), "陽－木");
}

// Each box's label and tool tip, page by page.
TEST_F(StatusPagesTest, EveryBoxWithItsLabelAndToolTip) {
    const std::pair<const char*, const char*> page1[] = {
        {"現在地：", "現在地を表示しています"},
        {"レベル：", "現在のレベルです"},
        {"所持金：", "現在の所持金です"},
        {"体力：", "「現在の体力／最大体力」を表示しています"},
        {"満腹：", "「現在の満腹値／最大満腹値」を表示しています"},
        {"水分：", "「現在の水分値／最大水分値」を表示しています"},
        {"次まで：", "次のレベルまでの経験値を表示しています"},
        {"評判：", "現在の評判を表示しています"},
        {"店在庫：", "「現在の店在庫（個数）／最大店在庫（個数）」を表示しています"},
        {"武器鞄：", "「現在の武器鞄（個数）／最大武器鞄（個数）」を表示しています"},
        {"道具袋：", "「現在の道具袋（種類）／最大道具袋（種類）」を表示しています"},
    };
    const std::pair<const char*, const char*> page2[] = {
        {"日付：", "現在の日付を表示しています"},
        {"時刻：", "現在時刻を表示しています"},
        {"攻撃力：", "攻撃力を表示しています"},
        {"防御力：", "防御力を表示しています"},
        {"素早さ：", "素早さを表示しています"},
        {"毒：", "毒状態の場合、「異常」と表示されます"},
        {"麻痺：", "麻痺状態の場合、「異常」と表示されます"},
        {"盲目：", "盲目状態の場合、「異常」と表示されます"},
        {"呪い：", "呪い状態の場合、「異常」と表示されます"},
        {"俊足の靴：", "靴使用状態で「発動中」と表示されます"},
        {"魔除けの護符：", "護符使用状態で「発動中」と表示されます"},
        {"旅のお供ガム：", "ガム使用状態で「発動中」と表示されます"},
        {"旅のお供アメ：", "アメ使用状態で「発動中」と表示されます"},
        {"倉庫：", "「現在の倉庫（個数）／最大倉庫（個数）」を表示しています"},
        {"魔法のランタン：", "ランタン使用状態で「発動中」と表示されます"},
    };
    auto quoted = [](const char* tip) { return std::string("\"") + tip + "\""; };
    OpenTab(0);
    for (size_t i = 0; i < std::size(page1); ++i) {
        EXPECT_EQ(g().frmStatus->LBLStatus[int(i)].Caption.get(), page1[i].first) << "page 1 box " << i;
        EXPECT_EQ(g().frmStatus->TXTStatus[int(i)].ToolTipText.get(), quoted(page1[i].second)) << "page 1 box " << i;
    }
    OpenTab(1);
    for (size_t i = 0; i < std::size(page2); ++i) {
        EXPECT_EQ(g().frmStatus2->LBLStatus[int(i)].Caption.get(), page2[i].first) << "page 2 box " << i;
        EXPECT_EQ(g().frmStatus2->TXTStatus[int(i)].ToolTipText.get(), quoted(page2[i].second)) << "page 2 box " << i;
    }
}

// shown is the text already in the box, and it only matters at time 0 with the watch; it defaults
// to empty.
struct SignCase {
    Long time;
    bool watch;
    const char* sign;
    const char* shown = "";
};

class TimeSigns : public ::testing::TestWithParam<SignCase> {};

TEST_P(TimeSigns, ByTheTimeOfDayAndThePocketWatch) {
    const SignCase& c = GetParam();
    EXPECT_EQ(TimeSign(c.time, c.watch, c.shown), c.sign) << "time " << c.time;
}

// With the watch the suffix changes at 1, 11, 31, 51, 71, 81, 91 and past 100. Without it, 0 to 50
// is "陽" and 51 up is "陰". Time 0 with an empty box gives "陰－水" with the watch but "陽" without it.
INSTANTIATE_TEST_SUITE_P(
    Status, TimeSigns,
    ::testing::Values(SignCase{0, true, "陰－水"}, SignCase{0, true, "陽－金", "陽－金"},
                      SignCase{1, true, "陽－木", "陰－水"}, SignCase{10, true, "陽－木"}, SignCase{11, true, "陽－火"},
                      SignCase{30, true, "陽－土"}, SignCase{31, true, "陽－金"}, SignCase{50, true, "陽－水"},
                      SignCase{51, true, "陰－木"}, SignCase{70, true, "陰－火"}, SignCase{80, true, "陰－土"},
                      SignCase{90, true, "陰－金"}, SignCase{100, true, "陰－水"}, SignCase{0, false, "陽"},
                      SignCase{50, false, "陽"}, SignCase{51, false, "陰"}, SignCase{100, false, "陰"}),
    q::test::NameBy([](const auto& c) {
        using namespace q::test;
        // The time and both flags go into the name, so the two time-0 watch cases get distinct
        // names.
        return Name("Time", c.time, Flag{c.watch, "Watch"}, Flag{*c.shown != 0, "Shown"});
    }));

}  // namespace
}  // namespace q::test
