// The town's tables row by row: the board's doors, roads and economy news,
// the hotel's rooms, the fortune teller's readings, and the month's price
// factor taken to whole Karim in every facility that lists prices.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseName.h"
#include "FacilityFixture.h"

namespace q {
namespace {

using test::FacilityTest;
using test::Pick;

// Expected text in two places: the bar after a road item that leads nowhere from the current town,
// and LastMessage after the mania door, where no standing line is given.
constexpr const char* BoardLine = "イザベラ：さて、どこに行こうかしら";

// --- The item shops' goods, in list order, and the surprise jewel last ---

struct GoodsCase {
    const char* town;
    // Names of every row but the last, in list order, joined with "、".
    const char* goods;
    // Expected third column of the last row, which the test requires to be the surprise jewel.
    const char* jewelNote;
};

class ShopGoods : public FacilityTest, public ::testing::WithParamInterface<GoodsCase> {};

// Rows are read from 1 to Count(), so Count() is both the number of rows and the index of the last
// one.
TEST_P(ShopGoods, AreTheTownsListThenTheSurpriseJewel) {
    const GoodsCase& c = GetParam();
    Board(c.town);
    Enter("bItem");
    std::string goods;
    // The loop stops one short of Count(), so the jewel row is left for the checks below. With
    // Hanoda's 18 goods and the jewel, Count() is 19 and r runs 1 to 18. The ternary keeps a "、"
    // from leading the string.
    for (int r = 1; r < List().Count(); ++r) goods += (goods.empty() ? "" : "、") + Cell(r, 0);
    EXPECT_EQ(goods, c.goods);
    const int last = List().Count();
    EXPECT_EQ(Cell(last, 0), "ドキドキ玉");
    // The jewel's price is the same in every town and shows in the comma-grouped form.
    EXPECT_EQ(Cell(last, 1), "10,000");
    EXPECT_EQ(Cell(last, 2), c.jewelNote);
}

// Each town's list holds more goods than the one before, and each town has its own jewel note.
// Test names come from the town.
INSTANTIATE_TEST_SUITE_P(
    Towns, ShopGoods,
    ::testing::Values(
        GoodsCase{"Hanoda",
                  "体力の種、毒消し草、麻痺消し草、目薬草、お祓い草、井戸水、干し肉、火炎瓶、馬車の角笛、俊足の靴、魔除けの護符、"
                  "魔法のランタン、旅のお供ガム、旅のお供アメ、まきびし、罠抜けの極意、時のニ針、時の歯車",
                  "何が出るかわからない、お楽しみ玉です(ハノダ版)"},
        GoodsCase{"Elwind",
                  "体力の種、体力の花、毒消し草、麻痺消し草、目薬草、お祓い草、井戸水、精製水、干し肉、カルビ串、火炎瓶、硫酸玉、"
                  "馬車の角笛、帰還の翼、俊足の靴、魔除けの護符、魔法のランタン、旅のお供ガム、旅のお供アメ、まきびし、罠抜けの極意、"
                  "解除の鍵、時のニ針、時の歯車",
                  "何が出るかわからない、お楽しみ玉です(エルウインド版)"},
        GoodsCase{"Amulet",
                  "体力の種、体力の花、体力の実、奇跡の果肉、毒消し草、麻痺消し草、目薬草、お祓い草、万能草、生命の枝、井戸水、精製水、"
                  "干し肉、カルビ串、火炎瓶、硫酸玉、爆弾石、馬車の角笛、帰還の翼、俊足の靴、魔除けの護符、魔法のランタン、旅のお供ガム、"
                  "旅のお供アメ、まきびし、罠抜けの極意、解除の鍵、時のニ針、時の歯車",
                  "何が出るかわからない、お楽しみ玉です(アミュレット版)"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.town); }));

// --- The board's facility doors: the keeper at the door and his standing line ---

struct DoorCase {
    const char* item;
    // Optional. It runs on the game before boarding, so state such as Warasibe is already in place
    // when the door opens.
    std::function<void(Game&)> setup;
    // Expected VisitorSprite once the facility is open.
    Long keeper;
    // Expected LastMessage once the facility is open.
    const char* standing;
};

// gtest finds this by argument lookup and prints a case by its item alone. Without it, gtest would
// fall back to the struct's raw bytes, since std::function has no printer.
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.item; }

