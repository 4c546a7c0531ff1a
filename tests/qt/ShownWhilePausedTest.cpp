// A game window shown and drawn just before one of the game's pauses
// appears during the pause, on a real X display (tests/qt/on_xvfb.sh runs
// it on one of its own). A compositing window manager (KWin, mutter) shows
// a new window once it is painted; of a window that takes part in its frame
// sync (EWMH's _NET_WM_SYNC_REQUEST) it waits for the window's answer to the
// request it sends as it maps it. A request that comes after the window's
// first paint is answered with the next paint only, and the game's pauses
// (Sleep) handle no events: the opening's stage would appear only once the
// pause was over, the figures a moment after the bar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "QtTestSession.h"
#include "XcbTestTools.h"
#include "core/Game.h"
#include "core/InitGame.h"
#include "core/frmUnderMes.h"
#include "qt/GameApplication.h"
#include "qt/QtHost.h"
#include "stage/mod_RGN_UserFunction.h"

// Xlib last: its macros would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

namespace q {
namespace {

using test::BecomeWindowManager;
using test::Intern;

// Just as much of a compositing window manager as the test needs, on its
// own connections, without frames: it maps what asks to be mapped, and
// takes a window for shown once mapped, or, for a window that takes part in
// the frame sync, once the window has answered its latest sync request
// (its counter has reached the value asked).
class SyncingWm {
public:
    SyncingWm() : c_(xcb_connect(nullptr, nullptr)), d_(XOpenDisplay(nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        protocols_ = Intern(c_, "WM_PROTOCOLS");
        syncRequest_ = Intern(c_, "_NET_WM_SYNC_REQUEST");
        counter_ = Intern(c_, "_NET_WM_SYNC_REQUEST_COUNTER");
        wmState_ = Intern(c_, "WM_STATE");
        int event = 0, error = 0, major = 0, minor = 0;
        if (!d_ || !XSyncQueryExtension(d_, &event, &error) || !XSyncInitialize(d_, &major, &minor)) {
            std::fprintf(stderr, "the X server has no SYNC extension\n");
            std::abort();
        }
        BecomeWindowManager(c_, root_);
        const xcb_atom_t supported[] = {syncRequest_, counter_, Intern(c_, "_NET_WM_USER_TIME")};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Intern(c_, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 3,
                            supported);
        xcb_flush(c_);
    }
    ~SyncingWm() {
        XCloseDisplay(d_);
        xcb_disconnect(c_);
    }

    void Handle() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            switch (e->response_type & 0x7F) {
                case XCB_MAP_REQUEST: {
                    const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(e)->window;
                    xcb_map_window(c_, w);
                    const std::uint32_t normal[] = {1, XCB_NONE};
                    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, wmState_, wmState_, 32, 2, normal);
                    mapped_.insert(w);
                    break;
                }
                case XCB_CONFIGURE_REQUEST: {
                    const auto& r = *reinterpret_cast<xcb_configure_request_event_t*>(e);
                    const std::uint32_t values[] = {std::uint32_t(r.x), std::uint32_t(r.y), r.width, r.height};
                    xcb_configure_window(c_, r.window,
                                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                             XCB_CONFIG_WINDOW_HEIGHT,
                                         values);
                    break;
                }
                case XCB_UNMAP_NOTIFY: mapped_.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window); break;
                default: break;
            }
            free(e);
        }
        xcb_flush(c_);
    }

    // Sends a window that takes part in the frame sync a sync request, as a
    // busy compositing manager does after the window's first paint.
    void AskForFrame(xcb_window_t w) {
        const std::vector<std::uint32_t> protocols = Values(w, protocols_);
        const std::vector<std::uint32_t> counter = Values(w, counter_);
        if (std::find(protocols.begin(), protocols.end(), syncRequest_) == protocols.end() || counter.empty()) return;
        Waiting& waiting = waiting_[w];
        waiting.counter = counter.front();
        ++waiting.value;
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = protocols_;
        m.data.data32[0] = syncRequest_;
        m.data.data32[1] = XCB_CURRENT_TIME;
        m.data.data32[2] = waiting.value;
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(c_);
    }

    bool Mapped(xcb_window_t w) const { return mapped_.count(w) != 0; }
    bool Shown(xcb_window_t w) {
        if (!Mapped(w)) return false;
        const auto waiting = waiting_.find(w);
        if (waiting == waiting_.end()) return true;
        XSyncValue value;
        if (!XSyncQueryCounter(d_, waiting->second.counter, &value)) return false;
        return XSyncValueLow32(value) >= waiting->second.value;
    }

private:
    std::vector<std::uint32_t> Values(xcb_window_t w, xcb_atom_t property) { return test::Values(c_, w, property); }

    struct Waiting {
        XSyncCounter counter = 0;
        std::uint32_t value = 0;
    };
    xcb_connection_t* c_;
    Display* d_;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = 0, syncRequest_ = 0, counter_ = 0, wmState_ = 0;
    std::set<xcb_window_t> mapped_;
    std::map<xcb_window_t, Waiting> waiting_;
};

// Made before the application, which reads what the window manager
// supports as it starts.
SyncingWm* wm = nullptr;

// Handles the window manager's and the game's events until the condition
// holds, `ms` at most.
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

// The stage with a figure drawn, as at the opening, and the message bar.
TEST(ShownWhilePaused, TheStageAndTheBarShowDuringThePauseAfterTheirFirstPaint) {
    QtHost host;
    Game game(host);
    PlaceMessageBars(game);
    GameForm stage(game, "frmShop");
    game.SpriteTop = game.frmUnderMes->Top - RGN_SpriteHeight(409);
    stage.Show();
    RGN_InitForm(game, stage);
    RGN_Draw(game, 409, stage, 60 * host.TwipsPerPixelX(), game.SpriteTop);
    RGN_Apply(game, stage);
    const std::vector<FormWindow*> windows = {host.WindowFor(stage), host.WindowFor(game.frmUnderMes.get())};
    for (FormWindow* w : windows) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Within(5000, [w] {
            return w->windowHandle() && w->windowHandle()->isExposed() &&
                   wm->Mapped(xcb_window_t(w->windowHandle()->winId()));
        })) << w->form().Name() << " was not mapped";
    }
    for (FormWindow* w : windows) wm->AskForFrame(xcb_window_t(w->windowHandle()->winId()));

    // The game pauses.
    host.Sleep(300);
    for (FormWindow* w : windows) {
        wm->Handle();
        EXPECT_TRUE(wm->Shown(xcb_window_t(w->windowHandle()->winId())))
            << w->form().Name() << " waited for the game's answer to the window manager until the pause was over";
    }
    stage.Unload();
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::PrivateFolders folders;
    q::SyncingWm wm;
    q::wm = &wm;
    q::GameApplication app(argc, argv);
    q::test::UnansweredDialogWatch watch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
