// The people of the road, row by row: each person's pictures and the lines
// of each trade, the hints of every area, and the roundings of a trade's
// price and fame.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/Format.h"
#include "core/Message.h"

namespace q {
namespace {

using test::FieldTest;
using test::Pick;
using test::PickIn;

// The first draw chooses what a roadside person does: talk, buy or sell, each one of 3. Every draw
// list below starts with one of these.
const double Talks = Pick(0, 3), Buys = Pick(1, 3), Sells = Pick(2, 3);
constexpr double LowFame = 0.1;  // Int(0.1 * level 1 * 1.2) + 1 = 1
// The highest draw short of 1, used to reach the top of a range.
constexpr double Top = 0.99999;
constexpr Long DealtArm = 5;  // a common arm of the first road, priced 1,000 here

// Each test starts on the HanoMori road with DealtArm's base price at exactly 1,000 and 100,000
// gold to trade with.
class PeopleTables : public FieldTest {
protected:
    PeopleTables() {
        OnRoad("HanoMori", "Hanoda", "Rein");
        g().AllArms[DealtArm].BasePrice = 1000;
        g().MyGold = 100000;
    }
    // The draw that picks person kind 0..9 out of 10.
    double Person(Long kind) { return Pick(kind, 10); }
    // Clears the pending event, the wait for Y or N, and the bar text, so the next loop case
    // starts fresh without answering the offer.
    void Forget() {
        ClearEvent(g());
        g().WaitingAnswer = false;
        ShowMessage(g(), "");
    }
};

// --- Each person's pictures and trade lines ---

struct Offer {
    // An offer line is the opening, the arm name, the link, the price and the closing. The beast
    // tamer's row leaves link and closing empty.
    const char* opening;
    const char* link;
    const char* closing;
};

// buys is the offer of a person who wants the heroine's arm, and sold is their thanks when she
// sells it. sells and bought are the other way round. The two refused lines answer N to each kind
// of offer.
struct PersonRow {
    Long kind;
    Offer buys;
    const char* sold;
    Offer sells;
    const char* bought;
    const char* refusedBuyer;
    const char* refusedSeller;
};

// Each row's kind equals its index, the same order Sprites uses.
const PersonRow People[] = {
    {0, {"獣使い：ガルルゥゥゥ！ガル…グル…ガルルルル！！", "", ""}, "獣使い：ガルルゥゥゥ", {"獣使い：ガルルゥゥゥ！ガル…ガル…ガルルルル！！", "", ""}, "獣使い：ガルルゥゥゥ", "獣使い：ガオォォォォン！", "獣使い：ガオォォォォン！"},
    {1, {"マスクの男：よぉ、あんた武具屋だな？", "を", "カリムで売ってくれ！"}, "マスクの男：お！売ってくれるか。ありがとよ、助かったぜ", {"マスクの男：よぉ、あんた武具屋だな？", "を", "カリムで買ってくれ！"}, "マスクの男：お！買ってくれるか。ありがとよ、助かったぜ", "マスクの男：おいおい、マジかよ？！勘弁してくれ…", "マスクの男：おいおい、マジかよ？！勘弁してくれ…"},
    {2, {"ゴスロリ：あら、あなた", "を持っているのね。", "カリムで売ってくださらない？"}, "ゴスロリ：うふふ。これは私に似合う武具なのよ♪", {"ゴスロリ：あら、あなた。私の", "を", "カリムで買う気はないかしら？"}, "ゴスロリ：私が使ってたんだから、プレミア物よ♪", "ゴスロリ：その武具、あなたには似合わないわよ", "ゴスロリ：よく考えたら、この武具、あなたには似合わないわね"},
    {3, {"殺し屋：おい、お前！", "を持っているようだな。", "カリムでオレに売れ！"}, "殺し屋：ふっ、これであいつも………", {"殺し屋：おい、お前！", "を", "カリムで買え！"}, "殺し屋：その武具はもう十分に血を吸ったからな…", "殺し屋：てめぇ！死にてぇようだな！！", "殺し屋：てめぇ！死にてぇようだな！！"},
    {4, {"マジシャン：あのですね。僕にあなたの", "を", "カリムで売ってください"}, "マジシャン：助かりました。ありがとうございます", {"マジシャン：あのですね。僕の", "を", "カリムで買ってください"}, "マジシャン：助かりました。ありがとうございます", "マジシャン：うぅぅ…。やっぱりこんな僕には売りたくないですよね", "マジシャン：うぅぅ…。やっぱりこんな僕が使ってた武具なんて、欲しくないですよね"},
    {5, {"ペリゾウ：ありゃ？", "を持ってるペリね。", "カリムで売るペリ"}, "ペリゾウ：やったペリ！これ欲しかったペリよ！！", {"ペリゾウ：ありゃ？", "を", "カリムで買うペリ"}, "ペリゾウ：正直言って、邪魔だったペリ", "ペリゾウ：そんな……ひどいペリ", "ペリゾウ：そんな……ひどいペリ"},
    {6, {"女王様：オーッホッホッホ！その", "を", "カリムで渡しなさい！"}, "女王様：オーッホッホッホ！ご褒美として、踏み踏みしてあげても良くてよ？", {"女王様：オーッホッホッホ！この", "を", "カリムで買いなさい！"}, "女王様：オーッホッホッホ！ご褒美として、踏み踏みしてあげても良くてよ？", "女王様：素直に言うことを聞きなさい！！", "女王様：素直に言うことを聞きなさい！！"},
    {7, {"戦士：", "を持っているのか！", "カリムで今すぐに売ってくれ！"}, "戦士：よっしゃー！これでコンプリートに近づいたぜ！！", {"戦士：", "を", "カリムで売ってやろうじゃないか"}, "戦士：お前のコンプリートにも一役買えてよかったぜ", "戦士：オレのコンプリートが……", "戦士：まぁ、別にいいんだけどな…"},
    {8, {"釣り吉：おんやぁ？", "を持っているんだな？", "カリムでワシにくれ"}, "釣り吉：これで新しいサカナが釣れるとええなぁ", {"釣り吉：", "を", "カリムで売ってやるぞい"}, "釣り吉：サカナは売らんぞい", "釣り吉：ワシはサカナ命じゃけんのぉ", "釣り吉：サカナが持てなくなりそうじゃけん。その辺にでも捨てるかの"},
    {9, {"ヴァルキリー：あら？あなた武具屋ね？", "を", "カリムで売ってくださいな"}, "ヴァルキリー：助かったわ、ありがとう。またヨロシクね", {"ヴァルキリー：", "を", "カリムで買ってくださいな"}, "ヴァルキリー：助かったわ、ありがとう。またヨロシクね", "ヴァルキリー：あらら…。まぁ、そういうこともあるわね", "ヴァルキリー：あらら…。まぁ、しょうがないわね"},

};

// The VisitorSprite for each kind when the heroine walks right; walking left shows the next
// number.
constexpr std::array<Long, 10> Sprites{19, 51, 78, 125, 135, 158, 160, 164, 172, 174};

// The offer: the opening, the arm, the link, the price, the closing; the
// beast tamer only growls.
std::string OfferLine(const PersonRow& p, const Offer& o, const std::string& arm) {
    // The price always reads 1,000 here because every trade in that test draws 1000 from
    // 500..1500.
    if (p.kind == 0) return o.opening;
    return std::string(o.opening) + arm + o.link + "1,000" + o.closing;
}

TEST_F(PeopleTables, EachPersonsPicturesOffersThanksAndRefusals) {
    const std::string arm = g().AllArms[DealtArm].Name;
    for (const PersonRow& p : People) {
        for (bool buyer : {true, false}) {
            for (bool accept : {true, false}) {
                // Accepted walking right, refused walking left.
                const bool left = !accept;
                SCOPED_TRACE(std::to_string(p.kind) + (buyer ? " buys" : " sells") + (accept ? ", accepted" : ", refused"));
                Facing(left);
                // Two pieces in the bag, so selling one leaves 1 and buying one makes 3.
                SetBag({{DealtArm, 2}});
                // A buyer's draws are the action, the only arm kind held (0 of 1), a price of
                // 1000, the fame and the person. A seller first takes DealtArm out of 54 and
                // rarity draw 2 of 20, a draw on which a common arm is offered.
                if (buyer) Draws({Buys, Pick(0, 1), PickIn(1000, 500, 1500), LowFame, Person(p.kind)});
                else Draws({Sells, Pick(DealtArm, 54), Pick(2, 20), PickIn(1000, 500, 1500), LowFame, Person(p.kind)});
                Field().ManSelect();
                EXPECT_EQ(g().VisitorSprite, Sprites[size_t(p.kind)] + (left ? 1 : 0));
                EXPECT_EQ(Bar(), OfferLine(p, buyer ? p.buys : p.sells, arm));
                Click();
                Key(accept ? vbKeyY : vbKeyN);
                const char* line = accept ? (buyer ? p.sold : p.bought) : (buyer ? p.refusedBuyer : p.refusedSeller);
                EXPECT_EQ(Bar(), line);
                EXPECT_EQ(InBag(DealtArm), accept ? (buyer ? 1 : 3) : 2);
                Click();
                // Each of the 40 runs (10 people, two sides, two answers) must end back in walking
                // before the next one starts.
                ExpectWalking();
            }
        }
    }
}

// --- What each person says in each area ---

constexpr std::array<const char*, 7> HintAreas{"HanoMori", "HanoSiro", "MoriElf", "ElfAna", "SiroTou", "Shinen", "Tou"};

// Persons 1..9, in the order of HintAreas.
const std::array<const char*, 7> HintRows[] = {
    {"マスクの男：道具を使う時は歩いてちゃダメだぜ。止まってからゆっくりと使うんだ", "マスクの男：評判は上げていて損はないぜ", "マスクの男：よぉ。ギョクは集めてるか？ちゃんと集めておけば、後でイイことがあるかもしれないぜ", "マスクの男：レベルはちゃんと上げとけよ", "マスクの男：ネクザスの塔にはお宝が眠ってるって話だぜ", "マスクの男：帰還の翼は持ったか？あると帰る時にラクだぞ", "マスクの男：この塔は100階まであるらしいぞ"},
    {"ゴスロリ：戦闘中では、自分のターンじゃないと道具が使えないわよ。覚えといて", "ゴスロリ：強い敵からは逃げるが勝ちってね。倒れちゃうよりは100倍マシよ", "ゴスロリ：ちゃんと回復してる？高いからってケチっちゃダメよ", "ゴスロリ：お店の経営って大変ね。ちゃんと警備会社とかに入っといた方がいいわ", "ゴスロリ：時計が無いと不便よねぇ。腕時計は高級すぎて私たち一般人には買えないものね", "ゴスロリ：株を買ったことある？この前アレで大分儲けたわ", "ゴスロリ：あ！帰還の翼を忘れてきちゃった！！どこかに落ちてないかしら…"},
    {"殺し屋：殺られる前に殺れ！", "殺し屋：やられたことは倍返しで返す。これが俺の流儀よ", "殺し屋：ふっ、ただの小娘か。死にたい時は言ってくれ", "殺し屋：俺は殺しはやるが盗みはしねぇ", "殺し屋：最近仕事がねぇなぁ…", "殺し屋：銃の手入れを怠るな！", "殺し屋：俺も武具商人でも始めるかな。クックック"},
    {"マジシャン：ここらの物価、高いと思いません？", "マジシャン：ぼ…僕………いえ、何でもないです", "マジシャン：振り向いてもらうためには、どうしたらいいんだろう？", "マジシャン：嫌われたくは…ないですね", "マジシャン：頑張ってください", "マジシャン：いつも忙しそうですね。身体に気をつけてください", "マジシャン：僕も力が欲しいです"},
    {"ペリゾウ：ボス級のモンスターだって、逃げられるペリよ", "ペリゾウ：鍛冶屋で武具を作ってもらったペリ。オーダーメイドだペリよ", "ペリゾウ：エルフの中には人間を毛嫌いしているのもいるペリよ", "ペリゾウ：深淵窟なんて、名前からして怖いペリ", "ペリゾウ：獣人のことをどう思うペリ？", "ペリゾウ：薄暗い所は怖いペリ", "ペリゾウ：迷ったペリ！早く帰りたいペリ"},
    {"女王様：みすぼらしい格好ね。あなたには似合ってるわよ", "女王様：今は機嫌が悪いの！話し掛けると鞭で打つわよ！！", "女王様：この格好じゃ、少し肌寒いわね…", "女王様：従順な奴隷を何人集めても楽しくないわ。歯向かうから面白いのよ", "女王様：あら？踏み踏みして欲しくなったの？", "女王様：華麗な鞭捌きでモンスターを蹴散らすのよ", "女王様：高い所が私に似合うのよ"},
    {"戦士：俺は武具コレクターなんだ", "戦士：なんかいい武具持ってないか？", "戦士：最近ギョク集めが流行ってるらしいけど、そんなの目じゃないね", "戦士：ここらの武具は500種類あるらしいぞ", "戦士：あんた、武具を何種類集めた？", "戦士：武具集めは己との戦いだ。決して諦めるなよ", "戦士：ココにも武具が！コンプリートも近いな"},
    {"釣り吉：ステータス異常は、町に入れば一発で治してもらえるぞい", "釣り吉：サカナはええのぉ。いい釣り場を知らんか？", "釣り吉：喉が渇いたのぉ", "釣り吉：潤沢湖には女神が出る時があるらしいぞ", "釣り吉：うぅ。身体が冷えてきたわい", "釣り吉：釣りは忍耐じゃけん。ワシはどんなことにも耐えられるぞ！", "釣り吉：さすがに、塔の中にはサカナがおらんわい"},
    {"ヴァルキリー：ハノダから離れるほど、モンスターが強くなりますよ", "ヴァルキリー：そこ、ぬかるんでるんで気をつけてくださいね", "ヴァルキリー：お腹が減ってると、体力が減っていきますよ", "ヴァルキリー：ステータス異常の時は、無理せず回復してくださいね", "ヴァルキリー：危険だと思ったら、すぐに町に帰ることね", "ヴァルキリー：10階ごとなら、外の魔方陣でワープできるわよ", "ヴァルキリー：頭のいいモンスターは一度やられると出ないのよね…"},
};

TEST_F(PeopleTables, EachPersonGivesTheHintOfTheArea) {
    struct Way {
        const char* left;
        const char* right;  // "" for a dungeon
    };
    // The left and right ends of each area's road as OnRoad takes them. An empty right marks the
    // last two areas, which are entered with InDungeon instead.
    const Way ways[] = {{"Hanoda", "Rein"}, {"Hanoda", "Amulet"}, {"Rein", "Elwind"}, {"Elwind", "Shinen"},
                        {"Amulet", "Tou"},  {"", ""},           {"", ""}};
    for (size_t a = 0; a < HintAreas.size(); ++a) {
        if (*ways[a].right) OnRoad(HintAreas[a], ways[a].left, ways[a].right);
        else InDungeon(HintAreas[a], 10);
        for (Long kind = 0; kind < 10; ++kind) {
            SCOPED_TRACE(std::string(HintAreas[a]) + ", person " + std::to_string(kind));
            Draws({Talks, Person(kind)});
            Field().ManSelect();
            // The beast tamer growls the same line in every area; persons 1..9 read row kind − 1
            // at column a.
            EXPECT_EQ(Bar(), kind == 0 ? "獣使い：ガルゥ～" : HintRows[kind - 1][a]);
            // A hint is a single line, so StoryNo is already 999.
            EXPECT_EQ(g().StoryNo, 999);
            Click();
            ExpectWalking();
        }
    }
}

// --- The two hidden rewards, line by line ---

TEST_F(PeopleTables, TheMagiciansAndTheQueensSequencesInOrder) {
    struct Row {
        Long kind;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {4,
         {"マジシャン：あ……あの……", "マジシャン：ぼ……僕、一目見た時からあなたのことを……",
          "マジシャン：だから…いつも断わられてると……寂しいです…", "マジシャン：……これ、……貰ってください",
          "マジシャン：………それで…嫌いに……ならないでください……"}},
        {6,
         {"女王様：あーら。あなた、いつも武具を用意してくれるコね", "女王様：あなた、いつもご褒美を受け取らないから、",
          "女王様：とびっきりのご褒美を用意してあげたわ", "女王様：紅くて綺麗なエデンの火よ",
          "女王様：でもね、タダじゃあげないわ。10,000,000カリムよ", "女王様：あーら？嬉しくて言葉も出ないのかしら？",
          "女王様：カリムは貰っていくわね。オーッホッホッホ"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // The flags, top fame and gold set here lead a talk with person 4 or 6 to the long
        // sequence rather than a hint. The gold equals the price named in the queen's fifth line.
        g().SpecialFlg[0] = 20;
        g().SpecialFlg[1] = 500;
        g().MyFame = 9999;
        g().MyGold = 10000000;
        Draws({Talks, Person(row.kind)});
        Field().ManSelect();
        std::vector<std::string> said{Bar()};
        // Clicks on until StoryNo reaches 999. The 20-line cap makes a sequence that never ends
        // fail instead of looping forever.
        while (g().StoryNo != 999 && said.size() < 20) {
            Click();
            said.push_back(Bar());
        }
        EXPECT_EQ(said, row.lines);
        Click();
        ExpectWalking();
    }
}

// --- The trade's numbers ---

// The bounds are the base price × 0.5 and × 1.5 rounded half to even: 1001
// gives 500 (500.5) and 1502 (1501.5), 1003 gives 502 (501.5) and 1504
// (1504.5).
TEST_F(PeopleTables, ThePricesBoundsAreRoundedHalfToEven) {
    struct Case {
        Long base;
        double u;
        Long lo, hi, price;
    };
    // Draw 0.0 lands on the lower bound and Top on the upper, so DealPrice takes each bound in
    // turn.
    const Case cases[] = {
        {1001, 0.0, 500, 1502, 500}, {1001, Top, 500, 1502, 1502},
        {1003, 0.0, 502, 1504, 502}, {1003, Top, 502, 1504, 1504},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        g().AllArms[DealtArm].BasePrice = c.base;
        SetBag({{DealtArm, 1}});
        Draws({Buys, Pick(0, 1), c.u, LowFame, Person(1)});
        Field().ManSelect();
        EXPECT_EQ(g().RandLo, c.lo);
        EXPECT_EQ(g().RandHi, c.hi);
        EXPECT_EQ(g().DealPrice, c.price);
        Forget();
    }
}

// A slump adds and a boom takes off the whole part of a tenth of the price:
// 51 of 515 and 50 of 507, where rounding would take 52 and 51.
TEST_F(PeopleTables, TheEconomyMovesThePriceByTheWholePartOfATenth) {
    struct Case {
        Long economy;
        Long drawn, price;
    };
    // Stable leaves 515 as drawn. A slump adds Int(51.5) = 51 and a boom takes the same off; for
    // 507, Int(50.7) = 50.
    const Case cases[] = {
        {EconomyStable, 515, 515}, {EconomySlump, 515, 566}, {EconomyBoom, 515, 464},
        {EconomySlump, 507, 557},  {EconomyBoom, 507, 457},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.economy) + " " + std::to_string(c.drawn));
        g().EconomyValue = c.economy;
        SetBag({{DealtArm, 1}});
        Draws({Buys, Pick(0, 1), PickIn(c.drawn, 500, 1500), LowFame, Person(1)});
        Field().ManSelect();
        EXPECT_EQ(g().DealPrice, c.price);
        EXPECT_EQ(Bar(), "マスクの男：よぉ、あんた武具屋だな？" + g().AllArms[DealtArm].Name + "を" + FormatThousands(c.price) +
                             "カリムで売ってくれ！");
        Forget();
    }
}

// The fame of a trade is Int(u × level × 1.2) + 1: 4.5 gives 5, 2.52 gives 3
// and 10.8 gives 11.
TEST_F(PeopleTables, TheFameOfATradeIsTheWholePartPlusOne) {
    struct Case {
        Long level;
        double u;
        Long fame;
    };
    // c.u is the fame draw, which comes after the price draw in a buyer's list.
    for (const Case& c : {Case{5, 0.75, 5}, Case{3, 0.7, 3}, Case{10, 0.9, 11}}) {
        SCOPED_TRACE(c.level);
        g().MyLevel = c.level;
        SetBag({{DealtArm, 1}});
        Draws({Buys, Pick(0, 1), PickIn(1000, 500, 1500), c.u, Person(1)});
        Field().ManSelect();
        EXPECT_EQ(g().FameDelta, c.fame);
        Forget();
    }
}

// --- Which arms a seller offers ---

// 13 draws in 20 for a common arm, 5 for a rare one, 2 for the rarest, none
// for an arm of rarity 3 or 10.
TEST_F(PeopleTables, ASellerOffersAnArmOnTheDrawsOfItsRarity) {
    // For each rarity, the rarity draws out of 0..19 that lead to an offer: 13 for rarity 0, 5 for
    // rarity 1, 2 for rarity 2 and none for 3 or 10.
    const std::pair<Long, std::set<Long>> rows[] = {
        {0, {2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 18}},
        {1, {1, 3, 8, 11, 17}},
        {2, {0, 19}},
        {3, {}},
        {10, {}},
    };
    for (const auto& [rarity, taking] : rows) {
        g().AllArms[DealtArm].Rarity = rarity;
        for (Long k = 0; k < 20; ++k) {
            SCOPED_TRACE("rarity " + std::to_string(rarity) + ", draw " + std::to_string(k));
            const bool offered = taking.count(k) > 0;
            Draws({Sells, Pick(DealtArm, 54), Pick(k, 20)});
            if (offered) {
                // Price, fame and person draws are queued behind the first three only for draws on
                // which the arm is offered, when the seller goes on to price it.
                for (double u : {PickIn(1000, 500, 1500), LowFame, Person(1)}) g().rng.Queue(u);
            }
            Field().ManSelect();
            // EventBusy tells whether an offer began, and any offer concerns DealtArm.
            EXPECT_EQ(g().EventBusy, offered);
            if (offered) EXPECT_EQ(g().DealArm, DealtArm);
            // Forget runs after each of the 100 draws so the next one starts from walking.
            Forget();
        }
    }
}

}  // namespace
}  // namespace q
