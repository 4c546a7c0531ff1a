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
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "QtTestSession.h"
#include "TestWindowManager.h"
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

// A compositing window manager: it takes a window for shown once mapped,
// or, for a window that takes part in the frame sync, once the window has
// answered its latest sync request (its counter has reached the value asked).
class SyncingWm : public test::TestWindowManager {
public:
    SyncingWm()
        : TestWindowManager(Role::Manage,
                            {"_NET_WM_SYNC_REQUEST", "_NET_WM_SYNC_REQUEST_COUNTER", "_NET_WM_USER_TIME"}),
          d_(XOpenDisplay(nullptr)) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (!d_ || !XSyncQueryExtension(d_, &event, &error) || !XSyncInitialize(d_, &major, &minor)) {
            std::fprintf(stderr, "the X server has no SYNC extension\n");
            std::abort();
        }
    }
    ~SyncingWm() override { XCloseDisplay(d_); }

    // Sends a window that takes part in the frame sync a sync request, as a
    // busy compositing manager does after the window's first paint.
    void AskForFrame(xcb_window_t w) {
        const std::vector<std::uint32_t> counter = Values(w, counter_);
        if (!Speaks(w, syncRequest_) || counter.empty()) return;
        Waiting& waiting = waiting_[w];
        waiting.counter = counter.front();
        ++waiting.value;
        Send(w, syncRequest_, waiting.value);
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
    void MapRequested(xcb_window_t w) override {
        Map(w);
        mapped_.insert(w);
    }
    void Unmapped(xcb_window_t w, bool) override { mapped_.erase(w); }

    struct Waiting {
        XSyncCounter counter = 0;
        std::uint32_t value = 0;
    };
    Display* d_;
    const xcb_atom_t syncRequest_ = Atom("_NET_WM_SYNC_REQUEST"), counter_ = Atom("_NET_WM_SYNC_REQUEST_COUNTER");
    std::set<xcb_window_t> mapped_;
    std::map<xcb_window_t, Waiting> waiting_;
};

SyncingWm* wm = nullptr;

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
        ASSERT_TRUE(wm->Until([w] {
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
