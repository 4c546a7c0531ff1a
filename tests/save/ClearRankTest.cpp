// The estate agent's verdict: the eleven criteria, the six ranks, his
// remarks and his gifts.
#include <functional>
#include <optional>

#include "CaseName.h"
#include "EndingFixture.h"
#include "save/ClearRank.h"

namespace q::test {
namespace {

using ClearRankTest = ClearTest;

// Splits a verdict's text into the lines the tests compare, through the fixture's FileLines and
// Texts; every check below matches whole lines of this list.
std::vector<std::string> VerdictLines(const std::string& text) { return Texts(FileLines(text)); }

// Matches a whole line exactly, so a line that only begins with `line` does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One criterion moved off its lowest mark, with the points it should then earn.
struct MarkCase {
    const char* what;
    std::function<void(Game&)> set;
    Long points;  // of the criterion the case moves; every other stays at 1
};

// Shows the case's description in failures, instead of the bytes of its std::function.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

class Criteria : public ClearRankTest, public ::testing::WithParamInterface<MarkCase> {};

// The fixture's play scores 1 on each of the eleven criteria, so moving one criterion gives 10
// plus its points; for example, "fame 8000" gives 10 + 7 = 17.
TEST_P(Criteria, EachMeasureEarnsThePointsOfTheFirstMarkItMeets) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(ClearScore(g()), 11);
    c.set(g());
    // Only `set` differs between cases, so any change in the score comes from the one criterion
    // the case moves.
    EXPECT_EQ(ClearScore(g()), 10 + c.points) << c.what;
}

// Money is at hand plus in the bank; the bank stays at -100,000 (its
// lowest mark) unless the case is about the bank itself.
void Money(Game& g, long long total) { g.MyGold = Long(total + 100'000); }

// Each mark is tested at its threshold and one below it; for example, money 5,000,000 earns 7 and
// 4,999,999 earns 4. Money is the sum of gold and bank, so the bank's -100,000 is added back to
// the gold.
INSTANTIATE_TEST_SUITE_P(
    Clear, Criteria,
    ::testing::Values(
        MarkCase{"money 10,000,000", [](Game& g) { Money(g, 10'000'000); }, 10},
        MarkCase{"money 9,999,999", [](Game& g) { Money(g, 9'999'999); }, 7},
        MarkCase{"money 5,000,000", [](Game& g) { Money(g, 5'000'000); }, 7},
        MarkCase{"money 4,999,999", [](Game& g) { Money(g, 4'999'999); }, 4},
        MarkCase{"money 1,000,000", [](Game& g) { Money(g, 1'000'000); }, 4},
        MarkCase{"money 999,999", [](Game& g) { Money(g, 999'999); }, 2},
        MarkCase{"money 500,000", [](Game& g) { Money(g, 500'000); }, 2},
        MarkCase{"money 499,999", [](Game& g) { Money(g, 499'999); }, 1},
        MarkCase{"a debt lowers the money",
                 [](Game& g) {
                     // Two criteria move here: the total 10,000,000 - 1 = 9,999,999 earns 7 for
                     // money, and the bank's -1 earns 3, which is 2 above its baseline of 1,
                     // giving 7 + 2.
                     g.MyGold = 10'000'000;
                     g.ShopHaveHouse[HouseBank].HLHouseNum = -1;  // the bank's own mark: 3
                 },
                 7 + 2},
        MarkCase{"both near a billion do not overflow",
                 [](Game& g) {
                     // The total 1,999,999,998 earns 10 for money, and the bank's positive balance
                     // earns 5, which is 4 above its baseline, giving 10 + 4.
                     g.MyGold = 999'999'999;
                     g.ShopHaveHouse[HouseBank].HLHouseNum = 999'999'999;  // 5 for the bank
                 },
                 10 + 4},
        MarkCase{"fame 9000", [](Game& g) { g.MyFame = 9000; }, 10},
        MarkCase{"fame 8999", [](Game& g) { g.MyFame = 8999; }, 7},
        MarkCase{"fame 8000", [](Game& g) { g.MyFame = 8000; }, 7},
        MarkCase{"fame 7999", [](Game& g) { g.MyFame = 7999; }, 4},
        MarkCase{"fame 5000", [](Game& g) { g.MyFame = 5000; }, 4},
        MarkCase{"fame 4999", [](Game& g) { g.MyFame = 4999; }, 2},
        MarkCase{"fame 3000", [](Game& g) { g.MyFame = 3000; }, 2},
        MarkCase{"fame 2999", [](Game& g) { g.MyFame = 2999; }, 1},
        MarkCase{"level 90", [](Game& g) { g.MyLevel = 90; }, 10},
        MarkCase{"level 89", [](Game& g) { g.MyLevel = 89; }, 7},
        MarkCase{"level 75", [](Game& g) { g.MyLevel = 75; }, 7},
        MarkCase{"level 74", [](Game& g) { g.MyLevel = 74; }, 4},
        MarkCase{"level 60", [](Game& g) { g.MyLevel = 60; }, 4},
        MarkCase{"level 59", [](Game& g) { g.MyLevel = 59; }, 1},
        MarkCase{"5 faints", [](Game& g) { g.DieCount = 5; }, 10},
        MarkCase{"6 faints", [](Game& g) { g.DieCount = 6; }, 7},
        MarkCase{"7 faints", [](Game& g) { g.DieCount = 7; }, 7},
        MarkCase{"8 faints", [](Game& g) { g.DieCount = 8; }, 4},
        MarkCase{"9 faints", [](Game& g) { g.DieCount = 9; }, 4},
        MarkCase{"10 faints", [](Game& g) { g.DieCount = 10; }, 2},
        MarkCase{"11 faints", [](Game& g) { g.DieCount = 11; }, 2},
        MarkCase{"12 faints", [](Game& g) { g.DieCount = 12; }, 1},
        MarkCase{"arms 500", [](Game& g) { g.HaveArmsNum = 500; }, 10},
        MarkCase{"arms 499", [](Game& g) { g.HaveArmsNum = 499; }, 7},
        MarkCase{"arms 350", [](Game& g) { g.HaveArmsNum = 350; }, 7},
        MarkCase{"arms 349", [](Game& g) { g.HaveArmsNum = 349; }, 4},
        MarkCase{"arms 250", [](Game& g) { g.HaveArmsNum = 250; }, 4},
        MarkCase{"arms 249", [](Game& g) { g.HaveArmsNum = 249; }, 1},
        MarkCase{"jewels 100", [](Game& g) { g.HaveGyokuNum = 100; }, 15},
        MarkCase{"jewels 99", [](Game& g) { g.HaveGyokuNum = 99; }, 10},
        MarkCase{"jewels 80", [](Game& g) { g.HaveGyokuNum = 80; }, 10},
        MarkCase{"jewels 79", [](Game& g) { g.HaveGyokuNum = 79; }, 5},
        MarkCase{"jewels 50", [](Game& g) { g.HaveGyokuNum = 50; }, 5},
        MarkCase{"jewels 49", [](Game& g) { g.HaveGyokuNum = 49; }, 3},
        MarkCase{"jewels 30", [](Game& g) { g.HaveGyokuNum = 30; }, 3},
        MarkCase{"jewels 29", [](Game& g) { g.HaveGyokuNum = 29; }, 1},
        MarkCase{"no deals with demons", [](Game& g) { g.DealingCount = 0; }, 10},
        MarkCase{"1 deal", [](Game& g) { g.DealingCount = 1; }, 7},
        MarkCase{"2 deals", [](Game& g) { g.DealingCount = 2; }, 7},
        MarkCase{"3 deals", [](Game& g) { g.DealingCount = 3; }, 4},
        MarkCase{"5 deals", [](Game& g) { g.DealingCount = 5; }, 4},
        MarkCase{"6 deals", [](Game& g) { g.DealingCount = 6; }, 2},
        MarkCase{"8 deals", [](Game& g) { g.DealingCount = 8; }, 2},
        MarkCase{"9 deals", [](Game& g) { g.DealingCount = 9; }, 1},
        MarkCase{"shop 500", [](Game& g) { g.NowMaxShop = 500; }, 5},
        MarkCase{"shop 499", [](Game& g) { g.NowMaxShop = 499; }, 3},
        MarkCase{"shop 250", [](Game& g) { g.NowMaxShop = 250; }, 3},
        MarkCase{"shop 249", [](Game& g) { g.NowMaxShop = 249; }, 1},
        MarkCase{"warehouse 1000", [](Game& g) { g.NowMaxStock = 1000; }, 5},
        MarkCase{"warehouse 999", [](Game& g) { g.NowMaxStock = 999; }, 3},
        MarkCase{"warehouse 500", [](Game& g) { g.NowMaxStock = 500; }, 3},
        MarkCase{"warehouse 499", [](Game& g) { g.NowMaxStock = 499; }, 1},
        MarkCase{"bag 150", [](Game& g) { g.NowMaxBag = 150; }, 10},
        MarkCase{"bag 149", [](Game& g) { g.NowMaxBag = 149; }, 7},
        MarkCase{"bag 105", [](Game& g) { g.NowMaxBag = 105; }, 7},
        MarkCase{"bag 104", [](Game& g) { g.NowMaxBag = 104; }, 4},
        MarkCase{"bag 60", [](Game& g) { g.NowMaxBag = 60; }, 4},
        MarkCase{"bag 59", [](Game& g) { g.NowMaxBag = 59; }, 2},
        MarkCase{"bag 30", [](Game& g) { g.NowMaxBag = 30; }, 2},
        MarkCase{"bag 29", [](Game& g) { g.NowMaxBag = 29; }, 1},
        MarkCase{"balance 0", [](Game& g) { g.ShopHaveHouse[HouseBank].HLHouseNum = 0; }, 5},
        MarkCase{"balance -1", [](Game& g) { g.ShopHaveHouse[HouseBank].HLHouseNum = -1; }, 3},
        MarkCase{"balance -99,999", [](Game& g) { g.ShopHaveHouse[HouseBank].HLHouseNum = -99'999; }, 3},
        MarkCase{"balance -100,000", [](Game& g) { g.ShopHaveHouse[HouseBank].HLHouseNum = -100'000; }, 1}),
    q::test::NameBy(&MarkCase::what));

// The ways each criterion can score, for building a play of any score.
struct Option {
    // Points this option earns for its criterion, and the setter that puts the play there.
    Long points;
    std::function<void(Game&)> set;
};

// Eleven lists, one per criterion, each ordered from most to fewest points, with values taken from
// the thresholds the Criteria cases check. The bank's list comes before money's, because money's
// setter reads the balance already set.
std::vector<std::vector<Option>> Options() {
    // Makes a setter that captures the balance `v`; money and the "balance" options are built this
    // way so the same value can serve in both.
    auto bank = [](Long v) { return [v](Game& g) { g.ShopHaveHouse[HouseBank].HLHouseNum = v; }; };
    // Applied after the bank: the money at hand makes up the total.
    auto money = [](Long total) { return [total](Game& g) { g.MyGold = total - g.ShopHaveHouse[HouseBank].HLHouseNum; }; };
    // The lowest level option is 1, below the 60 threshold, so it earns 1.
    auto level = [](Long v) { return [v](Game& g) { g.MyLevel = v; }; };
    // The top options sum to 5+10+10+10+10+10+15+10+5+5+10 = 100 and the bottom ones to 11, so
    // every score PlayScoring can build lies between 11 and 100.
    return {
        {{5, bank(0)}, {3, bank(-1)}, {1, bank(-100'000)}},
        {{10, money(10'000'000)}, {7, money(5'000'000)}, {4, money(1'000'000)}, {2, money(500'000)}, {1, money(0)}},
        {{10, [](Game& g) { g.MyFame = 9000; }}, {7, [](Game& g) { g.MyFame = 8000; }},
         {4, [](Game& g) { g.MyFame = 5000; }}, {2, [](Game& g) { g.MyFame = 3000; }}, {1, [](Game& g) { g.MyFame = 0; }}},
        {{10, level(90)}, {7, level(75)}, {4, level(60)}, {1, level(1)}},
        {{10, [](Game& g) { g.DieCount = 0; }}, {7, [](Game& g) { g.DieCount = 7; }},
         {4, [](Game& g) { g.DieCount = 9; }}, {2, [](Game& g) { g.DieCount = 11; }}, {1, [](Game& g) { g.DieCount = 12; }}},
        {{10, [](Game& g) { g.HaveArmsNum = 500; }}, {7, [](Game& g) { g.HaveArmsNum = 350; }},
         {4, [](Game& g) { g.HaveArmsNum = 250; }}, {1, [](Game& g) { g.HaveArmsNum = 3; }}},
        {{15, [](Game& g) { g.HaveGyokuNum = 100; }}, {10, [](Game& g) { g.HaveGyokuNum = 80; }},
         {5, [](Game& g) { g.HaveGyokuNum = 50; }}, {3, [](Game& g) { g.HaveGyokuNum = 30; }},
         {1, [](Game& g) { g.HaveGyokuNum = 0; }}},
        {{10, [](Game& g) { g.DealingCount = 0; }}, {7, [](Game& g) { g.DealingCount = 1; }},
         {4, [](Game& g) { g.DealingCount = 3; }}, {2, [](Game& g) { g.DealingCount = 6; }},
         {1, [](Game& g) { g.DealingCount = 9; }}},
        {{5, [](Game& g) { g.NowMaxShop = 500; }}, {3, [](Game& g) { g.NowMaxShop = 250; }},
         {1, [](Game& g) { g.NowMaxShop = 10; }}},
        {{5, [](Game& g) { g.NowMaxStock = 1000; }}, {3, [](Game& g) { g.NowMaxStock = 500; }},
         {1, [](Game& g) { g.NowMaxStock = 0; }}},
        {{10, [](Game& g) { g.NowMaxBag = 150; }}, {7, [](Game& g) { g.NowMaxBag = 105; }},
         {4, [](Game& g) { g.NowMaxBag = 60; }}, {2, [](Game& g) { g.NowMaxBag = 30; }},
         {1, [](Game& g) { g.NowMaxBag = 10; }}},
    };
}

// Sets up a play that scores exactly `score`; false when none can.
bool PlayScoring(Game& g, Long score) {
    // Builds the play as a subset-sum over the criteria: the table columns are totals 0 to 100,
    // and a row is filled for each prefix of criteria.
    const auto options = Options();
    // reach[i][s]: the option of criterion i-1 that gets the first i criteria to s.
    std::vector<std::vector<std::optional<size_t>>> reach(options.size() + 1, std::vector<std::optional<size_t>>(101));
    // ok[i][s] is true when the first i criteria, one option each, can total exactly s.
    std::vector<std::vector<bool>> ok(options.size() + 1, std::vector<bool>(101, false));
    // With no criteria chosen, only a total of 0 can be reached.
    ok[0][0] = true;
    for (size_t i = 0; i < options.size(); ++i)
        for (Long s = 0; s <= 100; ++s) {
            // Totals the first i criteria cannot reach are skipped, so each reach entry traces
            // back to a real choice.
            if (!ok[i][size_t(s)]) continue;
            for (size_t o = 0; o < options[i].size(); ++o) {
                const Long t = s + options[i][o].points;
                // The first option that reaches t is kept and later ones are skipped; since each
                // list runs from most points down, reach holds the higher-scoring option for that
                // total.
                if (t > 100 || ok[i + 1][size_t(t)]) continue;
                ok[i + 1][size_t(t)] = true;
                reach[i + 1][size_t(t)] = o;
            }
        }
    // `score` must lie within 0..100, the table's columns; a total no combination reaches, such as
    // 10, gives false and leaves the game untouched.
    if (!ok[options.size()][size_t(score)]) return false;
    std::vector<size_t> chosen(options.size());
    Long s = score;
    // Walks back from the last criterion. For score 100, reach picks bag's 10, leaving 90, then
    // each earlier criterion's top option, down to the bank's 5 at 0.
    for (size_t i = options.size(); i > 0; --i) {
        chosen[i - 1] = *reach[i][size_t(s)];
        s -= options[i - 1][chosen[i - 1]].points;
    }
    // Options are applied in criterion order, so the bank is set before money's setter reads it.
    for (size_t i = 0; i < options.size(); ++i) options[i][chosen[i]].set(g);
    return true;
}

// Rank thresholds are 90 S, 80 A, 60 B, 50 C and 40 D, with E below that; each is tested at its
// threshold and one below, and 11 is the lowest score a play can have.
TEST_F(ClearRankTest, TheScoreSelectsTheRank) {
    const struct {
        Long score;
        const char* rank;
    } cases[] = {{100, "【Ｓランク】"}, {90, "【Ｓランク】"}, {89, "【Ａランク】"}, {80, "【Ａランク】"},
                 {79, "【Ｂランク】"},  {60, "【Ｂランク】"}, {59, "【Ｃランク】"}, {50, "【Ｃランク】"},
                 {49, "【Ｄランク】"},  {40, "【Ｄランク】"}, {39, "【Ｅランク】"}, {11, "【Ｅランク】"}};
    for (const auto& c : cases) {
        // Each case starts over from the lowest play, so nothing set for the previous score
        // carries over.
        LowestPlay(g());
        ASSERT_TRUE(PlayScoring(g(), c.score)) << c.score;
        // Checks that the built play really has this score under ClearScore, so a rank mismatch
        // cannot come from a bad build.
        ASSERT_EQ(ClearScore(g()), c.score);
        const auto lines = VerdictLines(ClearRankText(g()));
        EXPECT_EQ(lines.at(0), c.rank) << c.score;
        EXPECT_TRUE(lines.at(1).starts_with("・不動産屋：")) << c.score;
        EXPECT_TRUE(lines.at(2).starts_with("　　　　　　")) << c.score;
    }
}

// Checks the exact heading and the agent's two lines for each rank, at that rank's lowest score.
TEST_F(ClearRankTest, EachRankHasItsHeadingAndTheAgentsTwoLines) {
    const struct {
        Long score;
        const char* lines[3];
    } cases[] = {
        {90, {"【Ｓランク】", "・不動産屋：すげーな。約束通り、でっかい店になったじゃないか！",
              "　　　　　　あんたは最高の武具商人だ！ワシの目も捨てたもんじゃないな。わーはっはっは。"}},
        {80, {"【Ａランク】", "・不動産屋：なかなかやるようだな。もう少しで最高の武具商人の称号を",
              "　　　　　　得られたんだがな。もう一回やってみねぇか？"}},
        {60, {"【Ｂランク】", "・不動産屋：まぁ、こんなもんか…。最高の武具商人になりたかったら",
              "　　　　　　諦めちゃいけねぇぞ！ズルもいかんがな！"}},
        {50, {"【Ｃランク】", "・不動産屋：普通の店だな。まぁ、あんたはよく頑張ったよ。",
              "　　　　　　もう少し色々集めてみたらどうだ？"}},
        {40, {"【Ｄランク】", "・不動産屋：……あんた、ほんとにやる気あったのか？",
              "　　　　　　ワシの店の評判まで落とさないでくれよ？"}},
        {39, {"【Ｅランク】", "・不動産屋：あんたにはがっかりだな。力はあっても、",
              "　　　　　　商人には向いてない。きっぱりと諦めて、戦士にでもなったらどうだ？"}},
    };
    for (const auto& c : cases) {
        LowestPlay(g());
        ASSERT_TRUE(PlayScoring(g(), c.score)) << c.score;
        const auto lines = VerdictLines(ClearRankText(g()));
        // Guards the indexing below, so a short verdict fails here instead of reading past the
        // end.
        ASSERT_GE(lines.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i], c.lines[i]) << c.score << ", line " << i + 1;
    }
}

// The fixture's game starts uncleared, so this is the first clear; PlayScoring's result is ignored
// because a score of 100 can always be built.
TEST_F(ClearRankTest, AFirstClearGivesTheRecipesAndMarksTheGameCleared) {
    PlayScoring(g(), 100);
    const std::string text = ClearRankText(g());
    const auto lines = VerdictLines(text);
    // Keys 23 to 25 are the recipes a first clear gives.
    for (int k : {23, 24, 25}) EXPECT_TRUE(g().AllKey[size_t(k)].LKeyList) << k;
    // The earring never comes with the first clear, however good.
    EXPECT_FALSE(g().AllKey[16].LKeyList);
    // The later-clear greeting that comes before the earring must not appear on a first clear; the
    // first-clear greeting takes its place.
    EXPECT_FALSE(Has(lines, "　　　　　：お、頑張ってるじゃねぇか！"));
    EXPECT_TRUE(Has(lines, "　　　　　：お、初クリアか。頑張ったみたいだから、ワシが特別に"));
    EXPECT_TRUE(Has(lines, "　　　　　　「人生をやり直しませんか？」だってよ！"));
    EXPECT_TRUE(g().GameCleared);
    ASSERT_FALSE(text.empty());
    // The text ends in a newline, which the split lines would not show.
    EXPECT_EQ(text.back(), '\n');
}

// On a later clear the earring, key 16, comes at a score of 60 or more and only when it is not
// already owned; 59 gives nothing, and owning it already blocks the gift even at 100.
TEST_F(ClearRankTest, ALaterGoodClearGivesTheEarringOnce) {
    const struct {
        Long score;
        bool owned;
        bool gift;
    } cases[] = {{60, false, true}, {59, false, false}, {60, true, false}, {100, true, false}};
    for (const auto& c : cases) {
        LowestPlay(g());
        ASSERT_TRUE(PlayScoring(g(), c.score));
        // All keys are cleared, so the recipe check below sees only what the verdict itself sets.
        for (auto& k : g().AllKey) k.LKeyList = false;
        g().AllKey[16].LKeyList = c.owned;
        g().GameCleared = true;
        const auto lines = VerdictLines(ClearRankText(g()));
        EXPECT_EQ(Has(lines, "　　　　　　今後のあんたに期待して省エネのピアスをやろう！"), c.gift) << c.score;
        // The earring ends up owned if it was owned before or was just given.
        EXPECT_EQ(g().AllKey[16].LKeyList, c.owned || c.gift) << c.score;
        // No recipes and no hint of a new life on a later clear.
        EXPECT_FALSE(g().AllKey[23].LKeyList);
        EXPECT_FALSE(Has(lines, "　　　　　：そうそう、ハノダの広場に変わった女が立ってたぜ"));
    }
}

// The fixture's play has neither collection complete and the bank clerk not beaten; the tip line
// appears either way.
TEST_F(ClearRankTest, TheRemarksFollowTheCollectionsAndTheBankClerk) {
    auto verdict = [this] { return VerdictLines(ClearRankText(g())); };
    auto lines = verdict();
    EXPECT_TRUE(Has(lines, "　　　　　：武具商人と名乗るなら、"));
    EXPECT_TRUE(Has(lines, "　　　　　：あんた、玉の収集はやらないのか？"));
    EXPECT_FALSE(Has(lines, "　　　　　：あんた、銀行員の兄ちゃんを懲らしめたらしいな。"));
    EXPECT_TRUE(Has(lines, "　　　　　　エルウインドの広場に行ってみな。面白い奴が来てるぜ！"));

    // 500 arms and 100 jewels are the top marks in Options; BossOK[12] marks the bank clerk
    // beaten.
    g().HaveArmsNum = 500;
    g().HaveGyokuNum = 100;
    g().BossOK[12] = true;
    lines = verdict();
    EXPECT_TRUE(Has(lines, "　　　　　：お！この辺の武具を全部集めたようだな。"));
    EXPECT_FALSE(Has(lines, "　　　　　：武具商人と名乗るなら、"));
    EXPECT_TRUE(Has(lines, "　　　　　：玉を全部集めたんだって？"));
    EXPECT_TRUE(Has(lines, "　　　　　：あんた、銀行員の兄ちゃんを懲らしめたらしいな。"));
    EXPECT_TRUE(Has(lines, "　　　　　　エルウインドの広場に行ってみな。面白い奴が来てるぜ！"));
}

// Checks the whole later-clear verdict in order: heading, agent's lines, arms and jewels remarks,
// valuables, tip, clerk, gift, a blank, the time taken with the agent's word on it, and the
// closing note.
TEST_F(ClearRankTest, ALaterClearsWholeVerdict) {
    const std::vector<std::string> valuables{
        "　　　　　：貴重品の種類は全部で29種類あるんだぜ。",
        "　　　　　　そのうち、効果があるのが8種類あるんだ。全部見つけたか？",
        "　　　　　　まぁ、1個は特別だけどな。",
    };
    const std::vector<std::string> tip{
        "　　　　　　そんなあんたには、俺からとびっきりの情報を教えてやろう",
        "　　　　　　エルウインドの広場に行ってみな。面白い奴が来てるぜ！",
    };
    const std::vector<std::string> note{
        "",
        "※不動産屋から何かを貰った台詞が書かれていても、クリア後にセーブをしなかった場合はゲームに反映されません。",
        "　気になる方は、もう一度クリアしてくださいね。",
    };
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };

    // Everything collected, the bank clerk beaten, sixty years on.
    PlayScoring(g(), 100);
    // Already cleared and without the earring, so a score of 100 earns the gift.
    g().GameCleared = true;
    g().AllKey[16].LKeyList = false;
    g().BossOK[12] = true;
    // 3110-04 reads as 60 years 0 months, so the time is counted from 3050-04.
    g().NowYear = 3110;
    g().NowMonth = 4;
    EXPECT_EQ(VerdictLines(ClearRankText(g())),
              join({{"【Ｓランク】", "・不動産屋：すげーな。約束通り、でっかい店になったじゃないか！",
                     "　　　　　　あんたは最高の武具商人だ！ワシの目も捨てたもんじゃないな。わーはっはっは。",
                     "　　　　　：お！この辺の武具を全部集めたようだな。", "　　　　　　500種類もあるから、大変だっただろ？",
                     "　　　　　　頑張ったあんたに、いい情報をやるよ。",
                     "　　　　　　アミュレット城に行ってみな。何か変わったもんが出てるぜ", "　　　　　：玉を全部集めたんだって？",
                     "　　　　　　その腕なら、何の職業だってやって行けるよ！"},
                    valuables, tip,
                    {"　　　　　：あんた、銀行員の兄ちゃんを懲らしめたらしいな。",
                     "　　　　　　そのお陰で気持ちが吹っ切れて、ダンスの才能が開花したんだと！",
                     "　　　　　　劇団にスカウトされたって喜んでたよ。",
                     "　　　　　　面と向かっては言えないけど、あんたには感謝してもし足りないって言ってたぜ。",
                     "　　　　　：お、頑張ってるじゃねぇか！", "　　　　　　今後のあんたに期待して省エネのピアスをやろう！", "",
                     "クリアまで【60年0ヵ月】掛かりました。", "・不動産屋：おいおい……一体いつまで店を経営するつもりだ？",
                     "　　　　　　ワシだって、そんなに長くは生きられないぞ"},
                    note}));

    // Nothing collected, quickly, and no gift.
    LowestPlay(g());
    // The lowest play scores 11, an E, below the gift's 60, so no gift line appears.
    g().GameCleared = true;
    g().AllKey[16].LKeyList = false;
    g().NowYear = 3080;
    g().NowMonth = 4;
    EXPECT_EQ(VerdictLines(ClearRankText(g())),
              join({{"【Ｅランク】", "・不動産屋：あんたにはがっかりだな。力はあっても、",
                     "　　　　　　商人には向いてない。きっぱりと諦めて、戦士にでもなったらどうだ？",
                     "　　　　　：武具商人と名乗るなら、", "　　　　　　この辺の武具ぐらい集めてみたらどうだ？",
                     "　　　　　：あんた、玉の収集はやらないのか？",
                     "　　　　　　全部で100種類だから、武具よりはラクなんじゃないか？"},
                    valuables, tip,
                    {"", "クリアまで【30年0ヵ月】掛かりました。",
                     "・不動産屋：見た目は大して変わらないが、お互いずいぶん老けたな。", "　　　　　　そろそろ引退したらどうだ？"},
                    note}));
}

// Bands: under 10 years quick, then under 30 fair, then under 60 old, then ancient. Each band is
// tested at its edge and one month before; for example, 3060-03 is (10*12 - 1) months, shown as 9
// years 11 months.
TEST_F(ClearRankTest, TheTimeTakenAndTheAgentsWordOnIt) {
    constexpr const char* Quick = "　　　　　　だがな、年を取った方が貫禄がでるぞ。ワシのようにな。わーはっは！";
    constexpr const char* Fair = "　　　　　　このくらいの年の方が武具商人って感じがするぞ";
    constexpr const char* Old = "　　　　　　そろそろ引退したらどうだ？";
    constexpr const char* Ancient = "　　　　　　ワシだって、そんなに長くは生きられないぞ";
    const struct {
        Long year, month;
        const char* taken;
        const char* comment;
        const char* more;
    } cases[] = {
        {3059, 4, "クリアまで【9年0ヵ月】掛かりました。", "・不動産屋：すごい早いな。さすがワシが見込んだだけはある！", Quick},
        {3060, 3, "クリアまで【9年11ヵ月】掛かりました。", "・不動産屋：すごい早いな。さすがワシが見込んだだけはある！", Quick},
        {3060, 4, "クリアまで【10年0ヵ月】掛かりました。", "・不動産屋：まぁ、妥当な線だな。", Fair},
        {3079, 12, "クリアまで【29年8ヵ月】掛かりました。", "・不動産屋：まぁ、妥当な線だな。", Fair},
        {3080, 4, "クリアまで【30年0ヵ月】掛かりました。", "・不動産屋：見た目は大して変わらないが、お互いずいぶん老けたな。", Old},
        {3110, 1, "クリアまで【59年9ヵ月】掛かりました。", "・不動産屋：見た目は大して変わらないが、お互いずいぶん老けたな。", Old},
        {3110, 4, "クリアまで【60年0ヵ月】掛かりました。", "・不動産屋：おいおい……一体いつまで店を経営するつもりだ？", Ancient},
    };
    for (const auto& c : cases) {
        g().NowYear = c.year;
        g().NowMonth = c.month;
        const auto lines = VerdictLines(ClearRankText(g()));
        // The time line is looked up rather than indexed, because the lines before it vary with
        // the rest of the fixture's play.
        const auto at = std::find(lines.begin(), lines.end(), c.taken);
        ASSERT_NE(at, lines.end()) << c.taken;
        ASSERT_NE(at + 1, lines.end());
        EXPECT_EQ(*(at + 1), c.comment) << c.taken;
        ASSERT_NE(at + 2, lines.end());
        EXPECT_EQ(*(at + 2), c.more) << c.taken;
        // The time line is never first, so at - 1 exists; the blank line before it separates it
        // from the remarks.
        EXPECT_EQ(*(at - 1), "") << "an empty line before the time";
    }
}

}  // namespace
}  // namespace q::test
