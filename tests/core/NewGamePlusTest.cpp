#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Fixture.h"
#include "core/InitGame.h"
#include "core/StateColumns.h"

namespace q {
namespace {

// What a start gives each variable, written out one by one: a new game's
// values, and what the restart after a clear keeps of the finished game and
// what it starts afresh. The restart keeps the heroine's level, experience,
// maxima (filled up again), attack, defence and speed, the capacities, the
// wood, the land, the jewels handed in, the cleared flag and the settings;
// money, fame, the calendar, the story, the contracts, the shares, the
// balance, the counters and the four inventories start over.
struct PlusRow {
    const char* name;
    const char* finished;  // what the finished game left
    const char* fresh;     // what a new game gives (null: a new game leaves it)
    const char* after;     // what the restart gives
    bool kept;             // the finished game's value (or its maximum) carries over
};

constexpr PlusRow kPlusRows[] = {
    // The heroine
    {"MyLevel", "40", "1", "40", true},
    {"MyNowEx", "1234", "0", "1234", true},
    {"MyMaxEx", "5000", "30", "5000", true},
    {"MyMaxHp", "900", "35", "900", true},
    {"MyNowHp", "10", "35", "900", true},
    {"MyMaxBody", "150", "100", "150", true},
    {"MyNowBody", "3", "100", "150", true},
    {"MyMaxWater", "160", "100", "160", true},
    {"MyNowWater", "4", "100", "160", true},
    {"MyAt", "300", "7", "300", true},
    {"MyDi", "250", "5", "250", true},
    {"MySp", "200", "4", "200", true},
    {"UpValue", "6", "2", "6", true},
    {"MyGold", "123456", "300", "300", false},
    {"MyFame", "4000", "10", "10", false},
    {"Condition(0)", "5", "0", "0", false},
    {"Condition(8)", "7", "0", "0", false},
    // Capacities, wood, land and collections
    {"NowMaxShop", "220", "20", "220", true},
    {"NowMaxStock", "330", "30", "330", true},
    {"NowMaxBag", "150", "20", "150", true},
    {"NowMaxSack", "50", "10", "50", true},
    {"WoodNum", "777", "0", "777", true},
    {"ShopHaveHouse(0).HLHouseNum", "3", "0", "3", true},
    {"ShopHaveHouse(0).HLHouseTime", "2", "0", "2", true},
    {"CarpenOrder(0)", "1", "0", "1", true},
    {"CarpenOrder(2)", "1", "0", "1", true},
    {"HaveGyokuNum", "40", "0", "40", true},
    {"BankNumber", "12", "0", "12", true},
    {"SpecialFlg(0)", "30", "0", "30", true},
    {"SpecialFlg(1)", "600", "0", "600", true},
    {"GameCleared", "True", "False", "True", true},
    {"ValuableItem(2)", "True", nullptr, "True", true},
    // Settings
    {"MonsNothing", "True", "False", "True", true},
    {"AutoNext", "True", "False", "True", true},
    {"AutoNextChange", "1", "0", "1", true},
    {"FrontFLG", "False", "True", "False", true},
    {"SpeedFlg", "2", "1", "2", true},
    {"DBUFLG", "False", "True", "False", true},
    {"OnceStop", "True", "False", "True", true},
    {"Stepping", "True", "False", "True", true},
    {"LeftMode", "True", "False", "True", true},
    {"LeftModeChange", "1", "0", "1", true},
    {"SpeedInterval", "1000", "500", "1000", true},
    {"AutoWait", "3000", "2000", "3000", true},
    // The calendar
    {"NowYear", "3055", "3050", "3050", false},
    {"NowMonth", "11", "4", "4", false},
    {"NowDay", "23", "1", "1", false},
    {"NowTime", "77", "1", "1", false},
    {"EconomyValue", "2", "0", "0", false},
    // The story
    {"Warasibe", "14", "0", "0", false},
    {"ClearFlg", "1", "0", "0", false},
    {"TorolFlg", "True", "False", "False", false},
    {"FieldLevel", "2", "0", "0", false},
    {"AnaSpot(29)", "True", "False", "False", false},
    {"TouSpot(9)", "True", "False", "False", false},
    {"BossOK(12)", "True", "False", "False", false},
    {"ValuableItem(0)", "True", "False", "False", false},
    {"ValuableItem(1)", "True", "False", "False", false},
    {"GyokuFlg", "1", "0", "0", false},
    {"FortuneFlg", "1", "0", "0", false},
    {"CarpenFlg", "1", "0", "0", false},
    {"KajiyaFlg", "1", "0", "0", false},
    {"MizuumiFlg", "1", "0", "0", false},
    {"NoaFlg(6)", "17", "0", "0", false},
    {"GhostFlg(1)", "1", "0", "0", false},
    {"MegamiFlg", "1", "0", "0", false},
    {"BuyGyokuNum", "0", "1", "1", false},
    {"NowRequest", "2", "0", "0", false},
    {"CloseOrder", "1", "0", "0", false},
    {"OderNG", "1", "0", "0", false},
    // No theft or fire waits in the first month of the restart; a new game
    // schedules one of them.
    {"RobberyDay(0)", "12", nullptr, "0", false},
    {"RobberyDay(1)", "3", nullptr, "0", false},
    {"FireDay(0)", "9", nullptr, "0", false},
    {"FireDay(1)", "2", nullptr, "0", false},
    // Contracts, shares and the balance
    {"ShopHaveHouse(1).HLHouseTime", "20", "0", "0", false},
    {"ShopHaveHouse(2).HLHouseTime", "20", "0", "0", false},
    {"ShopHaveHouse(3).HLHouseNum", "500", "0", "0", false},
    {"ShopHaveHouse(4).HLHouseNum", "99999", "0", "0", false},
    // Counters
    {"EnemyCount", "10", "0", "0", false},
    {"EscapeCount", "11", "0", "0", false},
    {"DieCount", "12", "0", "0", false},
    {"SellCount", "13", "0", "0", false},
    {"BuyCount", "14", "0", "0", false},
    {"DeclineCount", "15", "0", "0", false},
    {"DealingCount", "16", "0", "0", false},
    // The four inventories start as a new game's
    {"HaveShop", "4", "0", "0", false},
    {"HaveShopNum", "9", "0", "0", false},
    {"HaveStock", "7", "3", "3", false},
    {"HaveStockNum", "40", "6", "6", false},
    {"HaveBag", "5", "0", "0", false},
    {"HaveBagNum", "30", "0", "0", false},
    {"HaveSack", "20", "3", "3", false},
    {"MySack(0).HHaveSackNo", "5", "0", "0", false},
    {"MySack(0).HHaveSackNum", "2", "3", "3", false},
    {"MySack(0).HHaveGyoku", "True", "False", "False", false},
    {"MySack(1).HHaveSackNo", "40", "9", "9", false},
    {"MySack(2).HHaveSackNo", "41", "12", "12", false},
    {"MyStockArms(1).SStockArmsNo", "300", "1", "1", false},
    {"MyStockArms(2).SStockArmsNum", "9", "2", "2", false},
};

class NewGamePlusTest : public test::GameTest {
protected:
    static std::string Normal(std::string_view text) { return FormatValue(ParseValue(std::string(text))); }
    std::string Get(const char* name) { return FormatValue(g().vars.get(g(), name)); }

