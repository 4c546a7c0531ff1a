// The stage's window shows each frame in one paint: its input shape (the
// mask, click-through elsewhere) and its picture come from the same frame.
// The desktop player cannot tell a mask that lags its picture by a paint (the
// screen is whole again by the time the frame is told done); a watcher on
// the host sees each paint as it happens (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "core/Game.h"
#include "qt/HostObserver.h"
#include "qt/FormWindow.h"
#include "qt/QtHost.h"
#include "stage/mod_RGN_Proc.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

// What the stage's window was when each paint of it went out, frame by frame.
class PaintWatch : public HostObserver {
public:
    struct Paint {
        QRegion mask;
        QRect imageBox;  // the stage's image painted, where it lies on the form
    };
    struct Frame {
        std::vector<Paint> paints;
        QRegion maskWhenDone;
        bool done = false;
    };
    explicit PaintWatch(QtHost& host) : host_(host) {}
    void FrameBegun(const Form&, const StageFrame&) override { frames.emplace_back(); }
    void FrameDone(const Form& stage, const StageFrame&) override {
        frames.back().maskWhenDone = host_.WindowFor(stage)->mask();
        frames.back().done = true;
    }
    void StagePainted(const Form& stage) override {
        if (frames.empty() || frames.back().done) return;  // a paint of the window's own, between frames
        frames.back().paints.push_back({host_.WindowFor(stage)->mask(), host_.CanvasFor(stage)->Box()});
    }
    std::vector<Frame> frames;

private:
    QtHost& host_;
};

// A region in a line: its bounding box and how many rectangles make it.
std::string Told(const QRegion& r) {
    const QRect b = r.boundingRect();
    return std::to_string(r.rectCount()) + " rectangles in " + std::to_string(b.width()) + "x" +
           std::to_string(b.height()) + "+" + std::to_string(b.x()) + "+" + std::to_string(b.y());
}

class StageMaskPaint : public ::testing::Test {
protected:
    StageMaskPaint() : game(std::make_unique<Game>(host)), stage(*game, "frmShop") {
        game->SpriteTop = RGN_ScreenHeight(*game) - 900;
        stage.Show();
        RGN_InitForm(*game, stage);
        host.Observe(&watch);
    }
    ~StageMaskPaint() override {
        host.Observe(nullptr);
        stage.Unload();
    }
    using Sprites = std::vector<std::tuple<int, Long, Long>>;
    // The outlines of the sprites at their pixel places on the form.
    QRegion Outlines(const Sprites& sprites) {
        QRegion r;
        for (auto [n, x, y] : sprites)
            for (const PixelRect& o : Rgn(*game).RgnData[size_t(n)].rects)
                r += QRect(int(x / host.TwipsPerPixelX()) + o.left, int(y / host.TwipsPerPixelY()) + o.top,
                           o.right - o.left, o.bottom - o.top);
        return r;
    }

    QtHost host;
    PaintWatch watch{host};
    std::unique_ptr<Game> game;
    GameForm stage;
};

// Figures that walk, come and go: every paint made for a frame shows that
// frame's image through that frame's mask (a see-through window may show it
// through the last frame's mask as well, to clear the figures that left),
// and the frame ends with its own mask.
TEST_F(StageMaskPaint, EachFrameIsPaintedThroughItsOwnMask) {
    const Long top = game->SpriteTop;
    const Long s = host.TwipsPerPixelX();
    const std::vector<Sprites> frames{{{92, 20 * s, top}},
                                      {{92, 60 * s, top}, {5, 137 * s, top}},
                                      {{5, 300 * s, top}},
                                      {{92, 24 * s, top}, {99, 400 * s, top}, {188, 200 * s, top - 15 * s}}};
    // The window on the screen first: a paint reaches only a window exposed.
    RGN_Draw(*game, 0, stage, 500 * s, top);
    RGN_Apply(*game, stage);
    FormWindow* w = host.WindowFor(stage);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(50);
    watch.frames.clear();
    const bool seeThrough = w->testAttribute(Qt::WA_TranslucentBackground);
    for (size_t k = 0; k < frames.size(); ++k) {
        for (auto [n, x, y] : frames[k]) RGN_Draw(*game, n, stage, x, y);
        RGN_Apply(*game, stage);
        ASSERT_EQ(watch.frames.size(), k + 1);
        const PaintWatch::Frame& f = watch.frames.back();
        const QPoint corner = w->geometry().topLeft();
        const QRegion shape = Outlines(frames[k]).translated(-corner).intersected(w->rect());
        const QRect box = Outlines(frames[k]).boundingRect();
        ASSERT_EQ(f.paints.size(), 1u) << "frame " << k << ": its picture goes out in one paint, at once";
        const PaintWatch::Paint& p = f.paints.front();
        EXPECT_EQ(p.imageBox, box) << "frame " << k << ": the image painted is the frame's";
        const QRegion painted = p.mask.intersected(w->rect());
        if (seeThrough)
            EXPECT_TRUE(painted.intersected(shape) == shape)
                << "frame " << k << ": painted through " << Told(painted) << ", which leaves out some of " << Told(shape);
        else
            EXPECT_TRUE(painted == shape) << "frame " << k << ": painted through " << Told(painted)
                                          << ", not through its own mask, " << Told(shape);
        EXPECT_TRUE(f.maskWhenDone.intersected(w->rect()) == shape)
            << "frame " << k << ": done with " << Told(f.maskWhenDone.intersected(w->rect())) << ", not " << Told(shape);
    }
}

}  // namespace
}  // namespace q
