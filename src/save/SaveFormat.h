// The save file format: ten lines of fixed columns of decimal digits, each
// stored through the line cipher. Lines 1 to 7 carry the game, lines 8 to
// 10 only noise. One description of every line serves the writer and the
// reader alike, so both always agree on each field's column, width, sign
// and range.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "data/Tables.h"

namespace q {

class Game;

inline constexpr int SaveLineCount = 10;
inline constexpr int SaveLinesRead = 7;
using SaveLines = std::array<std::string, SaveLineCount>;

// The longest plain line 1 to 7 can be: line 5 with every list at its
// largest (50 sack kinds, 150 bag pieces, 500 display and 500 warehouse
// entries, 5 orders).
inline constexpr std::array<std::size_t, SaveLinesRead> SaveLineMax{85, 152, 40, 18, 7686, 69, 4143};
inline constexpr std::size_t NoiseLineLength = 300;

// The towns a saved game can stand in, by the digit the file gives them.
inline constexpr std::array<const char*, 6> SaveTowns{"Hanoda", "Rein", "Shinen", "Elwind", "Tou", "Amulet"};

// The game state kept inside the data tables.
struct SavedTables {
    std::array<Long, ArmCount> LArmsSetPrice{};  // AllArms
    std::array<bool, ArmCount> LArmsList{};
    std::array<bool, KeyItemCount> LKeyList{};      // AllKey
    std::array<bool, MonsterCount> LGyokuList{};    // AllGyoku
    std::array<bool, RecipeCount> SLSmithRecipe{};  // SmithSell
    std::array<bool, CarpenterWorkCount> SLCarpenOk{};  // CarpenSell
    Long SharePrice = 0;                    // ShopSellHouse(9).SLHousePrice
};
SavedTables GatherTables(const Game& g);
void ApplyTables(Game& g, const SavedTables& t);

// "Quorvane_1.dat" or "Quorvane_2.dat".
std::string SaveFileName(int fileNumber);

// The ten plain lines of the game as it stands: file 1's when Slot is 0,
// file 2's otherwise. Draws the noise numbers from the game's generator and
// first brings the three pieces totals in line with their lists. A value
// that does not fit its field is held at the nearest value that does; a
// state no file can carry truthfully (an arm or item number past its table,
// a list longer than its container, a place that is no town) gives nothing.
std::optional<SaveLines> BuildSaveLines(Game& g, Long Slot);

// Reads plain lines 1 to 7 into `staged` and `tables`, which hold the state
// before the load; false when any line is too short or too long, or any
// field is not a number of its kind or lies outside its range. The pieces
// totals come from the lists.
bool ReadSaveLines(std::span<const std::string> plain, GameState& staged, SavedTables& tables);

// One field of lines 1 to 7 as the reader cuts it: the variable it holds
// (the elements of an array, and the entries of a list, one after another
// under one name), where it stands, how it converts and the values it may
// take.
enum class SaveFieldKind {
    Digits,  // digits that carry nothing (the file number, the noise, the reserved column)
    Number,  // a number of its width, no sign
    Signed,  // a number that may start with "-"
    Flag,    // "0" or "1"
};
struct SaveField {
    std::string_view name;   // as the game names the variable: "NowTime", "MyBag.HHaveBagNum"
    int line = 0;            // 1 to 7
    std::size_t column = 0;  // of its first character, from 1
    int width = 0;
    SaveFieldKind kind = SaveFieldKind::Digits;
    Long lo = 0, hi = 0;  // the values it may take, as they stand when it is read (Digits: any)
};

// What the reader does with plain lines 1 to 7 over the state `start`:
// every field it cuts, in the order it cuts them, until it stops; and the
// field whose own value it refused, if it stopped at one. The ranges of
// some fields follow values read before them (the HP from its maximum, a
// count from its room), so the list belongs to these lines.
struct SaveSurvey {
    std::vector<SaveField> fields;
    std::optional<std::size_t> refused;
    bool ok = false;  // the whole file was read
};
SaveSurvey SurveySaveLines(std::span<const std::string> plain, GameState start);

}  // namespace q
