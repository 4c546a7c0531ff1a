/*
 * Drives the battle turns through a scripted random source and checks the message line, the HP and
 * the story position each turn leaves behind. Each parameterised suite pairs one turn (her answer,
 * the enemy's turn, a special attack, the condition tick, a fight that refuses flight, the item
 * turn) with a table of cases. Each case lists the draws in the order that turn takes them, so any
 * new or reordered roll shifts every later draw. Many cases sit on a boundary, or on a half that
 * rounds, and their names give the arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "CaseName.h"
#include "core/Message.h"
#include "core/frmUnderMes.h"

namespace q::test {
namespace {

// The enemy for most cases; its name starts or sits inside many expected lines, and the fleeing
// special attack's expected line spells it out literally.
const std::string Foe = "マウスパープル";

// --- The heroine's turn ---------------------------------------------------

struct HeroCase {
    const char* what;
    // vbKeyN asks to flee; vbKeyY and vbKeyG both attack, but the critical cases show G critical
    // at a draw of 20 and Y at 80.
    int key;
    // The escape and dodge rolls add a fifth of the speed difference, cut to a whole number: 100
    // faster adds 20, 9 faster adds 1.
    Long enemySp;
    int condition;  // -1 none
    Long body;      // of 100
    Long at, enemyDi, enemyHp;
    std::vector<double> draws;  // stunned? (only while paralysed), evasion, critical, variation
    std::string line;
    // Her blow may take the enemy below zero, as in the ending case: 5 − 7 leaves −2.
    Long enemyHpAfter;
    // Story name the turn hands to; a BattleEnd also sets StoryNo 10, and anything else leaves 0.
    const char* next;
};

class HeroTurn : public BattleTest, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(HeroTurn, HerAnswerBecomesABlowOrAnEscape) {
    const HeroCase& c = GetParam();
    // The enemy's attack is fixed at 5 because only her blow is measured here.
    Facing(Foe, c.enemyHp, 5, c.enemyDi, c.enemySp);
    g().MyAt = c.at;
    g().MyNowBody = c.body;
    // A count of 5 makes the chosen condition hold for the whole turn.
    if (c.condition >= 0) g().Condition[size_t(c.condition)] = 5;
    Script(c.draws);
    Answer(c.key);
    EXPECT_EQ(Line(), c.line) << c.what;
    EXPECT_EQ(g().EnemyHp, c.enemyHpAfter) << c.what;
    EXPECT_EQ(g().StoryName, c.next) << c.what;
    // Only a finished fight carries StoryNo 10, as the case table's next field explains.
    EXPECT_EQ(g().StoryNo, std::string(c.next) == "BattleEnd" ? 10 : 0) << c.what;
    // Whatever she answered, and even when her escape worked, the phase passes to the enemy, the
    // answer is consumed and the choice prompt on the second line is cleared.
    EXPECT_EQ(g().BattlePhase, BattleEnemy);
    EXPECT_EQ(g().AnswerKey, 0);
    EXPECT_EQ(Line(1), "");
}

const std::string Hit = "イザベラの攻撃！";

// Escape: the draw out of 31 plus the speed bonus must stay below 15, so 14 escapes and 15 is cut
// off, and a bonus of 20 blocks even a draw of 0. Dodge: 15 + 20 = 35 dodges and 34 hits. A
// critical blow takes no variation draw; otherwise Pick(0, 3) adds 0, Pick(1, 3) adds 1 and
// Pick(2, 3) subtracts 1. Critical 7 × 1.5 = 10.5 gives 10 and 5 × 1.5 = 7.5 gives 8, so halves go
// to the even number. Hunger cuts her attack before the enemy's defence: 150 − 15 − 100 = 35 when
// starving.
INSTANTIATE_TEST_SUITE_P(
    Battle, HeroTurn,
    ::testing::Values(
        HeroCase{"equal speeds: an escape below 15 works", vbKeyN, 4, -1, 100, 7, 3, 12, {Pick(14, 31)},
                 "イザベラは逃げ出した！", 12, "BattleEnd"},
        HeroCase{"equal speeds: 15 cuts her off", vbKeyN, 4, -1, 100, 7, 3, 12, {Pick(15, 31)},
                 "イザベラは逃げ出した！しかし、回り込まれてしまった", 12, "ConditionTurn"},
        HeroCase{"an enemy 100 faster always cuts her off", vbKeyN, 104, -1, 100, 7, 3, 12, {Pick(0, 31)},
                 "イザベラは逃げ出した！しかし、回り込まれてしまった", 12, "ConditionTurn"},
        HeroCase{"an enemy 100 faster dodges from 15", vbKeyY, 104, -1, 100, 7, 3, 12,
                 {Pick(15, 31), Pick(50, 100), Pick(0, 3)}, Hit + Foe + "は素早く避けた", 12, "ConditionTurn"},
        HeroCase{"14 against an enemy 100 faster still hits", vbKeyY, 104, -1, 100, 7, 3, 12,
                 {Pick(14, 31), Pick(50, 100), Pick(1, 3)}, Hit + Foe + "に5のダメージを与えた", 7, "ConditionTurn"},
        HeroCase{"a critical 7 deals 10", vbKeyG, 4, -1, 100, 10, 3, 50, {Pick(0, 31), Pick(20, 100)},
                 Hit + "イザベラは渾身の力をこめた。" + Foe + "に10のダメージを与えた", 40, "ConditionTurn"},
        HeroCase{"a critical 5 deals 8", vbKeyY, 4, -1, 100, 10, 5, 50, {Pick(0, 31), Pick(80, 100)},
                 Hit + "イザベラは渾身の力をこめた。" + Foe + "に8のダメージを与えた", 42, "ConditionTurn"},
        HeroCase{"a variation of -1", vbKeyY, 4, -1, 100, 10, 3, 50, {Pick(0, 31), Pick(1, 100), Pick(2, 3)},
                 Hit + Foe + "に6のダメージを与えた", 44, "ConditionTurn"},
        HeroCase{"half full costs a hundredth of 150", vbKeyY, 4, -1, 50, 150, 100, 500,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に48のダメージを与えた", 452, "ConditionTurn"},
        HeroCase{"half full costs nothing of 50", vbKeyY, 4, -1, 50, 50, 40, 500,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に10のダメージを与えた", 490, "ConditionTurn"},
        HeroCase{"one above half costs nothing", vbKeyY, 4, -1, 51, 150, 100, 500,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に50のダメージを与えた", 450, "ConditionTurn"},
        HeroCase{"starving costs a tenth", vbKeyY, 4, -1, 10, 150, 100, 500,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に35のダメージを与えた", 465, "ConditionTurn"},
        HeroCase{"blind: 25 becomes a dodge", vbKeyY, 4, CondBlindness, 100, 7, 3, 12,
                 {Pick(25, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "は素早く避けた", 12, "ConditionTurn"},
        HeroCase{"cursed: four fifths of 10", vbKeyY, 4, CondCurse, 100, 10, 3, 12,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に5のダメージを与えた", 7, "ConditionTurn"},
        HeroCase{"paralysed and held", vbKeyY, 4, CondParalysis, 100, 7, 3, 12, {Pick(0, 2)},
                 "イザベラは身体が痺れて動けない！", 12, "ConditionTurn"},
        HeroCase{"paralysed but free this turn", vbKeyY, 4, CondParalysis, 100, 7, 3, 12,
                 {Pick(1, 2), Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に4のダメージを与えた", 8, "ConditionTurn"},
        HeroCase{"too weak to hurt", vbKeyY, 4, -1, 100, 3, 5, 12, {Pick(0, 31), Pick(1, 100), Pick(1, 3)},
                 Hit + "しかし効いてないようだ", 12, "ConditionTurn"},
        HeroCase{"the blow that ends it", vbKeyY, 4, -1, 100, 10, 3, 5,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に7のダメージを与えた", -2, "BattleEnd"},
        // Whole parts and halves: a speed bonus of 9 / 5 is 1, so 13 + 1
        // still gets away; hunger penalties of 2.5 round to 2; four fifths
        // of 7 are 5.
        HeroCase{"a speed bonus of 9 fifths is 1", vbKeyN, 13, -1, 100, 7, 3, 12, {Pick(13, 31)},
                 "イザベラは逃げ出した！", 12, "BattleEnd"},
        HeroCase{"starving costs 2.5 of 25 as 2", vbKeyY, 4, -1, 10, 25, 20, 500,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に3のダメージを与えた", 497, "ConditionTurn"},
        HeroCase{"hungry costs 2.5 of 50 as 2", vbKeyY, 4, -1, 30, 50, 40, 500,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に8のダメージを与えた", 492, "ConditionTurn"},
        HeroCase{"half full costs 2.5 of 250 as 2", vbKeyY, 4, -1, 50, 250, 200, 500,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に48のダメージを与えた", 452, "ConditionTurn"},
        HeroCase{"cursed: four fifths of 7 is 5", vbKeyY, 4, CondCurse, 100, 7, 3, 12,
                 {Pick(0, 31), Pick(1, 100), Pick(0, 3)}, Hit + Foe + "に2のダメージを与えた", 10, "ConditionTurn"}),
    q::test::NameBy(&HeroCase::what));

// --- The enemy's turn -------------------------------------------------------

// The draws of a plain blow from a monster of the way: her evasion 0, no
// flight, no critical, the variation.
std::vector<double> Plain(long variation) { return {Pick(0, 31), Pick(50, 100), Pick(60, 100), Pick(variation, 3)}; }

// Extends a plain blow with the draws of the weak-blow branch, which comes only after the
// variation.
std::vector<double> Then(std::vector<double> a, std::initializer_list<double> b) {
    a.insert(a.end(), b);
    return a;
}

struct EnemyCase {
    const char* what;
    // The enemy's attack; 8 makes a plain blow of 3 and 5 makes a blow of nothing, which takes one
    // more draw out of 50.
    Long at;
    // Saved story name of whoever started the fight; "BossTurn" skips the flight draw, so a boss
    // case lists evasion, critical and variation only.
    const char* caller;
    // Her speed, giving the same speed bonus on her evasion as in her own turn: 104 adds 20.
    Long mySp;
    std::vector<double> draws;
    std::string line;  // after the enemy's name
    Long hpAfter;
    const char* next;
};

class EnemyTurnCases : public BattleTest, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyTurnCases, TheEnemyStrikesOrRuns) {
    const EnemyCase& c = GetParam();
    // HP 12, defence 3 and speed 4 are fixed; only the enemy's attack varies by case.
    Facing(Foe, 12, c.at, 3, 4);
    g().SavedStoryName = c.caller;
    g().MySp = c.mySp;
    // 400 HP keeps every blow in the table from making her faint.
    g().MyMaxHp = g().MyNowHp = 400;
    Script(c.draws);
    EnemyTurn();
    EXPECT_EQ(Line(), Foe + c.line) << c.what;
    EXPECT_EQ(g().MyNowHp, c.hpAfter) << c.what;
    EXPECT_EQ(g().StoryName, c.next) << c.what;
    EXPECT_EQ(g().NoClick, NoClickNone);
    // When the turn comes back to her, the enemy's line is also kept in HeroTurnText, so the item
    // turn can show it again.
    if (std::string(c.next) == "HeroTurn") {
        EXPECT_EQ(g().BattlePhase, BattleHero);
        EXPECT_TRUE(g().WaitingAnswer);
        EXPECT_EQ(Line(1), "戦う(Y/G)");
        EXPECT_EQ(g().HeroTurnText, Foe + c.line);
    }
}

// Weak blow: a further draw of 10 from 50 is caught, 11 is desperate and sized by one more draw
// (0.5 gives 2, 0.4375 gives 1.75, cut to 1), and 12 still does 1. Critical: the plain 3 becomes
// 4.5 and goes to 4, the plain 5 of attack 10 becomes 7.5 and goes to 8. Flight: a flight draw of
// 0 runs when the first draw is 14 and is blocked at 15, and a flight draw of 10 is blocked even
// after a first draw of 0.
INSTANTIATE_TEST_SUITE_P(
    Battle, EnemyTurnCases,
    ::testing::Values(
        EnemyCase{"a plain blow", 8, "", 4, Plain(0), "の攻撃。3のダメージを受けた。", 397, "HeroTurn"},
        EnemyCase{"a weak blow caught", 5, "", 4, Then(Plain(0), {Pick(10, 50)}), "の攻撃。イザベラは攻撃を受け止めた。", 400,
                  "HeroTurn"},
        EnemyCase{"a desperate blow", 5, "", 4, Then(Plain(0), {Pick(11, 50), 0.5}),
                  "の攻撃。捨て身の一撃。2のダメージを受けた。", 398, "HeroTurn"},
        EnemyCase{"a weak blow that still does 1", 5, "", 4, Then(Plain(0), {Pick(12, 50)}), "の攻撃。1のダメージを受けた。",
                  399, "HeroTurn"},
        EnemyCase{"dodged from 35", 8, "", 104, {Pick(15, 31), Pick(50, 100), Pick(60, 100), Pick(0, 3)},
                  "の攻撃。イザベラは素早く避けた。", 400, "HeroTurn"},
        EnemyCase{"a critical blow, 4.5 to 4", 8, "", 4, {Pick(0, 31), Pick(50, 100), Pick(30, 100)},
                  "の攻撃。痛恨の一撃。4のダメージを受けた。", 396, "HeroTurn"},
        EnemyCase{"a critical blow of nothing caught", 5, "", 4,
                  {Pick(0, 31), Pick(50, 100), Pick(10, 100), Pick(0, 5)},
                  "の攻撃。痛恨の一撃。イザベラは攻撃を受け止めた。", 400, "HeroTurn"},
        EnemyCase{"a critical blow of nothing still hurts", 5, "", 4,
                  {Pick(0, 31), Pick(50, 100), Pick(70, 100), Pick(1, 5), Pick(3, 5)},
                  "の攻撃。痛恨の一撃。4のダメージを受けた。", 396, "HeroTurn"},
        EnemyCase{"it runs away", 8, "", 4, {Pick(14, 31), Pick(0, 100)}, "は逃げ出した！", 400, "BattleEnd"},
        EnemyCase{"15 blocks its way", 8, "", 4, {Pick(15, 31), Pick(0, 100)},
                  "は逃げ出した！…が、イザベラは素早く道を塞いだ。", 400, "HeroTurn"},
        EnemyCase{"a draw of 10 never gets away", 8, "", 4, {Pick(0, 31), Pick(10, 100)},
                  "は逃げ出した！…が、イザベラは素早く道を塞いだ。", 400, "HeroTurn"},
        EnemyCase{"a boss never tries", 8, "BossTurn", 4, {Pick(0, 31), Pick(60, 100), Pick(0, 3)},
                  "の攻撃。3のダメージを受けた。", 397, "HeroTurn"},
        // Whole parts and halves: 7.5 rounds to 8; her speed bonus of 29 / 5
        // is 5, so 29 + 5 is no dodge; 1.75 of a desperate blow is 1.
        EnemyCase{"a critical blow, 7.5 to 8", 10, "", 4, {Pick(0, 31), Pick(50, 100), Pick(30, 100)},
                  "の攻撃。痛恨の一撃。8のダメージを受けた。", 392, "HeroTurn"},
        EnemyCase{"a speed bonus of 29 fifths is 5", 8, "", 33, {Pick(29, 31), Pick(50, 100), Pick(60, 100), Pick(0, 3)},
                  "の攻撃。3のダメージを受けた。", 397, "HeroTurn"},
        EnemyCase{"a desperate blow of 1.75", 5, "", 4, Then(Plain(0), {Pick(11, 50), 0.4375}),
                  "の攻撃。捨て身の一撃。1のダメージを受けた。", 399, "HeroTurn"}),
    q::test::NameBy(&EnemyCase::what));

// Paralysis takes its draw after the evasion roll, and only while it holds:
// a draw of 0 leaves her no evasion at all, so the dodge of 35 becomes a blow.
TEST_F(BattleTest, OnTheEnemysTurnParalysisIsDrawnOnlyWhileItHolds) {
    struct Case {
        const char* what;
        Long paralysis;
        std::vector<double> draws;  // evasion 15 + 20, [held?], no flight, no critical, the variation
        std::string line;
    };
    // With speed 104 an evasion draw of 15 reaches 35, so each case would dodge unless paralysis
    // holds her.
    const Case cases[] = {
        {"held: no evasion", 3, {Pick(15, 31), Pick(0, 2), Pick(50, 100), Pick(60, 100), Pick(0, 3)},
         "の攻撃。3のダメージを受けた。"},
        {"free this turn", 3, {Pick(15, 31), Pick(1, 2), Pick(50, 100), Pick(60, 100), Pick(0, 3)},
         "の攻撃。イザベラは素早く避けた。"},
        {"not paralysed: no draw", 0, {Pick(15, 31), Pick(50, 100), Pick(60, 100), Pick(0, 3)},
         "の攻撃。イザベラは素早く避けた。"},
    };
    // The same fixture is reused across iterations, so each case sets the enemy, her speed, her HP
    // and the paralysis count again.
    for (const Case& c : cases) {
        Facing(Foe, 12, 8, 3, 4);
        g().MySp = 104;
        g().MyMaxHp = g().MyNowHp = 400;
        g().Condition[CondParalysis] = c.paralysis;
        Script(c.draws);
        EnemyTurn();
        EXPECT_EQ(Line(), Foe + c.line) << c.what;
        // An empty queue proves the held draw was taken only when paralysis was nonzero; an extra
        // draw in the third case would be left over.
        EXPECT_EQ(g().rng.Queued(), 0u) << c.what;
    }
}

TEST_F(BattleTest, AFaintWithoutTheBranchHandsTheStoryToTheFaint) {
    // Her 3 HP against a blow of 3 leaves exactly 0, which is the faint.
    Facing(Foe, 12, 20, 3, 4);
    g().MyNowHp = 3;
    Script(Plain(0));
    EnemyTurn();
    EXPECT_EQ(Line(), Foe + "の攻撃。3のダメージを受けた。イザベラの意識が遠のいていく……");
    EXPECT_EQ(g().MyNowHp, 0);
    EXPECT_EQ(g().StoryName, "GameOver");
    EXPECT_EQ(g().StoryNo, -1);
    // StoryNo −1 and AutoBlocked keep auto mode from clicking past the faint; only the explicit
    // click shows her last line and sets DieFlg.
    EXPECT_TRUE(g().AutoBlocked);
    Click();
    EXPECT_EQ(Line(), "イザベラ：い……意識が………");
    EXPECT_TRUE(g().DieFlg);
}

TEST_F(BattleTest, TheBranchOfLifeRevivesHerOnTheNextClick) {
    // One branch in the first slot; reviving uses it up, so HaveSack falls to 0.
    g().MySack[0] = {ItemBranchOfLife, 1, false};
    g().HaveSack = 1;
    Facing(Foe, 12, 20, 3, 4);
    g().MyNowHp = 3;
    Script(Plain(0));
    EnemyTurn();
    EXPECT_EQ(Line(), Foe + "の攻撃。3のダメージを受けた。イザベラの意識が遠のいていく……");
    // With the branch the story stays in the enemy's turn at StoryNo 10 instead of going to
    // GameOver; the revive line and the return to her turn come on the next click.
    EXPECT_EQ(g().StoryName, "MonsterTurn");
    EXPECT_EQ(g().StoryNo, 10);
    Click();
    EXPECT_EQ(Line(), "い……意識が………。生命の枝が七色の光を放つ……。イザベラの体力が回復した。");
    EXPECT_EQ(Line(1), "戦う(Y/G)");
    EXPECT_EQ(g().MyNowHp, 17);
    EXPECT_EQ(g().HaveSack, 0);
    EXPECT_EQ(g().StoryName, "HeroTurn");
    EXPECT_EQ(g().BattlePhase, BattleHero);
}

// --- Special attacks -----------------------------------------------------------

struct SkillCase {
    const char* what;
    // The firing draw out of 50 is set against the rate: rate 0 fires at 2 and rate 1 at 21, while
    // rate 2 fires at 0 but not at 5.
    Long kind, rate;
    const char* name;
    // Runs after the standard state is set, so it can replace the enemy number, attack or HP, her
    // gold, or her stomach.
    void (*setup)(Game&);
    std::vector<double> draws;  // from the firing draw on
    std::string line;           // after "<enemy>の攻撃。"
    // Optional; null when the line alone proves the effect.
    void (*check)(Game&);
    // At 104 the evasion draw is raised to 10, and 10 + 20 = 30 is enough to dodge a special
    // attack.
    Long mySp = 4;
};

class SpecialAttacks : public BattleTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SpecialAttacks, EachKindDoesItsOwnHarm) {
    const SkillCase& c = GetParam();
    // Attack 10 against her starting 35 HP, so a heavy blow of 15 − 5 leaves 25.
    Facing(Foe, 12, 10, 3, 4);
    g().EnemyNo = 0;
    g().EnemySkillKind = c.kind;
    g().EnemySkillRate = c.rate;
    g().EnemySkill = c.name;
    g().MySp = c.mySp;
    if (c.setup) c.setup(g());
    const double evasion = c.mySp > 100 ? Pick(10, 31) : Pick(0, 31);
    // The shared lead draws (evasion, no flight, no critical) are queued before the skill's own
    // draws.
    for (double u : {evasion, Pick(50, 100), Pick(60, 100)}) g().rng.Queue(u);
    Script(c.draws);
    EnemyTurn();
    EXPECT_EQ(Line(), g().EnemyName + "の攻撃。" + c.line) << c.what;
    if (c.check) c.check(g());
}

// Heavy blows are 1.5 × attack − 5 with halves to even: 8.5 gives 8 and 11.5 gives 12. Paralysis
// of 10 − 6 × draw is cut: 0.1 gives 9. Healing of a 15-HP enemy lies between 1.5 and 4.5, giving
// 2 at least and 4 at most; trolls 90 and 92 heal a twentieth (64.5 to 64, 100). A drain lies
// between a sixth and a quarter of attack, cut toward zero: 14 gives 3. The queen's drain halves
// her attack first, 2.5 to 2, and her HP is capped at her table value, 8132.
INSTANTIATE_TEST_SUITE_P(
    Battle, SpecialAttacks,
    ::testing::Values(
        SkillCase{"poison stops at 30", 1, 0, "毒の息", [](Game& g) { g.Condition[CondPoison] = 25; }, {Pick(2, 50), 0.5},
                  "毒の息！イザベラは毒を受けた", [](Game& g) { EXPECT_EQ(g.Condition[CondPoison], 30); }},
        SkillCase{"paralysis for 4..10 turns", 2, 1, "しびれ", nullptr, {Pick(21, 50), 0.0}, "しびれ！イザベラの身体は麻痺した",
                  [](Game& g) { EXPECT_EQ(g.Condition[CondParalysis], 10); }},
        SkillCase{"a special attack dodged at 30", 4, 2, "目潰し", nullptr, {Pick(0, 50)}, "目潰し！イザベラは素早く避けた。",
                  [](Game& g) { EXPECT_EQ(g.Condition[CondBlindness], 0); }, 104},
        SkillCase{"the enemy flees", 5, 0, "逃げ足", nullptr, {Pick(2, 50)}, "逃げ足！マウスパープルは逃げ出した",
                  [](Game& g) {
                      EXPECT_EQ(g.StoryName, "BattleEnd");
                      EXPECT_EQ(g.ActionValue, EnemyFled);
                  }},
        SkillCase{"a heavy blow: 15 - 5", 6, 0, "怒りの連打", nullptr, {Pick(2, 50)}, "怒りの連打！10のダメージを受けた。",
                  [](Game& g) { EXPECT_EQ(g.MyNowHp, 25); }},
        SkillCase{"a heavy blow of nothing caught", 6, 0, "怒りの連打", [](Game& g) { g.EnemyAt = 2; },
                  {Pick(2, 50), Pick(0, 5)}, "怒りの連打！イザベラは攻撃を受け止めた。", [](Game& g) { EXPECT_EQ(g.MyNowHp, 35); }},
        SkillCase{"hunger with nothing in her stomach", 7, 0, "空腹", [](Game& g) { g.MyNowBody = 0; }, {Pick(2, 50)},
                  "空腹！しかし効果がなかった", nullptr},
        SkillCase{"hunger takes up to a tenth", 7, 0, "空腹", [](Game& g) { g.MyNowBody = 50; }, {Pick(2, 50), Pick(3, 10)},
                  "空腹！イザベラは少しお腹が空いた", [](Game& g) { EXPECT_EQ(g.MyNowBody, 46); }},
        SkillCase{"the sealed queen's drain caps her HP at the table's",
                  9, 0, "吸血",
                  [](Game& g) {
                      g.EnemyNo = 98;
                      g.EnemyName = "吸血のベラドンナ";
                      g.EnemyHp = g.EnemyAt = g.EnemyDi = g.EnemySp = 99999;
                  },
                  {Pick(2, 50), 0.0}, "吸血！体力を50000吸い取られたイザベラの意識が遠のいていく……",
                  [](Game& g) {
                      EXPECT_EQ(g.EnemyHp, 8132);
                      EXPECT_EQ(g.MyNowHp, 0);
                      EXPECT_EQ(g.StoryName, "GameOver");
                  }},
        SkillCase{"theft of 1 Karim takes 0", 10, 0, "盗み", [](Game& g) { g.MyGold = 1; }, {Pick(2, 50), 0.9},
                  "盗み！0カリム盗まれた！", [](Game& g) { EXPECT_EQ(g.MyGold, 1); }},
        SkillCase{"theft", 10, 0, "盗み", [](Game& g) { g.MyGold = 1000; }, {Pick(2, 50), 0.0}, "盗み！40カリム盗まれた！",
                  [](Game& g) {
                      EXPECT_EQ(g.MyGold, 960);
                      EXPECT_EQ(g.StolenGold, 40);
                  }},
        SkillCase{"no money to steal cannot be dodged", 10, 0, "盗み", [](Game& g) { g.MyGold = 0; }, {Pick(2, 50)},
                  "盗み！しかし盗む金がない……", nullptr, 104},
        SkillCase{"the robber's trick goes through her defence", 11, 3, "急所突き！", nullptr, {Pick(3, 50)}, "急所突き！！10のダメージを受けた。", [](Game& g) { EXPECT_EQ(g.MyNowHp, 25); }},
        SkillCase{"healing", 12, 0, "再生", [](Game& g) { g.EnemyHp = 5; }, {Pick(2, 50), 0.0}, "再生！体力が1回復した",
                  [](Game& g) { EXPECT_EQ(g.EnemyHp, 6); }},
        SkillCase{"healing to the full", 12, 0, "再生", [](Game& g) { g.EnemyHp = 11; }, {Pick(2, 50), 0.99},
                  "再生！体力が全快した", [](Game& g) { EXPECT_EQ(g.EnemyHp, 12); }},
        SkillCase{"healing at full HP", 12, 0, "再生", [](Game& g) { g.EnemyHp = 12; }, {Pick(2, 50), 0.5},
                  "再生！しかし効果がなかった", nullptr},
        SkillCase{"a troll heals slower", 12, 0, "再生",
                  [](Game& g) {
                      g.EnemyNo = 90;
                      g.EnemyHp = 1000;
                  },
                  {Pick(2, 50), 0.0}, "再生！体力が64回復した", [](Game& g) { EXPECT_EQ(g.EnemyHp, 1064); }},
        SkillCase{"a curse", 3, 0, "呪い", nullptr, {Pick(2, 50), 0.5}, "呪い！イザベラは呪われてしまった",
                  [](Game& g) {
                      EXPECT_EQ(g.Condition[CondCurse], 7);
                      EXPECT_EQ(g.Condition[CondBlindness], 0);
                  }},
        SkillCase{"blindness", 4, 0, "目潰し", nullptr, {Pick(2, 50), 0.5}, "目潰し！イザベラは盲目になった",
                  [](Game& g) {
                      EXPECT_EQ(g.Condition[CondBlindness], 7);
                      EXPECT_EQ(g.Condition[CondCurse], 0);
                  }},
        SkillCase{"thirst takes up to a tenth", 8, 0, "乾き", [](Game& g) { g.MyNowWater = 50; }, {Pick(2, 50), Pick(9, 10)},
                  "乾き！イザベラは少し喉が渇いた", [](Game& g) { EXPECT_EQ(g.MyNowWater, 40); }},
        SkillCase{"thirst with no water left", 8, 0, "乾き", [](Game& g) { g.MyNowWater = 0; }, {Pick(2, 50)},
                  "乾き！しかし効果がなかった", nullptr},
        // Whole parts and halves of the special attacks.
        SkillCase{"a heavy blow of 8.5 rounds to 8", 6, 0, "怒りの連打", [](Game& g) { g.EnemyAt = 9; }, {Pick(2, 50)},
                  "怒りの連打！8のダメージを受けた。", [](Game& g) { EXPECT_EQ(g.MyNowHp, 27); }},
        SkillCase{"a heavy blow of 11.5 rounds to 12", 6, 0, "怒りの連打", [](Game& g) { g.EnemyAt = 11; }, {Pick(2, 50)},
                  "怒りの連打！12のダメージを受けた。", [](Game& g) { EXPECT_EQ(g.MyNowHp, 23); }},
        SkillCase{"an ailment of 10 - 0.6 lasts 9 turns", 2, 1, "しびれ", nullptr, {Pick(21, 50), 0.1},
                  "しびれ！イザベラの身体は麻痺した", [](Game& g) { EXPECT_EQ(g.Condition[CondParalysis], 9); }},
        SkillCase{"hunger takes up to a whole tenth of 115", 7, 0, "空腹",
                  [](Game& g) {
                      g.MyMaxBody = 115;
                      g.MyNowBody = 50;
                  },
                  {Pick(2, 50), 0.999}, "空腹！イザベラは少しお腹が空いた", [](Game& g) { EXPECT_EQ(g.MyNowBody, 39); }},
        SkillCase{"a drain of a quarter and a sixth toward zero", 9, 0, "吸血",
                  [](Game& g) {
                      g.EnemyAt = 14;
                      g.EnemyHp = 5;
                  },
                  {Pick(2, 50), 0.999}, "吸血！体力を3吸い取られた",
                  [](Game& g) {
                      EXPECT_EQ(g.MyNowHp, 32);
                      EXPECT_EQ(g.EnemyHp, 8);
                  }},
        SkillCase{"the queen drains from half her attack, rounded", 9, 0, "吸血",
                  [](Game& g) {
                      g.EnemyNo = 98;
                      g.EnemyAt = 5;
                      g.EnemyHp = 100;
                  },
                  {Pick(2, 50), 0.0}, "吸血！体力を2吸い取られた", [](Game& g) { EXPECT_EQ(g.EnemyHp, 102); }},
        SkillCase{"theft of 63 takes at least 2", 10, 0, "盗み", [](Game& g) { g.MyGold = 63; }, {Pick(2, 50), 0.0},
                  "盗み！2カリム盗まれた！", [](Game& g) { EXPECT_EQ(g.MyGold, 61); }},
        SkillCase{"theft of 64 takes at most 25", 10, 0, "盗み", [](Game& g) { g.MyGold = 64; }, {Pick(2, 50), 0.999},
                  "盗み！25カリム盗まれた！", [](Game& g) { EXPECT_EQ(g.MyGold, 39); }},
        SkillCase{"healing of 15 at least 1.5 to 2", 12, 0, "再生",
                  [](Game& g) {
                      g.AllMonster[0].Hp = 15;
                      g.EnemyHp = 5;
                  },
                  {Pick(2, 50), 0.0}, "再生！体力が2回復した", [](Game& g) { EXPECT_EQ(g.EnemyHp, 7); }},
        SkillCase{"healing of 15 at most 4.5 to 4", 12, 0, "再生",
                  [](Game& g) {
                      g.AllMonster[0].Hp = 15;
                      g.EnemyHp = 5;
                  },
                  {Pick(2, 50), 0.999}, "再生！体力が4回復した", [](Game& g) { EXPECT_EQ(g.EnemyHp, 9); }},
        SkillCase{"a troll of 1290 heals at least 64.5 to 64", 12, 0, "再生",
                  [](Game& g) {
                      g.EnemyNo = 90;
                      g.AllMonster[90].Hp = 1290;
                      g.EnemyHp = 1000;
                  },
                  {Pick(2, 50), 0.0}, "再生！体力が64回復した", [](Game& g) { EXPECT_EQ(g.EnemyHp, 1064); }},
        SkillCase{"the other troll heals slower too", 12, 0, "再生",
                  [](Game& g) {
                      g.EnemyNo = 92;
                      g.AllMonster[92].Hp = 2000;
                      g.EnemyHp = 1000;
                  },
                  {Pick(2, 50), 0.0}, "再生！体力が100回復した", [](Game& g) { EXPECT_EQ(g.EnemyHp, 1100); }},
        SkillCase{"a rare skill that does not fire is a plain blow", 1, 2, "毒の息", nullptr, {Pick(5, 50), Pick(0, 3)},
                  "5のダメージを受けた。", [](Game& g) { EXPECT_EQ(g.Condition[CondPoison], 0); }}),
    q::test::NameBy(&SkillCase::what));

// --- The condition tick ----------------------------------------------------------

class ConditionTurn : public BattleTest {
protected:
    // Her blow has been shown; the next click runs the tick.
    void AfterHerBlow() {
        // Its line has been shown and the answer consumed, so the next click runs the condition
        // tick at StoryNo 0 in the enemy's phase.
        Facing(Foe, 12, 8, 3, 4);
        g().StoryName = "ConditionTurn";
        g().StoryNo = 0;
        g().BattlePhase = BattleEnemy;
        g().WaitingAnswer = false;
    }
};

TEST_F(ConditionTurn, WithoutPoisonTheEnemyActsInTheSameClick) {
    AfterHerBlow();
    g().Condition[CondBlindness] = 2;
    g().Condition[CondNoHunger] = 2;
    // No poison means no poison draw; the queue holds only the enemy's plain blow.
    Script(Plain(0));
    Click();
    EXPECT_EQ(Line(), Foe + "の攻撃。3のダメージを受けた。");
    EXPECT_EQ(g().Condition[CondBlindness], 1);
    EXPECT_EQ(g().Condition[CondNoHunger], 2);  // only the first five count down in a fight
}

TEST_F(ConditionTurn, PoisonHasItsLineAndTheEnemyActsOnTheNextClick) {
    AfterHerBlow();
    g().Condition[CondPoison] = 3;
    // One draw for the poison damage; Draws makes the source strict, so the enemy's draws are
    // queued only before the second click.
    Draws({Pick(0, 1)});
    Click();
    EXPECT_EQ(Line(), "毒で1のダメージ！");
    EXPECT_EQ(g().MyNowHp, 34);
    Script(Plain(0));
    Click();
    EXPECT_EQ(Line(), Foe + "の攻撃。3のダメージを受けた。");
}

TEST_F(ConditionTurn, PoisonThatUsesHerUpFaintsHer) {
    AfterHerBlow();
    g().Condition[CondPoison] = 3;
    g().MyNowHp = 1;
    Draws({Pick(0, 1)});
    Click();
    // The first click shows the poison line and takes her last HP; the second shows her faint and
    // leaves the fight with no phase.
    Click();
    EXPECT_EQ(Line(), "イザベラ：い……意識が………");
    EXPECT_EQ(g().StoryName, "GameOver");
    EXPECT_EQ(g().BattlePhase, BattleNone);
}

TEST_F(ConditionTurn, PoisonThatUsesHerUpWithTheBranchRevivesHerInTheFight) {
    AfterHerBlow();
    // Two branches, so reviving leaves one in the slot and the sack is not emptied.
    g().MySack[0] = {ItemBranchOfLife, 2, false};
    g().HaveSack = 1;
    g().Condition[CondPoison] = 3;
    g().MyNowHp = 1;
    Draws({Pick(0, 1)});
    Click();
    Click();
    EXPECT_EQ(Line(), "い……意識が………。生命の枝が七色の光を放つ……。イザベラの体力が回復した。");
    EXPECT_EQ(g().MyNowHp, 17);
    EXPECT_EQ(g().MySack[0].HHaveSackNum, 1);
    EXPECT_EQ(g().StoryName, "HeroTurn");
    EXPECT_TRUE(g().WaitingAnswer);
}

// --- Fights that cannot be fled ------------------------------------------------------

struct FleeCase {
    const char* enemy;
    const char* field;
    // Whether N is expected to be refused in this fight.
    bool refused;
};

class NoFleeing : public BattleTest, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(NoFleeing, TheGreyChoiceIgnoresN) {
    const FleeCase& c = GetParam();
    g().FieldName = c.field;
    Facing(c.enemy, 12, 5, 3, 4);
    // Asking greys the flee choice on the third label when flight is refused.
    AskHeroTurn(g(), g().HeroTurnText);
    EXPECT_EQ(g().frmUnderMes->LBLMessage[2].Enabled, !c.refused) << c.enemy;
    if (!c.refused) {
        Draws({Pick(0, 31)});
        Answer(vbKeyN);
        EXPECT_EQ(Line(), "イザベラは逃げ出した！");
        return;
    }
    // A refused N must take no draw and leave the question open with no answer recorded.
    NoDraws();
    Answer(vbKeyN);
    EXPECT_TRUE(g().WaitingAnswer);
    EXPECT_EQ(g().AnswerKey, 0);
    Draws({Pick(0, 31), Pick(1, 100), Pick(0, 3)});
    Answer(vbKeyG);
    // Her attack against defence 3 with no variation deals 4.
    EXPECT_EQ(Line(), "イザベラの攻撃！" + std::string(c.enemy) + "に4のダメージを与えた");
}

// Refusal depends on the field as well as the enemy: the same tree is refused in Elwind and
// allowed in ElfMugen.
INSTANTIATE_TEST_SUITE_P(Battle, NoFleeing,
                         ::testing::Values(FleeCase{"強盗", "Hanoda", true}, FleeCase{"トレント君", "Elwind", true},
                                           FleeCase{"トレント君", "ElfMugen", false},
                                           FleeCase{"マウスパープル", "HanoMori", false}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.field, Flag{c.refused, "Refused"}); }));

// --- The item turn ---------------------------------------------------------------------

class ItemTurn : public BattleTest {
protected:
    // The sack has used (or refused) an item on her turn and shown its line.
    void Used(Long result) {
        Facing(Foe, 12, 8, 3, 4);
        g().HeroTurnText = "マウスパープルの攻撃。3のダメージを受けた。";
        g().WaitingAnswer = false;
        g().EffectResult = result;
        // Shows the item's own line before the turn, as the sack would have done.
        ShowMessage(g(), "火炎瓶は、これ以上使えません");
        g().StoryNo = 10;
        // StoryNo 10 is where the item turn takes over.
        BattleItemTurn(g());
    }
};

TEST_F(ItemTurn, ARefusedItemGivesHerTheTurnBackOnTheNextClick) {
    // A refused item stays in the item turn until clicked, then restores the saved enemy line and
    // her prompt without passing the turn.
    Used(EffectNotUsed);
    EXPECT_EQ(g().StoryName, "ItemTurn");
    EXPECT_EQ(Line(), "火炎瓶は、これ以上使えません");
    Click();
    EXPECT_EQ(Line(), "マウスパープルの攻撃。3のダメージを受けた。");
    EXPECT_EQ(Line(1), "戦う(Y/G)");
    EXPECT_EQ(g().StoryName, "HeroTurn");
    EXPECT_EQ(g().BattlePhase, BattleHero);
    Draws({Pick(0, 31), Pick(1, 100), Pick(0, 3)});
    Answer(vbKeyY);
    EXPECT_EQ(Line(), "イザベラの攻撃！" + Foe + "に4のダメージを与えた");
}

TEST_F(ItemTurn, AfterAnItemTheFightGoesOnEndsOrIsFled) {
    Used(EffectUsed);
    EXPECT_EQ(g().StoryName, "ConditionTurn");
    EXPECT_EQ(g().StoryNo, 0);
    // An escape item ends the fight as her escape and resets EffectResult to EffectUsed, so it
    // does not carry into the next item turn.
    Used(EffectEscape);
    EXPECT_EQ(g().StoryName, "BattleEnd");
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_EQ(g().ActionValue, HeroEscaped);
    EXPECT_EQ(g().EffectResult, EffectUsed);
    // An enemy already below zero HP after a used item also ends the fight instead of going to the
    // condition tick.
    Facing(Foe, -22, 8, 3, 4);
    g().EffectResult = EffectUsed;
    g().StoryNo = 10;
    BattleItemTurn(g());
    EXPECT_EQ(g().StoryName, "BattleEnd");
}

TEST_F(ItemTurn, InAutoModeTheItemsLineIsClickedOnByItself) {
    g().AutoNext = true;
    // Both a refused and a used item leave an automatic click pending so auto mode moves past the
    // item's line.
    for (Long result : {EffectNotUsed, EffectUsed}) {
        g().AutoClickPending = false;
        Used(result);
        EXPECT_TRUE(g().AutoClickPending) << result;
    }
}

}  // namespace
}  // namespace q::test
