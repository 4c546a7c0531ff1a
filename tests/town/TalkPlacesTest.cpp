// The facilities where she talks or asks rather than buys: the park, the
// fortune teller, the warp point and the jewel collector with his viewer.
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "FacilityFixture.h"
#include "core/Message.h"
#include "stage/mod_RGN_UserFunction.h"

namespace q {
namespace {

using test::FacilityTest;
using test::Pick;

// Joins the text of each list row, from 1 to Count, with " | " and no separator before the first,
// so an empty list gives "". For example, rows 10階 and 20階 give "10階 | 20階", which is the form
// every expected rows string in this file takes.
std::string Rows(ListView& list) {
    std::string rows;
    for (int r = 1; r <= list.Count(); ++r) rows += (rows.empty() ? "" : " | ") + list.Item(r).Text;
    return rows;
}

// --- The park ---

class ParkTest : public FacilityTest {};

// One park visit: the town boarded, whether the game is cleared, whether NoaFlg[6] is set (ghost),
// and the rows expected from Rows.
struct ParkCase {
    const char* town;
    bool cleared;
    bool ghost;
    const char* rows;
};

class ParkPeople : public ParkTest, public ::testing::WithParamInterface<ParkCase> {};

// Both flags are set before Board and Enter because the list is read only after entering. The
// Hanoda pair shows that clearing adds one last person, and the Elwind pair shows that NoaFlg[6]
// adds a person just before the last.
TEST_P(ParkPeople, AreTheTownsPeopleOfTheMoment) {
    const ParkCase& c = GetParam();
    g().GameCleared = c.cleared;
    // Ghost true stores 1 and false stores 0; the tests use no other value of this flag.
    g().NoaFlg[6] = c.ghost ? 1 : 0;
    Board(c.town);
    Enter("bHiroba");
    EXPECT_EQ(Rows(List()), c.rows);
}

// The name of each instance is built from the town and the two flags, so a failing row names its
// case.
INSTANTIATE_TEST_SUITE_P(
    Towns, ParkPeople,
    ::testing::Values(
        ParkCase{"Hanoda", false, false, "おじいさん | おばあさん | 男の子 | マッチョ | ガイア教司祭 | 酔っ払い"},
        ParkCase{"Hanoda", true, false, "おじいさん | おばあさん | 男の子 | マッチョ | ガイア教司祭 | 酔っ払い | ピレル"},
        ParkCase{"Amulet", true, true, "男性 | ぼっちゃん | 亜細李亜娘 | 踊り子 | 戦士 | 宿無し"},
        ParkCase{"Elwind", true, true, "女の子 | 男性 | 侍 | 獣人 | アーチャー | 女性？？？ | ゼンロ"},
        ParkCase{"Elwind", true, false, "女の子 | 男性 | 侍 | 獣人 | アーチャー | ゼンロ"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.town, Flag{c.cleared, "Cleared"}, Flag{c.ghost, "Ghost"}); }));

// Elwind, cleared and with NoaFlg[6] set, lists seven people in the cases above, so Select(7)
// picks the last of them. That person's first line must show at once after the button is pressed.
TEST_F(ParkTest, AChosenPersonIsDrawnAndTheTalkRunsItsSteps) {
    g().GameCleared = true;
    g().NoaFlg[6] = 1;
    Board("Elwind");
    Enter("bHiroba");
    // On entering, the story is BuyItem at step 10, which waits for a person to be chosen.
    EXPECT_EQ(Bar(), "イザベラ：誰に話し掛ける？");
    EXPECT_EQ(g().StoryName, "BuyItem");
    EXPECT_EQ(g().StoryNo, 10);
    Select(7);
    W().cmdBuy_Click();
    // After the button, the chosen person's sprite is set, an offer is pending, the list and
    // button are disabled, and NoClick is NoClickRight, so clicks now drive the talk rather than
    // the list.
    EXPECT_EQ(g().VisitorSprite, 29);
    EXPECT_TRUE(g().OfferPending);
    EXPECT_FALSE(W().lstList.Enabled);
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().NoClick, NoClickRight);
    EXPECT_EQ(Bar(), "ゼンロ：強い奴を探してるのか？それだったら、いい所を知ってるぜ");  // the talk's first line
    Click();
    EXPECT_EQ(Bar(), "ゼンロ：教えてやってもいいけど、死んでも知らないからな [無限回廊へ行く(Y)] [止めておく(N/G)]");
    // A question answered: 30 for yes, 50 for no, Enter or G.
    g().StoryNo = StoryWaitNo;
    g().WaitingAnswer = true;
    // Return counts as no: step 50's line shows, the story goes to StoryEndNo, and DealAccepted
    // stays false.
    Key(vbKeyReturn);
    EXPECT_EQ(Bar(), "ゼンロ：そうだな。やめといた方がいいと思うぞ");  // step 50, his last line
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    EXPECT_FALSE(g().DealAccepted);
    // The wait is set again so the same question can be answered yes, which moves to step 30 and
    // sets DealAccepted.
    g().StoryNo = StoryWaitNo;
    g().WaitingAnswer = true;
    Key(vbKeyY);
    EXPECT_EQ(g().StoryNo, 30);
    EXPECT_TRUE(g().DealAccepted);
    EXPECT_EQ(Bar(), "ゼンロ：気をつけろよー！");  // step 30
    // The click after the last line: the person goes, the list comes back.
    g().StoryNo = StoryEndNo;
    Click();
    EXPECT_FALSE(g().OfferPending);
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_TRUE(W().lstList.Enabled);
    EXPECT_TRUE(W().cmdBuy.Enabled);
    EXPECT_EQ(Bar(), "イザベラ：誰に話し掛ける？");
}

