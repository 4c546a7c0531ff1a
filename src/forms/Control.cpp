/*
 * Implements the toolkit's controls on top of the property base. A property change goes first to
 * the control's own onChanged hook, then to the host while the form is loaded. Labels resize to
 * their caption and timers ask the host to reschedule. Text boxes edit their UTF-8 text by
 * characters, and number boxes map input-method digits and minus keys to ASCII. List views address
 * rows from 1 and hold back host reports between BeginUpdate and EndUpdate.
 */
#include "forms/Control.h"

#include <algorithm>

#include "forms/Form.h"

namespace q {

Control::Control(Form& form, ControlKind kind, std::string name, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {}

// A control with index -1 gets no "(n)" suffix, so its path is just the form name and the control
// name.
std::string Control::path() const {
    std::string p = form_.Name() + "." + name_;
    if (index_ >= 0) p += "(" + std::to_string(index_) + ")";
    return p;
}

// Before the form is loaded there is nothing for the host to focus, so the call does nothing.
void Control::SetFocus() {
    if (form_.loaded()) form_.host().SetFocus(*this);
}

// The control's own hook runs first, so derived state such as a label's size is settled before the
// host mirrors it. An unloaded form reports nothing to the host.
void Control::propertyChanged(const void* property) {
    onChanged(property);
    if (form_.loaded()) form_.host().controlChanged(*this);
}

Label::Label(Form& form, std::string name, int index) : Control(form, ControlKind::Label, std::move(name), index) {
    BackTransparent = true;
}

void Label::onChanged(const void* property) {
    // Properties are told apart by address, so the check compares against this label's own
    // members.
    const bool sizing = property == &Caption || property == &AutoSize || property == &FontName ||
                        property == &FontSize || property == &FontBold || property == &FontItalic;
    if (!sizing || !AutoSize) return;
    TextFont font{FontName, FontSize, FontBold, FontItalic, FontUnderline};
    Host& host = form().host();
    // An empty caption is not measured: its width is 0, while the height still comes from the
    // font.
    Width = Caption->empty() ? 0 : host.TextWidthTwips(Caption, font);
    Height = host.TextHeightTwips(font);
}

CommandButton::CommandButton(Form& form, std::string name, int index)
    : Control(form, ControlKind::CommandButton, std::move(name), index) {}

CheckBox::CheckBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::CheckBox, std::move(name), index) {}

OptionButton::OptionButton(Form& form, std::string name, int index)
    : Control(form, ControlKind::OptionButton, std::move(name), index) {}

TextBox::TextBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::TextBox, std::move(name), index) {
    BackColor = vbWhite;
}

