// The tables of the finds and of the figures the same roll brings, row by
// row: what each value of the roll starts, the money of each area, which
// draws take an arm of each rarity, the pitfall's bounds, the game keeper's
// stakes and every seller's picture, question and refusal.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/Message.h"

namespace q {
namespace {

using test::FieldTest;
using test::Pick;

constexpr double Top = 0.99999;  // the highest whole number of any draw here

class FindTables : public FieldTest {
protected:
    void OnHanoMori() { OnRoad("HanoMori", "Hanoda", "Rein"); }
    // Whatever the last round started is forgotten.
    void Forget() {
        ClearEvent(g());
        g().WaitingAnswer = false;
        ShowMessage(g(), "");
    }
};

// --- What each value of the find roll brings ---

enum class Kind { Nothing, PickUp, LostTrap, Chest, SackOrBag, Game, Jewel, Devil };

Kind KindOf(int r) {
    static const std::set<int> pickUp{0,  2,  3,  6,  7,  10, 13, 15, 17, 18, 22, 24, 26, 28, 36, 45, 46, 48, 51, 56,
                                      58, 62, 64, 68, 69, 71, 73, 75, 76, 78, 80, 83, 84, 86, 88, 89, 90, 91, 95};
    static const std::set<int> lost{1, 12, 21, 33, 43, 55, 63, 74, 81, 99};
    static const std::set<int> chest{16, 25, 37, 50, 82};
    static const std::set<int> seller{5, 23, 54, 61, 85};
    static const std::set<int> game{9, 29, 47, 65, 92};
    if (pickUp.count(r)) return Kind::PickUp;
    if (lost.count(r)) return Kind::LostTrap;
    if (chest.count(r)) return Kind::Chest;
    if (seller.count(r)) return Kind::SackOrBag;
    if (game.count(r)) return Kind::Game;
    if (r == 40 || r == 70) return Kind::Jewel;
    if (r == 44 || r == 77) return Kind::Devil;
    return Kind::Nothing;
}

// Every value 0..99, on a road and in the cave: a chest is found only in a
// dungeon and the game keeper only on a road; the rest come anywhere.
TEST_F(FindTables, EachValueOfTheRollStartsItsKindOfFind) {
    int counts[8] = {};
    for (int r = 0; r < 100; ++r) {
        const Kind kind = KindOf(r);
        ++counts[int(kind)];
        for (bool inCave : {false, true}) {
            SCOPED_TRACE("r = " + std::to_string(r) + (inCave ? " in the cave" : " on the road"));
            if (inCave) InDungeon("Shinen", 10);
            else OnHanoMori();
            g().MyGold = 5000000;
            g().MyFame = 9999;
            g().Warasibe = 8;
            std::vector<double> draws{Pick(r, 100)};
            std::string event;
            switch (kind) {
                case Kind::Nothing: break;
                case Kind::PickUp: event = "PickUp"; break;
                case Kind::LostTrap: event = "LostTrap"; break;
                case Kind::Chest: event = inCave ? "Treasure" : ""; break;
                case Kind::SackOrBag:
                    draws.push_back(Pick(1, 2));
                    event = "SackShop";
                    break;
                case Kind::Game:
                    if (!inCave) draws.insert(draws.end(), {0.5, 0.5, 0.5, 0.5});
                    event = inCave ? "" : "Game";
                    break;
                case Kind::Jewel:
                    draws.push_back(Pick(0, 3));
                    event = "GyokuShop";
                    break;
                case Kind::Devil: event = "Akuma"; break;
            }
            Draws({});
            for (double u : draws) g().rng.Queue(u);
            Field().ItemSelect();
            EXPECT_EQ(g().EventName, event);
            EXPECT_EQ(g().EventBusy, !event.empty());
            Forget();
        }
    }
    // The shares of the roll.
    EXPECT_EQ(counts[int(Kind::PickUp)], 39);
    EXPECT_EQ(counts[int(Kind::LostTrap)], 10);
    EXPECT_EQ(counts[int(Kind::Nothing)], 32);
}

// --- Money found and lost, by area ---

struct MoneyRow {
    const char* area;
    const char* left;
    const char* right;  // "" for a dungeon
    Long floor;
    Long findLo, findHi;
    Long lossHiLo, lossHiHi, lossLo;
};

const MoneyRow MoneyRows[] = {
    {"HanoMori", "Hanoda", "Rein", 1, 50, 1000, 750, 1500, 75},
    {"ElfMugen", "Elwind", "Mugen", 1, 50, 1000, 750, 1500, 75},  // any other area: the first row
    {"MoriElf", "Rein", "Elwind", 1, 100, 2000, 1500, 3000, 150},
    {"ElfAna", "Elwind", "Shinen", 1, 200, 4000, 5000, 9450, 450},
    {"Shinen", "", "", 50, 400, 6000, 5000, 9450, 600},
    {"Shinen", "", "", 51, 1600, 15000, 15000, 30000, 2400},
    {"HanoSiro", "Hanoda", "Amulet", 1, 800, 6000, 5000, 9450, 1200},
    {"SiroTou", "Amulet", "Tou", 1, 1600, 8000, 6000, 12000, 2400},
    {"Tou", "", "", 10, 1600, 10000, 7500, 15000, 2400},
};

constexpr double PickUpRoll = (0 + 0.5) / 100, LostTrapRoll = (1 + 0.5) / 100;
const double MoneyKind = Pick(2, 3), MoneyLoss = Pick(0, 4);

TEST_F(FindTables, MoneyFoundAndLostLieWithinTheAreasBounds) {
    for (const MoneyRow& row : MoneyRows) {
        SCOPED_TRACE(std::string(row.area) + " floor " + std::to_string(row.floor));
        auto enter = [&] {
            if (*row.right) OnRoad(row.area, row.left, row.right);
            else InDungeon(row.area, row.floor);
            g().MyGold = 1000000;
        };
        // Found: the lowest and the highest draw.
        for (auto [u, amount] : {std::pair{0.0, row.findLo}, std::pair{Top, row.findHi}}) {
            enter();
            Draws({PickUpRoll, MoneyKind, u});
            Field().ItemSelect();
            Click();
            EXPECT_EQ(g().MyGold, 1000000 + amount);
            EXPECT_EQ(Bar(), "イザベラ：" + std::to_string(amount) + "カリム落ちてたわ！拾っておきましょう♪");
            Forget();
        }
        // Lost: the upper bound drawn lowest or highest, then the amount at
        // its top; or the amount at its bottom.
        struct Loss {
            double hi, amount;
            Long lost;
        };
        for (const Loss& l : {Loss{0.0, Top, row.lossHiLo}, Loss{Top, Top, row.lossHiHi}, Loss{0.5, 0.0, row.lossLo}}) {
            enter();
            Draws({LostTrapRoll, MoneyLoss, l.hi, l.amount});
            Field().ItemSelect();
            Click();
            EXPECT_EQ(g().MyGold, 1000000 - l.lost);
            EXPECT_EQ(Bar(), "イザベラ：サイフが開いてるわ！！" + std::to_string(l.lost) + "カリム落としちゃったみたい！！");
            Forget();
        }
    }
}

// --- Which draws take an arm lying on the way ---

// 2 draws in 20 for the rarest, 5 for a rare one, 13 for any other (an arm
// of rarity 3 or 10 lying on the way counts as common).
std::set<Long> TakingDraws(Long rarity) {
    if (rarity == 2) return {0, 19};
    if (rarity == 1) return {1, 3, 8, 11, 17};
    return {2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 18};
}

TEST_F(FindTables, AnArmLyingOnTheWayIsTakenOnTheDrawsOfItsRarity) {
    constexpr Long arm = 5;  // one of the 54 arms of the first road
    const double armKind = Pick(1, 3);
    OnHanoMori();
    for (Long rarity : {0, 1, 2, 3, 10}) {
        g().AllArms[arm].Rarity = rarity;
        const std::set<Long> taking = TakingDraws(rarity);
        for (Long k = 0; k < 20; ++k) {
            SCOPED_TRACE("rarity " + std::to_string(rarity) + ", draw " + std::to_string(k));
            const bool taken = taking.count(k) > 0;
            SetBag({});
            Draws({PickUpRoll, armKind, Pick(arm, 54), Pick(k, 20)});
            if (!taken) g().rng.Queue(Pick(2, 25));  // the idle line instead
            Field().ItemSelect();
            Click();
            EXPECT_EQ(InBag(arm), taken ? 1 : 0);
            EXPECT_EQ(Bar(), taken ? g().AllArms[arm].Name + "が落ちてるわ！拾っていきましょう♪"
                                   : "イザベラ：壊れた武器だわ。…さすがに売り物にはならないわね");
            Forget();
        }
    }
}

// --- The pitfall ---

// Damage lies in MyNowHp \ 9 .. MyNowHp \ 5, whole quotients: 14 gives 1..2
// and 49 gives 5..9, where rounding the quotients would give 2..3 and 5..10.
TEST_F(FindTables, APitfallsDamageLiesBetweenTheWholeQuotients) {
    struct Case {
        Long hp;
        double u;
        Long after;
    };
    const double pitfall = Pick(1, 4);
    for (const Case& c : {Case{14, 0.0, 13}, Case{14, Top, 12}, Case{49, 0.0, 44}, Case{49, Top, 40}}) {
        SCOPED_TRACE(c.hp);
        OnHanoMori();
        g().MyMaxHp = 100;
        g().MyNowHp = c.hp;
        Draws({LostTrapRoll, pitfall, c.u});
        Field().ItemSelect();
        Click();
        EXPECT_EQ(g().MyNowHp, c.after);
        EXPECT_EQ(Bar(), "イザベラ：あ痛たたたたた･･･！！誰よ！こんな所に落とし穴作ったのは！！");
        Forget();
    }
}

// --- The heroine's idle lines ---

struct IdleRow {
    long r;
    const char* day;
    const char* dungeon;  // null: as by day
    const char* late;     // after midday on the road; null: as by day
};

const IdleRow IdleRows[] = {
    {0, "イザベラ：モンスターの死骸だわ。腐敗して凄い匂いがする。早くココを立ち去りましょう", nullptr, nullptr},
    {1, "イザベラ：可愛い子猫ちゃんね。おいでおいで。……心が癒されたわ♪", nullptr, nullptr},
    {2, "イザベラ：壊れた武器だわ。…さすがに売り物にはならないわね", nullptr, nullptr},
    {3, "イザベラ：お…お財布が落ちてるわ！！！中身は？？？……入ってない。がっかりね", nullptr, nullptr},
    {4, "イザベラ：綺麗な石ね。私も落ち着いたら宝石のコレクションでもしようかしら", nullptr, nullptr},
    {5, "イザベラ：ちょっと疲れたわね。休憩したいわ", nullptr, nullptr},
    {6, "イザベラ：雨が降ってきたわ。困るわね。早く止んでくれないかしら", "イザベラ：どんどん薄暗くなってきたわね。外は今、どんな感じかしら？", nullptr},
    {7, "イザベラ：陽が出てきたわ。ちょっと暑いわね…", "イザベラ：薄暗くて寒いわね。もっと着込んでくるんだった", "イザベラ：暗くなったせいで肌寒いわ"},
    {8, "イザベラ：誰かの食べ残しのお肉があるわ…。私は食べないわよ？！", nullptr, nullptr},
    {9, "イザベラ：ちょっとした広場があるわ。少し休もうかしら？", nullptr, nullptr},
    {10, "イザベラ：モンスターの雄叫びが聞えるわ。早くここを去りましょう", nullptr, nullptr},
    {11, "イザベラ：ゴミが落ちてるわね。全く…！", nullptr, nullptr},
    {12, "イザベラ：汚れたぬいぐるみが落ちてる…。持ち主のことを考えたくないわね…", nullptr, nullptr},
    {13, "イザベラ：地面がぬかるんでて歩きにくいわ。気をつけましょう", nullptr, nullptr},
    {14, "イザベラ：いい天気ね。洗濯物日和だわ。干したてのお布団っていい匂いで気持ちいいのよね♪", "イザベラ：空気が悪いわ。早く新鮮な空気が吸いたいわね", "イザベラ：星が綺麗ね。宝石みたい"},
    {15, "イザベラ：今、何をしてたんだっけ？最近ボケてきたわ…", nullptr, nullptr},
    {16, "イザベラ：あんなところにお店があるわ。何の店かしら？", nullptr, nullptr},
    {17, "イザベラ：もー！ストッキングが破れちゃったわ！", nullptr, nullptr},
    {18, "イザベラ：わくわく。やっぱり、仕入れって楽しいわね♪", nullptr, nullptr},
    {19, "イザベラ：苦手な人だ…。隠れちゃお～", nullptr, nullptr},
    {20, "イザベラ：お…お…お帰りなさいませご主人様♪……なーんちゃって", nullptr, nullptr},
    {21, "イザベラ：ボディをピンクにすればもっと可愛くなるのになぁ。あの馬車", nullptr, nullptr},
    {22, "イザベラ：お化粧品のチラシだわ。わぁ！セールやってるぅ。仕入が終わったら行きたいな", nullptr, nullptr},
    {23, "イザベラ：誰かがモンスターと戦っているわね。あ、負けた。わーこっち来る", nullptr, nullptr},
    {24, "イザベラ：あの人、透明？？？まさか？！…きっと仕事のしすぎね", nullptr, nullptr},

};

// Every line by day and after midday on the road, and in the cave, where
// the lines of the open road (16, 21, 22) are drawn again.
TEST_F(FindTables, EachIdleLineFollowsThePlaceAndTheTime) {
    const double itemLoss = Pick(2, 4), noLoss = Pick(3, 15);
    for (const IdleRow& row : IdleRows) {
        for (int where = 0; where < 3; ++where) {  // by day, after midday, in the cave
            SCOPED_TRACE("line " + std::to_string(row.r) + (where == 0 ? " by day" : where == 1 ? " late" : " in the cave"));
            if (where == 2) InDungeon("Shinen", 10);
            else OnHanoMori();
            g().NowTime = where == 1 ? 60 : 20;
            const bool outdoors = row.r == 16 || row.r == 21 || row.r == 22;
            Draws({LostTrapRoll, itemLoss, noLoss, Pick(row.r, 25)});
            if (where == 2 && outdoors) g().rng.Queue(Pick(5, 25));
            Field().ItemSelect();
            Click();
            std::string line = row.day;
            if (where == 1 && row.late) line = row.late;
            if (where == 2 && row.dungeon) line = row.dungeon;
            if (where == 2 && outdoors) line = IdleRows[5].day;
            EXPECT_EQ(Bar(), line);
            Forget();
        }
    }
}

// --- The chests ---

// One draw in eleven is open, two are empty, eight are locked; the key
// opens a locked one.
TEST_F(FindTables, EachDrawOfAChestOpensItOrNot) {
    const double chestRoll = (16 + 0.5) / 100, firstChestEntry = Pick(0, 20);  // item 1
    const std::string contents = "中身は……" + g().AllItem[1].Name + "ね";
    for (long r = 0; r < 11; ++r) {
        for (bool key : {false, true}) {
            SCOPED_TRACE(std::to_string(r) + (key ? " with the key" : ""));
            InDungeon("Shinen", 10);
            if (key) SetSack({{36, 1}});
            else SetSack({});
            const bool opens = r == 0 || (r >= 3 && key);
            Draws({chestRoll, Pick(r, 11)});
            if (opens) g().rng.Queue(firstChestEntry);
            Field().ItemSelect();
            Click();
            std::string line;
            if (r == 0) line = "イザベラ：ラッキー♪鍵が開いてるわ。" + contents;
            else if (r <= 2) line = "鍵は掛かってないけど、何も入ってなかったわ。残念ね…";
            else if (key) line = "鍵を使って開けてみましょう。" + contents;
            else line = "鍵が掛かっているわ。私は盗賊じゃないから開けられないわ。残念ね…";
            EXPECT_EQ(Bar(), line);
            EXPECT_EQ(InSack(36), key && r >= 3 ? 0 : (key ? 1 : 0));
            EXPECT_EQ(InSack(1), opens ? 1 : 0);
            Forget();
        }
    }
}

// --- The game keeper's stakes ---

TEST_F(FindTables, TheGameKeepersStakeAndLargestNumberFollowTheRoad) {
    struct Row {
        const char* road;
        const char* left;
        const char* right;
        Long stakeLo, stakeHi, maxLo, maxHi;
    };
    const Row rows[] = {
        {"HanoMori", "Hanoda", "Rein", 200, 300, 30, 50},
        {"MoriElf", "Rein", "Elwind", 800, 1000, 80, 100},
        {"ElfAna", "Elwind", "Shinen", 2000, 3000, 130, 180},
        {"HanoSiro", "Hanoda", "Amulet", 4500, 6000, 200, 230},
        {"SiroTou", "Amulet", "Tou", 8000, 10000, 250, 300},
    };
    const double gameRoll = Pick(9, 100);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.road);
        for (bool high : {false, true}) {
            OnRoad(row.road, row.left, row.right);
            g().MyGold = 100000;
            const double u = high ? Top : 0.0;
            Draws({gameRoll, u, u, u, 0.0});
            Field().ItemSelect();
            EXPECT_EQ(g().GameStake, high ? row.stakeHi : row.stakeLo);
            EXPECT_EQ(g().GameMax, high ? row.maxHi : row.maxLo);
            EXPECT_EQ(g().GameTries, high ? 6 : 4);
            EXPECT_EQ(g().GameAnswer, 0);
            EXPECT_EQ(g().EventName, "Game");
            Forget();
        }
    }
}

