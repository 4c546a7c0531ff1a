/*
 * Tests for the display (frmShopArms, tab 4), warehouse (frmStockArms, tab 5) and bag (frmBag, tab
 * 6) list windows. The fixture's Set helpers fill a container as (arm, pieces) rows, and Shop(),
 * Stock() and Bag() read them back; Bar() is the status line compared with the texts below. A move
 * takes what fits, row by row, into a target with limited room. A dump either asks first and
 * answers through MessageInput, or acts at once. Afterwards the rows a dump only partly emptied
 * are selected again from KeepSel and KeepSelCount, but only in the scenes the reselect table
 * allows.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "ShopFixture.h"
#include "core/Inventory.h"
#include "core/StoryInput.h"
#include "shop/frmBag.h"
#include "shop/frmShopArms.h"
#include "shop/frmStockArms.h"

namespace q::test {
namespace {

constexpr const char* Moved = "選択された武具を移動しました";
// MovedFull is the Moved text and the Full text joined by a sentence break; the Moves table uses
// it when the room ran out part way.
constexpr const char* MovedFull = "選択された武具を移動しました。移動先が一杯で、これ以上は入りません";
constexpr const char* Full = "移動先が一杯で、これ以上は入りません";
// Asked stays on the status line while a dump waits for an answer; Dumped follows a dump that went
// ahead.
constexpr const char* Asked = "本当に捨てますか？ [捨てる(Y)] [やめる(N/G)]";
constexpr const char* Dumped = "選択された武具を捨てました";

class ArmsWindowsTest : public ListWindowTest {
protected:
    frmShopArms& Display() { return g().frmShopArms.get(); }
    frmStockArms& Warehouse() { return g().frmStockArms.get(); }
    frmBag& BagWindow() { return g().frmBag.get(); }
    // Rows are 1-based as in ListView. The selection is cleared first, so only the given rows end
    // up selected.
    static void Pick(ListView& list, const std::vector<int>& rows) {
        list.UnselectAll();
        for (int r : rows) list.SetSelected(r, true);
    }
};

TEST_F(ArmsWindowsTest, ListsShowTheContainersRowsWithTheirColumns) {
    g().AllArms[2].LArmsSetPrice = 1200;
    // Arm 2 with 1234 pieces is the first row. Its pieces show with a thousands separator, and the
    // row's Tag is the arm number as text.
    SetShop({{2, 1234}, {0, 1}});
    OpenTab(4);
    ListView& list = Display().lstList;
    ASSERT_EQ(list.ColumnHeaders().size(), 4u);
    EXPECT_EQ(list.ColumnHeaders()[2].Text, "売値");
    EXPECT_EQ(list.ColumnHeaders()[0].Width, 1400);
    EXPECT_TRUE(list.MultiSelect);
    EXPECT_FALSE(list.HideSelection);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1).Text, "木の盾");
    EXPECT_EQ(list.Item(1).SubItem(1), "1,234");
    EXPECT_EQ(list.Item(1).SubItem(2), "1,200");
    EXPECT_EQ(list.Item(1).SubItem(3), "60");
    EXPECT_EQ(list.Item(1).Tag, "2");
    // Building the list selects the first row and scrolls it into view.
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(list.VisibleRow(), 1);

    SetStock({{3, 2}});
    OpenTab(5);
    ASSERT_EQ(Warehouse().lstList.ColumnHeaders().size(), 2u);
    EXPECT_EQ(Warehouse().lstList.ColumnHeaders()[0].Width, 2100);
    EXPECT_EQ(Warehouse().lstList.Item(1).Text, "フライパン");
}

struct ControlText {
    const char* what;
    int tab;
    // The control is fetched through the game after OpenTab, so each case reaches the window's
    // current instance.
    std::function<Control&(Game&)> control;
    std::string text;  // the caption, or the box's text
    std::string tip;
};

class ControlTexts : public ArmsWindowsTest, public ::testing::WithParamInterface<ControlText> {};

TEST_P(ControlTexts, CaptionAndToolTip) {
    const ControlText& c = GetParam();
    OpenTab(c.tab);
    Control& control = c.control(g());
    // The casts pick which text the control carries: a Caption for labels and buttons, Text for
    // boxes.
    if (auto* label = dynamic_cast<Label*>(&control)) EXPECT_EQ(label->Caption.get(), c.text) << c.what;
    if (auto* box = dynamic_cast<TextBox*>(&control)) EXPECT_EQ(box->Text.get(), c.text) << c.what;
    if (auto* button = dynamic_cast<CommandButton*>(&control)) EXPECT_EQ(button->Caption.get(), c.text) << c.what;
    // The tooltip is stored wrapped in double quotes.
    EXPECT_EQ(control.ToolTipText.get(), "\"" + c.tip + "\"") << c.what;
}

const char* const BoxTip = "「倉庫」「捨てる」を行いたい個数を入力します";
const char* const StockTip = "「店」「鞄」「捨てる」を行いたい個数を入力します";

INSTANTIATE_TEST_SUITE_P(
    Arms, ControlTexts,
    ::testing::Values(
        ControlText{"display label", 4, [](Game& g) -> Control& { return g.frmShopArms->lblNumber; }, "個数：",
                    "個数を入力します"},
        ControlText{"display box", 4, [](Game& g) -> Control& { return g.frmShopArms->txtNumber; }, "1",
                    "「値付け」時には値段（-50%～50%）を、「捨てる」時には個数を入力します"},
        ControlText{"display move", 4, [](Game& g) -> Control& { return g.frmShopArms->cmdMove; }, "倉庫",
                    "選択した武具を倉庫に移動します"},
        ControlText{"warehouse label", 5, [](Game& g) -> Control& { return g.frmStockArms->lblNumber; }, "個数：",
                    StockTip},
        ControlText{"warehouse box", 5, [](Game& g) -> Control& { return g.frmStockArms->txtNumber; }, "1", StockTip},
        ControlText{"warehouse to the display", 5, [](Game& g) -> Control& { return g.frmStockArms->cmdMove[0]; }, "店",
                    "選択した武具を店に移動します"},
        ControlText{"warehouse to the bag", 5, [](Game& g) -> Control& { return g.frmStockArms->cmdMove[1]; }, "鞄",
                    "選択した武具をかばんに移動します"},
        ControlText{"warehouse dump", 5, [](Game& g) -> Control& { return g.frmStockArms->cmdDump; }, "捨てる",
                    "選択した武具を捨てます"},
        ControlText{"bag label", 6, [](Game& g) -> Control& { return g.frmBag->lblNumber; }, "個数：", BoxTip},
        ControlText{"bag box", 6, [](Game& g) -> Control& { return g.frmBag->txtNumber; }, "1", BoxTip},
        ControlText{"bag move", 6, [](Game& g) -> Control& { return g.frmBag->cmdMove; }, "倉庫",
                    "選択した武具を倉庫へ移動させます"},
        ControlText{"bag dump", 6, [](Game& g) -> Control& { return g.frmBag->cmdDump; }, "捨てる",
                    "選択した武具を捨てます"}),
    q::test::NameBy(&ControlText::what));

struct MoveCase {
    const char* what;
    std::vector<Pieces> display;
    std::vector<int> selected;
    const char* box;
    // The warehouse starts with 10 pieces of arm 9 and a NowMaxStock of 10 + stockRoom, so exactly
    // stockRoom pieces are free.
    Long stockRoom;  // pieces free in the warehouse, which holds arm 9
    std::vector<Pieces> displayAfter;
    std::vector<Pieces> stockAfter;
    const char* line;
    const char* boxAfter;
};

class Moves : public ArmsWindowsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, TakeWhatFitsRowByRow) {
    const MoveCase& c = GetParam();
    g().HaveShop = g().HaveShopNum = 0;
    for (const auto& [arm, n] : c.display) {
        // The display is filled directly, so HaveShop and HaveShopNum are kept in step with the
        // entries here.
        g().MyShopArms[size_t(g().HaveShop++)] = {arm, n};
        g().HaveShopNum += n;
    }
    SetStock({{9, 10}});
    g().NowMaxStock = 10 + c.stockRoom;
    OpenTab(4);
    Pick(Display().lstList, c.selected);
    Display().txtNumber.Text = c.box;
    // Worked case: room 6, box 4, rows A 5, B 3 and C 4 all selected. A gives 4, leaving room 2. B
    // gives the 2 that fit and keeps 1. C finds no room and stays 4, and the line reads MovedFull.
    // With room 11, A gives 4 and B and C go whole; rows emptied this way leave the display.
    Display().cmdMove_Click();
    EXPECT_EQ(Shop(), c.displayAfter) << c.what;
    EXPECT_EQ(Stock(), c.stockAfter) << c.what;
    EXPECT_EQ(Bar(), c.line) << c.what;
    // A box of "0" or "" counts as 1 and is rewritten to "1"; "007" is rewritten to "7".
    EXPECT_EQ(Display().txtNumber.Text.get(), c.boxAfter) << c.what;
    Long held = 0;
    for (const auto& [arm, n] : Shop()) held += n;
    // HaveShopNum must equal the sum of the rows left, and NoClick returns to the 0 it had.
    EXPECT_EQ(g().HaveShopNum, held) << c.what;
    EXPECT_EQ(g().NoClick, 0) << c.what;
    EXPECT_EQ(Display().lstList.Count(), g().HaveShop) << "the list is rebuilt: " << c.what;
}

// Arms 0, 1 and 2 stand for the rows A, B and C.
INSTANTIATE_TEST_SUITE_P(
    Arms, Moves,
    ::testing::Values(
        MoveCase{"room for 6: B gives what is left", {{0, 5}, {1, 3}, {2, 4}}, {1, 2, 3}, "4", 6,
                 {{0, 1}, {1, 1}, {2, 4}}, {{9, 10}, {0, 4}, {1, 2}}, MovedFull, "4"},
        MoveCase{"room for 4: B finds none and stays whole", {{0, 5}, {1, 3}, {2, 4}}, {1, 2, 3}, "4", 4,
                 {{0, 1}, {1, 3}, {2, 4}}, {{9, 10}, {0, 4}}, MovedFull, "4"},
        MoveCase{"filling the room exactly is no shortage", {{0, 5}, {1, 3}, {2, 4}}, {1, 2, 3}, "4", 11,
                 {{0, 1}}, {{9, 10}, {0, 4}, {1, 3}, {2, 4}}, Moved, "4"},
        MoveCase{"nothing selected moves nothing", {{0, 5}, {1, 3}}, {}, "1", 6, {{0, 5}, {1, 3}}, {{9, 10}},
                 Moved, "1"},
        MoveCase{"only the selected rows", {{0, 5}, {1, 3}, {2, 4}}, {2}, "2", 6, {{0, 5}, {1, 1}, {2, 4}},
                 {{9, 10}, {1, 2}}, Moved, "2"},
        MoveCase{"a row of 5 with box 5 goes whole", {{0, 5}}, {1}, "5", 20, {}, {{9, 10}, {0, 5}}, Moved, "5"},
        MoveCase{"a row of 5 with box 7 goes whole", {{0, 5}}, {1}, "7", 20, {}, {{9, 10}, {0, 5}}, Moved, "7"},
        MoveCase{"a row of 5 with box 3 keeps 2", {{0, 5}}, {1}, "3", 20, {{0, 2}}, {{9, 10}, {0, 3}}, Moved, "3"},
        MoveCase{"more of an arm the warehouse holds", {{9, 4}}, {1}, "9", 20, {}, {{9, 14}}, Moved, "9"},
        MoveCase{"box 0 counts as 1", {{0, 5}}, {1}, "0", 20, {{0, 4}}, {{9, 10}, {0, 1}}, Moved, "1"},
        MoveCase{"an empty box counts as 1", {{0, 5}}, {1}, "", 20, {{0, 4}}, {{9, 10}, {0, 1}}, Moved, "1"},
        MoveCase{"007 is 7", {{0, 9}}, {1}, "007", 20, {{0, 2}}, {{9, 10}, {0, 7}}, Moved, "7"},
        MoveCase{"a full warehouse takes nothing", {{0, 5}}, {1}, "3", 0, {{0, 5}}, {{9, 10}}, Full, "3"},
        MoveCase{"an empty display says nothing", {}, {}, "3", 6, {}, {{9, 10}}, "", "3"},
        MoveCase{"a full warehouse is told before an empty display", {}, {}, "3", 0, {}, {{9, 10}}, Full, "3"}),
    q::test::NameBy(&MoveCase::what));

TEST_F(ArmsWindowsTest, AMoveGivesTheClickGateBackAsItWas) {
    for (Long stockRoom : {Long(0), Long(5)}) {  // full, and with room
        SetShop({{0, 5}});
        SetStock({{9, 10}});
        g().NowMaxStock = 10 + stockRoom;
        OpenTab(4);
        // The move gives NoClick back as it found it, whether the warehouse was full or not.
        g().NoClick = NoClickRight;
        Display().cmdMove_Click();
        EXPECT_EQ(g().NoClick, NoClickRight) << stockRoom;
    }
}

TEST_F(ArmsWindowsTest, AWarehouseAboveItsCapacityCountsAsFull) {
    SetShop({{0, 5}});
    // 12 pieces against room for 10: room below zero counts as full, and the Full line is shown
    // with nothing moved.
    SetStock({{9, 12}});
    g().NowMaxStock = 10;
    OpenTab(4);
    Display().cmdMove_Click();
    EXPECT_EQ(Bar(), Full);
    EXPECT_EQ(Shop(), (std::vector<Pieces>{{0, 5}}));
    EXPECT_EQ(Stock(), (std::vector<Pieces>{{9, 12}}));
}

TEST_F(ArmsWindowsTest, WarehouseMovesToTheDisplayAndTheBag) {
    SetStock({{0, 3}, {1, 2}});
    SetBag({{4, 19}});
    OpenTab(5);
    Pick(Warehouse().lstList, {1, 2});
    Warehouse().txtNumber.Text = "2";
    // Index 1 moves to the bag and index 0 to the display. The box asks for 2, but the bag takes
    // one, so arm 0 keeps 2 and the line reads MovedFull.
    Warehouse().cmdMove_Click(1);  // the bag has room for one piece
    EXPECT_EQ(Bag(), (std::vector<Pieces>{{4, 19}, {0, 1}}));
    EXPECT_EQ(Stock(), (std::vector<Pieces>{{0, 2}, {1, 2}}));
    EXPECT_EQ(Bar(), MovedFull);
    Pick(Warehouse().lstList, {2});
    // Box 2 takes both pieces of arm 1, so its warehouse row goes and a new display entry is made.
    Warehouse().cmdMove_Click(0);
    EXPECT_EQ(Shop(), (std::vector<Pieces>{{1, 2}}));
    EXPECT_EQ(Stock(), (std::vector<Pieces>{{0, 2}}));
    EXPECT_TRUE(g().AllArms[1].LArmsList);  // a new entry on display lists the arm
}

TEST_F(ArmsWindowsTest, TheBoxTakesThreeDigitsAndEnterGoesToAButton) {
    SetStock({{0, 3}});
    OpenTab(5);
    TextBox& box = Warehouse().txtNumber;
    box.SetFocus();  // selects "1"
    // Only digits are taken, and no more than three, so "12a3-4" gives "123".
    for (char ch : std::string("12a3-4")) box.Type(ch);
    EXPECT_EQ(box.Text.get(), "123");
    // Key 8 deletes the last digit.
    box.Type(8);
    EXPECT_EQ(box.Text.get(), "12");
    box.SelectAll();
    box.Type('9');
    EXPECT_EQ(box.Text.get(), "9");
    // Enter moves focus to the first enabled button; the box keeps its text.
    box.Type(13);
    EXPECT_EQ(host.Focused(), &Warehouse().cmdMove[0]);
    EXPECT_EQ(box.Text.get(), "9");

    // With the shop open no button is enabled: Enter leaves the focus in the box.
    g().ShopOpen = true;
    RefreshListWindow(g());
    box.SetFocus();
    box.Type(13);
    EXPECT_EQ(host.Focused(), &box);
}

struct ButtonCase {
    const char* what;
    const char* scene;
    const char* eventField;
    bool shopOpen, eventBusy, onceStop, gameEnding;
    bool displayMove, stockButtons, bagMove, bagDump;
};

class ButtonsByScene : public ArmsWindowsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonsByScene, FollowThePlace) {
    const ButtonCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().EventField = c.eventField;
    g().ShopOpen = c.shopOpen;
    g().EventBusy = c.eventBusy;
    g().OnceStop = c.onceStop;
    g().GameEnding = c.gameEnding;
    OpenTab(4);
    // Read from the table: only the closed shop enables every button. The town board and a pause
    // without a find enable the bag's dump alone. An open shop, the quit question, a facility talk
    // and walking enable none.
    EXPECT_EQ(bool(Display().cmdMove.Enabled), c.displayMove) << c.what;
    OpenTab(5);
    for (CommandButton* b : {&Warehouse().cmdMove[0], &Warehouse().cmdMove[1], &Warehouse().cmdDump})
        EXPECT_EQ(bool(b->Enabled), c.stockButtons) << c.what << " " << b->path();
    OpenTab(6);
    EXPECT_EQ(bool(BagWindow().cmdMove.Enabled), c.bagMove) << c.what;
    EXPECT_EQ(bool(BagWindow().cmdDump.Enabled), c.bagDump) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Arms, ButtonsByScene,
    ::testing::Values(ButtonCase{"closed shop", "frmShop", "Shop", false, false, false, false, true, true, true, true},
                      ButtonCase{"open shop", "frmShop", "Shop", true, false, false, false, false, false, false, false},
                      ButtonCase{"quit question", "frmShop", "Shop", false, false, false, true, false, false, false, false},
                      ButtonCase{"town board", "frmEvent", "Board", false, false, false, false, false, false, false, true},
                      ButtonCase{"facility talk", "frmEvent", "Item", false, true, false, false, false, false, false, false},
                      ButtonCase{"walking", "frmField", "", false, false, false, false, false, false, false, false},
                      ButtonCase{"paused", "frmField", "", false, false, true, false, false, false, false, true},
                      ButtonCase{"paused, a find talked", "frmField", "", false, true, true, false, false, false, false, false}),
    q::test::NameBy(&ButtonCase::what));

struct ReselectCase {
    const char* what;
    int tab;  // 5 the warehouse, 6 the bag
    const char* scene;
    bool shopOpen, onceStop;
    bool kept;  // the rows a dump left are selected again
};

class ReselectByScene : public ArmsWindowsTest, public ::testing::WithParamInterface<ReselectCase> {};

// The rows a dump left in place are selected again only in the window's dump
// state; anywhere else a rebuild forgets them and selects the first row.
TEST_P(ReselectByScene, OnlyInTheWindowsDumpState) {
    const ReselectCase& c = GetParam();
    SetStock({{0, 1}, {1, 2}, {2, 3}});
    SetBag({{0, 1}, {1, 2}, {2, 3}});
    OpenTab(c.tab);
    g().SceneFormName = c.scene;
    g().ShopOpen = c.shopOpen;
    g().OnceStop = c.onceStop;
    // KeepSel and KeepSelCount are set by hand, standing in for a dump that partly emptied rows 2
    // and 3.
    g().KeepSel = {2, 3};
    g().KeepSelCount = 2;
    RefreshListWindow(g());
    ListView& list = c.tab == 5 ? Warehouse().lstList : BagWindow().lstList;
    EXPECT_EQ(list.SelectedRows(), (c.kept ? std::vector<int>{2, 3} : std::vector<int>{1})) << c.what;
    // When the rows are not kept, KeepSelCount is cleared as well as the selection. The bag keeps
    // them on the board and in a pause, and the warehouse only in the closed shop.
    EXPECT_EQ(g().KeepSelCount, c.kept ? 2 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Arms, ReselectByScene,
    ::testing::Values(ReselectCase{"warehouse, closed shop", 5, "frmShop", false, false, true},
                      ReselectCase{"warehouse, open shop", 5, "frmShop", true, false, false},
                      ReselectCase{"warehouse, town board", 5, "frmEvent", false, false, false},
                      ReselectCase{"warehouse, paused field", 5, "frmField", false, true, false},
                      ReselectCase{"bag, closed shop", 6, "frmShop", false, false, true},
                      ReselectCase{"bag, open shop", 6, "frmShop", true, false, false},
                      ReselectCase{"bag, town board", 6, "frmEvent", false, false, true},
                      ReselectCase{"bag, paused field", 6, "frmField", false, true, true},
                      ReselectCase{"bag, walking", 6, "frmField", false, false, false}),
    q::test::NameBy(&ReselectCase::what));

class Dumps : public ArmsWindowsTest {
protected:
    // The warehouse with rows of 1, 3, 1 and 4 pieces, all selected, box 2.
    void AskAboutFourRows() {
        // With box 2, the rows of 1 and 1 piece are emptied and leave, 3 becomes 1 and 4 becomes
        // 2. That is the {1, 1}, {3, 2} the dump tests expect.
        SetStock({{0, 1}, {1, 3}, {2, 1}, {3, 4}});
        OpenTab(5);
        Pick(Warehouse().lstList, {1, 2, 3, 4});
        Warehouse().txtNumber.Text = "2";
        Warehouse().cmdDump_Click();
    }
};

TEST_F(Dumps, AskFirstAndOnlyYesThrowsAway) {
    g().LastMessage = "イザベラ：さて、何をしようかしら";
    // N, Enter and G each cancel the dump; only Y throws the pieces away.
    const std::pair<int, const char*> answers[] = {{vbKeyN, "N"}, {vbKeyReturn, "Enter"}, {vbKeyG, "G"}, {vbKeyY, "Y"}};
    for (const auto& [key, name] : answers) {
        AskAboutFourRows();
        EXPECT_EQ(Bar(), Asked) << name;
        EXPECT_TRUE(g().ListConfirm);
        EXPECT_EQ(g().StoryName, "StockDump");
        EXPECT_EQ(g().StoryNo, StoryWaitNo);
        EXPECT_TRUE(g().AutoBlocked);
        // While the question waits, the list, box and dump button are off, auto mode is blocked
        // and NoClick is NoClickRight.
        EXPECT_EQ(g().NoClick, NoClickRight);
        EXPECT_FALSE(Warehouse().lstList.Enabled);
        EXPECT_FALSE(Warehouse().txtNumber.Enabled);
        EXPECT_FALSE(Warehouse().cmdDump.Enabled);
        // The answer comes as a player gives it, through the game's input.
        MessageInput(g(), key, 0, InputKey);
        EXPECT_FALSE(g().ListConfirm) << name;
        EXPECT_EQ(g().StoryName, "") << name;
        EXPECT_EQ(g().StoryNo, 0) << name;
        EXPECT_EQ(g().NoClick, 0) << name;
        EXPECT_FALSE(g().AutoBlocked) << name;
        EXPECT_TRUE(Warehouse().lstList.Enabled) << name;
        EXPECT_TRUE(Warehouse().cmdDump.Enabled) << name;
        // A cancel restores the status text shown before the question, and all four rows stay
        // selected.
        if (key != vbKeyY) {
            EXPECT_EQ(Stock(), (std::vector<Pieces>{{0, 1}, {1, 3}, {2, 1}, {3, 4}})) << name;
            EXPECT_EQ(Bar(), "イザベラ：さて、何をしようかしら") << name;
            EXPECT_EQ(Warehouse().lstList.SelectedRows(), (std::vector<int>{1, 2, 3, 4})) << name;
        } else {
            EXPECT_EQ(Stock(), (std::vector<Pieces>{{1, 1}, {3, 2}}));
            EXPECT_EQ(Bar(), Dumped);
        }
    }
}

TEST_F(Dumps, WithoutConfirmationAtOnceAndThePartlyDumpedRowsAreSelectedAgain) {
    // With DBUFLG false, the dump acts at once and starts no story, so the StoryName set before
    // survives.
    g().DBUFLG = false;
    g().StoryName = "ShopBuySell";
    AskAboutFourRows();
    EXPECT_EQ(g().StoryName, "ShopBuySell");  // no question, no story
    EXPECT_EQ(Bar(), Dumped);
    EXPECT_EQ(Stock(), (std::vector<Pieces>{{1, 1}, {3, 2}}));
    EXPECT_EQ(g().KeepSelCount, 2);
    EXPECT_EQ(Warehouse().lstList.SelectedRows(), (std::vector<int>{1, 2}));
    // 1 + 2 pieces are left, and both partly dumped rows are selected again as rows 1 and 2.
    EXPECT_EQ(g().HaveStockNum, 3);

    // A second dump counts its rows afresh.
    Pick(Warehouse().lstList, {1, 2});
    Warehouse().txtNumber.Text = "1";
    // Box 1 empties {1, 1} and leaves {3, 1}. Only that row was partly dumped, so only row 1 is
    // selected.
    Warehouse().cmdDump_Click();
    EXPECT_EQ(Stock(), (std::vector<Pieces>{{3, 1}}));
    EXPECT_EQ(Warehouse().lstList.SelectedRows(), (std::vector<int>{1}));

    // Out of the dump state (the shop opened) the first row is selected instead.
    SetStock({{0, 4}, {1, 4}});
    g().KeepSelCount = 1;
    g().KeepSel = {2};
    // With the shop open, the dump state is over: the first row is selected and KeepSelCount is
    // cleared.
    g().ShopOpen = true;
    RefreshListWindow(g());
    EXPECT_EQ(Warehouse().lstList.SelectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(g().KeepSelCount, 0);
}

TEST_F(Dumps, TheQuestionSurvivesARebuildAndDumpsWhatWasAsked) {
    AskAboutFourRows();
    // A setting key rebuilds the open window while the question waits; so
    // does a new arm put into the warehouse meanwhile.
    MessageInput(g(), 'S', 0, InputKey);
    // Arm 7 is added to the warehouse while the question waits. StockArmsChange returns true when
    // it fits.
    ASSERT_TRUE(StockArmsChange(g(), 7, 0, false, 1));
    RefreshListWindow(g());
    EXPECT_TRUE(g().ListConfirm);
    EXPECT_FALSE(Warehouse().lstList.Enabled);
    EXPECT_FALSE(Warehouse().cmdMove[0].Enabled);
    EXPECT_EQ(Warehouse().lstList.SelectedRows(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Bar(), Asked);
    // The frame still refuses to switch.
    MessageInput(g(), '6', 1, InputKey);
    EXPECT_EQ(g().ListName, "frmStockArms");

    MessageInput(g(), vbKeyY, 0, InputKey);
    // Y dumps only the four rows that were asked about. The new arm 7 is left whole, and rows 1
    // and 2 are selected again.
    EXPECT_EQ(Stock(), (std::vector<Pieces>{{1, 1}, {3, 2}, {7, 1}}));
    EXPECT_EQ(Warehouse().lstList.SelectedRows(), (std::vector<int>{1, 2}));
}

TEST_F(Dumps, ManyPartlyDumpedRowsAreAllSelectedAgain) {
    g().DBUFLG = false;
    // A room of 1000 holds the 80 × 3 = 240 pieces put in below.
    g().NowMaxStock = 1000;
    for (Long arm = 0; arm < 80; ++arm) ASSERT_TRUE(StockArmsChange(g(), arm, 0, false, 3));
    OpenTab(5);
    for (int r = 1; r <= 80; ++r) Warehouse().lstList.SetSelected(r, true);
    // The box keeps its default of 1, so each of the 80 rows keeps 2 pieces, 160 in all, and all
    // 80 rows are selected again.
    Warehouse().cmdDump_Click();
    EXPECT_EQ(g().KeepSelCount, 80);
    EXPECT_EQ(Warehouse().lstList.SelectedRows().size(), 80u);
    EXPECT_EQ(g().HaveStockNum, 160);
}

TEST_F(Dumps, TheBagOnTheBoardKeepsAutoModeBlocked) {
    g().SceneFormName = "frmEvent";
    g().EventField = "Board";
    g().SavedStoryName = "BoardEvent";
    SetBag({{0, 2}, {1, 1}});
    OpenTab(6);
    Pick(BagWindow().lstList, {2});
    BagWindow().cmdDump_Click();
    EXPECT_EQ(g().StoryName, "BagDump");
    // G cancels the dump. With the board's story saved in SavedStoryName, auto mode stays blocked
    // and the bag's move button stays off.
    MessageInput(g(), vbKeyG, 0, InputKey);  // the default: keep them
    EXPECT_EQ(Bag(), (std::vector<Pieces>{{0, 2}, {1, 1}}));
    EXPECT_TRUE(g().AutoBlocked);
    EXPECT_FALSE(BagWindow().cmdMove.Enabled);  // away from the shop it stays off after a cancel
    BagWindow().cmdDump_Click();
    // This time Y is given through KeyToClick and dumps the one piece of row 2, and auto mode is
    // still blocked.
    KeyToClick(g(), vbKeyY);
    EXPECT_EQ(Bag(), (std::vector<Pieces>{{0, 2}}));
    EXPECT_TRUE(g().AutoBlocked);
}

TEST_F(Dumps, AnEmptyContainerAsksNothing) {
    SetStock({});
    OpenTab(5);
    g().AutoBlocked = true;
    // An empty warehouse asks nothing and shows nothing, and the AutoBlocked set before the click
    // is cleared.
    Warehouse().cmdDump_Click();
    EXPECT_FALSE(g().ListConfirm);
    EXPECT_EQ(g().StoryName, "");
    EXPECT_EQ(Bar(), "");
    EXPECT_FALSE(g().AutoBlocked);
}

}  // namespace
}  // namespace q::test
