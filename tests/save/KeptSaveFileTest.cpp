// A save file written by an earlier build, kept in the tree: every later
// build must continue it. Its values are checked as the literals the game
// was set to when it was written, never as anything the code works out, so
// a change of the cipher's table or of a column that the tests of the day
// would not see (they write and read with the same code) shows here.
//
// fixtures/Quorvane_1.dat was written once, with the build of commit
// 10eba9f (the cipher table 剣盾槍斧弓鎧兜杖鎚矢刀), by the disabled case
// KeptSaveFile.DISABLED_WriteTheFixture below:
//   QUORVANE_WRITE_SAVE_FIXTURE=DIR tests/save/save_tests --gtest_also_run_disabled_tests
//     --gtest_filter=KeptSaveFile.DISABLED_WriteTheFixture
// which sets up the game of FixtureGame over a new game and saves it as file
// 1 (SaveGame with Slot 0). Its noise numbers are whatever that run drew.
// Never write the kept file anew: it stands for the files players already
// have. A change of the format that is meant needs a new file beside it,
// and this one must still load.
#include <cstdlib>

#include "SaveFixture.h"
#include "core/Startup.h"
#include "core/frmOpen.h"

namespace q::test {
namespace {

namespace fs = std::filesystem;

const fs::path KeptFile = fs::path(QUORVANE_SAVE_FIXTURES) / "Quorvane_1.dat";

// The game the kept file was written from: a new game (NewGameState) with
// these fields set, each away from its new-game value, with digits that
// differ from field to field.
void FixtureGame(Game& g) {
    NewGameState(g);
    // Line 1.
    g.FieldLevel = 2;
    g.NowTime = 47;
    g.NowYear = 3061;
    g.NowMonth = 8;
    g.NowDay = 23;
    g.MyLevel = 38;
    g.MyMaxEx = 271828;
    g.MyNowEx = 161803;
    g.MyMaxHp = 5937;
    g.MyNowHp = 4682;
    g.MyMaxBody = 864;
    g.MyNowBody = 579;
    g.MyMaxWater = 735;
    g.MyNowWater = 246;
    g.MyFame = 1357;
    g.MyGold = 314159265;
    g.MyAt = 408;
    g.MyDi = 297;
    g.MySp = 156;
    g.UpValue = 6;
    g.Warasibe = 10;
    g.ClearFlg = 7;
    // Line 2.
    g.GameCleared = true;
    g.EnemyCount = 4812;
    g.EscapeCount = 73;
    g.DieCount = 5;
    g.SellCount = 2468;
    g.BuyCount = 1369;
    g.DeclineCount = 142;
    g.DealingCount = 3910;
    for (int i : {2, 3, 17}) g.AnaSpot[size_t(i)] = true;
    for (int i : {4, 8}) g.TouSpot[size_t(i)] = true;
    g.ValuableItem = {false, true, true};
    for (int i : {1, 6, 9}) g.BossOK[size_t(i)] = true;
    g.FireDay = {14, 1};
    g.RobberyDay = {26, 2};
    g.SpecialFlg = {305, 87};
    g.BuyGyokuNum = 1;
    g.CarpenOrder = {2, 150, 2500};
    // Line 3.
    g.FieldName = "Elwind";
    g.GyokuFlg = 1;
    g.FortuneFlg = 4;
    g.CarpenFlg = 2;
    g.KajiyaFlg = 3;
    g.MizuumiFlg = 1;
    g.EconomyValue = 1;
    g.CloseOrder = 0;
    g.OderNG = 1;
    g.NoaFlg = {1, 0, 1, 0, 0, 1, 23};
    g.GhostFlg = {1, 34};
    g.BankNumber = 3;
    g.MegamiFlg = 1;
    g.TorolFlg = true;
    // Line 4.
    g.MonsNothing = false;
    g.AutoNext = true;
    g.OnceStop = true;
    g.Stepping = false;
    g.FrontFLG = true;
    g.DBUFLG = false;
    g.SpeedFlg = 2;
    // Line 5.
    g.NowMaxShop = 120;
    g.NowMaxStock = 480;
    g.NowMaxBag = 60;
    g.NowMaxSack = 25;
    g.WoodNum = 4321;
    g.HaveSack = 3;
    g.MySack[0] = {5, 4, false};
    g.MySack[1] = {17, 2, false};
    g.MySack[2] = {63, 1, true};
    g.HaveBag = 2;
    g.MyBag[0] = {123, 7};
    g.MyBag[1] = {45, 12};
    g.HaveBagNum = 19;
    g.HaveShop = 3;
    g.MyShopArms[0] = {210, 3};
    g.MyShopArms[1] = {7, 15};
    g.MyShopArms[2] = {388, 1};
    g.HaveShopNum = 19;
    g.HaveStock = 2;
    g.MyStockArms[0] = {96, 140};
    g.MyStockArms[1] = {301, 25};
    g.HaveStockNum = 165;
    g.NowRequest = 2;
    g.MyRequestArms[0] = {77, 4, 6};
    g.MyRequestArms[1] = {419, 1, -2};
    // Line 6.
    for (int i : {1, 7, 13}) g.SmithSell[size_t(i)].SLSmithRecipe = true;
    for (int i : {2, 5, 9}) g.CarpenSell[size_t(i)].SLCarpenOk = true;
    g.ShopSellHouse[9].SLHousePrice = 1087;
    g.ShopHaveHouse[HouseLand] = {2, 1};
    g.ShopHaveHouse[HouseTheftGuard] = {1, 17};
    g.ShopHaveHouse[HouseFireGuard] = {0, 0};
    g.ShopHaveHouse[HouseShares] = {4620, 0};
    g.ShopHaveHouse[HouseBank] = {-3075, 0};
    // Line 7.
    g.AllArms[0].LArmsSetPrice = 7777;
    g.AllArms[1].LArmsList = false;
    g.AllArms[2].LArmsSetPrice = 4096;
    g.AllArms[123].LArmsSetPrice = 98765;
    g.AllArms[123].LArmsList = true;
    g.AllArms[250].LArmsSetPrice = 3600000;
    g.AllArms[250].LArmsList = true;
    for (int i : {3, 11, 27}) g.AllKey[size_t(i)].LKeyList = true;
    for (int i : {0, 42, 63, 99}) g.AllGyoku[size_t(i)].LGyokuList = true;
    g.HaveGyokuNum = 4;
}

class KeptSaveFile : public SaveTest {
protected:
    // The kept file as file 1 of the game's folder.
    void Keep() {
        ASSERT_TRUE(fs::exists(KeptFile)) << KeptFile;
        fs::copy_file(KeptFile, File("Quorvane_1.dat"));
    }