namespace {

// Byte offsets of the characters of a UTF-8 text, and its length at the end.
std::vector<size_t> CharStarts(const std::string& s) {
    std::vector<size_t> starts;
    // A byte of the form 10xxxxxx continues a character, so every other byte starts one. For "aé"
    // the starts are {0, 1, 3}: two characters, then the byte length as an end marker.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

// Codes below 0x80 take one byte, codes below 0x800 take two, and anything else takes the
// three-byte form; CodeOf below reads these back.
std::string Utf8(int code) {
    std::string out;
    const auto c = static_cast<unsigned>(code);
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

void TextBox::DigitsOnly(int& KeyAscii) const {
    // Backspace (8) always passes, even in a full box, so the player can still delete.
    if (KeyAscii == 8) return;
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    // A minus is swallowed here too, since only 0 to 9 count as digits. With MaxDigits 3 and "123"
    // in the box, a fourth digit is dropped unless part of the text is selected to be replaced.
    if (!digit || (TextLength() >= MaxDigits && SelLength == 0)) KeyAscii = 0;
}

namespace {

// What a Japanese input method types for the number keys: a full-width digit
// (U+FF10 to U+FF19) is the digit; the long vowel mark "ー" (U+30FC, the
// minus key with the input method on), the full-width "－" (U+FF0D) and the
// minus sign "−" (U+2212) are the minus key.
constexpr int WideZero = 0xFF10;
constexpr int MinusLike[] = {0x30FC, 0xFF0D, 0x2212};

int NumberKey(int code) {
    // U+FF15 gives '0' + 5, which is '5'. Any other code comes back unchanged, so callers tell a
    // mapping by comparing the result with the input.
    if (code >= WideZero && code < WideZero + 10) return '0' + code - WideZero;
    for (int minus : MinusLike)
        if (code == minus) return '-';
    return code;
}

// The code of one character of at most three UTF-8 bytes; -1 for longer.
int CodeOf(const std::string& ch) {
    const auto b = [&ch](size_t k) { return int(static_cast<unsigned char>(ch[k])); };
    // The lead byte's marker bits are masked off: two bytes give 5+6 bits and three give 4+6+6.
    switch (ch.size()) {
        case 1: return b(0);
        case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        default: return -1;
    }
}

// The text as a number box reads it: each character through NumberKey.
std::string NumberKeys(const std::string& text) {
    const auto starts = CharStarts(text);
    std::string out;
    // The last entry of starts is the end marker, so the loop stops one short of it.
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string ch = text.substr(starts[i], starts[i + 1] - starts[i]);
        const int code = CodeOf(ch);
        const int key = NumberKey(code);
        // Unmapped characters are copied byte for byte. This includes four-byte ones, for which
        // CodeOf gives -1.
        out += key == code ? ch : std::string(1, char(key));
    }
    return out;
}

}  // namespace

void TextBox::EditedByPlayer() {
    // A MaxDigits of 0 means a plain text box, whose text is left as the player made it.
    if (MaxDigits > 0) {
        // What the key filter would have made of it: a leading minus stays,
        // and a minus after one or two digits goes in front of them, as the
        // minus key does; digits up to the box's width, the minus counted.
        const std::string keys = NumberKeys(Text);
        std::string digits;
        bool minus = false;
        for (size_t i = 0; i < keys.size(); ++i) {
            const char ch = keys[i];
            // Traced with Signed and MaxDigits 4: "12-3" keeps '1' and '2', then takes the minus
            // because two digits precede it. It then keeps '3', since three digits plus the minus
            // stay under 4, which gives "-123".
            const bool inFront = i == 0 || digits.size() == 1 || digits.size() == 2;
            if (ch == '-' && Signed && !minus && inFront) {
                minus = true;
            } else if (ch >= '0' && ch <= '9' && int(digits.size() + (minus ? 1 : 0)) < MaxDigits) {
                digits += ch;
            }
        }
        // A minus with no digits is dropped, so "-" alone becomes the empty text.
        const std::string kept = digits.empty() ? std::string() : (minus ? "-" : "") + digits;
        // Text is written only when filtering changed it, and the caret is pulled back inside the
        // shorter text.
        if (kept != Text.get()) {
            Text = kept;
            SelStart = std::min(SelStart.get(), TextLength());
            SelLength = 0;
        }
    }
    // Change runs whether or not the text was filtered, and for plain boxes too.
    if (Change) Change();
}

// One is subtracted for the end marker that CharStarts appends.
int TextBox::TextLength() const { return int(CharStarts(Text).size()) - 1; }

void TextBox::SelectAll() {
    SelStart = 0;
    SelLength = TextLength();
}

void TextBox::Type(int KeyAscii) {
    // Mapping happens before KeyPress, so a handler such as DigitsOnly sees the ASCII digit or
    // minus.
    if (MaxDigits > 0) KeyAscii = NumberKey(KeyAscii);
    if (KeyPress) KeyPress(KeyAscii);
    // Enter and swallowed keys never touch the text. A locked box still lets KeyPress see the key.
    if (KeyAscii == 0 || KeyAscii == 13 || Locked) return;
    const std::string text = Text;
    const auto starts = CharStarts(text);
    const int length = int(starts.size()) - 1;
    // from and to are character positions clamped into the text, so a SelStart or SelLength past
    // the end cannot index outside starts.
    int from = std::clamp(SelStart.get(), 0, length);
    int to = std::clamp(from + SelLength.get(), from, length);
    std::string insert;
    if (KeyAscii == 8) {
        // With no selection, Backspace widens the range to the character before the caret; at
        // position 0 nothing is removed. For example, "abc" with the caret at 1 becomes "bc" with
        // the caret at 0.
        if (from == to && from > 0) --from;
    } else {
        // The replaced characters free room first, so a full box still accepts a key that replaces
        // a selection.
        if (MaxLength > 0 && length - (to - from) >= MaxLength) return;
        insert = Utf8(KeyAscii);
    }
    // Character positions become byte offsets through starts, so multi-byte characters are cut
    // whole.
    Text = text.substr(0, starts[size_t(from)]) + insert + text.substr(starts[size_t(to)]);
    SelStart = from + (insert.empty() ? 0 : 1);
    SelLength = 0;
    // What the key filter let through stays as it is.
    if (Change) Change();
}

PictureBox::PictureBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::PictureBox, std::move(name), index) {}

Line::Line(Form& form, std::string name, int index) : Control(form, ControlKind::Line, std::move(name), index) {}

Timer::Timer(Form& form, std::string name, int index) : Control(form, ControlKind::Timer, std::move(name), index) {
    // A timer starts disabled and hidden, so it ticks only once a form enables it and gives it an
    // Interval.
    Enabled = false;
    Visible = false;
}

// All three conditions must hold: an Interval of 0 stops the timer even while it is Enabled.
bool Timer::running() const { return form().loaded() && Enabled && Interval > 0; }

void Timer::fire() {
    // A tick never runs inside its own handler, however the handler pumps events.
    if (!running() || inHandler_ || !OnTimer) return;
    // The flag is set around the call, so a tick delivered while OnTimer pumps events returns
    // early instead of re-entering.
    inHandler_ = true;
    OnTimer();
    inHandler_ = false;
}

void Timer::onChanged(const void* property) {
    // Only Interval and Enabled reach the host here; other property changes are not reported to it
    // as timer changes.
    if (property == &Interval || property == &Enabled) form().host().timerChanged(*this);
}

RichTextBox::RichTextBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::RichTextBox, std::move(name), index) {
    BackColor = vbWhite;
}