// With no row chosen, the button only brings back the standing line. Writing "x" to the bar first
// proves the line is written anew rather than left over from before.
TEST_F(ParkTest, WithNobodyChosenTheStandingLineComesBack) {
    Enter("bHiroba");
    Unselect();
    ShowMessage(g(), "x");
    W().cmdBuy_Click();
    EXPECT_EQ(Bar(), "イザベラ：誰に話し掛ける？");
    EXPECT_FALSE(g().OfferPending);
    ShowMessage(g(), "x");
    // A click between talks must also rewrite the standing line and keep the story at step 10.
    Click();  // a click on the scene between talks
    EXPECT_EQ(Bar(), "イザベラ：誰に話し掛ける？");
    EXPECT_EQ(g().StoryNo, 10);
}

// --- The fortune teller ---

class FortuneTest : public FacilityTest {
protected:
    // Each fortune test starts with her own story finished, enough gold for all three fees, two of
    // item 28 (the water a fortune takes) in the sack, and Amulet boarded. Tests that need
    // something else change it before Enter.
    FortuneTest() {
        g().FortuneFlg = FortuneFinished;
        g().MyGold = 100000;
        SetSack({{28, 2}});
        Board("Amulet");
    }
    // Every arm known but one.
    void OneArmUnknown(Long arm) {
        // Only the arm whose No matches is left unknown; if no arm matches, every arm ends up
        // known.
        for (auto& a : g().AllArms) a.LArmsList = a.No != arm;
    }
    // Returns the No of the first arm in AllArms order with this area and, unless rarity is
    // negative, this rarity; a negative rarity matches any. With no match, the test fails and 0 is
    // returned so the caller can go on.
    Long ArmOf(Long area, Long rarity) {
        for (const auto& a : g().AllArms)
            if (a.Area == area && (rarity < 0 || a.Rarity == rarity)) return a.No;
        ADD_FAILURE() << "no arm of area " << area;
        return 0;
    }
};

struct FeeCase {
    Long economy;
    const char* fees;
};

class FortuneFees : public FortuneTest, public ::testing::WithParamInterface<FeeCase> {};

