// Where the number game's bar stands on screens of several sizes: across
// the work area with its bottom on the work area's bottom edge, like the
// message bars. Every twip is worked out by hand at 15 twips to the pixel;
// the bar is 315 twips high.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "FieldFixture.h"
#include "field/frmUnderMes3.h"

namespace q {
namespace {

using test::Pick;
using test::PickIn;

struct Placing {
    const char* name;
    int width, height;
    PixelRect area;
    Long left, top, width_;
};

const Placing Placings[] = {
    // 1040 × 15 − 315.
    {"FullHD taskbar 40 below", 1920, 1080, {0, 0, 1920, 1040}, 0, 15285, 28800},
    // 738 × 15 − 315.
    {"XGA taskbar 30 below", 1024, 768, {0, 0, 1024, 738}, 0, 10755, 15360},
    // A panel of 60 pixels on the left: 800 × 15 − 315, 1220 pixels wide.
    {"WXGA panel 60 at the left", 1280, 800, {60, 0, 1280, 800}, 900, 11685, 18300},
};

class NumberBarPlacing : public test::FieldTest, public ::testing::WithParamInterface<Placing> {
protected:
    void SetUp() override {
        const Placing& p = GetParam();
        host.SetScreen(p.width, p.height, 0);
        host.SetWorkArea(p.area);
    }
};

TEST_P(NumberBarPlacing, TheThirdBarLiesAcrossTheWorkAreaAboveTheTaskbar) {
    const Placing& p = GetParam();
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().MyGold = 1000;
    // The game keeper, a stake of 250, numbers up to 40, five tries, 17.
    Draws({Pick(9, 100), PickIn(250, 200, 300), PickIn(40, 30, 50), PickIn(5, 4, 6), PickIn(17, 0, 40)});
    Field().ItemSelect();
    Click();
    Key(vbKeyY);
    ASSERT_TRUE(g().frmUnderMes3.loaded());
    const frmUnderMes3& bar = *g().frmUnderMes3.peek();
    EXPECT_TRUE(bar.Visible);
    EXPECT_EQ(bar.Left.get(), p.left);
    EXPECT_EQ(bar.Top.get(), p.top);
    EXPECT_EQ(bar.Width.get(), p.width_);
    EXPECT_EQ(bar.LBLMessage.Caption.get(), "ゲーム屋：ンじャ250カリム、貰っテおくネ。1回目の数字はナニ？最大 = 40");
}

INSTANTIATE_TEST_SUITE_P(Screens, NumberBarPlacing, ::testing::ValuesIn(Placings), test::NameBy(&Placing::name));

}  // namespace
}  // namespace q
