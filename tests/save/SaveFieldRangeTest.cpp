// Every field of the save file, from the reader's own list of them: each is
// read within the game's range for it, and a file with any one field a step
// past either end of that range is refused at that very field, leaving the
// game and the file as they were.
#include <optional>
#include <set>

#include "SaveFixture.h"
#include "core/Startup.h"
#include "core/frmOpen.h"

namespace q::test {
namespace {

struct Range {
    SaveFieldKind kind;
    Long lo = 0, hi = 0;
};

// The game's range of every field, by the name the reader gives it. A field
// the file carries more than once has one range for all its elements
// ("AnaSpot"), or one for each element ("FireDay(0)"). The ranges that
// follow other fields are those of the game of `g`.
std::map<std::string, Range> GameRanges(const Game& g) {
    constexpr auto D = SaveFieldKind::Digits, N = SaveFieldKind::Number, S = SaveFieldKind::Signed,
                   F = SaveFieldKind::Flag;
    return {
        // every line
        {"file number", {D}},
        {"noise", {D}},
        {"reserved", {D}},
        // line 1
        {"FieldLevel", {N, 0, 99999}},
        {"NowTime", {N, 0, 99}},
        {"NowYear", {N, 3050, 99999}},
        {"NowMonth", {N, 1, 12}},
        {"NowDay", {N, 1, 29}},
        {"MyLevel", {N, 1, 99}},
        {"MyMaxEx", {N, 0, 999999}},
        {"MyNowEx", {N, 0, 999999}},
        {"MyMaxHp", {N, 1, 9999}},
        {"MyNowHp", {N, 0, g.MyMaxHp}},
        {"MyMaxBody", {N, 1, 999}},
        {"MyNowBody", {N, 0, g.MyMaxBody}},
        {"MyMaxWater", {N, 1, 999}},
        {"MyNowWater", {N, 0, g.MyMaxWater}},
        {"MyFame", {N, 0, 9999}},
        {"MyGold", {N, 0, 999999999}},
        {"MyAt", {N, 0, 999}},
        {"MyDi", {N, 0, 999}},
        {"MySp", {N, 0, 999}},
        {"UpValue", {N, 2, 99}},
        {"Warasibe", {N, 0, 12}},
        {"ClearFlg", {N, 0, 9}},
        // line 2
        {"GameCleared", {N, 0, 9}},  // any digit but 0 is true
        {"EnemyCount", {N, 0, 999999999}},
        {"EscapeCount", {N, 0, 999999999}},
        {"DieCount", {N, 0, 999999999}},
        {"SellCount", {N, 0, 999999999}},
        {"BuyCount", {N, 0, 999999999}},
        {"DeclineCount", {N, 0, 999999999}},
        {"DealingCount", {N, 0, 999999999}},
        {"AnaSpot", {F, 0, 1}},
        {"TouSpot", {F, 0, 1}},
        {"ValuableItem", {F, 0, 1}},
        {"BossOK", {F, 0, 1}},
        {"FireDay(0)", {N, 0, 30}},
        {"FireDay(1)", {N, 0, 3}},
        {"RobberyDay(0)", {N, 0, 30}},
        {"RobberyDay(1)", {N, 0, 3}},
        {"SpecialFlg", {N, 0, 600}},
        {"BuyGyokuNum", {N, 0, 1}},
        {"CarpenOrder(0)", {N, 0, 9}},
        {"CarpenOrder(1)", {N, 0, 999}},
        {"CarpenOrder(2)", {N, 0, 9999}},
        // line 3
        {"FieldName", {N, 0, 9}},  // a digit that names no town is ignored
        {"GyokuFlg", {N, 0, 9}},
        {"FortuneFlg", {N, 0, 6}},
        {"CarpenFlg", {N, 0, 9}},
        {"KajiyaFlg", {N, 0, 3}},
        {"MizuumiFlg", {N, 0, 9}},
        {"EconomyValue", {N, 0, 2}},
        {"CloseOrder", {N, 0, 5}},
        {"OderNG", {N, 0, 5}},
        {"NoaFlg", {N, 0, 1}},  // the six castle pieces
        {"NoaFlg(6)", {N, 0, 99}},
        {"GhostFlg(0)", {N, 0, 2}},
        {"GhostFlg(1)", {N, 0, 99}},
        {"BankNumber", {N, 0, 5}},
        {"MegamiFlg", {N, 0, 2}},
        {"TorolFlg", {F, 0, 1}},
        // line 4
        {"MonsNothing", {F, 0, 1}},
        {"AutoNext", {F, 0, 1}},
        {"OnceStop", {F, 0, 1}},
        {"Stepping", {F, 0, 1}},
        {"FrontFLG", {F, 0, 1}},
        {"DBUFLG", {F, 0, 1}},
        {"SpeedFlg", {N, 0, 9}},  // a speed the game does not know is kept
        // line 5
        {"NowMaxShop", {N, 0, 500}},
        {"HaveShop", {N, 0, std::min<Long>(g.NowMaxShop, 500)}},
        {"HaveShopNum", {N, 0, 999}},
        {"NowMaxStock", {N, 0, 1000}},
        {"HaveStock", {N, 0, std::min<Long>(g.NowMaxStock, 500)}},
        {"HaveStockNum", {N, 0, 9999}},
        {"NowMaxBag", {N, 0, 150}},
        {"HaveBag", {N, 0, std::min<Long>(g.NowMaxBag, 151)}},
        {"HaveBagNum", {N, 0, 999}},
        {"NowMaxSack", {N, 0, 50}},
        {"HaveSack", {N, 0, std::min<Long>(g.NowMaxSack, 51)}},
        {"NowRequest", {N, 0, 5}},
        {"WoodNum", {N, 0, 99999}},
        {"MySack.HHaveSackNo", {N, 0, 99}},
        {"MySack.HHaveSackNum", {N, 1, 9}},
        {"MySack.HHaveGyoku", {F, 0, 1}},
        {"MyBag.HHaveBagNo", {N, 0, 499}},
        {"MyBag.HHaveBagNum", {N, 1, 999}},
        {"MyShopArms.SShopArmsNo", {N, 0, 499}},
        {"MyShopArms.SShopArmsNum", {N, 1, 999}},
        {"MyStockArms.SStockArmsNo", {N, 0, 499}},
        {"MyStockArms.SStockArmsNum", {N, 1, 9999}},
        {"MyRequestArms.SRequestArmsNo", {N, 0, 499}},
        {"MyRequestArms.SRequestArmsNum", {N, 1, 99}},
        {"MyRequestArms.SRequestArmsDay", {S, -9, 99}},
        // line 6
        {"SmithSell.SLSmithRecipe", {F, 0, 1}},
        {"CarpenSell.SLCarpenOk", {F, 0, 1}},
        {"ShopSellHouse(9).SLHousePrice", {N, 700, 1300}},
        {"ShopHaveHouse(0).HLHouseNum", {N, 0, 9}},
        {"ShopHaveHouse(0).HLHouseTime", {N, 0, 1}},
        {"ShopHaveHouse(1).HLHouseNum", {N, 0, 1}},  // the contract runs
        {"ShopHaveHouse(1).HLHouseTime", {N, 0, 30}},
        {"ShopHaveHouse(2).HLHouseNum", {N, 0, 1}},
        {"ShopHaveHouse(2).HLHouseTime", {N, 0, 30}},
        {"ShopHaveHouse(3).HLHouseNum", {S, 0, 9999}},
        {"ShopHaveHouse(3).HLHouseTime", {N, 0, 0}},
        {"ShopHaveHouse(4).HLHouseNum", {S, -9999999, 999999999}},
        {"ShopHaveHouse(4).HLHouseTime", {N, 0, 0}},
        // line 7
        {"AllArms.LArmsSetPrice", {N, 0, 3600000}},
        {"AllArms.LArmsList", {F, 0, 1}},
        {"AllKey.LKeyList", {F, 0, 1}},
        {"AllGyoku.LGyokuList", {F, 0, 1}},
        {"HaveGyokuNum", {N, 0, 100}},
    };
}

// A field of the reader's list with its place among the fields of its name.
struct Listed {
    SaveField field;
    int index = 0;     // the element: how many fields of its name come before it
    std::string name;  // "NowTime", "AnaSpot(3)", "MyBag(1).HHaveBagNum"
    bool inner = false;  // an element between the first and the last of its name
};

std::vector<Listed> Numbered(const std::vector<SaveField>& fields) {
    std::map<std::string_view, int> count, seen;
    for (const auto& f : fields) ++count[f.name];
    std::vector<Listed> out;
    for (const auto& f : fields) {
        Listed l{f, seen[f.name]++, std::string(f.name)};
        l.inner = l.index > 0 && l.index < count[f.name] - 1;
        if (count[f.name] > 1) {
            const std::string index = "(" + std::to_string(l.index) + ")";
            const size_t dot = l.name.find('.');
            l.name = dot == std::string::npos ? l.name + index : l.name.insert(dot, index);
        }
        out.push_back(std::move(l));
    }
    return out;
}

// The row of GameRanges that holds for a field, or nothing.
std::optional<Range> RangeOf(const Listed& l, const std::map<std::string, Range>& ranges) {
    for (const std::string& key : {l.name, std::string(l.field.name)})
        if (const auto at = ranges.find(key); at != ranges.end()) return at->second;
    return std::nullopt;
}

constexpr Long Widest(int width) {
    Long v = 0;
    for (int i = 0; i < width; ++i) v = v * 10 + 9;
    return v;
}

// `v` as a field of `width` columns writes it ("-" and the digits of its
// magnitude when below 0), or nothing when it does not fit.
std::optional<std::string> InColumns(Long v, int width) {
    const int digits = v < 0 ? width - 1 : width;
    const Long magnitude = v < 0 ? -v : v;
    if (digits < 0 || magnitude > Widest(digits)) return std::nullopt;
    std::string text = v < 0 ? "-" : "";
    if (digits > 0) {
        const std::string number = std::to_string(magnitude);
        text += std::string(size_t(digits) - number.size(), '0') + number;
    }
    return text;
}

struct DamagedField {
    size_t field;      // in the reader's list
    std::string what;  // "NoaFlg(3) above its range"
    std::string text;  // what stands in its columns instead
};

// Each field a step past each end of its range, where its columns can hold
// that step ("-" alone below 0 in a single column, which is no number); the
// fields that carry nothing, with a "-" in their first column. A field that
// no step past its range fits (a number as wide as its columns at both
// ends) gets a "-" in its last column. `unwritable` counts the ends with no
// step past them. Of the elements of an array or the entries of a list, the
// reader cuts each in one loop: the first and the last stand for them all.
std::vector<DamagedField> DamagedFields(const std::vector<Listed>& fields, const std::vector<std::string>& plain,
                                        const std::map<std::string, Range>& ranges, int& unwritable) {
    std::vector<DamagedField> out;
    for (size_t i = 0; i < fields.size(); ++i) {
        const SaveField& f = fields[i].field;
        const std::string& name = fields[i].name;
        const std::optional<Range> range = RangeOf(fields[i], ranges);
        if (!range || fields[i].inner) continue;
        const std::string now = plain[size_t(f.line - 1)].substr(f.column - 1, size_t(f.width));
        if (range->kind == SaveFieldKind::Digits) {
            out.push_back({i, name + " with a minus", "-" + now.substr(1)});
            continue;
        }
        const size_t before = out.size();
        for (const auto& [step, end] : {std::pair{range->lo - 1, "below"}, std::pair{range->hi + 1, "above"}}) {
            if (const auto text = InColumns(step, f.width)) {
                out.push_back({i, name + " " + end + " its range", *text});
            } else {
                ++unwritable;
            }
        }
        if (out.size() == before) out.push_back({i, name + " with a minus after its digits", now.substr(1) + "-"});
    }
    return out;
}

class SaveFieldRangeTest : public SaveTest {
protected:
    const std::string File1 = File("Quorvane_1.dat");