class BoardDoors : public FacilityTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(BoardDoors, PutTheKeeperAtTheDoorWithHisStandingLine) {
    const DoorCase& c = GetParam();
    // The setup runs before Board and Enter, so the door reads the prepared state.
    if (c.setup) c.setup(g());
    Board("Hanoda");
    Enter(c.item);
    EXPECT_TRUE(Open());
    EXPECT_EQ(g().VisitorSprite, c.keeper);
    EXPECT_EQ(g().LastMessage, c.standing);
}

// Builds a setup that stages Warasibe. The cart cases show that 1 gives the not-ready line and 2
// the ready one, with the same keeper.
auto Stage(Long w) {
    return [w](Game& g) { g.Warasibe = w; };
}

// bCart and bBank appear twice each. For the bank, BossOK[12] changes only the keeper's sprite
// (401 to 402), not his line.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardDoors,
    ::testing::Values(DoorCase{"bWarp", nullptr, 393, "イザベラ：行ったことのある階にワープできるわ"},
                      DoorCase{"bHotel", nullptr, 412, "宿屋：休んでいかれますか？"},
                      DoorCase{"bItem", nullptr, 414, "道具屋：何をお求めになられますか？"},
                      DoorCase{"bCart", Stage(1), 44, "馬車屋：悪いんだげど、まんだ準備中だべ。時間をおいで来でくんろ"},
                      DoorCase{"bCart", Stage(2), 44, "馬車屋：お？どっか行くだべか？"},
                      DoorCase{"bCarpenter", nullptr, 403, "大工グェン：何か作るか？"},
                      DoorCase{"bFortune", nullptr, 408, "占いババ：探し物を占ってしんぜようぞ"},
                      DoorCase{"bMania", nullptr, 416, BoardLine},  // he speaks at once instead
                      DoorCase{"bBank", nullptr, 401, "銀行員：ヘイ、ガール！用件は何だ？"},
                      DoorCase{"bBank", [](Game& g) { g.BossOK[12] = true; }, 402, "銀行員：ヘイ、ガール！用件は何だ？"},
                      DoorCase{"bHouse", nullptr, 413, "大家：何を見にきたのかね？"},
                      DoorCase{"bSmith", nullptr, 415, "鍛冶屋：何か用か？"},
                      DoorCase{"bHiroba", nullptr, 411, "イザベラ：誰に話し掛ける？"},
                      DoorCase{"bKaihatsu", nullptr, 414, "イザベラ：ココは、開発室ね。どんなことを聞こうかしら？"}),
    [](const auto& info) {
        // Appending the case index keeps names unique where an item repeats.
        return test::Words(info.param.item) + std::to_string(info.index);
    });

TEST_F(FacilityTest, TheParkDoorPutsTheParkTileBesideTheKeeper) {
    // No Board call here, so the test relies on the fixture's default town. Only PlaceSprite is
    // checked.
    Enter("bHiroba");
    EXPECT_EQ(g().PlaceSprite, 418);
}

// --- The board's roads ---

struct RoadCase {
    // The board's road button that is clicked.
    const char* item;
    // Town boarded before the click.
    const char* from;
    bool walks;  // false: the item does nothing from that place
    // Expected RoadForward. The cases set it true when heading from LeftTown toward RightTown.
    bool forward;
    // Expected LeftTown of the road walked.
    const char* first;
    const char* second;
    // Expected FieldName of the road walked.
    const char* road;
};

