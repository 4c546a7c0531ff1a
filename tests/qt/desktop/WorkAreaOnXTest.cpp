// Where the game reads the primary monitor's work area from, on a real X
// display (tests/qt/on_xvfb.sh runs it on one of its own) under a window
// manager of the test's own.
//   On two monitors side by side (ON_XVFB_MONITORS=2, the left one the
//   primary), a window manager that publishes each monitor's work area on
//   the root (_GTK_WORKAREAS_D<desktop>, and _GTK_WORKAREAS among what it
//   supports, as mutter lists it) while the desktop's panels have no
//   struts, and whose one desktop-wide work area alone would leave the
//   primary monitor whole.
//   On two monitors, a window manager that publishes only the desktop's one
//   work area, across both, while no panel has a strut (KWin's XWayland,
//   Plasma's panel a Wayland surface), then with a dock on the other monitor
//   that has one.
//   On one monitor, a window manager that publishes no work area at all and
//   keeps a dock in a frame of its own, listed nowhere: only the dock's
//   strut tells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

#include "QtTestSession.h"
#include "TestWindowManager.h"
#include "qt/desktop/WindowManager.h"

// A rectangle as a failure shows it.
void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace q {
namespace {

using Cardinals = std::vector<std::uint32_t>;

class WorkAreaWm : public test::TestWindowManager {
public:
    WorkAreaWm()
        : TestWindowManager(Role::Manage,
                            {"_NET_SUPPORTING_WM_CHECK", "_NET_CURRENT_DESKTOP", "_NET_WORKAREA", "_GTK_WORKAREAS"}) {}

    // A property of the root, 32-bit values of the type named.
    void SetRoot(const char* property, xcb_atom_t type, const Cardinals& values) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom(property), type, 32, std::uint32_t(values.size()),
                            values.data());
        xcb_flush(c_);
    }
    void RemoveRoot(const char* property) {
        xcb_delete_property(c_, root_, Atom(property));
        xcb_flush(c_);
    }

    // How deep a window mapped is put: 0 mapped on the root where it is, 1
    // in a frame of the window manager's own, 2 in a wrapper within that
    // frame. No window it maps is listed anywhere.
    int frames = 0;

protected:
    void MapRequested(xcb_window_t w) override {
        xcb_window_t parent = root_;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        if (!g) return;
        for (int i = 0; i < frames; ++i) {
            const xcb_window_t frame = xcb_generate_id(c_);
            const bool first = parent == root_;
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, frame, parent, first ? g->x : 0, first ? g->y : 0, g->width,
                              g->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_map_window(c_, frame);
            parent = frame;
        }
        if (parent != root_) xcb_reparent_window(c_, w, parent, 0, 0);
        std::free(g);
        Map(w);
    }
};

WorkAreaWm* wm = nullptr;

// A dock of a program of its own: a window at the bottom of the screen
// with a strut there (EWMH's _NET_WM_STRUT_PARTIAL), shown.
class Dock {
public:
    explicit Dock(const QRect& place) : c_(xcb_connect(nullptr, nullptr)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, bar_, root, std::int16_t(place.x()), std::int16_t(place.y()),
                          std::uint16_t(place.width()), std::uint16_t(place.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t dockType = wm->Atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, bar_, wm->Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                            &dockType);
        Strut(std::uint32_t(place.height()));
        xcb_map_window(c_, bar_);
        xcb_flush(c_);
        EXPECT_TRUE(wm->Until([&] { return wm->Values(bar_, wm->Atom("WM_STATE")).size() == 2; })) << "not mapped";
        wm->Settle(c_);
    }
    ~Dock() {
        xcb_disconnect(c_);
        wm->Settle();
    }
    Dock(const Dock&) = delete;
    Dock& operator=(const Dock&) = delete;

    // The strut along the dock's own stretch of the bottom edge.
    void Strut(std::uint32_t bottom) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, bar_), nullptr);
        const std::uint32_t from = g ? g->x : 0, to = g ? g->x + g->width - 1 : 0;
        std::free(g);
        const Cardinals partial{0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, from, to};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, bar_, wm->Atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                            12, partial.data());
        xcb_flush(c_);
    }

private:
    xcb_connection_t* c_;
    const xcb_window_t bar_ = xcb_generate_id(c_);
};

// The game's reading of the primary monitor's work area, and whether it was
// told the panels changed since it last read it.
class WorkArea : public ::testing::Test {
protected:
    void SetUp() override {
        WindowManager::Chosen().WatchPanels(watcher_, [this] { told_ = true; });
        wm->Settle();
    }
    QRect Read() {
        told_ = false;
        const std::optional<QRect> area = WindowManager::Chosen().PrimaryWorkArea();
        return area ? *area : QRect();
    }
    // Waits until the game has been told of a change, and reads anew.
    QRect ReadOnceTold() {
        EXPECT_TRUE(wm->Until([this] { return told_; }, 3000)) << "the game was not told the work area changed";
        return Read();
    }

private:
    QObject watcher_;
    bool told_ = false;
};

