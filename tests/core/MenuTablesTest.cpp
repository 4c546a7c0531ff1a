// The popup menus item by item, and what the scene menu's commands set.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "Fixture.h"
#include "core/InitGame.h"
#include "core/StoryInput.h"
#include "core/frmMenu.h"
#include "core/frmUnderMes.h"
#include "shop/frmShop.h"

namespace q {
namespace {

class MenuTablesTest : public test::GameTest {
protected:
    MenuTablesTest() { PlaceMessageBars(g()); }
    std::string Menu() {
        host.CloseMenu();
        ShowPopupMenu(g());
        return host.OpenMenu() ? SimHost::MenuText(*host.OpenMenu()) : "(none)";
    }
};

// Every town's board with everything of the story earned: the stage past
// every road, the warp points, the lake and the development room.
struct TownMenuCase {
    const char* town;
    bool locked;
    Long time;
    const char* menu;
};

class TownMenus : public MenuTablesTest, public ::testing::WithParamInterface<TownMenuCase> {};

TEST_P(TownMenus, EveryItemOfTheTownWithItsState) {
    const TownMenuCase& c = GetParam();
    g().EventField = "Board";
    g().FieldName = c.town;
    g().Warasibe = 10;
    g().AnaSpot[0] = true;
    g().TouSpot[0] = true;
    g().MizuumiFlg = 1;
    g().ArmsComplete = 1;
    g().NowTime = c.time;
    g().MenuLocked = c.locked;
    EXPECT_EQ(Menu(), c.menu);
}

// Locked in the morning: every item that can be locked is grey, the warp,
// the castle, the development room, the park and the status page are not.
// Unlocked late in the day: everything but the park.
INSTANTIATE_TEST_SUITE_P(
    Boards, TownMenus,
    ::testing::Values(
        TownMenuCase{"Hanoda", true, 1,
                     "夢追い堂{grey} | 道具屋{grey} | 馬車屋{grey} | 玉回収業者{grey} | 銀行{grey} | 不動産屋{grey} | 広場 | - | "
                     "レインウッド{grey} | アミュレット城{grey} | - | ステータス | 経済情報{grey} | セーブ{grey} | 終了{grey}"},
        TownMenuCase{"Hanoda", false, 81,
                     "夢追い堂 | 道具屋 | 馬車屋 | 玉回収業者 | 銀行 | 不動産屋 | 広場{grey} | - | レインウッド | アミュレット城 | - | "
                     "ステータス | 経済情報 | セーブ | 終了"},
        TownMenuCase{"Rein", true, 1, "鍛冶屋{grey} | - | ハノダ{grey} | エルウインド{grey} | - | ステータス | セーブ{grey} | 終了{grey}"},
        TownMenuCase{"Rein", false, 81, "鍛冶屋 | - | ハノダ | エルウインド | - | ステータス | セーブ | 終了"},
        TownMenuCase{"Shinen", true, 1, "中へ{grey} | ワープ | - | エルウインド{grey} | - | ステータス | セーブ{grey} | 終了{grey}"},
        TownMenuCase{"Shinen", false, 81, "中へ | ワープ | - | エルウインド | - | ステータス | セーブ | 終了"},
        TownMenuCase{"Elwind", true, 1,
                     "宿屋{grey} | 道具屋{grey} | 馬車屋{grey} | 銀行{grey} | 潤沢湖{grey} | 広場 | - | レインウッド{grey} | "
                     "深淵窟{grey} | - | ステータス | 経済情報{grey} | セーブ{grey} | 終了{grey}"},
        TownMenuCase{"Elwind", false, 81,
                     "宿屋 | 道具屋 | 馬車屋 | 銀行 | 潤沢湖 | 広場{grey} | - | レインウッド | 深淵窟 | - | ステータス | 経済情報 | "
                     "セーブ | 終了"},
        TownMenuCase{"Tou", true, 1, "中へ{grey} | ワープ | - | アミュレット城{grey} | - | ステータス | セーブ{grey} | 終了{grey}"},
        TownMenuCase{"Tou", false, 81, "中へ | ワープ | - | アミュレット城 | - | ステータス | セーブ | 終了"},
        TownMenuCase{"Amulet", true, 1,
                     "宿屋{grey} | 道具屋{grey} | 馬車屋{grey} | 大工屋{grey} | 占いの館{grey} | 銀行{grey} | 広場 | 城内 | 開発室 | - | "
                     "ハノダ{grey} | ネクザスの塔{grey} | - | ステータス | 経済情報{grey} | セーブ{grey} | 終了{grey}"},
        TownMenuCase{"Amulet", false, 81,
                     "宿屋 | 道具屋 | 馬車屋 | 大工屋 | 占いの館 | 銀行 | 広場{grey} | 城内 | 開発室 | - | ハノダ | ネクザスの塔 | - | "
                     "ステータス | 経済情報 | セーブ | 終了"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.town, q::test::Flag{c.locked, "Locked"}, "Time", c.time); }));

// While either figure of the lake's story stands on Elwind's board, the
// menu offers no place and no quitting.
TEST_F(MenuTablesTest, TheLakesFiguresLeaveOnlyTheStatusAndSaving) {
    for (Long figure : {357, 146}) {
        g().EventField = "Board";
        g().FieldName = "Elwind";
        g().Warasibe = 10;
        g().MizuumiFlg = 1;
        g().VisitorSprite = figure;
        EXPECT_EQ(Menu(), "- | - | ステータス | セーブ") << figure;
    }
    g().VisitorSprite = 146;  // elsewhere the same figure changes nothing
    g().FieldName = "Rein";
    EXPECT_EQ(Menu(), "鍛冶屋 | - | ハノダ | エルウインド | - | ステータス | セーブ | 終了");
}

// The scene menu by the place: the shop, a facility, or anywhere else.
struct PlaceMenuCase {
    const char* eventField;
    const char* menu;
};

class PlaceMenus : public MenuTablesTest, public ::testing::WithParamInterface<PlaceMenuCase> {};

TEST_P(PlaceMenus, ShowTheItemsOfThePlace) {
    const PlaceMenuCase& c = GetParam();
    g().EventField = c.eventField;
    g().SceneFormName = "frmEvent";
    EXPECT_EQ(Menu(), c.menu) << "'" << c.eventField << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PlaceMenus,
    ::testing::Values(PlaceMenuCase{"Hotel", "ステータス | 看板へ | 終了"}, PlaceMenuCase{"Item", "ステータス | 看板へ | 終了"},
                      PlaceMenuCase{"Cart", "ステータス | 看板へ | 終了"}, PlaceMenuCase{"Carpenter", "ステータス | 看板へ | 終了"},
                      PlaceMenuCase{"Fortune", "ステータス | 看板へ | 終了"}, PlaceMenuCase{"Mania", "ステータス | 看板へ | 終了"},
                      PlaceMenuCase{"Bank", "ステータス | 看板へ | 終了"}, PlaceMenuCase{"House", "ステータス | 看板へ | 終了"},
                      PlaceMenuCase{"Smith", "ステータス | 看板へ | 終了"}, PlaceMenuCase{"Park", "ステータス | 看板へ | 終了"},
                      PlaceMenuCase{"Kaihatsu", "ステータス | 看板へ | 終了"}, PlaceMenuCase{"Warp", "ステータス | 看板へ | 終了"},
                      PlaceMenuCase{"In", "ステータス | 終了"}, PlaceMenuCase{"", "ステータス | 終了"},
                      PlaceMenuCase{"Umi", "ステータス | 終了"}, PlaceMenuCase{"Siro", "ステータス | 終了"},
                      PlaceMenuCase{"Dream", "ステータス | 終了"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return c.eventField[0] ? Name(c.eventField) : std::string("Road"); }));

// 寝る: half a day, and she wakes whole: every gauge full, every condition over.
TEST_F(MenuTablesTest, SleepFillsEveryGaugeAndEndsEveryCondition) {
    g().EventField = "Shop";
    g().MyMaxHp = 35;
    g().MyNowHp = 3;
    g().MyMaxBody = 80;
    g().MyNowBody = 7;
    g().MyMaxWater = 90;
    g().MyNowWater = 0;
    for (auto& turns : g().Condition) turns = 4;
    g().NowTime = 20;
    mSleep_Click(g());
    EXPECT_EQ(g().MyNowHp, 35);
    EXPECT_EQ(g().MyNowBody, 80);
    EXPECT_EQ(g().MyNowWater, 90);
    for (size_t i = 0; i < g().Condition.size(); ++i) EXPECT_EQ(g().Condition[i], 0) << "condition " << i;
    EXPECT_EQ(g().NowTime, 70);
    EXPECT_EQ(g().frmUnderMes->LBLMessage[0].Caption.get(), "半日寝てステータスが回復しました");
}

// 看板へ closes the facility window and the collector's viewer first, only
// when the window belongs to the scene.
TEST_F(MenuTablesTest, OutToTheBoardClosesTheFacilityWindowFirst) {
    for (bool facility : {true, false}) {
        Stub("frmEvent.Show");
        GameForm window(g(), "frmItemShop");
        GameForm viewer(g(), "frmGyoku");
        window.Show();
        viewer.Show();
        g().FacilityFormName = facility ? "frmItemShop" : "";
        calls.clear();
        mOut_Click(g());
        EXPECT_EQ(window.loaded(), !facility);
        EXPECT_EQ(viewer.loaded(), !facility);
        EXPECT_EQ(calls, std::vector<std::string>{"frmEvent.Show"});
        EXPECT_EQ(g().EventField, "Board");
        window.Unload();
        viewer.Unload();
    }
}

// 開店: the heroine's front picture by her picture set, 80 pixels from the
// left, the open sign, an empty shop and its clock running.
struct OpenCase {
    Long fieldLevel;
    Long picture;
};

class OpenShop : public MenuTablesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenShop, SetsTheStageOfAnEmptyShop) {
    const OpenCase& c = GetParam();
    host.SetTwipsPerPixel(15);
    g().frmShop.get();  // the closed shop is the scene
    g().FieldLevel = c.fieldLevel;
    g().SpeedInterval = 200;
    g().VisitorSprite = 169;
    g().LeaverSprite = 130;
    g().LastVisitorSprite = 125;
    g().EnemyName = "強盗";
    g().RobberCame = true;
    g().AutoBlocked = true;
    g().UseSecondBar = true;
    g().frmUnderMes->LBLMessage[0].Caption = "閉店中";
    mOpen_Click(g());
    EXPECT_EQ(g().HeroSprite, c.picture);
    EXPECT_EQ(g().HeroX, 1200);
    EXPECT_EQ(g().PlaceSprite, 396);
    EXPECT_EQ(g().VisitorSprite, NoSprite);
    EXPECT_EQ(g().LeaverSprite, NoSprite);
    EXPECT_EQ(g().LastVisitorSprite, NoSprite);
    EXPECT_EQ(g().EnemyName, "");
    EXPECT_EQ(g().frmUnderMes->LBLMessage[0].Caption.get(), "");
    EXPECT_TRUE(g().ShopOpen);
    EXPECT_FALSE(g().RobberCame);
    EXPECT_FALSE(g().AutoBlocked);
    EXPECT_FALSE(g().UseSecondBar);
    EXPECT_TRUE(g().frmShop->Timer1.Enabled);
    EXPECT_EQ(g().frmShop->Timer1.Interval.get(), 200);
}