// NoaFlg[6] is set so that all three fee rows are listed. A slump takes 10% off each fee and a
// boom adds 10%: 5,000 becomes 4,500 and 5,500 respectively.
TEST_P(FortuneFees, FollowTheMonth) {
    g().EconomyValue = GetParam().economy;
    g().NoaFlg[6] = 1;
    Enter("bFortune");
    EXPECT_EQ(Rows(List()), GetParam().fees);
}

INSTANTIATE_TEST_SUITE_P(Months, FortuneFees,
                         ::testing::Values(FeeCase{EconomyStable, "5,000　 | 10,000　 | 50,000　"},
                                           FeeCase{EconomySlump, "4,500　 | 9,000　 | 45,000　"},
                                           FeeCase{EconomyBoom, "5,500　 | 11,000　 | 55,000　"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Economy", c.economy); }));

// Without NoaFlg[6] only two topics are listed; setting it adds the Noah topic as row 3.
TEST_F(FortuneTest, TheNoahTopicIsListedOnlyWhileTheQueensQuestRuns) {
    Enter("bFortune");
    EXPECT_EQ(List().Count(), 2);
    EXPECT_EQ(Cell(2, 1), "玉のありかについて");
    Leave();
    g().NoaFlg[6] = 1;
    Enter("bFortune");
    EXPECT_EQ(List().Count(), 3);
    EXPECT_EQ(Cell(3, 1), "ノア武具のありかについて");
}

// Each case rebuilds the sack and gold, boards again and enters, and ends with Leave, so the two
// refusals share no window state.
TEST_F(FortuneTest, ARefusalEndsTheDealAndTheButtonOffersAgain) {
    struct Case {
        const char* what;
        Long water;
        Long gold;
        const char* line;
    };
    for (const Case& c : {Case{"no water", 0, 100000, "イザベラ：潤沢の水がないわ。諦めましょう"},
                          Case{"not enough money", 2, 100, "イザベラ：カリムが足りないわ。諦めましょう"}}) {
        // A count of 0 gives an empty sack rather than an entry with count 0.
        if (c.water > 0) SetSack({{28, c.water}});
        else SetSack({});
        g().MyGold = c.gold;
        Board("Amulet");
        Enter("bFortune");
        Order(1);
        Click();
        EXPECT_EQ(Bar(), c.line) << c.what;
        EXPECT_EQ(g().StoryNo, StoryEndNo) << c.what;
        // Twelve more clicks after a refusal must start nothing: the bar keeps the refusal line,
        // NoClick is 0, and the button stays enabled. Ordering again then brings back the 5,000
        // offer.
        for (int i = 0; i < 12; ++i) Click();
        EXPECT_EQ(Bar(), c.line) << c.what << ": the clicks start nothing";
        EXPECT_EQ(g().NoClick, 0) << c.what;
        EXPECT_TRUE(W().cmdBuy.Enabled) << c.what;
        Order(1);
        EXPECT_EQ(Bar(), "占いババ：武具のありかについて聞きたいのか？それなら、5,000カリム頂くぞよ") << c.what;
        Leave();
    }
}

// The arm of area 5 and rarity 1 is the only unknown one. The bar numbers arms from 1, so it shows
// arm + 1.
TEST_F(FortuneTest, AnArmsPlaceIsFollowedByItsRarityUnlessItIsSpecial) {
    const Long arm = ArmOf(5, 1);
    OneArmUnknown(arm);
    Enter("bFortune");
    EXPECT_EQ(Bar(), "占いババ：よぅ来たの………");
    Order(1);
    EXPECT_EQ(Bar(), "占いババ：武具のありかについて聞きたいのか？それなら、5,000カリム頂くぞよ");
    Click();
    EXPECT_EQ(Bar(), "[占う(Y)] [止める(N/G)]");
    // One uniform draw is queued: Pick(0, 1) = (0 + 0.5) / 1 = 0.5, and Int(0.5 * 1) = 0, which
    // picks the only candidate. Strict mode and the fixture's destructor check require the fortune
    // to use exactly this one draw.
    Draws({Pick(0, 1)});
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "占いババ：うぅむ…。No." + std::to_string(arm + 1) +
                         "の武具は城－塔間でたまに見かける武具のようじゃな");
    // Yes takes the 5,000 fee and one water, leaving 100,000 − 5,000 = 95,000 gold and 2 − 1 = 1
    // water.
    EXPECT_EQ(g().MyGold, 95000);
    EXPECT_EQ(InSack(28), 1);
    EXPECT_FALSE(g().AllArms[size_t(arm)].LArmsList);  // a fortune marks nothing

    // An area 8 arm of any rarity; its line carries no rarity clause, unlike the area 5 arm above.
    const Long held = ArmOf(8, -1);
    OneArmUnknown(held);
    Draws({Pick(0, 1)});
    Deal(1, "1", vbKeyY);
    EXPECT_EQ(Bar(), "占いババ：うぅむ…。No." + std::to_string(held + 1) + "の武具はモンスターが持っているようじゃ");
}

TEST_F(FortuneTest, AJewelsAndANoahPiecesPlaces) {
    // Jewel No 96 is the only unknown one and shows as No.97. NoaFlg is 0 only at index 2, which
    // leaves a single Noah piece for the third topic to name.
    for (auto& j : g().AllGyoku) j.LGyokuList = j.No != 96;
    g().NoaFlg = {1, 1, 0, 1, 1, 1, 1};
    Enter("bFortune");
    Draws({Pick(0, 1)});
    Deal(2, "1", vbKeyY);
    EXPECT_EQ(Bar(), "占いババ：うぅむ…。No.97の玉は特別なモンスターのようじゃ");
    Draws({Pick(0, 1)});
    Deal(3, "1", vbKeyY);
    EXPECT_EQ(Bar(), "占いババ：うぅむ…。ノアの盾のありかは…。物を交換すると良いかもな");
    // The jewel and Noah fees at a stable economy are 10,000 and 50,000, so 100,000 − 10,000 −
    // 50,000 = 40,000 gold remains.
    EXPECT_EQ(g().MyGold, 100000 - 10000 - 50000);
}

// With every arm known there is nothing to find, yet the fee and one water are still taken: 95,000
// gold and 1 water remain.
TEST_F(FortuneTest, NothingLeftToFindKeepsTheFeeAndTheWater) {
    for (auto& a : g().AllArms) a.LArmsList = true;
    Enter("bFortune");
    Deal(1, "1", vbKeyY);
    EXPECT_EQ(Bar(), "占いババ：なんと既に揃っておるではないか！年寄りをからかいおって！カリムは返さぬぞ");
    EXPECT_EQ(g().MyGold, 95000);
    EXPECT_EQ(InSack(28), 1);
}

// With neither water nor gold, the water refusal shows, so water is checked first. With one water
// and no gold, the money refusal shows. Neither refusal takes the water or leaves a purchase
// pending.
TEST_F(FortuneTest, WithoutTheWaterOrTheMoneyNothingIsTaken) {
    SetSack({});
    g().MyGold = 0;
    Enter("bFortune");
    Order(1);
    Click();
    EXPECT_EQ(Bar(), "イザベラ：潤沢の水がないわ。諦めましょう");
    SetSack({{28, 1}});
    Order(1);
    Click();
    EXPECT_EQ(Bar(), "イザベラ：カリムが足りないわ。諦めましょう");
    EXPECT_EQ(InSack(28), 1);
    EXPECT_TRUE(W().cmdBuy.Enabled);
    EXPECT_FALSE(g().BuyPending);
}

// N answers the fee question: her greeting comes back, and neither gold nor water is taken.
TEST_F(FortuneTest, RefusingBringsHerGreetingBack) {
    Enter("bFortune");
    Deal(1, "1", vbKeyN);
    EXPECT_EQ(Bar(), "占いババ：よぅ来たの………");
    EXPECT_EQ(g().MyGold, 100000);
    EXPECT_EQ(InSack(28), 2);
    EXPECT_TRUE(W().cmdBuy.Enabled);
}

// With FortuneFlg at 4 rather than FortuneFinished, the button stays disabled and her story waits
// at step 10 for the first click.
TEST_F(FortuneTest, HerOwnStoryComesBeforeAnyFortune) {
    g().FortuneFlg = 4;
    Enter("bFortune");
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().StoryNo, 10);
    Click();
    EXPECT_EQ(Bar(), "占いババ：おぉ！あんたはこの前の……");  // her story's first line
}

// --- The warp point ---

class WarpTest : public FacilityTest {};

// Two tower spots list floors counting up by 10. Five cave spots list basement floors 10 to 50,
// and each row's Tag holds its floor number, "30" for row 3.
TEST_F(WarpTest, TheTowerCountsUpAndTheCaveDown) {
    g().TouSpot[0] = g().TouSpot[1] = true;
    Board("Tou");
    Enter("bWarp");
    EXPECT_EQ(Rows(List()), "10階 | 20階");
    EXPECT_EQ(Bar(), "イザベラ：行ったことのある階にワープできるわ");
    Leave();
    for (int i = 0; i < 5; ++i) g().AnaSpot[size_t(i)] = true;
    Board("Shinen");
    Enter("bWarp");
    EXPECT_EQ(Rows(List()), "地下10階 | 地下20階 | 地下30階 | 地下40階 | 地下50階");
    EXPECT_EQ(List().Item(3).Tag, "30");
}

// Yes on row 3 closes both the facility window and the event scene, and starts the field with both
// NowFloor and RoadPos at 30.
TEST_F(WarpTest, AcceptingStartsTheFieldOnThatFloor) {
    for (int i = 0; i < 5; ++i) g().AnaSpot[size_t(i)] = true;
    Board("Shinen");
    Enter("bWarp");
    Select(3);
    W().cmdBuy_Click();
    EXPECT_EQ(Bar(), "地下30階にワープしますか？ [ワープする(Y)] [止める(N/G)]");
    Key(vbKeyY);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(g().frmEvent.loaded());
    EXPECT_EQ(g().SceneFormName, "frmField");
    EXPECT_EQ(g().NowFloor, 30);
    EXPECT_EQ(g().RoadPos, 30);
    EXPECT_FALSE(g().AutoBlocked);
}

// Return answers no. The standing line comes back, the button is enabled, and ResumeCode[0] stays
// 0. The next click only repeats the line and leaves no question waiting.
TEST_F(WarpTest, RefusingStaysAndTheNextClickDoesNotAskAgain) {
    g().AnaSpot[0] = true;
    Board("Shinen");
    Enter("bWarp");
    Select(1);
    W().cmdBuy_Click();
    Key(vbKeyReturn);
    EXPECT_EQ(Bar(), "イザベラ：行ったことのある階にワープできるわ");
    EXPECT_TRUE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().ResumeCode[0], 0);
    Click();
    EXPECT_EQ(Bar(), "イザベラ：行ったことのある階にワープできるわ");
    EXPECT_FALSE(g().WaitingAnswer);
}

