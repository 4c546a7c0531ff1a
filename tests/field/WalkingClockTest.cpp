#include <gtest/gtest.h>

#include "FieldFixture.h"

namespace q {
namespace {

using test::FieldTest;

// A tick whose event roll starts an event passes its time like any other;
// a faint that time causes waits until the event's story has ended, so it
// cannot fall into the event's question.
TEST_F(FieldTest, ATickThatStartsAnEventPassesItsTimeAndHoldsItsFaintUntilTheEventEnds) {
    StarvingBeforeAFight();
    const Long time = g().NowTime;
    Field().Timer1_Timer();
    ExpectAskedToFight();
    EXPECT_EQ(g().NowTime, time + 1);
    EXPECT_EQ(g().MyNowHp, 0);
    EXPECT_FALSE(g().DieFlg) << "the faint waits for the event";
    EXPECT_TRUE(g().WaitingAnswer);
    EXPECT_NE(g().StoryName, "GameOver");

    // Ticks while the event runs leave the faint waiting.
    Field().Timer1_Timer();
    EXPECT_FALSE(g().DieFlg);

    // The event's story ends; the next tick plays the faint.
    EventEnds();
    Field().Timer1_Timer();
    EXPECT_TRUE(g().DieFlg);
    EXPECT_FALSE(g().FaintHeld);
    EXPECT_EQ(g().StoryName, "GameOver");
    EXPECT_FALSE(Field().Timer1.Enabled);
    EXPECT_EQ(g().NowTime, time + 1) << "the faint's tick walks no further";
}

// An event that restored her (a healer; a lost fight that woke her at home)
// leaves no faint to play; she walks on.
TEST_F(FieldTest, AHeldFaintIsDroppedWhenTheEventRestoredHer) {
    StarvingBeforeAFight();
    Field().Timer1_Timer();
    ASSERT_TRUE(g().FaintHeld);
    g().MyNowHp = 10;
    g().MyNowBody = 50;
    EventEnds();
    Field().Timer1_Timer();
    EXPECT_FALSE(g().FaintHeld);
    EXPECT_FALSE(g().DieFlg);
    EXPECT_NE(g().StoryName, "GameOver");
}

// A walking tick that uses her last HP up with the branch of life in the
// sack: she wakes at once with the whole part of half her maximum HP (35
// gives 17, 99 gives 49), and the branch is gone.
TEST_F(FieldTest, TheBranchOfLifeWakesHerOnTheRoadWithTheWholeHalfOfHerHp) {
    struct Case {
        Long maxHp, revived;
    };
    for (const Case& c : {Case{35, 17}, Case{99, 49}}) {
        OnRoad("HanoMori", "Hanoda", "Rein");
        g().MyMaxHp = c.maxHp;
        g().MyNowHp = 1;
        g().MyNowBody = 0;  // starving: the next clock unit costs her last HP
        g().HeroStep = 2;   // a frame that does not move her
        g().StepCount = 3;  // the next step of the clock passes a unit
        SetSack({{8, 1}});
        Draws({test::Pick(2, 31)});  // the event roll: nothing happens
        Field().Timer1_Timer();
        EXPECT_EQ(g().MyNowHp, c.revived) << "maximum " << c.maxHp;
        EXPECT_EQ(g().HaveSack, 0);
        EXPECT_FALSE(g().DieFlg);
        EXPECT_FALSE(g().RevivePending);
        EXPECT_EQ(Bar(), "い……意識が………。生命の枝が七色の光を放つ……。イザベラの体力が回復した！");
    }
}

// S changes the walking clock at once, and leaves a clock the pause has
// stopped as it is: she stays where she stood until the pause is lifted.
TEST_F(FieldTest, TheSpeedKeyChangesTheWalkingClockAndLeavesAPausedOneStopped) {
    OnRoad("HanoMori", "Hanoda", "Rein");
    ASSERT_TRUE(Field().Timer1.running());
    MessageInput(g(), 83, 0, InputKey);  // S: normal to fast
    EXPECT_EQ(Field().Timer1.Interval, 200);
    EXPECT_TRUE(Field().Timer1.running());

    g().OnceStop = true;
    Field().Timer1_Timer();  // the paused tick stops the clock
    ASSERT_FALSE(Field().Timer1.running());
    const Long interval = Field().Timer1.Interval;
    const Long pos = g().RoadPos, time = g().NowTime;
    MessageInput(g(), 83, 0, InputKey);  // S: fast to slow
    EXPECT_EQ(g().SpeedFlg, 2);
    EXPECT_FALSE(Field().Timer1.running());
    EXPECT_EQ(Field().Timer1.Interval, interval);
    host.Advance(5000);
    EXPECT_EQ(g().RoadPos, pos);
    EXPECT_EQ(g().NowTime, time);
}

}  // namespace
}  // namespace q