INSTANTIATE_TEST_SUITE_P(Commands, OpenShop,
                         ::testing::Values(OpenCase{0, 92}, OpenCase{1, 99}, OpenCase{2, 106}, OpenCase{3, 106}),
                         q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Level", c.fieldLevel); }));

// 閉店: refused in auto mode and during the robber, a royal order, its
// collection and the swordsman; otherwise the running story is put aside
// and the shop's closing starts.
struct CloseCase {
    const char* what;
    bool autoNext;
    Long shopEvent;
    bool closes;
};

class CloseShop : public MenuTablesTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseShop, StartsTheClosingUnlessRefused) {
    const CloseCase& c = GetParam();
    Stub("frmShop.ShopClose");
    g().AutoNext = c.autoNext;
    g().ShopEventKind = c.shopEvent;
    g().StoryName = "ShopBuySell";
    g().StoryNo = 6;
    g().EventBusy = true;
    g().AnswerKey = 89;
    g().WaitingAnswer = true;
    mClose_Click(g());
    if (!c.closes) {
        EXPECT_TRUE(calls.empty()) << c.what;
        EXPECT_EQ(g().StoryName, "ShopBuySell") << c.what;
        EXPECT_FALSE(g().MenuLocked) << c.what;
        return;
    }
    EXPECT_EQ(calls, std::vector<std::string>{"frmShop.ShopClose"}) << c.what;
    EXPECT_EQ(g().StoryName, "ShopClose");
    EXPECT_EQ(g().StoryNo, 0);
    EXPECT_EQ(g().SavedStoryName, "ShopBuySell");
    EXPECT_EQ(g().SavedStoryNo, 6);
    EXPECT_EQ(g().AnswerKey, 0);
    EXPECT_FALSE(g().WaitingAnswer);
    EXPECT_TRUE(g().AutoBlocked);
    EXPECT_TRUE(g().MenuLocked);
}

