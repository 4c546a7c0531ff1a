// The tables of the walk, row by row: what each value of the step's roll
// starts, the scenery and length of every way, the heroine's pictures, the
// places of the bosses with the flags the walk asks, and every boss's lines.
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

class WalkTables : public FieldTest {
protected:
    void Forget() {
        ClearEvent(g());
        g().WaitingAnswer = false;
        ShowMessage(g(), "");
    }
};

// --- What each value of the step's roll starts ---

// Every value 0..30 on the first road and in the tower: a wandering monster
// (on the road only, where monsters are allowed here), a find, the stairs (in
// the tower only), a person, the priest, or nothing.
TEST_F(WalkTables, EachValueOfTheStepsRollStartsItsEvent) {
    const std::set<int> monster{0, 13}, find{1, 5, 8, 16, 19, 23, 30};
    for (int r = 0; r < 31; ++r) {
        for (bool inTower : {false, true}) {
            SCOPED_TRACE("r = " + std::to_string(r) + (inTower ? " in the tower" : " on the road"));
            if (inTower) InDungeon("Tou", 10);
            else OnRoad("HanoMori", "Hanoda", "Rein");
            g().MonsNothing = inTower;
            std::vector<double> draws{Pick(r, 31)};
            std::string story;
            if (monster.count(r) && !inTower) {
                draws.insert(draws.end(), {0.0, 0.0, 0.9});  // the first monster, its drop, she moves first
                story = "HeroTurn";
            } else if (find.count(r)) {
                draws.push_back(Pick(0, 100));  // a thing on the ground
                story = "ItemGet";
            } else if (r == 3 && inTower) {
                story = "NextFloor";
            } else if (r == 4) {
                draws.insert(draws.end(), {Pick(0, 3), Pick(1, 10)});  // a person who talks
                story = "ManSpeech";
            } else if (r == 11) {
                draws.push_back(Pick(0, 2));  // the priest
                story = "Assist";
            }
            Draws({});
            for (double u : draws) g().rng.Queue(u);
            Field().TimerEvent();
            EXPECT_EQ(g().StoryName, story);
            EXPECT_EQ(g().EventBusy, !story.empty());
            Forget();
        }
    }
}

// --- The ways: scenery, length and where she starts ---

TEST_F(WalkTables, EachWayHasItsSceneryLengthAndStart) {
    struct Row {
        const char* area;
        const char* left;
        const char* right;  // "" for a dungeon
        bool forward;
        Long place, place2, length, start;
        bool facingLeft;
    };
    const Row rows[] = {
        {"HanoMori", "Hanoda", "Rein", true, 407, 417, 200, 1, false},
        {"HanoMori", "Hanoda", "Rein", false, 407, 417, 200, 199, true},
        {"HanoSiro", "Hanoda", "Amulet", true, 407, 419, 200, 1, false},
        {"HanoSiro", "Hanoda", "Amulet", false, 407, 419, 200, 199, true},
        {"MoriElf", "Rein", "Elwind", true, 417, 406, 100, 1, false},
        {"MoriElf", "Rein", "Elwind", false, 417, 406, 100, 99, true},
        {"ElfAna", "Elwind", "Shinen", true, 406, 400, 200, 1, false},
        {"ElfAna", "Elwind", "Shinen", false, 406, 400, 200, 199, true},
        {"SiroTou", "Amulet", "Tou", true, 419, 420, 100, 1, false},
        {"SiroTou", "Amulet", "Tou", false, 419, 420, 100, 99, true},
        {"ElfMugen", "Elwind", "Mugen", true, 406, 393, 200, 1, false},
        {"ElfMugen", "Elwind", "Mugen", false, 406, 393, 200, 1, false},
        {"Shinen", "Shinen", "", true, 422, 405, 300, 1, false},
        {"Tou", "Tou", "", true, 404, 423, 100, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.area) + (row.forward ? " forward" : " back"));
        if (*row.right) {
            OnRoad(row.area, row.left, row.right, row.forward);
        } else {
            g().RoadForward = row.forward;
            GoToPlace(g(), "In", row.left, "", row.area);
        }
        EXPECT_EQ(g().PlaceSprite, row.place);
        EXPECT_EQ(g().PlaceSprite2, row.place2);
        EXPECT_EQ(g().RoadLength, row.length);
        EXPECT_EQ(g().RoadPos, row.start);
        EXPECT_EQ(g().LeftMode, row.facingLeft);
        EXPECT_EQ(g().HeroSprite, row.facingLeft ? 93 : 96);
    }
}

