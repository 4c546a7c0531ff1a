// The lift that keeps a game window above other programs' windows, on a real
// X display (tests/qt/on_xvfb.sh runs it on one of its own) under a window
// manager of the test's own that keeps the EWMH stacking list and restacks
// on a pager's request (StackingWindowManager). The lift runs once a second
// for as long as the game is kept on top: while nothing on the desktop
// changed it asks the X server nothing, and after any change that matters
// (another window raised over the game's, moved over it, minimised, another
// window manager) it acts on the desktop as it is now.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "TestWindowManager.h"
#include "qt/desktop/WindowManager.h"

// The requests the game's connection sends on the game's own thread, and
// its round trips: the replies it waits for after sending (replies to
// requests sent together are awaited in one). The test program's
// definitions come before libxcb's, which they call.
namespace {
xcb_connection_t* counted = nullptr;
std::thread::id countedThread;
std::atomic<int> sent{0}, awaited{0};
bool sentSinceWait = false;
thread_local int inside = 0;  // libxcb's own calls from one of these to another
bool Counts(xcb_connection_t* c) { return c == counted && inside == 0 && std::this_thread::get_id() == countedThread; }
template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
template <class R, class F, class... A>
R Counted(std::atomic<int>& counter, F real, xcb_connection_t* c, A... a) {
    if (Counts(c)) {
        if (&counter == &sent) {
            ++sent;
            sentSinceWait = true;
        } else if (sentSinceWait) {
            ++awaited;
            sentSinceWait = false;
        }
    }
    ++inside;
    R r = real(c, a...);
    --inside;
    return r;
}
}  // namespace

extern "C" {
unsigned int xcb_send_request(xcb_connection_t* c, int flags, struct iovec* v, const xcb_protocol_request_t* r) {
    static const auto real = Real<decltype(&xcb_send_request)>("xcb_send_request");
    return Counted<unsigned int>(sent, real, c, flags, v, r);
}
uint64_t xcb_send_request64(xcb_connection_t* c, int flags, struct iovec* v, const xcb_protocol_request_t* r) {
    static const auto real = Real<decltype(&xcb_send_request64)>("xcb_send_request64");
    return Counted<uint64_t>(sent, real, c, flags, v, r);
}
unsigned int xcb_send_request_with_fds(xcb_connection_t* c, int flags, struct iovec* v,
                                       const xcb_protocol_request_t* r, unsigned int n, int* fds) {
    static const auto real = Real<decltype(&xcb_send_request_with_fds)>("xcb_send_request_with_fds");
    return Counted<unsigned int>(sent, real, c, flags, v, r, n, fds);
}
uint64_t xcb_send_request_with_fds64(xcb_connection_t* c, int flags, struct iovec* v, const xcb_protocol_request_t* r,
                                     unsigned int n, int* fds) {
    static const auto real = Real<decltype(&xcb_send_request_with_fds64)>("xcb_send_request_with_fds64");
    return Counted<uint64_t>(sent, real, c, flags, v, r, n, fds);
}
void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
    static const auto real = Real<decltype(&xcb_wait_for_reply)>("xcb_wait_for_reply");
    return Counted<void*>(awaited, real, c, request, e);
}
void* xcb_wait_for_reply64(xcb_connection_t* c, uint64_t request, xcb_generic_error_t** e) {
    static const auto real = Real<decltype(&xcb_wait_for_reply64)>("xcb_wait_for_reply64");
    return Counted<void*>(awaited, real, c, request, e);
}
}

namespace q {
namespace {

test::StackingWindowManager* wm = nullptr;

// Another program's window, on a connection of its own.
class OtherProgram {
public:
    OtherProgram(int x, int y, int width, int height) : c_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(x), std::int16_t(y),
                          std::uint16_t(width), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(c_, window);
        xcb_flush(c_);
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    xcb_window_t window = 0;

private:
    xcb_connection_t* c_;
};

class Lift : public ::testing::Test {
protected:
    Lift() {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.setGeometry(100, 100, 300, 200);
        window.show();
        counted = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        countedThread = std::this_thread::get_id();
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000) Settle();
    }

    // The window manager has done all it was asked, and the game has had
    // every event that brought.
    static void Settle() { wm->Settle(counted); }

    // One of the game's once-a-second lifts of the window, after the
    // desktop settled: whether it asked, the requests it sent the X server
    // and the replies it waited for.
    struct Tick {
        bool asked;
        int requests, roundTrips;
    };
    Tick Lifted() {
        Settle();
        const int s = sent, a = awaited;
        const bool asked = WindowManager::Chosen().RaiseAboveOthers(window);
        return {asked, sent - s, awaited - a};
    }
    // A lift that finds nothing to do, and then lifts that ask nothing to
    // find it out again.
    void Quiet(const char* after) {
        EXPECT_FALSE(Lifted().asked) << after;
        for (int i = 0; i < 3; ++i) {
            const Tick t = Lifted();
            EXPECT_FALSE(t.asked) << after;
            EXPECT_EQ(t.requests, 0) << "requests sent on a lift with nothing changed, " << after;
            EXPECT_EQ(t.roundTrips, 0) << "replies awaited on a lift with nothing changed, " << after;
        }
    }
    xcb_window_t Id() const { return xcb_window_t(window.windowHandle()->winId()); }

    QWidget window;
};

TEST_F(Lift, AsksNothingWhileNothingChangedAndActsOnEveryChange) {
    ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed()) << "the game's window did not show";
    Quiet("with the game's window alone");

    // Another program's window comes over the game's: restacked once, then
    // left alone.
    OtherProgram other(150, 150, 200, 100);
    Settle();
    wm->restacked.clear();
    Tick t = Lifted();
    EXPECT_TRUE(t.asked) << "the game's window was left under another program's";
    // What was not known yet was asked all at once.
    EXPECT_LE(t.roundTrips, 3);
    Settle();
    EXPECT_EQ(wm->restacked, std::vector<xcb_window_t>{Id()});
    Quiet("once the game's window was lifted");

    // The other program raises its window again.
    wm->ToTop(other.window);
    EXPECT_TRUE(Lifted().asked) << "the game's window was left under a window raised over it since the last lift";
    Quiet("after the second lift");

    // Above the game's window, but beside it: nothing to lift, until it is
    // moved over it, its place in the stacking the same.
    wm->Move(other.window, 600, 400);
    wm->ToTop(other.window);
    Quiet("with a window above the game's beside it");
    wm->Move(other.window, 200, 200);
    EXPECT_TRUE(Lifted().asked) << "the game's window was left under a window moved over it";
    Quiet("after the lift over the moved window");

    // Minimised, a window still listed above the game's covers nothing.
    wm->ToTop(other.window);
    wm->Minimise(other.window);
    Quiet("with the window above minimised");

    // Another window manager, which takes no pager's restack: the game
    // asks it for none (a raise is owed while the game has not the keyboard).
    wm->Start(false);
    OtherProgram another(120, 120, 100, 100);
    Settle();
    wm->restacked.clear();
    Lifted();
    Settle();
    EXPECT_TRUE(wm->restacked.empty()) << "a restack asked of a window manager that offers none";
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::StackingWindowManager wm;
    q::wm = &wm;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
