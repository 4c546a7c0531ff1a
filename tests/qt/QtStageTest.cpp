// The stage on the desktop front end (offscreen): the window covers the band
// of the stage the figures stand in while the form stays screen-wide, the
// window's mask is the union of the frame's outlines, the image holds the
// sprites inside their outlines, and a click on a figure reaches the stage's
// mouse handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QThreadPool>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "QtTestSession.h"
#include "core/Game.h"
#include "qt/QtHost.h"
#include "qt/SpritePages.h"
#include "stage/frm_RGN_Picture.h"
#include "stage/mod_RGN_Proc.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

class Scene : public GameForm {
public:
    using GameForm::GameForm;
    std::vector<std::pair<int, int>> clicks;  // twips
    void Form_MouseDown(int, int, int X, int Y) override { clicks.push_back({X, Y}); }
};

class QtStageTest : public ::testing::Test {
protected:
    QtStageTest() : game(std::make_unique<Game>(host)), stage(*game, "frmShop") {
        game->SpriteTop = RGN_ScreenHeight(*game) - 900;
        stage.Show();
        RGN_InitForm(*game, stage);
    }
    ~QtStageTest() override { stage.Unload(); }

    int Px(Long twips) const { return twips / host.TwipsPerPixelX(); }
    int Py(Long twips) const { return twips / host.TwipsPerPixelY(); }

    // The outlines of the sprites at their pixel places, joined by Qt itself.
    QRegion Outlines(std::initializer_list<std::tuple<int, Long, Long>> sprites) {
        QRegion r;
        for (auto [n, x, y] : sprites)
            for (const PixelRect& o : Rgn(*game).RgnData[size_t(n)].rects)
                r += QRect(Px(x) + o.left, Py(y) + o.top, o.right - o.left, o.bottom - o.top);
        return r;
    }
    void Frame(std::initializer_list<std::tuple<int, Long, Long>> sprites) {
        for (auto [n, x, y] : sprites) RGN_Draw(*game, n, stage, x, y);
        RGN_Apply(*game, stage);
    }

    QtHost host;
    std::unique_ptr<Game> game;
    Scene stage;
};

// The window covers the rows of the stage the figures stand in, from the
// gauge row to the foot of the tallest picture, and never moves whatever the
// figures do: only its mask and picture change, so they reach the screen
// together.
TEST_F(QtStageTest, TheWindowCoversTheBandOfTheFiguresAndStaysWhileTheImageHoldsTheirBox) {
    FormWindow* w = host.WindowFor(stage);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    const Long top = game->SpriteTop;
    const Long s = host.TwipsPerPixelX();
    const QRect whole(0, Py(top) - 15, host.ScreenWidthPixels(), 15 + 34);
    Frame({{92, 20 * s, top}, {5, 137 * s, top}});
    EXPECT_EQ(w->geometry(), whole);
    EXPECT_EQ(host.CanvasFor(stage)->Box(), Outlines({{92, 20 * s, top}, {5, 137 * s, top}}).boundingRect());
    Frame({{92, 24 * s, top}});
    EXPECT_EQ(w->geometry(), whole) << "a figure that walks on moves no window";
    EXPECT_EQ(host.CanvasFor(stage)->Box(), Outlines({{92, 24 * s, top}}).boundingRect());
    // A figure partly off the screen: the image stops at the screen's edge.
    Frame({{92, -10 * s, top}});
    EXPECT_EQ(host.CanvasFor(stage)->Box(), Outlines({{92, -10 * s, top}}).boundingRect().intersected(QRect(0, 0, 10000, 10000)));
    EXPECT_EQ(host.CanvasFor(stage)->Image().size(), host.CanvasFor(stage)->Box().size()) << "the image holds just the box";
}

TEST_F(QtStageTest, TheMaskIsTheUnionOfTheDrawnOutlines) {
    const Long top = game->SpriteTop;
    const Long s = host.TwipsPerPixelX();
    // Overlapping figures, a sign, a gem above the line, and one partly off the screen.
    const auto sprites = {std::tuple<int, Long, Long>{92, 20 * s, top}, {5, 37 * s, top}, {395, 60 * s, top},
                          {188, 5 * s, top - 15 * s}, {30, -10 * s, top}};
    Frame(sprites);
    FormWindow* w = host.WindowFor(stage);
    // The window's pixels lie on the stage from its top-left corner on.
    const QPoint corner = w->geometry().topLeft();
    EXPECT_EQ(w->mask().intersected(w->rect()), Outlines(sprites).translated(-corner).intersected(w->rect()));
    const QRect box = host.CanvasFor(stage)->Box();
    EXPECT_FALSE(w->mask().contains(box.topLeft() - corner)) << "the box's corner lies between the figures";

    Frame({{393, 0, top}});
    EXPECT_EQ(w->mask(), QRegion(33, Py(top) + 33, 1, 1).translated(-corner)) << "the blank shows one pixel";
}