TEST_F(WalkTables, HerPicturesFollowHerLooks) {
    struct Row {
        Long level, right, left;
    };
    for (const Row& row : {Row{0, 96, 93}, Row{1, 103, 100}, Row{2, 110, 107}}) {
        SCOPED_TRACE(row.level);
        g().FieldLevel = row.level;
        OnRoad("HanoMori", "Hanoda", "Rein", true);
        EXPECT_EQ(g().HeroSprite, row.right);
        OnRoad("HanoMori", "Hanoda", "Rein", false);
        EXPECT_EQ(g().HeroSprite, row.left);
    }
}

// A warp into the cave starts on the floor it names, that many steps from
// the left start: at 1,920 pixels a step is (1920 - 160) / 300 pixels, 88
// twips, and the left start is 64 pixels (960 twips) in. The drawn x is
// that snapped down to a whole pixel (4,480 twips are 298.67 pixels).
TEST_F(WalkTables, AWarpIntoTheCaveStartsOnItsFloor) {
    g().ResumeCode = {10, 40};
    GoToPlace(g(), "In", "Shinen", "", "Shinen");
    EXPECT_EQ(g().StepWidth, 88);
    EXPECT_EQ(g().RoadPos, 40);
    EXPECT_EQ(g().NowFloor, 40);
    EXPECT_EQ(g().HeroWalkX, 40 * 88 + 960);
    EXPECT_EQ(g().HeroX, 298 * 15);
    EXPECT_EQ(g().ResumeCode[0], 0);
    EXPECT_EQ(g().ResumeCode[1], 0);
}

// --- Where the walk meets a boss, and the flag it asks ---

// Standing still on the boss's place (a frame that does not move her): with
// its flag alone clear she meets it; with its flag alone set she passes
// (arriving at the road's end, or walking on in a dungeon).
TEST_F(WalkTables, TheWalkMeetsEachBossWhileItsOwnFlagIsClear) {
    struct Row {
        const char* area;
        const char* left;
        const char* right;  // "" for a dungeon
        Long pos, stage;
        bool walkingLeft;
        int flag;
        Long boss;
        Long stageAfter;  // the story stage after passing a road's end
    };
    const Row rows[] = {
        {"HanoMori", "Hanoda", "Rein", 199, 1, false, 0, 0, 2},
        {"ElfAna", "Elwind", "Shinen", 199, 5, false, 2, 3, 6},
        {"HanoSiro", "Hanoda", "Amulet", 199, 7, false, 7, 1, 8},
        {"MoriElf", "Rein", "Elwind", 99, 3, true, 1, 2, 3},
        {"ElfMugen", "Elwind", "Mugen", 200, 12, false, 12, 12, 12},
        {"Shinen", "", "", 15, 12, false, 3, 4, 12},
        {"Shinen", "", "", 39, 12, false, 4, 5, 12},
        {"Shinen", "", "", 199, 12, false, 10, 7, 12},
        {"Shinen", "", "", 299, 12, false, 11, 8, 12},
        {"Tou", "", "", 49, 12, false, 8, 9, 12},
        {"Tou", "", "", 99, 12, false, 9, 10, 12},
    };
    for (const Row& row : rows) {
        for (bool beaten : {false, true}) {
            SCOPED_TRACE(std::string(row.area) + " " + std::to_string(row.pos) + (beaten ? ", beaten" : ""));
            g().Warasibe = row.stage;
            if (*row.right) OnRoad(row.area, row.left, row.right, !row.walkingLeft);
            else InDungeon(row.area, row.pos);
            Forget();
            g().RoadPos = row.pos;
            Facing(row.walkingLeft);
            g().TorolFlg = true;
            g().AnaSpot[29] = true;  // the ending played already
            for (int i = 0; i < 13; ++i) g().BossOK[size_t(i)] = beaten == (i == row.flag);
            g().HeroStep = 2;   // a frame that does not move her
            g().StepCount = 0;  // and no unit of time passes
            const bool walksOn = beaten && (!*row.right || std::string(row.area) == "ElfMugen" ||
                                            std::string(row.area) == "MoriElf");
            Draws({});
            if (walksOn) g().rng.Queue(Pick(2, 31));  // the step's roll: nothing
            Field().Timer1_Timer();
            if (!beaten) {
                EXPECT_EQ(g().StoryName, "BossTurn");
                EXPECT_EQ(g().BossNo, row.boss);
            } else if (walksOn) {
                EXPECT_EQ(g().StoryName, "");
                EXPECT_EQ(g().SceneFormName, "frmField");
            } else {
                EXPECT_EQ(g().SceneFormName, "frmEvent");
                EXPECT_EQ(g().FieldName, row.right);
                EXPECT_EQ(g().Warasibe, row.stageAfter);
            }
        }
    }
}

