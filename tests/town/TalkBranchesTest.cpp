// Every branch of every park person: which state selects it, how many lines
// it runs from step 10, its first line and what it changes. The people are
// tested top-down as they choose, so each row also shows that the branches
// above it let it through.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TalkFixture.h"

namespace q {
namespace {

using test::TalkTest;

// One branch of a park person. The town and sprite pick the person, and setup puts the game in the
// state that selects the branch. lines and first give the talk's expected length and opening line.
struct Branch {
    // Serves as the test name and is printed by PrintTo, so it must be unique within its
    // instantiation and valid as a gtest name.
    const char* name;
    const char* town;
    Long sprite;
    std::function<void(Game&)> setup;
    size_t lines;
    const char* first;
    // An optional check of the game after the talk, for branches that change state. nullptr skips
    // it.
    std::function<void(const Game&)> check = nullptr;
};

// gtest prints this name for a failing parameter instead of dumping the struct's bytes.
void PrintTo(const Branch& c, std::ostream* os) { *os << c.name; }

class ParkBranches : public TalkTest, public ::testing::WithParamInterface<Branch> {};

TEST_P(ParkBranches, SelectTheirLinesByTheStory) {
    const Branch& c = GetParam();
    Park(c.town, c.sprite);
    // setup runs after Park, so it adjusts the state Park leaves before the talk reads it.
    c.setup(g());
    // Collects the lines from talk step 10 until the talk ends.
    const auto lines = Tell(10);
    // The last line in the message shows where a talk of the wrong length stopped.
    ASSERT_EQ(lines.size(), c.lines) << lines.back();
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    if (c.check) c.check(g());
}

// Values passed to Park as each person's sprite.
constexpr Long OldMan = 70, Granny = 148, Child = 53, Macho = 133, Priest = 67, Drunk = 184;
constexpr Long Baan = 11, YoungLord = 21, AsianGirl = 49, Dancer = 156, Warrior = 162, Hobo = 182;
constexpr Long Girl = 65, ElfMan = 63, Samurai = 61, Beastman = 47, Archer = 3;

// Each person's peace case uses only this flag and comes first for that person, so it is chosen
// above the stage branches listed after it.
void Peace(Game& g) { g.BossOK[11] = true; }
// Sets only the story stage.
auto Stage(Long w) {
    return [w](Game& g) { g.Warasibe = w; };
}
// Sets ClearFlg and the stage together. The stage defaults to 0, so Chain(1) means ClearFlg 1 at
// stage 0.
auto Chain(Long c, Long w = 0) {
    return [c, w](Game& g) { g.ClearFlg = c, g.Warasibe = w; };
}
// Checks ClearFlg after the talk, showing whether a trade moved it or left it alone.
auto ChainIs(Long c) {
    return [c](const Game& g) { EXPECT_EQ(g.ClearFlg, c); };
}

// For the old man, ClearFlg 1 at stage 0 gives the granny line instead of the eight-line welcome
// that stage 0 alone gives, and the welcome raises the stage to 1. The granny trades at ClearFlg 1
// and moves it to 2. The child trades at ClearFlg 6 with stage 3 and moves it to 7, while ClearFlg
// 7 at stage 2 instead of 3 gives the boards line. The drunk's sword branch sets NoaFlg[3], and
// once NoaFlg[3] is set he talks of his wife.
INSTANTIATE_TEST_SUITE_P(
    Hanoda, ParkBranches,
    ::testing::Values(
        Branch{"OldManPeace", "Hanoda", OldMan, Peace, 2, "おじいさん：ジークを倒したのは娘さんなんじゃろ？"},
        Branch{"OldManGranny", "Hanoda", OldMan, Chain(1), 2,
               "おじいさん：そこで寝ているばあさんは、特製カルビ串が大好物じゃ"},
        Branch{"OldManWelcome", "Hanoda", OldMan, Stage(0), 8,
               "おじいさん：ふぉーっふぉーっ！若い娘さんじゃな。この街に何をしに来なすった？",
               [](const Game& g) { EXPECT_EQ(g.Warasibe, 1); }},
        Branch{"OldManSmith", "Hanoda", OldMan, Stage(1), 1,
               "おじいさん：鍛冶屋には会ったかの？レインウッドの入口にいるぞ"},
        Branch{"OldManPlazaBeforeStageNine", "Hanoda", OldMan, Chain(8, 8), 1,
               "おじいさん：この広場は落ち着く空間じゃ…。深夜は開いてないのが残念じゃの"},
        Branch{"OldManPlazaAfterTheChain", "Hanoda", OldMan, Chain(9, 9), 1,
               "おじいさん：この広場は落ち着く空間じゃ…。深夜は開いてないのが残念じゃの"},
        Branch{"OldManChest", "Hanoda", OldMan, Chain(8, 9), 9, "おじいさん：最近、物忘れが激しくての",
               [](const Game& g) {
                   // The chest talk needs ClearFlg 8 at stage 9, moves ClearFlg to 9, and grants
                   // NoaFlg[2] and arm 481. ClearFlg 8 at stage 8, or 9 at stage 9, gets only the
                   // one plaza line.
                   EXPECT_EQ(g.ClearFlg, 9);
                   EXPECT_EQ(g.NoaFlg[2], 1);
                   EXPECT_TRUE(g.AllArms[481].LArmsList);
               }},
        Branch{"GrannyPeace", "Hanoda", Granny, Peace, 2, "おばあさん：平和が戻ったことだし、カルビ串が食べたいのぉ"},
        Branch{"GrannyTrade", "Hanoda", Granny, Chain(1), 10, "おばあさん：ぐーぐー……Zzz…はっ！！", ChainIs(2)},
        Branch{"GrannyNight", "Hanoda", Granny, Stage(1), 3, "おばあさん：モンスターは夜になると凶暴になるんじゃ"},
        Branch{"GrannySmith", "Hanoda", Granny, Stage(2), 2, "おばあさん：鍛冶屋には行ってみたかの？"},
        Branch{"GrannyOldFriend", "Hanoda", Granny, Stage(3), 3,
               "おばあさん：そこにいるじいさんとは、5歳の時からの付き合いじゃ"},
        Branch{"GrannyAsleepAtStageZero", "Hanoda", Granny, Stage(0), 2, "おばあさん：ぐーぐー……Zzz"},
        Branch{"GrannyAsleepAtStageFour", "Hanoda", Granny, Stage(4), 2, "おばあさん：ぐーぐー……Zzz"},
        Branch{"ChildPeace", "Hanoda", Child, Peace, 2, "子供：見て見て、お姉ちゃん！ヨーヨー出来るようになったんだよ"},
        Branch{"ChildTrade", "Hanoda", Child, Chain(6, 3), 10, "子供：一人で遊ぶのに飽きちゃった", ChainIs(7)},
        Branch{"ChildYoyo", "Hanoda", Child, Chain(7, 3), 2, "子供：この、ヨーヨーってオモチャ。なかなか難しいね"},
        Branch{"ChildBoards", "Hanoda", Child, Chain(7, 2), 3,
               "子供：掲示板のある場所には、異常を直す結界が張ってあるんだって！"},
        Branch{"MachoPeace", "Hanoda", Macho, Peace, 3, "マッチョ：魔族を倒したそうじゃないか！"},
        Branch{"MachoTrade", "Hanoda", Macho, Chain(3, 4), 18, "マッチョ：見てくれ、この筋肉の美しさを！！", ChainIs(4)},
        Branch{"MachoScientistAtStageZero", "Hanoda", Macho, Stage(0), 4,
               "マッチョ：東の街道には完璧を求める科学者的なモンスターがいるらしい"},
        Branch{"MachoBeautyAtStageTwo", "Hanoda", Macho, Stage(2), 2,
               "マッチョ：そろそろボクの美しさを他の人にも見せて回りたいな"},
        Branch{"MachoBeautyAtStageFive", "Hanoda", Macho, Stage(5), 2,
               "マッチョ：そろそろボクの美しさを他の人にも見せて回りたいな"},
        Branch{"MachoElves", "Hanoda", Macho, Stage(6), 3, "マッチョ：エルフの里を見つけたのか？"},
        Branch{"MachoCaveAtStageSeven", "Hanoda", Macho, Stage(7), 2,
               "マッチョ：ボクの情報網によると、最近深淵窟にモンスターが集結しているらしい"},
        Branch{"MachoCaveAtStageEight", "Hanoda", Macho, Stage(8), 2,
               "マッチョ：ボクの情報網によると、最近深淵窟にモンスターが集結しているらしい"},
        Branch{"MachoQueenAtStageNine", "Hanoda", Macho, Stage(9), 3, "マッチョ：アミュレットの女王様にはお会いしたかい？"},
        Branch{"MachoQueenAtStageTen", "Hanoda", Macho, Stage(10), 3, "マッチョ：アミュレットの女王様にはお会いしたかい？"},
        Branch{"MachoTower", "Hanoda", Macho, Stage(11), 1, "マッチョ：ネクザスの塔についてはボクもあまり知らないな"},
        Branch{"MachoTrouble", "Hanoda", Macho, Stage(12), 3, "マッチョ：大変なことが起こっているようだな"},
        Branch{"PriestPeace", "Hanoda", Priest, Peace, 2,
               "ガイア教司祭：あぁ、神よ。私はあなたの試練を乗り越えることができた"},
        Branch{"PriestElvesAtStageSix", "Hanoda", Priest, Stage(6), 6, "ガイア教司祭：エルフに会ったのですね"},
        Branch{"PriestElvesAtStageEight", "Hanoda", Priest, Stage(8), 6, "ガイア教司祭：エルフに会ったのですね"},
        Branch{"PriestTrial", "Hanoda", Priest, Stage(12), 3, "ガイア教司祭：あぁ、これも神の試練なのでしょうか？"},
        Branch{"PriestBlessingAtStageNine", "Hanoda", Priest, Stage(9), 3,
               "ガイア教司祭：ガイア神の御心は、我らを癒し、育んでくださっています"},
        Branch{"DrunkPeace", "Hanoda", Drunk, Peace, 2,
               "酔っ払い：ウック、アー。俺が呑んでる間に魔族が復活して、誰かに倒されたんだってよ"},
        Branch{"DrunkSword", "Hanoda", Drunk, [](Game& g) { g.NoaFlg[6] = 1, g.Warasibe = 9; }, 5,
               "酔っ払い：女王さんがノア装備を欲しがってるって？ヒック…",
               [](const Game& g) { EXPECT_EQ(g.NoaFlg[3], 1); }},
        Branch{"DrunkWifeOnceTheSwordIsGiven", "Hanoda", Drunk,
               [](Game& g) { g.NoaFlg[6] = 1, g.NoaFlg[3] = 1, g.Warasibe = 8; }, 5,
               "酔っ払い：うちのカミさんヒデェんだぜ"},
        Branch{"DrunkGuardedAtStageFour", "Hanoda", Drunk, Stage(4), 4, "酔っ払い：俺ァ警備に入っといて良かったぜ"},
        Branch{"DrunkGuardedAtStageSeven", "Hanoda", Drunk, Stage(7), 4, "酔っ払い：俺ァ警備に入っといて良かったぜ"},
        Branch{"DrunkAdviceAtStageThree", "Hanoda", Drunk, Stage(3), 3,
               "酔っ払い：当たり前のことだが、警備とかにゃあ入っといた方がいいぜ"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Asian girl turns to the fortune teller question when FortuneFlg is 1, and moves it to 2. The
// dancer at ClearFlg 0 opens with the same line as her trade but runs four lines and trades
// nothing. The hobo at ClearFlg 2 stays hungry without trading. Stages 11 and 12 split the later
// branches of Baan, the young lord, the dancer and the hobo.
INSTANTIATE_TEST_SUITE_P(
    Amulet, ParkBranches,
    ::testing::Values(
        Branch{"BaanPeace", "Amulet", Baan, Peace, 2, "剣士バアン：あなた、私の弟子になりませんか？"},
        Branch{"BaanNoTime", "Amulet", Baan, Stage(12), 2, "剣士バアン：弟子を探す暇は無くなったようですね"},
        Branch{"BaanSeeksAPupil", "Amulet", Baan, Stage(11), 3,
               "剣士バアン：私は、剣士バアン。弟子を探すために、このアミュレットまで来ました"},
        Branch{"YoungLordPeace", "Amulet", YoungLord, Peace, 2,
               "ぼっちゃん：ごめんなさい。もう悪い事を言わないから許して下さい"},
        Branch{"YoungLordAtStageEight", "Amulet", YoungLord, Stage(8), 5,
               "ぼっちゃん：お前、なかなかいいな。僕ちんの妾にしてやろう"},
        Branch{"YoungLordAtStageNine", "Amulet", YoungLord, Stage(9), 5,
               "ぼっちゃん：お前、なかなかいいな。僕ちんの妾にしてやろう"},
        Branch{"YoungLordAfraid", "Amulet", YoungLord, Stage(12), 3,
               "ぼっちゃん：何で、魔族なんて復活してんだよ！まだ死にたくないよー！！"},
        Branch{"YoungLordRude", "Amulet", YoungLord, Stage(10), 3, "ぼっちゃん：なんだ奴隷？気安く話し掛けるなよ！"},
        Branch{"AsianGirlPeace", "Amulet", AsianGirl, Peace, 2, "亜細李亜娘：うふっふ～。私、いい人に出会っちゃったの…"},
        Branch{"AsianGirlFortuneTeller", "Amulet", AsianGirl, [](Game& g) { g.FortuneFlg = 1, g.Warasibe = 8; }, 7,
               "イザベラ：城下の占い師について知りませんか？",
               [](const Game& g) { EXPECT_EQ(g.FortuneFlg, 2); }},
        Branch{"AsianGirlTired", "Amulet", AsianGirl, Stage(8), 4, "亜細李亜娘：はぁい！あなた、随分疲れた顔してるわね"},
        Branch{"AsianGirlMoving", "Amulet", AsianGirl, Stage(12), 3,
               "亜細李亜娘：うーん…。あんまりカリムが溜まってないけど、そろそろ引越し時ね"},
        Branch{"AsianGirlLooking", "Amulet", AsianGirl, Stage(9), 2, "亜細李亜娘：どこかにいい男が転がってないかしら？"},
        Branch{"DancerPeace", "Amulet", Dancer, Peace, 2, "踊り子：私の踊りで元気が出たって言ってくれる人がたくさん居るの"},
        Branch{"DancerTrade", "Amulet", Dancer, Chain(4, 8), 6, "踊子：はぁ…。最近忙しくて、髪が痛んできたの…",
               [](const Game& g) {
                   // The dancer's trade moves ClearFlg one step, from 4 to 5, and adds key 10 to
                   // the key list.
                   EXPECT_EQ(g.ClearFlg, 5);
                   EXPECT_TRUE(g.AllKey[10].LKeyList);
               }},
        Branch{"DancerNothingToTrade", "Amulet", Dancer, Chain(0, 8), 4, "踊子：はぁ…。最近忙しくて、髪が痛んできたの…",
               ChainIs(0)},
        Branch{"DancerUnlucky", "Amulet", Dancer, Chain(5, 12), 3, "踊子：あーあ。魔族が復活するなんてついてないなぁ…"},
        Branch{"DancerShow", "Amulet", Dancer, Chain(5, 11), 2, "踊子：私の踊り、見てくれた？"},
        Branch{"WarriorPeace", "Amulet", Warrior, Peace, 2, "戦士：結局、僕は冒険者に向いてないって事が分かったよ"},
        Branch{"WarriorNew", "Amulet", Warrior, Stage(8), 3, "戦士：僕、こないだ冒険者登録したばかりなんだ"},
        Branch{"WarriorScared", "Amulet", Warrior, Stage(12), 3, "戦士：ま…ま…魔族が復活したんだって。聞いた？"},
        Branch{"WarriorAlone", "Amulet", Warrior, Stage(9), 2,
               "戦士：パーティーに入れてもらえるよう、色んな人にお願いしたんだけど、"},
        Branch{"HoboPeace", "Amulet", Hobo, Peace, 2, "宿無し：兵士に志願したお陰で、この間のパーティーに出席できたぞい"},
        Branch{"HoboTrade", "Amulet", Hobo, Chain(7, 8), 7, "宿無し：あー、腹減った～。食うもんねぇか？",
               [](const Game& g) {
                   // The hobo's trade moves ClearFlg from 7 to 8 and adds key 13 to the key list.
                   EXPECT_EQ(g.ClearFlg, 8);
                   EXPECT_TRUE(g.AllKey[13].LKeyList);
               }},
        Branch{"HoboHungry", "Amulet", Hobo, Chain(2, 8), 2, "宿無し：あー、腹減った～。食うもんねぇか？", ChainIs(2)},
        Branch{"HoboProud", "Amulet", Hobo, Chain(8, 11), 2,
               "宿無し：わしはこんな宿のない生活をしてるが、心まで売るつもりはないぞ"},
        Branch{"HoboDemon", "Amulet", Hobo, Chain(8, 12), 2, "宿無し：魔族が復活したそうじゃな"}),
    [](const auto& info) { return std::string(info.param.name); });

// The girl's stage 4 talk sets TorolFlg. With TorolFlg set, stage 12 splits on BossOK[1]: the
// demon line with it, the guardian line without it. The man's lake talk at fame 5,000 and level 20
// sets MizuumiFlg to 1, and once it is set he gives the stairs line. The samurai at ClearFlg 5 and
// stage 8 trades and moves it to 6, while ClearFlg 4 only wishes. The archer trades from 2 to 3,
// and at ClearFlg 0 runs six lines without trading.
INSTANTIATE_TEST_SUITE_P(
    Elwind, ParkBranches,
    ::testing::Values(
        Branch{"GirlPeace", "Elwind", Girl, Peace, 2, "女の子：悪い魔族はおねぇちゃんが倒したんだって聞いたよ"},
        Branch{"GirlTroll", "Elwind", Girl, Stage(4), 6,
               "女の子：おねぇちゃん、よく無事に辿り着けたね。途中でトロールに襲われなかった？",
               [](const Game& g) { EXPECT_TRUE(g.TorolFlg); }},
        Branch{"GirlDemon", "Elwind", Girl, [](Game& g) { g.TorolFlg = true, g.BossOK[1] = true, g.Warasibe = 12; }, 3,
               "女の子：悪い魔族が蘇っちゃったんだって！"},
        Branch{"GirlEnvies", "Elwind", Girl, [](Game& g) { g.TorolFlg = true, g.BossOK[1] = true, g.Warasibe = 11; }, 4,
               "女の子：いいな、おねぇちゃんは…"},
        Branch{"GirlGuardian", "Elwind", Girl, [](Game& g) { g.TorolFlg = true, g.Warasibe = 12; }, 4,
               "女の子：トロールはね、町の守り神だったんだって"},
        Branch{"ManPeace", "Elwind", ElfMan, Peace, 2,
               "男性：聞いたよ！あんた強いねぇ。親父さんがあのブームさんって言うんだから、血筋なんだろうな"},
        Branch{"ManLake", "Elwind", ElfMan, [](Game& g) { g.MyFame = 5000, g.MyLevel = 20, g.Warasibe = 12; }, 10,
               "男性：ハノダのイザベラさんじゃないか！あんたの噂は聞いてるよ",
               [](const Game& g) { EXPECT_EQ(g.MizuumiFlg, 1); }},
        Branch{"ManStairsAtStageFour", "Elwind", ElfMan, Stage(4), 2, "男性：洞窟や塔で先に進みたかったら階段を探すんだ"},
        Branch{"ManStairsOnceTheLakeIsKnown", "Elwind", ElfMan,
               [](Game& g) { g.MizuumiFlg = 1, g.MyFame = 5000, g.MyLevel = 20, g.Warasibe = 6; }, 2,
               "男性：洞窟や塔で先に進みたかったら階段を探すんだ"},
        Branch{"ManDemon", "Elwind", ElfMan, Stage(12), 3, "男性：ここでも魔族が出たか！兄がいるモノリスにも魔族がいたらしい"},
        Branch{"ManTwin", "Elwind", ElfMan, Stage(7), 2, "男性：私の双子の兄がモノリスにいるんだ"},
        Branch{"SamuraiPeace", "Elwind", Samurai, Peace, 2,
               "エルフ侍：拙者、感動したでゴザル！イザベラ殿、弟子にして欲しいでゴザルよ！"},
        Branch{"SamuraiKidnapping", "Elwind", Samurai, [](Game& g) { g.FortuneFlg = 2, g.ClearFlg = 5; }, 4,
               "エルフ侍：この前、変なお婆さんがモンスターにさらわれて行くのを見てしまったでゴザル",
               [](const Game& g) {
                   // FortuneFlg steps from 2 to 3 and the stage becomes 9. ClearFlg stays at 5
                   // even though ClearFlg 5 at stage 8 selects his trade, so the kidnapping branch
                   // comes first.
                   EXPECT_EQ(g.FortuneFlg, 3);
                   EXPECT_EQ(g.Warasibe, 9);
                   EXPECT_EQ(g.ClearFlg, 5);
               }},
        Branch{"SamuraiTrade", "Elwind", Samurai, Chain(5, 8), 8, "エルフ侍：アミュレット城に、綺麗な踊子が来てるらしいでゴザル",
               ChainIs(6)},
        Branch{"SamuraiWishes", "Elwind", Samurai, Chain(4, 8), 3, "エルフ侍：アミュレット城に、綺麗な踊子が来てるらしいでゴザル",
               ChainIs(4)},
        Branch{"SamuraiHobbyAtStageFour", "Elwind", Samurai, Stage(4), 4, "エルフ侍：拙者、妻の影響で侍にハマっているでゴザルよ"},
        Branch{"SamuraiHobbyAtStageSix", "Elwind", Samurai, Stage(6), 4, "エルフ侍：拙者、妻の影響で侍にハマっているでゴザルよ"},
        Branch{"SamuraiDemon", "Elwind", Samurai, Stage(12), 3, "エルフ侍：拙者、こんな格好をして入るでゴザルが、"},
        Branch{"SamuraiAsks", "Elwind", Samurai, Stage(7), 2, "エルフ侍：最近、いいことあったでゴザルか？"},
        Branch{"BeastmanPeace", "Elwind", Beastman, Peace, 2, "獣人：聞いたニャン！魔族を倒すその肉体、ぜひ解剖したいニャン！"},
        Branch{"BeastmanHotelAtStageFour", "Elwind", Beastman, Stage(4), 2,
               "獣人：宿屋のスッポンの間はレベルが上がるほど高くなるニャン"},
        Branch{"BeastmanHotelAtStageFive", "Elwind", Beastman, Stage(5), 2,
               "獣人：宿屋のスッポンの間はレベルが上がるほど高くなるニャン"},
        Branch{"BeastmanRaces", "Elwind", Beastman, Stage(6), 4, "獣人：この世には色んな種族がいるもんだニャン"},
        Branch{"BeastmanScared", "Elwind", Beastman, Stage(12), 5, "獣人：ま、魔族が復活したなんて、こここ…怖いニャン！！"},
        Branch{"BeastmanDoctor", "Elwind", Beastman, Stage(7), 3, "獣人：ボクは一応これでもお医者さんなんだニャン"},
        Branch{"ArcherPeace", "Elwind", Archer, Peace, 3, "アーチャー：うぅぅ…腹が痛い………"},
        Branch{"ArcherTrade", "Elwind", Archer, Chain(2, 4), 7, "アーチャー：うぅ……腹が痛い…", ChainIs(3)},
        Branch{"ArcherInPain", "Elwind", Archer, Chain(0, 4), 6, "アーチャー：うぅ……腹が痛い…", ChainIs(0)},
        Branch{"ArcherEatsAtStageFive", "Elwind", Archer, Chain(3, 5), 3, "アーチャー：俺は食うのと寝るのだけが取柄だぁ～！"},
        Branch{"ArcherFood", "Elwind", Archer, Chain(3, 12), 2, "アーチャー：魔族なんかより、食べ物だよ。た・べ・も・の"},
        Branch{"ArcherPicksUp", "Elwind", Archer, Chain(3, 6), 3, "アーチャー：拾い食いってイイよねぇー"}),
    [](const auto& info) { return std::string(info.param.name); });

// The estate agent's news, line by line: before the skewer gift, and after it
// by the heroine's fame.
struct AgentCase {
    const char* name;
    // ClearFlg and fame before the talk.
    Long clear, fame;
    std::vector<const char*> lines;
    // The stage expected after the talk, which starts at 6.
    Long warasibeAfter;
};

void PrintTo(const AgentCase& c, std::ostream* os) { *os << c.name; }

class AgentNews : public TalkTest, public ::testing::WithParamInterface<AgentCase> {};

// Unlike the park branches, the agent's talk runs from step 11 and ends at StoryAfterEndNo. It
// also clears any pending offer.
TEST_P(AgentNews, AreToldLineByLineAndCloseTheTalk) {
    const AgentCase& c = GetParam();
    // The button is switched off first, so the final check shows the talk turning it back on.
    Window().cmdBuy.Enabled = false;
    Keeper("House");
    g().ClearFlg = c.clear;
    g().MyFame = c.fame;
    g().Warasibe = 6;
    const auto lines = Tell(11);
    ASSERT_EQ(lines.size(), c.lines.size());
    // The message names the step of a line that differs, 11 plus its index.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]) << "step " << 11 + i;
    EXPECT_EQ(g().Warasibe, c.warasibeAfter);
    EXPECT_EQ(g().StoryNo, StoryAfterEndNo);
    EXPECT_FALSE(g().OfferPending);
    EXPECT_TRUE(window->cmdBuy.Enabled);
}

// ClearFlg 0 gives the news from before the gift, even with 5,000 fame. At ClearFlg 1, fame 2,000
// is the threshold: 1,999 gets the poor-reputation lines and keeps stage 6, while 2,000 gets the
// castle advice and raises the stage to 7.
INSTANTIATE_TEST_SUITE_P(
    House, AgentNews,
    ::testing::Values(AgentCase{"BeforeTheGift",
                                0,
                                5000,
                                {"不動産屋：エルウインドにいる道具屋が、感謝記念品を配ってたぞ",
                                 "不動産屋：評判が低い奴には配ってないみたいだから、", "不動産屋：評判をあげて行ってみたらどうだ？"},
                                6},
                      AgentCase{"FameOneShort",
                                1,
                                1999,
                                {"不動産屋：あんたの店は評判が悪いみたいだな", "不動産屋：評判を上げてから、もう一度来てくれ",
                                 "不動産屋：いい仕入れ場所を教えてやるぞ"},
                                6},
                      AgentCase{"FameEnough",
                                1,
                                2000,
                                {"不動産屋：あんたの噂をよく聞くようになってきたぞ",
                                 "不動産屋：そろそろ城の方にでも行ってみたらどうだ？",
                                 "不動産屋：町から西にずーっと行くとアミュレット城がある",
                                 "不動産屋：あそこには、ここらでは手に入らない珍しい武具もあると思うぞ"},
                                7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q