    // A game with something in every list, saved; and its plain lines.
    std::vector<std::string> SavedPlain() {
        RichGameState(g());
        SaveGame(g(), 0);
        EXPECT_EQ(g().SaveFailCount, 1);
        auto plain = PlainLines(File1);
        plain.resize(SaveLinesRead);
        return plain;
    }
};

TEST_F(SaveFieldRangeTest, TheReaderCutsEveryColumnOnceWithinTheGamesRange) {
    const auto plain = SavedPlain();
    const auto ranges = GameRanges(g());
    const SaveSurvey survey = SurveySaveLines(plain, g());
    ASSERT_TRUE(survey.ok);
    ASSERT_FALSE(survey.refused);

    // The fields lie side by side from column 1 to the end of each line.
    std::vector<size_t> next(SaveLinesRead, 1);
    std::set<std::string> used;
    for (const Listed& l : Numbered(survey.fields)) {
        const SaveField& f = l.field;
        ASSERT_TRUE(f.line >= 1 && f.line <= SaveLinesRead) << l.name;
        EXPECT_EQ(f.column, next[size_t(f.line - 1)]) << l.name << " on line " << f.line;
        next[size_t(f.line - 1)] = f.column + size_t(f.width);

        const std::optional<Range> range = RangeOf(l, ranges);
        if (!range) {
            ADD_FAILURE() << l.name << " has no range of the game";
            continue;
        }
        used.insert(ranges.count(l.name) ? l.name : std::string(f.name));
        EXPECT_EQ(f.kind, range->kind) << l.name;
        if (range->kind != SaveFieldKind::Digits) {
            EXPECT_EQ(f.lo, range->lo) << l.name << " is read from " << f.lo;
            EXPECT_EQ(f.hi, range->hi) << l.name << " is read up to " << f.hi;
        }
    }
    for (size_t n = 0; n < plain.size(); ++n) EXPECT_EQ(next[n], plain[n].size() + 1) << "line " << n + 1;
    for (const auto& [name, range] : ranges) EXPECT_TRUE(used.count(name)) << name << " is not in the file";
}

TEST_F(SaveFieldRangeTest, AFieldAStepPastItsRangeIsRefusedThereAndNothingChanges) {
    const auto plain = SavedPlain();
    const auto ranges = GameRanges(g());
    const SaveSurvey survey = SurveySaveLines(plain, g());
    ASSERT_TRUE(survey.ok);
    const auto fields = Numbered(survey.fields);
    int unwritable = 0;
    const auto cases = DamagedFields(fields, plain, ranges, unwritable);

    std::vector<std::string> stored;
    for (const auto& line : plain) stored.push_back(Encode(line) + "\r\n");
    auto fileOf = [&](const SaveField& f, const std::string& line) {
        std::string bytes;
        for (size_t n = 0; n < stored.size(); ++n) bytes += n == size_t(f.line - 1) ? Encode(line) + "\r\n" : stored[n];
        return bytes;
    };
    auto damage = [&](const DamagedField& c) {
        const SaveField& f = fields[c.field].field;
        std::string line = plain[size_t(f.line - 1)];
        EXPECT_EQ(c.text.size(), size_t(f.width)) << c.what;
        return line.replace(f.column - 1, size_t(f.width), c.text);
    };

    // The game the refused files meet: another than the one saved. It is
    // looked at whole after all of them.
    NewGameState(g());
    const auto before = AllFields(g());
    for (const DamagedField& c : cases) {
        const SaveField& f = fields[c.field].field;
        auto lines = plain;
        lines[size_t(f.line - 1)] = damage(c);
        const SaveSurvey read = SurveySaveLines(lines, g());
        EXPECT_FALSE(read.ok) << c.what << ": read whole";
        EXPECT_EQ(read.refused, std::optional<size_t>(c.field))
            << c.what << ": refused at " << (read.refused ? Numbered(read.fields)[*read.refused].name : "no field");

        const std::string file = fileOf(f, lines[size_t(f.line - 1)]);
        WriteBytes(File1, file);
        EXPECT_FALSE(LoadGame(g(), 1)) << c.what << ": loaded";
        EXPECT_EQ(ReadBytes(File1), file) << c.what << ": the file changed";
    }
    EXPECT_EQ(AllFields(g()), before) << "the game changed";

    // Every field has a damaged file of its own.
    std::set<size_t> damaged;
    for (const auto& c : cases) damaged.insert(c.field);
    EXPECT_EQ(damaged.size(), size_t(std::count_if(fields.begin(), fields.end(), [](const Listed& l) {
                                  return !l.inner;
                              })));
    RecordProperty("fields", int(damaged.size()));
    RecordProperty("files", int(cases.size()));
    RecordProperty("ends_past_the_columns", unwritable);

    // The title, continuing such a file, tells the player and ends.
    {
        const DamagedField& c = cases.back();
        const SaveField& f = fields[c.field].field;
        const std::string file = fileOf(f, damage(c));
        WriteBytes(File1, file);
        game = std::make_unique<Game>(host);
        transcript.str("");
        StartProgram(g());
        g().frmOpen.peek()->cmdContinue[1].Click();
        EXPECT_NE(transcript.str().find("msgbox \"\": 改造データの疑いがあります。\nこのセーブデータはロードできません。"),
                  std::string::npos)
            << c.what;
        EXPECT_TRUE(g().Ended()) << c.what;
        EXPECT_EQ(ReadBytes(File1), file) << c.what << ": the file changed";
    }
}

}  // namespace
}  // namespace q::test
