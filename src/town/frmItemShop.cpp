/*
 * Runs the facility window for every facility of a town. Form_Load finds the place in EventField
 * in one table, fills the list and greets. The button and the keeper's clicks then look up the
 * same place in Turns to reach the facility's turn. A turn carries one offer through OpenOffer,
 * AskChoices and Accepted, and each facility's DealRules say how a called-off or unanswered click
 * ends. All the state lives in Game fields that the message bar shares (StoryName, StoryNo,
 * BuyPending, OfferPending, ReloadList, NoClick), so the order in which steps set them matters.
 */
#include "town/frmItemShop.h"

#include <array>
#include <climits>
#include <cmath>

#include "core/Format.h"
#include "core/GoToPlace.h"
#include "core/Message.h"
#include "shop/ListWindows.h"
#include "core/StoryInput.h"
#include "stage/mod_RGN_UserFunction.h"
#include "town/DevRoom.h"
#include "town/TownSpeech.h"
#include "town/frmEvent.h"

namespace q {

namespace {

// Serves as the tooltip of both the count's label and the number box, quoted the same way in each.
constexpr const char* NumberTip = "購入したい個数を入力します";
// The line CallOff shows when her gold is below the price; the offer then ends by the facility's
// calledOff rule.
constexpr const char* ShortOfMoney = "イザベラ：カリムが足りないわ。諦めましょう";

// The branches of Form_Load, in the order the place is tested.
struct Branch {
    // Compared with EventField exactly; Form_Load runs only the first match, and a place with no
    // row loads no list.
    std::string_view place;
    // Returns whether Form_Load's common end selects row 1.
    bool (frmItemShop::*load)();
};

// How the button reaches each facility's turn.
struct TurnRow {
    std::string_view place;
    void (frmItemShop::*turn)();
    bool marksPending;          // BuyPending := True before the turn
    bool continuedByKeeper;     // SpeechTurn runs the turn while BuyPending is True
};

// Three kinds of row: Item and Bank mark BuyPending but SpeechTurn never continues them, so their
// turns run only from the button; House through Warp are both marked and continued by the keeper's
// clicks; Cart, Park and Kaihatsu are neither.
constexpr std::array<TurnRow, 12> Turns{{
    {"Item", &frmItemShop::ItemBuyTurn, true, false},
    {"House", &frmItemShop::HouseBuyTurn, true, true},
    {"Smith", &frmItemShop::SmithBuyTurn, true, true},
    {"Hotel", &frmItemShop::HotelBuyTurn, true, true},
    {"Carpenter", &frmItemShop::CarpenBuyTurn, true, true},
    {"Fortune", &frmItemShop::FortuneBuyTurn, true, true},
    {"Mania", &frmItemShop::GyokuBuyTurn, true, true},
    {"Warp", &frmItemShop::WarpTurn, true, true},
    {"Bank", &frmItemShop::BankBuyTurn, true, false},
    {"Cart", &frmItemShop::CartBuyTurn, false, false},
    {"Park", &frmItemShop::ParkBuyTurn, false, false},
    {"Kaihatsu", &frmItemShop::KaihatsuBuyTurn, false, false},
}};

// Linear search; a place with no row, such as "In", gives null, and cmdBuy_Click then does nothing
// while SpeechTurn skips the continuation.
const TurnRow* FindTurn(std::string_view place) {
    for (const auto& t : Turns)
        if (t.place == place) return &t;
    return nullptr;
}

// The digits a number box takes at each place.
int NumberLimit(std::string_view place) {
    // The limit goes to txtNumber.MaxDigits on every load, a reload after a deal included; Bank
    // takes 9 digits, Item 1, any other place 7.
    if (place == "Bank") return 9;
    if (place == "Item") return 1;
    return 7;
}

// The price factor of each month's economy.
constexpr std::array<double, 3> EconomyFactors{1.0, 0.9, 1.1};

}  // namespace

// The text is read by LeadingNumber and written back with std::to_string, so the result holds only
// the decimal digits of that value and a possible sign.
std::string NumberText(const std::string& text) { return std::to_string(LeadingNumber(text)); }

// The box and the button pass their keys to MessageInput so the bar still advances while they have
// focus; the list goes through lstList_KeyDown, which keeps Enter and the arrow keys for itself.
frmItemShop::frmItemShop(Game& g) : GameForm(g, "frmItemShop") {
    add(lblNumber);
    add(txtNumber);
    add(cmdBuy);
    add(lstList);
    txtNumber.KeyPress = [this](int& k) { txtNumber_KeyPress(k); };
    txtNumber.GotFocus = [this] { txtNumber_GotFocus(); };
    txtNumber.KeyDown = [this](int k, int s) { MessageInput(game, k, s, InputKey); };
    cmdBuy.Click = [this] { cmdBuy_Click(); };
    cmdBuy.KeyDown = [this](int k, int s) { MessageInput(game, k, s, InputKey); };
    lstList.DblClick = [this] { lstList_DblClick(); };
    lstList.KeyDown = [this](int k, int s) { lstList_KeyDown(k, s); };
    lstList.ItemClick = [this](int i) { lstList_ItemClick(i); };
}

void frmItemShop::Design() {
    Caption = "+++ Quorvane +++";
    Width = 3615;
    Height = 2415;
    // Labels 0 and 1 carry the same title (see Titles): black at (0, 30), and white offset by 15
    // on each axis to (15, 45).
    for (int i = 0; i < 2; ++i) {
        Label& title = lblNumber[i];
        title.Caption = "";
        title.AutoSize = true;
        title.FontBold = true;
        title.BackTransparent = true;
        title.Visible = true;
    }
    lblNumber[0].Left = 0;
    lblNumber[0].Top = 30;
    lblNumber[0].ForeColor = vbBlack;
    lblNumber[1].Left = 15;
    lblNumber[1].Top = 45;
    lblNumber[1].ForeColor = vbWhite;
    Label& number = lblNumber[2];
    number.AutoSize = false;
    number.Left = 1440;
    number.Top = 45;
    number.Width = 615;
    number.Height = 255;
    number.Caption = "個数：";
    number.ToolTipText = Quoted(NumberTip);
    number.Visible = true;
    txtNumber.Left = 2040;
    txtNumber.Top = 0;
    txtNumber.Width = 735;
    txtNumber.Height = 270;
    // The count starts at one; Enter on an empty box also puts 1 back before buying.
    txtNumber.Text = "1";
    txtNumber.Locked = false;
    txtNumber.Enabled = true;
    txtNumber.Visible = true;
    txtNumber.ToolTipText = Quoted(NumberTip);
    cmdBuy.Left = 2760;
    cmdBuy.Top = 0;
    cmdBuy.Width = 855;
    cmdBuy.Height = 255;
    cmdBuy.Caption = "購入";
    cmdBuy.Enabled = true;
    cmdBuy.ToolTipText = "";
    lstList.Left = 0;
    lstList.Top = 240;
    lstList.Width = 3615;
    lstList.Height = 2175;
    lstList.View = lvwReport;
    lstList.Enabled = true;
    lstList.ClearColumns();
    lstList.ClearItems();
}

void frmItemShop::Form_Load() {
    Game& g = game;
    // While TopMostBusy is set, a load does nothing at all, not even closing in the field.
    if (g.TopMostBusy) return;
    if (g.SceneFormName == "frmField") {
        Unload();
        return;
    }
    txtNumber.MaxDigits = NumberLimit(g.EventField);
    // A rebuild after a deal (ReloadList) keeps the month's factor, the box's visibility and the
    // running story; only a fresh open resets them.
    if (!g.ReloadList) {
        // An EconomyValue outside 0 to 2 leaves EconomyFactor as it was; a value of 1 gives 0.9,
        // so a list price of 1,000 shows as 900.
        if (g.EconomyValue >= 0 && g.EconomyValue < Long(EconomyFactors.size()))
            g.EconomyFactor = EconomyFactors[size_t(g.EconomyValue)];
        lblNumber[2].Visible = true;
        txtNumber.Visible = true;
        g.StoryNo = StoryEndNo;
        g.BuyPending = false;
        g.WorkFlg = false;
    }
    lstList.View = lvwReport;
    lstList.LabelEdit = lvwManual;
    lstList.MultiSelect = false;
    lstList.HideSelection = false;
    // "In" stops after the list settings: no branch, no row selected and AutoBlocked left
    // unchanged.
    if (g.EventField == "In") return;

    static constexpr std::array<Branch, 12> Branches{{
        {"Item", &frmItemShop::LoadItem},
        {"House", &frmItemShop::LoadHouse},
        {"Bank", &frmItemShop::LoadBank},
        {"Cart", &frmItemShop::LoadCart},
        {"Park", &frmItemShop::LoadPark},
        {"Smith", &frmItemShop::LoadSmith},
        {"Hotel", &frmItemShop::LoadHotel},
        {"Carpenter", &frmItemShop::LoadCarpenter},
        {"Fortune", &frmItemShop::LoadFortune},
        {"Mania", &frmItemShop::LoadMania},
        {"Warp", &frmItemShop::LoadWarp},
        {"Kaihatsu", &frmItemShop::LoadKaihatsu},
    }};
    // Starts true, so a place that matches no branch still selects row 1 whenever the list has
    // rows.
    bool selectFirst = true;
    lstList.BeginUpdate();
    for (const Branch& b : Branches) {
        if (b.place != g.EventField) continue;
        selectFirst = (this->*b.load)();
        break;
    }
    // Rows are counted from 1, so Select(1) is the first row.
    if (selectFirst && lstList.Count() > 0) lstList.Select(1);
    lstList.EndUpdate();
    g.AutoBlocked = true;  // auto mode never advances a facility's lines
}

void frmItemShop::Form_KeyDown(int KeyCode, int Shift) { MessageInput(game, KeyCode, Shift, InputKey); }

// --- Building the window ---

void frmItemShop::Titles(const std::string& title) {
    lblNumber[0].Caption = title;
    lblNumber[1].Caption = title;
}

void frmItemShop::HideNumber() {
    lblNumber[2].Visible = false;
    txtNumber.Visible = false;
}

void frmItemShop::Button(const char* caption, bool enabled, const char* tip) {
    cmdBuy.Caption = caption;
    cmdBuy.Enabled = enabled;
    cmdBuy.ToolTipText = Quoted(tip);
}

void frmItemShop::Columns(std::initializer_list<Column> columns) {
    lstList.ClearColumns();
    for (const Column& c : columns) lstList.AddColumn(c.caption, c.width);
    lstList.ClearItems();
}

// StoryName becomes "SpeechTurn" in both cases, so the bar's next click goes to SpeechTurn; the
// disabled button comes back only when that talk ends.
void frmItemShop::Greeting(bool hasStory, std::string_view line) {
    Game& g = game;
    g.StoryName = "SpeechTurn";
    if (hasStory) {
        g.NoClick = NoClickRight;
        g.StoryNo = 10;
        cmdBuy.Enabled = false;
        if (g.ReloadList) g.ReloadList = false;
        else Say(line);
    } else {
        g.StoryNo = StoryAfterEndNo;
        ShowStandingLine();
    }
}

bool frmItemShop::ResumedAfterDeal() {
    Game& g = game;
    if (!g.ReloadList) return false;
    cmdBuy.Enabled = true;
    g.StoryNo = StoryAfterEndNo;
    g.OfferPending = false;
    // Cleared here so that the next Form_Load opens the window afresh rather than as another
    // rebuild.
    g.ReloadList = false;
    return true;
}

// The list price is multiplied by EconomyFactor and rounded by RoundHalfEven; 1,000 at a factor of
// 1.1 gives 1,100.
Long frmItemShop::MonthPrice(Long listPrice) const { return RoundHalfEven(double(listPrice) * game.EconomyFactor); }

std::string frmItemShop::PriceText(Long listPrice) const { return FormatThousands(MonthPrice(listPrice)); }

// A row out of range reads 0; column 0 is the item's own text, any other column its sub-item. The
// parsed value is clamped to [LONG_MIN, LONG_MAX] before it becomes a Long.
Long frmItemShop::ColumnNumber(int row, int column) const {
    if (row < 1 || row > lstList.Count()) return 0;
    const ListItem& item = lstList.Item(row);
    const long long v = ParseThousands(column == 0 ? item.Text : item.SubItem(column));
    return Long(std::clamp<long long>(v, LONG_MIN, LONG_MAX));
}

// An index out of range and a row whose Selected flag is off both give 0.
int frmItemShop::SelectedRow() const {
    const int r = lstList.SelectedIndex();
    return r >= 1 && r <= lstList.Count() && lstList.Item(r).Selected ? r : 0;
}

// Elwind gives row 1, Amulet row 2, and every other town row 0.
int frmItemShop::TownGoods() const {
    const std::string& town = game.FieldName;
    if (town == "Elwind") return 1;
    if (town == "Amulet") return 2;
    return 0;
}

// Returns true so that Form_Load selects row 1 of whatever list KaihatsuWindow built.
bool frmItemShop::LoadKaihatsu() {
    // The development room builds its own list of topics.
    KaihatsuWindow(game);
    return true;
}

void frmItemShop::KaihatsuBuyTurn() { q::KaihatsuBuyTurn(game); }

// --- The deal protocol ---

void frmItemShop::Say(std::string_view line) {
    Game& g = game;
    g.MessageText = std::string(line);
    ShowMessage(g, g.MessageText);
}

void frmItemShop::ShowStandingLine() { ShowMessage(game, game.LastMessage); }

// With withBox false the number box keeps its state, for offers that do not use the count.
void frmItemShop::EnableDeal(bool enabled, bool withBox) {
    cmdBuy.Enabled = enabled;
    lstList.Enabled = enabled;
    if (withBox) txtNumber.Enabled = enabled;
}

// NoClickRight is set even when nothing is selected. ListIndex counts from 0 and WorkNum from 1:
// row 3 gives ListIndex 2 and WorkNum 3.
int frmItemShop::OfferedRow() {
    Game& g = game;
    g.NoClick = NoClickRight;
    const int row = SelectedRow();
    if (row == 0) return 0;
    g.ListIndex = row - 1;
    g.WorkNum = row;
    return row;
}

// The list and the button are disabled so the offered row cannot change while she answers.
// OfferPending stays set until CallOff or Accepted clears it.
void frmItemShop::OpenOffer(bool withBox) {
    Game& g = game;
    g.StoryNo = 0;
    EnableDeal(false, withBox);
    g.OfferPending = true;
}

void frmItemShop::StartOffer(bool withBox) {
    game.StoryName = "BuyItem";
    OpenOffer(withBox);
}

// AnswerKey is reset before the choices appear, so a key left over from an earlier question is not
// read by Accepted.
void frmItemShop::AskChoices(const char* first, const char* second) {
    Game& g = game;
    g.StoryNo = StoryWaitNo;
    g.AnswerKey = AnswerNone;
    g.WaitingAnswer = true;
    // The second choice is the default: Enter and G refuse.
    ShowMessage(g, first, second, "", false);
}

// The controls are enabled before her line is shown, and the facility's calledOff end runs last,
// after OfferPending and StoryName are settled.
void frmItemShop::CallOff(std::string_view line, const DealRules& rules) {
    Game& g = game;
    EnableDeal(true, rules.withBox);
    Say(line);
    g.OfferPending = false;
    if (rules.clearsStory) g.StoryName.clear();
    (this->*rules.calledOff)();
}

void frmItemShop::MoneyShort(const DealRules& rules) { CallOff(ShortOfMoney, rules); }

// Refusal: greetsAgain reloads the window before calledOff runs, so calledOff sees the rebuilt
// list. A key that is neither a refusal nor yes runs unanswered and leaves AnswerKey as it was.
bool frmItemShop::Accepted(const DealRules& rules) {
    Game& g = game;
    if (Refuses(g.AnswerKey)) {
        g.AnswerKey = AnswerNone;
        EnableDeal(true, rules.withBox);
        ShowStandingLine();
        g.OfferPending = false;
        if (rules.clearsStory) g.StoryName.clear();
        if (rules.greetsAgain) Form_Load();
        (this->*rules.calledOff)();
        return false;
    }
    if (g.AnswerKey != AnswerYes) {
        (this->*rules.unanswered)();
        return false;
    }
    g.AnswerKey = AnswerNone;
    return true;
}

bool frmItemShop::AgreedWithoutBox(const char* yes, const char* no) {
    // Without the box; an offer called off clears StoryName; a refusal does not reload the window;
    // both endings are EndTurn.
    static constexpr DealRules Rules{false, true, false, &frmItemShop::EndTurn, &frmItemShop::EndTurn};
    Game& g = game;
    // Step 1 checks the price in WorkNum3 against MyGold: 500 gold against 600 calls the offer off
    // with the short line, while 600 against 600 asks the choices. Either way this step returns
    // false.
    if (g.StoryNo == 1) {
        if (g.MyGold < g.WorkNum3) MoneyShort(Rules);
        else AskChoices(yes, no);
        return false;
    }
    return Accepted(Rules);
}

// Stands the story at its end, frees both mouse buttons and gives the list focus for the next
// choice.
void frmItemShop::EndTurn() {
    Game& g = game;
    g.StoryNo = StoryEndNo;
    g.NoClick = NoClickNone;
    FocusList();
}

void frmItemShop::EndPurchase() {
    // The keeper's later clicks have no purchase to continue.
    game.BuyPending = false;
    EndTurn();
}

void frmItemShop::EndKeeperTurn() {
    game.BuyPending = false;
    LeaveTurn();
}

void frmItemShop::LeaveTurn() {
    game.NoClick = NoClickNone;
    FocusList();
}

void frmItemShop::FocusList() {
    // The list is disabled during an offer, and SetFocus is tried only on a loaded, enabled and
    // visible list.
    if (loaded() && lstList.Enabled && lstList.Visible) lstList.SetFocus();
}

// Unload comes first so that EnterFacility builds a fresh window, with its keeper's line.
void frmItemShop::Reopen() {
    Unload();
    EnterFacility(game);
}

// Draws nothing without a stage. The hero is always drawn, the park sprite only at Park, and the
// visitor at StageSignX only with withPerson. Gauges go over the sprites before RGN_Apply applies
// the whole drawing.
void frmItemShop::DrawFacility(bool withPerson) {
    Game& g = game;
    if (!g.StageForm) return;
    Form& stage = *g.StageForm;
    RGN_Draw(g, g.HeroSprite, stage, g.HeroX, g.SpriteTop);
    if (g.EventField == "Park") RGN_Draw(g, g.PlaceSprite, stage, g.VisitorX, g.SpriteTop);
    if (withPerson) RGN_Draw(g, g.VisitorSprite, stage, StageSignX, g.SpriteTop);
    DrawGauges(g);
    RGN_Apply(g, stage);
}

// --- The button and the keeper's clicks ---

void frmItemShop::cmdBuy_Click() {
    Game& g = game;
    const TurnRow* t = FindTurn(g.EventField);
    if (!t) return;
    // No deal starts under the quit question or a list window's
    // confirmation, at any facility: the offer would take the bar the
    // question stands on.
    if (QuestionOverStory(g)) return;
    // BuyPending is set before the turn runs, so a keeper-continued turn finds it already set on
    // its first step.
    if (t->marksPending) g.BuyPending = true;
    (this->*t->turn)();
}

// Picks one of three states. With BuyPending set, only continuedByKeeper rows re-enter their turn.
// With an offer pending, the step after the end falls back to it and other steps go to TownSpeech.
// Otherwise step 11 starts the keeper's talk and marks an offer pending.
void frmItemShop::SpeechTurn() {
    Game& g = game;
    if (g.BuyPending) {
        g.NoClick = NoClickNone;
        g.ReloadList = false;
        const TurnRow* t = FindTurn(g.EventField);
        if (t && t->continuedByKeeper) (this->*t->turn)();
    } else if (g.OfferPending) {
        if (g.StoryNo == StoryAfterEndNo) {
            g.NoClick = NoClickNone;
        } else if (g.StoryNo == StoryAfterEndNo + 1) {
            g.NoClick = NoClickNone;
            g.StoryNo = StoryAfterEndNo;
        } else {
            TownSpeech(g);
        }
    } else {
        // A talk that was stepped twice starts at its first line all the same.
        if (g.StoryNo == 12) g.StoryNo = 11;
        if (g.StoryNo == 11) {
            g.NoClick = NoClickRight;
            g.OfferPending = true;
            TownSpeech(g);
        } else if (g.StoryNo == StoryAfterEndNo || g.StoryNo == StoryAfterEndNo + 1) {
            g.NoClick = NoClickNone;
            g.ReloadList = false;
            g.StoryNo = StoryAfterEndNo;
        }
    }
    FocusList();
}

// --- The number box and the list ---

void frmItemShop::txtNumber_KeyPress(int& KeyAscii) {
    // 13 is Enter; it is zeroed so the box never takes it as text.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        if (txtNumber.Text->empty()) txtNumber.Text = "1";
        // Only what the button itself may do: a disabled button means a
        // talk or a deal is running, or there is nothing to take.
        if (cmdBuy.Enabled) cmdBuy_Click();
        return;
    }
    // Any other key goes through DigitsOnly, which together with MaxDigits keeps the box to a
    // bounded count.
    txtNumber.DigitsOnly(KeyAscii);
}

