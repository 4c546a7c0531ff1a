/*
 * Keeps the one open list window and the tab frame above it in step with the game. Refreshing
 * reruns the window's Form_Load. Closing clears the remembered selections and unloads the frame
 * and then the window. Dragging copies the window's position into ListTop and ListLeft and sets
 * the frame on top of it. ListWindow gives every list window the same caption, mouse passing and
 * Shift+O handling, and a yes/no question on the message bar: AskFirst saves the running story
 * name into `before`, and DumpAnswer puts it back.
 */
#include "shop/ListWindows.h"

#include "core/Message.h"
#include "core/StoryInput.h"
#include "shop/frmFrame.h"

namespace q {

namespace {

// Indexed by tab number, not by position in TabOrder: tab 8 is "frmRequest", which TabOrder reads
// fifth.
constexpr std::array<const char*, 10> TabWindows{
    "frmStatus",  "frmStatus2",   "frmList", "frmKeyItem", "frmShopArms",
    "frmStockArms", "frmBag", "frmSack", "frmRequest", "frmOthers",
};

}  // namespace

void RefreshListWindow(Game& g) {
    if (g.ListName.empty()) return;
    if (Form* f = g.app.find(g.ListName); f && f->loaded()) f->Form_Load();
}

void CloseListWindows(Game& g) {
    // The window's question is still on the bar, so closing is refused until it has been answered.
    if (g.ListConfirm) return;
    // The form is looked up before ListName is cleared, because the name is the only way to reach
    // it.
    Form* open = g.ListName.empty() ? nullptr : g.app.find(g.ListName);
    g.ListName.clear();
    g.ShopArmsSel = 0;
    g.BagSel = 0;
    g.SackSel = 0;
    g.KeepSelCount = 0;
    g.frmFrame.Unload();
    if (open) open->Unload();
    g.ListForm = nullptr;
}

void PlaceFrame(Game& g, Long top, Long left) {
    frmFrame& frame = g.frmFrame.get();
    // The frame's bottom edge meets the window's top. For example, a window top of 3000 and a
    // frame height of 495 give a frame top of 2505.
    frame.Top = top - frame.Height;
    frame.Left = left;
}

void DragListWindow(Game& g, int Button) {
    if (Button != vbLeftButton || !g.ListForm || !g.ListForm->loaded()) return;
    // The list keeps the window's place and the frame comes along: after
    // each step, which may come after this returns (the desktop moves the
    // window), and once more when it returns.
    auto follow = [game = &g, window = g.ListForm] {
        if (game->ListForm != window || !window->loaded()) return;  // closed while it was dragged
        game->ListTop = window->Top;
        game->ListLeft = window->Left;
        if (game->frmFrame.loaded()) PlaceFrame(*game, game->ListTop, game->ListLeft);
    };
    g.host.DragForm(*g.ListForm, follow);
    // Catches the place where the window was let go, whether or not DragForm ran the callback for
    // the last step.
    follow();
}

int NextTab(int tab) {
    // Tab 3 sits at index 3, so the next is TabOrder[4] = 8. Tab 9 wraps around to TabOrder[0] =
    // 0. A tab that is not in the order also gives TabOrder[0].
    for (size_t i = 0; i < TabOrder.size(); ++i)
        if (TabOrder[i] == tab) return TabOrder[(i + 1) % TabOrder.size()];
    return TabOrder[0];
}

// A tab outside 0 to 9 gives an empty name instead of reading past the array.
const char* TabWindow(int tab) { return tab >= 0 && tab < int(TabWindows.size()) ? TabWindows[size_t(tab)] : ""; }

Form* ListWindowForm(Game& g, const std::string& name) { return g.FindForm(name); }

void FocusFrameTab(Game& g, int tab) {
    // The range 0 to 9 matches the frame's ten cmdFrame buttons.
    if (tab < 0 || tab > 9 || !g.frmFrame.loaded()) return;
    g.frmFrame->cmdFrame[tab].SetFocus();
}

ListWindow::ListWindow(Game& game, std::string name, int tab) : GameForm(game, std::move(name)), tab_(tab) {}

void ListWindow::AskFirst(const char* story, std::string& before, std::string_view question, std::string_view doIt) {
    Game& g = game;
    // ListConfirm marks the bar's question as the list window's, which CloseListWindows checks.
    // AutoBlocked keeps auto mode from answering it.
    g.ListConfirm = true;
    g.StoryNo = StoryWaitNo;
    g.AnswerKey = AnswerNone;
    g.WaitingAnswer = true;
    g.AutoBlocked = true;
    before = g.StoryName;
    g.StoryName = story;
    g.NoClick = NoClickRight;
    ShowMessage(g, question, doIt, "やめる", false);
}

bool ListWindow::DumpAnswer(const std::string& before) {
    Game& g = game;
    // The answer is read before AnswerKey is reset below, and the saved story name goes back with
    // its number at 0.
    const bool yes = g.AnswerKey == AnswerYes;
    g.StoryName = before;
    g.StoryNo = 0;
    g.AnswerKey = AnswerNone;
    return yes;
}

void ListWindow::DesignWindow(int width, int height) {
    Caption = "+++ Quorvane +++";
    Width = width;
    Height = height;
}

void ListWindow::PassMouse(Control& c, bool drag) {
    // The double click is always passed on, while the drag is passed only when asked for.
    if (drag) c.MouseMove = [this](int button, int shift, int x, int y) { Form_MouseMove(button, shift, x, y); };
    c.DblClick = [this] { Form_DblClick(); };
}

void ListWindow::Form_DblClick() { CloseListWindows(game); }

void ListWindow::Form_MouseMove(int Button, int, int, int) { DragListWindow(game, Button); }

void ListWindow::Form_KeyDown(int KeyCode, int Shift) {
    // Shift must be the only modifier, so Ctrl+Shift+O goes to the game.
    if (KeyCode == vbKeyO && Shift == vbShiftMask) {
        FocusFrameTab(game, NextTab(tab_));
        return;
    }
    MessageInput(game, KeyCode, Shift, InputKey);
}

}  // namespace q
