// The keyboard handed on to the game's next window at a time the window
// manager takes, on a real X display (tests/qt/on_xvfb.sh runs it on one of
// its own). A window manager of the test's own holds the player's click on
// a game window until it has made the window active, as mutter does: the
// change it makes to the root meanwhile reaches the game before the click,
// and Qt asks for the keyboard for the window clicked at that later time.
// mutter keeps the latest time an activation came with and refuses one that
// comes earlier. Once the player has clicked another program, the game asks
// nothing at all: no activation, and, where only a raise lifts a covered
// window, no raise either.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "QtTestSession.h"
#include "TestWindowManager.h"
#include "qt/desktop/WindowManager.h"
#include "qt/DesktopWindow.h"
#include "qt/GameApplication.h"

namespace q {
namespace {

bool LaterTime(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) > 0; }

// A window manager that says it takes activation requests, hears them, and
// holds a click on a window it grabbed the button of until it has marked
// the window active.
class HoldingWm : public test::TestWindowManager {
public:
    // Requests come to the root for either kind of listener (Qt asks one,
    // the game the other).
    HoldingWm() : TestWindowManager(Role::Watch, {"_NET_ACTIVE_WINDOW", "_NET_WM_USER_TIME"}) {}

    // Holds button 1 on the window until the window manager has answered.
    void HoldClicksOn(xcb_window_t window) {
        held_ = window;
        xcb_grab_button(c_, 0, window, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                        XCB_NONE, 1, XCB_MOD_MASK_ANY);
        xcb_flush(c_);
    }

    // A window of another program, which reports the clicks on it.
    xcb_window_t OtherProgram(int x, int y) {
        const xcb_window_t w = xcb_generate_id(c_);
        const std::uint32_t mask = XCB_EVENT_MASK_BUTTON_PRESS;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, std::int16_t(x), std::int16_t(y), 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_map_window(c_, w);
        xcb_flush(c_);
        return w;
    }

    // The stacking order of the windows it manages, bottom first, as the
    // game reads it.
    void Stacking(const std::vector<xcb_window_t>& bottomFirst) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 32,
                            std::uint32_t(bottomFirst.size()), bottomFirst.data());
        xcb_flush(c_);
    }

    // Whether WINDOW stands above OTHER on the screen.
    bool StandsOver(xcb_window_t window, xcb_window_t other) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (!tree) return false;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int n = xcb_query_tree_children_length(tree);
        const auto at = [&](xcb_window_t w) { return std::find(children, children + n, w) - children; };
        const bool above = at(window) > at(other);
        std::free(tree);
        return above;
    }

    struct Request {
        xcb_window_t window;
        std::uint32_t time;
    };
    std::vector<Request> requests;    // activation requests, in order
    std::vector<std::uint32_t> clicks;  // the times of the clicks it saw
    // Names no window active on a click, until told the window to name
    // (NameActive): openbox does so on the way to another program's.
    bool throughNone = false;
    void NameActive(xcb_window_t window) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, active_, XCB_ATOM_WINDOW, 32, 1, &window);
        xcb_flush(c_);
    }

private:
    // The window clicked is marked active, a little later on the server's
    // clock, and a held click let through after that.
    void Pressed(const xcb_button_press_event_t& press) override {
        clicks.push_back(press.time);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const xcb_window_t window = throughNone ? xcb_window_t(XCB_WINDOW_NONE) : press.event;
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, active_, XCB_ATOM_WINDOW, 32, 1, &window);
        if (window == held_) xcb_allow_events(c_, XCB_ALLOW_REPLAY_POINTER, press.time);
        xcb_flush(c_);
    }
    void Message(const xcb_client_message_event_t& m) override {
        if (m.type == active_) requests.push_back({m.window, m.data.data32[1]});
    }

    const xcb_atom_t active_ = Atom("_NET_ACTIVE_WINDOW");
    xcb_window_t held_ = 0;
};

HoldingWm* wm = nullptr;

// Whether `ask` makes the game send the window manager an activation
// request within half a second.
template <class F>
bool AsksForAWindow(HoldingWm& wm, F ask) {
    const size_t asked = wm.requests.size();
    ask();
    return wm.Until([&] { return wm.requests.size() > asked; }, 500);
}

