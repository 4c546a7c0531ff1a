// The bank: amounts cut to what fits, the share fee, the gifts for shares
// held and the clerk's debt talk.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "FacilityFixture.h"

namespace q {
namespace {

using test::FacilityTest;

// Row numbers of the bank list, passed to Select, Order, Deal and Cell.
constexpr int DepositRow = 1;
constexpr int WithdrawalRow = 2;
constexpr int PurchaseRow = 3;
constexpr int SaleRow = 4;

class BankTest : public FacilityTest {
protected:
    // Returns a reference, so a test can set the balance directly before entering and read it
    // again after a deal.
    Long& Balance() { return g().ShopHaveHouse[HouseBank].HLHouseNum; }
    Long& Shares() { return g().ShopHaveHouse[HouseShares].HLHouseNum; }
    // The price shown in both the purchase row and the sale row.
    Long& SharePrice() { return g().ShopSellHouse[9].SLHousePrice; }
};

TEST_F(BankTest, TheWindowShowsTheBalanceAndTheSharePrice) {
    Balance() = 12345;
    SharePrice() = 987;
    Enter("bBank");
    EXPECT_EQ(W().lblNumber[0].Caption.get(), "+++ 銀行 +++");
    ASSERT_EQ(List().Count(), 4);
    // The deposit row shows a dash instead of an amount; the balance and price get thousands
    // separators, so 12345 shows as "12,345".
    EXPECT_EQ(Cell(DepositRow, 1), "－");
    EXPECT_EQ(Cell(WithdrawalRow, 1), "12,345");
    EXPECT_EQ(Cell(PurchaseRow, 1), "987");
    EXPECT_EQ(Cell(SaleRow, 1), "987");
    EXPECT_EQ(Cell(SaleRow, 2), "持っている株を払戻せます。売却手数料【100カリム/5株】");
    EXPECT_EQ(W().cmdBuy.Caption.get(), "入金");
    EXPECT_EQ(Bar(), "銀行員：ヘイ、ガール！用件は何だ？");
}

TEST_F(BankTest, EachRowGivesTheBoxAndTheButtonItsTexts) {
    Enter("bBank");
    Select(SaleRow);
    EXPECT_EQ(W().lblNumber[2].Caption.get(), "株数：");
    EXPECT_EQ(W().txtNumber.ToolTipText.get(), "\"売却したい株数を入力します\"");
    EXPECT_EQ(W().cmdBuy.Caption.get(), "売却");
    EXPECT_EQ(W().cmdBuy.ToolTipText.get(), "\"株を売却します\"");
    Select(WithdrawalRow);
    EXPECT_EQ(W().lblNumber[2].Caption.get(), "金額：");
    EXPECT_EQ(W().cmdBuy.Caption.get(), "出金");
}

// Each row: the number label and the button it sets, its offer for 7 and the
// question's two choices.
struct RowCase {
    int row;
    const char* label;
    const char* tip;
    const char* button;
    const char* buttonTip;
    const char* offer;
    const char* choices;
};

class BankRows : public BankTest, public ::testing::WithParamInterface<RowCase> {};

// Gold, balance and shares are set high enough that 7 passes every cap and refusal. At a price of
// 1000, buying 7 costs 7,000, and selling 7 pays 7,000 less a fee of 200, two groups of five
// counting the part group, which gives 6,800.
TEST_P(BankRows, SetTheirTextsOfferAndAsk) {
    const RowCase& c = GetParam();
    g().MyGold = 100000;
    Balance() = 100000;
    Shares() = 100;
    SharePrice() = 1000;
    Enter("bBank");
    Select(c.row);
    EXPECT_EQ(W().lblNumber[2].Caption.get(), c.label);
    EXPECT_EQ(W().lblNumber[2].ToolTipText.get(), "\"" + std::string(c.tip) + "\"");
    EXPECT_EQ(W().txtNumber.ToolTipText.get(), "\"" + std::string(c.tip) + "\"");
    EXPECT_EQ(W().cmdBuy.Caption.get(), c.button);
    EXPECT_EQ(W().cmdBuy.ToolTipText.get(), "\"" + std::string(c.buttonTip) + "\"");
    W().txtNumber.Text = "7";
    W().cmdBuy_Click();
    EXPECT_EQ(Bar(), c.offer);
    // The click moves the bar from the offer to the question's choices.
    Click();
    EXPECT_EQ(Bar(), c.choices);
    Key(vbKeyReturn);
}

INSTANTIATE_TEST_SUITE_P(
    Bank, BankRows,
    ::testing::Values(RowCase{DepositRow, "金額：", "入金したい金額を入力します", "入金", "入力した金額を入金します",
                              "銀行員：7カリム入金するんだな？", "[入金(Y)] [やめる(N/G)]"},
                      RowCase{WithdrawalRow, "金額：", "出金したい金額を入力します", "出金", "入力した金額を出金します",
                              "銀行員：7カリム出金するんだな？", "[出金(Y)] [やめる(N/G)]"},
                      RowCase{PurchaseRow, "株数：", "購入したい株数を入力します", "購入", "株を購入します",
                              "銀行員：株を7株買うのか？7,000カリムになるがいいか？", "[買う(Y)] [買わない(N/G)]"},
                      RowCase{SaleRow, "株数：", "売却したい株数を入力します", "売却", "株を売却します",
                              "銀行員：持ち株を7株払い戻すのか？手数料分を引くと、6,800カリムになるぞ",
                              "[払戻す(Y)] [やめる(N/G)]"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Row", c.row); }));

TEST_F(BankTest, ADepositIsCutToHerMoneyAndReopensTheWindow) {
    g().MyGold = 300;
    Enter("bBank");
    // Asking to deposit 500 with only 300 gold cuts the amount to 300 and writes the cut value
    // back into the box.
    Order(DepositRow, "500");
    EXPECT_EQ(W().txtNumber.Text.get(), "300");
    EXPECT_EQ(Bar(), "銀行員：300カリム入金するんだな？");
    Click();
    EXPECT_EQ(Bar(), "[入金(Y)] [やめる(N/G)]");
    Key(vbKeyY);
    // After the deal the bank window is open again with the row selected, the button enabled and
    // the story at StoryEndNo.
    EXPECT_EQ(Balance(), 300);
    EXPECT_EQ(g().MyGold, 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Cell(WithdrawalRow, 1), "300");
    EXPECT_EQ(List().SelectedRows(), std::vector<int>{1});
    EXPECT_TRUE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().StoryNo, StoryEndNo);
}

// An empty box and "0" are both read as 1.
TEST_F(BankTest, AnEmptyBoxOrNoughtDealsOne) {
    g().MyGold = 10;
    Enter("bBank");
    Order(DepositRow, "");
    EXPECT_EQ(Bar(), "銀行員：1カリム入金するんだな？");
    Click();
    Key(vbKeyN);
    Order(PurchaseRow, "0");
    EXPECT_EQ(Bar(), "銀行員：株を1株買うのか？1,000カリムになるがいいか？");
}

TEST_F(BankTest, AWithdrawalIsCutToWhatHerMoneyCanHold) {
    g().MyGold = 999999000;
    Balance() = 5000;
    Enter("bBank");
    // Adding 5000 to 999999000 would pass the 999999999 cap, so only 999 is paid out: gold reaches
    // the cap and the balance falls to 4001.
    Deal(WithdrawalRow, "5000", vbKeyY);
    EXPECT_EQ(g().MyGold, 999999999);
    EXPECT_EQ(Balance(), 4001);
    Order(WithdrawalRow, "1");
    EXPECT_EQ(Bar(), "銀行員：手持ちが一杯のようだな。ショップでアイテムでもゲッツしてきたらどうだ？");
}

// The refusals come before the number is read.
struct RefusalCase {
    int row;
    Long gold, balance, shares;
    const char* line;
};

class BankRefusals : public BankTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case is refused before the "5" is read, so no offer is left pending and gold, balance and
// shares stay as set.
TEST_P(BankRefusals, LeaveEverythingAsItWas) {
    const RefusalCase& c = GetParam();
    g().MyGold = c.gold;
    Balance() = c.balance;
    Shares() = c.shares;
    Enter("bBank");
    Order(c.row, "5");
    EXPECT_EQ(Bar(), c.line);
    EXPECT_FALSE(g().OfferPending);
    EXPECT_EQ(g().MyGold, c.gold);
    EXPECT_EQ(Balance(), c.balance);
    EXPECT_EQ(Shares(), c.shares);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BankRefusals,
    ::testing::Values(
        RefusalCase{DepositRow, 100, 999999999, 0, "銀行員：ヘイ、ガール。こんなことは言いたくないんだが、……そんなに入金できないぜ"},
        RefusalCase{DepositRow, 0, 0, 0, "銀行員：ヘイ、ガール。こんなことは言いたくないんだが、……カリムを持ってないようだぞ"},
        RefusalCase{WithdrawalRow, 999999999, 10, 0, "銀行員：手持ちが一杯のようだな。ショップでアイテムでもゲッツしてきたらどうだ？"},
        RefusalCase{WithdrawalRow, 0, 0, 0, "銀行員：ヘイ、ガール。こんなことは言いたくないんだが、……入金されていないぜ"},
        RefusalCase{PurchaseRow, 5000, 0, 9999, "銀行員：アウーチ！株は売り切れなんだ。勘弁してくれ"},
        RefusalCase{SaleRow, 0, 0, 0, "銀行員：ヘイ、ガール。こんなことは言いたくないんだが、……株を持ってないようだぜ"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Row", c.row, "Gold", c.gold, "Balance", c.balance, "Shares", c.shares); }));

TEST_F(BankTest, APurchaseIsCutToTheLastShareAndSellsTheRowOut) {
    g().MyGold = 100000;
    Shares() = 9990;
    // Setting the stage to 5, beyond the last gift stage 4, brings the plain thanks instead of a
    // gift.
    g().BankNumber = 5;
    Enter("bBank");
    // With 9990 held, 50 is cut to the 9 that reach 9999, and she pays 9,000, leaving 91,000.
    Order(PurchaseRow, "50");
    EXPECT_EQ(W().txtNumber.Text.get(), "9");
    EXPECT_EQ(Bar(), "銀行員：株を9株買うのか？9,000カリムになるがいいか？");
    Click();
    Key(vbKeyY);
    EXPECT_EQ(Shares(), 9999);
    EXPECT_EQ(g().MyGold, 91000);
    EXPECT_EQ(Cell(PurchaseRow, 1), "売り切れ");
    EXPECT_EQ(Bar(), "銀行員：ありがとよ。ついでに俺の踊りでも見てくか？");
    Order(PurchaseRow, "1");
    EXPECT_EQ(Bar(), "銀行員：アウーチ！株は売り切れなんだ。勘弁してくれ");
}

struct FeeCase {
    Long shares, price, proceeds;
};

class SaleFee : public BankTest, public ::testing::WithParamInterface<FeeCase> {};

// The fee is 100 for each started group of five: 1 share at 1000 gives 900, 5 give 4,900, 6 give
// 5,800, and 1 at 700 gives 600. The 300 added to the proceeds is the gold the fixture starts
// with, as these expectations use it.
TEST_P(SaleFee, IsAHundredForEveryFiveSharesOrPartOfFive) {
    const FeeCase& c = GetParam();
    Shares() = 100;
    SharePrice() = c.price;
    Enter("bBank");
    Deal(SaleRow, std::to_string(c.shares), vbKeyY);
    EXPECT_EQ(g().MyGold, 300 + c.proceeds);
    EXPECT_EQ(Shares(), 100 - c.shares);
    EXPECT_EQ(Bar(), "銀行員：ありがとよ。ついでに俺の踊りでも見てくか？");
}

INSTANTIATE_TEST_SUITE_P(Fees, SaleFee,
                         ::testing::Values(FeeCase{1, 1000, 900}, FeeCase{5, 1000, 4900}, FeeCase{6, 1000, 5800},
                                           FeeCase{1, 700, 600}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Shares", c.shares, "Price", c.price); }));

TEST_F(BankTest, TheSaleOfferNamesTheProceedsAfterTheFee) {
    Shares() = 10;
    Enter("bBank");
    // Asking for 20 of 10 held cuts the sale to 10: 10,000 less a fee of 200 gives 9,800.
    Order(SaleRow, "20");
    EXPECT_EQ(W().txtNumber.Text.get(), "10");
    EXPECT_EQ(Bar(), "銀行員：持ち株を10株払い戻すのか？手数料分を引くと、9,800カリムになるぞ");
    Click();
    EXPECT_EQ(Bar(), "[払戻す(Y)] [やめる(N/G)]");
}

TEST_F(BankTest, ASaleNeverCarriesHerMoneyPastItsLimit) {
    g().MyGold = 999995000;
    Shares() = 20;
    Enter("bBank");
    // 6 shares bring 5,800, 5 bring 4,900: only five fit.
    Order(SaleRow, "20");
    EXPECT_EQ(W().txtNumber.Text.get(), "5");
    Click();
    Key(vbKeyY);
    // 999995000 plus 4,900 makes 999999900. One more share would add 900 and pass the cap, so the
    // next sale is refused and the shares stay at 15.
    EXPECT_EQ(g().MyGold, 999999900);
    EXPECT_EQ(Shares(), 15);
    Order(SaleRow, "1");
    EXPECT_EQ(Bar(), "銀行員：手持ちが一杯のようだな。ショップでアイテムでもゲッツしてきたらどうだ？");
    EXPECT_EQ(Shares(), 15);
}

TEST_F(BankTest, GiftsComeOneStageAPurchase) {
    g().MyGold = 20000000;
    SharePrice() = 1000;
    Enter("bBank");
    // Straight to the full holding: only the first gift.
    Deal(PurchaseRow, "9999", vbKeyY);
    EXPECT_EQ(Bar(), "銀行員：いつも贔屓にしてもらってるから、武器レシピ１を貰ってくれ");
    EXPECT_TRUE(g().AllKey[22].LKeyList);
    EXPECT_EQ(g().BankNumber, 1);
    EXPECT_EQ(Cell(PurchaseRow, 1), "売り切れ");
    // Selling some lets her buy again, and the next purchase brings the next gift.
    Deal(SaleRow, "10", vbKeyY);
    Deal(PurchaseRow, "1", vbKeyY);
    EXPECT_EQ(Bar(), "銀行員：いつも贔屓にしてもらってるから、弁慶の槍を貰ってくれ");
    EXPECT_EQ(InBag(476), 1);
    EXPECT_EQ(g().BankNumber, 2);
}

// Every stage of the gifts, its threshold and its gift
// written as literals: a purchase that leaves her one share short
// of the stage's threshold gives nothing and keeps the stage; the next share,
// which reaches it, gives the gift and moves the stage on.
struct GiftStageCase {
    Long stage;      // BankNumber before the purchases
    Long threshold;  // shares held after the purchase, at least (the last: exactly)
    Long valuable;   // the gift, a valuable to own, or -1
    Long arm;        // or an arm for the bag, or -1
    const char* name;
};

class GiftStages : public BankTest, public ::testing::WithParamInterface<GiftStageCase> {};

TEST_P(GiftStages, OneShareShortGivesNothingAndTheThresholdGivesTheGift) {
    const GiftStageCase& c = GetParam();
    g().MyGold = 20000000;
    SharePrice() = 1000;
    g().BankNumber = c.stage;
    // Starting two below the threshold, the first purchase leaves her one short and the second
    // reaches it.
    Shares() = c.threshold - 2;
    Enter("bBank");
    // Checks the gift either by the valuable's flag in AllKey or by the arm's count in the bag,
    // whichever the case gives.
    auto given = [&] { return c.valuable >= 0 ? Long(g().AllKey[size_t(c.valuable)].LKeyList) : InBag(c.arm); };
    ASSERT_EQ(given(), 0);

    Deal(PurchaseRow, "1", vbKeyY);
    EXPECT_EQ(Shares(), c.threshold - 1);
    EXPECT_EQ(Bar(), "銀行員：ありがとよ。ついでに俺の踊りでも見てくか？") << "one short of " << c.threshold;
    EXPECT_EQ(g().BankNumber, c.stage) << "one short of " << c.threshold;
    EXPECT_EQ(given(), 0) << "one short of " << c.threshold;

    Deal(PurchaseRow, "1", vbKeyY);
    EXPECT_EQ(Shares(), c.threshold);
    EXPECT_EQ(Bar(), std::string("銀行員：いつも贔屓にしてもらってるから、") + c.name + "を貰ってくれ")
        << "at " << c.threshold;
    EXPECT_EQ(g().BankNumber, c.stage + 1) << "at " << c.threshold;
    EXPECT_EQ(given(), 1) << "at " << c.threshold;
}

INSTANTIATE_TEST_SUITE_P(Bank, GiftStages,
                         ::testing::Values(GiftStageCase{0, 100, 22, -1, "武器レシピ１"},
                                           GiftStageCase{1, 1000, -1, 476, "弁慶の槍"},
                                           GiftStageCase{2, 3000, -1, 477, "トライデント"},
                                           GiftStageCase{3, 6000, -1, 478, "一寸の針"},
                                           GiftStageCase{4, 9999, 26, -1, "武器レシピ５"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Stage", c.stage, "Shares", c.threshold); }));

TEST_F(BankTest, AnArmGiftWaitsForRoomInTheBag) {
    g().MyGold = 20000000;
    g().BankNumber = 1;
    // With 999 held, one purchase reaches the stage-1 threshold of 1000, whose gift is an arm.
    Shares() = 999;
    g().NowMaxBag = 2;
    SetBag({{0, 2}});
    Enter("bBank");
    Deal(PurchaseRow, "1", vbKeyY);
    // While the bag is set full, the arm gift is withheld and the stage stays at 1.
    EXPECT_EQ(Bar(), "銀行員：ありがとよ。ついでに俺の踊りでも見てくか？");
    EXPECT_EQ(g().BankNumber, 1);
    SetBag({{0, 1}});
    Deal(PurchaseRow, "1", vbKeyY);
    EXPECT_EQ(InBag(476), 1);
    EXPECT_EQ(g().BankNumber, 2);
    // Reaching the full holding with a full bag thanks her again after the reopening.
    SetBag({{0, 2}});
    // At the full holding the stage-2 gift is also an arm, so with a full bag the stage stays at 2
    // and the clerk only thanks her.
    Deal(PurchaseRow, "9999", vbKeyY);
    EXPECT_EQ(Shares(), 9999);
    EXPECT_EQ(g().BankNumber, 2);
    EXPECT_EQ(Bar(), "銀行員：ありがとよ。ついでに俺の踊りでも見てくか？");
}

TEST_F(BankTest, AHeroineInDebtHearsTheClerkFirstEachTimeSheComes) {
    // A negative balance starts the clerk's debt talk on entry, disables the button and sets
    // StoryNo to 10; the withdrawal row shows "-5,000".
    Balance() = -5000;
    Enter("bBank");
    EXPECT_EQ(Bar(), "銀行員：ヘイ、ガール…。支払いが滞ってるよ！！");
    EXPECT_FALSE(W().cmdBuy.Enabled);
    EXPECT_EQ(g().StoryNo, 10);
    EXPECT_EQ(Cell(WithdrawalRow, 1), "-5,000");
    Click();
    EXPECT_EQ(Bar(), "銀行員：今回はこの僕がポケットマネェを使って払っておいたよ");  // his talk's first line
    // Rebuilt by the talk, the window does not tell it again.
    g().ReloadList = true;
    W().Form_Load();
    EXPECT_EQ(Bar(), "銀行員：ヘイ、ガール！用件は何だ？");
    EXPECT_EQ(g().StoryNo, StoryAfterEndNo);
    EXPECT_TRUE(W().cmdBuy.Enabled);
    Leave();
    // The balance is still negative, so entering again starts the debt talk once more.
    Enter("bBank");
    EXPECT_EQ(Bar(), "銀行員：ヘイ、ガール…。支払いが滞ってるよ！！");
    EXPECT_FALSE(W().cmdBuy.Enabled);
}

}  // namespace
}  // namespace q
