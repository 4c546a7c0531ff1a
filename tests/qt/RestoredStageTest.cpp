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
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "QtTestSession.h"
#include "XcbTestTools.h"
#include "core/Game.h"
#include "qt/DesktopWindow.h"
#include "qt/GameApplication.h"
#include "qt/QtHost.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

using test::BecomeWindowManager;
using test::Intern;
using test::Values;

xcb_window_t InputFocus(xcb_connection_t* c) {
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_NONE);
    free(reply);
    return focus;
}

// Just as much of a window manager as the test needs, on its own
// connection, without frames: it maps what asks to be mapped and places it
// where it asks, reads the user time of a new window (a window mapped with 0
// is left without the keyboard), minimises a window when told to, and
// activates a window it minimised once it comes back, as it maps it or later
// when told to (activate, through the window's input hint as ICCCM has it).
class RestoringWm {
public:
    RestoringWm() : c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        active_ = Intern(c_, "_NET_ACTIVE_WINDOW");
        userTime_ = Intern(c_, "_NET_WM_USER_TIME");
        wmState_ = Intern(c_, "WM_STATE");
        netState_ = Intern(c_, "_NET_WM_STATE");
        hidden_ = Intern(c_, "_NET_WM_STATE_HIDDEN");
        protocols_ = Intern(c_, "WM_PROTOCOLS");
        takeFocus_ = Intern(c_, "WM_TAKE_FOCUS");
        BecomeWindowManager(c_, root_);
        const xcb_atom_t supported[] = {active_, userTime_, netState_, hidden_};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Intern(c_, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 4,
                            supported);
        xcb_flush(c_);
    }
    ~RestoringWm() { xcb_disconnect(c_); }

    // Handles what has come.
    void Handle() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const bool sent = e->response_type & 0x80;
            switch (e->response_type & 0x7F) {
                case XCB_MAP_REQUEST: {
                    const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(e)->window;
                    // A map before the withdrawal is through, which ICCCM
                    // forbids: taken for the old window's, and lost.
                    if (std::find(withdrawing_.begin(), withdrawing_.end(), w) != withdrawing_.end())
                        mappedEarly.push_back(w);
                    else
                        Map(w);
                    break;
                }
                case XCB_CONFIGURE_REQUEST: Configure(*reinterpret_cast<xcb_configure_request_event_t*>(e)); break;
                case XCB_UNMAP_NOTIFY: {
                    const xcb_window_t w = reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window;
                    // Its own unmap of a window it minimises is no withdrawal.
                    if (!sent && unmapping_.erase(w)) break;
                    if (sent && withdrawLate) withdrawing_.push_back(w);
                    else if (sent || managed_.count(w)) Withdraw(w);
                    break;
                }
                case XCB_CLIENT_MESSAGE: {
                    const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                    if (m->type == active_) {
                        asked.push_back(m->window);
                        Activate(m->window);
                    }
                    break;
                }
                default: break;
            }
            free(e);
        }
        xcb_flush(c_);
    }

    // The player's minimise key on a window: unmapped, and iconic.
    void Minimise(xcb_window_t w) {
        unmapping_.insert(w);
        minimised_.insert(w);
        xcb_unmap_window(c_, w);
        SetWmState(w, 3);  // IconicState
        std::vector<std::uint32_t> states = Values(c_, w, netState_);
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
    // Reads every event the server sent it before now.
    void Sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_window_t Focus() { return InputFocus(c_); }
    xcb_window_t Active() {
        const std::vector<std::uint32_t> active = Values(c_, root_, active_);
        return active.empty() ? xcb_window_t(XCB_NONE) : active.front();
    }

    std::vector<xcb_window_t> asked;  // the windows it was asked to activate

private:
    void Map(xcb_window_t w) {
        managed_.insert(w);
        xcb_map_window(c_, w);
        SetWmState(w, 1);  // NormalState
        std::vector<std::uint32_t> states = Values(c_, w, netState_);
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
        const std::vector<std::uint32_t> time = Values(c_, w, userTime_);
        if (time.empty() || time.front() != 0) Activate(w);
    }

    void Configure(const xcb_configure_request_event_t& r) {
        std::vector<std::uint32_t> values;
        const std::uint16_t mask = r.value_mask & ~(XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE);
        if (mask & XCB_CONFIG_WINDOW_X) values.push_back(std::uint32_t(r.x));
        if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(std::uint32_t(r.y));
        if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(r.width);
        if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(r.height);
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(r.border_width);
        xcb_configure_window(c_, r.window, mask, values.data());
    }

    void Withdraw(xcb_window_t w) {
        managed_.erase(w);
        SetWmState(w, 0);  // WithdrawnState
        xcb_delete_property(c_, w, netState_);
    }

    // As ICCCM has it: the keyboard only to a window that takes input (its
    // hint says so, or it gives none), and WM_TAKE_FOCUS to one that asks for it.
    void Activate(xcb_window_t w) {
        const std::vector<std::uint32_t> hints = Values(c_, w, XCB_ATOM_WM_HINTS);
        const bool input = hints.size() < 2 || !(hints[0] & 1) || hints[1] != 0;
        if (input) {
            xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, active_, XCB_ATOM_WINDOW, 32, 1, &w);
        }
        const std::vector<std::uint32_t> protocols = Values(c_, w, protocols_);
        if (std::find(protocols.begin(), protocols.end(), takeFocus_) != protocols.end()) {
            xcb_client_message_event_t m{};
            m.response_type = XCB_CLIENT_MESSAGE;
            m.format = 32;
            m.window = w;
            m.type = protocols_;
            m.data.data32[0] = takeFocus_;
            m.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        }
        xcb_flush(c_);
    }

    void SetWmState(xcb_window_t w, std::uint32_t state) {
        const std::uint32_t value[] = {state, XCB_NONE};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, wmState_, wmState_, 32, 2, value);
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_atom_t active_ = 0, userTime_ = 0, wmState_ = 0, netState_ = 0, hidden_ = 0, protocols_ = 0, takeFocus_ = 0;
    std::set<xcb_window_t> managed_, minimised_, unmapping_;
    std::vector<xcb_window_t> late_, withdrawing_;
};