// The desktop as mutter keeps it on two monitors, the primary on the left
// with a top bar and a dock, neither of which has a strut: the desktop's one
// work area spans both monitors, each monitor's own is published.
TEST_F(WorkArea, OnSeveralMonitorsIsThePrimaryMonitorsAsTheWindowManagerPublishesIt) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the screen is to be split in two monitors";
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    wm->SetRoot("_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {0});
    wm->SetRoot("_NET_WORKAREA", XCB_ATOM_CARDINAL, {0, 0, 2560, 800, 0, 0, 2560, 800});
    // The right monitor listed first: each is known by where it lies.
    wm->SetRoot("_GTK_WORKAREAS_D0", XCB_ATOM_CARDINAL, {1280, 0, 1280, 800, 0, 32, 1280, 720});
    wm->SetRoot("_GTK_WORKAREAS_D1", XCB_ATOM_CARDINAL, {0, 0, 1280, 760, 1280, 0, 1280, 800});
    wm->Settle();
    EXPECT_EQ(Read(), QRect(0, 32, 1280, 720));

    // The dock grows while the game plays.
    wm->SetRoot("_GTK_WORKAREAS_D0", XCB_ATOM_CARDINAL, {1280, 0, 1280, 800, 0, 32, 1280, 700});
    EXPECT_EQ(ReadOnceTold(), QRect(0, 32, 1280, 700));

    // The player turns to the second desktop, whose work area is its own.
    wm->SetRoot("_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {1});
    EXPECT_EQ(ReadOnceTold(), QRect(0, 0, 1280, 760));

    // Another window manager took over that supports no such list: what the
    // first left on the root counts for nothing, the panels' struts (none
    // here) for all.
    wm->SetRoot("_NET_SUPPORTED", XCB_ATOM_ATOM, {wm->Atom("_NET_SUPPORTING_WM_CHECK"), wm->Atom("_NET_WORKAREA")});
    wm->SetRoot("_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {0});
    EXPECT_EQ(ReadOnceTold(), QRect(0, 0, 1280, 800));
}

// KWin's XWayland on two outputs, the primary on the left with Plasma's
// panel at its foot: the panel is a Wayland surface, no X window has a
// strut, and KWin publishes no list of each monitor's work area, only the
// desktop's one across both, cut by the panel. The primary's part of it.
// A dock with a strut on the other monitor cuts that one area too, where a
// window manager keeps the monitors' common rectangle (openbox): then the
// panels' struts tell, and the primary keeps its foot.
TEST_F(WorkArea, WhereNoPanelHasAStrutIsThePrimarysPartOfTheDesktops) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the screen is to be split in two monitors";
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    wm->SetRoot("_NET_SUPPORTED", XCB_ATOM_ATOM,
                {wm->Atom("_NET_SUPPORTING_WM_CHECK"), wm->Atom("_NET_CURRENT_DESKTOP"), wm->Atom("_NET_WORKAREA")});
    wm->SetRoot("_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, {1});
    wm->SetRoot("_NET_WORKAREA", XCB_ATOM_CARDINAL, {0, 0, 2560, 800, 0, 0, 2560, 756});
    wm->Settle();
    EXPECT_EQ(Read(), QRect(0, 0, 1280, 756));

    // The panel grows while the game plays.
    wm->SetRoot("_NET_WORKAREA", XCB_ATOM_CARDINAL, {0, 0, 2560, 800, 0, 0, 2560, 740});
    EXPECT_EQ(ReadOnceTold(), QRect(0, 0, 1280, 740));

    // On a window manager of X's own: a dock on the right monitor only.
    wm->SetRoot("_NET_WORKAREA", XCB_ATOM_CARDINAL, {0, 0, 2560, 800, 0, 0, 2560, 770});
    {
        Dock right(QRect(1280, 770, 1280, 30));
        EXPECT_EQ(Read(), QRect(0, 0, 1280, 800));
    }
}

// i3 keeps its bar, a dock with a strut at the bottom, in a frame of its
// own, lists it nowhere and publishes no work area: the bar's strut is
// found wherever the window lies among the first levels of the tree, and
// its change is heard.
TEST_F(WorkArea, WithoutAnyPublishedIsLeftByADockKeptInAFrame) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    wm->RemoveRoot("_NET_WORKAREA");
    wm->SetRoot("_NET_SUPPORTED", XCB_ATOM_ATOM, {wm->Atom("_NET_SUPPORTING_WM_CHECK")});
    for (int frames : {1, 2}) {
        SCOPED_TRACE(frames == 1 ? "in a frame" : "in a wrapper in a frame");
        wm->frames = frames;
        {
            Dock dock(QRect(0, 780, 1280, 20));
            EXPECT_EQ(Read(), QRect(0, 0, 1280, 780));

            dock.Strut(30);
            EXPECT_EQ(ReadOnceTold(), QRect(0, 0, 1280, 770));
        }
        EXPECT_EQ(Read(), QRect(0, 0, 1280, 800)) << "the dock is gone";
    }
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::PrivateFolders folders;
    q::WorkAreaWm wm;
    q::wm = &wm;
    QApplication app(argc, argv);
    q::test::UnansweredDialogWatch watch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
