// Every item of the sack used once from the same state, and the roundings of
// the effects' amounts. The expected numbers are worked out by hand from the
// effect rules, not read back from the effect code.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "CaseName.h"

namespace q::test {
namespace {

// What the heroine has after one piece: everything not named stays as the
// state before it (below).
struct After {
    Long hp = 100, maxHp = 1000;
    Long body = 10, maxBody = 100;
    Long water = 10, maxWater = 100;
    Long at = 7, di = 5, sp = 4;
    std::array<Long, 9> cond{5, 5, 5, 5, 5, 5, 5, 5, 5};
    Long enemyHp = 500;
    Long time = 10, day = 1;
};

struct ItemRowCase {
    Long item;
    int draws;  // chances the effect takes, each drawn at the middle (0.5)
    std::string line;
    Long result;
    After after;
};

class EveryItem : public BattleTest, public ::testing::WithParamInterface<ItemRowCase> {
protected:
    // Hurt, hungry and thirsty with every condition counter at 5, before an
    // enemy with 500 HP, early on the first day.
    void Before() {
        g().MyMaxHp = 1000;
        g().MyNowHp = 100;
        g().MyNowBody = 10;
        g().MyNowWater = 10;
        g().Condition.fill(5);
        g().EnemyName = "スライム";
        g().EnemyHp = 500;
        g().NowDay = 1;
    }
};

TEST_P(EveryItem, OnePieceDoesWhatItsKindSays) {
    const ItemRowCase& c = GetParam();
    Before();
    Script(std::vector<double>(size_t(c.draws), 0.5));
    ApplyItemEffect(g(), c.item);
    EXPECT_EQ(g().EffectMessage, c.line);
    EXPECT_EQ(g().EffectResult, c.result);
    const After& a = c.after;
    EXPECT_EQ(g().MyNowHp, a.hp);
    EXPECT_EQ(g().MyMaxHp, a.maxHp);
    EXPECT_EQ(g().MyNowBody, a.body);
    EXPECT_EQ(g().MyMaxBody, a.maxBody);
    EXPECT_EQ(g().MyNowWater, a.water);
    EXPECT_EQ(g().MyMaxWater, a.maxWater);
    EXPECT_EQ(g().MyAt, a.at);
    EXPECT_EQ(g().MyDi, a.di);
    EXPECT_EQ(g().MySp, a.sp);
    for (size_t i = 0; i < a.cond.size(); ++i) EXPECT_EQ(g().Condition[i], a.cond[i]) << "condition " << i;
    EXPECT_EQ(g().EnemyHp, a.enemyHp);
    EXPECT_EQ(g().NowTime, a.time);
    EXPECT_EQ(g().NowDay, a.day);
}

constexpr std::array<Long, 9> Cured(int which) {
    std::array<Long, 9> c{5, 5, 5, 5, 5, 5, 5, 5, 5};
    c[size_t(which)] = 0;
    return c;
}
constexpr std::array<Long, 9> Lengthened(int which, Long by) {
    std::array<Long, 9> c{5, 5, 5, 5, 5, 5, 5, 5, 5};
    c[size_t(which)] += by;
    return c;
}
constexpr std::array<Long, 9> NoAilments{0, 0, 0, 0, 5, 5, 5, 5, 5};

// A roll lo..hi at the middle draw is lo + Int(0.5 * (hi - lo + 1)).
INSTANTIATE_TEST_SUITE_P(
    Field, EveryItem,
    ::testing::Values(
        // Heals: 300 ± 30 gives 300; 2000 and 5000 reach the top.
        ItemRowCase{0, 1, "体力の種を使いました。体力を300回復しました", EffectUsed, {.hp = 400}},
        ItemRowCase{1, 1, "体力の花を使いました。体力が満タンになりました", EffectUsed, {.hp = 1000}},
        ItemRowCase{2, 1, "体力の実を使いました。体力が満タンになりました", EffectUsed, {.hp = 1000}},
        // Remedies: each ends its own ailment and no other.
        ItemRowCase{3, 0, "毒消し草を使いました。毒状態が回復しました", EffectUsed, {.cond = Cured(CondPoison)}},
        ItemRowCase{4, 0, "麻痺消し草を使いました。麻痺状態が回復しました", EffectUsed, {.cond = Cured(CondParalysis)}},
        ItemRowCase{5, 0, "目薬草を使いました。盲目状態が回復しました", EffectUsed, {.cond = Cured(CondBlindness)}},
        ItemRowCase{6, 0, "お祓い草を使いました。呪い状態が回復しました", EffectUsed, {.cond = Cured(CondCurse)}},
        ItemRowCase{7, 0, "万能草を使いました。全異常が回復しました", EffectUsed, {.cond = NoAilments}},
        ItemRowCase{8, 0, "生命の枝を使いました。", EffectUsed, {}},
        // Drinks: water 50 ± 5 gives 50; 9999 fills.
        ItemRowCase{9, 1, "井戸水を使いました。水分値を50回復しました", EffectUsed, {.water = 60}},
        ItemRowCase{10, 1, "精製水を使いました。水分値が満タンになりました", EffectUsed, {.water = 100}},
        // Water +50; HP -10 % of 1000 leaves 0, so 1; fullness -15..-5 gives -10, so 0.
        ItemRowCase{11, 2, "くさった水を使いました。水分値を50回復しました", EffectUsed, {.hp = 1, .body = 0, .water = 60}},
        // Food: fullness 50 ± 5 gives 50, water -10..0 gives -5; 9999 fills.
        ItemRowCase{12, 2, "干し肉を使いました。満腹値を50回復しました", EffectUsed, {.body = 60, .water = 5}},
        ItemRowCase{13, 2, "カルビ串を使いました。満腹値が満タンになりました", EffectUsed, {.body = 100, .water = 5}},
        // Fullness +50; HP -100 leaves 0, so 1; water -15..-5 gives -10, so 0.
        ItemRowCase{14, 2, "くさった肉を使いました。満腹値を50回復しました", EffectUsed, {.hp = 1, .body = 60, .water = 0}},
        // Leaves raise a maximum or a strength, never the current value.
        ItemRowCase{15, 0, "過飲の葉を使いました。最大水分値が5アップしました", EffectUsed, {.maxWater = 105}},
        ItemRowCase{16, 0, "過食の葉を使いました。最大満腹値が5アップしました", EffectUsed, {.maxBody = 105}},
        ItemRowCase{17, 0, "活性の葉を使いました。最大体力が5アップしました", EffectUsed, {.maxHp = 1005}},
        ItemRowCase{18, 0, "力の葉を使いました。攻撃力が1アップしました", EffectUsed, {.at = 8}},
        ItemRowCase{19, 0, "頑なな葉を使いました。防御力が1アップしました", EffectUsed, {.di = 6}},
        ItemRowCase{20, 0, "足早の葉を使いました。素早さが1アップしました", EffectUsed, {.sp = 5}},
        ItemRowCase{21, 0, "葉っぱセットを使いました。各パラメータがアップしました", EffectUsed,
                    {.maxHp = 1005, .maxBody = 101, .maxWater = 101, .at = 8, .di = 6, .sp = 5}},
        ItemRowCase{22, 0, "開眼の書を使いました。＋＋＋　レベルアップ！　＋＋＋", EffectLevelUp, {}},
        // Attacks: 50 ± 5, 100 ± 10, 200 ± 20 at the middle.
        ItemRowCase{23, 1, "火炎瓶を使いました。スライムに50のダメージを与えた", EffectUsed, {.enemyHp = 450}},
        ItemRowCase{24, 1, "硫酸玉を使いました。スライムに100のダメージを与えた", EffectUsed, {.enemyHp = 400}},
        ItemRowCase{25, 1, "爆弾石を使いました。スライムに200のダメージを与えた", EffectUsed, {.enemyHp = 300}},
        ItemRowCase{26, 0, "木材を使いました。", EffectUsed, {}},
        ItemRowCase{27, 0, "鉱石を使いました。", EffectUsed, {}},
        // Water 25 ± 5 gives 25; HP +20 % of 1000.
        ItemRowCase{28, 1, "潤沢の水を使いました。水分値を25回復しました", EffectUsed, {.hp = 300, .water = 35}},
        ItemRowCase{29, 0, "馬車の角笛を使いました。馬車を呼びました", EffectCart, {}},
        // Timed effects: 10..20 gives 15 on top of what is left.
        ItemRowCase{30, 1, "俊足の靴を使いました。しばらくの間、速く歩けます", EffectUsed, {.cond = Lengthened(CondFastWalk, 15)}},
        ItemRowCase{31, 1, "魔除けの護符を使いました。しばらくの間、敵が出ません", EffectUsed,
                    {.cond = Lengthened(CondNoEncounter, 15)}},
        ItemRowCase{32, 1, "旅のお供ガムを使いました。しばらくの間、お腹が空きません", EffectUsed,
                    {.cond = Lengthened(CondNoHunger, 15)}},
        ItemRowCase{33, 1, "旅のお供アメを使いました。しばらくの間、喉が渇きません", EffectUsed,
                    {.cond = Lengthened(CondNoThirst, 15)}},
        ItemRowCase{34, 0, "まきびしを使いました。敵から逃げ出しました", EffectEscape, {}},
        ItemRowCase{35, 0, "罠抜けの極意を使いました。", EffectUsed, {}},
        ItemRowCase{36, 0, "解除の鍵を使いました。", EffectUsed, {}},
        ItemRowCase{37, 0, "時のニ針を使いました。時間を半日進めました", EffectUsed, {.time = 60}},
        // A whole day: the share price moves once (two chances).
        ItemRowCase{38, 2, "時の歯車を使いました。時間を一日進めました", EffectUsed, {.time = 10, .day = 2}},
        ItemRowCase{39, 0, "帰還の翼を使いました。入口に戻りました", EffectToEntrance, {}},
        // The lantern: 30..60 gives 45.
        ItemRowCase{40, 1, "魔法のランタンを使いました。しばらくの間、夜の敵が強くなりません", EffectUsed,
                    {.cond = Lengthened(CondLantern, 45)}},
        ItemRowCase{41, 0, "ウマックの肉を使いました。", EffectUsed, {}},
        ItemRowCase{42, 0, "奇跡の果肉を使いました。全身に力がみなぎった", EffectUsed,
                    {.hp = 1000, .body = 100, .water = 100, .cond = NoAilments}}),
    q::test::NameBy([](const ItemRowCase& c) { return q::test::Name("Item", c.item); }));

// --- The roundings of the amounts ---

// A heal's spread is Int(amount × 0.1): 2.5, 3.5 and 3.7 all give the next
// whole number down, where rounding would give 3, 4 and 4.
TEST_F(BattleTest, AHealsSpreadIsTheWholePartOfATenth) {
    struct Case {
        Long amount;
        double u;
        Long healed;
    };
    const Case cases[] = {
        {25, 0.0, 23},    {25, 0.9999, 27},  // 25 ± 2
        {35, 0.0, 32},    {35, 0.9999, 38},  // 35 ± 3
        {37, 0.0, 34},    {37, 0.9999, 40},  // 37 ± 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        g().AllItem[0].Hp = c.amount;
        g().MyMaxHp = 1000;
        g().MyNowHp = 100;
        Script({c.u});
        ApplyItemEffect(g(), 0);
        EXPECT_EQ(g().MyNowHp, 100 + c.healed);
        EXPECT_EQ(g().EffectMessage, "体力の種を使いました。体力を" + std::to_string(c.healed) + "回復しました");
    }
}

// The HP part of food and drink is Int(percent / 100 × maximum HP), toward
// minus infinity: -3.5 gives -4, -4.5 gives -5, -3.7 gives -4, 7.4 and 7.6
// give 7.
TEST_F(BattleTest, TheHpPartOfFoodAndDrinkIsTheWholePartTowardMinusInfinity) {
    struct Case {
        Long item;  // 14 rotten meat (-10 %), 28 the lake's water (+20 %)
        Long maxHp, nowHp;
        Long after;
    };
    const Case cases[] = {
        {14, 35, 35, 31}, {14, 45, 45, 40}, {14, 37, 37, 33},
        {28, 37, 10, 17}, {28, 38, 10, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHp);
        g().MyMaxHp = c.maxHp;
        g().MyNowHp = c.nowHp;
        g().MyNowBody = 10;
        g().MyNowWater = 50;
        Script(std::vector<double>(c.item == 14 ? 2 : 1, 0.5));
        ApplyItemEffect(g(), c.item);
        EXPECT_EQ(g().MyNowHp, c.after);
    }
}

// An attack item's bounds are its amount less and plus a tenth, each taken to
// the nearest whole number with halves to the even one: 22.5 and 27.5 give 22
// and 28, 31.5 and 38.5 give 32 and 38.
TEST_F(BattleTest, AnAttackItemsBoundsAreRoundedHalfToEven) {
    struct Case {
        Long amount;
        double u;
        Long damage;
    };
    const Case cases[] = {{25, 0.0, 22}, {25, 0.9999, 28}, {35, 0.0, 32}, {35, 0.9999, 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        g().AllItem[23].Hp = c.amount;
        g().EnemyName = "スライム";
        g().EnemyHp = 500;
        Script({c.u});
        ApplyItemEffect(g(), 23);
        EXPECT_EQ(g().EnemyHp, 500 - c.damage);
        EXPECT_EQ(g().EffectMessage, "火炎瓶を使いました。スライムに" + std::to_string(c.damage) + "のダメージを与えた");
    }
}

}  // namespace
}  // namespace q::test
