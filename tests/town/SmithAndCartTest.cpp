// The smith's recipes and the Noah shoes, and the cart office's rides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "FacilityFixture.h"
#include "core/Inventory.h"

namespace q {
namespace {

using test::FacilityTest;

constexpr Long Ore = 27;
constexpr Long Wood = 26;

// Fixture that puts the heroine on the Rein board with the smith already open: 100,000 gold, story
// stage 5 and a bag limit of 30, so each test changes only what it checks. Tests that want his
// first visit set KajiyaFlg back to KajiyaClosed before entering.
class SmithTest : public FacilityTest {
protected:
    SmithTest() {
        g().MyGold = 100000;
        g().Warasibe = 5;
        g().KajiyaFlg = KajiyaOpen;
        g().NowMaxBag = 30;
        Board("Rein");
    }
    // The smith's talk over, his window rebuilt with the button enabled.
    void Served() {
        // Tests set recipe papers, the economy and KajiyaFlg before calling this, because the list
        // read by Cell and List is reloaded from the game state at this point.
        Enter("bSmith");
        g().ReloadList = true;
        W().Form_Load();
    }
    // The list row of a recipe.
    int RowOf(Long recipe) {
        // Rows are 1-based up to Count(). A row matches when its Tag equals the recipe number as
        // text. A row whose product cell is the name of AllKey[1] is passed over even if its tag
        // matches.
        for (int r = 1; r <= List().Count(); ++r)
            if (List().Item(r).Tag == std::to_string(recipe) && Cell(r, 0) != g().AllKey[1].Name) return r;
        // On no match the test is marked failed but row 1 is returned, so the caller still gets a
        // valid index and its later checks still report.
        ADD_FAILURE() << "recipe " << recipe << " is not offered";
        return 1;
    }
};

// A closed smith at stage 3, with two pieces of wood in the sack, keeps one of them on entry. His
// talk runs with the buy button off and no row selected, and the click shows it continuing rather
// than ending.
TEST_F(SmithTest, HeTakesOnePieceOfWoodTheMomentHeIsVisited) {
    g().KajiyaFlg = KajiyaClosed;
    g().Warasibe = 3;
    SetSack({{Wood, 2}});
    Enter("bSmith");
    EXPECT_EQ(Bar(), "鍛冶屋：お、木材を拾ってきたか！ありがとよ。これで商売が始められる……");
    EXPECT_EQ(InSack(Wood), 1);
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(List().SelectedRows(), std::vector<int>{});
    Click();
    EXPECT_EQ(Bar(), "鍛冶屋：と、言いたい所なんだが、あんた鍛冶に必要な鉱物と元になる武具は持ってるか？");  // his talk goes on
}

// Without wood his talk is a single line that ends the story at once, so clicks cannot move it and
// the button stays off. Dropping to stage 2 and entering again shows that stage's different
// greeting.
TEST_F(SmithTest, WithoutWoodHeSendsHerAwayAndStaysClosed) {
    g().KajiyaFlg = KajiyaClosed;
    g().Warasibe = 3;
    Enter("bSmith");
    EXPECT_EQ(Bar(), "鍛冶屋：森で木材を拾ってきてくれ。頼んだぞ");
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    Click();
    Click();
    EXPECT_EQ(Bar(), "鍛冶屋：森で木材を拾ってきてくれ。頼んだぞ");  // no talk starts
    EXPECT_FALSE(W().cmdBuy.Enabled);
    g().Warasibe = 2;
    Leave();
    Enter("bSmith");
    EXPECT_EQ(Bar(), "鍛冶屋：ん？何だあんたは？客か？");
}

// Every recipe as the smith lists it: product, price, ore and the catalogue
// numbers (arm + 1) of the arms it needs. Rows 9 to 13 only once their
// paper was brought.
struct RecipeRow {
    // The row's Tag. The forged product's item number is 485 plus this, as the order tests check.
    Long recipe;
    const char* product;
    // The price as displayed at the stable economy, with a thousands comma.
    const char* price;
    // The ore taken from the sack, kept as text so it compares with the cell directly. The order
    // test parses it with stol.
    const char* ore;
    // Zero-based arm numbers. The list shows each one plus one, so 10 and 71 appear as (11) and
    // (72).
    std::vector<Long> needs;
};

// The table is a function-local static, built on first use and shared by the listing test and the
// order test. The order test indexes it by recipe number, so the rows must stay in order 0 to 14.
const std::vector<RecipeRow>& Recipes() {
    static const std::vector<RecipeRow> rows{
        {0, "ローズウィップ", "1,300", "2", {10, 71}},
        {1, "達人の包丁", "1,800", "3", {3, 11, 158}},
        {2, "怪獣の着ぐるみ", "1,000", "4", {91, 110, 290, 312}},
        {3, "アームストロング砲", "2,000", "4", {39, 44, 186, 297}},
        {4, "ダンシングスーツ", "1,000", "4", {12, 116, 216, 371}},
        {5, "賢者のマント", "1,000", "3", {123, 168, 212}},
        {6, "月夜のハープ", "1,000", "3", {236, 275, 378}},
        {7, "ミラクルソード", "3,000", "3", {348, 414, 426}},
        {8, "闇の刀", "3,000", "4", {83, 139, 189, 379}},
        {9, "戦慄の指揮棒", "3,000", "5", {47, 119, 130, 355, 373}},
        {10, "ゴージャスドレス", "5,000", "4", {132, 288, 302, 328}},
        {11, "法衣のマント", "5,000", "4", {332, 387, 401, 490}},
        {12, "風のマント", "2,000", "4", {5, 244, 298, 448}},
        {13, "光の刀", "10,000", "4", {249, 285, 407, 493}},
        {14, "黄道の剣", "30,000", "9", {411, 412, 418, 419, 422, 423, 429, 436, 437, 439, 440, 446}},
    };
    return rows;
}

// The number in the last parentheses of each required arm of the column
// (an arm's own name may hold parentheses too).
std::vector<Long> CatalogueNumbers(const std::string& column) {
    // The separator is a multi-byte string, so the loop steps past it by comma.size() rather than
    // by one.
    const std::string comma = "、";
    std::vector<Long> numbers;
    size_t start = 0;
    // The <= lets the last piece, which has no separator after it, be read once find fails. An
    // empty column therefore yields a single -1, and a trailing separator adds a -1.
    while (start <= column.size()) {
        size_t end = column.find(comma, start);
        if (end == std::string::npos) end = column.size();
        const std::string piece = column.substr(start, end - start);
        // rfind takes the last opening parenthesis, so an arm name with its own parentheses still
        // yields the trailing number. stol reads the digits and stops at the closing parenthesis:
        // a piece ending "(72)" gives 72, and a piece with no parenthesis gives -1.
        const size_t open = piece.rfind('(');
        numbers.push_back(open == std::string::npos ? -1 : std::stol(piece.substr(open + 1)));
        start = end + comma.size();
    }
    return numbers;
}

TEST_F(SmithTest, EveryRecipeIsListedWithItsPriceOreAndArms) {
    // The listing is checked twice, first without and then with the papers for recipes 9 to 13.
    // The test leaves after each pass so the second pass enters afresh.
    for (bool papers : {false, true}) {
        for (Long r = 9; r <= 13; ++r) g().SmithSell[size_t(r)].SLSmithRecipe = papers;
        Served();
        int row = 0;
        for (const RecipeRow& recipe : Recipes()) {
            // Without papers those five rows are absent, so the row counter skips them and recipe
            // 14 follows recipe 8 directly.
            if (!papers && recipe.recipe >= 9 && recipe.recipe <= 13) continue;
            ++row;
            // ASSERT ends the pass before Item or Cell would read past the end of the list.
            ASSERT_LE(row, List().Count()) << "papers " << papers;
            EXPECT_EQ(List().Item(row).Tag, std::to_string(recipe.recipe)) << "row " << row;
            EXPECT_EQ(Cell(row, 0), recipe.product) << "recipe " << recipe.recipe;
            EXPECT_EQ(Cell(row, 1), recipe.price) << "recipe " << recipe.recipe;
            EXPECT_EQ(Cell(row, 2), recipe.ore) << "recipe " << recipe.recipe;
            std::vector<Long> catalogue;
            // Turns the zero-based arm numbers into the one-based numbers the column shows.
            for (Long arm : recipe.needs) catalogue.push_back(arm + 1);
            EXPECT_EQ(CatalogueNumbers(Cell(row, 3)), catalogue) << "recipe " << recipe.recipe;
        }
        // Catches extra rows after the table's last recipe, which the loop alone would not notice.
        EXPECT_EQ(List().Count(), row) << "papers " << papers;
        Leave();
    }
}

// An order takes the recipe's ore and one of each arm it needs and forges its
// product; the recipe's own row of the table says which.
class SmithOrders : public SmithTest, public ::testing::WithParamInterface<Long> {};

TEST_P(SmithOrders, TakeTheOreAndTheArmsAndForgeTheProduct) {
    // The parameter runs from 0 to 14 and indexes Recipes() directly, which matches recipe numbers
    // only because the table is in order.
    const RecipeRow& recipe = Recipes()[size_t(GetParam())];
    // Recipes 9 to 13 are listed only once their paper is granted.
    g().SmithSell[size_t(recipe.recipe)].SLSmithRecipe = true;
    // A bag limit of 20 still holds recipe 14's twelve arms.
    g().NowMaxBag = 20;
    // Nine ore is the most any recipe asks for (recipe 14), so every order can be paid.
    SetSack({{Ore, 9}});
    SetBag({});
    // Each needed arm is added to the emptied bag one at a time. ASSERT stops the test if an
    // addition fails, since the order would then fail for that reason instead.
    for (Long arm : recipe.needs) ASSERT_TRUE(BagChange(g(), arm, 0, false, 1));
    Served();
    // Deal runs the whole order on one row: quantity 1, then Y at the closing question.
    Deal(RowOf(recipe.recipe), "1", vbKeyY);
    EXPECT_EQ(Bar(), "鍛冶屋：出来たぜ！持ってきな");
    // The ore left is nine minus the recipe's ore. For example, recipe 0 takes 2 and leaves 7.
    EXPECT_EQ(InSack(Ore), 9 - std::stol(recipe.ore));
    for (Long arm : recipe.needs) EXPECT_EQ(InBag(arm), 0) << arm;
    // The product is item 485 plus the recipe number: 485 for recipe 0 and 499 for recipe 14.
    EXPECT_EQ(InBag(485 + recipe.recipe), 1);
}

// Range is half-open, so it yields recipes 0 to 14, one named test each.
INSTANTIATE_TEST_SUITE_P(Recipes, SmithOrders, ::testing::Range<Long>(0, 15),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Recipe", c); }));

struct RecipePrice {
    Long economy;
    const char* price;
};

class SmithPrices : public SmithTest, public ::testing::WithParamInterface<RecipePrice> {};

// The economy scales recipe prices, but the shoes row keeps 100,000. Recipe 0 costs 1,300 when
// stable, 1,170 (10% less) in a slump and 1,430 (10% more) in a boom.
TEST_P(SmithPrices, FollowTheMonthButNotTheNoahShoes) {
    g().EconomyValue = GetParam().economy;
    g().KajiyaFlg = KajiyaNoahShoes;
    Served();
    EXPECT_EQ(Cell(1, 0), "ローズウィップ");
    EXPECT_EQ(Cell(1, 1), GetParam().price);
    EXPECT_EQ(Cell(1, 2), "2");
    // Recipe 0's arms 10 and 71 are shown with their numbers plus one.
    EXPECT_EQ(Cell(1, 3), "茨のブーメラン(11)、皮の鞭(72)");
    const int last = List().Count();
    EXPECT_EQ(last, 11);  // recipes 0-8 and 14, then the shoes
    EXPECT_EQ(Cell(last, 0), "ノアの靴");
    EXPECT_EQ(Cell(last, 1), "100,000");
    EXPECT_EQ(Cell(last, 3), "なし");
}

INSTANTIATE_TEST_SUITE_P(Months, SmithPrices,
                         ::testing::Values(RecipePrice{EconomyStable, "1,300"}, RecipePrice{EconomySlump, "1,170"},
                                           RecipePrice{EconomyBoom, "1,430"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Economy", c.economy); }));

// The check names the first thing that is missing, and takes nothing.
struct SmithShortCase {
    Long gold, ore;
    // False leaves only arm 10 in the bag, one short of recipe 0's two arms.
    bool bothArms;
    const char* line;
};

class SmithShortages : public SmithTest, public ::testing::WithParamInterface<SmithShortCase> {};

// Each case is short of one thing while having everything before it. 1,299 gold is one under the
// price. With 1,300 gold, one ore is one under the 2 needed. With gold and ore enough, only arm 71
// is missing. The lines therefore show the checks run as gold, ore, arms.
TEST_P(SmithShortages, AreToldInTheOrderMoneyOreArms) {
    const SmithShortCase& c = GetParam();
    g().MyGold = c.gold;
    SetSack({{Ore, c.ore}});
    if (c.bothArms) SetBag({{10, 1}, {71, 1}});
    else SetBag({{10, 1}});
    Served();
    // Ordering first asks the price question. Only the click after it runs the checks.
    Order(RowOf(0));
    EXPECT_EQ(Bar(), "鍛冶屋：ローズウィップを作るんだな？1,300カリムになるが、いいのか？");
    Click();
    EXPECT_EQ(Bar(), c.line);
    // After a failed check, arm 10, the ore and the gold are unchanged, no purchase is pending,
    // and the button is on for another order.
    EXPECT_EQ(InBag(10), 1);
    EXPECT_EQ(InSack(Ore), c.ore);
    EXPECT_EQ(g().MyGold, c.gold);
    EXPECT_FALSE(g().BuyPending);
    EXPECT_TRUE(W().cmdBuy.Enabled);
}

INSTANTIATE_TEST_SUITE_P(Checks, SmithShortages,
                         ::testing::Values(SmithShortCase{1299, 0, false, "イザベラ：カリムが足りないわ。諦めましょう"},
                                           SmithShortCase{1300, 1, false, "イザベラ：鉱石が足りないわ。諦めましょう"},
                                           SmithShortCase{1300, 2, false, "イザベラ：武具が足りないわ。諦めましょう"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Gold", c.gold, "Ore", c.ore, Flag{c.bothArms, "BothArms"}); }));

// The recipe's arms leave the bag as the product goes in: a full bag
// takes it.
TEST_F(SmithTest, AFullBagTakesTheProduct) {
    // Gold is exactly recipe 0's price, and the bag limit of 4 is already filled by both arms and
    // two of item 5.
    g().MyGold = 1300;
    g().NowMaxBag = 4;
    SetSack({{Ore, 2}});
    SetBag({{10, 1}, {71, 1}, {5, 2}});
    Served();
    Order(RowOf(0));
    Click();
    EXPECT_EQ(Bar(), "[買う(Y)] [買わない(N/G)]");
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "鍛冶屋：出来たぜ！持ってきな");
    // Three items remain: the two of item 5 and the product.
    EXPECT_EQ(g().HaveBagNum, 3);
    EXPECT_EQ(InBag(10), 0);
    EXPECT_EQ(InBag(71), 0);
    // The 1,300 price taken from 1,300 gold leaves 0.
    EXPECT_EQ(g().MyGold, 0);
    EXPECT_FALSE(g().BuyPending);
}

// Recipe 8 is forged first, giving item 493 (485 plus 8). That product is then one of recipe 13's
// arms.
TEST_F(SmithTest, AForgedArmServesTheRecipeThatNeedsIt) {
    g().SmithSell[13].SLSmithRecipe = true;
    // Eight ore covers both orders at four each. The sack goes from 8 to 4 after the first order
    // and from 4 to 0 after the second.
    SetSack({{Ore, 8}});
    SetBag({{83, 1}, {139, 1}, {189, 1}, {379, 1}, {249, 1}, {285, 1}, {407, 1}});
    Served();
    Order(RowOf(8));
    Click();
    EXPECT_EQ(Bar(), "[買う(Y)] [買わない(N/G)]");
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "鍛冶屋：出来たぜ！持ってきな");
    EXPECT_EQ(InBag(493), 1);
    EXPECT_EQ(InBag(83), 0);
    EXPECT_EQ(InSack(Ore), 4);
    Deal(RowOf(13), "1", vbKeyY);
    EXPECT_EQ(InBag(498), 1);
    EXPECT_EQ(InBag(493), 0);
    // Only recipe 13's product, item 498 (485 plus 13), remains in the bag.
    EXPECT_EQ(g().HaveBagNum, 1);
    EXPECT_EQ(InSack(Ore), 0);
    // Both prices, 3,000 and 10,000, come out of the fixture's 100,000.
    EXPECT_EQ(g().MyGold, 100000 - 3000 - 10000);
}

// With the shoes on sale in a boom, the shoes are the last row and still cost 100,000, which is
// all the fixture's gold. Buying them sets key 1, arm 480 and NoaFlg[1], and moves KajiyaFlg to
// KajiyaShoesSold. That row then leaves the list, which shrinks by one while the button stays on.
TEST_F(SmithTest, TheNoahShoesNeedNothingButMoneyAndLeaveTheList) {
    g().KajiyaFlg = KajiyaNoahShoes;
    g().EconomyValue = EconomyBoom;
    Served();
    const int shoes = List().Count();
    Order(shoes);
    EXPECT_EQ(Bar(), "鍛冶屋：ノアの靴を買うんだな？100,000カリムになるが、いいのか？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(Bar(), "鍛冶屋：へへっ！毎度あり～！！");
    EXPECT_EQ(g().MyGold, 0);
    EXPECT_TRUE(g().AllKey[1].LKeyList);
    EXPECT_TRUE(g().AllArms[480].LArmsList);
    EXPECT_EQ(g().NoaFlg[1], 1);
    EXPECT_EQ(g().KajiyaFlg, KajiyaShoesSold);
    EXPECT_EQ(List().Count(), shoes - 1);
    EXPECT_TRUE(W().cmdBuy.Enabled);
}

// Return instead of Y at the closing question refuses the order: he goes back to his opening line,
// and the arms, ore and gold stay as the setup left them.
TEST_F(SmithTest, RefusingAtTheQuestionTakesNothing) {
    SetSack({{Ore, 2}});
    SetBag({{10, 1}, {71, 1}});
    Served();
    Deal(RowOf(0), "1", vbKeyReturn);
    EXPECT_EQ(Bar(), "鍛冶屋：何か用か？");
    EXPECT_EQ(InBag(10), 1);
    EXPECT_EQ(InSack(Ore), 2);
    EXPECT_EQ(g().MyGold, 100000);
}

// The cart office's destinations from a town at a story stage, as
// "row/fare/time" joined by " | ".
struct CartCase {
    const char* town;
    Long warasibe;
    const char* rows;
};

// Uses the base fixture rather than SmithTest, so only the stage and town come from the case.
class CartDestinations : public FacilityTest, public ::testing::WithParamInterface<CartCase> {};

TEST_P(CartDestinations, AreThePlacesOfTheStorySoFar) {
    g().Warasibe = GetParam().warasibe;
    Board(GetParam().town);
    Enter("bCart");
    std::string rows;
    // Rows are read 1-based and joined with " | ", so an empty list gives an empty string, as for
    // Hanoda at stage 1.
    for (int r = 1; r <= List().Count(); ++r)
        rows += (rows.empty() ? "" : " | ") + Cell(r, 0) + "/" + Cell(r, 1) + "/" + Cell(r, 2);
    EXPECT_EQ(rows, GetParam().rows);
    // The button is on exactly when at least one destination is listed.
    EXPECT_EQ(W().cmdBuy.Enabled, List().Count() > 0);
}

// From Hanoda, destinations are added at stages 2, 4, 6, 8 and 11, and the stages in between keep
// the same rows. The same place has a different fare and time from another town.
INSTANTIATE_TEST_SUITE_P(
    Towns, CartDestinations,
    ::testing::Values(CartCase{"Hanoda", 1, ""}, CartCase{"Hanoda", 2, "レインウッド/2,000/1日"},
                      CartCase{"Hanoda", 3, "レインウッド/2,000/1日"},
                      CartCase{"Hanoda", 4, "レインウッド/2,000/1日 | エルウインド/4,000/1日半"},
                      CartCase{"Hanoda", 5, "レインウッド/2,000/1日 | エルウインド/4,000/1日半"},
                      CartCase{"Hanoda", 6,
                               "レインウッド/2,000/1日 | エルウインド/4,000/1日半 | "
                               "深淵窟/10,000/2日半"},
                      CartCase{"Hanoda", 7,
                               "レインウッド/2,000/1日 | エルウインド/4,000/1日半 | "
                               "深淵窟/10,000/2日半"},
                      CartCase{"Hanoda", 8,
                               "レインウッド/2,000/1日 | エルウインド/4,000/1日半 | "
                               "深淵窟/10,000/2日半 | アミュレット城/8,000/1日"},
                      CartCase{"Hanoda", 10,
                               "レインウッド/2,000/1日 | エルウインド/4,000/1日半 | "
                               "深淵窟/10,000/2日半 | アミュレット城/8,000/1日"},
                      CartCase{"Hanoda", 11,
                               "レインウッド/2,000/1日 | エルウインド/4,000/1日半 | "
                               "深淵窟/10,000/2日半 | アミュレット城/8,000/1日 | "
                               "ネクザスの塔/16,000/1日半"},
                      CartCase{"Elwind", 4, "ハノダ/4,000/1日半 | レインウッド/2,000/半日"},
                      CartCase{"Elwind", 11,
                               "ハノダ/4,000/1日半 | レインウッド/2,000/半日 | 深淵窟/6,000/1日 | "
                               "アミュレット城/12,000/2日半 | ネクザスの塔/20,000/3日"},
                      CartCase{"Amulet", 11,
                               "ハノダ/8,000/1日 | レインウッド/10,000/2日 | エルウインド/12,000/2日半 | "
                               "深淵窟/18,000/3日半 | ネクザスの塔/8,000/半日"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.town, "Warasibe", c.warasibe); }));

TEST_F(FacilityTest, TheCartRideTakesTheFareAndTheJourneysTime) {
    g().rng.SetStrict(false);
    g().Warasibe = 11;
    g().EconomyValue = EconomyBoom;  // fares never follow the month
    // Gold equals the 18,000 fare of Amulet's row 4, so the ride spends all of it, and the boom
    // changes nothing.
    g().MyGold = 18000;
    g().NowTime = 60;
    const Long day = g().NowDay;
    Board("Amulet");
    Enter("bCart");
    // Row 4 from Amulet is the cave, whose three-and-a-half-day time counts as 350 time units.
    Order(4);
    EXPECT_EQ(Bar(), "馬車屋：深淵窟まで行くんだべか？18,000カリムで、ががーっと連れて行くだべよ");
    Click();
    EXPECT_EQ(Bar(), "[行く(Y)] [やめる(N/G)]");
    Key(vbKeyY);
    // The facility window closes and the field becomes the destination.
    EXPECT_FALSE(Open());
    EXPECT_EQ(g().FieldName, "Shinen");
    EXPECT_EQ(g().MyGold, 0);
    EXPECT_EQ(Bar(), "馬車屋：深淵窟に着いだべよ！");
    // Time runs 100 units to a day: 60 plus 350 gives 410, which carries into four days with 10
    // left.
    EXPECT_EQ(g().NowTime, 10);
    EXPECT_EQ(g().NowDay, day + 4);
    EXPECT_EQ(g().StoryNo, StoryEndNo);
    EXPECT_EQ(g().NoClick, NoClickNone);
    EXPECT_EQ(g().VisitorSprite, 44);
    // Back on the board, the place ridden to.
    Leave();
    // Leaving puts her on the board of the destination, not of Amulet.
    EXPECT_EQ(g().EventField, "Board");
    EXPECT_EQ(g().FieldName, "Shinen");
}

// The journey's time is read back from the row's time text: 半日, whole days,
// and days with a half.
struct RideCase {
    const char* from;
    int row;
    const char* to;
    // The fare is also the starting gold. units is the time passed, counted as NowDay times 100
    // plus NowTime: 50 for half a day and 100 per day.
    Long fare, units;
};

class CartRides : public FacilityTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(CartRides, PassTheTimeOfTheirText) {
    const RideCase& c = GetParam();
    g().rng.SetStrict(false);
    g().Warasibe = 11;
    g().MyGold = c.fare;
    g().NowTime = 0;
    // Measuring elapsed time as day times 100 plus time counts the carry from NowTime into NowDay.
    // For example, 250 units from time 0 ends two days on at time 50.
    const Long start = g().NowDay * 100;
    Board(c.from);
    Enter("bCart");
    // Starting gold equals the fare, so MyGold reaching 0 shows the whole fare was taken.
    Deal(c.row, "1", vbKeyY);
    EXPECT_EQ(g().FieldName, c.to);
    EXPECT_EQ(g().MyGold, 0);
    EXPECT_EQ(g().NowDay * 100 + g().NowTime - start, c.units);
}

// The cases cover half a day (50), whole days (100, 200) and days with a half (150, 250, 300),
// starting from three towns.
INSTANTIATE_TEST_SUITE_P(Rides, CartRides,
                         ::testing::Values(RideCase{"Amulet", 5, "Tou", 8000, 50}, RideCase{"Amulet", 1, "Hanoda", 8000, 100},
                                           RideCase{"Hanoda", 2, "Elwind", 4000, 150},
                                           RideCase{"Amulet", 2, "Rein", 10000, 200},
                                           RideCase{"Amulet", 3, "Elwind", 12000, 250},
                                           RideCase{"Elwind", 5, "Tou", 20000, 300}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name(c.from, "To", c.to); }));

// The base fixture's town is Hanoda, where stage 2 lists a single destination. Answering N keeps
// the window open, the town and gold unchanged, and the cart keeper back on his opening line.
TEST_F(FacilityTest, RefusingTheRideKeepsHerInTown) {
    g().Warasibe = 2;
    g().MyGold = 5000;
    Enter("bCart");
    Deal(1, "1", vbKeyN);
    EXPECT_TRUE(Open());
    EXPECT_EQ(g().FieldName, "Hanoda");
    EXPECT_EQ(g().MyGold, 5000);
    EXPECT_EQ(Bar(), "馬車屋：お？どっか行くだべか？");
}

}  // namespace
}  // namespace q