// The road ends without a boss that move the story on.
TEST_F(WalkTables, TheRoadsEndsMoveTheStoryOn) {
    struct Row {
        const char* area;
        const char* left;
        const char* right;
        Long stage, smith, after;
    };
    const Row rows[] = {
        {"MoriElf", "Rein", "Elwind", 3, 0, 4},
        {"MoriElf", "Rein", "Elwind", 3, 1, 5},
        {"SiroTou", "Amulet", "Tou", 10, 0, 11},
        {"HanoMori", "Hanoda", "Rein", 2, 0, 2},
        {"MoriElf", "Rein", "Elwind", 4, 0, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.area) + " at stage " + std::to_string(row.stage));
        g().Warasibe = row.stage;
        g().KajiyaFlg = row.smith;
        OnRoad(row.area, row.left, row.right);
        g().RoadPos = g().RoadLength - 1;
        g().HeroStep = 2;
        Draws({});
        Field().Timer1_Timer();
        EXPECT_EQ(g().SceneFormName, "frmEvent");
        EXPECT_EQ(g().FieldName, row.right);
        EXPECT_EQ(g().Warasibe, row.after);
    }
}

// --- Every boss's lines ---

struct BossLines {
    Long boss;
    std::vector<std::string> before;  // from the first line to the one before the fight
    std::vector<std::string> after;   // from the fight to the last line
};

