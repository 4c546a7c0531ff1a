// The launch's window (the title) as it is mapped, on a real X display
// (tests/qt/on_xvfb.sh runs it on one of its own), after the player's
// presses while the game loaded: which of them turn to another program (a
// press on another program's window, not on the desktop), and the user
// time the title carries for the window manager to weigh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "QtTestSession.h"
#include "TestWindowManager.h"
#include "qt/GameApplication.h"
#include "qt/desktop/Launch.h"
#include "qt/desktop/WindowManager.h"
#include "qt/desktop/X11LoadingPresses.h"

// Xlib's names (None, Bool, ...) after every header that uses them otherwise.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace q {
namespace {

bool LaterTime(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) > 0; }

// A window manager that takes user times and activation requests, and shows
// other programs' windows: each a managed window (WM_STATE on it), or the
// desktop's own window.
class Desk : public test::TestWindowManager {
public:
    Desk() : TestWindowManager(Role::Manage, {"_NET_ACTIVE_WINDOW", "_NET_WM_USER_TIME"}) {}

    xcb_window_t Program(int x, int y, bool desktop = false) {
        const xcb_window_t w = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, std::int16_t(x), std::int16_t(y), 200, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (desktop) {
            const xcb_atom_t type = Atom("_NET_WM_WINDOW_TYPE_DESKTOP");
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
        }
        Map(w);
        xcb_flush(c_);
        Sync();
        return w;
    }
    // The X server's time now (a property appended nothing is reported with it).
    std::uint32_t Now() {
        const xcb_window_t w = Program(-300, -300);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c_);
        std::uint32_t time = 0;
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const bool told = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                              reinterpret_cast<xcb_property_notify_event_t*>(e)->window == w;
            if (told) time = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
            std::free(e);
            if (told) break;
        }
        xcb_destroy_window(c_, w);
        xcb_flush(c_);
        return time;
    }
    // Whether the window asks for the keyboard as it is mapped (ICCCM's input hint).
    bool TakesInput(xcb_window_t w) {
        const std::vector<std::uint32_t> hints = Values(w, XCB_ATOM_WM_HINTS);  // flags, input, ...
        return hints.size() < 2 || !(hints[0] & 1) || hints[1];
    }
    // Whether the window counts in its program's window group (ICCCM).
    bool InGroup(xcb_window_t w) {
        const std::vector<std::uint32_t> hints = Values(w, XCB_ATOM_WM_HINTS);
        return !hints.empty() && (hints[0] & (1u << 6));
    }
};

Desk* desk = nullptr;

// The player's own presses, as real input.
void WithDisplay(void (*act)(Display*, int, int), int x = 0, int y = 0) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    act(d, x, y);
    XCloseDisplay(d);
}
void ClickAt(int x, int y) {
    WithDisplay(
        [](Display* d, int x, int y) {
            XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
        },
        x, y);
    QThread::msleep(100);  // the pointer stays a moment where it clicked
}
void Focus(xcb_window_t window) {
    static xcb_window_t to;
    to = window;
    WithDisplay([](Display* d, int, int) { XSetInputFocus(d, to, RevertToPointerRoot, CurrentTime); });
}
void KeyTap() {
    WithDisplay([](Display* d, int, int) {
        const KeyCode a = XKeysymToKeycode(d, XK_a);
        XTestFakeKeyEvent(d, a, True, CurrentTime);
        XTestFakeKeyEvent(d, a, False, CurrentTime);
    });
    QThread::msleep(100);
}

#if defined(QUORVANE_HAVE_XCB)
TEST(PressesWhileLoading, EachGoesToTheProgramItReachedOrToNone) {
    const xcb_window_t program = desk->Program(500, 100);
    desk->Program(0, 400, true);  // the desktop's own window, under 100,500
    x11::X11LoadingPresses presses;
    ASSERT_TRUE(presses.Start()) << "no XInput 2 on the display";
    ClickAt(550, 150);   // on another program
    ClickAt(1000, 50);   // on the root: no program
    ClickAt(100, 500);   // on the desktop's own window
    Focus(program);
    KeyTap();            // into the other program
    Focus(XCB_INPUT_FOCUS_POINTER_ROOT);
    KeyTap();            // with no program focused
    std::vector<std::uint32_t> went;
    for (const LoadingPress& press : presses.Stop()) went.push_back(press.window);
    EXPECT_EQ(went, (std::vector<std::uint32_t>{program, 0, 0, program, 0}));
}
#endif