class BoardRoads : public FacilityTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(BoardRoads, LeadFromTheTownAlongItsRoad) {
    const RoadCase& c = GetParam();
    Board(c.from);
    int fields = 0;
    // Counts calls to frmField.Show, so the test can require exactly one field opening, or none.
    g().SetHandler("frmField.Show", [&fields](Long) { ++fields; });
    // Starts RoadForward at the opposite of the expected value, so the check below proves the
    // click wrote it rather than left it alone.
    g().RoadForward = !c.forward;
    // The click handler is invoked by name through Call instead of through Enter.
    g().Call(std::string("frmBoard.") + c.item + "_Click");
    // A dead road leaves the field closed, keeps FieldName as the boarded town and puts BoardLine
    // back on the bar. The case's first, second and road strings go unread here.
    if (!c.walks) {
        EXPECT_EQ(fields, 0);
        EXPECT_EQ(g().FieldName, c.from);
        EXPECT_EQ(Bar(), BoardLine);
        return;
    }
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(g().RoadForward, c.forward);
    EXPECT_EQ(g().LeftTown, c.first);
    EXPECT_EQ(g().RightTown, c.second);
    EXPECT_EQ(g().FieldName, c.road);
}

// Each road is tested from both ends. Far jumps land on the last road: bShinen from Hanoda walks
// ElfAna, and bTower from Elwind walks SiroTou. The last four cases use towns with no road to the
// item.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardRoads,
    ::testing::Values(RoadCase{"bHanoda", "Rein", true, false, "Hanoda", "Rein", "HanoMori"},
                      RoadCase{"bHanoda", "Amulet", true, false, "Hanoda", "Amulet", "HanoSiro"},
                      RoadCase{"bRain", "Hanoda", true, true, "Hanoda", "Rein", "HanoMori"},
                      RoadCase{"bRain", "Elwind", true, false, "Rein", "Elwind", "MoriElf"},
                      RoadCase{"bElwind", "Rein", true, true, "Rein", "Elwind", "MoriElf"},
                      RoadCase{"bElwind", "Shinen", true, false, "Elwind", "Shinen", "ElfAna"},
                      RoadCase{"bShinen", "Elwind", true, true, "Elwind", "Shinen", "ElfAna"},
                      RoadCase{"bShinen", "Hanoda", true, true, "Elwind", "Shinen", "ElfAna"},
                      RoadCase{"bAmulet", "Hanoda", true, true, "Hanoda", "Amulet", "HanoSiro"},
                      RoadCase{"bAmulet", "Tou", true, false, "Amulet", "Tou", "SiroTou"},
                      RoadCase{"bTower", "Amulet", true, true, "Amulet", "Tou", "SiroTou"},
                      RoadCase{"bTower", "Elwind", true, true, "Amulet", "Tou", "SiroTou"},
                      RoadCase{"bHanoda", "Elwind", false, false, "", "", ""},
                      RoadCase{"bRain", "Amulet", false, false, "", "", ""},
                      RoadCase{"bElwind", "Hanoda", false, false, "", "", ""},
                      RoadCase{"bAmulet", "Rein", false, false, "", "", ""}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.item, "From", c.from); }));

// --- The board's economy news ---

TEST_F(FacilityTest, TheEconomyItemTellsTheMonth) {
    struct Case {
        Long economy;
        const char* line;
    };
    // Each of the three economy values must write its own line, leave the menu unlocked and stay
    // at the board. Streaming c.economy tags any failure with the value.
    for (const Case& c : {Case{EconomyStable, "今月の景気は安定しています"}, Case{EconomySlump, "今月は不景気のようです"},
                          Case{EconomyBoom, "今月は好景気のようです"}}) {
        g().EconomyValue = c.economy;
        g().Call("frmBoard.bEconomy_Click");
        EXPECT_EQ(Bar(), c.line) << c.economy;
        EXPECT_FALSE(g().MenuLocked) << c.economy;
        EXPECT_TRUE(g().AtBoard) << c.economy;
    }
}

// --- The park's people: the figure drawn for each row ---

struct PersonCase {
    const char* town;
    // Written to GameCleared before boarding.
    bool cleared;
    bool ghost;  // the queen's quest runs and the ghost walks
    // Row selected in the park's list, counted from 1.
    int row;
    // Expected VisitorSprite after the offer.
    Long sprite;
};