const BossLines AllBossLines[] = {
    {0, {"フランケン：新しい実験体が来たか…", "フランケン：お前も俺のような立派な身体が欲しいか？", "イザベラ：そんな色の悪い身体になりたくないわ", "フランケン：俺の完璧な身体を馬鹿にするか！！"},
     {"フランケン：俺の完璧な身体がぁ…", "イザベラ：完璧にするなら、もっとまともな色にすることね"}},
    {1, {"激怒モンキー：ウッキー！！ウキキキキィー！！", "イザベラ：何だかわからないけど、怒っているようだわ"},
     {"激怒モンキー：ウキキキィ……！！", "イザベラ：怒りながら逃げていったわ。何だったのかしら？"}},
    {2, {"トロール：うぉぉおぉん", "イザベラ：あなたの暴走を止めにきたわ"},
     {"トロール：うぉぉおぉん………"}},
    {3, {"イザベラ：きゃああ！！ミイラ男だわ！！", "ミイラ男？：失礼ね、男じゃないわよっ！", "ミイラ男？：たしかに身体は男だけど、心は立派な女の子よ！", "イザベラ：…………"},
     {"ミイラ男？：あぁ…、あたしはか弱き乙女……", "ミイラ男？：次は身体も女に生まれ変わるわ", "イザベラ：…………"}},
    {4, {"トロールマスター：活きのいいのがきたな。こないだのバアさんとは大違いだ", "イザベラ：そのお婆さんはどこに居るのっ？！", "トロールマスター：お前には関係のないことだ！"},
     {"トロールマスター：ベ……ベラドンナ様……", "イザベラ：ベラドンナ？……誰のことかしら？"}},
    {5, {"傀儡子：お前何者だ？ここはお前のような小娘が来るような場所ではないぞ", "イザベラ：さらったお婆さんはどこ？！", "傀儡子：ほぉ。お前、あの計画を知っているのか…？", "イザベラ：いいから答えなさい！", "傀儡子：婆さんは、もう用済みだからな。そこら辺に転がってるんじゃないか？", "イザベラ：！！", "傀儡子：お前も生け贄として使ってやろう。光栄だろ？アーッハッハハ！"},
     {"傀儡子：ジーク様の復活をこの目で…拝み……た……かった…", "占いババ：うむむむ……", "イザベラ：大丈夫ですか？", "占いババ：ありがとよ、若いの", "占いババ：わしは水晶球の占いで、封印された魔族の場所を探させられていた", "イザベラ：それが…ジーク……", "占いババ：そうじゃ…。わしは見つけてしまった", "イザベラ：では、復活が近いと…？", "占いババ：そういうことになるな", "占いババ：若いの、アミュレットの女王にこのことを伝えてくれ", "占いババ：わしは先に戻って、ジークの文献について調べようぞ"}},
    {6, {"イザベラ：何かしら？透明な石？", "イザベラ：多分、水晶球というやつね", "イザベラ：占い師のおばあさんの物かもしれないわ。持っていきましょう"},
     {}},
    {7, {"吸血のベラドンナ：あら可愛い子猫ちゃんね", "イザベラ：猫じゃないわ！あなたを倒しに来たのよ！", "吸血のベラドンナ：うふふ。威勢がいいところも可愛いわぁ", "吸血のベラドンナ：食べちゃおうかしら", "イザベラ：覚悟なさい！"},
     {"吸血のベラドンナ：そ…そんな。まさかこのわたくしが……", "吸血のベラドンナ：ジーク様……お慕いしております……", "吸血のベラドンナ：わたくしが滅びても…、ジーク様がお前を！！", "イザベラ：ベラドンナは灰になったわ…", "イザベラ：次はジーク！"}},
    {8, {"魔族ジーク：ベラドンナをやったのは貴様か！", "イザベラ：そうよ！あなたもここで滅びなさい！", "魔族ジーク：ふんっ！貴様ごときに倒される俺様ではないわ！", "魔族ジーク：貴様を血祭りにあげた後は、世界を滅ぼしてくれる！"},
     {"魔族ジーク：……ベラドンナ………", "魔族ジーク：お前に貰った命、……無駄にしたようだ……", "イザベラ：や…やったわ！！ジークを倒したわ！", "イザベラ：急いでお城に報告に行きましょう！！"}},
    {9, {"メデューサ：若い娘が来たのぉ", "メデューサ：わらわの美の生け贄になるがよいぞ"},
     {"メデューサ：ヒィィィィ！わらわの美貌がぁぁぁ…"}},
    {10, {"呪いの騎士：敵……殺す！顔…奪う…、盾…なる", "イザベラ：そう簡単に殺されてなるものですか！", "呪いの騎士：新しい…盾、キレイ……嬉しい"},
     {"呪いの騎士：ナゼ…？オレ…死ぬ？！"}},
    {12, {"銀行員：もう嫌だ！！", "銀行員：借金しても中々返しにこない客や、踏み倒す客", "銀行員：どうして、いつも僕が肩代わりしなきゃいけないんだよ！！", "銀行員：大体な、僕だって好きで銀行員やってんじゃないんだよ？！", "銀行員：本当はダンサーになりたいんだ！", "銀行員：お前等がいるから、いつまで経っても銀行員やってなきゃいけない", "銀行員：それなら、いっそのこと、僕が片付けてやる！！"},
     {"銀行員：ス……スミマセン…", "銀行員：お詫びの印に帰ったら頭を剃りますので、許してください", "銀行員：これからは、大人しく銀行員やります…", "銀行員：うぅぅ。でも、ダンサーになりてぇ～……"}},

};

struct BossRow {
    Long boss;
    const char* area;
    const char* left;
    const char* right;  // "" for a dungeon
    Long pos;
    Long picture;  // facing right; one higher facing left, but for the blank figure
    int flag;
};

