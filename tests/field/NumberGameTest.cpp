/*
 * Drives the number-guessing game that a road encounter offers. Play queues the draws that choose
 * the stake, the largest number, the tries and the answer, then accepts the offer with ItemSelect,
 * a click and Y; after that, guesses go through the third message bar's number box and OK button.
 * The tests check the stake taken and the bar's layout, the hint given for each miss, the prize
 * for each try on which the answer is hit, the gauge reward for a first-try hit, the close after
 * the last miss, out-of-range guesses and the box's key filtering. StoryNo tracks the stage: 10
 * while a number is awaited, 20 after the last miss, 30 after a first-try hit, and 999 when the
 * game is over.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "FieldFixture.h"
#include "field/frmUnderMes3.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

using test::FieldTest;
using test::Pick;
using test::PickIn;

// Each test starts on the HanoMori road, with Hanoda and Rein at its two ends.
class NumberGameTest : public FieldTest {
protected:
    NumberGameTest() { OnRoad("HanoMori", "Hanoda", "Rein"); }

    // The game keeper's offer accepted: a stake, numbers 0..40, some tries.
    void Play(Long stake, Long tries, Long answer) {
        // 1000 gold covers the top stake of 300. After a first draw, the draws choose in order the
        // stake in 200..300, the largest number in 30..50 (always 40 here), the tries in 4..6 and
        // the answer in 0..40.
        g().MyGold = 1000;
        Draws({Pick(9, 100), PickIn(stake, 200, 300), PickIn(40, 30, 50), PickIn(tries, 4, 6), PickIn(answer, 0, 40)});
        Field().ItemSelect();
        Click();
        Key(vbKeyY);
    }
    frmUnderMes3& Bar3() { return g().frmUnderMes3.get(); }
    std::string Line() { return Bar3().LBLMessage.Caption; }
    void Guess(Long n) {
        // Sets the box text directly and presses OK, bypassing the key filter that Type goes
        // through.
        Bar3().txtNumber.Text = std::to_string(n);
        Bar3().cmdOK.Click();
    }
    void Type(const std::string& keys) {
        auto& box = Bar3().txtNumber;
        for (char ch : keys) {
            // Each character goes to KeyDown, if a handler is set, with letters upper-cased to
            // match the vbKey codes, and then to Type. '\r' is sent as 13, the Enter key.
            if (box.KeyDown) box.KeyDown(ch == '\r' ? 13 : std::toupper(ch), 0);
            box.Type(ch == '\r' ? 13 : ch);
        }
    }
};

TEST_F(NumberGameTest, TheStakeIsTakenAndTheThirdBarOpens) {
    Play(200, 5, 17);
    frmUnderMes3& bar = Bar3();
    EXPECT_TRUE(bar.Visible);
    // The bar sits flush with the bottom of the screen and spans its full width.
    EXPECT_EQ(bar.Top, RGN_ScreenHeight(g()) - bar.Height);
    EXPECT_EQ(bar.Left, 0);
    EXPECT_EQ(bar.Width, g().ScreenWidthTwips);
    EXPECT_TRUE(bar.txtNumber.Enabled);
    EXPECT_TRUE(bar.cmdOK.Enabled);
    EXPECT_EQ(bar.cmdOK.Caption, "決定");
    EXPECT_EQ(Line(), "ゲーム屋：ンじャ200カリム、貰っテおくネ。1回目の数字はナニ？最大 = 40");
    // The 200 stake is taken from the 1000 gold as soon as the game starts.
    EXPECT_EQ(g().MyGold, 800);
    EXPECT_EQ(g().EventName, "GameStart");
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_TRUE(g().GameInputOpen);
    // A click on the bar while a number is awaited changes nothing.
    Click();
    EXPECT_EQ(g().StoryNo, 10);
    Bar3().LBLMessage.MouseDown(vbLeftButton, 0, 0, 0);
    EXPECT_EQ(g().StoryNo, 10);
}

struct HintCase {
    Long answer;
    Long guess;
    const char* hint;
};

class MissHints : public NumberGameTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(MissHints, TheFirstHintThatHoldsIsGiven) {
    const HintCase& c = GetParam();
    Play(200, 5, c.answer);
    Guess(c.guess);
    // The line shows tries as used／total, here 1／5, and ends with the largest number, 40.
    EXPECT_EQ(Line(), std::string("ゲーム屋：1／5") + c.hint + "40");
    EXPECT_EQ(g().GameTriesUsed, 1);
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_TRUE(g().GameInputOpen);
    EXPECT_TRUE(Bar3().txtNumber.Enabled);
    // The whole guess is left selected, so the next digits typed replace it.
    EXPECT_EQ(Bar3().txtNumber.SelLength, int(std::to_string(c.guess).size()));
}

// With answers 0 and 10, a miss by 1 gets one line, a miss by 3 or 5 gets a line pointing toward
// the answer, and a miss by 6 gets a line saying the guess is far too high or too low.
INSTANTIATE_TEST_SUITE_P(Field, MissHints,
                         ::testing::Values(HintCase{0, 3, "回目。ウ～ん、あトちョっと小サク！最大 = "},
                                           HintCase{0, 6, "回目。ダめダめ！ソれジゃあ、大きスギるヨ。最大 = "},
                                           HintCase{10, 5, "回目。ウ～ん、あトちョっと大きク！最大 = "},
                                           HintCase{10, 4, "回目。だメだメ！ソれジゃあ、小さスギるヨ。最大 = "},
                                           HintCase{10, 11, "回目。惜しィ、ギりギりだァ…。最大 = "},
                                           HintCase{10, 9, "回目。惜しィ、ギりギりだァ…。最大 = "},
                                           HintCase{10, 15, "回目。ウ～ん、あトちョっと小サク！最大 = "},
                                           HintCase{10, 16, "回目。ダめダめ！ソれジゃあ、大きスギるヨ。最大 = "}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Answer", c.answer, "Guess", c.guess); }));

struct PrizeCase {
    Long stake;
    Long hitOn;
    Long prize;
};

class Prizes : public NumberGameTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(Prizes, TheEarlierTheHitTheBiggerThePrize) {
    const PrizeCase& c = GetParam();
    Play(c.stake, 6, 20);
    // The misses 31, 32 and so on stay within 0..40, so each one counts as a try before the hit on
    // 20.
    for (Long i = 1; i < c.hitOn; ++i) Guess(30 + i);
    Guess(20);
    const bool first = c.hitOn == 1;
    EXPECT_EQ(Line(), "ゲーム屋：大当タり～♪" + std::to_string(c.hitOn) + "回目で当たッたカら、" + std::to_string(c.prize) +
                          (first ? "カリム、プレゼント。そ・れ・ト……" : "カリム、プレゼント。マた遊んデね"));
    // After a hit, GameStake holds the prize rather than the stake.
    EXPECT_EQ(g().GameStake, c.prize);
    EXPECT_EQ(g().MyGold, 1000 - c.stake + c.prize);
    // Only a hit on the first try goes on to stage 30, the reward; later hits end at 999.
    EXPECT_EQ(g().StoryNo, first ? 30 : 999);
    EXPECT_FALSE(Bar3().txtNumber.Enabled);
    EXPECT_FALSE(Bar3().cmdOK.Enabled);
}

// Hits on tries 1..5 pay 50, 20, 5, 3 and 2 times the stake, and try 6 pays Int(stake × 1.3); for
// example, 201 × 1.3 = 261.3 gives 261.
INSTANTIATE_TEST_SUITE_P(Field, Prizes,
                         ::testing::Values(PrizeCase{200, 1, 10000}, PrizeCase{210, 2, 4200}, PrizeCase{220, 3, 1100},
                                           PrizeCase{230, 4, 690}, PrizeCase{240, 5, 480}, PrizeCase{201, 6, 261},
                                           // Int(stake × 1.3): 279.5 and 271.7 give 279 and 271, not 280 and 272.
                                           PrizeCase{215, 6, 279}, PrizeCase{209, 6, 271}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Stake", c.stake, "HitOn", c.hitOn); }));

struct RewardCase {
    Long r;
    const char* word;
};

class FirstGuessReward : public NumberGameTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(FirstGuessReward, AHitWithTheFirstGuessRefillsAGauge) {
    const RewardCase& c = GetParam();
    g().MyMaxHp = 35;
    g().MyNowHp = 34;
    g().MyNowBody = 10;
    g().MyNowWater = 90;
    Play(200, 4, 7);
    Guess(7);
    // After a first-try hit, the next click uses one draw out of 7: 0 or 1 fills HP, 2 or 3 fills
    // fullness, 4 or 5 fills water, and 6 adds half of each maximum.
    Draws({Pick(c.r, 7)});
    Click();
    EXPECT_EQ(Line(), std::string("ゲーム屋：一回デ当テるナんテ凄いナ。ご褒美ニ") + c.word + "回復シてアげたヨ。マた遊んデね");
    EXPECT_EQ(g().WorkName, c.word);
    EXPECT_EQ(g().StoryNo, 999);
    // With r = 6, HP 34 + 17 is held at 35, fullness 10 + 50 gives 60, and water 90 + 50 is held
    // at 100.
    EXPECT_EQ(g().MyNowHp, c.r <= 1 || c.r == 6 ? 35 : 34);
    EXPECT_EQ(g().MyNowBody, c.r == 2 || c.r == 3 ? 100 : c.r == 6 ? 60 : 10);
    EXPECT_EQ(g().MyNowWater, c.r == 4 || c.r == 5 ? 100 : c.r == 6 ? 100 : 90);
    Click();
    ExpectWalking();
    EXPECT_EQ(g().EventName, "");
    // The third bar is unloaded once its closing line is clicked away.
    EXPECT_FALSE(g().frmUnderMes3.loaded());
}

INSTANTIATE_TEST_SUITE_P(Field, FirstGuessReward,
                         ::testing::Values(RewardCase{0, "体力ヲ全て"}, RewardCase{1, "体力ヲ全て"}, RewardCase{2, "満腹ヲ全て"},
                                           RewardCase{3, "満腹ヲ全て"}, RewardCase{4, "水分ヲ全て"}, RewardCase{5, "水分ヲ全て"},
                                           RewardCase{6, "体力・満腹・水分ヲ半分"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("R", c.r); }));

// Half of an odd maximum is the whole quotient: 17 of 35, 49 of 99, 50 of
// 101, where rounding would give 18, 50 and 50 or 51.
TEST_F(NumberGameTest, TheHalfRewardAddsTheWholeHalfOfEachMaximum) {
    g().MyMaxHp = 35;
    g().MyNowHp = 10;
    g().MyMaxBody = 99;
    g().MyNowBody = 10;
    g().MyMaxWater = 101;
    g().MyNowWater = 10;
    Play(200, 4, 7);
    Guess(7);
    Draws({Pick(6, 7)});
    Click();
    // 10 + Int(35 / 2) = 27, 10 + Int(99 / 2) = 59, and 10 + Int(101 / 2) = 60.
    EXPECT_EQ(g().MyNowHp, 27);
    EXPECT_EQ(g().MyNowBody, 59);
    EXPECT_EQ(g().MyNowWater, 60);
}

TEST_F(NumberGameTest, AfterTheLastMissTheAnswerIsToldAndTheGameCloses) {
    Play(250, 4, 33);
    for (Long guess : {1, 2, 3, 4}) Guess(guess);
    EXPECT_EQ(Line(), "ゲーム屋：4／4回目。だメだメ！ソれジゃあ、小さスギるヨ。最大 = 40");
    EXPECT_EQ(g().StoryNo, 20);
    EXPECT_FALSE(Bar3().txtNumber.Enabled);
    EXPECT_FALSE(Bar3().cmdOK.Enabled);
    // With the box and button disabled at stage 20, this extra guess is not counted, and the
    // answer is only told on the next click.
    Guess(33);
    EXPECT_EQ(g().GameTriesUsed, 4);
    Click();
    EXPECT_EQ(Line(), "ゲーム屋：残念だっタね。答えは33ダよ。次会っタ時に、マた遊んデね");
    // The stake of 250 is not returned.
    EXPECT_EQ(g().MyGold, 750);
    Click();
    ExpectWalking();
    EXPECT_FALSE(g().frmUnderMes3.loaded());
}

TEST_F(NumberGameTest, ANumberAboveTheLargestIsNotCounted) {
    Play(200, 5, 17);
    Guess(41);
    // 41 is refused without using a try, and its two digits stay selected.
    EXPECT_EQ(Line(), "ゲーム屋：0～40まデの数ダよ");
    EXPECT_EQ(g().GameTriesUsed, 0);
    EXPECT_TRUE(g().GameInputOpen);
    EXPECT_EQ(Bar3().txtNumber.SelLength, 2);
}

TEST_F(NumberGameTest, TheBoxTakesThreeDigitsAndEnterHandsThemIn) {
    Play(200, 5, 17);
    auto& box = Bar3().txtNumber;
    box.Text = "";
    Type("\r");
    EXPECT_EQ(g().GameTriesUsed, 0);
    // Letters and the minus sign are dropped, and a fourth digit is not taken, leaving 123.
    Type("1x2-34");
    EXPECT_EQ(box.Text, "123");
    box.SelStart = 0;
    box.SelLength = 3;
    // With all three digits selected, the typed digit replaces them.
    Type("1");
    EXPECT_EQ(box.Text, "1");
    Type("6\r");
    EXPECT_EQ(g().GameTriesUsed, 1);
    // 16 against the answer 17 is a miss by 1.
    EXPECT_EQ(Line(), "ゲーム屋：1／5回目。惜しィ、ギりギりだァ…。最大 = 40");
    // A setting key among the letters still acts.
    Type("a");
    // 'a' is not a digit, yet its KeyDown still sets AutoNextChange to AutoNextTurnOn.
    EXPECT_EQ(g().AutoNextChange, AutoNextTurnOn);
}

}  // namespace
}  // namespace q