// --- The jewel collector and the monster viewer ---

class CollectorTest : public FacilityTest {
protected:
    // Clears every jewel flag, then sets only the listed indexes; row r of the list shows monster
    // r − 1.
    void Known(std::initializer_list<int> monsters) {
        for (auto& j : g().AllGyoku) j.LGyokuList = false;
        for (int m : monsters) g().AllGyoku[size_t(m)].LGyokuList = true;
    }
    // Dereferences the viewer form, so it must be called only after View has loaded it.
    frmGyoku& V() { return *g().frmGyoku.peek(); }
    // The collector's window with his talk over.
    void Served() {
        // The collector's talk is forced to StoryEndNo, which the detail button waits for before
        // enabling.
        Enter("bMania");
        g().StoryNo = StoryEndNo;
    }
    void View(int row) {
        Select(row);
        W().cmdBuy_Click();
    }
};

// A fresh game lists 100 rows, each unknown one masked, with the number box locked at "0". The
// button stays disabled on unknown rows even once the talk is over.
TEST_F(CollectorTest, AFirstVisitListsAHundredUnknownMonsters) {
    Enter("bMania");
    EXPECT_EQ(Bar(), "業者：けっ！客が来やがった！！");
    EXPECT_EQ(W().lblNumber[0].Caption.get(), "++ 玉回収業 ++");
    EXPECT_EQ(W().txtNumber.Text.get(), "0");
    EXPECT_TRUE(W().txtNumber.Locked);
    ASSERT_EQ(List().Count(), 100);
    EXPECT_EQ(Cell(1, 0), "　1");
    EXPECT_EQ(Cell(100, 1), "？　？　？　？　？　？　？　？");
    g().StoryNo = StoryEndNo;
    for (int row : {1, 50, 100}) {
        Select(row);
        EXPECT_FALSE(W().cmdBuy.Enabled) << row;
    }
}

