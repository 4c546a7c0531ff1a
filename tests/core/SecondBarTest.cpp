// The second bar's questions: their marks, and the answer each label gives.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "Fixture.h"
#include "core/InitGame.h"
#include "core/Message.h"
#include "core/frmUnderMes2.h"

namespace q {
namespace {

// One row per question on the second bar: whether yes is the default, the no choice's text, the
// two labels the bar must then show, which label is clicked (0 being the question's own line) and
// the answer expected in AnswerKey2.
struct SecondBarCase {
    const char* what;
    bool defaultYes;
    const char* no;
    const char* label1;
    const char* label2;
    int clicked;
    Long answer;  // AnswerKey2 after the click, 0 for none
};

class SecondBarQuestions : public test::GameTest, public ::testing::WithParamInterface<SecondBarCase> {
protected:
    // The message bars are placed before every case, so ShowMessage finds both bars ready to take
    // the question.
    SecondBarQuestions() { PlaceMessageBars(g()); }
};

TEST_P(SecondBarQuestions, MarkedAndAnsweredByLabel) {
    const SecondBarCase& c = GetParam();
    g().UseSecondBar = true;
    g().EnemyName = "強盗";  // no escape rule on this bar
    // StoryNo 300000 is a parked question: an answer moves it two steps on to 300002, while a
    // click that answers nothing leaves it parked and the bar loaded.
    g().StoryNo = 300000;
    g().WaitingAnswer = true;
    std::string text = "どうする？", yes = "戦う", no = c.no;
    ShowMessage(g(), text, yes, no, c.defaultYes);
    auto& bar = *g().frmUnderMes2.peek();
    EXPECT_EQ(bar.LBLMessage[0].Caption.get(), "どうする？") << c.what;
    EXPECT_EQ(bar.LBLMessage[1].Caption.get(), c.label1) << c.what;
    EXPECT_EQ(bar.LBLMessage[2].Caption.get(), c.label2) << c.what;
    EXPECT_TRUE(bar.LBLMessage[2].Enabled.get()) << c.what;
    EXPECT_EQ(g().MessageLabels, 2) << c.what;
    // Label 1 answers 89 and label 2 answers 78, the key codes of Y and N; label 0, the question's
    // text, answers nothing.
    bar.LBLMessage[c.clicked].MouseDown(vbLeftButton, 0, 0, 0);
    EXPECT_EQ(g().AnswerKey2, c.answer) << c.what;
    EXPECT_EQ(g().frmUnderMes2.loaded(), c.answer == 0) << c.what;
    EXPECT_EQ(g().StoryNo, c.answer == 0 ? 300000 : 300002) << c.what;
}

// The default choice's label carries G beside its letter; with an empty no the second label still
// reads (N) alone, and clicking it still answers 78.
INSTANTIATE_TEST_SUITE_P(
    Bars, SecondBarQuestions,
    ::testing::Values(SecondBarCase{"yes by default, first choice", true, "逃げる", "戦う(Y/G)", "逃げる(N)", 1, 89},
                      SecondBarCase{"yes by default, second choice", true, "逃げる", "戦う(Y/G)", "逃げる(N)", 2, 78},
                      SecondBarCase{"no by default, first choice", false, "逃げる", "戦う(Y)", "逃げる(N/G)", 1, 89},
                      SecondBarCase{"no by default, the line", false, "逃げる", "戦う(Y)", "逃げる(N/G)", 0, 0},
                      SecondBarCase{"no second choice given", true, "", "戦う(Y/G)", "(N)", 2, 78}),
    q::test::NameBy(&SecondBarCase::what));

}  // namespace
}  // namespace q