// --- The figures of the offers ---

TEST_F(FindTables, EachSellerHasItsPicturesQuestionAndRefusal) {
    struct Row {
        const char* event;
        std::vector<double> draws;
        Long right, left;
        const char* question;
        const char* refusal;
    };
    const Row rows[] = {
        {"SackShop", {Pick(5, 100), Pick(1, 2)}, 15, 16, "[買う(Y)] [買わない(N/G)]",
         "袋屋オバチャン：オーホッホッホッ！アタクシの袋は庶民には高すぎて買えないザマスかね？オーホッホッホッ！"},
        {"BagShop", {Pick(5, 100), Pick(0, 2)}, 13, 14, "[買う(Y)] [買わない(N/G)]",
         "鞄屋：ええぇっ！いらないの？すっごく良い鞄なのにな～。んじゃ、またね～"},
        {"Game", {Pick(9, 100), 0.5, 0.5, 0.5, 0.5}, 36, 37, "[やる(Y)] [やめておく(N/G)]", "ゲーム屋：残念ダな。次ハやろうネ"},
        {"GyokuShop", {Pick(40, 100), Pick(0, 3)}, 80, 81, "[買う(Y)] [買わない(N/G)]",
         "玉屋：グフッ、グフッ。買うも買わないも自由なんだな"},
        {"Akuma", {Pick(44, 100)}, 1, 2, "[強くなりたい(Y)] [やめておく(N/G)]",
         "悪魔：今回は欲望を抑えたようだな。また会おう！フッフッフ…"},
    };
    for (const Row& row : rows) {
        for (bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.event) + (left ? " walking left" : " walking right"));
            OnHanoMori();
            Facing(left);
            g().MyGold = 5000000;
            g().MyFame = 9999;
            g().Warasibe = 8;
            Draws({});
            for (double u : row.draws) g().rng.Queue(u);
            Field().ItemSelect();
            EXPECT_EQ(g().EventName, row.event);
            EXPECT_EQ(g().VisitorSprite, left ? row.left : row.right);
            Click();
            EXPECT_EQ(Bar(), row.question);
            Key(vbKeyN);
            EXPECT_EQ(Bar(), row.refusal);
            EXPECT_EQ(g().MyGold, 5000000);
            Forget();
        }
    }
}

// One draw in three is the dear jewel; the other two the cheaper one.
TEST_F(FindTables, TheJewelSellersTwoOffers) {
    struct Case {
        long draw;
        Long price;
        const char* line;
    };
    const Case cases[] = {
        {0, 500000, "玉屋：グフッ、グフッ。おいら玉を売ってるんだな。ちょっとだけレアな玉を500,000カリムで売るんだな。中身は買うまで教えないんだな"},
        {1, 1000000, "玉屋：グフッ、グフッ。おいら玉を売ってるんだな。かな～りレアな玉を1,000,000カリムで売るんだな。中身は買うまで教えないんだな"},
        {2, 500000, "玉屋：グフッ、グフッ。おいら玉を売ってるんだな。ちょっとだけレアな玉を500,000カリムで売るんだな。中身は買うまで教えないんだな"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        OnHanoMori();
        g().MyGold = 5000000;
        Draws({Pick(40, 100), Pick(c.draw, 3)});
        Field().ItemSelect();
        EXPECT_EQ(g().DealPrice, c.price);
        EXPECT_EQ(Bar(), c.line);
        Forget();
    }
}

}  // namespace
}  // namespace q
