#include "save/SaveFormat.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/Game.h"

namespace q {

namespace {

// The digit in column 11 of lines 1 to 7. It carries nothing.
constexpr char ReservedDigit = '0';

// Ranges of the game that the file keeps to.
constexpr Long MaxItem = ItemCount - 1;
constexpr Long MaxJewel = MonsterCount - 1;
constexpr Long MaxArm = ArmCount - 1;
constexpr Long MaxSackPieces = 9;
constexpr Long MaxShop = 500;
constexpr Long MaxStock = 1000;
constexpr Long MaxBag = 150;
constexpr Long MaxContractDays = 30;
constexpr Long MinBalance = -9999999;
constexpr Long MaxMoney = 999999999;
constexpr Long MaxArmPrice = 3600000;
// The bank's row of the shares, whose price the file keeps.
constexpr size_t SharesOffer = 9;

constexpr Long Widest(int width) {
    Long v = 0;
    for (int i = 0; i < width; ++i) v = v * 10 + 9;
    return v;
}

// v held within [lo, hi]; lo when the range is empty.
constexpr Long Hold(Long v, Long lo, Long hi) { return v < lo || hi < lo ? lo : v > hi ? hi : v; }

template <class A>
constexpr Long Size() {
    return Long(std::tuple_size_v<A>);
}

// ---------------------------------------------------------------------------
// Writing: every field is appended in its kind's form. A magnitude outside
// its range is held at the nearest value inside it; an exact field (a
// count, a number of an arm or item) outside its range spoils the line.

class LineWriter {
public:
    static constexpr bool Reading = false;

    explicit LineWriter(Game& g) : g_(g) {}

    std::string line;
    bool ok = true;

    void Begin(std::size_t reserve) {
        line.clear();
        line.reserve(reserve);
    }
    void Noise(int count) {
        for (int i = 0; i < count; ++i) Append(g_.Chance(g_.RandHi - g_.RandLo + 1) + g_.RandLo, 5);
    }
    void Reserved() { line += ReservedDigit; }
    void FileNumber(Long Slot) { line += Slot == 0 ? "00001" : "00002"; }

    // Each field is named as the game names its variable; the writer has
    // no use for the name.
    void Num(const char*, Long v, int width, Long lo, Long hi) { Append(Stored(v, width, lo, hi), width); }
    // The value that Num writes.
    static Long Stored(Long v, int width, Long lo, Long hi) { return Hold(v, lo, std::min(hi, Widest(width))); }
    void Exact(const char* name, Long v, int width, Long lo, Long hi) {
        if (v < lo || v > hi || v > Widest(width)) ok = false;
        Num(name, v, width, lo, hi);
    }
    void Signed(const char*, Long v, int width, Long lo, Long hi) {
        v = Hold(v, std::max(lo, -Widest(width - 1)), std::min(hi, Widest(width)));
        if (v < 0) {
            line += '-';
            Append(-v, width - 1);
        } else {
            Append(v, width);
        }
    }
    void Flag(const char*, bool b) { line += b ? '1' : '0'; }
    void Require(bool holds) { ok = ok && holds; }
    void End() {}

private:
    void Append(Long v, int width) {
        char digits[10];
        for (int i = width - 1; i >= 0; --i) {
            digits[i] = char('0' + v % 10);
            v /= 10;
        }
        line.append(digits, std::size_t(width));
    }
    Game& g_;
};

// ---------------------------------------------------------------------------
// Reading: each field is cut out at the next column and stored only when it
// is a number of its kind inside its range. The first fault stops the line.
// A survey, when one is kept, is told every field as it is cut, with the
// range it must lie in, and which field the reader refused.

class Survey {
public:
    explicit Survey(SaveSurvey& out) : out_(out) {}

    int line = 0;

    void Field(const char* name, std::size_t column, int width, SaveFieldKind kind, Long lo, Long hi) {
        out_.fields.push_back({name, line, column, width, kind, lo, hi});
    }
    void RefusedLast() {
        if (!out_.refused) out_.refused = out_.fields.size() - 1;
    }

private:
    SaveSurvey& out_;
};

class LineReader {
public:
    static constexpr bool Reading = true;

