// Where the title and the message bars stand on screens of several sizes.
// Every twip is worked out by hand at 15 twips to the pixel: the title
// (3495 × 2175) in the middle of the whole screen, the bars (195 high)
// across the work area with their bottom on its bottom edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "CaseName.h"
#include "Fixture.h"
#include "core/Message.h"
#include "core/Startup.h"
#include "core/frmOpen.h"
#include "core/frmUnderMes.h"
#include "core/frmUnderMes2.h"

namespace q {
namespace {

struct Placing {
    const char* name;
    int width, height;
    PixelRect area;
    Long titleLeft, titleTop;
    Long barLeft, barTop, barWidth;
    int screenLeft = 0, screenTop = 0;  // the screen among the desktop's monitors
};

const Placing Placings[] = {
    // (28800 − 3495) / 2 = 12652.5, (16200 − 2175) / 2 = 7012.5; 1040 × 15 − 195.
    {"FullHD taskbar 40 below", 1920, 1080, {0, 0, 1920, 1040}, 12652, 7012, 0, 15405, 28800},
    // (15360 − 3495) / 2 = 5932.5, (11520 − 2175) / 2 = 4672.5; 738 × 15 − 195.
    {"XGA taskbar 30 below", 1024, 768, {0, 0, 1024, 738}, 5932, 4672, 0, 10875, 15360},
    // A panel of 60 pixels on the left: the bars begin after it and are
    // 1220 pixels wide; the title keeps the middle of the screen.
    {"WXGA panel 60 at the left", 1280, 800, {60, 0, 1280, 800}, 7852, 4912, 900, 11805, 18300},
    // A panel of 28 pixels at the top changes nothing of the bars.
    {"HD panel 28 at the top", 1366, 768, {0, 28, 1366, 768}, 8497, 4672, 0, 11325, 20490},
    // The primary monitor to the right of another 1920 wide: the title in
    // its middle, 1920 × 15 = 28800 twips further right.
    {"FullHD right of another", 1920, 1080, {1920, 0, 3840, 1040}, 41452, 7012, 28800, 15405, 28800, 1920, 0},
    // Below another 1080 high: 16200 twips further down; 2120 × 15 − 195.
    {"FullHD below another", 1920, 1080, {0, 1080, 1920, 2120}, 12652, 23212, 0, 31605, 28800, 0, 1080},
};

class ScreenPlacing : public test::GameTest, public ::testing::WithParamInterface<Placing> {
protected:
    void SetUp() override {
        const Placing& p = GetParam();
        host.SetScreen(p.width, p.height, 0);
        host.SetScreenAt(p.screenLeft, p.screenTop);
        host.SetWorkArea(p.area);
        // No save file: a folder that does not exist.
        host.SetFolder((std::filesystem::temp_directory_path() /
                        ("quorvane-window-faces-none-" + std::to_string(::getpid())))
                           .string());
    }
};

TEST_P(ScreenPlacing, TheTitleStandsInTheMiddleAndTheBarsAboveTheTaskbar) {
    const Placing& p = GetParam();
    StartProgram(g());
    ASSERT_TRUE(g().frmOpen.loaded());
    const frmOpen& title = *g().frmOpen.peek();
    EXPECT_EQ(title.Left.get(), p.titleLeft);
    EXPECT_EQ(title.Top.get(), p.titleTop);
    EXPECT_EQ(title.Width.get(), 3495);
    EXPECT_EQ(title.Height.get(), 2175);

    const frmUnderMes& bar = *g().frmUnderMes.peek();
    EXPECT_EQ(bar.Left.get(), p.barLeft);
    EXPECT_EQ(bar.Top.get(), p.barTop);
    EXPECT_EQ(bar.Width.get(), p.barWidth);
    EXPECT_EQ(bar.Height.get(), 195);

    // The second bar waits hidden with its line as wide as the bar, and
    // covers the first when a story writes on it.
    ASSERT_TRUE(g().frmUnderMes2.loaded());
    EXPECT_EQ(g().frmUnderMes2->LBLMessage[0].Width.get(), p.barWidth);
    g().UseSecondBar = true;
    ShowMessage(g(), "閉店します");
    const frmUnderMes2& second = *g().frmUnderMes2.peek();
    EXPECT_EQ(second.Left.get(), p.barLeft);
    EXPECT_EQ(second.Top.get(), p.barTop);
    EXPECT_EQ(second.Width.get(), p.barWidth);
    EXPECT_EQ(second.Height.get(), 195);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPlacing, ::testing::ValuesIn(Placings), test::NameBy(&Placing::name));


// --- The title's controls ---

// Each control of the title where its design puts it, in twips: buttons and
// labels by left, top, width and height, the frame's lines by their ends.
struct TitlePlace {
    const char* what;
    std::function<Control&(frmOpen&)> control;
    int left, top, width, height;
};

class TitleLayout : public test::GameTest, public ::testing::WithParamInterface<TitlePlace> {};

TEST_P(TitleLayout, EachControlStandsWhereTheDesignPutsIt) {
    const TitlePlace& c = GetParam();
    const Control& control = c.control(g().frmOpen.get());
    EXPECT_EQ(control.Left.get(), c.left);
    EXPECT_EQ(control.Top.get(), c.top);
    EXPECT_EQ(control.Width.get(), c.width);
    EXPECT_EQ(control.Height.get(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Title, TitleLayout,
    ::testing::Values(TitlePlace{"start", [](frmOpen& t) -> Control& { return t.cmdStart; }, 720, 600, 2055, 255},
                      TitlePlace{"continue", [](frmOpen& t) -> Control& { return t.cmdContinue[0]; }, 720, 960, 2055, 255},
                      TitlePlace{"continue 1", [](frmOpen& t) -> Control& { return t.cmdContinue[1]; }, 720, 960, 975, 255},
                      TitlePlace{"continue 2", [](frmOpen& t) -> Control& { return t.cmdContinue[2]; }, 1800, 960, 975, 255},
                      TitlePlace{"help", [](frmOpen& t) -> Control& { return t.cmdHelp; }, 720, 1320, 2055, 255},
                      TitlePlace{"exit", [](frmOpen& t) -> Control& { return t.cmdExit; }, 720, 1680, 2055, 255},
                      TitlePlace{"label 1", [](frmOpen& t) -> Control& { return t.Label1; }, 960, 120, 1995, 405},
                      TitlePlace{"label 2", [](frmOpen& t) -> Control& { return t.Label2; }, 980, 140, 1995, 405}),
    test::NameBy(&TitlePlace::what));

struct LineEnds {
    int line;
    int x1, y1, x2, y2;
    int width;  // pixels
};

class TitleFrame : public test::GameTest, public ::testing::WithParamInterface<LineEnds> {};

TEST_P(TitleFrame, EachLineRunsBetweenItsEnds) {
    const LineEnds& c = GetParam();
    const Line& l = g().frmOpen->Lines[c.line];
    EXPECT_EQ(l.X1.get(), c.x1);
    EXPECT_EQ(l.Y1.get(), c.y1);
    EXPECT_EQ(l.X2.get(), c.x2);
    EXPECT_EQ(l.Y2.get(), c.y2);
    EXPECT_EQ(l.BorderWidth.get(), c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Title, TitleFrame,
    ::testing::Values(LineEnds{11, 0, 2160, 3480, 2160, 2}, LineEnds{12, 3480, -360, 3480, 2160, 2},
                      LineEnds{13, 0, 0, 0, 2160, 3}, LineEnds{14, 0, 0, 3480, 0, 3},
                      LineEnds{1, 120, 240, 840, 240, 3}, LineEnds{2, 240, 120, 240, 2040, 3},
                      LineEnds{3, 240, 2040, 3240, 2040, 3}, LineEnds{4, 2640, 240, 3360, 240, 3},
                      LineEnds{5, 3240, 120, 3240, 2040, 3}, LineEnds{6, 3255, 120, 3255, 2040, 3},
                      LineEnds{7, 2640, 260, 3360, 260, 3}, LineEnds{8, 240, 2056, 3240, 2056, 3},
                      LineEnds{9, 255, 120, 255, 2040, 3}, LineEnds{10, 120, 260, 840, 260, 3}),
    test::NameBy([](const LineEnds& c) { return test::Name("Line", c.line); }));

}  // namespace
}  // namespace q