    // A finished game: every row at its finished value, then a start.
    void FinishAndStart(bool plus) {
        InitGame(g());
        for (const PlusRow& r : kPlusRows) g().vars.set(g(), r.name, ParseValue(r.finished));
        g().LoadingGame = plus;
        InitGame(g());
    }
};

TEST_F(NewGamePlusTest, KeepsTheHeroineAndHerCollectionsAndStartsTheRestAfresh) {
    FinishAndStart(true);
    for (const PlusRow& r : kPlusRows) EXPECT_EQ(Get(r.name), Normal(r.after)) << r.name;
}

TEST_F(NewGamePlusTest, ANewGameStartsEverythingAfresh) {
    FinishAndStart(false);
    for (const PlusRow& r : kPlusRows) {
        if (r.fresh) {
            EXPECT_EQ(Get(r.name), Normal(r.fresh)) << r.name;
        }
    }
    const bool theft = g().RobberyDay[0] != 0;
    const auto& incident = theft ? g().RobberyDay : g().FireDay;
    const auto& other = theft ? g().FireDay : g().RobberyDay;
    EXPECT_GE(incident[0], 1);
    EXPECT_LE(incident[0], 30);
    EXPECT_EQ(incident[1], 0);
    EXPECT_EQ(other[0], 0);
    EXPECT_EQ(other[1], 0);
}

// The state table, which the save files and the start read too, says the
// same as the rows above: a kept variable is kept (or filled from its
// maximum), a reset one takes a value.
TEST_F(NewGamePlusTest, TheStateTableSaysWhatTheRestartKeeps) {
    for (const PlusRow& r : kPlusRows) {
        const std::string name = r.name;
        const std::string whole = name.substr(0, name.find('('));
        const StateColumn* row = nullptr;
        for (const StateColumn& c : StateColumns())
            if (c.name == name || (!row && c.name == whole)) row = &c;
        ASSERT_NE(row, nullptr) << name;
        const ColumnKind kind = row->plus.kind;
        const bool kept = kind == ColumnKind::Kept || kind == ColumnKind::Copy;
        EXPECT_EQ(kept, r.kept) << name;
        if (!r.kept) {
            EXPECT_NE(kind, ColumnKind::NotSet) << name;
        }
    }
}

// The tables' own state: asking prices and listed arms, recipes, jewels
// handed in and the own shop stay; of the valuables only 14-20, 22-26 and 28.
TEST_F(NewGamePlusTest, KeepsPricesListsRecipesJewelsAndSomeValuables) {
    InitGame(g());
    g().AllArms[400].LArmsList = true;
    g().AllArms[400].LArmsSetPrice = 77;
    g().AllArms[1].LArmsList = false;
    g().AllArms[2].LArmsSetPrice = 5;
    g().AllGyoku[10].LGyokuList = true;
    g().SmithSell[4].SLSmithRecipe = true;
    g().CarpenSell[0].SLCarpenOk = true;
    for (auto& key : g().AllKey) key.LKeyList = true;
    g().LoadingGame = true;
    InitGame(g());

    EXPECT_TRUE(g().AllArms[400].LArmsList);
    EXPECT_EQ(g().AllArms[400].LArmsSetPrice, 77);
    EXPECT_FALSE(g().AllArms[1].LArmsList);
    EXPECT_EQ(g().AllArms[2].LArmsSetPrice, 5);
    EXPECT_FALSE(g().AllArms[3].LArmsList);
    EXPECT_TRUE(g().AllGyoku[10].LGyokuList);
    EXPECT_TRUE(g().SmithSell[4].SLSmithRecipe);
    EXPECT_TRUE(g().CarpenSell[0].SLCarpenOk);
    for (int i = 0; i <= 28; ++i) {
        const bool kept = (i >= 14 && i <= 20) || (i >= 22 && i <= 26) || i == 28;
        EXPECT_EQ(g().AllKey[size_t(i)].LKeyList, kept) << "valuable " << i;
    }
}

}  // namespace
}  // namespace q