// The title mapped as the launch's, what it carries read once the game has
// written it (before the toolkit maps it).
struct Mapped {
    std::optional<std::uint32_t> userTime;
    bool takesInput = true;
    bool inGroup = true;
};
class ReadAtShow : public QObject {
public:
    explicit ReadAtShow(QWidget& w) : w_(w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        const auto id = xcb_window_t(w_.winId());
        const std::vector<std::uint32_t> time = desk->Values(id, desk->Atom("_NET_WM_USER_TIME"));
        if (!time.empty()) mapped.userTime = time.front();
        mapped.takesInput = desk->TakesInput(id);
        mapped.inGroup = desk->InGroup(id);
        return false;
    }
    Mapped mapped;

private:
    QWidget& w_;
};

// Shows a title as the game shows its first window, from a terminal (no
// launch ID), after `meanwhile` did what the player did while it loaded.
template <class F>
Mapped ShowTitle(QWidget& title, F meanwhile) {
    WindowManager::Chosen().Launched(Launch{});
    meanwhile();
    title.setGeometry(400, 300, 300, 200);
    ReadAtShow read(title);  // after the launch's own look at the showing
    WindowManager::Chosen().MapAsLaunched(title);
    title.show();
    EXPECT_TRUE(desk->Until([&] { return title.windowHandle()->isExposed(); })) << "the title was not shown";
    return read.mapped;
}

TEST(LaunchedTitle, CarriesATimeNoEarlierThanThePlayersInputWhileItLoaded) {
    QWidget title;
    std::uint32_t after = 0;
    const xcb_window_t terminal = desk->Program(20, 20);
    // The player's input in the terminal after the launch, which a window
    // manager weighs (the Enter's release, a move of the pointer), and a
    // click on the desktop: none of it turns to another program.
    const Mapped mapped = ShowTitle(title, [&] {
        ClickAt(1200, 700);
        Focus(terminal);
        after = desk->Now();
    });
    ASSERT_TRUE(mapped.userTime) << "the title carries no user time";
    EXPECT_FALSE(LaterTime(after, *mapped.userTime))
        << "the title's user time " << *mapped.userTime << " is older than the player's input at " << after;
    EXPECT_TRUE(mapped.takesInput);
    EXPECT_FALSE(WindowManager::Chosen().PlayerTurnedAway()) << "the click on the desktop was taken for a turn away";
    // On its own, as a program's first window: a window manager may take a
    // new window of a group the player is not working in for one that
    // comes unasked. In the group again once shown.
    EXPECT_FALSE(mapped.inGroup) << "mapped in the program's window group";
    EXPECT_TRUE(desk->Until([&] { return desk->InGroup(xcb_window_t(title.winId())); }))
        << "the title shown is still out of its window group";
}

TEST(LaunchedTitle, MapsWithoutTheKeyboardAfterKeysTypedIntoAnotherProgram) {
    QWidget title;
    const xcb_window_t terminal = desk->Program(20, 20);
    const Mapped mapped = ShowTitle(title, [&] {
        Focus(terminal);
        KeyTap();
    });
    EXPECT_EQ(mapped.userTime, 0u) << "a user time of 0 keeps a window manager from activating it";
    EXPECT_FALSE(mapped.takesInput) << "mapped asking for the keyboard";
    EXPECT_TRUE(WindowManager::Chosen().PlayerTurnedAway()) << "the keyboard was not told the player turned away";
    // Once shown, the player's click gives it the keyboard.
    EXPECT_TRUE(desk->Until([&] { return desk->TakesInput(xcb_window_t(title.winId())); }))
        << "the title shown takes no input";
    Focus(XCB_INPUT_FOCUS_POINTER_ROOT);
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::PrivateFolders folders;
    q::Desk desk;
    q::desk = &desk;
    q::GameApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