// Made before the application, which reads what the window manager
// supports as it starts.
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

    // Handles the window manager's and the game's events until the
    // condition holds, `ms` at most.
    template <class F>
    bool Within(int ms, F done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < ms) {
            wm->Handle();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return done();
    }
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
    ASSERT_TRUE(Within(5000, [&] { return window->Desktop().AcceptsFocus(); })) << "the stage did not show";
    const auto stageId = xcb_window_t(window->winId());
    WmAnswersFirst answersFirst;
    window->installEventFilter(&answersFirst);

    // The player types into another program.
    OtherProgram other(600, 100);
    ASSERT_TRUE(Within(5000, [&] { return wm->Focus() == other.window; }));
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);

    // The stage is minimised, and the game brings it back by itself.
    wm->restored.clear();
    wm->Minimise(stageId);
    ASSERT_TRUE(Within(5000, [&] { return !wm->restored.empty() && window->isVisible() && window->windowHandle() &&
                                          window->windowHandle()->isExposed(); }))
        << "the minimised stage did not come back";
    ASSERT_EQ(wm->restored.front(), stageId);

    // Else the window manager activates it a moment after it showed it.
    SyncGame();
    wm->ActivateRestored();
    Within(1500, [] { return false; });
    EXPECT_EQ(wm->Focus(), other.window) << "the stage took the keyboard from the program the player types into";
    EXPECT_EQ(wm->Active(), other.window);
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
    EXPECT_TRUE(std::find(wm->asked.begin(), wm->asked.end(), stageId) == wm->asked.end())
        << "the game asked the window manager to activate the stage";
    // And yet it takes the player's click: it takes input again.
    EXPECT_TRUE(Within(2000, [&] { return window->Desktop().AcceptsFocus(); }));
    window->removeEventFilter(&answersFirst);
}

// The game takes the minimised stage back from the window manager and maps
// it anew only once the window manager has let it go (WM_STATE withdrawn),
// as ICCCM asks: a busy window manager (icewm under load) that gets the map
// first takes it for the minimised window's and loses the stage.
TEST_P(RestoredStage, IsMappedAgainOnlyOnceTheWindowManagerLetItGo) {
    FormWindow* window = host.WindowFor(stage);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Within(5000, [&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    const auto stageId = xcb_window_t(window->winId());
    wm->withdrawLate = true;
    wm->restored.clear();
    wm->mappedEarly.clear();
    wm->Minimise(stageId);
    Within(500, [] { return false; });
    EXPECT_TRUE(wm->mappedEarly.empty()) << "the stage was mapped again before the window manager had let it go";
    wm->ConfirmWithdrawals();
    EXPECT_TRUE(Within(5000, [&] { return window->isVisible() && window->windowHandle()->isExposed(); }))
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