const std::string& ListItem::SubItem(int column) const {
    // Out-of-range columns, including 0, read as this shared empty string rather than throwing.
    static const std::string empty;
    if (column < 1 || column > int(SubItems.size())) return empty;
    return SubItems[static_cast<size_t>(column - 1)];
}

void ListItem::SetSubItem(int column, std::string text) {
    if (column < 1) return;
    // Writing past the end grows the list and fills the skipped columns with empty text. A column
    // below 1 is ignored.
    if (int(SubItems.size()) < column) SubItems.resize(static_cast<size_t>(column));
    SubItems[static_cast<size_t>(column - 1)] = std::move(text);
}

ListView::ListView(Form& form, std::string name, int index)
    : Control(form, ControlKind::ListView, std::move(name), index) {
    BackColor = vbWhite;
}

void ListView::changed() {
    // Inside an update the report is only remembered, and EndUpdate sends it once.
    if (updating_ > 0) pending_ = true;
    else propertyChanged(&items_);
}

void ListView::EndUpdate() {
    // Nested BeginUpdate calls are counted, so only the outermost EndUpdate reports. An extra
    // EndUpdate at depth 0 is ignored.
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        propertyChanged(&items_);
    }
}

void ListView::ClearColumns() {
    columns_.clear();
    changed();
}

void ListView::AddColumn(std::string text, int width) {
    columns_.push_back({std::move(text), width});
    changed();
}

void ListView::ClearItems() {
    items_.clear();
    // The current row is reset and the rebuild count raised, so a host can show the current row of
    // the new list.
    selected_ = 0;
    ++rebuilds_;
    changed();
}

ListItem& ListView::AddItem(std::string text) {
    items_.push_back(ListItem{std::move(text), {}, {}, false});
    // The first row becomes the current one, as in the toolkit's list.
    if (selected_ == 0) selected_ = 1;
    // Outside an update, AddItem itself sends no report; the host learns of the row with the next
    // report, such as Refresh.
    if (updating_ > 0) pending_ = true;
    return items_.back();
}

// The 1-based index is shifted to 0-based, and at() throws for a row that does not exist.
ListItem& ListView::Item(int index1) { return items_.at(static_cast<size_t>(index1 - 1)); }
const ListItem& ListView::Item(int index1) const { return items_.at(static_cast<size_t>(index1 - 1)); }

ListItem* ListView::SelectedItem() {
    if (items_.empty()) return nullptr;
    // A current row of 0 or past the end is clamped, so with rows present the result is never
    // null. For example, a selected_ of 0 yields row 1.
    return &items_[static_cast<size_t>(std::clamp(selected_, 1, Count()) - 1)];
}

void ListView::Select(int index1, bool extend) {
    if (index1 < 1 || index1 > Count()) return;
    // Other rows keep their flags only when extending in a MultiSelect list.
    if (!extend || !MultiSelect)
        for (auto& it : items_) it.Selected = false;
    items_[static_cast<size_t>(index1 - 1)].Selected = true;
    selected_ = index1;
    changed();
}

void ListView::SetSelected(int index1, bool selected) {
    if (index1 < 1 || index1 > Count()) return;
    // Clearing a flag leaves the current row where it was.
    if (selected && !MultiSelect)
        for (auto& it : items_) it.Selected = false;
    items_[static_cast<size_t>(index1 - 1)].Selected = selected;
    if (selected) selected_ = index1;
    changed();
}

void ListView::UnselectAll() {
    for (auto& it : items_) it.Selected = false;
    changed();
}

std::vector<int> ListView::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 1; i <= Count(); ++i)
        if (items_[static_cast<size_t>(i - 1)].Selected) rows.push_back(i);
    return rows;
}

void ListView::EnsureVisible(int index1) {
    if (index1 < 1 || index1 > Count()) return;
    visibleRow_ = index1;
    // The request count rises even for the same row, so a host can scroll again to a row asked for
    // twice.
    ++visibleRequests_;
    changed();
}

// No changed() is called here, so the selection is not reported back to the host. Rows and a
// current row outside 1..Count are ignored.
void ListView::SelectionFromHost(const std::vector<int>& rows, int current) {
    for (auto& it : items_) it.Selected = false;
    for (int r : rows)
        if (r >= 1 && r <= Count()) items_[static_cast<size_t>(r - 1)].Selected = true;
    if (current >= 1 && current <= Count()) selected_ = current;
}

MenuItem::MenuItem(Form& form, std::string name, int index)
    : Control(form, ControlKind::Menu, std::move(name), index) {}

}  // namespace q
