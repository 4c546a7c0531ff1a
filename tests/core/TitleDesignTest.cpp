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

// (Where each control stands is pinned with the other windows' places.)
struct ButtonCase {
    const char* path;
    const char* caption;
    int tab;
    const char* tip;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.path; }

class TitleButtons : public TitleDesignTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TitleButtons, CaptionedOrderedAndExplained) {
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
    EXPECT_EQ(b.TabIndex.get(), c.tab);
    EXPECT_EQ(b.ToolTipText.get(), std::string("\"") + c.tip + "\"");
    EXPECT_EQ(b.FontName.get(), "ＭＳ Ｐゴシック");
    EXPECT_DOUBLE_EQ(b.FontSize.get(), 8.25);
}

INSTANTIATE_TEST_SUITE_P(
    Title, TitleButtons,
    ::testing::Values(ButtonCase{"frmOpen.cmdStart", "はじめる", 0, "新しく冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdContinue(0)", "つづき", 1, "続きから冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdContinue(1)", "つづき１", 6, "続きから冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdContinue(2)", "つづき２", 7, "続きから冒険をはじめます"},
                      ButtonCase{"frmOpen.cmdHelp", "ヘルプ", 2, "ヘルプファイルを開きます"},
                      ButtonCase{"frmOpen.cmdExit", "おわる", 3, "Quorvaneを終了します"}),
    q::test::NameBy(&ButtonCase::path));

// The title in dark blue, and its white copy behind it: text with a white
// edge.
TEST_F(TitleDesignTest, TheTitleAndItsWhiteEdge) {
    frmOpen& t = Title();
    EXPECT_EQ(t.Width.get(), 3495);
    EXPECT_EQ(t.Height.get(), 2175);
    EXPECT_EQ(t.BackColor.get(), Color(0x00C0C000));
    struct Expect {
        const Label& label;
        int tab;
        Color colour;
        const char* tip;
    };
    for (const Expect& e : {Expect{t.Label1, 4, Color(0x00C00000), "\"Quorvane\""},
                            Expect{t.Label2, 5, Color(vbWhite), ""}}) {
        const Label& l = e.label;
        EXPECT_EQ(l.Caption.get(), "Quorvane") << l.name();
        EXPECT_EQ(l.TabIndex.get(), e.tab) << l.name();
        EXPECT_EQ(l.ForeColor.get(), e.colour) << l.name();
        EXPECT_EQ(l.ToolTipText.get(), e.tip) << l.name();
        EXPECT_TRUE(l.BackTransparent.get()) << l.name();
        EXPECT_DOUBLE_EQ(l.FontSize.get(), 14.25) << l.name();
        EXPECT_TRUE(l.FontBold.get() && l.FontItalic.get() && l.FontUnderline.get()) << l.name();
    }
}

// The frame's colours: a light grey outer edge, the navy inner frame and a
// white line beside each navy one. (Their ends and widths are pinned with
// the other windows' places.)
struct LineColour {
    int number;  // Line1 .. Line14
    Color colour;
};

class TitleLineColours : public TitleDesignTest, public ::testing::WithParamInterface<LineColour> {};

TEST_P(TitleLineColours, EdgeNavyAndWhite) {
    const LineColour& c = GetParam();
    EXPECT_EQ(Title().Lines[c.number].BorderColor.get(), c.colour);
}

constexpr Color Grey = 0x00E0E0E0, Navy = 0x00800000, White = 0x00FFFFFF;

INSTANTIATE_TEST_SUITE_P(
    Title, TitleLineColours,
    ::testing::Values(LineColour{11, Grey}, LineColour{12, Grey}, LineColour{13, Grey}, LineColour{14, Grey},
                      LineColour{1, Navy}, LineColour{2, Navy}, LineColour{3, Navy}, LineColour{4, Navy},
                      LineColour{5, Navy}, LineColour{6, White}, LineColour{7, White}, LineColour{8, White},
                      LineColour{9, White}, LineColour{10, White}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Line", c.number); }));

}  // namespace
}  // namespace q