// The keyboard given to WINDOW, as the window manager gives it.
void XSetInputFocusOf(xcb_window_t window) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
    XCloseDisplay(d);
}

// The player's click at a point of the screen, as real input.
void ClickAt(int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XCloseDisplay(d);
}

// The X server time of the latest press Qt delivered to a widget, as the
// game notes it for passing the focus on (GameWindows' UserTimeNoter), while
// it lives (a failed assertion leaves the test early).
class PressTimes : public QObject {
public:
    PressTimes() { qApp->installEventFilter(this); }
    ~PressTimes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && receiver->isWidgetType())
            last = static_cast<QMouseEvent*>(e)->timestamp();
        return false;
    }
    unsigned long last = 0;
};

TEST(HandOnTime, TheKeyboardGoesOnAtATimeTheWindowManagerTakesAndNeverToAProgramThePlayerTurnedTo) {
    HoldingWm& wm = *q::wm;
    PressTimes presses;
    // Shown as the game shows its windows, without the keyboard.
    QWidget title, next;
    title.setAttribute(Qt::WA_ShowWithoutActivating);
    next.setAttribute(Qt::WA_ShowWithoutActivating);
    title.setGeometry(100, 100, 200, 100);
    next.setGeometry(100, 300, 200, 100);
    auto* nextWindow = new DesktopWindow(next);
    title.show();
    next.show();
    ASSERT_TRUE(wm.Until([&] { return title.windowHandle()->isExposed() && next.windowHandle()->isExposed(); }));
    const auto titleId = xcb_window_t(title.winId()), nextId = xcb_window_t(next.winId());

    // The player clicks the title, which has not the keyboard yet.
    wm.HoldClicksOn(titleId);
    ClickAt(200, 150);
    ASSERT_TRUE(wm.Until([&] { return presses.last != 0; }));
    ASSERT_TRUE(wm.Until([&] { return !wm.requests.empty(); })) << "Qt asked no activation for the window clicked";
    const HoldingWm::Request own = wm.requests.back();
    ASSERT_EQ(own.window, titleId);
    ASSERT_TRUE(LaterTime(own.time, std::uint32_t(presses.last)))
        << "the window manager's change did not reach Qt before the click: nothing to test";

    // The title gives way, and the game hands the keyboard on.
    nextWindow->RequestActivation(presses.last);
    ASSERT_TRUE(wm.Until([&] { return wm.requests.back().window == nextId; }));
    const std::uint32_t handedAt = wm.requests.back().time;
    EXPECT_FALSE(LaterTime(own.time, handedAt))
        << "handed on at " << handedAt << ", before the time " << own.time << " the title was activated at";

    // The player turns to another program, which the window manager marks
    // active. A window manager that grants any request (icewm) would give
    // the game the keyboard back from under the player's typing: the game
    // asks nothing once it has heard the click go elsewhere, however soon
    // its next window is ready.
    wm.OtherProgram(500, 100);
    QThread::msleep(50);
    ClickAt(550, 150);
    ASSERT_TRUE(wm.Until([&] { return wm.clicks.size() >= 2; }));
    wm.HandleFor(200);  // the game hears the click
    EXPECT_FALSE(AsksForAWindow(wm, [&] { nextWindow->RequestActivation(presses.last); }))
        << "the keyboard was asked for the game after the player clicked another program";
    // Nor when the game gives a control of another of its windows the focus
    // (the toolkit may not have heard yet that the keyboard went elsewhere).
    EXPECT_FALSE(AsksForAWindow(wm, [&] { nextWindow->Activate(); }))
        << "a game window was activated after the player clicked another program";

    // Back in the game, a window that gives way hands the keyboard on again.
    ClickAt(200, 150);
    ASSERT_TRUE(wm.Until([&] { return wm.clicks.size() >= 3; }));
    const size_t before = wm.requests.size();
    ASSERT_TRUE(wm.Until([&] { return presses.last == wm.clicks.back(); }));
    nextWindow->RequestActivation(presses.last);
    EXPECT_TRUE(wm.Until([&] { return wm.requests.size() > before && wm.requests.back().window == nextId; }))
        << "no hand-on after the player came back to the game";
}

