// Where the title and the message bars stand on screens of several sizes.
// Every twip is worked out by hand at 15 twips to the pixel: the title
// (3495 × 2175) in the middle of the whole screen, the bars (195 high)
// across the work area with their bottom on its bottom edge.
#include <gtest/gtest.h>

#include <filesystem>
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
};

class ScreenPlacing : public test::GameTest, public ::testing::WithParamInterface<Placing> {
protected:
    void SetUp() override {
        const Placing& p = GetParam();
        host.SetScreen(p.width, p.height, 0);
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

    // The second bar covers the first when a story writes on it.
    g().UseSecondBar = true;
    ShowMessage(g(), "閉店します");
    const frmUnderMes2& second = *g().frmUnderMes2.peek();
    EXPECT_EQ(second.Left.get(), p.barLeft);
    EXPECT_EQ(second.Top.get(), p.barTop);
    EXPECT_EQ(second.Width.get(), p.barWidth);
    EXPECT_EQ(second.Height.get(), 195);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPlacing, ::testing::ValuesIn(Placings), test::NameBy(&Placing::name));

}  // namespace
}  // namespace q
