/*
 * Tests the script runner that drives the simulated game from lines of text: how a line splits
 * into words, what the transcript shows, that a run repeats exactly, and that each kind of mistake
 * stops the run with an error naming its line. RunScript plays a whole script on a fresh driver
 * and returns the transcript, and every test goes through it. The error cases are parameterized as
 * BadLine values; those that need the popup menu start with the AtTheShop script, and ShopLines
 * counts its lines so that their expected line numbers can be written relative to it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "CaseName.h"
#include "sim/Script.h"
#include "sim/SimDriver.h"

namespace q {
namespace {

// Each call builds its own driver and runner, so no game, seed or window state carries from one
// script to the next; the driver and the runner write to the same stream, so their output lands in
// one transcript in the order it happens.
std::string RunScript(const std::string& script) {
    std::ostringstream out;
    SimDriver driver(&out);
    // The runner is handed a factory rather than a game, and the lambda asks the driver to make
    // the game it then works on.
    ScriptRunner runner(driver, [&]() -> Game& { return driver.MakeGame(); }, out);
    std::istringstream in(script);
    runner.Run(in);
    return out.str();
}

// A quoted span is one word even with spaces in it, and a doubled quote inside quotes stands for
// one literal quote, so "say ""hi""" becomes say "hi". A line of only blanks and tabs gives no
// words, and a quote left open throws runtime_error.
TEST(ScriptTest, SplitsWordsWithQuotes) {
    EXPECT_EQ(SplitWords(R"(call ShowMessage "a b" c "say ""hi""")"),
              (std::vector<std::string>{"call", "ShowMessage", "a b", "c", "say \"hi\""}));
    EXPECT_EQ(SplitWords("  \t "), std::vector<std::string>{});
    EXPECT_THROW(SplitWords("echo \"open"), std::runtime_error);
}

// Clicking the second answer label must both close the question and set AnswerKey to 89, and the
// transcript must show the question with its two answers as bracketed labels carrying their key
// hints.
TEST(ScriptTest, QuestionAnsweredByLabelClickShowsInTranscript) {
    const std::string out = RunScript(
        "start\n"
        "set WaitingAnswer True\n"
        "call ShowMessage 売りますか？ 売る 売らない True\n"
        "click frmUnderMes.LBLMessage(1)\n"
        "expect AnswerKey 89\n");
    EXPECT_NE(out.find("frmUnderMes: 売りますか？ [売る(Y/G)] [売らない(N)]"), std::string::npos) << out;
    // If "(empty)" never appears, find and rfind both return npos and compare equal, so this check
    // fails. It passes only when the empty window appears at least twice in the transcript.
    EXPECT_NE(out.rfind("frmUnderMes: (empty)"), out.find("frmUnderMes: (empty)")) << out;
}

// "expect result" checks the value returned by the most recent call, so the second expect sees
// TownName's result and not PlaceName's; "" stands for the empty string.
TEST(ScriptTest, ExpectResultReadsWhatTheLastCallReturned) {
    const std::string out = RunScript(
        "start\n"
        "set FieldName Rein\n"
        "set EventField Smith\n"
        "call PlaceName\n"
        "expect result レインウッド－鍛冶屋\n"
        "call TownName Rein\n"
        "expect result \"\"\n");
    // A call's return value is also written into the transcript as "name -> value".
    EXPECT_NE(out.find("PlaceName -> レインウッド－鍛冶屋"), std::string::npos) << out;
}

// A fixed seed, waits and keys are played twice on separate drivers. The two transcripts must
// match exactly, so nothing in them may depend on anything outside the script.
TEST(ScriptTest, SameScriptGivesTheSameTranscript) {
    const std::string script = "seed 7\nstart\ncall ShowMessage あ\nwait 1500\nkey G\nkey Esc\n";
    EXPECT_EQ(RunScript(script), RunScript(script));
}

// The game at the shop, its first day read through: the popup menu opens there.
const std::string AtTheShop = "start\nclick frmOpen.cmdStart\nwait 10\n" + [] {
    // The key lines are built inside a lambda that is called on the spot, so that AtTheShop can be
    // a single const string set up at namespace scope.
    std::string keys;
    for (int i = 0; i < 18; ++i) keys += "key G\n";
    return keys;
}() + "wait 400\n";
// 22 lines: start, the click, wait 10, the 18 key lines and wait 400. The first line written after
// AtTheShop is therefore line ShopLines + 1.
constexpr int ShopLines = 22;

// One script that must fail: the 1-based line the error must report, and a piece of text its
// message must contain.
struct BadLine {
    std::string script;
    int line;
    std::string says;
};

std::string LineOf(const std::string& script, int line) {
    std::istringstream in(script);
    std::string text;
    for (int n = 0; n < line; ++n) std::getline(in, text);
    return text;
}

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

// A mistake stops the run at its line, and the message names the line by its
// number and as it was written.
TEST_P(ScriptErrors, MistakesAreClearErrorsWithTheirLine) {
    // Only a ScriptError counts as a caught error here; any other exception escapes the try block
    // and fails the test.
    const BadLine& c = GetParam();
    try {
        RunScript(c.script);
        // Reached only if the whole script ran without throwing.
        FAIL() << "no error for " << c.script;
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line, c.line);
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("line " + std::to_string(c.line) + " (" + LineOf(c.script, c.line) + "): ", 0), 0u) << what;
        EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sim, ScriptErrors,
    ::testing::Values(BadLine{"start\nfrobnicate\n", 2, "unknown command"},
                      BadLine{"echo \"open\n", 1, "unclosed quote"},
                      // A missing or an extra argument, for any command.
                      BadLine{"start\nwait\n", 2, "wait needs 1 argument: wait MS"},
                      BadLine{"start\nwait 10 20\n", 2, "wait takes 1 argument, not 2"},
                      BadLine{"start\nexpect StoryNo\n", 2, "expect needs 2 arguments"},
                      BadLine{"start\nexpect bar 店を 開く\n", 2, "double quotes"},
                      BadLine{"start now\n", 1, "start takes 0 arguments, not 1"},
                      BadLine{"start\nrestart please\n", 2, "restart takes 0 arguments"},
                      BadLine{"start\ndump all\n", 2, "dump takes 0 arguments"},
                      BadLine{"start\ncall\n", 2, "call needs at least 1 argument"},
                      BadLine{"start\nget StoryNo MyGold\n", 2, "get takes 1 argument"},
                      BadLine{"start\nset StoryNo\n", 2, "set needs 2 arguments"},
                      BadLine{"start\nset StoryNo 3 4\n", 2, "set takes 2 arguments, not 3"},
                      BadLine{"start\ninput 12 13\n", 2, "input takes 1 argument"},
                      BadLine{"start\nframe a.png b.png\n", 2, "frame takes 1 argument"},
                      BadLine{"start\nunload\n", 2, "unload needs 1 argument"},
                      BadLine{"start\nclose frmUnderMes frmOpen\n", 2, "close takes 1 argument"},
                      BadLine{"start\nmenu\n", 2, "menu needs 1 argument"},
                      BadLine{"start\ndraws\n", 2, "draws needs at least 1 argument"},
                      BadLine{"start\nselect frmOpen.cmdStart\n", 2, "select needs at least 2 arguments"},
                      BadLine{"start\ndrag frmUnderMes 3\n", 2, "drag needs 3 arguments"},
                      BadLine{"start\ndblclick frmOpen.cmdStart left\n", 2, "dblclick takes 1 argument"},
                      BadLine{"start\nclick frmOpen.cmdStart left twice\n", 2, "click takes 1 or 2 arguments, not 3"},
                      BadLine{"start\nclick stage 10\n", 2, "click stage X Y"},
                      BadLine{"start\nkey G +Shift +Ctrl +Alt @frmOpen extra\n", 2, "key takes 1 to 5 arguments"},
                      BadLine{"screen 800\n", 1, "screen needs 2 or 3 arguments"},
                      BadLine{"workarea 0 0 800\n", 1, "workarea needs 4 arguments"},
                      BadLine{"dir\n", 1, "dir needs 1 or 2 arguments"},
                      BadLine{"clock\n", 1, "clock needs 1 argument: clock MS"},
                      // Set-up: numbers, and the order of the commands.
                      BadLine{"seed 7x\n", 1, "not a number: 7x"},
                      BadLine{"seed -1\n", 1, "a seed lies in"},
                      BadLine{"start\nseed 3\n", 2, "before the game starts"},
                      BadLine{"screen 0 300\n", 1, "a width lies in"},
                      BadLine{"screen 800 600 600\n", 1, "a taskbar's height lies in"},
                      BadLine{"workarea 0 0 0 600\n", 1, "workarea needs X Y WIDTH HEIGHT"},
                      BadLine{"workarea 0 -5 800 600\n", 1, "a place lies in"},
                      BadLine{"clock -0.5\n", 1, "not a number: -0.5"},
                      BadLine{"clock 40000000000\n", 1, "a step of the clock lies in"},
                      BadLine{"dir \"\"\n", 1, "dir needs a folder"},
                      BadLine{"dir never-made.files emptied\n", 1, "dir takes a folder and, to start it afresh, empty"},
                      BadLine{"start\ndir never-made.files\n", 2, "dir comes before start"},
                      BadLine{"start\nstart\n", 2, "started already"},
                      // Inputs: keys, clicks, paths, rows, text.
                      BadLine{"start\nkey Bogus\n", 2, "unknown key Bogus"},
                      BadLine{"start\nkey G +Meta\n", 2, "unknown key modifier +Meta"},
                      BadLine{"start\nkey G @frmNowhere\n", 2, "no loaded form frmNowhere"},
                      BadLine{"start\nkey G @frmOpen @frmOpen\n", 2, "a key goes to one window"},
                      BadLine{"start\nkey Enter @frmOpen.cmdStart.Caption\n", 2, "not to .Caption"},
                      BadLine{"start\nclick frmNowhere.lbl\n", 2, "not shown"},
                      BadLine{"start\nclick frmUnderMes.LBLMessage(7)\n", 2, "no control"},
                      BadLine{"start\nclick frmOpen.cmdStart sideways\n", 2, "unknown button sideways"},
                      BadLine{"start\nclick frmOpen.cmdContinue(1x)\n", 2, "bad index"},
                      BadLine{"start\nclick frmOpen.cmdContinue(-1)\n", 2, "bad index"},
                      BadLine{"start\nclick frmOpen.cmdContinue(1)junk\n", 2, "stray junk"},
                      BadLine{"start\nclick frmOpen.\n", 2, "no control name"},
                      BadLine{"start\nclick .cmdStart\n", 2, "no form name"},
                      BadLine{"start\nclick stage 10 2O\n", 2, "not a number: 2O"},
                      BadLine{"start\nclick stage 10 20 sideways\n", 2, "unknown button sideways"},
                      BadLine{"start\nselect frmUnderMes.LBLMessage(0) 1\n", 2, "not a list"},
                      BadLine{"start\ncall frmMenu.mStatus_Click\nselect frmStatus.TXTStatus(0) 1\n", 3, "not a list"},
                      BadLine{"start\ncall frmFrame.cmdFrame_Click 5\nselect frmStockArms.lstList 9\n", 3, "has no row 9"},
                      BadLine{"start\ncall frmFrame.cmdFrame_Click 5\nselect frmStockArms.lstList 1x\n", 3, "not a row: 1x"},
                      BadLine{"start\ncall frmFrame.cmdFrame_Click 5\nselect frmStockArms.lstList 0\n", 3, "not a row: 0"},
                      BadLine{"start\ncall frmFrame.cmdFrame_Click 5\nselect frmStockArms.lstList none 1\n", 3, "none stands alone"},
                      BadLine{"start\ntype frmUnderMes.LBLMessage(0) 12\n", 2, "not a text box"},
                      BadLine{"start\ntype frmUnderMes3.txtNumber 12{Tab}\n", 2, "not {Tab}"},
                      BadLine{"start\ntype frmUnderMes3.txtNumber \"\"\n", 2, "type needs some text"},
                      BadLine{"start\ndrag frmUnderMes 3 4px\n", 2, "whole pixels"},
                      BadLine{"start\ndblclick frmOpen.cmdStart.Caption\n", 2, "not to .Caption"},
                      // Answers and the popup menu.
                      BadLine{"start\nmsgbox Yess\n", 2, "unknown button Yess (OK, Cancel, Yes, No)"},
                      BadLine{"start\nmenu セーブ\n", 2, "no popup menu is open"},
                      BadLine{AtTheShop + "key Apps\nmenu セーブする\n", ShopLines + 2, "the menu has no item セーブする"},
                      BadLine{AtTheShop + "key Apps\nmenu -\n", ShopLines + 2, "a separator"},
                      BadLine{AtTheShop + "set MenuLocked True\nkey Apps\nmenu 開店\n", ShopLines + 3, "menu item 開店 is disabled"},
                      BadLine{AtTheShop + "key Apps\nkey G\nmenu 看板へ\n", ShopLines + 3, "no popup menu is open"},
                      // Time, chances, variables and windows.
                      BadLine{"start\nwait soon\n", 2, "not a number"},
                      BadLine{"start\nwait 1.5\n", 2, "not a number: 1.5"},
                      BadLine{"start\nwait -5\n", 2, "a wait lies in"},
                      BadLine{"start\ndraws 1.5\n", 2, "[0, 1)"},
                      BadLine{"start\ndraws 0.5x\n", 2, "not a draw: 0.5x"},
                      BadLine{"start\ndraws 0.5 nan\n", 2, "not a draw: nan"},
                      BadLine{"start\nset StoryNo many\n", 2, "expected a number"},
                      BadLine{"start\nset StoryNo 1.5\n", 2, "StoryNo holds whole numbers, not 1.5"},
                      BadLine{"start\nset NoSuchThing 1\n", 2, "unknown variable"},
                      BadLine{"start\nget NoSuchThing\n", 2, "unknown variable"},
                      BadLine{"\n\nget StoryNo(3)\n", 3, "not an array"},
                      BadLine{"start\nget frmOpen.cmdStart.Bogus\n", 2, "unknown property Bogus"},
                      BadLine{"start\nget frmOpen.Bogus\n", 2, "frmOpen has no control or property Bogus"},
                      BadLine{"start\nget frmOpen.Caption.Text\n", 2, "no control frmOpen.Caption.Text"},
                      BadLine{"start\ncall NoSuchProc\n", 2, "unknown procedure"},
                      BadLine{"start\nexpect StoryNo 3\n", 2, "expected StoryNo"},
                      BadLine{"start\ncall TownName Rein\nexpect result レインウッド\n", 3, "expected result"},
                      BadLine{"start\nunload frmNowhere\n", 2, "no form frmNowhere"},
                      BadLine{"start\nunload frmStockArms\n", 2, "frmStockArms is not loaded"},
                      BadLine{"start\nclose frmStockArms\n", 2, "no loaded form frmStockArms"},
                      BadLine{"start\nclose frmNowhere\n", 2, "no loaded form frmNowhere"}),
    q::test::NameBy([](const BadLine& c) {
        using namespace q::test;
        // "[0, 1)" would be named by digits alone, which reads as a case's index.
        const std::string line = LineOf(c.script, c.line);
        // The test name is the first word of the failing line followed by the expected text, so
        // "seed 7x" gives seed and "not a number: 7x". When the line has no space, find returns
        // npos and substr keeps the whole line, as with "wait" or "dir".
        return Name(line.substr(0, line.find(' ')), c.says);
    }));

}  // namespace
}  // namespace q