INSTANTIATE_TEST_SUITE_P(Commands, CloseShop,
                         ::testing::Values(CloseCase{"no event", false, 0, true}, CloseCase{"auto mode", true, 0, false},
                                           CloseCase{"robber", false, 1, false}, CloseCase{"royal order", false, 5, false},
                                           CloseCase{"collection", false, 10, false},
                                           CloseCase{"swordsman", false, 20, false}),
                         q::test::NameBy(&CloseCase::what));

// 終了 and then No: the fight of the robber or of the lake's guardian comes
// back with the story it returns to, and so does any other story. The
// question keeps its own copy of what it interrupted, step included, so
// the story's own saved name and step are never touched.
struct QuitCase {
    Long figure;
};

class QuitFromTheMenu : public MenuTablesTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitFromTheMenu, NoGivesTheInterruptedStoryBackWhole) {
    const QuitCase& c = GetParam();
    g().EventField = "Shop";
    g().SceneFormName = "frmShop";
    g().VisitorSprite = c.figure;
    g().StoryName = "Fighting";
    g().SavedStoryName = "ShopEvent";
    g().StoryNo = 4;
    g().SavedStoryNo = 2;
    g().EventBusy = true;
    mEnd_Click(g());
    EXPECT_EQ(g().StoryName, "VBEnd");
    EXPECT_EQ(g().StoryNo, 300000);
    EXPECT_TRUE(g().GameEnding);
    EXPECT_TRUE(g().MenuLocked);
    EXPECT_TRUE(g().UseSecondBar);
    MessageInput(g(), vbKeyN, 0, InputKey);
    EXPECT_EQ(g().StoryName, "Fighting");
    EXPECT_EQ(g().StoryNo, 4);
    EXPECT_EQ(g().SavedStoryName, "ShopEvent");
    EXPECT_EQ(g().SavedStoryNo, 2);
    EXPECT_FALSE(g().GameEnding);
    EXPECT_FALSE(g().MenuLocked);
    EXPECT_FALSE(g().UseSecondBar);
}

INSTANTIATE_TEST_SUITE_P(Commands, QuitFromTheMenu,
                         ::testing::Values(QuitCase{169}, QuitCase{357}, QuitCase{146}, QuitCase{NoSprite}),
                         q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Figure", c.figure); }));

}  // namespace
}  // namespace q
