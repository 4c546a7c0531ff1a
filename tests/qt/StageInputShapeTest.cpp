// The stage's window takes clicks only on its figures, as the X server holds
// its input shape (tests/qt/on_xvfb.sh runs it on a display of its own, with
// no window manager: the stage is override-redirect, as under fluxbox or
// weston). An X server routes a click by the window's bounding shape too, so
// there a band that takes every click cannot be seen; a Wayland compositor
// routes a click to an XWayland window by the input shape alone, and gives
// the window the keyboard with it. The shape is read from the server and
// held against the figures drawn, as they move, come and go, with a
// compositor (the stage see-through) and without, and as the window is
// shown again, made anew or kept above.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegion>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "QtTestSession.h"
#include "core/Game.h"
#include "qt/FormWindow.h"
#include "qt/GameApplication.h"
#include "qt/QtHost.h"
#include "stage/mod_RGN_Proc.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

// What the X server holds, asked on a connection of the test's own once the
// game's connection has been answered (all it asked before is done).
class Server {
public:
    Server() : c_(xcb_connect(nullptr, nullptr)) {}
    ~Server() { xcb_disconnect(c_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    QRegion Shape(xcb_window_t id, xcb_shape_kind_t kind) {
        SyncGame();
        QRegion r;
        xcb_shape_get_rectangles_reply_t* reply =
            xcb_shape_get_rectangles_reply(c_, xcb_shape_get_rectangles(c_, id, kind), nullptr);
        if (!reply) return r;
        const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            r += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        std::free(reply);
        return r;
    }
    // Owns the screen's compositing manager selection, as a compositor does
    // (or lets it go).
    void Compositor(bool on) {
        const char name[] = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        if (on && !owner_) {
            owner_ = xcb_generate_id(c_);
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, owner_, screen->root, -10, -10, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        }
        if (atom) xcb_set_selection_owner(c_, on ? owner_ : xcb_window_t(XCB_NONE), atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

private:
    static void SyncGame() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
    }
    xcb_connection_t* c_;
    xcb_window_t owner_ = 0;
};

// A region in a line: its bounding box and how many rectangles make it.
std::string Told(const QRegion& r) {
    const QRect b = r.boundingRect();
    return std::to_string(r.rectCount()) + " rectangles in " + std::to_string(b.width()) + "x" +
           std::to_string(b.height()) + "+" + std::to_string(b.x()) + "+" + std::to_string(b.y());
}

using Sprites = std::vector<std::tuple<int, Long, Long>>;

// Drops a window's native window, as the game does to make a window anew
// (made again when it is next shown).
struct NativeDropper : QWidget {
    using QWidget::destroy;
};
void DropNative(QWidget& w) { (w.*(&NativeDropper::destroy))(true, true); }

// The shop's stage on a screen with (true) or without a compositor.
class StageInputShape : public ::testing::TestWithParam<bool> {
protected:
    StageInputShape() {
        server.Compositor(GetParam());
        game = std::make_unique<Game>(host);
        stage = std::make_unique<GameForm>(*game, "frmShop");
        game->SpriteTop = RGN_ScreenHeight(*game) - 900;
        // As the game makes a stage: its rows told on its load, before it
        // shows (the window is see-through only if made so).
        stage->Load();
        RGN_InitForm(*game, *stage);
        stage->Show();
    }
    ~StageInputShape() override {
        stage->Unload();
        server.Compositor(false);
    }

    // Draws one frame of the stage, and waits for its window on the screen.
    void Draw(const Sprites& sprites) {
        for (auto [n, x, y] : sprites) RGN_Draw(*game, n, *stage, x, y);
        RGN_Apply(*game, *stage);
        w = host.WindowFor(*stage);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    // The figures' outlines on the stage's window, where its picture shows them.
    QRegion Outlines(const Sprites& sprites) {
        QRegion r;
        for (auto [n, x, y] : sprites)
            for (const PixelRect& o : Rgn(*game).RgnData[size_t(n)].rects)
                r += QRect(int(x / host.TwipsPerPixelX()) + o.left, int(y / host.TwipsPerPixelY()) + o.top,
                           o.right - o.left, o.bottom - o.top);
        return r.translated(-w->geometry().topLeft()).intersected(w->rect());
    }
    // The stage window's shapes now, as the server has them, within the window.
    QRegion Input() { return server.Shape(Native(), XCB_SHAPE_SK_INPUT).intersected(w->rect()); }
    QRegion Bounding() { return server.Shape(Native(), XCB_SHAPE_SK_BOUNDING).intersected(w->rect()); }
    xcb_window_t Native() const { return xcb_window_t(w->windowHandle()->winId()); }

    Server server;
    QtHost host;
    std::unique_ptr<Game> game;
    std::unique_ptr<GameForm> stage;
    FormWindow* w = nullptr;  // the stage's window, once drawn
};

// Figures that walk, come and go, and a frame with none: after each frame the
// window takes clicks on the frame's figures and nowhere else.
TEST_P(StageInputShape, FollowsTheFiguresAsTheyMove) {
    const Long top = game->SpriteTop;
    const Long s = host.TwipsPerPixelX();
    const std::vector<Sprites> frames{{{92, 20 * s, top}},
                                      {{92, 60 * s, top}, {5, 137 * s, top}},
                                      {},
                                      {{5, 300 * s, top}},
                                      {{92, 24 * s, top}, {99, 400 * s, top}, {188, 200 * s, top - 15 * s}}};
    for (size_t k = 0; k < frames.size(); ++k) {
        ASSERT_NO_FATAL_FAILURE(Draw(frames[k]));
        if (k == 0)
            ASSERT_EQ(w->testAttribute(Qt::WA_TranslucentBackground), GetParam()) << "the stage see-through or not";
        const QRegion figures = Outlines(frames[k]);
        const QRegion input = Input();
        EXPECT_TRUE(input == figures) << "frame " << k << ": takes clicks on " << Told(input) << ", its figures are "
                                      << Told(figures);
        EXPECT_TRUE(input == Bounding()) << "frame " << k << ": takes clicks on " << Told(input) << ", shows "
                                         << Told(Bounding());
    }
}

// The window shown again, made anew (as a click on it makes an
// override-redirect window a managed one), and kept above other programs'
// windows (F): its input shape is still its figures before the next frame.
TEST_P(StageInputShape, StaysWithTheFiguresAsTheWindowChanges) {
    const Sprites figures{{92, 40 * host.TwipsPerPixelX(), game->SpriteTop}};
    ASSERT_NO_FATAL_FAILURE(Draw(figures));
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"shown again",
         [&] {
             w->hide();
             w->show();
         }},
        {"made anew",
         [&] {
             w->hide();
             DropNative(*w);
             w->show();
         }},
        {"kept above", [&] { host.SetTopmost(*stage, true); }},
        {"no longer kept above", [&] { host.SetTopmost(*stage, false); }},
    };
    for (const auto& [what, change] : changes) {
        const xcb_window_t before = Native();
        change();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << what;
        const QRegion input = Input();
        EXPECT_TRUE(input == Outlines(figures)) << what << (Native() == before ? "" : " (a new window)")
                                                << ": takes clicks on " << Told(input) << ", its figures are "
                                                << Told(Outlines(figures));
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, StageInputShape, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::PrivateFolders folders;
    q::GameApplication app(argc, argv);
    q::test::UnansweredDialogWatch watch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
