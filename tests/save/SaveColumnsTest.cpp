// Where each field of lines 1 to 7 stands: the reader's fields, in the order
// it cuts them, against the format's own table of columns and widths. Two
// fields of one width swapped in the writer and the reader alike still read
// back what they wrote, so only their columns tell them apart.
#include <map>
#include <utility>

#include "SaveFixture.h"

namespace q::test {
namespace {

struct Column {
    int line;
    size_t column;
    int width;
    std::string field;  // "NowTime", "AnaSpot(29)": the first and the last element of a run
    bool sign = false;  // a signed number
};

// The format's table, row by row. A run of more than three elements
// (AnaSpot, the arms of line 7) stands here with its first and its last.
const std::vector<Column> FixedColumns = {
    // line 1
    {1, 1, 5, "file number"}, {1, 6, 5, "FieldLevel"}, {1, 11, 1, "reserved"}, {1, 12, 3, "NowTime"},
    {1, 15, 5, "NowYear"}, {1, 20, 2, "NowMonth"}, {1, 22, 2, "NowDay"}, {1, 24, 2, "MyLevel"},
    {1, 26, 6, "MyMaxEx"}, {1, 32, 6, "MyNowEx"}, {1, 38, 4, "MyMaxHp"}, {1, 42, 4, "MyNowHp"},
    {1, 46, 3, "MyMaxBody"}, {1, 49, 3, "MyNowBody"}, {1, 52, 3, "MyMaxWater"}, {1, 55, 3, "MyNowWater"},
    {1, 58, 4, "MyFame"}, {1, 62, 9, "MyGold"}, {1, 71, 3, "MyAt"}, {1, 74, 3, "MyDi"}, {1, 77, 3, "MySp"},
    {1, 80, 2, "UpValue"}, {1, 82, 2, "Warasibe"}, {1, 84, 2, "ClearFlg"},
    // line 2
    {2, 1, 10, "noise"}, {2, 11, 1, "reserved"}, {2, 12, 1, "GameCleared"}, {2, 13, 9, "EnemyCount"},
    {2, 22, 9, "EscapeCount"}, {2, 31, 9, "DieCount"}, {2, 40, 9, "SellCount"}, {2, 49, 9, "BuyCount"},
    {2, 58, 9, "DeclineCount"}, {2, 67, 9, "DealingCount"}, {2, 76, 1, "AnaSpot(0)"}, {2, 105, 1, "AnaSpot(29)"},
    {2, 106, 1, "TouSpot(0)"}, {2, 115, 1, "TouSpot(9)"}, {2, 116, 1, "ValuableItem(0)"}, {2, 117, 1, "ValuableItem(1)"},
    {2, 118, 1, "ValuableItem(2)"}, {2, 119, 1, "BossOK(0)"}, {2, 131, 1, "BossOK(12)"}, {2, 132, 2, "FireDay(0)"},
    {2, 134, 1, "FireDay(1)"}, {2, 135, 2, "RobberyDay(0)"}, {2, 137, 1, "RobberyDay(1)"},
    {2, 138, 3, "SpecialFlg(0)"}, {2, 141, 3, "SpecialFlg(1)"}, {2, 144, 1, "BuyGyokuNum"},
    {2, 145, 1, "CarpenOrder(0)"}, {2, 146, 3, "CarpenOrder(1)"}, {2, 149, 4, "CarpenOrder(2)"},
    // line 3
    {3, 1, 10, "noise"}, {3, 11, 1, "reserved"}, {3, 12, 1, "FieldName"}, {3, 13, 1, "GyokuFlg"},
    {3, 14, 1, "FortuneFlg"}, {3, 15, 1, "CarpenFlg"}, {3, 16, 1, "KajiyaFlg"}, {3, 17, 1, "MizuumiFlg"},
    {3, 18, 1, "EconomyValue"}, {3, 19, 1, "CloseOrder"}, {3, 20, 1, "OderNG"}, {3, 21, 2, "NoaFlg(0)"},
    {3, 33, 2, "NoaFlg(6)"}, {3, 35, 1, "GhostFlg(0)"}, {3, 36, 2, "GhostFlg(1)"}, {3, 38, 1, "BankNumber"},
    {3, 39, 1, "MegamiFlg"}, {3, 40, 1, "TorolFlg"},
    // line 4
    {4, 1, 10, "noise"}, {4, 11, 1, "reserved"}, {4, 12, 1, "MonsNothing"}, {4, 13, 1, "AutoNext"},
    {4, 14, 1, "OnceStop"}, {4, 15, 1, "Stepping"}, {4, 16, 1, "FrontFLG"}, {4, 17, 1, "DBUFLG"},
    {4, 18, 1, "SpeedFlg"},
    // line 5, up to its lists
    {5, 1, 10, "noise"}, {5, 11, 1, "reserved"}, {5, 12, 3, "NowMaxShop"}, {5, 15, 3, "HaveShop"},
    {5, 18, 3, "HaveShopNum"}, {5, 21, 4, "NowMaxStock"}, {5, 25, 4, "HaveStock"}, {5, 29, 4, "HaveStockNum"},
    {5, 33, 3, "NowMaxBag"}, {5, 36, 3, "HaveBag"}, {5, 39, 3, "HaveBagNum"}, {5, 42, 2, "NowMaxSack"},
    {5, 44, 2, "HaveSack"}, {5, 46, 1, "NowRequest"}, {5, 47, 5, "WoodNum"},
    // line 6
    {6, 1, 10, "noise"}, {6, 11, 1, "reserved"}, {6, 12, 1, "SmithSell.SLSmithRecipe(0)"},
    {6, 26, 1, "SmithSell.SLSmithRecipe(14)"}, {6, 27, 1, "CarpenSell.SLCarpenOk(0)"},
    {6, 37, 1, "CarpenSell.SLCarpenOk(10)"}, {6, 38, 4, "ShopSellHouse(9).SLHousePrice"},
    {6, 42, 1, "ShopHaveHouse(0).HLHouseNum"}, {6, 43, 1, "ShopHaveHouse(0).HLHouseTime"},
    {6, 44, 1, "ShopHaveHouse(1).HLHouseNum"}, {6, 45, 2, "ShopHaveHouse(1).HLHouseTime"},
    {6, 47, 1, "ShopHaveHouse(2).HLHouseNum"}, {6, 48, 2, "ShopHaveHouse(2).HLHouseTime"},
    {6, 50, 9, "ShopHaveHouse(3).HLHouseNum", true}, {6, 59, 1, "ShopHaveHouse(3).HLHouseTime"},
    {6, 60, 9, "ShopHaveHouse(4).HLHouseNum", true}, {6, 69, 1, "ShopHaveHouse(4).HLHouseTime"},
    // line 7
    {7, 1, 10, "noise"}, {7, 11, 1, "reserved"}, {7, 12, 7, "AllArms.LArmsSetPrice(0)"},
    {7, 19, 1, "AllArms.LArmsList(0)"}, {7, 4004, 7, "AllArms.LArmsSetPrice(499)"},
    {7, 4011, 1, "AllArms.LArmsList(499)"}, {7, 4012, 1, "AllKey.LKeyList(0)"}, {7, 4040, 1, "AllKey.LKeyList(28)"},
    {7, 4041, 1, "AllGyoku.LGyokuList(0)"}, {7, 4140, 1, "AllGyoku.LGyokuList(99)"}, {7, 4141, 3, "HaveGyokuNum"},
};

// The entry lists of line 5 from column 52, for lists of `sack`, `bag`,
// `shop`, `stock` and `orders` entries: each list's first and last entry,
// every field of an entry at its offset in the entry.
std::vector<Column> ListColumns(int sack, int bag, int shop, int stock, int orders) {
    struct Part {
        const char* name;
        int width;
        bool sign = false;
    };
    struct List {
        int entries;
        std::vector<Part> parts;
    };
    const List lists[] = {
        {sack, {{"MySack.HHaveSackNo", 2}, {"MySack.HHaveSackNum", 1}, {"MySack.HHaveGyoku", 1}}},
        {bag, {{"MyBag.HHaveBagNo", 3}, {"MyBag.HHaveBagNum", 3}}},
        {shop, {{"MyShopArms.SShopArmsNo", 3}, {"MyShopArms.SShopArmsNum", 3}}},
        {stock, {{"MyStockArms.SStockArmsNo", 3}, {"MyStockArms.SStockArmsNum", 4}}},
        {orders,
         {{"MyRequestArms.SRequestArmsNo", 3}, {"MyRequestArms.SRequestArmsNum", 2},
          {"MyRequestArms.SRequestArmsDay", 2, true}}},
    };
    std::vector<Column> out;
    size_t at = 52;
    for (const List& list : lists) {
        int size = 0;
        for (const Part& p : list.parts) size += p.width;
        for (int k = 0; k < list.entries; ++k) {
            size_t column = at + size_t(size * k);
            for (const Part& p : list.parts) {
                if (k == 0 || k == list.entries - 1) {
                    // The entry's number after a "#": "MyBag.HHaveBagNo#1".
                    out.push_back({5, column, p.width, p.name + ("#" + std::to_string(k)), p.sign});
                }
                column += size_t(p.width);
            }
        }
        at += size_t(size * list.entries);
    }
    return out;
}

// The reader's fields as the table above names them: elements of a run
// numbered within their line, and only the first and the last of a run of
// more than three and of each entry list.
std::vector<Column> ReadersColumns(const std::vector<SaveField>& fields) {
    std::map<std::pair<int, std::string_view>, int> count, seen;
    for (const auto& f : fields) ++count[{f.line, f.name}];
    std::vector<Column> out;
    for (const auto& f : fields) {
        const int n = count[{f.line, f.name}];
        const int k = seen[{f.line, f.name}]++;
        const bool list = f.line == 5 && f.column >= 52;
        if (k != 0 && k != n - 1 && (list || n > 3)) continue;
        std::string name(f.name);
        if (list) name += "#" + std::to_string(k);
        else if (n > 1) name += "(" + std::to_string(k) + ")";
        out.push_back({f.line, f.column, f.width, name, f.kind == SaveFieldKind::Signed});
    }
    return out;
}

bool operator==(const Column& a, const Column& b) {
    return a.line == b.line && a.column == b.column && a.width == b.width && a.field == b.field && a.sign == b.sign;
}

std::ostream& operator<<(std::ostream& out, const Column& c) {
    return out << "line " << c.line << " column " << c.column << " width " << c.width << " " << c.field
               << (c.sign ? " signed" : "");
}

using SaveColumnsTest = SaveTest;

TEST_F(SaveColumnsTest, EveryFieldStandsAtItsColumnWithItsWidth) {
    // A game with at least two entries in every list, so the first and the
    // last entry of each stand apart.
    RichGameState(g());
    ASSERT_EQ(g().HaveSack, 4);
    ASSERT_EQ(g().HaveBag, 2);
    ASSERT_EQ(g().HaveShop, 3);
    ASSERT_EQ(g().HaveStock, 2);
    ASSERT_EQ(g().NowRequest, 3);
    const auto lines = BuildSaveLines(g(), 0);
    ASSERT_TRUE(lines.has_value());
    const std::vector<std::string> plain(lines->begin(), lines->begin() + SaveLinesRead);
    const SaveSurvey survey = SurveySaveLines(plain, g());
    ASSERT_TRUE(survey.ok);

    std::vector<Column> want;
    for (const Column& c : FixedColumns) {
        want.push_back(c);
        if (c.field == "WoodNum")
            for (const Column& l : ListColumns(4, 2, 3, 2, 3)) want.push_back(l);
    }
    const std::vector<Column> got = ReadersColumns(survey.fields);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (i >= got.size()) {
            ADD_FAILURE() << "the reader never cuts " << want[i];
        } else if (i >= want.size()) {
            ADD_FAILURE() << "the reader cuts more: " << got[i];
        } else {
            EXPECT_EQ(got[i], want[i]) << "field " << i;
        }
        if (i < got.size() && i < want.size() && !(got[i] == want[i])) break;  // the first place they part
    }
    // Line 5 ends with its last order; the other lines with their last field.
    const size_t lengths[] = {85, 152, 40, 18, 51 + 4 * 4 + 6 * 2 + 6 * 3 + 7 * 2 + 7 * 3, 69, 4143};
    for (size_t n = 0; n < plain.size(); ++n) EXPECT_EQ(plain[n].size(), lengths[n]) << "line " << n + 1;
}


// A noise number is the whole part of the draw times 90000, plus 10000:
// the fractions stay behind, a half as much as seven tenths.
TEST_F(SaveColumnsTest, ANoiseNumberIsTheWholePartOfItsDraw) {
    const struct {
        double draw;
        const char* noise;
    } cases[] = {
        {0.0, "10000"},
        {10.5 / 90000, "10010"},  // a half after an even number
        {11.5 / 90000, "10011"},  // a half after an odd one
        {12.7 / 90000, "10012"},
        {0.5, "55000"},
        {0.9999999, "99999"},  // 89999.991: still five digits
    };
    for (const auto& c : cases) g().rng.Queue(c.draw);
    const auto lines = BuildSaveLines(g(), 0);
    ASSERT_TRUE(lines.has_value());
    // Two noise numbers head each of lines 2, 3 and 4.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ((*lines)[1 + i / 2].substr(5 * (i % 2), 5), cases[i].noise) << "draw " << cases[i].draw;
}

}  // namespace
}  // namespace q::test
