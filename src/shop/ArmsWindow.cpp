/*
 * Reads the three arms containers (shop display, stock and bag) through one ArmsBox switch, and
 * runs the list window that shows one of them. Each row stands for one list entry: row r is entry
 * r-1, and its Tag holds the arm number. MoveTo and Dump work from the rows' shown counts. They
 * send pieces out through the game's own routines, then rebuild the window's container from what
 * each row keeps. Dump runs in two calls when DBUFLG is set: a question, then the answer. asking_,
 * askedArms_, askedNumber_ and g.ListConfirm carry the open question between those calls and
 * across rebuilds of the window.
 */
#include "shop/ArmsWindow.h"

#include <algorithm>
#include <climits>

#include "core/Format.h"
#include "core/Inventory.h"
#include "core/Message.h"

namespace q {

// The number of list entries in use. ArmsHeld gives the pieces those entries hold together, and
// that total is what ArmsCapacity limits.
Long ArmsUsed(const Game& g, ArmsBox box) {
    switch (box) {
        case ArmsBox::Shop: return g.HaveShop;
        case ArmsBox::Stock: return g.HaveStock;
        case ArmsBox::Bag: return g.HaveBag;
    }
    return 0;
}

Long ArmsHeld(const Game& g, ArmsBox box) {
    switch (box) {
        case ArmsBox::Shop: return g.HaveShopNum;
        case ArmsBox::Stock: return g.HaveStockNum;
        case ArmsBox::Bag: return g.HaveBagNum;
    }
    return 0;
}

Long ArmsCapacity(const Game& g, ArmsBox box) {
    switch (box) {
        case ArmsBox::Shop: return g.NowMaxShop;
        case ArmsBox::Stock: return g.NowMaxStock;
        case ArmsBox::Bag: return g.NowMaxBag;
    }
    return 0;
}

// i counts from 0, so callers that hold a 1-based row pass r-1. An index past the array makes at()
// throw.
Long ArmsEntryArm(const Game& g, ArmsBox box, Long i) {
    switch (box) {
        case ArmsBox::Shop: return g.MyShopArms.at(size_t(i)).SShopArmsNo;
        case ArmsBox::Stock: return g.MyStockArms.at(size_t(i)).SStockArmsNo;
        case ArmsBox::Bag: return g.MyBag.at(size_t(i)).HHaveBagNo;
    }
    return 0;
}

Long ArmsEntryCount(const Game& g, ArmsBox box, Long i) {
    switch (box) {
        case ArmsBox::Shop: return g.MyShopArms.at(size_t(i)).SShopArmsNum;
        case ArmsBox::Stock: return g.MyStockArms.at(size_t(i)).SStockArmsNum;
        case ArmsBox::Bag: return g.MyBag.at(size_t(i)).HHaveBagNum;
    }
    return 0;
}

bool ArmsFull(const Game& g, ArmsBox box) { return ArmsHeld(g, box) >= ArmsCapacity(g, box); }

namespace {

// The most entries each list can physically hold, which is the array's size. This is a separate
// limit from the capacity in pieces.
Long Entries(ArmsBox box) {
    switch (box) {
        case ArmsBox::Shop: return Long(std::tuple_size_v<decltype(GameState::MyShopArms)>);
        case ArmsBox::Stock: return Long(std::tuple_size_v<decltype(GameState::MyStockArms)>);
        case ArmsBox::Bag: return Long(std::tuple_size_v<decltype(GameState::MyBag)>);
    }
    return 0;
}

// A whole list is rebuilt: emptied, then the entries that stay appended.
void EmptyBox(Game& g, ArmsBox box) {
    // Zeroing both counters is enough to empty a list. AppendEntry writes from index ArmsUsed
    // onward, so the old entries are overwritten as the list is rebuilt.
    switch (box) {
        case ArmsBox::Shop: g.HaveShop = g.HaveShopNum = 0; break;
        case ArmsBox::Stock: g.HaveStock = g.HaveStockNum = 0; break;
        case ArmsBox::Bag: g.HaveBag = g.HaveBagNum = 0; break;
    }
}

void AppendEntry(Game& g, ArmsBox box, Long arm, Long count) {
    const Long i = ArmsUsed(g, box);
    // An entry that finds the array full is dropped, and neither counter changes for it. Otherwise
    // the pieces total grows by exactly the entry's count, so it stays the sum of the entries.
    if (i >= Entries(box)) return;
    switch (box) {
        case ArmsBox::Shop:
            g.MyShopArms[size_t(i)] = {arm, count};
            ++g.HaveShop;
            g.HaveShopNum += count;
            break;
        case ArmsBox::Stock:
            g.MyStockArms[size_t(i)] = {arm, count};
            ++g.HaveStock;
            g.HaveStockNum += count;
            break;
        case ArmsBox::Bag:
            g.MyBag[size_t(i)] = {arm, count};
            ++g.HaveBag;
            g.HaveBagNum += count;
            break;
    }
}

// Pieces of an arm put into a container, through the game's own routines;
// false when they did not go in.
bool AddArms(Game& g, ArmsBox box, Long arm, Long n) {
    switch (box) {
        case ArmsBox::Shop: return ShopArmsChange(g, arm, 0, false, n);
        case ArmsBox::Stock: return StockArmsChange(g, arm, 0, false, n);
        case ArmsBox::Bag: return BagChange(g, arm, 0, false, n);
    }
    return false;
}


constexpr const char* FullLine = "移動先が一杯で、これ以上は入りません";
constexpr const char* MovedLine = "選択された武具を移動しました";
constexpr const char* DumpedLine = "選択された武具を捨てました";

}  // namespace

ArmsWindow::ArmsWindow(Game& g, std::string name, int tab, ArmsBox own, std::vector<Column> columns)
    : ListWindow(g, std::move(name), tab), own_(own), columns_(std::move(columns)) {
    add(lblNumber);
    add(txtNumber);
    add(lstList);
    PassMouse(lblNumber);
    txtNumber.KeyPress = [this](int& k) { txtNumber_KeyPress(k); };
    txtNumber.GotFocus = [this] { txtNumber_GotFocus(); };
    // Key codes 37 to 40 (the arrow keys) stay with the list so the selection can move. Every
    // other key goes to the form's handler.
    lstList.KeyDown = [this](int k, int s) {
        if (k < 37 || k > 40) Form_KeyDown(k, s);
    };
}

void ArmsWindow::DesignArms(const Layout& l) {
    DesignWindow(3615, ListWindowHeight);
    BackColor = RGB(224, 224, 224);
    lblNumber.Caption = "個数：";
    lblNumber.AutoSize = false;
    lblNumber.Alignment = 1;
    lblNumber.Left = l.labelLeft;
    lblNumber.Width = l.labelWidth;
    lblNumber.Top = 45;
    lblNumber.Height = 255;
    lblNumber.ToolTipText = Quoted(l.labelTip);
    txtNumber.Text = "1";
    txtNumber.MaxDigits = 3;
    txtNumber.Left = l.boxLeft;
    txtNumber.Width = l.boxWidth;
    txtNumber.Top = 0;
    txtNumber.Height = 270;
    txtNumber.Enabled = true;
    txtNumber.ToolTipText = Quoted(l.boxTip);
    lstList.Left = 0;
    lstList.Top = 240;
    lstList.Width = 3615;
    lstList.Height = ListWindowHeight - lstList.Top;
    lstList.Enabled = true;
    lstList.ClearColumns();
    lstList.ClearItems();
    // Designing the window clears any dump question, so a freshly designed window never starts in
    // the middle of one.
    asking_ = false;
    askedArms_.clear();
    askedNumber_ = 1;
}

void ArmsWindow::DesignButton(CommandButton& b, const char* caption, int left, int width, const char* tip) {
    b.Caption = caption;
    b.Left = left;
    b.Width = width;
    b.Top = 0;
    b.Height = 255;
    b.Enabled = true;
    b.ToolTipText = Quoted(tip);
}

Long ArmsWindow::RowCount(int row) const {
    // Reads the count back from the text FormatThousands put in column 1. The value is clamped to
    // 0 to LONG_MAX, so a negative cell counts as 0.
    return Long(std::clamp<long long>(ParseThousands(lstList.Item(row).SubItem(1)), 0, LONG_MAX));
}

Long ArmsWindow::RowArm(int row) const { return Long(LeadingNumber(lstList.Item(row).Tag)); }

void ArmsWindow::FillRows() {
    Game& g = game;
    lstList.View = lvwReport;
    lstList.LabelEdit = lvwManual;
    lstList.MultiSelect = true;
    lstList.HideSelection = false;
    lstList.ClearColumns();
    for (const Column& c : columns_) lstList.AddColumn(c.caption, c.width);
    lstList.ClearItems();
    const bool prices = own_ == ArmsBox::Shop;
    for (Long i = 0; i < ArmsUsed(g, own_); ++i) {
        const Long arm = ArmsEntryArm(g, own_, i);
        // An arm number outside the table still gets a row, with a blank name and no prices. Its
        // Tag keeps the number, so moves and dumps carry it along unchanged.
        const ArmRecord* record = arm >= 0 && arm < ArmCount ? &g.AllArms[size_t(arm)] : nullptr;
        ListItem& row = lstList.AddItem(record ? record->Name : std::string());
        row.SetSubItem(1, FormatThousands(ArmsEntryCount(g, own_, i)));
        if (prices && record) {
            row.SetSubItem(2, FormatThousands(record->LArmsSetPrice));
            row.SetSubItem(3, FormatThousands(record->BasePrice));
        }
        row.Tag = std::to_string(arm);
    }
}

void ArmsWindow::SelectRows() {
    Game& g = game;
    if (ArmsUsed(g, own_) == 0) return;
    // When a question is open, rows are chosen by the arms recorded at asking time rather than by
    // row number. This holds even if the rebuild reordered the rows.
    if (asking_ && g.ListConfirm) {
        // A rebuild while the dump question is open shows the rows asked about.
        lstList.UnselectAll();
        for (int r = 1; r <= lstList.Count(); ++r)
            if (std::find(askedArms_.begin(), askedArms_.end(), RowArm(r)) != askedArms_.end())
                lstList.SetSelected(r, true);
        return;
    }
    // After a dump, KeepSel holds the rows that kept pieces, numbered as in the rebuilt list. The
    // min guards against KeepSelCount running past the vector.
    if (g.KeepSelCount > 0 && InDumpState()) {
        lstList.UnselectAll();
        const Long kept = std::min<Long>(g.KeepSelCount, Long(g.KeepSel.size()));
        for (Long k = 0; k < kept; ++k) lstList.SetSelected(g.KeepSel[size_t(k)], true);
        if (own_ == ArmsBox::Stock && !lstList.SelectedRows().empty()) lstList.EnsureVisible(lstList.SelectedIndex());
        return;
    }
    g.KeepSelCount = 0;
    lstList.Select(1);
    lstList.EnsureVisible(1);
}

void ArmsWindow::Form_Load() {
    Game& g = game;
    lstList.BeginUpdate();
    FillRows();
    SelectRows();
    lstList.EndUpdate();
    // The window is filled before this check, so the list stays current while the question keeps
    // every control disabled.
    if (asking_ && g.ListConfirm) {
        SetCommands(false);  // the question stays open: nothing may change under it
        return;
    }
    asking_ = false;
    if (ReenablesOnLoad()) {
        lstList.Enabled = true;
        txtNumber.Enabled = true;
    }
    SetButtons();
    // Only windows other than the shop's clear ListConfirm when they load.
    if (own_ != ArmsBox::Shop) g.ListConfirm = false;
}

void ArmsWindow::txtNumber_GotFocus() { txtNumber.SelectAll(); }

void ArmsWindow::txtNumber_KeyPress(int& KeyAscii) {
    // Enter is swallowed and moves focus to the first enabled action button. Any other key is
    // filtered to digits.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        for (CommandButton* b : ActionButtons()) {
            if (b->Enabled) {
                b->SetFocus();
                break;
            }
        }
        return;
    }
    txtNumber.DigitsOnly(KeyAscii);
}