    // Every value below is the literal FixtureGame set (or, for arm 499,
    // its price in the arms table: 2,400,000, unlisted).
    void ExpectTheKeptGame() {
        Game& s = g();
        // Line 1: the calendar and the heroine.
        EXPECT_EQ(s.FieldLevel, 2);
        EXPECT_EQ(s.NowTime, 47);
        EXPECT_EQ(s.NowYear, 3061);
        EXPECT_EQ(s.NowMonth, 8);
        EXPECT_EQ(s.NowDay, 23);
        EXPECT_EQ(s.MyLevel, 38);
        EXPECT_EQ(s.MyMaxEx, 271828);
        EXPECT_EQ(s.MyNowEx, 161803);
        EXPECT_EQ(s.MyMaxHp, 5937);
        EXPECT_EQ(s.MyNowHp, 4682);
        EXPECT_EQ(s.MyMaxBody, 864);
        EXPECT_EQ(s.MyNowBody, 579);
        EXPECT_EQ(s.MyMaxWater, 735);
        EXPECT_EQ(s.MyNowWater, 246);
        EXPECT_EQ(s.MyFame, 1357);
        EXPECT_EQ(s.MyGold, 314159265);
        EXPECT_EQ(s.MyAt, 408);
        EXPECT_EQ(s.MyDi, 297);
        EXPECT_EQ(s.MySp, 156);
        EXPECT_EQ(s.UpValue, 6);
        EXPECT_EQ(s.Warasibe, 10);
        EXPECT_EQ(s.ClearFlg, 7);
        // Line 2: counters, warp points, bosses, incidents.
        EXPECT_TRUE(s.GameCleared);
        EXPECT_EQ(s.EnemyCount, 4812);
        EXPECT_EQ(s.EscapeCount, 73);
        EXPECT_EQ(s.DieCount, 5);
        EXPECT_EQ(s.SellCount, 2468);
        EXPECT_EQ(s.BuyCount, 1369);
        EXPECT_EQ(s.DeclineCount, 142);
        EXPECT_EQ(s.DealingCount, 3910);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(s.AnaSpot[size_t(i)], i == 2 || i == 3 || i == 17) << "AnaSpot " << i;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(s.TouSpot[size_t(i)], i == 4 || i == 8) << "TouSpot " << i;
        EXPECT_EQ(s.ValuableItem, (std::array<bool, 3>{false, true, true}));
        for (int i = 0; i < 13; ++i) EXPECT_EQ(s.BossOK[size_t(i)], i == 1 || i == 6 || i == 9) << "BossOK " << i;
        EXPECT_EQ(s.FireDay, (std::array<Long, 2>{14, 1}));
        EXPECT_EQ(s.RobberyDay, (std::array<Long, 2>{26, 2}));
        EXPECT_EQ(s.SpecialFlg, (std::array<Long, 2>{305, 87}));
        EXPECT_EQ(s.BuyGyokuNum, 1);
        EXPECT_EQ(s.CarpenOrder, (std::array<Long, 3>{2, 150, 2500}));
        // Line 3: the place and the story.
        EXPECT_EQ(s.FieldName, "Elwind");
        EXPECT_EQ(s.GyokuFlg, 1);
        EXPECT_EQ(s.FortuneFlg, 4);
        EXPECT_EQ(s.CarpenFlg, 2);
        EXPECT_EQ(s.KajiyaFlg, 3);
        EXPECT_EQ(s.MizuumiFlg, 1);
        EXPECT_EQ(s.EconomyValue, 1);
        EXPECT_EQ(s.CloseOrder, 0);
        EXPECT_EQ(s.OderNG, 1);
        EXPECT_EQ(s.NoaFlg, (std::array<Long, 7>{1, 0, 1, 0, 0, 1, 23}));
        EXPECT_EQ(s.GhostFlg, (std::array<Long, 2>{1, 34}));
        EXPECT_EQ(s.BankNumber, 3);
        EXPECT_EQ(s.MegamiFlg, 1);
        EXPECT_TRUE(s.TorolFlg);
        // Line 4: the settings; slow speed sets the clock.
        EXPECT_FALSE(s.MonsNothing);
        EXPECT_TRUE(s.AutoNext);
        EXPECT_TRUE(s.OnceStop);
        EXPECT_FALSE(s.Stepping);
        EXPECT_TRUE(s.FrontFLG);
        EXPECT_FALSE(s.DBUFLG);
        EXPECT_EQ(s.SpeedFlg, 2);
        EXPECT_EQ(s.SpeedInterval, 1000);
        EXPECT_EQ(s.AutoWait, 3000);
        // Line 5: capacities and the five inventories.
        EXPECT_EQ(s.NowMaxShop, 120);
        EXPECT_EQ(s.NowMaxStock, 480);
        EXPECT_EQ(s.NowMaxBag, 60);
        EXPECT_EQ(s.NowMaxSack, 25);
        EXPECT_EQ(s.WoodNum, 4321);
        ASSERT_EQ(s.HaveSack, 3);
        EXPECT_EQ(std::tuple(s.MySack[0].HHaveSackNo, s.MySack[0].HHaveSackNum, s.MySack[0].HHaveGyoku),
                  std::tuple(5, 4, false));
        EXPECT_EQ(std::tuple(s.MySack[1].HHaveSackNo, s.MySack[1].HHaveSackNum, s.MySack[1].HHaveGyoku),
                  std::tuple(17, 2, false));
        EXPECT_EQ(std::tuple(s.MySack[2].HHaveSackNo, s.MySack[2].HHaveSackNum, s.MySack[2].HHaveGyoku),
                  std::tuple(63, 1, true));
        ASSERT_EQ(s.HaveBag, 2);
        EXPECT_EQ(std::pair(s.MyBag[0].HHaveBagNo, s.MyBag[0].HHaveBagNum), std::pair(123, 7));
        EXPECT_EQ(std::pair(s.MyBag[1].HHaveBagNo, s.MyBag[1].HHaveBagNum), std::pair(45, 12));
        EXPECT_EQ(s.HaveBagNum, 19);
        ASSERT_EQ(s.HaveShop, 3);
        EXPECT_EQ(std::pair(s.MyShopArms[0].SShopArmsNo, s.MyShopArms[0].SShopArmsNum), std::pair(210, 3));
        EXPECT_EQ(std::pair(s.MyShopArms[1].SShopArmsNo, s.MyShopArms[1].SShopArmsNum), std::pair(7, 15));
        EXPECT_EQ(std::pair(s.MyShopArms[2].SShopArmsNo, s.MyShopArms[2].SShopArmsNum), std::pair(388, 1));
        EXPECT_EQ(s.HaveShopNum, 19);
        ASSERT_EQ(s.HaveStock, 2);
        EXPECT_EQ(std::pair(s.MyStockArms[0].SStockArmsNo, s.MyStockArms[0].SStockArmsNum), std::pair(96, 140));
        EXPECT_EQ(std::pair(s.MyStockArms[1].SStockArmsNo, s.MyStockArms[1].SStockArmsNum), std::pair(301, 25));
        EXPECT_EQ(s.HaveStockNum, 165);
        ASSERT_EQ(s.NowRequest, 2);
        const auto& o = s.MyRequestArms;
        EXPECT_EQ(std::tuple(o[0].SRequestArmsNo, o[0].SRequestArmsNum, o[0].SRequestArmsDay), std::tuple(77, 4, 6));
        EXPECT_EQ(std::tuple(o[1].SRequestArmsNo, o[1].SRequestArmsNum, o[1].SRequestArmsDay), std::tuple(419, 1, -2));
        // Line 6: recipes, carpenter works, shares and money.
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(s.SmithSell[size_t(i)].SLSmithRecipe, i == 1 || i == 7 || i == 13) << "recipe " << i;
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(s.CarpenSell[size_t(i)].SLCarpenOk, i == 2 || i == 5 || i == 9) << "carpenter work " << i;
        EXPECT_EQ(s.ShopSellHouse[9].SLHousePrice, 1087);
        const auto& h = s.ShopHaveHouse;
        EXPECT_EQ(std::pair(h[HouseLand].HLHouseNum, h[HouseLand].HLHouseTime), std::pair(2, 1));
        EXPECT_EQ(std::pair(h[HouseTheftGuard].HLHouseNum, h[HouseTheftGuard].HLHouseTime), std::pair(1, 17));
        EXPECT_EQ(std::pair(h[HouseFireGuard].HLHouseNum, h[HouseFireGuard].HLHouseTime), std::pair(0, 0));
        EXPECT_EQ(std::pair(h[HouseShares].HLHouseNum, h[HouseShares].HLHouseTime), std::pair(4620, 0));
        EXPECT_EQ(std::pair(h[HouseBank].HLHouseNum, h[HouseBank].HLHouseTime), std::pair(-3075, 0));
        // Line 7: arms, valuables, jewels.
        EXPECT_EQ(std::pair(s.AllArms[0].LArmsSetPrice, s.AllArms[0].LArmsList), std::pair(7777, true));
        EXPECT_FALSE(s.AllArms[1].LArmsList);
        EXPECT_EQ(std::pair(s.AllArms[2].LArmsSetPrice, s.AllArms[2].LArmsList), std::pair(4096, true));
        EXPECT_EQ(std::pair(s.AllArms[123].LArmsSetPrice, s.AllArms[123].LArmsList), std::pair(98765, true));
        EXPECT_EQ(std::pair(s.AllArms[250].LArmsSetPrice, s.AllArms[250].LArmsList), std::pair(3600000, true));
        EXPECT_EQ(std::pair(s.AllArms[499].LArmsSetPrice, s.AllArms[499].LArmsList), std::pair(2400000, false));
        for (int i = 0; i < 29; ++i)
            EXPECT_EQ(s.AllKey[size_t(i)].LKeyList, i == 3 || i == 11 || i == 27) << "valuable " << i;
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(s.AllGyoku[size_t(i)].LGyokuList, i == 0 || i == 42 || i == 63 || i == 99) << "jewel " << i;
        EXPECT_EQ(s.HaveGyokuNum, 4);
    }
};

// The first line of the kept file, as FixtureGame gives it: file 1, look 2,
// the reserved 0, then line 1's fields from NowTime on; and its cipher form,
// worked out by hand from the save format as the known answers of SaveCipherTest.
TEST_F(KeptSaveFile, ItsFirstLineIsTheCipherOfTheCalendarAndTheHeroine) {
    const std::string plain =
        "00001" "00002" "0" "047" "03061" "08" "23" "38" "271828" "161803" "5937" "4682" "864" "579" "735" "246"
        "1357" "314159265" "408" "297" "156" "06" "10" "07";
    ASSERT_EQ(plain.size(), 85u);
    const std::string code =
        "矢剣矢剣鎚剣矢剣矢槍矢剣鎧杖矢斧矢兜鎚剣盾槍兜斧盾槍槍盾盾槍盾盾斧盾盾剣兜鎧剣斧槍弓斧鎚杖鎚斧弓"
        "弓杖剣杖兜鎧杖弓斧盾兜鎧槍斧鎚弓鎚鎧剣槍斧鎧鎧剣盾槍剣杖鎚鎧斧剣斧盾矢剣槍";
    const auto lines = StoredLines(ReadBytes(KeptFile));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], code);
    std::string decoded;
    EXPECT_TRUE(CipherLine(false, lines[0], decoded));
    EXPECT_EQ(decoded, plain);
}