// The game asks for the keyboard only once it has heard every input that
// came before its request: the player's click on another program, made a
// moment before and not yet handled by the game (whose reading of the
// desktop, such as the active window, may already show its outcome), stops
// the request.
// A game window as the game shows it, without the keyboard, at `place`:
// its desktop behaviour, once the window manager has shown it.
DesktopWindow* ShownGameWindow(HoldingWm& wm, QWidget& window, const QRect& place) {
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setGeometry(place);
    auto* desktop = new DesktopWindow(window);
    window.show();
    EXPECT_TRUE(wm.Until([&] { return window.windowHandle()->isExposed(); })) << "the window was not shown";
    return desktop;
}

TEST(HandOnTime, NothingIsAskedOnceThePlayerClickedAnotherProgramThoughTheGameHadNotHandledTheClickYet) {
    HoldingWm& wm = *q::wm;
    QWidget next;
    DesktopWindow* nextWindow = ShownGameWindow(wm, next, QRect(100, 650, 200, 100));
    const xcb_window_t other = wm.OtherProgram(700, 650);
    // The player in the game: a click on its window.
    ClickAt(150, 700);
    ASSERT_TRUE(wm.Until([&] { return !WindowManager::Chosen().PlayerTurnedAway(); }));
    wm.HandleFor(200);
    ASSERT_FALSE(WindowManager::Chosen().PlayerTurnedAway());
    const size_t asked = wm.requests.size();
    // The click on the other program reaches the server, and the game asks
    // before it has handled it.
    ClickAt(750, 700);
    nextWindow->RequestActivation(XCB_CURRENT_TIME);
    wm.HandleFor(500);
    ASSERT_TRUE(WindowManager::Chosen().PlayerTurnedAway()) << "the click on the other program was not heard";
    EXPECT_EQ(wm.requests.size(), asked) << "the keyboard was asked for after the player's click on another program";
    (void)other;
}

// The window manager names no window active a moment after the player's
// click on another program, then that program's. The game has top-level
// widgets with no window on the display (a dialog not shown yet): none of
// them is the window named, and the player has turned away.
TEST(HandOnTime, NoWindowNamedActiveAfterAClickElsewhereIsNotTheGames) {
    HoldingWm& wm = *q::wm;
    PressTimes presses;
    QWidget notShown;  // a top-level widget without a window yet
    ASSERT_EQ(notShown.windowHandle(), nullptr);
    QWidget bar;
    DesktopWindow* barWindow = ShownGameWindow(wm, bar, QRect(100, 720, 400, 20));
    const xcb_window_t other = wm.OtherProgram(600, 200);
    ClickAt(150, 730);
    ASSERT_TRUE(wm.Until([&] { return presses.last != 0 && !WindowManager::Chosen().PlayerTurnedAway(); }));
    wm.HandleFor(200);

    wm.throughNone = true;
    const size_t clicked = wm.clicks.size();
    ClickAt(650, 250);
    ASSERT_TRUE(wm.Until([&] { return wm.clicks.size() > clicked; }));
    wm.HandleFor(200);  // the game reads that none is active
    wm.throughNone = false;
    wm.NameActive(other);
    wm.HandleFor(100);
    EXPECT_TRUE(WindowManager::Chosen().PlayerTurnedAway()) << "no active window was taken for one of the game's";
    EXPECT_FALSE(AsksForAWindow(wm, [&] { barWindow->RequestActivation(presses.last); }))
        << "the keyboard was asked for after the player's click on another program";
    (void)other;
}