void frmItemShop::txtNumber_GotFocus() { txtNumber.SelectAll(); }

// WorkNum follows the double-clicked row even when the button is disabled and no deal starts.
void frmItemShop::lstList_DblClick() {
    const int row = SelectedRow();
    if (row == 0) return;
    game.WorkNum = row;
    if (cmdBuy.Enabled) cmdBuy_Click();
}

void frmItemShop::lstList_KeyDown(int KeyCode, int Shift) {
    // With the button disabled, Enter is not consumed here and falls through to MessageInput, so
    // it advances the bar instead.
    if (KeyCode == vbKeyReturn && cmdBuy.Enabled) {
        if (txtNumber.Text->empty()) txtNumber.Text = "1";
        cmdBuy_Click();
        return;
    }
    if (KeyCode >= 37 && KeyCode <= 40) return;  // the list moves its selection itself
    MessageInput(game, KeyCode, Shift, InputKey);
}

void frmItemShop::lstList_ItemClick(int Index) {
    Game& g = game;
    // WorkNum follows every click; at any place other than Bank, Mania and Carpenter the button
    // stays as it was.
    g.WorkNum = Index;
    if (g.EventField == "Bank") {
        SetBankTexts(Index);
    } else if (g.EventField == "Mania") {
        // A Mania row counts as known only if it is in range and its column 1 is not the
        // full-width question-mark placeholder. The button needs both this and a story at or past
        // StoryEndNo.
        const bool known = Index >= 1 && Index <= lstList.Count() &&
                           lstList.Item(Index).SubItem(1) != "？　？　？　？　？　？　？　？";
        cmdBuy.Enabled = g.StoryNo >= StoryEndNo && known;
    } else if (g.EventField == "Carpenter") {
        cmdBuy.Enabled = g.StoryNo >= StoryEndNo;
    }
}