// Row 5 is monster 4. Selecting it leaves the button disabled until the story reaches StoryEndNo;
// selecting it again after that enables it.
TEST_F(CollectorTest, TheDetailButtonWaitsForTheKeepersTalkToEnd) {
    Known({4});
    g().GyokuFlg = 1;
    Enter("bMania");
    EXPECT_EQ(Bar(), "業者：あんたか。どれどれ…、なんか持ってきたのか？");
    EXPECT_EQ(Cell(5, 1), g().AllMonster[4].Name);
    Select(5);
    EXPECT_FALSE(W().cmdBuy.Enabled);
    g().StoryNo = StoryEndNo;
    Select(5);
    EXPECT_TRUE(W().cmdBuy.Enabled);
}

// Holding 100 handed-in jewels chooses a different greeting from the one shown with a single known
// jewel.
TEST_F(CollectorTest, EveryJewelHandedInBringsTheMonsterInformationLine) {
    g().GyokuFlg = 1;
    g().HaveGyokuNum = 100;
    Enter("bMania");
    EXPECT_EQ(Bar(), "業者：お、あんたか。モンスターの情報を見にきたのか？");
}

// Row 97 is monster 96. Opening it closes the window, loads the viewer at Left 0, clears
// StoryName, and shows "97 ／ 100" in box 12.
TEST_F(CollectorTest, TheViewerShowsTheMonsterAndStandsInForTheWindow) {
    Known({0, 96});
    g().GyokuFlg = 1;
    Served();
    Select(97);
    W().cmdBuy_Click();
    EXPECT_FALSE(Open());
    ASSERT_TRUE(g().frmGyoku.loaded());
    EXPECT_EQ(V().Left, 0);
    EXPECT_EQ(g().StoryName, "");
    const MonsterRecord& m = g().AllMonster[96];
    EXPECT_EQ(V().picDot[0].Picture.get(), m.Picture);
    EXPECT_EQ(V().TXTValue[0].Text.get(), m.Name);
    EXPECT_EQ(V().TXTValue[11].Text.get(), "ノアの兜");
    EXPECT_EQ(V().TXTValue[12].Text.get(), "97 ／ 100");
    EXPECT_EQ(V().rtxtSetumei.Text.get(), m.Note);
    EXPECT_EQ(V().LBLValue[12].Caption.get(), "体力：");
    EXPECT_EQ(V().TXTValue[13].ToolTipText.get(), "\"モンスター体力\"");
}