class ParkFigures : public FacilityTest, public ::testing::WithParamInterface<PersonCase> {};

TEST_P(ParkFigures, StandBesideTheHeroineWhenChosen) {
    const PersonCase& c = GetParam();
    g().GameCleared = c.cleared;
    // NoaFlg[6] is 1 or 0 here.
    g().NoaFlg[6] = c.ghost ? 1 : 0;
    Board(c.town);
    Enter("bHiroba");
    Select(c.row);
    // Buying on the chosen row must leave an offer pending and draw that person's figure.
    W().cmdBuy_Click();
    EXPECT_TRUE(g().OfferPending);
    EXPECT_EQ(g().VisitorSprite, c.sprite);
}

// The last Elwind cases show that the ghost takes row 6. Without it, row 6 gives 29, the figure of
// row 7 with the ghost. Clearing the game does not remove the ghost's row.
INSTANTIATE_TEST_SUITE_P(
    Park, ParkFigures,
    ::testing::Values(PersonCase{"Hanoda", true, false, 1, 70}, PersonCase{"Hanoda", true, false, 2, 148},
                      PersonCase{"Hanoda", true, false, 3, 53}, PersonCase{"Hanoda", true, false, 4, 133},
                      PersonCase{"Hanoda", true, false, 5, 67}, PersonCase{"Hanoda", true, false, 6, 184},
                      PersonCase{"Hanoda", true, false, 7, 0}, PersonCase{"Amulet", true, true, 1, 11},
                      PersonCase{"Amulet", true, true, 2, 21}, PersonCase{"Amulet", true, true, 3, 49},
                      PersonCase{"Amulet", true, true, 4, 156}, PersonCase{"Amulet", true, true, 5, 162},
                      PersonCase{"Amulet", true, true, 6, 182}, PersonCase{"Elwind", true, true, 1, 65},
                      PersonCase{"Elwind", true, true, 2, 63}, PersonCase{"Elwind", true, true, 3, 61},
                      PersonCase{"Elwind", true, true, 4, 47}, PersonCase{"Elwind", true, true, 5, 3},
                      PersonCase{"Elwind", true, true, 6, 186}, PersonCase{"Elwind", true, true, 7, 29},
                      PersonCase{"Elwind", true, false, 6, 29}, PersonCase{"Elwind", false, true, 6, 186}),
    q::test::NameBy([](const auto& c) {
        using namespace q::test;
        // The name carries town, row and a word for each flag that is set.
        return Name(c.town, "Row", c.row, Flag{c.cleared, "Cleared"}, Flag{c.ghost, "Ghost"});
    }));

// --- The hotel's rooms: name, note, time of the stay, souvenir ---

struct RoomCase {
    int row;
    const char* name;
    const char* note;
    // Time the stay must advance, in the day*100+time measure used by the test.
    Long units;
    Long souvenir;  // -1 none
};

class HotelRooms : public FacilityTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(HotelRooms, RestForTheirTimeAndLeaveTheirSouvenir) {
    const RoomCase& c = GetParam();
    // Level, gold and start time are fixed so every room can be paid for and the elapsed time is
    // comparable across rows.
    g().MyLevel = 10;
    g().MyGold = 100000;
    g().NowTime = 20;
    // Encodes the clock as day*100+time. Half a day then adds 50 and a full day 100, as the cases
    // expect.
    const Long start = g().NowDay * 100 + g().NowTime;
    Board("Elwind");
    Enter("bHotel");
    EXPECT_EQ(Cell(c.row, 0), c.name);
    EXPECT_EQ(Cell(c.row, 2), c.note);
    // Orders one stay on the row and answers the confirmation with Y.
    Deal(c.row, "1", vbKeyY);
    EXPECT_EQ(g().NowDay * 100 + g().NowTime - start, c.units);
    // Of items 12, 1 and 2, only the room's souvenir may be in the sack, once. With souvenir -1,
    // all three must be absent.
    for (Long item : {12, 1, 2}) EXPECT_EQ(InSack(item), item == c.souvenir ? 1 : 0) << item;
}

