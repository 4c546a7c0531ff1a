// A window kept in front of the game's other windows (the quit question's
// bar over the main bar), on a real X display (tests/qt/on_xvfb.sh runs it on
// one of its own) under a window manager of the test's own that maps a new
// window under the window that has the keyboard, as openbox and xfwm4 map a
// window that takes none, keeps the EWMH stacking list and restacks on a
// pager's request (StackingWindowManager).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <vector>

#include "TestWindowManager.h"
#include "qt/desktop/WindowManager.h"

namespace q {
namespace {

test::StackingWindowManager* wm = nullptr;

// The window manager has done all it was asked, and the game has had every
// event that brought.
void Settle() { wm->Settle(); }

xcb_window_t Id(const QWidget& w) { return xcb_window_t(w.windowHandle()->winId()); }

// A frameless top-level window shown without the keyboard where the game
// would put it; with `mapped`, once the window manager has mapped it.
void Shown(QWidget& w, const QRect& place, bool mapped = true) {
    w.setWindowFlag(Qt::FramelessWindowHint);
    w.setAttribute(Qt::WA_ShowWithoutActivating);
    w.setGeometry(place);
    w.show();
    if (!mapped) return;
    QElapsedTimer waited;
    waited.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && waited.elapsed() < 5000) Settle();
}

TEST(KeepInFront, TheKeptWindowStandsOverTheWindowsItIsKeptOverWhereverTheWindowManagerPutsThem) {
    const QRect barPlace(0, 700, 800, 13);
    QWidget bar, list, help, question;
    Shown(bar, barPlace);
    Shown(list, QRect(0, 500, 200, 150));
    // The bar has the keyboard: the question, kept in front as it is shown,
    // is mapped under it, and restacked once the window manager lists it.
    wm->focused = Id(bar);
    Shown(question, barPlace, false);
    const auto over = [&](const QWidget& other) { return &other == &bar || &other == &list; };
    int restacks = 0;
    WindowManager::Chosen().KeepInFront(question, over, [&restacks] { ++restacks; });
    Settle();
    ASSERT_TRUE(question.windowHandle()->isExposed()) << "the question did not show";
    EXPECT_EQ(wm->restacked, std::vector<xcb_window_t>{Id(question)});
    EXPECT_EQ(restacks, 1) << "the restack was not followed by what follows it";
    EXPECT_GT(wm->Place(Id(question)), wm->Place(Id(bar))) << "the question was left under the bar";

    // The window manager raises the bar (as it activates it): the question
    // goes back over it.
    wm->ToTop(Id(bar));
    Settle();
    EXPECT_GT(wm->Place(Id(question)), wm->Place(Id(bar))) << "the question was left under the bar raised over it";

    // A window it is kept over but that lies beside it, raised: nothing is asked.
    wm->restacked.clear();
    wm->ToTop(Id(list));
    Settle();
    EXPECT_TRUE(wm->restacked.empty()) << "a restack asked for a window above the question that does not cover it";

    // A window it is not kept over (the help) stays over it.
    Shown(help, QRect(0, 600, 400, 200));
    wm->ToTop(Id(help));
    Settle();
    EXPECT_GT(wm->Place(Id(help)), wm->Place(Id(question))) << "the question was put over a window it is not kept over";

    // Let go of, it stays where the window manager puts it.
    WindowManager::Chosen().KeepInFront(question, {}, {});
    wm->ToTop(Id(bar));
    Settle();
    EXPECT_GT(wm->Place(Id(bar)), wm->Place(Id(question))) << "a window let go of was still kept in front";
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
