// Prints every field of every record of the data tables as a new game fills
// them, one record a line, for golden/tables.txt: a change of any
// value shows there as a line of difference to review. Records are named as
// the simulator's `get` spells them (`AllMonster(61)`), fields in record
// order. The program fails when the game knows a field by name
// (RegisterData) that a line leaves out.
#include <array>
#include <cstddef>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/Game.h"
#include "core/InitGame.h"
#include "data/Tables.h"
#include "sim/SimHost.h"

namespace q {
namespace {

// One record's line, and the fields each table's lines wrote.
class Dump {
public:
    // Keeps only a reference to the stream, so the stream must outlive the Dump.
    explicit Dump(std::ostream& out) : out_(out) {}

    // Closes any open line before starting a new one, so each record lands on its own line, for
    // example Record("AllMonster", 61) begins "AllMonster(61):".
    void Record(const std::string& table, int i) {
        EndRecord();
        table_ = table;
        // operator[] creates an empty set here, which marks the table as dumped even if no field
        // follows; Missing checks registered names only for tables marked this way.
        written_[table];
        out_ << table << "(" << i << "):";
    }
    void Field(const std::string& name, Long v) { Put(name, std::to_string(v)); }
    // Booleans print as True and False rather than 1 and 0.
    void Field(const std::string& name, bool v) { Put(name, v ? "True" : "False"); }
    // Wraps the text in double quotes and puts a backslash before each quote or backslash inside
    // it, so a"b prints as "a\"b" and a line can't be cut short by a quote in the data.
    void Field(const std::string& name, const std::string& v) {
        std::string quoted = "\"";
        for (char c : v) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        Put(name, quoted + "\"");
    }
    template <std::size_t N>
    void Field(const std::string& name, const std::array<Long, N>& v) {
        std::string list = "(";
        // Prints the elements space-separated inside parentheses: {1, 2, 3} gives (1 2 3), and an
        // empty array gives ().
        for (std::size_t k = 0; k < N; ++k) list += (k ? " " : "") + std::to_string(v[k]);
        Put(name, list + ")");
    }
    void Value(Long v) {
        // Records the empty field name because Missing files a registered name with no dot, such
        // as TreasureTable(3), under the field "".
        written_[table_].insert("");  // the element itself: TreasureTable(3)
        out_ << " " << v;
    }
    void EndRecord() {
        // Writes the newline only while a record is open, so calling this twice adds no blank
        // line, and before the first Record it writes nothing.
        if (!table_.empty()) out_ << "\n";
        table_.clear();
    }

    // The fields of each table that the game registers by name and no line
    // wrote; empty when the lines hold every field.
    std::string Missing(Game& g) {
        // Sorted map and set, so the report lists tables and fields in alphabetical order whatever
        // order the game registered them in.
        std::map<std::string, std::set<std::string>> registered;
        for (const std::string& name : g.vars.names()) {
            const auto open = name.find('(');
            // A name without '(' is not an element of a table and is skipped.
            if (open == std::string::npos) continue;
            const std::string table = name.substr(0, open);
            // Tables that Record never opened are left out, so only tables the dump walks are
            // checked.
            if (!written_.count(table)) continue;
            const auto dot = name.find('.', open);
            // The field is the text after the first dot that follows the index:
            // "AllMonster(61).Name" gives table AllMonster and field Name, and a name with no dot
            // gives "".
            std::string field = dot == std::string::npos ? "" : name.substr(dot + 1);
            // find returns npos when there is no '(', and substr(0, npos) then keeps the whole
            // field name.
            field = field.substr(0, field.find('('));  // Goods(3) is Goods
            registered[table].insert(field);
        }
        std::string missing;
        for (const auto& [table, fields] : registered)
            for (const std::string& f : fields)
                if (!written_[table].count(f)) missing += " " + table + (f.empty() ? "" : "." + f);
        return missing;
    }

private:
    void Put(const std::string& name, const std::string& text) {
        // The name is filed under the table of the open record, so a Field call has to follow a
        // Record call for the check to count it.
        written_[table_].insert(name);
        out_ << " " << name << "=" << text;
    }