const BossRow Bosses[] = {
    {0, "HanoMori", "Hanoda", "Rein", 199, 223, 0},
    {1, "HanoSiro", "Hanoda", "Amulet", 199, 321, 7},
    {2, "MoriElf", "Rein", "Elwind", 99, 359, 1},
    {3, "ElfAna", "Elwind", "Shinen", 199, 303, 2},
    {4, "Shinen", "", "", 15, 361, 3},
    {5, "Shinen", "", "", 39, 375, 4},
    {6, "Shinen", "", "", 30, 393, 5},
    {7, "Shinen", "", "", 199, 193, 10},
    {8, "Shinen", "", "", 299, 295, 11},
    {9, "Tou", "", "", 49, 297, 8},
    {10, "Tou", "", "", 99, 263, 9},
    {12, "ElfMugen", "Elwind", "Mugen", 199, 17, 12},
};

// Each boss speaks its lines in order: the last before the fight leaves the
// step at 50 (the next click fights), the last after it sets the boss's own
// flag and leaves the step at 150. The crystal ball has no fight.
TEST_F(WalkTables, EachBossSpeaksItsLinesAndSetsItsOwnFlag) {
    for (const BossRow& b : Bosses) {
        const BossLines* lines = nullptr;
        for (const BossLines& l : AllBossLines)
            if (l.boss == b.boss) lines = &l;
        ASSERT_NE(lines, nullptr) << b.boss;
        for (bool left : {false, true}) {
            SCOPED_TRACE("boss " + std::to_string(b.boss) + (left ? " walking left" : ""));
            g().Warasibe = 9;  // the troll master asks where the old woman is
            if (*b.right) OnRoad(b.area, b.left, b.right);
            else InDungeon(b.area, b.pos);
            g().RoadPos = b.pos;
            g().BossOK.fill(false);
            Facing(left);
            if (b.boss == 6) g().SavedStoryName = "PickUp";
            Field().BossSelect();
            EXPECT_EQ(g().BossNo, b.boss);
            EXPECT_EQ(g().VisitorSprite, b.picture + (left && b.picture != 393 ? 1 : 0));
            std::vector<std::string> said{Bar()};
            while (g().StoryNo != 50 && g().StoryNo != 150 && said.size() < 30) {
                Click();
                said.push_back(Bar());
            }
            EXPECT_EQ(said, lines->before);
            if (b.boss != 6) {
                EXPECT_EQ(g().StoryNo, 50);
                for (int i = 0; i < 13; ++i) EXPECT_FALSE(g().BossOK[size_t(i)]) << i;
                // The fight won, the story is handed back at step 100.
                g().StoryNo = 100;
                said.clear();
                while (g().StoryNo != 150 && said.size() < 30) {
                    Click();
                    said.push_back(Bar());
                }
                EXPECT_EQ(said, lines->after);
            }
            EXPECT_EQ(g().StoryNo, 150);
            for (int i = 0; i < 13; ++i) EXPECT_EQ(g().BossOK[size_t(i)], i == b.flag) << i;
            Click();
            ExpectWalking();
        }
    }
}

// --- The helpers' pictures ---

// The priest faces her from either side; the cart comes from the right
// (38) when she walks right and from the left (41) when she walks left.
TEST_F(WalkTables, ThePriestAndTheCartFaceHer) {
    struct Row {
        double which;  // 0: the priest, 1: the cart
        bool left;
        const char* event;
        Long picture;
    };
    const Row rows[] = {
        {Pick(0, 2), false, "Sisai", 67},
        {Pick(0, 2), true, "Sisai", 68},
        {Pick(1, 2), false, "Basha", 38},
        {Pick(1, 2), true, "Basha", 41},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.event) + (row.left ? " walking left" : ""));
        OnRoad("HanoMori", "Hanoda", "Rein");
        g().RoadPos = 50;
        Facing(row.left);
        g().MyNowHp = 20;
        Draws({row.which});
        if (std::string(row.event) == "Basha") g().rng.Queue(Pick(0, 2));  // only the left end
        Field().AssistSelect();
        EXPECT_EQ(g().EventName, row.event);
        EXPECT_EQ(g().VisitorSprite, row.picture);
        Forget();
    }
}

}  // namespace
}  // namespace q
