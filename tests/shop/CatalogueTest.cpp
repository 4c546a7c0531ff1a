/*
 * Drives the catalogue window (frmList) opened on tab 2 of the list window, and checks the list it
 * builds from AllArms and the price button that rewrites asking prices. Each test starts from the
 * fixture's game, changes fields through g(), opens the tab, and then reads back the ListView
 * rows, the price box and the status bar. SetPrice stands for one whole player action: the text,
 * the selection, then the click. That order matters because the click reads whatever box text and
 * selection are set just before it. List rows are numbered from 1, and row r shows AllArms[r - 1].
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "ShopFixture.h"
#include "shop/frmList.h"

namespace q::test {
namespace {

// The status bar text the price button leaves after it has run. It appears even when no row was
// selected.
constexpr const char* Changed = "武具の値段を変更しました";

// Fixture on top of ListWindowTest. Every test reaches the catalogue through OpenTab(2) after it
// has changed the game.
class CatalogueTest : public ListWindowTest {
protected:
    CatalogueTest() {
        // Whatever the fixture's game held, every arm starts at its base price and only arms with
        // No at most 2 are listed. The expected counts and prices below rely on this.
        for (ArmRecord& arm : g().AllArms) {  // as a new game leaves them
            arm.LArmsList = arm.No <= 2;
            arm.LArmsSetPrice = arm.BasePrice;
        }
    }
    // The catalogue form held by the game; its list and box are filled only after OpenTab(2).
    frmList& Catalogue() { return g().frmList.get(); }
    // The box holds the text, these rows are selected, and the button is pressed.
    void SetPrice(const std::string& box, const std::vector<int>& rows) {
        Catalogue().txtNumber.Text = box;
        // Clears the selection first, so the default first-row selection or rows from an earlier
        // call do not add to the rows given.
        Catalogue().lstList.UnselectAll();
        for (int r : rows) Catalogue().lstList.SetSelected(r, true);
        // The click comes last: the handler reads the box text and the selected rows as they stand
        // at this moment.
        Catalogue().cmdSetPrice_Click();
    }
    // Asking price of AllArms[arm], an index from 0, so Asking(5) belongs to list row 6.
    Long Asking(int arm) const { return game->AllArms[size_t(arm)].LArmsSetPrice; }
};

TEST_F(CatalogueTest, AllFiveHundredArmsInOrderTheUnknownOnesAsQuestionMarks) {
    // Index 1 is list row 2. The value 1234 shows that the sell column gives the set price with a
    // thousands separator, not the base price.
    g().AllArms[1].LArmsSetPrice = 1234;
    OpenTab(2);
    EXPECT_EQ(g().ListName, "frmList");
    ListView& list = Catalogue().lstList;
    ASSERT_EQ(list.ColumnHeaders().size(), 6u);
    const std::pair<const char*, int> columns[] = {{"番号", 600},  {"名前", 1400}, {"売値", 1100},
                                                   {"元値", 1100}, {"説明", 3800}, {"拾得場所", 2600}};
    for (size_t c = 0; c < 6; ++c) {
        EXPECT_EQ(list.ColumnHeaders()[c].Text, columns[c].first);
        EXPECT_EQ(list.ColumnHeaders()[c].Width, columns[c].second);
    }
    EXPECT_TRUE(list.MultiSelect);
    EXPECT_FALSE(list.HideSelection);
    EXPECT_EQ(list.LabelEdit.get(), lvwManual);
    // Every one of the 500 arms gets a row, whether it is known or not; rows run from 1 to 500.
    ASSERT_EQ(list.Count(), 500);
    const ListItem& known = list.Item(2);
    EXPECT_EQ(known.Text, "2");
    EXPECT_EQ(known.SubItem(1), "野球帽");
    EXPECT_EQ(known.SubItem(2), "1,234");
    EXPECT_EQ(known.SubItem(3), "30");
    EXPECT_EQ(known.SubItem(4), "貴族の遊びで使われる帽子");
    EXPECT_EQ(known.SubItem(5), "ハノダ－レインウッド");
    const ListItem& unknown = list.Item(4);
    EXPECT_EQ(unknown.Text, "4");
    // An unlisted arm shows question marks in every column except its number, so its name, prices
    // and place stay hidden.
    EXPECT_EQ(unknown.SubItem(1), "？　？　？　？　？");
    EXPECT_EQ(unknown.SubItem(2), "？　？　？");
    EXPECT_EQ(unknown.SubItem(3), "？　？　？");
    EXPECT_EQ(unknown.SubItem(4), "？　？　？　？　？　？　？　？　？");
    EXPECT_EQ(unknown.SubItem(5), "？　？　？　？　？　？　？　？　？");
    EXPECT_EQ(list.Item(500).Text, "500");
    int listed = 0;
    // Counts the rows whose name is not the hidden placeholder; 3 is what the constructor's No <=
    // 2 rule leaves listed.
    for (int r = 1; r <= 500; ++r) listed += list.Item(r).SubItem(1) != "？　？　？　？　？";
    EXPECT_EQ(listed, 3);
    // A freshly built list has only row 1 selected.
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
}

// Area values 0 to 9 map to the place names in this order; areas 3 and 7 both give the same cave
// name.
TEST_F(CatalogueTest, PlacesByAreaWithTheCaveTwice) {
    const char* places[] = {"ハノダ－レインウッド",   "レインウッド－エルウインド",    "エルウインド－深淵窟",
                            "深淵窟",                 "ハノダ－アミュレット城",        "アミュレット城－ネクザスの塔",
                            "ネクザスの塔",           "深淵窟",                        "モンスター",
                            "その他イベント"};
    for (int area = 0; area < 10; ++area) {
        // Arms 10 to 19 (rows 11 to 20) each get one area and are listed, so their place column is
        // shown rather than hidden.
        g().AllArms[size_t(10 + area)].Area = area;
        g().AllArms[size_t(10 + area)].LArmsList = true;
    }
    OpenTab(2);
    for (int area = 0; area < 10; ++area) EXPECT_EQ(Catalogue().lstList.Item(11 + area).SubItem(5), places[area]) << area;
}

struct PriceCase {
    Long base;
    const char* box;
    Long asking;
    const char* boxAfter;
};

class Prices : public CatalogueTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(Prices, StartFromTheBasePrice) {
    const PriceCase& c = GetParam();
    g().AllArms[5].BasePrice = c.base;
    // A prior asking price far from the base shows that the percent is applied to BasePrice, not
    // to the current asking price.
    g().AllArms[5].LArmsSetPrice = c.base * 3 + 7;  // an earlier price plays no part
    OpenTab(2);
    // Row 6 is AllArms[5].
    SetPrice(c.box, {6});
    EXPECT_EQ(Asking(5), c.asking) << c.base << " " << c.box;
    EXPECT_EQ(Catalogue().txtNumber.Text.get(), c.boxAfter) << c.box;
    EXPECT_EQ(Bar(), Changed);
    EXPECT_EQ(g().NoClick, 0);
}

// The box holds a percent. The change is BasePrice times percent / 100, rounded half to even, then
// added to the base. For example, 1000 with 15 gives 1150. With base 15, 10 gives 1.5, which
// rounds to 2, so 17, and -10 gives 13. With base 25, 10 gives 2.5, which rounds to 2, so 27. The
// percent is clamped to -50..50: 120 and 99 give 1500, and -75 gives 500. An empty box, "-" and
// "-0" count as 0. The box is rewritten to the clamped number with no leading zeros, so "007"
// becomes "7".
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Prices,
    ::testing::Values(PriceCase{1000, "15", 1150, "15"}, PriceCase{1000, "-15", 850, "-15"},
                      PriceCase{1000, "", 1000, "0"}, PriceCase{1000, "0", 1000, "0"}, PriceCase{1000, "-0", 1000, "0"},
                      PriceCase{1000, "-", 1000, "0"}, PriceCase{15, "10", 17, "10"}, PriceCase{15, "-10", 13, "-10"},
                      PriceCase{25, "10", 27, "10"}, PriceCase{25, "-10", 23, "-10"}, PriceCase{0, "50", 0, "50"},
                      PriceCase{1000, "120", 1500, "50"}, PriceCase{1000, "99", 1500, "50"},
                      PriceCase{1000, "-75", 500, "-50"}, PriceCase{1000, "-07", 930, "-7"},
                      PriceCase{1000, "007", 1070, "7"}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Base", c.base, "Asking", c.asking); }));

TEST_F(CatalogueTest, EverySelectedRowTheUnknownOnesTooAndTwiceIsStillTenPercent) {
    g().AllArms[0].BasePrice = 100;
    g().AllArms[7].BasePrice = 200;
    g().AllArms[499].BasePrice = 2000;
    OpenTab(2);
    // Rows 1, 8 and 500 are AllArms 0, 7 and 499. Arm 499 is not listed, yet its price changes
    // too.
    SetPrice("10", {1, 8, 500});
    EXPECT_EQ(Asking(0), 110);
    EXPECT_EQ(Asking(7), 220);
    EXPECT_EQ(Asking(499), 2200);
    EXPECT_EQ(Asking(1), 30);  // not selected
    // The list is rebuilt with the new prices and starts again at row 1.
    EXPECT_EQ(Catalogue().lstList.Item(1).SubItem(2), "110");
    // After the click the list is rebuilt, so only row 1 stays selected and row 1's sell column
    // already shows the new 110.
    EXPECT_EQ(Catalogue().lstList.SelectedRows(), std::vector<int>{1});
    // Applying 10 again still gives 110, because each click starts from BasePrice rather than
    // compounding on the asking price.
    SetPrice("10", {1});
    EXPECT_EQ(Asking(0), 110);
    // An empty box counts as 0 %, which puts both selected arms back to their base prices.
    SetPrice("", {1, 8});
    EXPECT_EQ(Asking(0), 100);
    EXPECT_EQ(Asking(7), 200);
}

TEST_F(CatalogueTest, NoRowSelectedChangesNothingButSaysSo) {
    OpenTab(2);
    SetPrice("20", {});
    // 15 is AllArms[0]'s base price, which the constructor set as its asking price.
    EXPECT_EQ(Asking(0), 15);
    EXPECT_EQ(Bar(), Changed);
}

TEST_F(CatalogueTest, SettingPricesGivesTheClickGateBackAsItWas) {
    OpenTab(2);
    // NoClickLeft is set after the tab opened, as if a click gate were active when the button is
    // pressed. The handler must leave it at that value.
    g().NoClick = NoClickLeft;
    SetPrice("10", {1});
    EXPECT_EQ(g().NoClick, NoClickLeft);
}

struct SetPriceCase {
    const char* what;
    const char* scene;
    const char* eventField;
    bool shopOpen, gameEnding, enabled;
};

class SetPriceButton : public CatalogueTest, public ::testing::WithParamInterface<SetPriceCase> {};

// The button is enabled only when the scene is frmShop on the Shop field, the shop is closed and
// no quit question waits. The box stays enabled in all five cases.
TEST_P(SetPriceButton, OnlyInTheClosedShop) {
    const SetPriceCase& c = GetParam();
    g().SceneFormName = c.scene;
    g().EventField = c.eventField;
    g().ShopOpen = c.shopOpen;
    g().GameEnding = c.gameEnding;
    OpenTab(2);
    EXPECT_EQ(bool(Catalogue().cmdSetPrice.Enabled), c.enabled) << c.what;
    EXPECT_TRUE(Catalogue().txtNumber.Enabled) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SetPriceButton,
                         ::testing::Values(SetPriceCase{"closed shop", "frmShop", "Shop", false, false, true},
                                           SetPriceCase{"open shop", "frmShop", "Shop", true, false, false},
                                           SetPriceCase{"quit question", "frmShop", "Shop", false, true, false},
                                           SetPriceCase{"town board", "frmEvent", "Board", false, false, false},
                                           SetPriceCase{"field", "frmField", "", false, false, false}),
    q::test::NameBy(&SetPriceCase::what));

// With GameEnding set after the tab opened, the click changes no price and leaves the bar empty,
// unlike the no-selection case, which still shows Changed.
TEST_F(CatalogueTest, WhileTheQuitQuestionWaitsThePriceStays) {
    OpenTab(2);
    g().GameEnding = true;
    SetPrice("20", {1});
    EXPECT_EQ(Asking(0), 15);
    EXPECT_EQ(Bar(), "");
}

// Feeds keys one at a time through Type, including where the caret ends up after a minus is put in
// front.
TEST_F(CatalogueTest, TheBoxTakesThreeCharactersAndAMinusOnlyInFront) {
    OpenTab(2);
    TextBox& box = Catalogue().txtNumber;
    box.Text = "";
    box.Type('-');
    EXPECT_EQ(box.Text.get(), "");  // a minus into an empty box does nothing
    box.Type('2');
    box.Type('0');
    // A minus typed after digits is placed in front of them, not at the caret.
    box.Type('-');
    EXPECT_EQ(box.Text.get(), "-20");
    box.Type('-');
    EXPECT_EQ(box.Text.get(), "-20");
    box.Type('5');
    EXPECT_EQ(box.Text.get(), "-20");  // three characters already
    // Three characters already fill the box, so a minus has no room even with the caret at the
    // end.
    box.Text = "100";
    box.SelStart = 3;
    box.SelLength = 0;
    box.Type('-');
    EXPECT_EQ(box.Text.get(), "100");
    // With the caret after "7", the minus goes in front, and the following 5 lands after the 7.
    box.Text = "7";
    box.SelStart = 1;
    box.Type('-');
    box.Type('5');
    EXPECT_EQ(box.Text.get(), "-75");  // the caret stays at the end
    for (char ch : std::string("a+.%")) box.Type(ch);
    EXPECT_EQ(box.Text.get(), "-75");
    // 8 is Backspace; it removes the last character.
    box.Type(8);
    EXPECT_EQ(box.Text.get(), "-7");
    box.SetFocus();  // selects everything, so a digit replaces it
    box.Type('3');
    EXPECT_EQ(box.Text.get(), "3");
    // 13 is Enter. With the button enabled it moves the focus to the price button and leaves the
    // text alone.
    box.Type(13);
    EXPECT_EQ(host.Focused(), &Catalogue().cmdSetPrice);
    EXPECT_EQ(box.Text.get(), "3");

    // With the button disabled Enter leaves the focus in the box.
    g().ShopOpen = true;
    // Opening the shop and refreshing disables the price button.
    RefreshListWindow(g());
    box.SetFocus();
    box.Type(13);
    EXPECT_EQ(host.Focused(), &box);
}

// Keys typed into the price box, from a box holding `before` with the caret
// at `caret`: the text is what the box's key filter leaves, never rewritten
// after it (\b is Backspace).
struct TypedCase {
    const char* name;
    const char* before;
    int caret;
    const char32_t* keys;
    const char* after;
};

// Each TypedCase starts from before and caret with nothing selected, types keys in order and
// compares the text left.
class TypedIntoThePriceBox : public CatalogueTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedIntoThePriceBox, LeavesWhatTheKeyFilterLets) {
    const TypedCase& c = GetParam();
    OpenTab(2);
    TextBox& box = Catalogue().txtNumber;
    box.Text = c.before;
    box.SelStart = c.caret;
    box.SelLength = 0;
    // The char32_t keys reach Type as int, so full-width digits and wide minus forms arrive as
    // their code points.
    for (const char32_t* k = c.keys; *k; ++k) box.Type(int(*k));
    EXPECT_EQ(box.Text.get(), c.after);
}

// Full-width digits count as digits. The long vowel mark, the wide minus and the minus sign all
// act as the minus after a digit. A long vowel mark with no digit before it, or typed into a full
// box, is dropped.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, TypedIntoThePriceBox,
    ::testing::Values(TypedCase{"AMinusThenBackspaceLeavesTheMinus", "", 0, U"5-\b3", "-3"},
                      TypedCase{"ALoneMinusStays", "", 0, U"5-\b", "-"},
                      TypedCase{"BackspaceTwiceEmptiesTheBox", "", 0, U"5-\b\b", ""},
                      TypedCase{"AMinusGoesInFrontOfTwoDigits", "", 0, U"12-", "-12"},
                      TypedCase{"ThreeCharactersAtMost", "", 0, U"1234", "123"},
                      TypedCase{"ADigitBeforeTheMinus", "-5", 0, U"3", "3-5"},
                      TypedCase{"FullWidthDigitsAreDigits", "", 0, U"\uFF14\uFF12", "42"},
                      // The minus key as a Japanese input method types it.
                      TypedCase{"TheLongVowelMarkIsTheMinus", "", 0, U"30\u30FC", "-30"},
                      TypedCase{"AWideMinusIsTheMinus", "", 0, U"30\uFF0D", "-30"},
                      TypedCase{"TheMinusSignIsTheMinus", "", 0, U"5\u2212", "-5"},
                      TypedCase{"ALongVowelMarkFirstIsSwallowed", "", 0, U"\u30FC3", "3"},
                      TypedCase{"ALongVowelMarkAfterThreeDigitsIsSwallowed", "", 0, U"100\u30FC", "100"}),
    q::test::NameBy(&TypedCase::name));

TEST_F(CatalogueTest, KeysOfTheListAreTheGamesButTheArrows) {
    OpenTab(2);
    g().SpeedFlg = 1;
    // Key code 40 is taken by the list itself. The 'S' that follows reaches the game's handler and
    // clears SpeedFlg from 1.
    Catalogue().lstList.KeyDown(40, 0);
    Catalogue().lstList.KeyDown('S', 0);
    EXPECT_EQ(g().SpeedFlg, 0);
    // Shift+O reaches the game's handler, which moves the focus to the frame's cmdFrame[3].
    Catalogue().lstList.KeyDown(vbKeyO, vbShiftMask);
    EXPECT_EQ(host.Focused(), &g().frmFrame->cmdFrame[3]);
}

}  // namespace
}  // namespace q::test