// The player opens the game's menu, then clicks another program beside it,
// where the game's see-through stage spreads without taking clicks (its
// input shape covers only the figures). The menu's grab brings the click to
// the game, yet it went to the other program: the game asks nothing after it.
TEST(HandOnTime, AClickBesideTheMenuThroughTheStagesEmptyPartIsOnAnotherProgram) {
    HoldingWm& wm = *q::wm;
    PressTimes presses;
    QWidget bar, stage;
    DesktopWindow* barWindow = ShownGameWindow(wm, bar, QRect(100, 720, 400, 20));
    ShownGameWindow(wm, stage, QRect(0, 100, 800, 600));
    stage.setMask(QRegion(20, 500, 40, 80));  // one figure, at the stage's left foot
    const xcb_window_t other = wm.OtherProgram(300, 250);
    stage.raise();
    ClickAt(150, 730);  // the player in the game: a click on its bar
    ASSERT_TRUE(wm.Until([&] { return presses.last != 0 && !WindowManager::Chosen().PlayerTurnedAway(); }));

    QMenu menu;
    menu.addAction("item");
    menu.popup(QPoint(150, 600));
    ASSERT_TRUE(wm.Until([&] { return menu.windowHandle() && menu.windowHandle()->isExposed(); }));
    wm.HandleFor(200);
    ClickAt(350, 300);  // on the other program, under the stage's empty part
    ASSERT_TRUE(wm.Until([&] { return !menu.isVisible(); })) << "the click beside the menu did not close it";
    wm.HandleFor(200);
    EXPECT_TRUE(WindowManager::Chosen().PlayerTurnedAway()) << "the click on the other program was taken for one on the stage";
    EXPECT_FALSE(AsksForAWindow(wm, [&] { barWindow->RequestActivation(presses.last); }))
        << "the keyboard was asked for after the player's click on another program";

    // A click on the figure, where the stage takes clicks, is the game's.
    menu.popup(QPoint(150, 600));
    ASSERT_TRUE(wm.Until([&] { return menu.windowHandle()->isExposed(); }));
    wm.HandleFor(200);
    ClickAt(40, 640);
    ASSERT_TRUE(wm.Until([&] { return !menu.isVisible(); }));
    wm.HandleFor(200);
    EXPECT_FALSE(WindowManager::Chosen().PlayerTurnedAway()) << "the click on the stage's figure was taken for one elsewhere";
    (void)other;
}

// A game window covered by another program's, while the toolkit still takes
// the game for the active program: the player's click on the other program
// has been heard, the window manager's change of the keyboard not yet. A
// window manager that offers no restack takes a raise for an activation
// (xfwm4): the lift waits until the player is back with the game.
TEST(HandOnTime, ACoveredWindowIsNotRaisedOnceThePlayerClickedAnotherProgram) {
    HoldingWm& wm = *q::wm;
    QWidget stage;
    DesktopWindow* stageWindow = ShownGameWindow(wm, stage, QRect(100, 500, 200, 100));
    const auto stageId = xcb_window_t(stage.winId());
    // The player clicks the stage, and the window manager gives it the keyboard.
    ClickAt(150, 520);
    ASSERT_TRUE(wm.Until([&] { return !WindowManager::Chosen().PlayerTurnedAway(); }));
    stage.activateWindow();
    XSetInputFocusOf(stageId);
    ASSERT_TRUE(wm.Until([&] { return QApplication::activeWindow() == &stage; }));

    // Another program's window over the stage's right half, which the player
    // clicks; only the game's own events are handled from here on.
    const xcb_window_t other = wm.OtherProgram(250, 520);
    wm.Stacking({stageId, other});
    QThread::msleep(50);
    ClickAt(300, 560);
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowManager::Chosen().PlayerTurnedAway(); }, 5000))
        << "the click on the other program was not heard";
    ASSERT_EQ(QApplication::activeWindow(), &stage) << "the toolkit heard the keyboard go: nothing to test";
    ASSERT_FALSE(wm.StandsOver(stageId, other));

    stageWindow->RaiseAboveOthers();
    EXPECT_FALSE(wm.Until([&] { return wm.StandsOver(stageId, other); }, 500))
        << "the stage was raised while the player was with another program";

    // Back with the game (a click on the stage's uncovered half): the next
    // look lifts it.
    ClickAt(120, 520);
    ASSERT_TRUE(wm.Until([&] { return !WindowManager::Chosen().PlayerTurnedAway(); }));
    stageWindow->RaiseAboveOthers();
    EXPECT_TRUE(wm.Until([&] { return wm.StandsOver(stageId, other); })) << "the stage was not lifted once the player was back";
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::PrivateFolders folders;
    q::HoldingWm wm;
    q::wm = &wm;
    q::GameApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
