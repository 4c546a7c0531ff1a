#include <gtest/gtest.h>

#include "FieldFixture.h"

namespace q {
namespace {

using test::FieldTest;
using test::Pick;

// C pressed twice during a timed wait starts the walking clock again while
// the wait's own timer still runs. When both fall due together, the wait's
// end runs a walking tick, whose frame lets the walking timer tick: that
// second tick must not run inside the first, or the visit it starts is wiped
// by the first one's event roll.
TEST_F(FieldTest, NoTickOfTheClockRunsInsideAnother) {
    host.Advance(1500 - host.NowMs() % 1000);  // half past a second
    OnRoad("HanoMori", "Hanoda", "Rein");
    g().AutoNext = true;
    StartResumeWait(g(), 1000);  // ends at the next whole second
    MessageInput(g(), 'C', 0, InputKey);
    MessageInput(g(), 'C', 0, InputKey);
    ASSERT_TRUE(Field().Timer1.Enabled);
    g().rng.Queue(Pick(4, 31));  // one roll: somebody on the road
    g().rng.Queue(Pick(0, 3));   // who only talks
    host.Advance(500);
    EXPECT_TRUE(g().EventBusy);
    EXPECT_EQ(g().StoryName, "ManSpeech") << "the visit survives";
    EXPECT_EQ(g().StoryNo, 999);  // his one line stands
    EXPECT_NE(g().VisitorSprite, NoSprite);
}

}  // namespace
}  // namespace q
