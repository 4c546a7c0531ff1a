// The stage's window shows each frame in one paint: its input shape (the
// mask, click-through elsewhere) and its picture come from the same frame,
// and the picture fills the shape at every device pixel ratio (the tests run
// again under QT_SCALE_FACTOR, tests/qt/CMakeLists.txt).
// The desktop player cannot tell a mask that lags its picture by a paint (the
// screen is whole again by the time the frame is told done); a watcher on
// the host sees each paint as it happens (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTransform>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Game.h"
#include "qt/HostObserver.h"
#include "qt/FormWindow.h"
#include "qt/QtHost.h"
#include "stage/frm_RGN_Picture.h"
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
    // The window on the screen first, a figure on it: a paint reaches only
    // a window exposed.
    void ShowWindow() {
        RGN_Draw(*game, 0, stage, 500 * host.TwipsPerPixelX(), game->SpriteTop);
        RGN_Apply(*game, stage);
        w = host.WindowFor(stage);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50);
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

    // The frame's picture on the window, a logical pixel to an entry (0 where
    // no figure is), later sprites over earlier ones.
    std::vector<std::uint32_t> Picture(const Sprites& sprites, QPoint corner, QSize size) {
        std::vector<std::uint32_t> want(size_t(size.width()) * size_t(size.height()), 0);
        for (auto [n, x, y] : sprites) {
            const SpritePicture& pic = frm_RGN_Picture::pPicture(n);
            const int left = int(x / host.TwipsPerPixelX()) - corner.x(), top = int(y / host.TwipsPerPixelY()) - corner.y();
            for (const PixelRect& o : Rgn(*game).RgnData[size_t(n)].rects)
                for (int py = o.top; py < o.bottom; ++py)
                    for (int px = o.left; px < o.right; ++px)
                        if (QRect(QPoint(), size).contains(left + px, top + py))
                            want[size_t(top + py) * size_t(size.width()) + size_t(left + px)] =
                                OpaquePixel(pic.At(px, py));
            }
        return want;
    }

    QtHost host;
    PaintWatch watch{host};
    std::unique_ptr<Game> game;
    GameForm stage;
    FormWindow* w = nullptr;  // the stage's window, once shown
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
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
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

// The logical pixel that device pixel `d` shows at `ratio`: a logical pixel
// x covers the device pixels from round(x * ratio) up to round((x + 1) *
// ratio), where Qt puts the edges of a region (the window's mask) on the
// device: pixel art scaled by nearest neighbour, every device pixel a
// logical pixel's.
int LogicalOf(int d, qreal ratio) {
    int x = int(std::floor((d + 0.5) / ratio));
    while (x > 0 && qRound(x * ratio) > d) --x;
    while (qRound((x + 1) * ratio) <= d) ++x;
    return x;
}

// Figures that walk, come and go, seen on the window as the screen shows it:
// every device pixel inside a figure's outline shows the figure's pixel, at
// any device pixel ratio, fractional ones too (no row or column of a figure
// is left with the window's background), and the window's mask on the
// device (as Qt hands it to the window system) holds just those pixels.
TEST_F(StageMaskPaint, FiguresFillTheirOutlinesOnTheDevice) {
    const Long top = game->SpriteTop;
    const Long s = host.TwipsPerPixelX();
    const std::vector<Sprites> frames{{{92, 20 * s, top}},
                                      {{92, 61 * s, top}, {5, 137 * s, top}},
                                      {{5, 301 * s, top - 3 * s}, {99, 23 * s, top - 1 * s}},
                                      {{92, 24 * s, top}, {99, 403 * s, top}, {188, 200 * s, top - 15 * s}}};
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    const qreal ratio = w->devicePixelRatio();
    for (size_t k = 0; k < frames.size(); ++k) {
        for (auto [n, x, y] : frames[k]) RGN_Draw(*game, n, stage, x, y);
        RGN_Apply(*game, stage);
        const QImage shown = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shown.isNull()) << "frame " << k << ": the window's picture";
        const std::vector<std::uint32_t> want = Picture(frames[k], w->geometry().topLeft(), w->size());
        const QRegion mask = QTransform::fromScale(ratio, ratio).map(w->mask());
        long inside = 0, wrong = 0, maskedOff = 0, maskedOn = 0;
        std::map<int, int> wrongRows;  // device row: pixels wrong in it
        for (int dy = 0; dy < shown.height(); ++dy) {
            const int y = LogicalOf(dy, ratio);
            if (y >= w->height()) continue;
            const auto* row = reinterpret_cast<const std::uint32_t*>(shown.constScanLine(dy));
            for (int dx = 0; dx < shown.width(); ++dx) {
                const int x = LogicalOf(dx, ratio);
                const std::uint32_t c = x < w->width() ? want[size_t(y) * size_t(w->width()) + size_t(x)] : 0;
                if (bool(c) != mask.contains(QPoint(dx, dy))) ++(c ? maskedOff : maskedOn);
                if (!c) continue;
                ++inside;
                if ((row[dx] | 0xFF000000u) != c) ++wrong, ++wrongRows[dy];
            }
        }
        EXPECT_GT(inside, 300) << "frame " << k << ": the figures on the device";
        std::string rows;
        for (auto [dy, n] : wrongRows) rows += " " + std::to_string(dy) + " (" + std::to_string(n) + ")";
        EXPECT_EQ(wrong, 0) << "frame " << k << " at ratio " << ratio << ": of " << inside
                            << " device pixels inside the figures, these show another colour; by device row:" << rows;
        EXPECT_EQ(maskedOff, 0) << "frame " << k << ": device pixels of the figures outside the window's mask";
        EXPECT_EQ(maskedOn, 0) << "frame " << k << ": device pixels of the window's mask outside the figures";
    }
}

}  // namespace
}  // namespace q
