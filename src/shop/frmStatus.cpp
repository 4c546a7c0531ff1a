/*
 * Shows the player's status as a page of captions with read-only boxes beside them. The
 * constructor attaches the label and box arrays and routes the boxes' mouse and keys to the page.
 * DesignPage lays the rows out in fixed-width columns and sizes the page to fit them. Form_Load
 * then fills each box from the game's fields, in the same order as the captions. Captions, Tips
 * and the text built in Form_Load are matched by index, so a row added to one must be added to all
 * three.
 */
#include "shop/frmStatus.h"

#include <array>
#include <utility>

#include "core/Format.h"
#include "core/World.h"

namespace q {

namespace {

// Row captions, top to bottom; entry i labels TXTStatus[i] and takes its tooltip from Tips[i].
constexpr std::array<const char*, 11> Captions{
    "現在地：", "レベル：", "所持金：", "体力：", "満腹：", "水分：", "次まで：", "評判：", "店在庫：", "武器鞄：", "道具袋：",
};

constexpr std::array<const char*, 11> Tips{
    "現在地を表示しています",
    "現在のレベルです",
    "現在の所持金です",
    "「現在の体力／最大体力」を表示しています",
    "「現在の満腹値／最大満腹値」を表示しています",
    "「現在の水分値／最大水分値」を表示しています",
    "次のレベルまでの経験値を表示しています",
    "現在の評判を表示しています",
    "「現在の店在庫（個数）／最大店在庫（個数）」を表示しています",
    "「現在の武器鞄（個数）／最大武器鞄（個数）」を表示しています",
    "「現在の道具袋（種類）／最大道具袋（種類）」を表示しています",
};

// Width of one column; the page is this many times the column count wide.
constexpr int PageWidth = 3615;
constexpr int Margin = 60;
// Distance from a column's left edge to its boxes, so each box is 3615 - 1560 - 60 = 1995 wide.
constexpr int BoxLeft = 1560;

// A held/most pair without thousands separators, e.g. Of(3, 10) gives "3／10".
std::string Of(long long held, long long most) { return std::to_string(held) + "／" + std::to_string(most); }

}  // namespace

StatusPage::StatusPage(Game& g, std::string name, int tab, int rows)
    : ListWindow(g, std::move(name), tab), LBLStatus{*this, "LBLStatus", rows}, TXTStatus{*this, "TXTStatus", rows} {
    add(LBLStatus);
    add(TXTStatus);
    // Both arrays hand the mouse on to the page, so pointing at a caption or a box acts as
    // pointing at the page.
    for (auto& l : LBLStatus) PassMouse(*l);
    for (auto& t : TXTStatus) {
        PassMouse(*t, false);
        // The boxes pass their keys as the page does, and keep them too.
        t->KeyDown = [this](int k, int s) { Form_KeyDown(k, s); };
    }
}

void StatusPage::DesignPage(const char* const* captions, const char* const* tips, int rows) {
    DesignWindow(PageWidth, ListWindowHeight);
    BackColor = RGB(224, 224, 224);
    // Rows share the window height left after a margin at the top and at the bottom.
    const int pitch = (ListWindowHeight - 2 * Margin) / rows;
    // Rounds up, so a partial last column still counts: 15 labels in rows of 8 give (15 + 7) / 8 =
    // 2 columns, and 11 labels in rows of 11 give 1.
    const int columns = (LBLStatus.size() + rows - 1) / rows;
    Width = columns * PageWidth;
    Height = ListWindowHeight;
    for (int i = 0; i < LBLStatus.size(); ++i) {
        // Fills each column top to bottom before the next: with 8 rows, label 9 goes to column 1
        // (left 3615), row 1.
        const int left = (i / rows) * PageWidth;
        const int top = Margin + (i % rows) * pitch;
        Label& l = LBLStatus[i];
        l.Caption = captions[i];
        l.Left = left + Margin;
        // Puts the caption (pitch - 180) / 2 below the row's top; with a pitch of 300 it sits 60
        // below its box's top.
        l.Top = top + (pitch - 180) / 2;
        l.ToolTipText = Quoted(tips[i]);
        TextBox& t = TXTStatus[i];
        t.Text = "";
        t.Locked = true;
        t.BorderStyle = 0;
        t.Left = left + BoxLeft;
        t.Width = PageWidth - BoxLeft - Margin;
        t.Top = top;
        // A box is 15 shorter than its row, which leaves a gap before the next row.
        t.Height = pitch - 15;
        t.ToolTipText = l.ToolTipText;
    }
}

frmStatus::frmStatus(Game& g) : StatusPage(g, "frmStatus", 0, int(Captions.size())) {}

void frmStatus::Design() { DesignPage(Captions.data(), Tips.data(), int(Captions.size())); }

void frmStatus::Form_Load() {
    Game& g = game;
    // Built in caption order; HP is the only pair given with thousands separators.
    const std::array<std::string, 11> text{
        PlaceName(g),
        std::to_string(g.MyLevel),
        FormatThousands(g.MyGold),
        FormatThousands(g.MyNowHp) + "／" + FormatThousands(g.MyMaxHp),
        Of(g.MyNowBody, g.MyMaxBody),
        Of(g.MyNowWater, g.MyMaxWater),
        FormatThousands(static_cast<long long>(g.MyMaxEx) - g.MyNowEx),
        std::to_string(g.MyFame),
        Of(g.HaveShopNum, g.NowMaxShop),
        Of(g.HaveBagNum, g.NowMaxBag),
        Of(g.HaveSack, g.NowMaxSack),
    };
    // The count of 11 matches both arrays and every box is overwritten, so a reload shows fresh
    // values.
    for (int i = 0; i < 11; ++i) TXTStatus[i].Text = text[size_t(i)];
}

}  // namespace q