TEST_F(KeptSaveFile, LoadsWithTheValuesItWasMadeWith) {
    Keep();
    g().FieldLevel = 0;  // no look waiting: the file's look counts
    ASSERT_TRUE(LoadGame(g(), 1));
    ExpectTheKeptGame();
}

// As the title's continue button of file 1 does: the game goes on at the
// board of the saved town.
TEST_F(KeptSaveFile, TheTitleContinuesIt) {
    Keep();
    StartProgram(g());
    frmOpen& title = *g().frmOpen.peek();
    ASSERT_TRUE(title.cmdContinue[1].Visible);
    title.cmdContinue[1].Click();
    EXPECT_FALSE(g().Ended());
    EXPECT_EQ(transcript.str().find("改造データの疑いがあります。"), std::string::npos);
    ASSERT_NE(g().StageForm, nullptr);
    EXPECT_EQ(g().StageForm->Name(), "frmEvent");  // the town board
    EXPECT_EQ(g().FieldName, "Elwind");
    EXPECT_EQ(g().MyGold, 314159265);
    EXPECT_EQ(g().ShopHaveHouse[HouseBank].HLHouseNum, -3075);
    EXPECT_EQ(std::tuple(g().NowYear, g().NowMonth, g().NowDay), std::tuple(3061, 8, 23));
}

// How the kept file was made; see the head of this file. Writes only into
// the folder QUORVANE_WRITE_SAVE_FIXTURE names, never into the tree.
TEST_F(KeptSaveFile, DISABLED_WriteTheFixture) {
    const char* out = std::getenv("QUORVANE_WRITE_SAVE_FIXTURE");
    if (!out) GTEST_SKIP() << "QUORVANE_WRITE_SAVE_FIXTURE names no folder";
    FixtureGame(g());
    SaveGame(g(), 0);
    ASSERT_EQ(g().SaveFailCount, 1);
    fs::copy_file(File("Quorvane_1.dat"), fs::path(out) / "Quorvane_1.dat", fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace q::test
