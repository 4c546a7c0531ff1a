/*
 * Checks the items that ShowPopupMenu builds for each place, story stage, time of day and flag,
 * and which of those items are greyed. The fixture's Menu closes any open menu, shows a new one
 * and renders it with SimHost::MenuText. In the expected strings, items are joined by " | ", "-"
 * marks a separator and "{grey}" marks a disabled item. Menu returns "(none)" when no menu opens.
 * Board places the game on a town board, and two parameter tables cover board menus and scene
 * menus. The remaining tests check flags, the lock, the cases with no menu, and commands run from
 * clicked items.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "Fixture.h"
#include "core/frmMenu.h"
#include "core/frmUnderMes.h"

namespace q {
namespace {

class PopupMenuTest : public test::GameTest {
protected:
    // Closing first means OpenMenu can only report the menu this ShowPopupMenu call opened, and
    // "(none)" when the call opened nothing.
    std::string Menu() {
        host.CloseMenu();
        ShowPopupMenu(g());
        return host.OpenMenu() ? SimHost::MenuText(*host.OpenMenu()) : "(none)";
    }
    // The defaults are stage 0 and time 1, so a caller that names only a town gets that town's
    // base menu. Flags set by earlier steps are not reset here.
    void Board(const char* town, Long warasibe = 0, Long time = 1) {
        g().EventField = "Board";
        g().FieldName = town;
        g().Warasibe = warasibe;
        g().NowTime = time;
    }
};

// One board expectation. menu must equal Menu()'s rendering exactly, including separators and grey
// marks.
struct BoardCase {
    const char* town;
    Long warasibe;
    Long time;
    const char* menu;
};

class BoardMenus : public PopupMenuTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardMenus, ItemsPerTownStageAndTime) {
    const BoardCase& c = GetParam();
    Board(c.town, c.warasibe, c.time);
    // The streamed town, stage and time name the failing row in the report.
    EXPECT_EQ(Menu(), c.menu) << c.town << " W" << c.warasibe << " t" << c.time;
}

// The rows bracket each threshold. In Hanoda, Warasibe 1 adds a travel item after the first
// separator, 6 adds nothing more and 7 adds a second one. Time 80 leaves the seventh item enabled
// while 81 greys it. Rein gains an item at 3, Elwind at 5 and Amulet at 10, against the rows one
// stage lower. HanoMori opens no menu at all.
INSTANTIATE_TEST_SUITE_P(
    Menus, BoardMenus,
    ::testing::Values(
        BoardCase{"Hanoda", 0, 1, "夢追い堂 | 道具屋 | 馬車屋 | 玉回収業者 | 銀行 | 不動産屋 | 広場 | - | - | ステータス | 経済情報 | セーブ | 終了"},
        BoardCase{"Hanoda", 1, 1,
                  "夢追い堂 | 道具屋 | 馬車屋 | 玉回収業者 | 銀行 | 不動産屋 | 広場 | - | レインウッド | - | ステータス | 経済情報 | "
                  "セーブ | 終了"},
        BoardCase{"Hanoda", 6, 1,
                  "夢追い堂 | 道具屋 | 馬車屋 | 玉回収業者 | 銀行 | 不動産屋 | 広場 | - | レインウッド | - | ステータス | 経済情報 | "
                  "セーブ | 終了"},
        BoardCase{"Hanoda", 7, 1,
                  "夢追い堂 | 道具屋 | 馬車屋 | 玉回収業者 | 銀行 | 不動産屋 | 広場 | - | レインウッド | アミュレット城 | - | ステータス | "
                  "経済情報 | セーブ | 終了"},
        BoardCase{"Hanoda", 0, 80, "夢追い堂 | 道具屋 | 馬車屋 | 玉回収業者 | 銀行 | 不動産屋 | 広場 | - | - | ステータス | 経済情報 | セーブ | 終了"},
        BoardCase{"Hanoda", 0, 81,
                  "夢追い堂 | 道具屋 | 馬車屋 | 玉回収業者 | 銀行 | 不動産屋 | 広場{grey} | - | - | ステータス | 経済情報 | セーブ | 終了"},
        BoardCase{"Rein", 2, 1, "鍛冶屋 | - | ハノダ | - | ステータス | セーブ | 終了"},
        BoardCase{"Rein", 3, 1, "鍛冶屋 | - | ハノダ | エルウインド | - | ステータス | セーブ | 終了"},
        BoardCase{"Shinen", 5, 1, "中へ | - | エルウインド | - | ステータス | セーブ | 終了"},
        BoardCase{"Elwind", 4, 1, "宿屋 | 道具屋 | 馬車屋 | 銀行 | 広場 | - | レインウッド | - | ステータス | 経済情報 | セーブ | 終了"},
        BoardCase{"Elwind", 5, 1, "宿屋 | 道具屋 | 馬車屋 | 銀行 | 広場 | - | レインウッド | 深淵窟 | - | ステータス | 経済情報 | セーブ | 終了"},
        BoardCase{"Tou", 10, 1, "中へ | - | アミュレット城 | - | ステータス | セーブ | 終了"},
        BoardCase{"Amulet", 9, 1,
                  "宿屋 | 道具屋 | 馬車屋 | 大工屋 | 銀行 | 広場 | 城内 | - | ハノダ | - | ステータス | 経済情報 | セーブ | 終了"},
        BoardCase{"Amulet", 10, 1,
                  "宿屋 | 道具屋 | 馬車屋 | 大工屋 | 占いの館 | 銀行 | 広場 | 城内 | - | ハノダ | ネクザスの塔 | - | ステータス | "
                  "経済情報 | セーブ | 終了"},
        BoardCase{"HanoMori", 0, 1, "(none)"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.town, "Warasibe", c.warasibe, "Time", c.time); }));

// Board keeps the flags already set, so the Elwind menu with VisitorSprite 357 still has
// MizuumiFlg 1. That sprite shrinks the whole board to two separators, status and save. find
// checks only that the lake and lab items are present, not where they sit.
TEST_F(PopupMenuTest, WarpLakeAndLabFollowTheirFlags) {
    Board("Shinen");
    g().AnaSpot[0] = true;
    EXPECT_EQ(Menu(), "中へ | ワープ | - | エルウインド | - | ステータス | セーブ | 終了");
    Board("Elwind");
    g().MizuumiFlg = 1;
    EXPECT_NE(Menu().find("潤沢湖"), std::string::npos);
    g().VisitorSprite = 357;  // the lake's story stands on the board
    EXPECT_EQ(Menu(), "- | - | ステータス | セーブ");
    Board("Amulet");
    g().ArmsComplete = 500;
    EXPECT_NE(Menu().find("開発室"), std::string::npos);
}

// The lock greys the enter, travel, save and quit items but not warp or status. Clearing it gives
// back the same list, so the lock changes only which items are enabled, not which items appear.
TEST_F(PopupMenuTest, LockedBoardDisablesWhatCanBeLockedAndUnlocksAgain) {
    Board("Shinen");
    g().AnaSpot[0] = true;
    g().MenuLocked = true;
    EXPECT_EQ(Menu(), "中へ{grey} | ワープ | - | エルウインド{grey} | - | ステータス | セーブ{grey} | 終了{grey}");
    g().MenuLocked = false;
    EXPECT_EQ(Menu(), "中へ | ワープ | - | エルウインド | - | ステータス | セーブ | 終了");
}

// Each step changes one condition and leaves the earlier ones as they are. GameEnding is still
// true when the field becomes "Shop". ListConfirm is then shown to block both the shop and the
// board menus.
TEST_F(PopupMenuTest, NoMenuWhileQuittingOrSaving) {
    Board("Hanoda");
    g().BoardCommand = "Save";
    EXPECT_EQ(Menu(), "(none)");
    // With BoardCommand cleared, GameEnding alone causes the next "(none)".
    g().BoardCommand.clear();
    g().GameEnding = true;
    EXPECT_EQ(Menu(), "(none)");
    g().EventField = "Shop";
    EXPECT_EQ(Menu(), "(none)");
    // A list window's confirmation waits: no command may start under it.
    g().GameEnding = false;
    g().ListConfirm = true;
    EXPECT_EQ(Menu(), "(none)");
    g().EventField = "Board";
    EXPECT_EQ(Menu(), "(none)");
}

// what names the case. The next seven fields are written into the game in this order before Menu
// is called.
struct SceneCase {
    const char* what;
    const char* eventField;
    const char* scene;
    bool shopOpen;
    bool autoNext;
    Long closeRequest;
    Long shopEvent;
    bool locked;
    const char* menu;
};

class SceneMenus : public PopupMenuTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneMenus, ItemsAndTheirStates) {
    const SceneCase& c = GetParam();
    g().EventField = c.eventField;
    g().SceneFormName = c.scene;
    g().ShopOpen = c.shopOpen;
    g().AutoNext = c.autoNext;
    g().CloseRequest = c.closeRequest;
    g().ShopEventKind = c.shopEvent;
    g().MenuLocked = c.locked;
    EXPECT_EQ(Menu(), c.menu) << c.what;
}

// In the open shop, auto mode greys close and quit. A CloseRequest or a ShopEventKind of 1 greys
// only close. The lock greys quit but leaves close as set by auto mode and requests. In the closed
// shop auto mode changes nothing, while on the road it greys quit.
INSTANTIATE_TEST_SUITE_P(
    Menus, SceneMenus,
    ::testing::Values(SceneCase{"open shop", "Shop", "frmShop", true, false, 0, 0, false, "閉店 | - | ステータス | 終了"},
                      SceneCase{"open shop, auto", "Shop", "frmShop", true, true, 0, 0, false,
                                "閉店{grey} | - | ステータス | 終了{grey}"},
                      SceneCase{"closing asked", "Shop", "frmShop", true, false, 1, 0, false, "閉店{grey} | - | ステータス | 終了"},
                      SceneCase{"robber", "Shop", "frmShop", true, false, 0, 1, false, "閉店{grey} | - | ステータス | 終了"},
                      SceneCase{"locked: closing still follows auto and requests", "Shop", "frmShop", true, false, 0, 0,
                                true, "閉店 | - | ステータス | 終了{grey}"},
                      SceneCase{"closed shop", "Shop", "frmShop", false, false, 0, 0, false,
                                "開店 | 寝る | - | ステータス | 看板へ | 終了"},
                      SceneCase{"closed shop, auto", "Shop", "frmShop", false, true, 0, 0, false,
                                "開店 | 寝る | - | ステータス | 看板へ | 終了"},
                      SceneCase{"road", "", "frmField", false, false, 0, 0, false, "ステータス | 終了"},
                      SceneCase{"road, auto", "", "frmField", false, true, 0, 0, false, "ステータス | 終了{grey}"},
                      SceneCase{"facility", "Hotel", "frmEvent", false, false, 0, 0, false, "ステータス | 看板へ | 終了"},
                      SceneCase{"lake", "Umi", "frmEvent", false, false, 0, 0, false, "ステータス | 終了"}),
    q::test::NameBy(&SceneCase::what));

// The same items greyed by the shop's events, a closing under way, the
// locked menus and auto mode.
INSTANTIATE_TEST_SUITE_P(
    EventsAndLocks, SceneMenus,
    ::testing::Values(
        SceneCase{"royal order", "Shop", "frmShop", true, false, 0, 5, false, "閉店{grey} | - | ステータス | 終了"},
        SceneCase{"its collection", "Shop", "frmShop", true, false, 0, 10, false, "閉店{grey} | - | ステータス | 終了"},
        SceneCase{"the swordsman", "Shop", "frmShop", true, false, 0, 20, false, "閉店{grey} | - | ステータス | 終了"},
        SceneCase{"closing after the customer", "Shop", "frmShop", true, false, 2, 0, false, "閉店{grey} | - | ステータス | 終了"},
        SceneCase{"closed shop locked", "Shop", "frmShop", false, false, 0, 0, true,
                  "開店{grey} | 寝る{grey} | - | ステータス | 看板へ{grey} | 終了{grey}"},
        SceneCase{"facility locked", "Bank", "frmEvent", false, false, 0, 0, true, "ステータス | 看板へ{grey} | 終了{grey}"},
        SceneCase{"facility in auto mode", "Bank", "frmEvent", false, true, 0, 0, false, "ステータス | 看板へ | 終了"},
        SceneCase{"dungeon in auto mode", "In", "frmField", false, true, 0, 0, false, "ステータス | 終了{grey}"},
        SceneCase{"lake locked", "Umi", "frmEvent", false, false, 0, 0, true, "ステータス | 終了{grey}"}),
    q::test::NameBy(&SceneCase::what));

// ShowPopupMenu runs before the HP and clock are set, and clicking the sleep item runs its command
// on the current state. HP 3 rises to the maximum 35 and NowTime 10 becomes 60, so sleeping adds
// 50 to the clock.
TEST_F(PopupMenuTest, ChoosingAnItemRunsItsCommand) {
    g().EventField = "Shop";
    ShowPopupMenu(g());
    g().MyNowHp = 3;
    g().MyMaxHp = 35;
    g().NowTime = 10;
    g().frmMenu->mSleep.Click();
    EXPECT_EQ(g().MyNowHp, 35);
    EXPECT_EQ(g().NowTime, 60);
    EXPECT_EQ(g().frmUnderMes->LBLMessage[0].Caption.get(), "半日寝てステータスが回復しました");
}

// The clock runs while the menu is open: a customer's arrival can bring on
// the auto mode asked for during the last visit. 終了 chosen from the menu
// shown before then asks nothing, as the menu shown now greys it: in auto
// mode in the open shop no click or key could answer the question.
TEST_F(PopupMenuTest, QuitChosenFromAMenuShownBeforeAutoModeCameOnAsksNothing) {
    // The asserted menu has quit enabled. AutoNext is then switched on without building a new
    // menu, so the click goes through the stale item, and the command itself must refuse. Once
    // AutoNext is cleared, the same click sets GameEnding.
    g().EventField = "Shop";
    g().SceneFormName = "frmShop";
    g().ShopOpen = true;
    ASSERT_EQ(Menu(), "閉店 | - | ステータス | 終了");
    g().AutoNext = true;
    g().frmMenu->mEnd.Click();
    EXPECT_FALSE(g().GameEnding);
    EXPECT_NE(g().StoryName, "VBEnd");
    g().AutoNext = false;
    g().frmMenu->mEnd.Click();
    EXPECT_TRUE(g().GameEnding);
}

}  // namespace
}  // namespace q
