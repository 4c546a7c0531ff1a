// The stage brought back after a minimise while the player types into
// another program, on a real X display (tests/qt/on_xvfb.sh runs it on one
// of its own). A window manager of the test's own minimises the stage as the
// player's minimise key does and activates the window that comes back,
// whatever the user time of 0 it is mapped with says: as it maps it, or, as
// icewm does on a busy machine, a moment after it has mapped it. Only the
// window's input hint keeps the keyboard with the other program then. The
// game brings the stage back by itself (it is not lost to a minimise of its
// own), so the keyboard must stay where the player left it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "QtTestSession.h"
#include "TestWindowManager.h"
#include "core/Game.h"
#include "qt/DesktopWindow.h"
#include "qt/GameApplication.h"
#include "qt/QtHost.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

// A window manager that reads the user time of a new window (a window mapped
// with 0 is left without the keyboard), minimises a window when told to, and
// activates a window it minimised once it comes back, as it maps it or later
// when told to (activate, through the window's input hint as ICCCM has it).
class RestoringWm : public test::TestWindowManager {
public:
    RestoringWm()
        : TestWindowManager(Role::Manage,
                            {"_NET_ACTIVE_WINDOW", "_NET_WM_USER_TIME", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"}) {}

    // The player's minimise key on a window: unmapped, and iconic.
    void Minimise(xcb_window_t w) {
        unmapping_.insert(w);
        minimised_.insert(w);
        xcb_unmap_window(c_, w);
        SetWmState(w, 3);  // IconicState
        std::vector<std::uint32_t> states = Values(w, netState_);
        states.push_back(hidden_);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, netState_, XCB_ATOM_ATOM, 32, std::uint32_t(states.size()),
                            states.data());
        xcb_flush(c_);
    }

    // Whether a window brought back is activated as it is mapped, or a
    // moment later (ActivateRestored).
    bool activateAsMapped = false;
    // The windows it minimised and has mapped again since.
    std::vector<xcb_window_t> restored;
    // Activates those not activated yet, a moment after it showed them.
    void ActivateRestored() {
        for (xcb_window_t w : late_) Activate(w);
        late_.clear();
        xcb_flush(c_);
    }
    // Whether it lets a window the client withdraws go only when told to
    // (ConfirmWithdrawals), as a busy window manager does a while later.
    bool withdrawLate = false;
    void ConfirmWithdrawals() {
        for (xcb_window_t w : withdrawing_) Withdraw(w);
        withdrawing_.clear();
        xcb_flush(c_);
    }
    // The windows mapped again before their withdrawal was through.
    std::vector<xcb_window_t> mappedEarly;

    std::vector<xcb_window_t> asked;  // the windows it was asked to activate

private:
    void MapRequested(xcb_window_t w) override {
        // A map before the withdrawal is through, which ICCCM forbids: taken
        // for the old window's, and lost.
        if (std::find(withdrawing_.begin(), withdrawing_.end(), w) != withdrawing_.end()) {
            mappedEarly.push_back(w);
            return;
        }
        managed_.insert(w);
        Map(w);
        std::vector<std::uint32_t> states = Values(w, netState_);
        std::erase(states, hidden_);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, netState_, XCB_ATOM_ATOM, 32, std::uint32_t(states.size()),
                            states.data());
        if (minimised_.erase(w)) {
            // Brought back: the player wants it, so it is activated.
            restored.push_back(w);
            if (activateAsMapped) Activate(w);
            else late_.push_back(w);
            return;
        }
        const std::vector<std::uint32_t> time = Values(w, userTime_);
        if (time.empty() || time.front() != 0) Activate(w);
    }

    void Unmapped(xcb_window_t w, bool sent) override {
        // Its own unmap of a window it minimises is no withdrawal.
        if (!sent && unmapping_.erase(w)) return;
        if (sent && withdrawLate) withdrawing_.push_back(w);
        else if (sent || managed_.count(w)) Withdraw(w);
    }

    void Message(const xcb_client_message_event_t& m) override {
        if (m.type != active_) return;
        asked.push_back(m.window);
        Activate(m.window);
    }

    void Withdraw(xcb_window_t w) {
        managed_.erase(w);
        SetWmState(w, 0);  // WithdrawnState
        xcb_delete_property(c_, w, netState_);
    }

    // As ICCCM has it: the keyboard only to a window that takes input (its
    // hint says so, or it gives none), and WM_TAKE_FOCUS to one that asks for it.
    void Activate(xcb_window_t w) {
        const std::vector<std::uint32_t> hints = Values(w, XCB_ATOM_WM_HINTS);
        const bool input = hints.size() < 2 || !(hints[0] & 1) || hints[1] != 0;
        if (input) {
            xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, active_, XCB_ATOM_WINDOW, 32, 1, &w);
        }
        if (Speaks(w, takeFocus_)) Send(w, takeFocus_);
        xcb_flush(c_);
    }

    const xcb_atom_t active_ = Atom("_NET_ACTIVE_WINDOW"), userTime_ = Atom("_NET_WM_USER_TIME"),
                     netState_ = Atom("_NET_WM_STATE"), hidden_ = Atom("_NET_WM_STATE_HIDDEN"),
                     takeFocus_ = Atom("WM_TAKE_FOCUS");
    std::set<xcb_window_t> managed_, minimised_, unmapping_;
    std::vector<xcb_window_t> late_, withdrawing_;
};

