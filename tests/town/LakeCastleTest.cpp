/*
 * Tests the lake and castle talks that start from a town board. Each test sets game state, opens
 * the board with GoToPlace and calls a board button's click handler. It then drives the story one
 * key at a time through KeyToClick and compares the bar text. Draws and Pick fix the random
 * choices beforehand, so the goddess's offers and gifts are deterministic. Parameterized suites
 * cover the five axes, the spring's refill of sack item 28, and the castle's stages, which are
 * selected by NoaFlg[6], FortuneFlg, Warasibe and BossOK. The talks checked with
 * ExpectBackOnTheBoard end with the heroine back on the board and EventBusy cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CaseName.h"
#include "TalkFixture.h"
#include "core/GoToPlace.h"
#include "core/StoryInput.h"

namespace q {
namespace {

using test::Pick;
using test::TalkTest;

// The lake and the castle are talked on the town board: the board's item
// starts the talk, every click and key goes through the story protocol.
class BoardTalkTest : public TalkTest {
protected:
    void Board(const char* town) {
        // FieldName is set before GoToPlace, so the board that opens belongs to the given town.
        g().FieldName = town;
        GoToPlace(g(), "Board", "", "", "");
    }
    // Builds the handler name, e.g. "frmBoard.bJuntaku_Click", and calls it as a click on that
    // board button would.
    void Choose(const char* item) { g().Call(std::string("frmBoard.") + item + "_Click"); }
    // Sends one key through KeyToClick and returns the bar text the key left behind.
    std::string Key(int key) {
        KeyToClick(g(), key);
        return Bar();
    }
    // G is also listed as a No answer in the goddess's question, so a plain click on a question
    // refuses.
    std::string Click() { return Key(vbKeyG); }
    // Clicks through the talk to its end; the lines from the first on.
    std::vector<std::string> ClickToTheEnd() {
        std::vector<std::string> lines{Bar()};
        // The guard stops after 40 clicks, so a talk that never reaches StoryEndNo cannot loop
        // forever. The result holds the first line plus one entry per click; a talk already at its
        // end gives size 1.
        for (int guard = 0; guard < 40 && g().StoryNo != StoryEndNo; ++guard) lines.push_back(Click());
        return lines;
    }
    void ExpectBackOnTheBoard() {
        // One more click after the last line returns the board prompt, and the event state goes
        // back to the board.
        EXPECT_EQ(Click(), "イザベラ：さて、どこに行こうかしら");
        EXPECT_EQ(g().EventField, "Board");
        EXPECT_FALSE(g().EventBusy);
    }
    // ASSERT_TRUE inside a void helper only leaves the helper, so the test keeps running after a
    // refused BagChange.
    void Bag(Long arm, Long n = 1) { ASSERT_TRUE(BagChange(g(), arm, 0, false, n)); }

    // Item numbers of the five axes; GoddessAxes lists them in the same order by index 0 to 4.
    static constexpr Long Wood = 154, Iron = 62, Copper = 219, Silver = 157, Gold = 479;
};

// --- The lake ---

TEST_F(BoardTalkTest, TheGuardianFightsAndAfterItsDefeatLeavesTheLake) {
    // The fight itself has its own tests; here it only matters that it starts.
    g().SetHandler("BattleDispatch", [this](Long) { Record("BattleDispatch"); });
    // BossOK[6] is still false here, which brings the lake's guardian instead of the goddess.
    Board("Elwind");
    Choose("bJuntaku");
    EXPECT_EQ(Bar(), "トレント君：なんだぁ～？お前はだぁれだぁ～？");
    EXPECT_EQ(Click(), "トレント君：この湖は俺の物だぁ～。誰にも渡さないぞぉ～！");
    EXPECT_EQ(g().StoryNo, 50);
    Click();
    EXPECT_EQ(g().StoryName, "Fighting");
    EXPECT_EQ(g().SavedEventField, "Umi");
    // The handler is replaced so no real battle runs; exactly one dispatch must be recorded.
    ASSERT_EQ(std::count(calls.begin(), calls.end(), "BattleDispatch"), 1);

    // The battle's victory gives the place and the story back at step 100.
    g().EventField = g().SavedEventField;
    g().StoryName = g().SavedStoryName;
    g().StoryNo = 100;
    EXPECT_EQ(Click(), "トレント君：お前強いなぁ～。負けたよぉ～");
    EXPECT_EQ(Click(), "トレント君：俺はぁ～、他の所に移ることにするよぉ～");
    // BossOK[6] is the flag that GoddessTest and Spring set by hand to reach the lake's later
    // talks.
    EXPECT_TRUE(g().BossOK[6]);
    ExpectBackOnTheBoard();
}

class GoddessTest : public BoardTalkTest {
protected:
    // Starts from the state after the guardian's defeat, with the goddess due (MegamiFlg 1).
    GoddessTest() {
        g().BossOK[6] = true;
        g().MegamiFlg = 1;
        Board("Elwind");
    }
    // From her first line to her question.
    std::string ToTheQuestion() {
        Click();
        Click();
        Click();
        // WholeBar is used because the question carries its answer buttons, as built by Offer.
        return WholeBar();
    }
    std::string Offer(const char* axe) {
        return std::string("潤沢の女神：この") + axe + "ですか？ [それです！(Y)] [違います(N/G)]";
    }
};

TEST_F(GoddessTest, HonestAnswerReturnsTheAxeWithAGift) {
    Bag(Gold);
    // Pick(0, 1) comes first in every test where an axe falls. Pick(4, 5) makes her offer axe 4,
    // gold, which is the one dropped. Pick(0, 5) draws the gift, axe 0, wood.
    Draws({Pick(0, 1), Pick(4, 5), Pick(0, 5)});
    Choose("bJuntaku");
    EXPECT_EQ(g().VisitorSprite, 146);
    EXPECT_EQ(Bar(), "イザベラ：あっ！！湖に斧を落としちゃったわ！");
    // The dropped axe leaves the bag as soon as the talk starts.
    EXPECT_EQ(InBag(Gold), 0);
    EXPECT_EQ(ToTheQuestion(), Offer("金の斧"));
    EXPECT_EQ(Key(vbKeyY), "潤沢の女神：………………………………………");
    EXPECT_EQ(Click(), "潤沢の女神：あなたは正直者ですね。とても好感が持てて良いですよ");
    EXPECT_EQ(Click(), "潤沢の女神：正直者のあなたには、この木の斧を差し上げましょう");
    EXPECT_EQ(Click(), "潤沢の女神：いつまでも、心の清らかさを大切にしてくださいね");
    EXPECT_EQ(InBag(Gold), 1);
    EXPECT_EQ(InBag(Wood), 1);
    // MegamiFlg drops to 0 after any answer. Without an axe it stays 1, as
    // WithoutAnAxeTheSpringRunsAndSheMayComeAgain shows.
    EXPECT_EQ(g().MegamiFlg, 0);
    ExpectBackOnTheBoard();
}

TEST_F(GoddessTest, RefusingHerOwnAxeWithEnterLosesIt) {
    Bag(Gold);
    Draws({Pick(0, 1), Pick(4, 5)});
    Choose("bJuntaku");
    ToTheQuestion();
    // Return counts as refusing her offer. With gold dropped and gold offered, the heroine loses
    // her own axe.
    EXPECT_EQ(Key(vbKeyReturn),
              "潤沢の女神：あなたは自分の持ち物に愛着がないのですか？それなら私が戴いておきます。お帰りなさい！");
    EXPECT_EQ(InBag(Gold), 0);
    EXPECT_EQ(g().MegamiFlg, 0);
    ExpectBackOnTheBoard();
}

TEST_F(GoddessTest, RefusedOffersAreNeverTheSameAxeTwiceInARow) {
    Bag(Wood);
    // The first offer is iron (Pick(1, 5)). After N, the next two draws are iron again and are
    // passed over; Pick(3, 5) gives silver, whose item number ends in WorkNum4.
    Draws({Pick(0, 1), Pick(1, 5), Pick(1, 5), Pick(1, 5), Pick(3, 5)});
    Choose("bJuntaku");
    EXPECT_EQ(ToTheQuestion(), Offer("鉄の斧"));
    EXPECT_EQ(Key(vbKeyN), "潤沢の女神：あなたが落としたのは、");
    Click();
    EXPECT_EQ(WholeBar(), Offer("銀の斧"));
    EXPECT_EQ(g().WorkNum4, Silver);
}

TEST_F(GoddessTest, ALieCostsTheAxe) {
    Bag(Wood);
    // Wood was dropped but copper (index 2) is offered, so answering Y is the lie.
    Draws({Pick(0, 1), Pick(2, 5)});
    Choose("bJuntaku");
    EXPECT_EQ(ToTheQuestion(), Offer("銅の斧"));
    Key(vbKeyY);
    EXPECT_EQ(Click(), "潤沢の女神：あなたは今、嘘をつきましたね");
    EXPECT_EQ(Click(), "潤沢の女神：私は嘘つきは嫌いです！落とした斧は返しません。とっととお帰りなさい！！");
    EXPECT_EQ(InBag(Wood), 0);
    EXPECT_EQ(InBag(Copper), 0);
    EXPECT_EQ(g().MegamiFlg, 0);
}

TEST_F(GoddessTest, AFullBagTakesBackOnlyTheDroppedAxe) {
    // Two entries fill a bag of two. The honest answer gets iron back, but the iron gift from the
    // third draw finds no room.
    g().NowMaxBag = 2;
    Bag(Iron);
    Bag(5);
    Draws({Pick(0, 1), Pick(1, 5), Pick(1, 5)});
    Choose("bJuntaku");
    ToTheQuestion();
    Key(vbKeyY);
    Click();
    Click();
    EXPECT_EQ(Click(), "潤沢の女神：あらあら、鞄が一杯のようですね。残念ですが、諦めなさい");
    EXPECT_EQ(InBag(Iron), 1);
    EXPECT_EQ(g().HaveBagNum, 2);
}

TEST_F(GoddessTest, WithoutAnAxeTheSpringRunsAndSheMayComeAgain) {
    // Without an axe to drop, no random draw may be made at all.
    NoDraws();
    Choose("bJuntaku");
    EXPECT_EQ(Bar(), "イザベラ：綺麗な湖ね。水を汲んでいきましょう…");
    EXPECT_EQ(g().VisitorSprite, NoSprite);
    EXPECT_EQ(g().MegamiFlg, 1);
    EXPECT_EQ(Click(), "イザベラ：ここはいつ来ても心が癒されるわ");
    ExpectBackOnTheBoard();
}

// The five axes by index: her question when she offers it, and her gift line
// when she draws it for an honest heroine.
struct AxeCase {
    // index is the Pick index that selects the axe; arm is its item number.
    Long index, arm;
    const char* offer;
    const char* gift;
};

class GoddessAxes : public GoddessTest, public ::testing::WithParamInterface<AxeCase> {};

TEST_P(GoddessAxes, AreOfferedAndGivenByTheirIndex) {
    const AxeCase& c = GetParam();
    Bag(c.arm);
    // Offer and gift both draw the same index, so the bag ends with two of arm: the dropped axe
    // returned plus the gift.
    Draws({Pick(0, 1), Pick(c.index, 5), Pick(c.index, 5)});
    Choose("bJuntaku");
    EXPECT_EQ(ToTheQuestion(), std::string(c.offer) + " [それです！(Y)] [違います(N/G)]");
    Key(vbKeyY);
    EXPECT_EQ(Click(), "潤沢の女神：あなたは正直者ですね。とても好感が持てて良いですよ");
    EXPECT_EQ(Click(), c.gift);
    Click();
    EXPECT_EQ(InBag(c.arm), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lake, GoddessAxes,
    ::testing::Values(AxeCase{0, 154, "潤沢の女神：この木の斧ですか？", "潤沢の女神：正直者のあなたには、この木の斧を差し上げましょう"},
                      AxeCase{1, 62, "潤沢の女神：この鉄の斧ですか？", "潤沢の女神：正直者のあなたには、この鉄の斧を差し上げましょう"},
                      AxeCase{2, 219, "潤沢の女神：この銅の斧ですか？", "潤沢の女神：正直者のあなたには、この銅の斧を差し上げましょう"},
                      AxeCase{3, 157, "潤沢の女神：この銀の斧ですか？", "潤沢の女神：正直者のあなたには、この銀の斧を差し上げましょう"},
                      AxeCase{4, 479, "潤沢の女神：この金の斧ですか？", "潤沢の女神：正直者のあなたには、この金の斧を差し上げましょう"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Axe", c.index); }));

struct SpringCase {
    const char* name;
    Long waterHeld;   // 0: no entry
    bool sackFull;
    Long waterAfter;
    const char* line;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const SpringCase& c, std::ostream* os) { *os << c.name; }

class Spring : public BoardTalkTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(Spring, FillsTheWaterUpToNine) {
    const SpringCase& c = GetParam();
    g().BossOK[6] = true;
    // Item 28 is the water that the spring fills.
    if (c.waterHeld) Sack(28, c.waterHeld);
    // Setting NowMaxSack to HaveSack leaves no room for a new sack entry, while existing entries
    // can still grow.
    if (c.sackFull) g().NowMaxSack = g().HaveSack;
    Board("Elwind");
    Choose("bJuntaku");
    EXPECT_EQ(Click(), c.line);
    EXPECT_EQ(InSack(28), c.waterAfter);
    ExpectBackOnTheBoard();
}

// One entry holds up to nine. A full sack refuses a new entry but still tops up an existing one,
// e.g. 3 becomes 9.
INSTANTIATE_TEST_SUITE_P(
    Water, Spring,
    ::testing::Values(SpringCase{"FourBecomeNine", 4, false, 9, "イザベラ：ここはいつ来ても心が癒されるわ"},
                      SpringCase{"NoneBecomeNine", 0, false, 9, "イザベラ：ここはいつ来ても心が癒されるわ"},
                      SpringCase{"NineAreAFullEntry", 9, false, 9,
                                 "イザベラ：……と思ったけど、袋が一杯ね。また今度にしましょう"},
                      SpringCase{"NoRoomForANewEntry", 0, true, 0,
                                 "イザベラ：……と思ったけど、袋が一杯ね。また今度にしましょう"},
                      SpringCase{"AFullSackStillFillsAnEntry", 3, true, 9,
                                 "イザベラ：ここはいつ来ても心が癒されるわ"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The castle ---

struct CastleCase {
    const char* name;
    std::function<void(Game&)> setup;
    Long figure;
    size_t lines;
    const char* first;
    const char* last;
    // Cases without a check leave it null, and the test skips it.
    std::function<void(const Game&)> check = nullptr;
};

void PrintTo(const CastleCase& c, std::ostream* os) { *os << c.name; }

class Castle : public BoardTalkTest, public ::testing::WithParamInterface<CastleCase> {};

TEST_P(Castle, FigureLinesAndQuest) {
    const CastleCase& c = GetParam();
    // Setup runs before the board opens, so the castle talk reads the stage from the start.
    c.setup(g());
    Board("Amulet");
    Choose("bSiro");
    EXPECT_EQ(g().VisitorSprite, c.figure);
    const auto lines = ClickToTheEnd();
    // ASSERT stops here so front and back are never compared on a talk of the wrong length.
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_EQ(lines.back(), c.last);
    if (c.check) c.check(g());
    ExpectBackOnTheBoard();
}

// NoaFlg[6] = 1 marks the quest as taken. Each of the first n pieces is then flagged in NoaFlg and
// held as a key.
void Pieces(Game& g, int n) {
    g.NoaFlg[6] = 1;
    for (int i = 0; i < n; ++i) {
        g.NoaFlg[size_t(i)] = 1;
        g.AllKey[size_t(i)].LKeyList = true;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quest, Castle,
    ::testing::Values(
        CastleCase{"QueenGivesTheQuest", [](Game&) {}, 82, 17, "女王：あら？可愛い商人さんですね",
                   "女王：6種類もありますから、城下の占い師に占ってもらうといいですよ",
                   [](const Game& g) {
                       EXPECT_EQ(g.NoaFlg[6], 1);
                       EXPECT_EQ(g.FortuneFlg, 1);
                   }},
        CastleCase{"FivePiecesMeetTheSoldier", [](Game& g) { Pieces(g, 5); }, 5, 1,
                   "兵士：女王様は忙しいんだ。帰った帰った！", "兵士：女王様は忙しいんだ。帰った帰った！"},
        CastleCase{"SixPiecesAreDelivered", [](Game& g) { Pieces(g, 6); }, 82, 9,
                   "イザベラ：女王様、ノアの武具を集めてまいりました！", "女王：その時にまた城にきてください",
                   [](const Game& g) {
                       // Delivery takes all six pieces out of the keys, gives key 14 and moves the
                       // quest to stage 2.
                       for (size_t i = 0; i <= 5; ++i) EXPECT_FALSE(g.AllKey[i].LKeyList) << i;
                       EXPECT_TRUE(g.AllKey[14].LKeyList);
                       EXPECT_EQ(g.NoaFlg[6], 2);
                   }},
        CastleCase{"AtStageTenTheReportIsNoLongerDue", [](Game& g) { g.NoaFlg[6] = 2, g.FortuneFlg = 4, g.Warasibe = 10; },
                   5, 1, "兵士：女王様は忙しいんだ。帰った帰った！", "兵士：女王様は忙しいんだ。帰った帰った！"},
        CastleCase{"DaysAfterTheDeliveryTheSoldierGuards", [](Game& g) { g.NoaFlg[6] = 9; }, 5, 1,
                   "兵士：女王様は忙しいんだ。帰った帰った！", "兵士：女王様は忙しいんだ。帰った帰った！"},
        CastleCase{"TheReportOpensTheTower", [](Game& g) { g.NoaFlg[6] = 2, g.FortuneFlg = 4, g.Warasibe = 9; }, 82,
                   11, "イザベラ：報告いたします！", "女王：私は戦士を集めることにしますわ",
                   [](const Game& g) { EXPECT_EQ(g.Warasibe, 10); }},
        CastleCase{"TheDemonHasRisen", [](Game& g) { g.NoaFlg[6] = 17, g.Warasibe = 10; }, 82, 16,
                   "女王：イザベラさん……。大変な事になりました",
                   "女王：もし、そちらで何か動きがあったら知らせてください",
                   [](const Game& g) {
                       // The demon talk moves NoaFlg[6] from 17 to 20 and Warasibe from 10 to 12.
                       EXPECT_EQ(g.NoaFlg[6], 20);
                       EXPECT_EQ(g.Warasibe, 12);
                   }},
        CastleCase{"SoldierMusesWithoutTheWedge", [](Game& g) { g.NoaFlg[6] = 20; }, 5, 6,
                   "兵士：魔族ジーク討伐の最後の手段は、", "兵士：女王様は忙しいんだ。帰った帰った！"},
        CastleCase{"SoldierMocksTheWedgesOwner", [](Game& g) { g.NoaFlg[6] = 20, g.AllKey[27].LKeyList = true; }, 5,
                   5, "兵士：お前はどうせ知らないだろうが、", "兵士：女王様は今日もお忙しい。さぁ、帰った帰った！"},
        CastleCase{"QueenThanksAfterTheDemon", [](Game& g) { g.NoaFlg[6] = 30, g.BossOK[11] = true; }, 82, 4,
                   "女王：イザベラさん、あなたのお陰で世界の平和は守られました", "女王：夢がありましたね。残念です…"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q
