// The title window as the player sees it: its buttons, its title and the
// frame drawn round them.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "Fixture.h"
#include "core/frmOpen.h"

namespace q {
namespace {

class TitleDesignTest : public test::GameTest {
protected:
    frmOpen& Title() { return g().frmOpen.get(); }
};

struct ButtonCase {
    const char* path;
    const char* caption;
    int left, top, width, height;
    int tab;
    const char* tip;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.path; }

class TitleButtons : public TitleDesignTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TitleButtons, PlacedCaptionedAndExplained) {
    const ButtonCase& c = GetParam();
    frmOpen& t = Title();
    const Control* found = nullptr;
    for (const Control* b : {static_cast<const Control*>(&t.cmdStart), static_cast<const Control*>(&t.cmdContinue[0]),
                             static_cast<const Control*>(&t.cmdContinue[1]), static_cast<const Control*>(&t.cmdContinue[2]),
                             static_cast<const Control*>(&t.cmdHelp), static_cast<const Control*>(&t.cmdExit)})
        if (b->path() == c.path) found = b;
    ASSERT_NE(found, nullptr) << c.path;
    const auto& b = static_cast<const CommandButton&>(*found);
    EXPECT_EQ(b.Caption.get(), c.caption);
    EXPECT_EQ(b.Left.get(), c.left);
    EXPECT_EQ(b.Top.get(), c.top);
    EXPECT_EQ(b.Width.get(), c.width);
    EXPECT_EQ(b.Height.get(), c.height);
    EXPECT_EQ(b.TabIndex.get(), c.tab);
    EXPECT_EQ(b.ToolTipText.get(), std::string("\"") + c.tip + "\"");
    EXPECT_EQ(b.FontName.get(), "ＭＳ Ｐゴシック");
    EXPECT_DOUBLE_EQ(b.FontSize.get(), 8.25);
}

INSTANTIATE_TEST_SUITE_P(
    Title, TitleButtons,
    ::testing::Values(ButtonCase{"frmOpen.cmdStart", "はじめる", 720, 600, 2055, 255, 0, "新しく冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdContinue(0)", "つづき", 720, 960, 2055, 255, 1, "続きから冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdContinue(1)", "つづき１", 720, 960, 975, 255, 6, "続きから冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdContinue(2)", "つづき２", 1800, 960, 975, 255, 7, "続きから冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdHelp", "ヘルプ", 720, 1320, 2055, 255, 2, "ヘルプファイルを開きます"},
                      ButtonCase{"frmOpen.cmdExit", "おわる", 720, 1680, 2055, 255, 3, "Quorvaneを終了します"}),
    q::test::NameBy(&ButtonCase::path));

// The title in dark blue, and beside it 20 twips right and lower the same
// in white: text with a white edge.
TEST_F(TitleDesignTest, TheTitleAndItsWhiteEdge) {
    frmOpen& t = Title();
    EXPECT_EQ(t.Width.get(), 3495);
    EXPECT_EQ(t.Height.get(), 2175);
    EXPECT_EQ(t.BackColor.get(), Color(0x00C0C000));
    struct Expect {
        const Label& label;
        int left, top, tab;
        Color colour;
        const char* tip;
    };
    for (const Expect& e : {Expect{t.Label1, 960, 120, 4, Color(0x00C00000), "\"Quorvane\""},
                            Expect{t.Label2, 980, 140, 5, Color(vbWhite), ""}}) {
        const Label& l = e.label;
        EXPECT_EQ(l.Caption.get(), "Quorvane") << l.name();
        EXPECT_EQ(l.Left.get(), e.left) << l.name();
        EXPECT_EQ(l.Top.get(), e.top) << l.name();
        EXPECT_EQ(l.Width.get(), 1995) << l.name();
        EXPECT_EQ(l.Height.get(), 405) << l.name();
        EXPECT_EQ(l.TabIndex.get(), e.tab) << l.name();
        EXPECT_EQ(l.ForeColor.get(), e.colour) << l.name();
        EXPECT_EQ(l.ToolTipText.get(), e.tip) << l.name();
        EXPECT_TRUE(l.BackTransparent.get()) << l.name();
        EXPECT_DOUBLE_EQ(l.FontSize.get(), 14.25) << l.name();
        EXPECT_TRUE(l.FontBold.get() && l.FontItalic.get() && l.FontUnderline.get()) << l.name();
    }
}

struct LineCase {
    int number;  // Line1 .. Line14
    Color colour;
    int width;
    int x1, y1, x2, y2;
};

class TitleFrame : public TitleDesignTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TitleFrame, EveryLineInItsPlace) {
    const LineCase& c = GetParam();
    const Line& l = Title().Lines[c.number];
    EXPECT_EQ(l.BorderColor.get(), c.colour);
    EXPECT_EQ(l.BorderWidth.get(), c.width);
    EXPECT_EQ(l.X1.get(), c.x1);
    EXPECT_EQ(l.Y1.get(), c.y1);
    EXPECT_EQ(l.X2.get(), c.x2);
    EXPECT_EQ(l.Y2.get(), c.y2);
}

constexpr Color Grey = 0x00E0E0E0, Navy = 0x00800000, White = 0x00FFFFFF;

INSTANTIATE_TEST_SUITE_P(
    Title, TitleFrame,
    ::testing::Values(LineCase{11, Grey, 2, 0, 2160, 3480, 2160}, LineCase{12, Grey, 2, 3480, -360, 3480, 2160},
                      LineCase{13, Grey, 3, 0, 0, 0, 2160}, LineCase{14, Grey, 3, 0, 0, 3480, 0},
                      LineCase{1, Navy, 3, 120, 240, 840, 240}, LineCase{2, Navy, 3, 240, 120, 240, 2040},
                      LineCase{3, Navy, 3, 240, 2040, 3240, 2040}, LineCase{4, Navy, 3, 2640, 240, 3360, 240},
                      LineCase{5, Navy, 3, 3240, 120, 3240, 2040}, LineCase{6, White, 3, 3255, 120, 3255, 2040},
                      LineCase{7, White, 3, 2640, 260, 3360, 260}, LineCase{8, White, 3, 240, 2056, 3240, 2056},
                      LineCase{9, White, 3, 255, 120, 255, 2040}, LineCase{10, White, 3, 120, 260, 840, 260}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Line", c.number); }));

}  // namespace
}  // namespace q