struct DropCase {
    int monster;
    const char* item;
    const char* arm;
};

class ViewerDrops : public CollectorTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ViewerDrops, TheBossesShowTheValuableTheyGive) {
    const DropCase& c = GetParam();
    Known({c.monster});
    Served();
    // The row is the monster index plus one, so monster 97 is row 98.
    View(c.monster + 1);
    EXPECT_EQ(V().TXTValue[10].Text.get(), c.item);
    EXPECT_EQ(V().TXTValue[11].Text.get(), c.arm);
}

INSTANTIATE_TEST_SUITE_P(Bosses, ViewerDrops,
                         ::testing::Values(DropCase{97, "封魔のクサビ", "なし"}, DropCase{98, "戦の呼び水", "なし"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Monster", c.monster); }));

// The viewer's words for a monster's rate, place and time of day.
enum class Habit { Rate, Place, Time };

struct HabitCase {
    Habit habit;
    Long value;
    const char* text;
};

class ViewerHabits : public CollectorTest, public ::testing::WithParamInterface<HabitCase> {
protected:
    // Returns a reference to the field the habit names, so the test writes the value straight into
    // the monster; Box maps Rate, Place and Time to text boxes 6, 7 and 8.
    static Long& Field(MonsterRecord& m, Habit h) {
        return h == Habit::Rate ? m.Rate : h == Habit::Place ? m.Place : m.DayNight;
    }
    static int Box(Habit h) { return h == Habit::Rate ? 6 : h == Habit::Place ? 7 : 8; }
};

TEST_P(ViewerHabits, AreShownInWords) {
    const HabitCase& c = GetParam();
    Known({0});
    Field(g().AllMonster[0], c.habit) = c.value;
    Served();
    View(1);
    EXPECT_EQ(V().TXTValue[Box(c.habit)].Text.get(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, ViewerHabits,
    ::testing::Values(HabitCase{Habit::Rate, 0, "よく出る"}, HabitCase{Habit::Rate, 1, "たまに出る"},
                      HabitCase{Habit::Rate, 2, "出にくい"}, HabitCase{Habit::Place, 0, "ハノダ－森"},
                      HabitCase{Habit::Place, 1, "森－エルフ"}, HabitCase{Habit::Place, 2, "エルフ－洞窟"},
                      HabitCase{Habit::Place, 3, "洞窟"}, HabitCase{Habit::Place, 4, "ハノダ－城"},
                      HabitCase{Habit::Place, 5, "城－塔"}, HabitCase{Habit::Place, 6, "塔"},
                      HabitCase{Habit::Place, 7, "洞窟"}, HabitCase{Habit::Place, 8, "特殊"},
                      HabitCase{Habit::Time, 0, "午前／午後"}, HabitCase{Habit::Time, 1, "午前"},
                      HabitCase{Habit::Time, 2, "午後"}),
    q::test::NameBy([](const auto& c) {
        using namespace q::test;
        const char* habit = c.habit == Habit::Rate ? "Rate" : c.habit == Habit::Place ? "Place" : "Time";
        return Name(habit, c.value);
    }));

// Monster 1's Rate 3, Place 9 and DayNight −1 lie outside the words listed above. Stepping to it
// with button 2 shows its name, but boxes 6 to 8 keep monster 0's words.
TEST_F(CollectorTest, AHabitOutsideItsWordsKeepsTheLastMonstersWords) {
    Known({0, 1});
    g().AllMonster[0].Rate = 1;
    g().AllMonster[0].Place = 5;
    g().AllMonster[0].DayNight = 2;
    g().AllMonster[1].Rate = 3;
    g().AllMonster[1].Place = 9;
    g().AllMonster[1].DayNight = -1;
    Served();
    View(1);
    V().CMDbutton_Click(2);
    EXPECT_EQ(V().TXTValue[0].Text.get(), g().AllMonster[1].Name);
    EXPECT_EQ(V().TXTValue[6].Text.get(), "たまに出る");
    EXPECT_EQ(V().TXTValue[7].Text.get(), "城－塔");
    EXPECT_EQ(V().TXTValue[8].Text.get(), "午後");
}

// A drop the monster does not have reads なし; one it has, its name.
TEST_F(CollectorTest, TheViewerNamesTheDropsOrNone) {
    Known({0});
    g().AllMonster[0].ItemNo = 9999;
    g().AllMonster[0].ArmNo = 5;
    Served();
    View(1);
    EXPECT_EQ(V().TXTValue[10].Text.get(), "なし");
    EXPECT_EQ(V().TXTValue[11].Text.get(), g().AllArms[5].Name);
    g().AllMonster[0].ItemNo = 12;
    g().AllMonster[0].ArmNo = 9999;
    // Form_Load is run again so the viewer reads the changed drops: item 12 is now named, and arm
    // 9999 reads なし.
    V().Form_Load();
    EXPECT_EQ(V().TXTValue[10].Text.get(), "干し肉");
    EXPECT_EQ(V().TXTValue[11].Text.get(), "なし");
}

// With monsters 0, 40 and 99 known, button 2 from 99 wraps to 0, and button 0 from 0 wraps back to
// 99 and then goes to 40. When only 40 is known, both buttons stay on 40.
TEST_F(CollectorTest, PreviousAndNextWrapRoundTheKnownMonsters) {
    Known({0, 40, 99});
    Served();
    View(100);
    V().CMDbutton_Click(2);
    EXPECT_EQ(g().WorkIndex, 0);
    EXPECT_EQ(V().TXTValue[12].Text.get(), "1 ／ 100");
    V().CMDbutton_Click(0);
    EXPECT_EQ(g().WorkIndex, 99);
    V().CMDbutton_Click(0);
    EXPECT_EQ(g().WorkIndex, 40);
    Known({40});
    V().CMDbutton_Click(2);
    EXPECT_EQ(g().WorkIndex, 40);
    V().CMDbutton_Click(0);
    EXPECT_EQ(g().WorkIndex, 40);
}

// Button 1 unloads the viewer, reopens the window, and repeats MessageText on the bar with no
// greeting. The story becomes SpeechTurn at StoryAfterEndNo. The window's bottom plus 258 pixels,
// converted to twips, meets the screen's height.
TEST_F(CollectorTest, BackToTheListRepeatsTheLineWithoutAGreeting) {
    Known({3});
    g().GyokuFlg = 1;
    Served();
    g().MessageText = "業者：そいつは手強いぞ";
    ShowMessage(g(), g().MessageText);
    View(4);
    V().CMDbutton_Click(1);
    EXPECT_FALSE(g().frmGyoku.loaded());
    ASSERT_TRUE(Open());
    EXPECT_EQ(Bar(), "業者：そいつは手強いぞ");
    EXPECT_EQ(g().StoryName, "SpeechTurn");
    EXPECT_EQ(g().StoryNo, StoryAfterEndNo);
    EXPECT_FALSE(g().BuyPending);
    EXPECT_FALSE(g().WorkFlg2);
    EXPECT_EQ(W().Top + W().Height + RGN_PixelToTwipY(g(), 258), RGN_ScreenHeight(g()));
    Select(4);
    EXPECT_TRUE(W().cmdBuy.Enabled);
}

// The quit question or a list window's confirmation asked while the viewer
// is open: 戻る waits for its answer, since the list it brings back would
// take the story (and say its line on the question's bar).
TEST_F(CollectorTest, BackToTheListWaitsForAQuestionAskedOverTheViewer) {
    Known({3});
    Served();
    View(4);
    // Button 1 is pressed once while quitting and once under a list confirmation. Each time the
    // viewer stays loaded, the window stays closed, and the story name set for the question is
    // kept.
    for (const bool quitting : {true, false}) {
        g().GameEnding = quitting;
        g().ListConfirm = !quitting;
        g().StoryName = quitting ? "VBEnd" : "SackDump";
        V().CMDbutton_Click(1);
        EXPECT_TRUE(g().frmGyoku.loaded()) << quitting;
        EXPECT_FALSE(Open()) << quitting;
        EXPECT_EQ(g().StoryName, quitting ? "VBEnd" : "SackDump");
    }
    g().GameEnding = false;
    g().ListConfirm = false;
    V().CMDbutton_Click(1);
    EXPECT_TRUE(Open());
}

// Leave unloads the viewer as well as closing the window, and returns EventField to Board.
TEST_F(CollectorTest, LeavingClosesTheViewerToo) {
    Known({3});
    Served();
    View(4);
    Leave();
    EXPECT_FALSE(g().frmGyoku.loaded());
    EXPECT_FALSE(Open());
    EXPECT_EQ(g().EventField, "Board");
}

}  // namespace
}  // namespace q