TEST_F(QtStageTest, AnEmptyFrameLeavesNoPixelOfTheWindow) {
    FormWindow* w = host.WindowFor(stage);
    Frame({{92, 300, 9000}});
    RGN_Apply(*game, stage);
    EXPECT_FALSE(w->mask().isEmpty()) << "an empty QRegion would show the whole window";
    EXPECT_TRUE(w->mask().intersected(w->rect()).isEmpty());
}

TEST_F(QtStageTest, TheImageHoldsEachSpriteInsideItsOutlineOnly) {
    const Long top = game->SpriteTop;
    Frame({{92, 300, top}, {5, 555, top}});
    const StageCanvas* canvas = host.CanvasFor(stage);
    ASSERT_NE(canvas, nullptr);
    const QImage& img = canvas->Image();
    const QPoint origin = canvas->Box().topLeft();
    EXPECT_EQ(canvas->Box(), Outlines({{92, 300, top}, {5, 555, top}}).boundingRect());
    const SpritePicture& later = frm_RGN_Picture::pPicture(5);
    const SpritePicture& first = frm_RGN_Picture::pPicture(92);
    const QRegion second = Outlines({{5, 555, top}});
    int checked = 0;
    for (const QRect& r : Outlines({{92, 300, top}})) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const bool covered = second.contains(QPoint(x, y));
                const SpritePicture& p = covered ? later : first;
                const int ox = covered ? 37 : 20, oy = Py(top);
                ASSERT_EQ(img.pixel(x - origin.x(), y - origin.y()), p.Argb(size_t(y - oy) * 34 + size_t(x - ox)))
                    << x << "," << y;
                ++checked;
            }
    }
    EXPECT_GT(checked, 100);
    // The next frame clears the image: the old figures are gone, even where
    // the new box overlaps the old one.
    Frame({{99, 300, top}});
    const QRect box = canvas->Box();
    const QRegion gone = (Outlines({{92, 300, top}, {5, 555, top}}) - Outlines({{99, 300, top}})).intersected(box);
    ASSERT_FALSE(gone.isEmpty());
    for (const QRect& r : gone)
        EXPECT_EQ(img.pixel(r.topLeft() - box.topLeft()), ColorOf(stage.BackColor).rgb()) << r.x() << "," << r.y();
}

// A see-through stage (one a compositor blends): the image is transparent
// around the figures, and where a figure of the last frame stood it is
// transparent again, not the form's colour; the figures stay opaque.
TEST_F(QtStageTest, ASeeThroughImageIsTransparentAroundTheFiguresAndWhereTheyStood) {
    const Long top = game->SpriteTop;
    const QRect box = Outlines({{92, 300, top}, {5, 555, top}, {99, 900, top}}).boundingRect();
    const std::vector<PixelRect> region{{0, 0, 1, 1}};
    StageCanvas canvas;
    Frame({{92, 300, top}, {5, 555, top}});
    canvas.Paint(StageFrame{region, Rgn(*game).frameImage}, box, Qt::transparent);
    Frame({{99, 900, top}});
    canvas.Paint(StageFrame{region, Rgn(*game).frameImage}, box, Qt::transparent);
    const QImage& img = canvas.Image();
    ASSERT_TRUE(img.hasAlphaChannel());
    const QRegion now = Outlines({{99, 900, top}});
    int opaque = 0, clear = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const int alpha = qAlpha(img.pixel(x - box.left(), y - box.top()));
            if (now.contains(QPoint(x, y))) {
                ASSERT_EQ(alpha, 255) << x << "," << y;
                ++opaque;
            } else {
                ASSERT_EQ(alpha, 0) << x << "," << y << (Outlines({{92, 300, top}, {5, 555, top}}).contains(QPoint(x, y))
                                                             ? ", where a figure stood" : "");
                ++clear;
            }
        }
    EXPECT_GT(opaque, 100);
    EXPECT_GT(clear, 100);
}