Long ArmsWindow::NormalisedNumber() {
    // An empty box or a value of 0 or less becomes 1, and the result is capped at LONG_MAX. The
    // box is rewritten so it shows the number actually used: "007" becomes "7" and "0" becomes
    // "1".
    long long v = LeadingNumber(txtNumber.Text);
    if (txtNumber.Text->empty() || v <= 0) {
        txtNumber.Text = "1";
        v = 1;
    }
    v = std::min<long long>(v, LONG_MAX);
    txtNumber.Text = std::to_string(v);
    return Long(v);
}

void ArmsWindow::SetCommands(bool enabled) {
    for (CommandButton* b : ActionButtons()) b->Enabled = enabled;
    txtNumber.Enabled = enabled;
    lstList.Enabled = enabled;
}

void ArmsWindow::MoveTo(ArmsBox to) {
    Game& g = game;
    if (g.GameEnding) return;
    // Clicks are kept out while the arms move, and the gate is then given
    // back as it was.
    const Long gate = g.NoClick;
    g.NoClick = NoClickAll;
    // A destination that is already full stops the move before anything is touched, and the gate
    // is restored.
    if (ArmsFull(g, to)) {
        ShowMessage(g, FullLine);
        g.NoClick = gate;
        return;
    }
    if (ArmsUsed(g, own_) == 0) {
        g.NoClick = gate;
        return;
    }
    const Long q = NormalisedNumber();
    const int rows = lstList.Count();
    // First pass: what each selected row sends, until the destination is full.
    int partial = 0;
    Long partMoved = 0;
    for (int r = 1; r <= rows; ++r) {
        if (!lstList.Item(r).Selected) continue;
        // Each selected row sends at most q pieces. With q=3, a row of 5 and room 10, it sends 3
        // and keeps 2. With room 2 instead, it sends 2, keeps 3, and the pass ends.
        Long n = std::min(RowCount(r), q);
        const Long room = std::max<Long>(0, ArmsCapacity(g, to) - ArmsHeld(g, to));
        // A row whose pieces do not all go in sends what room is left (none:
        // it stays whole) and ends the pass.
        if (n > room) {
            partial = r;
            // partMoved is room only when there was room and AddArms accepted it; otherwise the
            // row loses nothing.
            partMoved = room > 0 && AddArms(g, to, ArmsEntryArm(g, own_, r - 1), room) ? room : 0;
            break;
        }
        // A refused add also ends the pass, and the refused row stays whole.
        if (!AddArms(g, to, ArmsEntryArm(g, own_, r - 1), n)) {
            partial = r;
            partMoved = 0;
            break;
        }
    }
    // Second pass: the source rebuilt from what each row keeps.
    std::vector<std::pair<Long, Long>> kept;
    for (int r = 1; r <= rows; ++r) {
        const Long count = RowCount(r);
        Long left = count;
        // Unselected rows keep everything, and so do selected rows after the one that stopped the
        // pass. Selected rows before it lose min(count, q).
        if (!lstList.Item(r).Selected || (partial != 0 && r > partial)) left = count;
        else if (r == partial) left = count - partMoved;
        else left = count > q ? count - q : 0;
        if (left > 0) kept.emplace_back(RowArm(r), left);
    }
    // The rebuild drops emptied rows and keeps the order of the rest. AppendEntry recomputes the
    // pieces total as it goes.
    EmptyBox(g, own_);
    for (const auto& [arm, count] : kept) AppendEntry(g, own_, arm, count);
    ShowMessage(g, partial != 0 ? std::string(MovedLine) + "。" + FullLine : std::string(MovedLine));
    RefreshListWindow(g);
    g.NoClick = gate;
}