// --- By name ---

void ShowFacilityWindow(Game& g) {
    // An unloaded window is neither placed nor shown.
    frmItemShop& f = g.frmItemShop.get();
    if (!f.loaded()) return;
    f.Left = RGN_WorkLeft(g);
    // The bottom edge sits FacilityGapPixels, converted to twips, above the screen's bottom: Top
    // is the screen height minus the window height minus that gap.
    f.Top = RGN_ScreenHeight(g) - f.Height - RGN_PixelToTwipY(g, FacilityGapPixels);
    f.Show();
}

void RegisterFacilities(Game& g) {
    // Each handler ignores its Long argument and does nothing while the window is not loaded.
    g.SetHandler("frmItemShop.Form_Load", [&g](Long) {
        if (g.frmItemShop.loaded()) g.frmItemShop->Form_Load();
    });
    g.SetHandler("frmItemShop.cmdBuy_Click", [&g](Long) {
        if (g.frmItemShop.loaded()) g.frmItemShop->cmdBuy_Click();
    });
    g.SetHandler("frmItemShop.SpeechTurn", [&g](Long) {
        if (g.frmItemShop.loaded()) g.frmItemShop->SpeechTurn();
    });
    g.procs.add("frmItemShop.OF_SmithArms", [](Game& g, const Procs::Args& a) {
        // Reads argument 0 as a truth value and answers with the string "True" or "False".
        return std::string(g.frmItemShop.object().OF_SmithArms(Procs::Truth(a, 0)) ? "True" : "False");
    });
}

}  // namespace q