    std::ostream& out_;
    std::string table_;
    // The field names each table's lines wrote, built by Put and Value and read by Missing.
    std::map<std::string, std::set<std::string>> written_;
};

// Field names passed here have to match the spelling the game registers, because Missing compares
// them as text; a misspelled name shows up as missing and makes the program fail.
void DumpTables(Game& g, Dump& d) {
    for (int i = 0; i < ArmCount; ++i) {
        const ArmRecord& r = g.AllArms[size_t(i)];
        d.Record("AllArms", i);
        d.Field("No", r.No);
        d.Field("Name", r.Name);
        d.Field("Note", r.Note);
        d.Field("BasePrice", r.BasePrice);
        d.Field("LArmsSetPrice", r.LArmsSetPrice);
        d.Field("Area", r.Area);
        d.Field("Rarity", r.Rarity);
        d.Field("Special", r.Special);
        d.Field("LArmsList", r.LArmsList);
    }
    for (int i = 0; i < ItemCount; ++i) {
        const ItemRecord& r = g.AllItem[size_t(i)];
        d.Record("AllItem", i);
        d.Field("No", r.No);
        d.Field("Name", r.Name);
        d.Field("Note", r.Note);
        d.Field("Price", r.Price);
        d.Field("Hp", r.Hp);
        d.Field("At", r.At);
        d.Field("Di", r.Di);
        d.Field("Sp", r.Sp);
        d.Field("Body", r.Body);
        d.Field("Water", r.Water);
        d.Field("Kind", r.Kind);
        d.Field("UseScene", r.UseScene);
    }
    for (int i = 0; i < KeyItemCount; ++i) {
        const KeyItemRecord& r = g.AllKey[size_t(i)];
        d.Record("AllKey", i);
        d.Field("No", r.No);
        d.Field("Name", r.Name);
        d.Field("Note", r.Note);
        d.Field("LKeyList", r.LKeyList);
    }
    for (int i = 0; i < MonsterCount; ++i) {
        const JewelRecord& r = g.AllGyoku[size_t(i)];
        d.Record("AllGyoku", i);
        d.Field("No", r.No);
        d.Field("Name", r.Name);
        d.Field("Note", r.Note);
        d.Field("LGyokuList", r.LGyokuList);
    }
    for (int i = 0; i < MonsterCount; ++i) {
        const MonsterRecord& r = g.AllMonster[size_t(i)];
        d.Record("AllMonster", i);
        d.Field("No", r.No);
        d.Field("Picture", r.Picture);
        d.Field("Name", r.Name);
        d.Field("Note", r.Note);
        d.Field("Hp", r.Hp);
        d.Field("At", r.At);
        d.Field("Di", r.Di);
        d.Field("Sp", r.Sp);
        d.Field("SpecialName", r.SpecialName);
        d.Field("SpecialKind", r.SpecialKind);
        d.Field("SpecialRate", r.SpecialRate);
        d.Field("Exp", r.Exp);
        d.Field("Gold", r.Gold);
        d.Field("Place", r.Place);
        d.Field("DayNight", r.DayNight);
        d.Field("Rate", r.Rate);
        d.Field("JewelRank", r.JewelRank);
        d.Field("ItemNo", r.ItemNo);
        d.Field("ItemRate", r.ItemRate);
        d.Field("ArmNo", r.ArmNo);
        d.Field("ArmRate", r.ArmRate);
    }
    for (int i = 0; i < ItemShopCount; ++i) {
        // This table's only field is the Goods array, which prints as one parenthesised list.
        d.Record("ShopSellItem", i);
        d.Field("Goods", g.ShopSellItem[size_t(i)].Goods);
    }
    for (int i = 0; i < HouseOfferCount; ++i) {
        const HouseOffer& r = g.ShopSellHouse[size_t(i)];
        d.Record("ShopSellHouse", i);
        d.Field("Name", r.Name);
        d.Field("SLHousePrice", r.SLHousePrice);
        d.Field("Text", r.Text);
        d.Field("Days", r.Days);
    }
    for (int i = 0; i < RecipeCount; ++i) {
        const SmithRecipe& r = g.SmithSell[size_t(i)];
        d.Record("SmithSell", i);
        d.Field("RecipeNo", r.RecipeNo);
        d.Field("Arm", r.Arm);
        d.Field("Price", r.Price);
        d.Field("Ore", r.Ore);
        d.Field("Needs", r.Needs);
        d.Field("SLSmithRecipe", r.SLSmithRecipe);
    }
    for (int i = 0; i < CarpenterWorkCount; ++i) {
        const CarpenterWork& r = g.CarpenSell[size_t(i)];
        d.Record("CarpenSell", i);
        d.Field("Name", r.Name);
        d.Field("Price", r.Price);
        d.Field("Wood", r.Wood);
        d.Field("Text", r.Text);
        d.Field("SLCarpenOk", r.SLCarpenOk);
        d.Field("Adds", r.Adds);
    }
    for (int i = 0; i < TreasureCount; ++i) {
        d.Record("TreasureTable", i);
        // The treasure table holds plain values, so each record is written with Value and has no
        // field name.
        d.Value(g.TreasureTable[size_t(i)]);
    }
    // Ends the last record's line, which no later Record call would close.
    d.EndRecord();
}

}  // namespace
}  // namespace q

int main() {
    std::ostringstream transcript;
    // The host writes into this string rather than stdout, so standard output holds only the table
    // lines.
    q::SimHost host(&transcript);
    q::Game game(host);
    q::InitGame(game);  // a fresh new game, as the title window starts one

    q::Dump dump(std::cout);
    q::DumpTables(game, dump);
    // Run only after DumpTables, since Missing relies on the names that the dump has already
    // filed.
    const std::string missing = dump.Missing(game);
    if (!missing.empty()) {
        std::cerr << "fields the game names that the dump leaves out:" << missing << "\n";
        // A non-zero exit with the list on stderr is what turns a field left out of the dump into
        // a failure.
        return 1;
    }
    return 0;
}
