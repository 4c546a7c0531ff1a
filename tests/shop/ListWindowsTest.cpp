#include <gtest/gtest.h>

#include "CaseName.h"
#include "ShopFixture.h"
#include "core/StoryInput.h"
#include "shop/frmBag.h"
#include "shop/frmList.h"
#include "shop/frmRequest.h"
#include "shop/frmSack.h"
#include "shop/frmOthers.h"
#include "shop/frmShopArms.h"
#include "shop/frmStatus.h"
#include "shop/frmStatus2.h"
#include "shop/frmStockArms.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q::test {
namespace {

using ListWindowsTest = ListWindowTest;

// The status command is a toggle. The first call loads and shows the status page and its frame and
// makes it the current list window. The second call unloads both and clears ListName and ListForm.
TEST_F(ListWindowsTest, StatusCommandOpensThePageAboveTheBarAndClosesItAgain) {
    mStatus_Click(g());
    frmStatus& status = *g().frmStatus.peek();
    frmFrame& frame = *g().frmFrame.peek();
    ASSERT_TRUE(status.Visible);
    ASSERT_TRUE(frame.Visible);
    EXPECT_EQ(status.Left.get(), 0);
    // The page's bottom edge sits a fixed 65 * 15 above the value RGN_ScreenHeight returns. The
    // next check confirms that this spot is at or above the message bar's top.
    EXPECT_EQ(status.Top + status.Height, RGN_ScreenHeight(g()) - 65 * 15);
    EXPECT_LE(status.Top + status.Height, g().frmUnderMes->Top);  // clear of the bar
    EXPECT_EQ(g().ListTop, status.Top);
    EXPECT_EQ(g().ListLeft, 0);
    // The frame is stacked directly on the window: its bottom edge equals the window's top, which
    // is also the ListTop anchor.
    EXPECT_EQ(frame.Top + frame.Height, status.Top);
    EXPECT_EQ(frame.Left.get(), 0);
    EXPECT_EQ(g().ListName, "frmStatus");
    EXPECT_EQ(g().ListForm, &status);

    // Calling the command again while its page is open closes everything, so ListName goes back to
    // the empty string and ListForm to nullptr.
    mStatus_Click(g());
    EXPECT_FALSE(status.loaded());
    EXPECT_FALSE(frame.loaded());
    EXPECT_EQ(g().ListName, "");
    EXPECT_EQ(g().ListForm, nullptr);
}

// One row of the digit table: the key typed with Shift, the cmdFrame index whose button should get
// the focus, and the ListName of the window that opens.
struct TabKeyCase {
    char digit;
    int tab;
    const char* window;
};

class TabKeys : public ListWindowTest, public ::testing::WithParamInterface<TabKeyCase> {};

// Typing a digit (with the shift flag 1) opens that tab. Typing the same digit again closes both
// the window and the frame.
TEST_P(TabKeys, ShiftAndADigitOpenThatTabAndAgainCloseEverything) {
    const TabKeyCase& c = GetParam();
    MessageInput(g(), c.digit, 1, InputKey);
    EXPECT_EQ(g().ListName, c.window);
    ASSERT_TRUE(g().frmFrame.loaded());
    EXPECT_TRUE(g().frmFrame.peek()->Visible);
    EXPECT_EQ(host.Focused(), &g().frmFrame->cmdFrame[c.tab]);
    // Every tab opens a window of its own.
    Form* window = ListWindowForm(g(), c.window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible);
    EXPECT_EQ(g().ListForm, window);
    EXPECT_EQ(window->Top.get(), g().ListTop);
    if (c.tab != 0) {
        EXPECT_FALSE(g().frmStatus.loaded());  // the status page opened first is gone again
    }

    MessageInput(g(), c.digit, 1, InputKey);
    EXPECT_EQ(g().ListName, "");
    EXPECT_FALSE(g().frmFrame.loaded());
}

// The digits follow reading order, but button indices do not. For example, '5' opens index 8
// (frmRequest), and '6' to '9' open indices 4 to 7, because index 8 sits fourth in the tab order.
// Each case is named "Key" plus its digit.
INSTANTIATE_TEST_SUITE_P(Frame, TabKeys,
                         ::testing::Values(TabKeyCase{'1', 0, "frmStatus"}, TabKeyCase{'2', 1, "frmStatus2"},
                                           TabKeyCase{'3', 2, "frmList"}, TabKeyCase{'4', 3, "frmKeyItem"},
                                           TabKeyCase{'5', 8, "frmRequest"}, TabKeyCase{'6', 4, "frmShopArms"},
                                           TabKeyCase{'7', 5, "frmStockArms"}, TabKeyCase{'8', 6, "frmBag"},
                                           TabKeyCase{'9', 7, "frmSack"}, TabKeyCase{'0', 9, "frmOthers"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Key", c.digit); }));

TEST_F(ListWindowsTest, ShiftOMovesToTheNextTabInReadingOrder) {
    // Pairs of button index and the index that follows it in reading order. The cycle runs 0, 1,
    // 2, 3, 8, 4, 5, 6, 7, 9 and wraps from 9 back to 0, matching the tabIndex column of the
    // button table below.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 8}, {8, 4}, {4, 5},
                                         {5, 6}, {6, 7}, {7, 9}, {9, 0}};
    for (const auto& [tab, next] : cases) {
        OpenTab(tab);
        auto* window = dynamic_cast<ListWindow*>(g().ListForm);
        ASSERT_NE(window, nullptr) << tab;
        // Shift+O is sent to the window's own Form_KeyDown. The window then moves the focus to the
        // next frame button, not to a window control.
        window->Form_KeyDown(vbKeyO, vbShiftMask);
        EXPECT_EQ(host.Focused(), &g().frmFrame->cmdFrame[next]) << "from tab " << tab;
    }
    // Shift with Ctrl is not Shift+O, and a key on the warehouse's box goes
    // straight to the game.
    OpenTab(5);
    const Control* before = host.Focused();
    // With Ctrl added the modifier mask no longer equals Shift alone, so the step is not taken and
    // the focus is unchanged.
    g().frmStockArms->Form_KeyDown(vbKeyO, vbShiftMask | vbCtrlMask);
    g().frmStockArms->txtNumber.KeyDown(vbKeyO, vbShiftMask);
    EXPECT_EQ(host.Focused(), before);
}

TEST_F(ListWindowsTest, ShiftIOnTheFrameFocusesTheWindowsFirstControl) {
    mStatus_Click(g());
    g().frmFrame->Form_KeyDown(vbKeyI, vbShiftMask);
    EXPECT_EQ(host.Focused(), &g().frmStatus->TXTStatus[0]);
    OpenTab(4);
    auto& box = g().frmShopArms->txtNumber;
    // Two characters are placed in the box so that the selection length after focusing shows the
    // whole text was selected.
    box.Text = "12";
    g().frmFrame->Form_KeyDown(vbKeyI, vbShiftMask);
    EXPECT_EQ(host.Focused(), &box);
    EXPECT_EQ(box.SelLength.get(), 2);  // the box selects its text as it gets the focus
    OpenTab(9);
    g().frmFrame->Form_KeyDown(vbKeyI, vbShiftMask);
    EXPECT_EQ(host.Focused(), &g().frmOthers->OPTSpeed[0]);
    OpenTab(2);
    g().frmFrame->Form_KeyDown(vbKeyI, vbShiftMask);
    EXPECT_EQ(host.Focused(), &g().frmList->lstList);
    OpenTab(8);
    g().frmFrame->Form_KeyDown(vbKeyI, vbShiftMask);
    EXPECT_EQ(host.Focused(), &g().frmRequest->lstList[0]);
    OpenTab(7);
    g().frmFrame->Form_KeyDown(vbKeyI, vbShiftMask);
    EXPECT_EQ(host.Focused(), &g().frmSack->txtNumber);
}

// Keys the list windows do not use are forwarded to the game. With SpeedFlg at 1, 'S' on the
// status page turns it to 0. 'G' advances StoryNo by one, from 4 to 5 on the frame and from 5 to 6
// on a status text box.
TEST_F(ListWindowsTest, OtherKeysOnTheWindowsAndTheFrameAreTheGamesKeys) {
    g().SpeedFlg = 1;
    mStatus_Click(g());
    g().frmStatus->Form_KeyDown('S', 0);
    EXPECT_EQ(g().SpeedFlg, 0);
    g().StoryNo = 4;
    g().frmFrame->Form_KeyDown(vbKeyG, 0);
    EXPECT_EQ(g().StoryNo, 5);
    g().frmStatus->TXTStatus[3].KeyDown(vbKeyG, 0);
    EXPECT_EQ(g().StoryNo, 6);
}

TEST_F(ListWindowsTest, DraggingMovesTheAnchorAndTheFrameFollows) {
    mStatus_Click(g());
    const Long top = g().ListTop;
    // Queued drag offsets are scaled by 15. The move of 100, -40 shifts the anchor to ListLeft
    // 1500 (from 0) and ListTop to top - 600.
    host.QueueDrag(100, -40);
    g().frmStatus->Form_MouseMove(vbRightButton, 0, 0, 0);  // only the left button drags
    EXPECT_EQ(g().ListTop, top);
    g().frmStatus->Form_MouseMove(vbLeftButton, 0, 0, 0);
    EXPECT_EQ(g().ListLeft, 1500);
    EXPECT_EQ(g().ListTop, top - 600);
    // After the drag the window sits at the new anchor, and the frame is moved with it so that it
    // stays stacked above.
    EXPECT_EQ(g().frmStatus->Top.get(), g().ListTop);
    EXPECT_EQ(g().frmFrame->Top + g().frmFrame->Height, g().ListTop);
    EXPECT_EQ(g().frmFrame->Left.get(), g().ListLeft);

    // A label drags as the window does; the next window opens where it was left.
    host.QueueDrag(-20, 0);
    // A drag of -20 on a label changes ListLeft from 1500 to 1500 - 20 * 15 = 1200. ListTop is
    // unchanged.
    g().frmStatus->LBLStatus[2].MouseMove(vbLeftButton, 0, 0, 0);
    EXPECT_EQ(g().ListLeft, 1200);
    // A newly opened tab takes its place from the anchor the drag left, not from the default
    // position.
    OpenTab(4);
    EXPECT_EQ(g().frmShopArms->Left.get(), 1200);
    EXPECT_EQ(g().frmShopArms->Top.get(), top - 600);
    EXPECT_EQ(g().frmFrame->Top + g().frmFrame->Height, top - 600);
}

TEST_F(ListWindowsTest, DoubleClicksCloseExceptWhileAConfirmationWaits) {
    // With no window open the refresh must not load the frame.
    RefreshListWindow(g());  // nothing open: nothing happens
    EXPECT_FALSE(g().frmFrame.loaded());

    OpenTab(1);
    // While ListConfirm is set, every close and switch path below is ignored: double-clicks on
    // window and frame, CloseListWindows, a frame button and the digit '6'. frmStatus2 stays the
    // current window.
    g().ListConfirm = true;
    g().frmStatus2->Form_DblClick();
    g().frmFrame->Form_DblClick();
    CloseListWindows(g());
    g().frmFrame->cmdFrame_Click(4);
    MessageInput(g(), '6', 1, InputKey);
    EXPECT_EQ(g().ListName, "frmStatus2");
    EXPECT_TRUE(g().frmStatus2.peek()->Visible);
    EXPECT_TRUE(g().frmFrame.peek()->Visible);

    g().ListConfirm = false;
    // Once the question is gone, a double-click on one of the window's text boxes closes window
    // and frame.
    g().frmStatus2->TXTStatus[4].DblClick();
    EXPECT_EQ(g().ListName, "");
    EXPECT_FALSE(g().frmStatus2.loaded());
    EXPECT_FALSE(g().frmFrame.loaded());

    OpenTab(0);
    // A double-click on a label or on the frame closes in the same way. The tab is reopened
    // between the two checks.
    g().frmStatus->LBLStatus[0].DblClick();
    EXPECT_FALSE(g().frmStatus.loaded());
    OpenTab(0);
    g().frmFrame->Form_DblClick();
    EXPECT_FALSE(g().frmStatus.loaded());
}

// Leaving the bag tab through another frame button resets KeepSelCount and BagSel to 0 and unloads
// frmBag. The new window becomes ListForm.
TEST_F(ListWindowsTest, SwitchingTabsForgetsTheRememberedSelections) {
    OpenTab(6);
    g().KeepSelCount = 2;
    g().BagSel = 3;
    g().frmFrame->cmdFrame_Click(5);
    EXPECT_EQ(g().KeepSelCount, 0);
    EXPECT_EQ(g().BagSel, 0);
    EXPECT_FALSE(g().frmBag.loaded());
    EXPECT_EQ(g().ListForm, g().frmStockArms.peek());
}

TEST_F(ListWindowsTest, SwitchingAndClosingForgetEveryRememberedSelection) {
    // Three ways to leave the bag: another tab, CloseListWindows, and the status command. Each is
    // run twice per pass, first with ListConfirm set and then cleared.
    const std::pair<const char*, std::function<void(Game&)>> ways[] = {
        {"another tab", [](Game& g) { g.frmFrame->cmdFrame_Click(5); }},
        {"closing", [](Game& g) { CloseListWindows(g); }},
        {"the status command", [](Game& g) { mStatus_Click(g); }},
    };
    for (const auto& [way, act] : ways) {
        OpenTab(6);
        auto remember = [this] {
            g().ShopArmsSel = 2;
            g().BagSel = 3;
            g().SackSel = 4;
            g().KeepSelCount = 5;
        };
        // Nothing is forgotten while a question waits.
        remember();
        g().ListConfirm = true;
        // With a question pending the action is refused. The bag stays open and BagSel 3 and
        // KeepSelCount 5 survive.
        act(g());
        EXPECT_EQ(g().ListName, "frmBag") << way;
        EXPECT_EQ(g().BagSel, 3) << way;
        EXPECT_EQ(g().KeepSelCount, 5) << way;
        g().ListConfirm = false;
        // Without the question the bag is left, and all four remembered selections are reset to 0.
        // The window is closed at the end so the next pass starts from nothing.
        act(g());
        EXPECT_NE(g().ListName, "frmBag") << way;
        EXPECT_EQ(g().ShopArmsSel, 0) << way;
        EXPECT_EQ(g().BagSel, 0) << way;
        EXPECT_EQ(g().SackSel, 0) << way;
        EXPECT_EQ(g().KeepSelCount, 0) << way;
        CloseListWindows(g());
    }
}

// The frame's buttons by index: caption, tool tip, the window each opens
// and its place in the tab order.
TEST_F(ListWindowsTest, EachTabButtonWithItsCaptionTipAndWindow) {
    const struct {
        int index;
        const char* caption;
        const char* tip;
        const char* window;
        int tabIndex;
    } tabs[] = {
        {0, "状態1", "ステータス１を表示します", "frmStatus", 0},
        {1, "状態2", "ステータス２を表示します", "frmStatus2", 1},
        {2, "事典", "店に持ち帰ったことのある武具の一覧です", "frmList", 2},
        {3, "貴重品", "貴重品の一覧です", "frmKeyItem", 3},
        {8, "依頼/株", "依頼品や持ち株の一覧です", "frmRequest", 4},
        {4, "売り物", "店に置いてある武具の一覧です", "frmShopArms", 5},
        {5, "倉庫", "倉庫に置いてある武具の一覧です", "frmStockArms", 6},
        {6, "武具鞄", "鞄に入っている武具の一覧です", "frmBag", 7},
        {7, "道具袋", "袋に入っている道具の一覧です", "frmSack", 8},
        {9, "その他", "いろいろな設定を変更できます", "frmOthers", 9},
    };
    mStatus_Click(g());
    for (const auto& t : tabs) {
        const CommandButton& b = g().frmFrame->cmdFrame[t.index];
        EXPECT_EQ(b.Caption.get(), t.caption) << t.index;
        // The tool tip text is stored with surrounding double quotes, so the expected value wraps
        // the plain tip in them.
        EXPECT_EQ(b.ToolTipText.get(), std::string("\"") + t.tip + "\"") << t.index;
        EXPECT_EQ(b.TabIndex.get(), t.tabIndex) << t.index;
        // Clicking each button in turn switches straight from the previous tab, with no closing in
        // between.
        g().frmFrame->cmdFrame_Click(t.index);
        EXPECT_EQ(g().ListName, t.window) << t.index;
        EXPECT_EQ(g().ListForm, ListWindowForm(g(), t.window)) << t.index;
        // The frame and every window it opens carry the same caption.
        EXPECT_EQ(g().frmFrame->Caption.get(), "+++ Quorvane +++");
        EXPECT_EQ(g().ListForm->Caption.get(), "+++ Quorvane +++") << t.window;
    }
}

}  // namespace
}  // namespace q::test