void ArmsWindow::Dump(const char* story) {
    Game& g = game;
    // The first call comes from the button. When DBUFLG is set it records the question and
    // returns. The second call, made while asking_ and ListConfirm are both set, is the answer.
    if (!asking_ || !g.ListConfirm) {
        // The button.
        if (g.GameEnding) return;
        g.NoClick = NoClickAll;
        if (ArmsUsed(g, own_) == 0) {
            DumpEnds();
            g.NoClick = NoClickNone;
            return;
        }
        askedNumber_ = NormalisedNumber();
        if (g.DBUFLG) {
            askedArms_.clear();
            // Arm numbers are recorded rather than row numbers, so SelectRows can show the same
            // rows if the list is rebuilt while the question is open.
            for (int r : lstList.SelectedRows()) askedArms_.push_back(RowArm(r));
            asking_ = true;
            SetCommands(false);
            AskToDump(story, storyBefore_);
            return;
        }
    } else {
        // The answer: only a yes throws the arms away.
        asking_ = false;
        // On no, the controls are given back and the last message is shown again; the list is left
        // as it was.
        if (!DumpAnswer(storyBefore_)) {
            g.ListConfirm = false;
            txtNumber.Enabled = true;
            lstList.Enabled = true;
            SetButtons();
            ShowMessage(g, g.LastMessage);
            DumpEnds();
            g.NoClick = NoClickNone;
            return;
        }
    }
    // The number is the one fixed when the button was pressed, not whatever the box holds at the
    // answer.
    const Long q = askedNumber_;
    g.DumpedRows = 0;
    g.KeepSelCount = 0;
    g.KeepSel.clear();
    std::vector<std::pair<Long, Long>> kept;
    for (int r = 1; r <= lstList.Count(); ++r) {
        const Long count = RowCount(r);
        if (!lstList.Item(r).Selected) {
            kept.emplace_back(RowArm(r), count);
        } else if (count > q) {
            kept.emplace_back(RowArm(r), count - q);
            // Kept rows are numbered as they will stand after the rebuild. For example, row 1
            // (count 1) and row 2 (count 4) are selected with q=1. Row 1 is dumped, so DumpedRows
            // is 1 when row 2 is reached, and row 2, keeping 3, is stored as row 1.
            g.KeepSel.push_back(r - g.DumpedRows);
            ++g.KeepSelCount;
        } else {
            ++g.DumpedRows;
        }
    }
    EmptyBox(g, own_);
    for (const auto& [arm, count] : kept) AppendEntry(g, own_, arm, count);
    ShowMessage(g, DumpedLine);
    RefreshListWindow(g);
    DumpEnds();
    g.NoClick = NoClickNone;
}

}  // namespace q
