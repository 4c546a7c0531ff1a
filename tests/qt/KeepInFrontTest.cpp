// A window kept in front of the game's other windows (the quit question's
// bar over the main bar), on a real X display (tests/qt/on_xvfb.sh runs it on
// one of its own) under a window manager of the test's own that maps a new
// window under the window that has the keyboard, as openbox and xfwm4 map a
// window that takes none, keeps the EWMH stacking list and restacks on a
// pager's request.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "TestWindowManager.h"
#include "qt/WindowManager.h"

namespace q {
namespace {

class FocusWm : public test::TestWindowManager {
public:
    FocusWm() : TestWindowManager(Role::Manage, {}) {
        list_ = Atom("_NET_CLIENT_LIST_STACKING");
        restack_ = Atom("_NET_RESTACK_WINDOW");
        const xcb_window_t check = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, check, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32,
                            1, &check);
        const xcb_atom_t supported[] = {list_, restack_, Atom("_NET_WM_STATE")};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 3, supported);
        xcb_flush(c_);
    }

    // Raised by the window manager itself, as it raises a window it activates.
    void ToTop(xcb_window_t w) { Stack(w, stacking_.end()); }
    // Where the window stands in the stacking list, from the bottom; -1 when
    // it is not listed.
    int Place(xcb_window_t w) const {
        const auto at = std::find(stacking_.begin(), stacking_.end(), w);
        return at == stacking_.end() ? -1 : int(at - stacking_.begin());
    }

    xcb_window_t focused = 0;             // the window with the keyboard
    std::vector<xcb_window_t> restacked;  // the windows a pager's restack was asked for

protected:
    void MapRequested(xcb_window_t w) override {
        Map(w);
        const auto under = std::find(stacking_.begin(), stacking_.end(), focused);
        Stack(w, under);
    }
    void Destroyed(xcb_window_t w) override {
        std::erase(stacking_, w);
        WriteList();
    }
    void Message(const xcb_client_message_event_t& m) override {
        if (m.type != restack_) return;
        restacked.push_back(m.window);
        ToTop(m.window);
    }

private:
    // Puts the window in the stacking just under `before` (the top for the end).
    void Stack(xcb_window_t w, std::vector<xcb_window_t>::const_iterator before) {
        const xcb_window_t sibling = before == stacking_.end() ? xcb_window_t(XCB_NONE) : *before;
        if (sibling == XCB_NONE) {
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        } else {
            const std::uint32_t below[] = {sibling, XCB_STACK_MODE_BELOW};
            xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, below);
        }
        std::erase(stacking_, w);
        stacking_.insert(sibling == XCB_NONE ? stacking_.end() : std::find(stacking_.begin(), stacking_.end(), sibling), w);
        WriteList();
    }
    void WriteList() {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, list_, XCB_ATOM_WINDOW, 32,
                            std::uint32_t(stacking_.size()), stacking_.data());
        xcb_flush(c_);
    }

    xcb_atom_t list_ = 0, restack_ = 0;
    std::vector<xcb_window_t> stacking_;
};

FocusWm* wm = nullptr;

// The window manager has done all it was asked, and the game has had every
// event that brought.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        wm->Handle();
        wm->Sync();
        wm->Handle();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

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
    q::FocusWm wm;
    q::wm = &wm;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