INSTANTIATE_TEST_SUITE_P(
    Hotel, HotelRooms,
    ::testing::Values(RoomCase{1, "スッポンの間(半日)", "半日泊まって全回復！", 50, -1},
                      RoomCase{2, "スッポンの間(一日)", "ゆったりと一日泊まって全回復！【干し肉】のお土産付", 100, 12},
                      RoomCase{3, "月の間(半日)", "半日泊まって全回復！【体力の花】のお土産付", 50, 1},
                      RoomCase{4, "月の間(一日)", "ゆったりと一日泊まって全回復！【体力の実】のお土産付", 100, 2}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Row", c.row); }));

// --- The fortune teller's readings ---

enum class Topic { Arm, Jewel, Noah };

struct ReadingCase {
    Topic topic;
    Long place;   // the arm's area, the monster's place, or the Noah piece
    Long rarity;  // the arm's rarity or the monster's rate
    const char* line;
};

class FortuneReadings : public FacilityTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(FortuneReadings, TellThePlaceAndTheRarity) {
    const ReadingCase& c = GetParam();
    // Every NoaFlg entry and every arm and jewel list flag is set, so the single entry each topic
    // clears is the only candidate for a reading. That is why the lines name No.1.
    g().FortuneFlg = FortuneFinished;
    g().MyGold = 100000;
    SetSack({{28, 1}});
    g().NoaFlg = {1, 1, 1, 1, 1, 1, 1};
    for (auto& a : g().AllArms) a.LArmsList = true;
    for (auto& j : g().AllGyoku) j.LGyokuList = true;
    int row = 0;
    switch (c.topic) {
    case Topic::Arm:
        g().AllArms[0].LArmsList = false;
        g().AllArms[0].Area = c.place;
        g().AllArms[0].Rarity = c.rarity;
        row = 1;
        break;
    case Topic::Jewel:
        g().AllGyoku[0].LGyokuList = false;
        // The jewel reading takes its place and rate from monster 0, paired here with jewel 0.
        g().AllMonster[0].Place = c.place;
        g().AllMonster[0].Rate = c.rarity;
        row = 2;
        break;
    case Topic::Noah:
        // Clears just the piece this case asks about. The expected lines map pieces 0 to 5 to
        // helmet, shoes, shield, sword, mantle and armour.
        g().NoaFlg[size_t(c.place)] = 0;
        row = 3;
        break;
    }
    Board("Amulet");
    Enter("bFortune");
    Draws({Pick(0, 1)});
    // The row picks the topic: 1 arms, 2 jewels, 3 Noah pieces.
    Deal(row, "1", vbKeyY);
    EXPECT_EQ(Bar(), c.line);
}

// Rarity 3 expects the line to end right after the place. Arm place 8 and jewel place 8 give the
// monster lines; arm place 9 gives the special-deed line.
INSTANTIATE_TEST_SUITE_P(
    Fortune, FortuneReadings,
    ::testing::Values(
        ReadingCase{Topic::Arm, 0, 0, "占いババ：うぅむ…。No.1の武具はハノダ－森間で普通に見かける武具のようじゃな"},
        ReadingCase{Topic::Arm, 1, 1, "占いババ：うぅむ…。No.1の武具は森－エルフ間でたまに見かける武具のようじゃな"},
        ReadingCase{Topic::Arm, 2, 2, "占いババ：うぅむ…。No.1の武具はエルフ－洞窟間でごく稀に見かける武具のようじゃな"},
        ReadingCase{Topic::Arm, 3, 3, "占いババ：うぅむ…。No.1の武具は洞窟で"},
        ReadingCase{Topic::Arm, 4, 0, "占いババ：うぅむ…。No.1の武具はハノダ－城間で普通に見かける武具のようじゃな"},
        ReadingCase{Topic::Arm, 5, 1, "占いババ：うぅむ…。No.1の武具は城－塔間でたまに見かける武具のようじゃな"},
        ReadingCase{Topic::Arm, 6, 2, "占いババ：うぅむ…。No.1の武具は塔でごく稀に見かける武具のようじゃな"},
        ReadingCase{Topic::Arm, 7, 0, "占いババ：うぅむ…。No.1の武具は洞窟間で普通に見かける武具のようじゃな"},
        ReadingCase{Topic::Arm, 8, 1, "占いババ：うぅむ…。No.1の武具はモンスターが持っているようじゃ"},
        ReadingCase{Topic::Arm, 9, 0, "占いババ：うぅむ…。No.1の武具は……。何か特別なことをすると手に入るかもしれんの"},
        ReadingCase{Topic::Jewel, 0, 0, "占いババ：うぅむ…。No.1の玉はハノダ－森間で普通に見かけるモンスターのようじゃな"},
        ReadingCase{Topic::Jewel, 1, 1, "占いババ：うぅむ…。No.1の玉は森－エルフ間でたまに見かけるモンスターのようじゃな"},
        ReadingCase{Topic::Jewel, 2, 2, "占いババ：うぅむ…。No.1の玉はエルフ－洞窟間でごく稀に見かけるモンスターのようじゃな"},
        ReadingCase{Topic::Jewel, 3, 0, "占いババ：うぅむ…。No.1の玉は洞窟で普通に見かけるモンスターのようじゃな"},
        ReadingCase{Topic::Jewel, 4, 1, "占いババ：うぅむ…。No.1の玉はハノダ－城間でたまに見かけるモンスターのようじゃな"},
        ReadingCase{Topic::Jewel, 5, 2, "占いババ：うぅむ…。No.1の玉は城－塔間でごく稀に見かけるモンスターのようじゃな"},
        ReadingCase{Topic::Jewel, 6, 3, "占いババ：うぅむ…。No.1の玉は塔で"},
        ReadingCase{Topic::Jewel, 7, 0, "占いババ：うぅむ…。No.1の玉は洞窟で普通に見かけるモンスターのようじゃな"},
        ReadingCase{Topic::Jewel, 8, 1, "占いババ：うぅむ…。No.1の玉は特別なモンスターのようじゃ"},
        ReadingCase{Topic::Noah, 0, 0, "占いババ：うぅむ…。ノアの兜のありかは…。ネクザスの塔が見えるぞよ"},
        ReadingCase{Topic::Noah, 1, 0, "占いババ：うぅむ…。ノアの靴のありかは…。鉄を叩く音が聞える場所じゃ"},
        ReadingCase{Topic::Noah, 2, 0, "占いババ：うぅむ…。ノアの盾のありかは…。物を交換すると良いかもな"},
        ReadingCase{Topic::Noah, 3, 0, "占いババ：うぅむ…。ノアの剣のありかは…。家に土産を持って帰る者が鍵じゃ"},
        ReadingCase{Topic::Noah, 4, 0, "占いババ：うぅむ…。ノアのマントのありかは…。口の悪い者に沢山貢げば…あるいは"},
        ReadingCase{Topic::Noah, 5, 0, "占いババ：うぅむ…。ノアの鎧のありかは…。浮ばれぬ者の声を聞け！"}),
    q::test::NameBy([](const auto& c) {
        using namespace q::test;
        const char* topic = c.topic == Topic::Arm ? "Arm" : c.topic == Topic::Jewel ? "Jewel" : "Noah";
        // The name joins the topic word, the place and the rarity.
        return Name(topic, c.place, "Rarity", c.rarity);
    }));

// --- The month's factor taken to whole Karim ---
//
// A facility's list price times 0.9 or 1.1 goes to the nearest whole Karim,
// halves to the even neighbour. The built-in prices never fall on a half, so
// each case sets the price of one row: 5 and 15 at 0.9 make 4.5 and 13.5 (4
// and 14; cutting gives 13, rounding halves up gives 5), 5 and 15 at 1.1
// make 5.5 and 16.5 (6 and 16), 3 at 0.9 makes 2.7 (3, not 2).

enum class Lister { Item, House, Carpenter, Smith };

struct FactorCase {
    Lister lister;
    // Price written into the table before entering, so rounding halves can be forced.
    Long listPrice;
    Long economy;
    // Expected text of column 1, the price, after the month's factor.
    const char* shown;
};

class MonthFactor : public FacilityTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(MonthFactor, TakesThePriceToTheNearestKarimHalvesToEven) {
    const FactorCase& c = GetParam();
    g().EconomyValue = c.economy;
    // 1000 Karim covers any of the small prices set here, so the item deal goes through.
    g().MyGold = 1000;
    // The item shop and the smith show the changed entry on row 1; the house and carpenter lists
    // show entry 1 on row 2.
    int row = 1;
    switch (c.lister) {
    case Lister::Item:  // Hanoda's first good, 体力の種
        g().AllItem[0].Price = c.listPrice;
        Enter("bItem");
        break;
    case Lister::House:  // 盗難警備(1)
        g().ShopSellHouse[1].SLHousePrice = c.listPrice;
        Enter("bHouse");
        row = 2;
        break;
    case Lister::Carpenter:  // 店増築(１)
        g().CarpenSell[1].Price = c.listPrice;
        Enter("bCarpenter");
        row = 2;
        break;
    case Lister::Smith:  // ローズウィップ
        g().SmithSell[0].Price = c.listPrice;
        // KajiyaFlg is set before entering the smith, together with the price.
        g().KajiyaFlg = 1;
        Enter("bSmith");
        break;
    }
    EXPECT_EQ(Cell(row, 1), c.shown);
    // Only the item shop goes on to test that the deal charges the shown price.
    if (c.lister != Lister::Item) return;
    // The deal charges what the row shows.
    Deal(row, "1", vbKeyY);
    // The shown text is parsed back to a number. For example, 15 in a slump shows "14", leaving
    // 986 gold.
    EXPECT_EQ(g().MyGold, 1000 - std::stol(c.shown));
    // AllItem[0] is the good whose price was changed, so exactly one of it must now be in the
    // sack.
    EXPECT_EQ(InSack(0), 1);
}

// Stable 15 checks that the factor 1.0 leaves the price alone. The house, carpenter and smith
// repeat the halves at 0.9 and 16.5 at 1.1.
INSTANTIATE_TEST_SUITE_P(
    Facilities, MonthFactor,
    ::testing::Values(FactorCase{Lister::Item, 5, EconomySlump, "4"}, FactorCase{Lister::Item, 15, EconomySlump, "14"},
                      FactorCase{Lister::Item, 5, EconomyBoom, "6"}, FactorCase{Lister::Item, 15, EconomyBoom, "16"},
                      FactorCase{Lister::Item, 3, EconomySlump, "3"}, FactorCase{Lister::Item, 15, EconomyStable, "15"},
                      FactorCase{Lister::House, 5, EconomySlump, "4"}, FactorCase{Lister::House, 15, EconomySlump, "14"},
                      FactorCase{Lister::House, 15, EconomyBoom, "16"},
                      FactorCase{Lister::Carpenter, 5, EconomySlump, "4"},
                      FactorCase{Lister::Carpenter, 15, EconomySlump, "14"},
                      FactorCase{Lister::Carpenter, 15, EconomyBoom, "16"},
                      FactorCase{Lister::Smith, 5, EconomySlump, "4"}, FactorCase{Lister::Smith, 15, EconomySlump, "14"},
                      FactorCase{Lister::Smith, 15, EconomyBoom, "16"}),
    q::test::NameBy([](const auto& c) {
        using namespace q::test;
        // Maps the lister to a word for the test name.
        const char* who = c.lister == Lister::Item        ? "Item"
                          : c.lister == Lister::House     ? "House"
                          : c.lister == Lister::Carpenter ? "Carpenter"
                                                          : "Smith";
        return Name(who, c.listPrice, "Economy", c.economy);
    }));

}  // namespace
}  // namespace q
