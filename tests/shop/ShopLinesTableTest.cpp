// Every line of every customer kind and of every shop visitor, row by row,
// with the step each line leaves; and which kind each roll sends in.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "CaseName.h"
#include "DealFixture.h"
#include "shop/ShopSpeech.h"

namespace q {
namespace {

using test::Pick;
using test::ShopTest;

// --- Who each roll of the kind sends in, and who walks away ---

struct KindRoll {
    // Checks the shop's speech against tables. For each of the eleven rolls of the customer kind,
    // it checks which picture comes in, that his refusal starts with his name, and which picture
    // walks away. For each customer kind, it checks every greeting and reaction, with the step
    // StoryNo is left at and any SpecialPay. For each shop-event visitor, it checks the line at a
    // step and the step after it. For the royal order, it checks days and pieces at the ends of
    // their draws. Each test sets StoryNo and the state the line reads, runs ShopSpeech or the
    // timer, and compares the bar text.
    long roll;
    // VisitorSprite expected after the roll; in this table leaving is always three less, e.g. 8
    // and 5, 179 and 176.
    Long picture;
    const char* speaker;
    Long leaving;
};

// Listed by roll, drawn out of 11; picture order does not follow roll order (roll 3 gives 153,
// roll 4 gives 58).
constexpr KindRoll Rolls[] = {
    {0, 8, "兵士", 5},       {1, 26, "男性", 23},      {2, 33, "剣士", 30},       {3, 153, "おば様", 150},
    {4, 58, "獣人", 55},     {5, 140, "老魔道士", 137}, {6, 75, "女の子", 72},     {7, 116, "空手家", 113},
    {8, 122, "女剣士", 119}, {9, 130, "無口な男", 127}, {10, 179, "女侍", 176},
};

class KindRolls : public ShopTest, public ::testing::WithParamInterface<KindRoll> {
protected:
    // Arm 2 gets a fixed name, so any line that names the arm has known text.
    KindRolls() {
        OpenShop();
        g().AllArms[2].Name = "木の盾";
    }
};

TEST_P(KindRolls, ThePictureHisLinesAndThePictureWalkingAway) {
    const KindRoll& c = GetParam();
    g().MyFame = 9999;  // no gate: one draw decides that somebody comes
    // Starting from NoSprite means the later check that LastVisitorSprite equals the picture can
    // only pass through this visit.
    g().LastVisitorSprite = NoSprite;
    Display({{2, 3}});
    // He comes, is of this kind, no event, and buys.
    Draws({Pick(9000, 10000), Pick(c.roll, 11), Pick(10, 60), Pick(5, 10)});
    shop().TimerEvent();
    EXPECT_EQ(g().VisitorSprite, c.picture);
    EXPECT_EQ(g().ShopEventKind, ShopEventNone);

    // His lines are his kind's: the refusal opens with his name.
    AtCounter(c.picture, true, 2, 60);
    // Only the prefix is compared: rfind at position 0 matches the speaker's name and the
    // full-width colon, since the rest of the refusal differs by kind.
    g().StoryNo = 120;
    ShopSpeech(g());
    EXPECT_EQ(Bar().rfind(std::string(c.speaker) + "：", 0), 0u) << Bar();

    g().StoryNo = 500;
    g().DealAccepted = true;
    // With StoryNo at 500 and the deal accepted, this click moves him out, which sets LeaverSprite
    // and records his picture as LastVisitorSprite.
    Click();  // the farewell's click sends him out
    EXPECT_EQ(g().LeaverSprite, c.leaving);
    EXPECT_EQ(g().LastVisitorSprite, c.picture);
}

// Cases are named by roll and picture, e.g. roll 0 with picture 8.
INSTANTIATE_TEST_SUITE_P(Shop, KindRolls, ::testing::ValuesIn(Rolls),
                         test::NameBy([](const KindRoll& c) { return test::Name("Roll", c.roll, "Picture", c.picture); }));

// --- The customers' lines ---

// One customer kind's lines. In a line {arm} stands for the arm's name; a
// haggle or a plea is its first piece, the price and its second piece.
struct KindLines {
    Long picture;
    std::array<const char*, 3> greeting;  // morning, daytime, evening
    // Opening used for a repeated deal (the test sets RepeatDeal to 2) in place of the time-of-day
    // greeting.
    const char* secondGreeting;
    // Follows the arm name when the customer buys, so the line reads greeting, arm, buyerEnding.
    const char* buyerEnding;
    // Follows the arm name when he sells; the price and then sellerEnding come after it.
    const char* sellerMiddle;
    const char* sellerEnding;
    const char* missing;    // step 10
    const char* tooDear;    // step 20
    const char* noMoney;    // step 30
    const char* noRoom;     // step 40
    const char* cannotPay;  // step 50
    const char* agreed;     // step 70
    const char* haggle, *haggleEnd;  // step 60
    const char* plea, *pleaEnd;      // step 110
    const char* refused;    // step 120
    const char* farewell, *farewellRefused;  // step 500
};

// One row per picture in Rolls. The silent man's buyerEnding is empty, so his buying line is his
// greeting followed directly by the arm name.
constexpr KindLines Kinds[] = {
    KindLines{8,
              {"兵士：おぅ！", "兵士：おぅ！", "兵士：おぅ！"},
              "兵士：じゃあ、",
              "を買ってやる",
              "を売りにきたぜ。",
              "カリムで買えや",
              "兵士：{arm}がないだと？！ふざけやがって",
              "兵士：なんだ、その値段は！ふざけやがって",
              "兵士：金がねぇだと？！ふざけやがって",
              "兵士：置き場がねぇだと？！ふざけやがって",
              "兵士：おっと……。金が足りねぇようだ。まぁ、いいよな？貰ってくぜ！",
              "兵士：ふんっ！まったく、愛想の悪ぃ店だぜ",
              "兵士：高ぇな！",
              "カリムにしろ！",
              "兵士：…ふざけやがって！",
              "カリムならいいのか！",
              "兵士：ふざけるな！客を何だと思ってやがる",
              "兵士：次来る時までにマシな店にするんだな",
              "兵士：こんな店潰れちまいな"},
    KindLines{26,
              {"男性：おはようございます。", "男性：こんにちは。", "男性：こんばんは。"},
              "男性：え～っとですね、",
              "を買いたいのですが…",
              "を売りたいのですが、",
              "カリムで買ってください",
              "男性：なんだ、品切れですか…",
              "男性：た…高いです。相場の何倍ですかね？",
              "男性：カリムが無い？そういうこともあるか…",
              "男性：置き場所が無い？そういうこともあるか…",
              "男性：……1カリム足りない",
              "男性：ありがとう",
              "男性：高いですね。",
              "カリムに、まけてくれませんか？",
              "男性：頼みますよ。",
              "カリムならどうです？",
              "男性：そうですか…",
              "男性：お陰で、いい買い物ができました",
              "男性：しょうがないな。出直すことにします"},
    KindLines{33,
              {"剣士：やぁ、おはよう。相変わらず美人だねぇ。", "剣士：やぁ、こんにちは。相変わらず美人だねぇ。", "剣士：やぁ、こんばんは。相変わらず美人だねぇ。"},
              "剣士：まだあるんだけど、",
              "は置いてあるかい？",
              "を",
              "カリムで、ユーにプレゼントしたいのだけど、いいかい？",
              "剣士：{arm}は品切れか…",
              "剣士：……………………",
              "剣士：カリムが無い？それならユーにプレゼントするよ。素敵な笑顔のお礼さ",
              "剣士：置き場所が無い？それはしょうがないね",
              "剣士：僕としたことが、サイフを忘れてきてしまったようだ",
              "剣士：ありがとう、マイスイートハニー",
              "剣士：安くならないかな？",
              "カリムにしてよ",
              "剣士：嫌だ、ユーにプレゼントしたい！",
              "カリムならいいかな？",
              "剣士：そうか、残念だよ",
              "剣士：ユーの優しさは心のオアシスさ",
              "剣士：ユーに会うためにまた来るね"},
    KindLines{58,
              {"獣人：オッス！", "獣人：オッス！", "獣人：オッス！"},
              "獣人：アト、",
              "買イ来タ",
              "売リ来タ。",
              "カリムデ、買テクレ",
              "獣人：品切レ？",
              "獣人：タカイ！カリム、ナイ！",
              "獣人：カリム、ナイ？",
              "獣人：置キ場ナイ？",
              "獣人：カリム、タリナイ",
              "獣人：ウレシイ。アリガトウ",
              "獣人：安ク、頼ム。",
              "カリム、イイ？",
              "獣人：買テ、オネガイ。",
              "カリム、イイ？",
              "獣人：悲シイ",
              "獣人：マタ来ル",
              "獣人：マタ来ル"},
    KindLines{75,
              {"女の子：おはようございます。ママにね、", "女の子：こんにちは。ママにね、", "女の子：こんばんは。ママにね、"},
              "女の子：それと、",
              "を買ってきてって言われたの",
              "を売ってきてって言われたの。",
              "カリムで買ってください",
              "女の子：{arm}は無いんだ？",
              "女の子：高すぎるよ。ママに怒られちゃうよ",
              "女の子：カリムがないの？",
              "女の子：場所がないの？",
              "女の子：カリムが足りないの",
              "女の子：わ～い、ありがとう！",
              "女の子：あのね、",
              "カリムしか無いの。ダメかなぁ？",
              "女の子：お願い、買って！",
              "カリムでいいから…",
              "女の子：う～～ん………",
              "女の子：またね～。バイバイ",
              "女の子：どうしよう……。ママに聞いてくる"},
    KindLines{116,
              {"空手家：押忍！", "空手家：押忍！", "空手家：押忍！"},
              "空手家：あと",
              "を買いたいッス！",
              "を売りたいッス！",
              "カリムで買って欲しいッス！",
              "空手家：{arm}は無いッスか",
              "空手家：高すぎるッス。自分には手が出せないッス",
              "空手家：カリムが無いッスか？",
              "空手家：置き場が無いッスか？",
              "空手家：あーー！財布がなくなってるッス！探してくるッス",
              "空手家：すまないッス",
              "空手家：高いッス。",
              "カリムにして欲しいッス",
              "空手家：どうしても買って欲しいッス。",
              "カリムならどうッス？",
              "空手家：そうッスか…",
              "空手家：また来るッスよ。次もよろしく頼むッス",
              "空手家：他の店に行くッス"},
    KindLines{122,
              {"女剣士：おはよう。", "女剣士：こんにちは。", "女剣士：こんばんは。"},
              "女剣士：それとだな、",
              "を買いに来たのだが、置いてあるかい？",
              "を売りに来たのだが、",
              "カリムで買ってくれないか？",
              "女剣士：品切れか",
              "女剣士：高いな。ぼったくりかい？",
              "女剣士：金がないようだな",
              "女剣士：置き場所が無いと？",
              "女剣士：金を忘れたようだ。出直してくる",
              "女剣士：ありがとう",
              "女剣士：安くしてくれ！",
              "カリムだな",
              "女剣士：それなら",
              "カリムでどうだ？",
              "女剣士：そうか…",
              "女剣士：次も頼むよ",
              "女剣士：次に来るまでに改善していることを願うよ"},
    KindLines{130,
              {"無口な男：………………", "無口な男：………………", "無口な男：………………"},
              "無口な男：………………",
              "",
              "だ。",
              "カリムで買え",
              "無口な男：………………。",
              "無口な男：………………。",
              "無口な男：………………。",
              "無口な男：………………。",
              "無口な男：………………！",
              "無口な男：……………。",
              "無口な男：安くしろ！",
              "カリムだ",
              "無口な男：………………",
              "カリムでどうだ？",
              "無口な男：………………",
              "無口な男：…………………",
              "無口な男：…………………"},
    KindLines{140,
              {"老魔道士：ホーッホッホッホ！", "老魔道士：ホーッホッホッホ！", "老魔道士：ホーッホッホッホ！"},
              "老魔道士：それとじゃな、",
              "を買いに来たのじゃが",
              "を売りにきたのじゃが、",
              "カリムで買ってくだされ",
              "老魔道士：品切れですか",
              "老魔道士：高いですじゃ！ワシには買えんわい！",
              "老魔道士：カリムが無いとな",
              "老魔道士：置き場所が無いとな",
              "老魔道士：さ…、サイフはどこじゃったかのぉ？",
              "老魔道士：ありがとうですじゃ",
              "老魔道士：安くしてくだされ！",
              "カリムにならんかのぉ",
              "老魔道士：頼みますじゃ！",
              "カリムでいかがかの？",
              "老魔道士：うぅぅ……",
              "老魔道士：また来るぞい",
              "老魔道士：また来るぞい"},
    KindLines{153,
              {"おば様：オーッホッホッホ！", "おば様：オーッホッホッホ！", "おば様：オーッホッホッホ！"},
              "おば様：まだあるザマスよ。",
              "を買いにきたザマス！",
              "を売りにきたザマス！",
              "カリムで買うザマスよ",
              "おば様：…ない？ちゃんと仕入れとくザマスよ",
              "おば様：こんな値段じゃ客が来ないザマスよ",
              "おば様：あらら…。私としたことが、サイフを忘れたザマス",
              "おば様：置き場がないザマスか？増築を薦めるザマスよ",
              "おば様：あらら…。お金を入れてくるのを忘れたザマス…",
              "おば様：助かったザマス。",
              "おば様：",
              "カリムにまけるザマス",
              "おば様：邪魔だから、買って欲しいザマス。",
              "カリムなら出せるザマスか？",
              "おば様：しょうがないザマスね…",
              "おば様：また来るザマスよ",
              "おば様：商売は、お客が資産ザマスよ。もっと大事にするザマス"},
    KindLines{179,
              {"女侍：たのもう！", "女侍：たのもう！", "女侍：たのもう！"},
              "女侍：まだ他にもあるでゴザルよ。",
              "を買いに来たでゴザル",
              "を売りに来たでゴザル。",
              "カリムで買うでゴザルよ",
              "女侍：品切れでゴザルか",
              "女侍：高すぎでゴザル！",
              "女侍：カリムがないでゴザルか",
              "女侍：置き場がないでゴザルか",
              "女侍：金がないでゴザル。貯めてくるでゴザルよ",
              "女侍：助かったでゴザル",
              "女侍：安くしてほしいでゴザル。",
              "カリムがいいでゴザル！",
              "女侍：後生でゴザル。",
              "カリムならいいでゴザルか？",
              "女侍：そうでゴザルか…",
              "女侍：それでは失礼するでゴザル",
              "女侍：それでは失礼するでゴザル"}
};

class CustomerLineTable : public ShopTest, public ::testing::WithParamInterface<KindLines> {
protected:
    // StoryName, the arm's name and DealArm are set once here, so each Say only changes StoryNo.
    CustomerLineTable() {
        g().StoryName = "ShopBuySell";
        g().AllArms[2].Name = "木の盾";
        g().DealArm = 2;
    }
    // Sets the step, lets ShopSpeech speak it and returns the bar; ShopSpeech may move StoryNo on,
    // which callers then check.
    std::string Say(Long step) {
        g().StoryNo = step;
        ShopSpeech(g());
        return Bar();
    }
};

// Replaces only the first {arm} with the fixture's arm name; a line without the key comes back
// unchanged.
std::string WithArm(std::string line) {
    const std::string key = "{arm}";
    if (const size_t at = line.find(key); at != std::string::npos) line.replace(at, key.size(), "木の盾");
    return line;
}

TEST_P(CustomerLineTable, EveryLineAndTheStepAfterIt) {
    const KindLines& k = GetParam();
    // The expected price is DealPrice 12345 written with a thousands comma.
    const std::string arm = "木の盾", price = "12,345";
    g().VisitorSprite = k.picture;
    g().DealPrice = 12345;
    NoDraws();

    // The opening line by the time of day (up to 30, up to 70, after),
    // then a second deal's.
    const Long times[] = {30, 70, 71};
    for (size_t t = 0; t < 3; ++t) {
        g().NowTime = times[t];
        // RepeatDeal is set back to 0 each round, so the time-of-day greeting is chosen for both
        // the buyer's and the seller's line.
        g().RepeatDeal = 0;
        g().CustomerBuys = true;
        EXPECT_EQ(Say(1), std::string(k.greeting[t]) + arm + k.buyerEnding) << "buying at time " << times[t];
        g().CustomerBuys = false;
        EXPECT_EQ(Say(1), std::string(k.greeting[t]) + arm + k.sellerMiddle + price + k.sellerEnding)
            << "selling at time " << times[t];
        // The opening line leaves the step at 1.
        EXPECT_EQ(g().StoryNo, 1);
    }
    // Any nonzero repeat count gives the second-deal opening; NowTime, left at 71 by the loop,
    // does not enter the expected text.
    g().RepeatDeal = 2;
    g().CustomerBuys = true;
    EXPECT_EQ(Say(1), std::string(k.secondGreeting) + arm + k.buyerEnding);
    g().CustomerBuys = false;
    EXPECT_EQ(Say(1), std::string(k.secondGreeting) + arm + k.sellerMiddle + price + k.sellerEnding);

    // The reactions, each with the step it leaves and what it pays.
    const struct {
        Long step;
        std::string line;
        Long next;
        // Expected SpecialPay after the line: 2 only for picture 33 at step 30, and 1 only for
        // picture 8 at step 50.
        Long specialPay;
    } steps[] = {
        {10, WithArm(k.missing), 250, 0},
        {20, WithArm(k.tooDear), 250, 0},
        {30, WithArm(k.noMoney), 250, k.picture == 33 ? 2 : 0},  // the swordsman gives it away
        {40, WithArm(k.noRoom), 250, 0},
        {50, WithArm(k.cannotPay), 200, k.picture == 8 ? 1 : 0},  // the soldier takes it all the same
        {60, std::string(k.haggle) + price + k.haggleEnd, 1, 0},
        {70, WithArm(k.agreed), 300, 0},
        {110, std::string(k.plea) + price + k.pleaEnd, 1, 0},
        {120, WithArm(k.refused), 250, 0},
    };
    // SpecialPay is cleared before every step, so a value set by an earlier step cannot let a
    // later check pass.
    for (const auto& s : steps) {
        g().SpecialPay = 0;
        EXPECT_EQ(Say(s.step), s.line) << "step " << s.step;
        EXPECT_EQ(g().StoryNo, s.next) << "after step " << s.step;
        EXPECT_EQ(g().SpecialPay, s.specialPay) << "step " << s.step;
    }

    // At step 500 only DealAccepted chooses between the two farewells, and the step stays at 500
    // until the click.
    g().DealAccepted = true;
    EXPECT_EQ(Say(500), WithArm(k.farewell));
    EXPECT_EQ(g().StoryNo, 500);
    g().DealAccepted = false;
    EXPECT_EQ(Say(500), WithArm(k.farewellRefused));
    EXPECT_EQ(g().StoryNo, 500);
}

// Cases are named by picture alone, since each picture appears once.
INSTANTIATE_TEST_SUITE_P(Shop, CustomerLineTable, ::testing::ValuesIn(Kinds),
                         test::NameBy([](const KindLines& k) { return test::Name("Picture", k.picture); }));

// --- The shop visitors' lines ---

struct VisitorLine {
    const char* what;
    // ShopEventKind set before speaking.
    Long kind;
    Long step;
    // MyGold at the time of the line; at the robber's step 20, 1 gives the paid line and 0 the
    // no-money line.
    Long gold;
    const char* line;
    // Ending with -1 means the line leaves StoryNo where it was.
    Long next;  // -1: the step stays
};

class VisitorLineTable : public ShopTest, public ::testing::WithParamInterface<VisitorLine> {};

TEST_P(VisitorLineTable, LineAndTheStepAfterIt) {
    const VisitorLine& c = GetParam();
    g().StoryName = "ShopEvent";
    g().ShopEventKind = c.kind;
    g().StoryNo = c.step;
    g().MyGold = c.gold;
    // WorkName, WorkNum and WorkNum2 fill the collection lines; the step-61 line shows 12 pieces
    // and 34567 with no thousands comma, unlike the deal price.
    g().WorkName = "鉄の剣";
    g().WorkNum = 12;
    g().WorkNum2 = 34567;
    NoDraws();
    ShopSpeech(g());
    EXPECT_EQ(Bar(), c.line);
    // Ending with -1 means StoryNo must still equal the starting step, as for the robber's threat
    // at 50.
    EXPECT_EQ(g().StoryNo, c.next == -1 ? c.step : c.next);
}

// Cases walk the robber, the royal order, the collection and the helping swordsman through their
// steps; for example, the collection goes 1 to 10, 30 and 50 to 60, 40 to 80, 61 to 499, and 900
// to 999.
INSTANTIATE_TEST_SUITE_P(
    Shop, VisitorLineTable,
    ::testing::Values(
        VisitorLine{"robber demands", ShopEventRobber, 1, 100, "強盗：か…金を出せ！この袋に入れるんだ！は…、早くしやがれ！", 10},
        VisitorLine{"robber paid", ShopEventRobber, 20, 1, "強盗：そうそう、いい心掛けだ。また来るぜ、お嬢ちゃん", 1000},
        VisitorLine{"robber finds no money", ShopEventRobber, 20, 0, "強盗：金がないだとぉ！！ちっくしょう～～～！", 1000},
        VisitorLine{"robber threatens", ShopEventRobber, 50, 100, "強盗：ふざけやがって！目に物見せてやる！", -1},
        VisitorLine{"robber beaten", ShopEventRobber, 81, 100, "強盗：ちくしょう！覚えてやがれ～！！", 1000},
        VisitorLine{"order announced", ShopEventRoyalOrder, 1, 100, "兵士：おい、貴様！ハノダ王からの命令だ", -1},
        VisitorLine{"order pressed", ShopEventRoyalOrder, 5, 100, "兵士：当然断わらねぇだろうな？", 10},
        VisitorLine{"order taken", ShopEventRoyalOrder, 20, 100,
                    "兵士：いい心掛けだ。期日になったら取りに来るからな！くれぐれも忘れんじゃねーぞ！！", 1000},
        VisitorLine{"order refused", ShopEventRoyalOrder, 50, 100, "兵士：貴様、ふざけやがって！店を潰すように進言してやる！", 1000},
        VisitorLine{"collection opens", ShopEventCollection, 1, 100, "兵士：俺が今日、何のためにこんな店に来たのか分かってるよな？", 10},
        VisitorLine{"collection supplied", ShopEventCollection, 30, 100, "兵士：お！鉄の剣は、ちゃんと用意できてるじゃねぇか！", 60},
        VisitorLine{"collection none supplied", ShopEventCollection, 40, 100,
                    "兵士：貴様！鉄の剣を、1個も用意してねぇとはどういうことだ？！", 80},
        VisitorLine{"collection short", ShopEventCollection, 50, 100, "兵士：鉄の剣が足りねぇじゃねぇか！この腐れ武具屋め！", 60},
        VisitorLine{"collection pays plainly", ShopEventCollection, 61, 100, "兵士：とりあえず、鉄の剣が12個で、34567カリムだな", 499},
        VisitorLine{"collection overdue", ShopEventCollection, 80, 100, "兵士：鉄の剣の期限はもう切れてるよなぁ？", -1},
        VisitorLine{"collection scolds", ShopEventCollection, 81, 100,
                    "兵士：貴様、ふざけやがって！ハノダ王の注文は聞けねぇってのか？", 10},
        VisitorLine{"collection ends", ShopEventCollection, 900, 100, "兵士：ふんっ！この町にはロクな武具屋がいねぇよ！", 999},
        VisitorLine{"helper comes", ShopEventSwordsman, 1, 100, "剣士：やぁ！今日はユーの店の手伝いをしに来たよ", -1},
        VisitorLine{"helper stays", ShopEventSwordsman, 2, 100, "剣士：閉店するまで、ユーと一緒に店番さ", 10}),
    test::NameBy(&VisitorLine::what));


// The royal order's days, Int(Rnd * 46 + 15), and pieces, Int(Rnd * 11 + 5),
// at the ends of their ranges.
struct OrderDraw {
    long days, pieces;  // the draws, as Int(Rnd * 46) and Int(Rnd * 11)
    const char* line;
};

class OrderDraws : public ShopTest, public ::testing::WithParamInterface<OrderDraw> {};

TEST_P(OrderDraws, FifteenToSixtyDaysFiveToFifteenPieces) {
    const OrderDraw& c = GetParam();
    // Only arm 2 stays on the arms list, with rarity 0, so the order can only name that arm.
    for (auto& a : g().AllArms) a.LArmsList = false;
    g().AllArms[2].LArmsList = true;
    g().AllArms[2].Rarity = 0;
    g().AllArms[2].Name = "木の盾";
    g().NowRequest = 0;
    g().StoryName = "ShopEvent";
    g().ShopEventKind = ShopEventRoyalOrder;
    // Step 2 of the royal order is where its terms are drawn and spoken.
    g().StoryNo = 2;
    // The draws are consumed in this order: days out of 46, one draw out of 1 with a single
    // outcome, then pieces out of 11; days is the draw plus 15 and pieces the draw plus 5, so 30
    // and 6 give 45 days and 11 pieces.
    Draws({Pick(c.days, 46), Pick(0, 1), Pick(c.pieces, 11)});
    ShopSpeech(g());
    EXPECT_EQ(Bar(), c.line);
}

// The two ends and a middle: draws 0 and 0 give 15 days and 5 pieces, and 45 and 10 give 60 days
// and 15 pieces.
INSTANTIATE_TEST_SUITE_P(Shop, OrderDraws,
                         ::testing::Values(OrderDraw{0, 0, "兵士：15日後までに木の盾(3)を5個集めろ！"},
                                           OrderDraw{45, 10, "兵士：60日後までに木の盾(3)を15個集めろ！"},
                                           OrderDraw{30, 6, "兵士：45日後までに木の盾(3)を11個集めろ！"}),
                         test::NameBy([](const OrderDraw& c) { return test::Name("Days", c.days, "Pieces", c.pieces); }));

}  // namespace
}  // namespace q
