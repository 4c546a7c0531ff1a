// The frame probe on a real X display with no window manager
// (tests/qt/on_xvfb.sh runs it on one of its own): a stage frame drawn
// before the stage's window is exposed reaches no screen, so the probe names
// no window for it; once the window's first paint has gone out the probe
// tells that frame again, naming the window. A checker that believed the
// first telling would compare the screen with a frame the window never
// showed (a compositor shows a new window only once it is painted).
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "QtTestSession.h"
#include "core/Game.h"
#include "core/InitGame.h"
#include "core/frmUnderMes.h"
#include "qt/FrameProbe.h"
#include "qt/GameApplication.h"
#include "qt/QtHost.h"
#include "stage/mod_RGN_Proc.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

// The game's DoEvents held back, so that a frame is told before Qt has
// handled the stage window's exposure.
class HeldHost : public QtHost {
public:
    void DoEvents() override {
        if (!held) QtHost::DoEvents();
    }
    bool held = false;
};

struct Told {
    unsigned long long serial = 0;
    std::string state;
    unsigned long window = 0;
    std::string sprites;
};

// What the probe last wrote to the root window (or to one of its ring slots).
Told ReadProbe(const std::string& name = "_QUORVANE_STAGE_FRAME") {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(name.size()), name.c_str()), nullptr);
    Told t;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_STRING, 0, 1 << 16), nullptr);
        if (p) {
            std::istringstream in(std::string(static_cast<const char*>(xcb_get_property_value(p)),
                                              size_t(xcb_get_property_value_length(p))));
            in >> t.serial >> t.state;
            if (t.state == "done") {
                std::string dpr, left, top, line;
                in >> t.window >> dpr >> left >> top;
                std::getline(in, line);
                while (std::getline(in, line)) t.sprites += line + "\n";
            }
            free(p);
        }
    }
    free(atom);
    xcb_disconnect(c);
    return t;
}

// The shop's stage over the message bars, its figures standing on the bar.
class ProbedStage : public ::testing::Test {
protected:
    // One stage frame: the opening's shabby house (sprite 409) `px` pixels from the left.
    void DrawHouseAt(int px) {
        RGN_InitForm(game, stage);
        Long x = px * host.TwipsPerPixelX(), y = game.SpriteTop;
        RGN_Draw(game, 409, stage, x, y);
        RGN_Apply(game, stage);
    }

    struct BarsPlaced {
        explicit BarsPlaced(Game& game) {
            PlaceMessageBars(game);
            game.SpriteTop = game.frmUnderMes->Top - RGN_SpriteHeight(409);
        }
    };
    // The probe watches the host, as the program sets it up when asked.
    struct Probed {
        Probed(QtHost& host, FrameProbe& probe) { host.Observe(&probe); }
    };
    HeldHost host;
    FrameProbe probe{host};
    Probed probed{host, probe};
    Game game{host};
    BarsPlaced bars{game};
    GameForm stage{game, "frmShop"};
};

TEST_F(ProbedStage, AFrameDrawnBeforeItsWindowIsExposedIsToldAgainOnceItIsPainted) {
    host.held = true;
    stage.Show();
    DrawHouseAt(60);
    const FormWindow* w = host.WindowFor(stage);
    ASSERT_TRUE(w && w->isVisible());
    ASSERT_FALSE(w->windowHandle()->isExposed()) << "the window was exposed before the game's events were handled";

    const Told drawn = ReadProbe();
    EXPECT_EQ(drawn.state, "done");
    EXPECT_EQ(drawn.window, 0u) << "a frame drawn into a window not on the screen yet is told as shown";
    EXPECT_NE(drawn.sprites.find("409 60 "), std::string::npos) << drawn.sprites;

    host.held = false;
    // The game's own DoEvents, which tells the probe the events are handled.
    Told shown;
    (void)QTest::qWaitFor(
        [&] {
            game.host.DoEvents();
            return (shown = ReadProbe()).window != 0;
        },
        5000);
    EXPECT_EQ(shown.state, "done");
    EXPECT_EQ(shown.window, std::uint32_t(w->internalWinId())) << "the first paint's frame was never told";
    EXPECT_GT(shown.serial, drawn.serial);
    EXPECT_EQ(shown.sprites, drawn.sprites);
}

// A checker kept busy while several frames went by reads the latest one
// only: the screen may still show any of those before it, so each is kept
// in its ring slot until the ring comes round to it.
TEST_F(ProbedStage, FramesToldInQuickSuccessionStayReadableInTheirRingSlots) {
    stage.Show();
    const std::vector<int> places{60, 70, 80};
    for (const int px : places) DrawHouseAt(px);
    const Told last = ReadProbe();
    ASSERT_EQ(last.state, "done");
    ASSERT_GE(last.serial, places.size());
    for (size_t k = 0; k < places.size(); ++k) {
        const unsigned long long serial = last.serial - (places.size() - 1 - k);
        const Told kept = ReadProbe(FrameProbe::RingSlot(serial));
        EXPECT_EQ(kept.serial, serial);
        EXPECT_EQ(kept.state, "done");
        EXPECT_NE(kept.sprites.find("409 " + std::to_string(places[k]) + " "), std::string::npos)
            << "frame " << serial << ": " << kept.sprites;
    }
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    q::test::PrivateFolders folders;
    // The probe tells frames only when the variable is set.
    setenv("QUORVANE_FRAME_PROBE", "1", 1);
    q::GameApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