RestoringWm* wm = nullptr;

// Another program's window, on a connection of its own, which the window
// manager hands the keyboard as it maps it.
class OtherProgram {
public:
    OtherProgram(int x, int y) : c_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(x), std::int16_t(y), 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(c_, window);
        xcb_flush(c_);
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    xcb_window_t window = 0;

private:
    xcb_connection_t* c_;
};

// The window manager answers first: what the server has sent it by the time
// the game shows a window is handled then, as a window manager on a machine
// with time to spare does before the game gets that far.
class WmAnswersFirst : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            wm->Sync();
            wm->Handle();
        }
        return false;
    }
};

// Activated as it is mapped (true), or a moment after (false).
class RestoredStage : public ::testing::TestWithParam<bool> {
protected:
    RestoredStage() : game(std::make_unique<Game>(host)), stage(*game, "frmShop") {
        wm->activateAsMapped = GetParam();
        wm->withdrawLate = false;
        game->SpriteTop = RGN_ScreenHeight(*game) - 900;
        stage.Show();
        RGN_InitForm(*game, stage);
        RGN_Draw(*game, 92, stage, 300, game->SpriteTop);
        RGN_Apply(*game, stage);
    }
    ~RestoredStage() override { stage.Unload(); }

    // Everything the game has asked of the X server so far has been done.
    static void SyncGame() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
    }

    QtHost host;
    std::unique_ptr<Game> game;
    GameForm stage;
};

TEST_P(RestoredStage, ComesBackWithoutTakingTheKeyboardFromAnotherProgram) {
    FormWindow* window = host.WindowFor(stage);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wm->Until([&] { return window->Desktop().AcceptsFocus(); })) << "the stage did not show";
    const auto stageId = xcb_window_t(window->winId());
    WmAnswersFirst answersFirst;
    window->installEventFilter(&answersFirst);

    // The player types into another program.
    OtherProgram other(600, 100);
    ASSERT_TRUE(wm->Until([&] { return wm->Focus() == other.window; }));
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);

    // The stage is minimised, and the game brings it back by itself.
    wm->restored.clear();
    wm->Minimise(stageId);
    ASSERT_TRUE(wm->Until([&] {
        return !wm->restored.empty() && window->isVisible() && window->windowHandle() &&
               window->windowHandle()->isExposed();
    })) << "the minimised stage did not come back";
    ASSERT_EQ(wm->restored.front(), stageId);

    // Else the window manager activates it a moment after it showed it.
    SyncGame();
    wm->ActivateRestored();
    wm->HandleFor(1500);
    EXPECT_EQ(wm->Focus(), other.window) << "the stage took the keyboard from the program the player types into";
    EXPECT_EQ(wm->Active(), other.window);
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
    EXPECT_TRUE(std::find(wm->asked.begin(), wm->asked.end(), stageId) == wm->asked.end())
        << "the game asked the window manager to activate the stage";
    // And yet it takes the player's click: it takes input again.
    EXPECT_TRUE(wm->Until([&] { return window->Desktop().AcceptsFocus(); }, 2000));
    window->removeEventFilter(&answersFirst);
}

// The game takes the minimised stage back from the window manager and maps
// it anew only once the window manager has let it go (WM_STATE withdrawn),
// as ICCCM asks: a busy window manager (icewm under load) that gets the map
// first takes it for the minimised window's and loses the stage.
TEST_P(RestoredStage, IsMappedAgainOnlyOnceTheWindowManagerLetItGo) {
    FormWindow* window = host.WindowFor(stage);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(wm->Until([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    const auto stageId = xcb_window_t(window->winId());
    wm->withdrawLate = true;
    wm->restored.clear();
    wm->mappedEarly.clear();
    wm->Minimise(stageId);
    wm->HandleFor(500);
    EXPECT_TRUE(wm->mappedEarly.empty()) << "the stage was mapped again before the window manager had let it go";
    wm->ConfirmWithdrawals();
    EXPECT_TRUE(wm->Until([&] { return window->isVisible() && window->windowHandle()->isExposed(); }))
        << "the minimised stage did not come back";
    EXPECT_EQ(wm->restored, std::vector<xcb_window_t>{stageId});
}

INSTANTIATE_TEST_SUITE_P(Activated, RestoredStage, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "AsItIsMapped" : "AMomentLater"; });

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::PrivateFolders folders;
    q::RestoringWm wm;
    q::wm = &wm;
    q::GameApplication app(argc, argv);
    q::test::UnansweredDialogWatch watch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
