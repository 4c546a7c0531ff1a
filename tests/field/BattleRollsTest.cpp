/*
 * Walks every outcome of each fixed roll in a fight and checks which outcomes hit. Each test
 * queues the draws in the order the fight takes them, walks the roll under test through all its
 * values, runs one answer or click, and checks the line shown and the stat that moved. A hit skips
 * a later draw, so the cases that miss are given one more draw and the queue length differs by
 * case. BeatenBefore sets up a beaten monster and the step of the end, so that a single click runs
 * just the drop roll under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace q::test {
namespace {

// Every value of the battle's fixed rolls: which draws land a critical blow,
// let the enemy try to run, fire a special attack, drop an item or an arm,
// or drop the monster's jewel.
class BattleRolls : public BattleTest {
protected:
    // True when v is among values, found by a linear search.
    static bool In(std::initializer_list<long> values, long v) {
        return std::find(values.begin(), values.end(), v) != values.end();
    }
    static bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

    // Monster 0 beaten; the next click runs the given step of the end.
    void BeatenBefore(Long step) {
        // Monster 0's name and picture are used so the drop lines carry its name; HP 0 marks it
        // beaten, and the empty sack makes any drop show as a count of 1.
        const MonsterRecord& m = g().AllMonster[0];
        g().EnemyNo = 0;
        g().EnemyName = m.Name;
        g().EnemyHp = 0;
        g().VisitorSprite = m.Picture;
        g().HaveSack = 0;
        g().ActionValue = 0;
        g().StoryName = "BattleEnd";
        g().StoryNo = step;
        g().BattlePhase = BattleEnemy;
        g().EventBusy = true;
    }
};

TEST_F(BattleRolls, HerCriticalBlowsComeOnFiveDrawsOfAHundred) {
    for (long r = 0; r < 100; ++r) {
        const bool critical = In({0, 20, 40, 60, 80}, r);
        Facing("マウスパープル", 500, 5, 3, 4);
        g().MyAt = 10;
        // The first draw is held at 0 of 31 while the second walks all hundred outcomes; only a
        // plain blow is given one more draw.
        std::vector<double> draws{Pick(0, 31), Pick(r, 100)};
        if (!critical) draws.push_back(Pick(0, 3));
        Script(draws);
        Answer(vbKeyY);
        // 10 - 3 = 7: a critical blow deals 10.5, rounded to 10.
        EXPECT_EQ(Has(Line(), "イザベラは渾身の力をこめた。"), critical) << "draw " << r;
        EXPECT_EQ(g().EnemyHp, critical ? 490 : 493) << "draw " << r;
    }
}

TEST_F(BattleRolls, AMonsterOfTheWayTriesToRunOnThreeDrawsOfAHundred) {
    for (long r = 0; r < 100; ++r) {
        Facing("マウスパープル", 12, 8, 3, 4);
        g().MyMaxHp = g().MyNowHp = 400;
        std::vector<double> draws{Pick(0, 31), Pick(r, 100)};
        // Draws 0, 1 and 10 end the turn in a run or a blocked run; every other draw goes on to
        // the attack with 60 of 100, which the critical test shows is no critical, and one more
        // draw. Attack 8 less her defence 5 gives the 3 damage.
        if (r != 0 && r != 1 && r != 10) draws.insert(draws.end(), {Pick(60, 100), Pick(0, 3)});
        Script(draws);
        EnemyTurn();
        const std::string want = r == 0    ? "マウスパープルは逃げ出した！"
                                 : r == 1 || r == 10 ? "マウスパープルは逃げ出した！…が、イザベラは素早く道を塞いだ。"
                                                     : "マウスパープルの攻撃。3のダメージを受けた。";
        EXPECT_EQ(Line(), want) << "draw " << r;
    }
}

TEST_F(BattleRolls, ItsCriticalBlowsComeOnFourDrawsOfAHundred) {
    for (long r = 0; r < 100; ++r) {
        const bool critical = In({10, 30, 50, 70}, r);
        Facing("マウスパープル", 12, 10, 3, 4);
        g().MyMaxHp = g().MyNowHp = 400;
        // 50 of 100 keeps the monster from running, as the run test shows, so the third draw is
        // the critical roll; 400 - 8 = 392 and 400 - 5 = 395.
        std::vector<double> draws{Pick(0, 31), Pick(50, 100), Pick(r, 100)};
        if (!critical) draws.push_back(Pick(0, 3));
        Script(draws);
        EnemyTurn();
        // 10 - 5 = 5: a critical blow deals 7.5, rounded to 8.
        EXPECT_EQ(Has(Line(), "痛恨の一撃。"), critical) << "draw " << r;
        EXPECT_EQ(g().MyNowHp, critical ? 392 : 395) << "draw " << r;
    }
}

TEST_F(BattleRolls, ASpecialAttackFiresByItsClass) {
    // Class 0 fires on five of fifty draws, class 1 on three and class 2 on one, so draw 0 fires
    // for class 2 only; the first three draws pass the run and the critical before the skill roll
    // is walked.
    const std::initializer_list<long> firing[] = {{2, 14, 26, 37, 39}, {1, 21, 35}, {0}};
    for (Long cls = 0; cls < 3; ++cls) {
        for (long s = 0; s < 50; ++s) {
            const bool fires = In(firing[cls], s);
            Facing("マウスパープル", 12, 10, 3, 4);
            g().EnemySkill = "怒りの連打";
            g().EnemySkillKind = 6;
            g().EnemySkillRate = cls;
            g().MyMaxHp = g().MyNowHp = 400;
            std::vector<double> draws{Pick(0, 31), Pick(50, 100), Pick(60, 100), Pick(s, 50)};
            if (!fires) draws.push_back(Pick(0, 3));
            Script(draws);
            EnemyTurn();
            // The heavy blow: 1.5 x 10 - 5 = 10; a plain one 10 - 5 = 5.
            EXPECT_EQ(Has(Line(), "怒りの連打！"), fires) << "class " << cls << " draw " << s;
            EXPECT_EQ(g().MyNowHp, fires ? 390 : 395) << "class " << cls << " draw " << s;
        }
    }
}

TEST_F(BattleRolls, AnItemOrArmDropsByItsClass) {
    // Class 0 drops on ten of 51 draws, class 1 on five and class 2 on one.
    const std::initializer_list<long> hits[] = {
        {2, 8, 15, 19, 22, 27, 34, 38, 41, 45},
        {1, 12, 24, 37, 48},
        {44},
    };
    for (Long cls = 0; cls < 3; ++cls) {
        for (long r = 0; r < 51; ++r) {
            const bool drops = In(hits[cls], r);
            BeatenBefore(11);
            g().DropSlot = 1;
            g().DropNo = 0;
            g().DropClass = cls;
            // Jewel class 2 drops only on 77 of 80, so the 0 of 80 drawn after a missed drop keeps
            // both the line and the sack empty.
            g().EnemyGyokuClass = 2;
            std::vector<double> draws{Pick(r, 51)};
            if (!drops) draws.push_back(Pick(0, 80));  // the jewel's roll follows in the same click
            Script(draws);
            Click();
            EXPECT_EQ(Line(), drops ? "体力の種を拾った" : "") << "class " << cls << " draw " << r;
            EXPECT_EQ(g().HaveSack, drops ? 1 : 0) << "class " << cls << " draw " << r;
        }
    }
}

TEST_F(BattleRolls, TheJewelDropsByItsClass) {
    // Class 0 drops on six of eighty draws, class 1 on three and class 2 on one; step 14 runs the
    // jewel roll alone, so one draw is queued.
    const std::initializer_list<long> hits[] = {
        {18, 22, 30, 45, 64, 76},
        {1, 42, 58},
        {77},
    };
    for (Long cls = 0; cls < 3; ++cls) {
        for (long r = 0; r < 80; ++r) {
            const bool drops = In(hits[cls], r);
            BeatenBefore(14);
            g().EnemyGyokuClass = cls;
            Script({Pick(r, 80)});
            Click();
            EXPECT_EQ(Line(), drops ? "マウスパープルの玉を拾った" : "") << "class " << cls << " draw " << r;
            EXPECT_EQ(g().HaveSack, drops ? 1 : 0) << "class " << cls << " draw " << r;
        }
    }
}

}  // namespace
}  // namespace q::test