TEST_F(QtStageTest, AClickOnAFigureReachesTheStage) {
    const Long top = game->SpriteTop;
    Frame({{0, 300, top}});
    const PixelRect foot = Rgn(*game).RgnData[0].rects.back();
    FormWindow* w = host.WindowFor(stage);
    const QPoint onStage(20 + foot.left, Py(top) + foot.top);
    QTest::mouseClick(w, Qt::LeftButton, {}, onStage - w->geometry().topLeft());
    ASSERT_EQ(stage.clicks.size(), 1u);
    EXPECT_EQ(stage.clicks[0].first, onStage.x() * host.TwipsPerPixelX());
    EXPECT_EQ(stage.clicks[0].second, onStage.y() * host.TwipsPerPixelY());
}

// The stage's window moved by the window manager: the form follows, the band
// of figures stays where it was on the form, and a click on a figure there
// reaches the stage at its place on the form.
TEST_F(QtStageTest, TheStageFollowsWhereTheWindowManagerPutItsWindow) {
    const Long top = game->SpriteTop;
    Frame({{0, 300, top}});
    FormWindow* w = host.WindowFor(stage);
    QTest::qWait(1100);
    const QRect band = w->geometry();
    w->move(band.topLeft() + QPoint(0, 27));
    QTest::qWait(700);
    EXPECT_EQ(stage.Top, 27 * host.TwipsPerPixelY());
    EXPECT_EQ(w->geometry(), band.translated(0, 27));
    const PixelRect foot = Rgn(*game).RgnData[0].rects.back();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20 + foot.left, Py(top) + foot.top) - (band.topLeft() - QPoint(0, 0)));
    ASSERT_EQ(stage.clicks.size(), 1u);
    EXPECT_EQ(stage.clicks[0].second, (Py(top) + foot.top) * host.TwipsPerPixelY()) << "her place on the form";
}

// The threads the process has now, or -1 where the system does not tell.
int ThreadsNow() {
    std::error_code err;
    std::filesystem::directory_iterator tasks("/proc/self/task", err);
    if (err) return -1;
    return int(std::distance(tasks, std::filesystem::directory_iterator()));
}

// A frame of many figures reaches the window through this thread alone: the
// stage stays on the desktop for hours, and a pool of worker threads woken
// for each of its frames is what it would cost at rest.
TEST_F(QtStageTest, FramesArePaintedWithoutWorkerThreads) {
    if (ThreadsNow() < 0) GTEST_SKIP() << "no /proc/self/task";
    FormWindow* w = host.WindowFor(stage);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Idle workers of what ran before are let go.
    QThreadPool::globalInstance()->waitForDone();
    const int before = ThreadsNow();
    const Long top = game->SpriteTop;
    const Long s = host.TwipsPerPixelX();
    for (int step = 0; step < 20; ++step) {
        for (int n = 0; n < 12; ++n) RGN_Draw(*game, n % 2 ? 92 : 5, stage, (40 * n + step) * s, top);
        RGN_Apply(*game, stage);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(ThreadsNow(), before);
}

// Once the game's set is decoded the program gives back the pages of the
// sprite texts; read again, they decode to the very same pictures.
TEST(SpritePages, TheTextsDecodeAlikeAfterTheirPagesAreGivenBack) {
    const PictureSet before = PictureSet::Decode(SpriteAssets());
    ASSERT_EQ(before.Errors(), std::vector<std::string>{});
    ASSERT_TRUE(GiveBackSpriteTexts()) << "no page of the texts was given back";
    const PictureSet again = PictureSet::Decode(SpriteAssets());
    EXPECT_EQ(again.Errors(), std::vector<std::string>{});
    ASSERT_EQ(again.Count(), before.Count());
    for (int n = 0; n < before.Count(); ++n) {
        for (const PictureSet* set : {&again, &frm_RGN_Picture::Get()}) {
            const SpritePicture &a = before.pPicture(n), &b = set->pPicture(n);
            EXPECT_TRUE(a.width == b.width && a.height == b.height && a.bits == b.bits && a.tableSize == b.tableSize &&
                        a.palette == b.palette && a.index == b.index)
                << "sprite " << n << (set == &again ? " read again" : " of the game's set");
        }
    }
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    q::test::PrivateFolders folders;
    QApplication app(argc, argv);
    q::test::UnansweredDialogWatch watch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