    LineReader(std::string_view plain, Survey* survey) : text_(plain), survey_(survey) {}

    bool ok = true;

    void Noise(int count) { Digits("noise", 5 * count); }
    void Reserved() { Digits("reserved", 1); }
    void FileNumber(Long) { Digits("file number", 5); }

    void Num(const char* name, Long& v, int width, Long lo, Long hi) {
        Field(name, width, SaveFieldKind::Number, lo, hi, [&](std::string_view f) {
            Long x = 0;
            if (Parse(f, x) && Check(x >= lo && x <= hi)) v = x;
        });
    }
    void Exact(const char* name, Long& v, int width, Long lo, Long hi) { Num(name, v, width, lo, hi); }
    // The value as the file holds it: what Num read.
    static Long Stored(Long v, int, Long, Long) { return v; }
    void Signed(const char* name, Long& v, int width, Long lo, Long hi) {
        Field(name, width, SaveFieldKind::Signed, lo, hi, [&](std::string_view f) {
            const bool minus = f[0] == '-';
            Long x = 0;
            if (!Parse(minus ? f.substr(1) : f, x)) return;
            if (minus) x = -x;
            if (Check(x >= lo && x <= hi)) v = x;
        });
    }
    void Flag(const char* name, bool& b) {
        Field(name, 1, SaveFieldKind::Flag, 0, 1, [&](std::string_view f) {
            Long x = 0;
            if (Parse(f, x) && Check(x <= 1)) b = x == 1;
        });
    }
    void Require(bool holds) { Check(holds); }
    // The line must end where its last field ends.
    void End() { Check(pos_ == text_.size()); }

private:
    bool Check(bool holds) {
        if (!holds) ok = false;
        return ok;
    }
    // Cuts the next `width` columns and hands them to `convert`; a field
    // past the end of the line is a fault of its own.
    template <class F>
    void Field(const char* name, int width, SaveFieldKind kind, Long lo, Long hi, F&& convert) {
        if (!ok) return;
        if (survey_) survey_->Field(name, pos_ + 1, width, kind, lo, hi);
        if (text_.size() - pos_ < std::size_t(width)) {
            ok = false;
        } else {
            const std::string_view f = text_.substr(pos_, std::size_t(width));
            pos_ += std::size_t(width);
            convert(f);
        }
        if (!ok && survey_) survey_->RefusedLast();
    }
    bool Parse(std::string_view f, Long& x) {
        if (f.empty()) return Check(false);
        std::int64_t v = 0;
        for (char c : f) {
            if (c < '0' || c > '9') return Check(false);
            v = v * 10 + (c - '0');
        }
        x = Long(v);
        return true;
    }
    // Digits that carry nothing.
    void Digits(const char* name, int width) {
        Field(name, width, SaveFieldKind::Digits, 0, 0, [&](std::string_view f) {
            Long ignored = 0;
            Parse(f, ignored);
        });
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Survey* survey_ = nullptr;
};

// The used entries of a list: none once the line has failed, and never
// more than the container holds.
template <class IO, class A>
Long Used(const IO& io, Long count, const A&) {
    return io.ok ? std::clamp<Long>(count, 0, Size<A>()) : 0;
}

// ---------------------------------------------------------------------------
// The lines. Each function describes its line once, field by field from
// column 1; `IO` writes the fields from the state or reads them into it.

// Line 1: the calendar and the heroine.
template <class IO>
void Line1(IO& io, GameState& s, Long Slot) {
    io.FileNumber(Slot);
    if constexpr (IO::Reading) {
        // The file's look counts only when no other look is waiting to be
        // applied (3, 4 and 5 stand for 0, 1 and 2 still to come).
        Long look = 0;
        io.Num("FieldLevel", look, 5, 0, Widest(5));
        if (s.FieldLevel < 3) s.FieldLevel = look == 1 || look == 2 ? look : 0;
        else s.FieldLevel = s.FieldLevel == 5 ? 2 : s.FieldLevel == 4 ? 1 : 0;
    } else {
        io.Num("FieldLevel", s.FieldLevel == 1 || s.FieldLevel == 2 ? s.FieldLevel : 0, 5, 0, 2);
    }
    io.Reserved();
    io.Num("NowTime", s.NowTime, 3, 0, 99);
    io.Num("NowYear", s.NowYear, 5, 3050, Widest(5));
    io.Num("NowMonth", s.NowMonth, 2, 1, 12);
    io.Num("NowDay", s.NowDay, 2, 1, 29);
    io.Num("MyLevel", s.MyLevel, 2, 1, 99);
    io.Num("MyMaxEx", s.MyMaxEx, 6, 0, Widest(6));
    io.Num("MyNowEx", s.MyNowEx, 6, 0, Widest(6));
    io.Num("MyMaxHp", s.MyMaxHp, 4, 1, 9999);
    io.Num("MyNowHp", s.MyNowHp, 4, 0, s.MyMaxHp);
    io.Num("MyMaxBody", s.MyMaxBody, 3, 1, 999);
    io.Num("MyNowBody", s.MyNowBody, 3, 0, s.MyMaxBody);
    io.Num("MyMaxWater", s.MyMaxWater, 3, 1, 999);
    io.Num("MyNowWater", s.MyNowWater, 3, 0, s.MyMaxWater);
    io.Num("MyFame", s.MyFame, 4, 0, 9999);
    io.Num("MyGold", s.MyGold, 9, 0, MaxMoney);
    io.Num("MyAt", s.MyAt, 3, 0, 999);
    io.Num("MyDi", s.MyDi, 3, 0, 999);
    io.Num("MySp", s.MySp, 3, 0, 999);
    io.Num("UpValue", s.UpValue, 2, 2, 99);
    io.Num("Warasibe", s.Warasibe, 2, 0, 12);
    io.Num("ClearFlg", s.ClearFlg, 2, 0, 9);
    io.End();
}

// A month's incident: the day and its state.
template <class IO>
void Incident(IO& io, const char* name, std::array<Long, 2>& day) {
    io.Num(name, day[0], 2, 0, 30);
    io.Num(name, day[1], 1, 0, 3);
}

// Line 2: counters, warp points, bosses and incidents.
template <class IO>
void Line2(IO& io, GameState& s) {
    io.Noise(2);
    io.Reserved();
    if constexpr (IO::Reading) {
        // The cleared flag alone is true for any digit but 0.
        Long cleared = 0;
        io.Num("GameCleared", cleared, 1, 0, 9);
        s.GameCleared = cleared != 0;
    } else {
        io.Flag("GameCleared", s.GameCleared);
    }
    const std::pair<const char*, Long*> counters[] = {
        {"EnemyCount", &s.EnemyCount}, {"EscapeCount", &s.EscapeCount}, {"DieCount", &s.DieCount},
        {"SellCount", &s.SellCount},   {"BuyCount", &s.BuyCount},       {"DeclineCount", &s.DeclineCount},
        {"DealingCount", &s.DealingCount}};
    for (const auto& [name, counter] : counters) io.Num(name, *counter, 9, 0, MaxMoney);
    for (auto& f : s.AnaSpot) io.Flag("AnaSpot", f);
    for (auto& f : s.TouSpot) io.Flag("TouSpot", f);
    for (auto& f : s.ValuableItem) io.Flag("ValuableItem", f);
    for (auto& f : s.BossOK) io.Flag("BossOK", f);
    Incident(io, "FireDay", s.FireDay);
    Incident(io, "RobberyDay", s.RobberyDay);
    io.Num("SpecialFlg", s.SpecialFlg[0], 3, 0, 600);
    io.Num("SpecialFlg", s.SpecialFlg[1], 3, 0, 600);
    io.Num("BuyGyokuNum", s.BuyGyokuNum, 1, 0, 1);
    io.Num("CarpenOrder", s.CarpenOrder[0], 1, 0, 9);
    io.Num("CarpenOrder", s.CarpenOrder[1], 3, 0, 999);
    io.Num("CarpenOrder", s.CarpenOrder[2], 4, 0, 9999);
    io.End();
}

// Line 3: place and story values.
template <class IO>
void Line3(IO& io, GameState& s) {
    io.Noise(2);
    io.Reserved();
    if constexpr (IO::Reading) {
        // A digit that names no town leaves the place as it was.
        Long town = 0;
        io.Num("FieldName", town, 1, 0, 9);
        if (io.ok && town < Long(SaveTowns.size())) s.FieldName = SaveTowns[std::size_t(town)];
    } else {
        const auto at = std::find(SaveTowns.begin(), SaveTowns.end(), s.FieldName);
        io.Require(at != SaveTowns.end());  // the game is saved in a town only
        io.Num("FieldName", Long(at - SaveTowns.begin()), 1, 0, Long(SaveTowns.size()) - 1);
    }
    io.Num("GyokuFlg", s.GyokuFlg, 1, 0, 9);
    io.Num("FortuneFlg", s.FortuneFlg, 1, 0, FortuneFinished);
    io.Num("CarpenFlg", s.CarpenFlg, 1, 0, 9);
    io.Num("KajiyaFlg", s.KajiyaFlg, 1, 0, KajiyaShoesSold);
    io.Num("MizuumiFlg", s.MizuumiFlg, 1, 0, 9);
    io.Num("EconomyValue", s.EconomyValue, 1, 0, EconomyBoom);
    io.Num("CloseOrder", s.CloseOrder, 1, 0, Size<decltype(s.MyRequestArms)>());
    io.Num("OderNG", s.OderNG, 1, 0, Size<decltype(s.MyRequestArms)>());
    for (int i = 0; i < 6; ++i) io.Num("NoaFlg", s.NoaFlg[size_t(i)], 2, 0, 1);  // the six pieces
    io.Num("NoaFlg", s.NoaFlg[6], 2, 0, 99);                                  // the queen's quest
    io.Num("GhostFlg", s.GhostFlg[0], 1, 0, 2);
    io.Num("GhostFlg", s.GhostFlg[1], 2, 0, 99);
    io.Num("BankNumber", s.BankNumber, 1, 0, 5);
    io.Num("MegamiFlg", s.MegamiFlg, 1, 0, 2);
    io.Flag("TorolFlg", s.TorolFlg);
    io.End();
}

// Line 4: the settings. A speed the game does not know is kept as it is.
template <class IO>
void Line4(IO& io, GameState& s) {
    io.Noise(2);
    io.Reserved();
    io.Flag("MonsNothing", s.MonsNothing);
    io.Flag("AutoNext", s.AutoNext);
    io.Flag("OnceStop", s.OnceStop);
    io.Flag("Stepping", s.Stepping);
    io.Flag("FrontFLG", s.FrontFLG);
    io.Flag("DBUFLG", s.DBUFLG);
    io.Num("SpeedFlg", s.SpeedFlg, 1, 0, 9);
    io.End();
}

// A list of arms kept in a room (the bag, the display, the warehouse): each
// arm's number and its pieces in `width` digits. The pieces as the file holds
// them are never more than the room (`width` digits too, up to `most`),
// which no game overfills.
template <class IO, class Entry, std::size_t N>
void ArmsAndPieces(IO& io, Long used, std::array<Entry, N>& list, const char* armName, Long Entry::*arm,
                   const char* piecesName, Long Entry::*pieces, int width, Long room, Long most) {
    std::int64_t total = 0;
    for (Long k = 0, n = Used(io, used, list); k < n; ++k) {
        Entry& e = list[size_t(k)];
        io.Exact(armName, e.*arm, 3, 0, MaxArm);
        io.Num(piecesName, e.*pieces, width, 1, Widest(width));
        total += io.Stored(e.*pieces, width, 1, Widest(width));
    }
    io.Require(total <= io.Stored(room, width, 0, most));
}

// Line 5: capacities, counts and the five lists.
template <class IO>
void Line5(IO& io, GameState& s) {
    io.Noise(2);
    io.Reserved();
    io.Num("NowMaxShop", s.NowMaxShop, 3, 0, MaxShop);
    io.Exact("HaveShop", s.HaveShop, 3, 0, std::min(s.NowMaxShop, Size<decltype(s.MyShopArms)>()));
    io.Num("HaveShopNum", s.HaveShopNum, 3, 0, Widest(3));
    io.Num("NowMaxStock", s.NowMaxStock, 4, 0, MaxStock);
    io.Exact("HaveStock", s.HaveStock, 4, 0, std::min(s.NowMaxStock, Size<decltype(s.MyStockArms)>()));
    io.Num("HaveStockNum", s.HaveStockNum, 4, 0, Widest(4));
    io.Num("NowMaxBag", s.NowMaxBag, 3, 0, MaxBag);
    io.Exact("HaveBag", s.HaveBag, 3, 0, std::min(s.NowMaxBag, Size<decltype(s.MyBag)>()));
    io.Num("HaveBagNum", s.HaveBagNum, 3, 0, Widest(3));
    io.Num("NowMaxSack", s.NowMaxSack, 2, 0, 50);
    io.Exact("HaveSack", s.HaveSack, 2, 0, std::min(s.NowMaxSack, Size<decltype(s.MySack)>()));
    io.Exact("NowRequest", s.NowRequest, 1, 0, Size<decltype(s.MyRequestArms)>());
    io.Num("WoodNum", s.WoodNum, 5, 0, 99999);

    for (Long k = 0, n = Used(io, s.HaveSack, s.MySack); k < n; ++k) {
        auto& e = s.MySack[size_t(k)];
        io.Exact("MySack.HHaveSackNo", e.HHaveSackNo, 2, 0, MaxJewel);
        io.Num("MySack.HHaveSackNum", e.HHaveSackNum, 1, 1, MaxSackPieces);
        io.Flag("MySack.HHaveGyoku", e.HHaveGyoku);
        io.Require(e.HHaveGyoku || e.HHaveSackNo <= MaxItem);
    }
    ArmsAndPieces(io, s.HaveBag, s.MyBag, "MyBag.HHaveBagNo", &BagEntry::HHaveBagNo, "MyBag.HHaveBagNum",
                  &BagEntry::HHaveBagNum, 3, s.NowMaxBag, MaxBag);
    ArmsAndPieces(io, s.HaveShop, s.MyShopArms, "MyShopArms.SShopArmsNo", &ShopArmsEntry::SShopArmsNo,
                  "MyShopArms.SShopArmsNum", &ShopArmsEntry::SShopArmsNum, 3, s.NowMaxShop, MaxShop);
    ArmsAndPieces(io, s.HaveStock, s.MyStockArms, "MyStockArms.SStockArmsNo", &StockArmsEntry::SStockArmsNo,
                  "MyStockArms.SStockArmsNum", &StockArmsEntry::SStockArmsNum, 4, s.NowMaxStock, MaxStock);
    for (Long k = 0, n = Used(io, s.NowRequest, s.MyRequestArms); k < n; ++k) {
        auto& e = s.MyRequestArms[size_t(k)];
        io.Exact("MyRequestArms.SRequestArmsNo", e.SRequestArmsNo, 3, 0, MaxArm);
        io.Num("MyRequestArms.SRequestArmsNum", e.SRequestArmsNum, 2, 1, Widest(2));
        // Overdue by more than nine days still reads as overdue.
        io.Signed("MyRequestArms.SRequestArmsDay", e.SRequestArmsDay, 2, -9, Widest(2));
    }
    io.End();
}

// A contract of the estate agent: whether it runs, and its days left.
template <class IO>
void Contract(IO& io, const char* runningName, const char* daysName, Holding& h) {
    if constexpr (IO::Reading) {
        Long running = 0, days = 0;
        io.Num(runningName, running, 1, 0, 1);
        io.Num(daysName, days, 2, 0, MaxContractDays);
        io.Require((running == 1) == (days >= 1));
        if (io.ok) {
            h.HLHouseNum = running;
            h.HLHouseTime = days;
        }
    } else {
        const bool running = h.HLHouseTime >= 1;
        io.Flag(runningName, running);
        io.Num(daysName, running ? h.HLHouseTime : 0, 2, running ? 1 : 0, MaxContractDays);
    }
}

// Line 6: recipes, carpenter works, shares and money.
template <class IO>
void Line6(IO& io, GameState& s, SavedTables& t) {
    io.Noise(2);
    io.Reserved();
    for (auto& f : t.SLSmithRecipe) io.Flag("SmithSell.SLSmithRecipe", f);
    for (auto& f : t.SLCarpenOk) io.Flag("CarpenSell.SLCarpenOk", f);
    io.Num("ShopSellHouse(9).SLHousePrice", t.SharePrice, 4, 700, 1300);
    auto& land = s.ShopHaveHouse[HouseLand];
    io.Num("ShopHaveHouse(0).HLHouseNum", land.HLHouseNum, 1, 0, 9);
    io.Num("ShopHaveHouse(0).HLHouseTime", land.HLHouseTime, 1, 0, 1);
    Contract(io, "ShopHaveHouse(1).HLHouseNum", "ShopHaveHouse(1).HLHouseTime", s.ShopHaveHouse[HouseTheftGuard]);
    Contract(io, "ShopHaveHouse(2).HLHouseNum", "ShopHaveHouse(2).HLHouseTime", s.ShopHaveHouse[HouseFireGuard]);
    // Shares and the balance keep no time: the file has "0" for it.
    auto& shares = s.ShopHaveHouse[HouseShares];
    io.Signed("ShopHaveHouse(3).HLHouseNum", shares.HLHouseNum, 9, 0, 9999);
    io.Num("ShopHaveHouse(3).HLHouseTime", shares.HLHouseTime, 1, 0, 0);
    auto& bank = s.ShopHaveHouse[HouseBank];
    io.Signed("ShopHaveHouse(4).HLHouseNum", bank.HLHouseNum, 9, MinBalance, MaxMoney);
    io.Num("ShopHaveHouse(4).HLHouseTime", bank.HLHouseTime, 1, 0, 0);
    io.End();
}

// Line 7: arms, valuables and jewels.
template <class IO>
void Line7(IO& io, GameState& s, SavedTables& t) {
    io.Noise(2);
    io.Reserved();
    for (size_t i = 0; i < t.LArmsSetPrice.size(); ++i) {
        io.Num("AllArms.LArmsSetPrice", t.LArmsSetPrice[i], 7, 0, MaxArmPrice);
        io.Flag("AllArms.LArmsList", t.LArmsList[i]);
    }
    for (auto& f : t.LKeyList) io.Flag("AllKey.LKeyList", f);
    for (auto& f : t.LGyokuList) io.Flag("AllGyoku.LGyokuList", f);
    io.Num("HaveGyokuNum", s.HaveGyokuNum, 3, 0, Long(t.LGyokuList.size()));
    io.End();
}

// The pieces of a list of arms.
template <class A, class F>
Long Pieces(const A& list, Long used, F count) {
    std::int64_t sum = 0;
    for (Long k = 0; k < std::clamp<Long>(used, 0, Size<A>()); ++k) sum += count(list[size_t(k)]);
    return Long(std::min<std::int64_t>(sum, INT32_MAX));
}

// The pieces totals as their lists add them up.
void CountPieces(GameState& s) {
    s.HaveBagNum = Pieces(s.MyBag, s.HaveBag, [](const BagEntry& e) { return e.HHaveBagNum; });
    s.HaveShopNum = Pieces(s.MyShopArms, s.HaveShop, [](const ShopArmsEntry& e) { return e.SShopArmsNum; });
    s.HaveStockNum = Pieces(s.MyStockArms, s.HaveStock, [](const StockArmsEntry& e) { return e.SStockArmsNum; });
}

}  // namespace

SavedTables GatherTables(const Game& g) {
    SavedTables t;
    for (size_t i = 0; i < t.LArmsSetPrice.size(); ++i) {
        t.LArmsSetPrice[i] = g.AllArms[i].LArmsSetPrice;
        t.LArmsList[i] = g.AllArms[i].LArmsList;
    }
    for (size_t i = 0; i < t.LKeyList.size(); ++i) t.LKeyList[i] = g.AllKey[i].LKeyList;
    for (size_t i = 0; i < t.LGyokuList.size(); ++i) t.LGyokuList[i] = g.AllGyoku[i].LGyokuList;
    for (size_t i = 0; i < t.SLSmithRecipe.size(); ++i) t.SLSmithRecipe[i] = g.SmithSell[i].SLSmithRecipe;
    for (size_t i = 0; i < t.SLCarpenOk.size(); ++i) t.SLCarpenOk[i] = g.CarpenSell[i].SLCarpenOk;
    t.SharePrice = g.ShopSellHouse[SharesOffer].SLHousePrice;
    return t;
}

void ApplyTables(Game& g, const SavedTables& t) {
    for (size_t i = 0; i < t.LArmsSetPrice.size(); ++i) {
        g.AllArms[i].LArmsSetPrice = t.LArmsSetPrice[i];
        g.AllArms[i].LArmsList = t.LArmsList[i];
    }
    for (size_t i = 0; i < t.LKeyList.size(); ++i) g.AllKey[i].LKeyList = t.LKeyList[i];
    for (size_t i = 0; i < t.LGyokuList.size(); ++i) g.AllGyoku[i].LGyokuList = t.LGyokuList[i];
    for (size_t i = 0; i < t.SLSmithRecipe.size(); ++i) g.SmithSell[i].SLSmithRecipe = t.SLSmithRecipe[i];
    for (size_t i = 0; i < t.SLCarpenOk.size(); ++i) g.CarpenSell[i].SLCarpenOk = t.SLCarpenOk[i];
    g.ShopSellHouse[SharesOffer].SLHousePrice = t.SharePrice;
}

std::string SaveFileName(int fileNumber) { return "Quorvane_" + std::to_string(fileNumber) + ".dat"; }

std::optional<SaveLines> BuildSaveLines(Game& g, Long Slot) {
    g.RandHi = 99999;
    g.RandLo = 10000;
    // The totals are repaired before they are written, so the file never
    // carries totals that disagree with its lists.
    CountPieces(g);
    SavedTables tables = GatherTables(g);

    SaveLines lines;
    LineWriter w(g);
    auto line = [&](int n, auto&& describe) {
        w.Begin(n <= SaveLinesRead ? SaveLineMax[size_t(n - 1)] : NoiseLineLength);
        describe();
        lines[size_t(n - 1)] = std::move(w.line);
    };
    line(1, [&] { Line1(w, g, Slot); });
    line(2, [&] { Line2(w, g); });
    line(3, [&] { Line3(w, g); });
    line(4, [&] { Line4(w, g); });
    line(5, [&] { Line5(w, g); });
    line(6, [&] { Line6(w, g, tables); });
    line(7, [&] { Line7(w, g, tables); });
    for (int n = 8; n <= SaveLineCount; ++n) line(n, [&] { w.Noise(60); });
    if (!w.ok) return std::nullopt;
    return lines;
}

namespace {

// The reader proper: lines 1 to 7 into `s` and `t`, told to `survey` when
// there is one.
bool ReadLines(std::span<const std::string> plain, GameState& s, SavedTables& t, Survey* survey) {
    if (plain.size() < size_t(SaveLinesRead)) return false;
    bool ok = true;
    auto line = [&](int n, auto&& describe) {
        if (!ok) return;
        if (survey) survey->line = n;
        LineReader r(plain[size_t(n - 1)], survey);
        describe(r);
        ok = r.ok;
    };
    line(1, [&](LineReader& r) { Line1(r, s, 0); });
    line(2, [&](LineReader& r) { Line2(r, s); });
    line(3, [&](LineReader& r) { Line3(r, s); });
    line(4, [&](LineReader& r) { Line4(r, s); });
    line(5, [&](LineReader& r) { Line5(r, s); });
    line(6, [&](LineReader& r) { Line6(r, s, t); });
    line(7, [&](LineReader& r) { Line7(r, s, t); });
    if (ok) CountPieces(s);
    return ok;
}

}  // namespace

bool ReadSaveLines(std::span<const std::string> plain, GameState& s, SavedTables& t) {
    return ReadLines(plain, s, t, nullptr);
}

SaveSurvey SurveySaveLines(std::span<const std::string> plain, GameState s) {
    SaveSurvey out;
    SavedTables t;
    Survey survey(out);
    out.ok = ReadLines(plain, s, t, &survey);
    return out;
}

}  // namespace q
