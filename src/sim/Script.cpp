/*
 * Drives the game from a text script, one command per line, as a player and a desktop would. Run
 * feeds lines to RunLine, which attaches the line's text to any error. Execute splits the line
 * into words, checks the count of arguments against Usages, and dispatches. Player inputs first
 * close an open popup menu, while setup commands such as seed, screen and dir change the host
 * through the ScriptDriver. The game is created lazily by game() and dropped by restart. Most
 * commands end with driver_.Flush() so that the next line sees what the input caused, and expect,
 * get and dump read state back.
 */
#include "sim/Script.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <utility>

#include "core/Game.h"
#include "core/Startup.h"
#include "core/StoryInput.h"
#include "core/frmUnderMes.h"
#include "core/frmUnderMes2.h"
#include "forms/Keys.h"
#include "stage/mod_RGN_Proc.h"
#include "sim/SimHost.h"

namespace q {

// Splits on spaces, tabs and carriage returns. A word that starts with a double quote runs to the
// closing quote and may hold spaces, with "" inside standing for one quote, so `"say ""hi"""` is
// the single word say "hi" and `""` is an empty word. A quote in the middle of an unquoted word is
// kept as it is.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        word += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line[i++];
            }
            // A runtime_error rather than a ScriptError; RunLine adds the line number and text.
            if (!closed) throw std::runtime_error("unclosed quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

ScriptRunner::ScriptRunner(ScriptDriver& driver, std::function<Game&()> makeGame, std::ostream& out)
    : driver_(driver), makeGame_(std::move(makeGame)), out_(out) {}

// Makes the game on first need and keeps the pointer; restart clears it so the next command builds
// a new one.
Game& ScriptRunner::game() {
    if (!game_) game_ = &makeGame_();
    return *game_;
}

// Lines are numbered from 1; the first failing line throws out of this loop, so Flush and Finished
// run only when every line passes. A game that has ended does not stop the script.
void ScriptRunner::Run(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        RunLine(line, number);
        if (game_ && game_->Ended()) {
            // Lines after the end may only check what is left.
        }
    }
    driver_.Flush();
    driver_.Finished();
}

namespace {

int ParseButton(const std::string& w, int line) {
    if (w == "left") return vbLeftButton;
    if (w == "right") return vbRightButton;
    if (w == "middle") return vbMiddleButton;
    throw ScriptError(line, "unknown button " + w + " (left, right or middle)");
}

// A whole number as a script spells it: an optional minus and digits, and
// nothing after them.
long long Whole(const std::string& word, int line) {
    // Skips a leading minus and requires a digit next, which rejects forms std::stoll would take,
    // such as " 5" or "+5". So "-12" gives -12, "12a" fails because only 2 of its 3 characters are
    // used, and "-" alone fails.
    const size_t digits = !word.empty() && word[0] == '-' ? 1 : 0;
    if (word.size() > digits && std::isdigit(static_cast<unsigned char>(word[digits]))) {
        try {
            size_t used = 0;
            const long long v = std::stoll(word, &used);
            if (used == word.size()) return v;
        } catch (const std::out_of_range&) {
            throw ScriptError(line, "number out of range: " + word);
        }
    }
    throw ScriptError(line, "not a number: " + word);
}

// Both bounds are inclusive; what names the value in the message.
long long Whole(const std::string& word, int line, long long least, long long most, const std::string& what) {
    const long long v = Whole(word, line);
    if (v < least || v > most)
        throw ScriptError(line, what + " lies in " + std::to_string(least) + ".." + std::to_string(most) + ": " + word);
    return v;
}

// "frmUnderMes.LBLMessage(1)" -> form, control, index; and a property after
// them where a script reads one ("frmStockArms.lstList.Count").
struct ControlPath {
    std::string form, control, property;
    // -1 when the path has no (i) part.
    int index = -1;
};

// A name is non-empty and holds none of the separators . ( ), a space, a tab or a quote.
bool IsName(const std::string& s) { return !s.empty() && s.find_first_of(".() \t\"") == std::string::npos; }

// "frmUnderMes.LBLMessage(1)" gives form frmUnderMes, control LBLMessage and index 1;
// "frmStockArms.lstList.Count" gives property Count; a bare "frmStatus" gives only the form.
ControlPath ParsePath(const std::string& text, int line) {
    auto bad = [&](const std::string& why) {
        return ScriptError(line, why + " in " + text + " (FORM.CONTROL(i).Property)");
    };
    ControlPath p;
    const auto dot = text.find('.');
    p.form = text.substr(0, dot);
    if (!IsName(p.form)) throw bad("no form name");
    if (dot == std::string::npos) return p;
    const std::string rest = text.substr(dot + 1);
    auto end = rest.find_first_of(".()");
    p.control = rest.substr(0, end);
    if (!IsName(p.control)) throw bad("no control name");
    if (end != std::string::npos && rest[end] == '(') {
        const auto close = rest.find(')', end);
        if (close == std::string::npos) throw ScriptError(line, "unbalanced parenthesis in " + text);
        const std::string index = rest.substr(end + 1, close - end - 1);
        try {
            // Indexes lie in 0..32767, and any failure to read one is reported as a bad index for
            // the whole path.
            p.index = int(Whole(index, line, 0, 32767, "an index"));
        } catch (const ScriptError&) {
            throw ScriptError(line, "bad index in " + text);
        }
        // Moves past the ')' to whatever follows, or marks the end when the ')' closes the text.
        end = close + 1 < rest.size() ? close + 1 : std::string::npos;
    }
    if (end != std::string::npos) {
        // Only a '.' may follow a control or index, so "F.C(1)x" is a stray "x", and "F.C.P.Q"
        // fails because the property "P.Q" holds a dot.
        if (rest[end] != '.') throw bad("stray " + rest.substr(end));
        p.property = rest.substr(end + 1);
        if (!IsName(p.property)) throw bad("no property name");
    }
    return p;
}

// A window or a control that an input goes to: no property.
ControlPath ParseTarget(const std::string& text, int line) {
    // Rejects a property because inputs go to whole windows and controls.
    ControlPath p = ParsePath(text, line);
    if (!p.property.empty()) throw ScriptError(line, "an input goes to a window or a control, not to ." + p.property + ": " + text);
    return p;
}

// A list's rows as a script reads them: the cells of a row joined by "/",
// the rows by " | ".
std::string ListRows(const ListView& lv) {
    // Rows count from 1; a row "Sword" with cells "3" and "100" reads "Sword/3/100", two rows read
    // "A/1 | B/2", and an empty list reads "".
    std::string text;
    for (int r = 1; r <= lv.Count(); ++r) {
        const ListItem& row = lv.Item(r);
        if (r > 1) text += " | ";
        text += row.Text;
        for (const auto& cell : row.SubItems) text += "/" + cell;
    }
    return text;
}

// Selected row numbers separated by spaces, e.g. "2 5"; empty when none is selected.
std::string SelectedRows(const ListView& lv) {
    std::string text;
    for (int r : lv.SelectedRows()) text += (text.empty() ? "" : " ") + std::to_string(r);
    return text;
}

// A check box gives its number, an option button gives -1 or 0 as Truth does, and a kind not
// listed gives "".
std::string ControlText(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Label: return static_cast<const Label&>(c).Caption;
        case ControlKind::CommandButton: return static_cast<const CommandButton&>(c).Caption;
        case ControlKind::CheckBox: return std::to_string(static_cast<const CheckBox&>(c).Value.get());
        case ControlKind::OptionButton: return static_cast<const OptionButton&>(c).Value ? "-1" : "0";
        case ControlKind::TextBox: return static_cast<const TextBox&>(c).Text;
        case ControlKind::RichTextBox: return static_cast<const RichTextBox&>(c).Text;
        case ControlKind::Menu: return static_cast<const MenuItem&>(c).Caption;
        case ControlKind::ListView: return ListRows(static_cast<const ListView&>(c));
        default: return "";
    }
}

// True is spelled -1 and false 0.
std::string Truth(bool b) { return b ? "-1" : "0"; }

std::string ControlProperty(const Control& c, const std::string& prop, int line) {
    // These four names all read ControlText whatever the kind, so Caption on a text box gives its
    // Text.
    if (prop.empty() || prop == "Caption" || prop == "Text" || prop == "Value") return ControlText(c);
    if (prop == "Left") return std::to_string(c.Left.get());
    if (prop == "Top") return std::to_string(c.Top.get());
    if (prop == "Width") return std::to_string(c.Width.get());
    if (prop == "Height") return std::to_string(c.Height.get());
    if (prop == "Visible") return Truth(c.Visible);
    if (prop == "Enabled") return Truth(c.Enabled);
    if (prop == "FontUnderline") return Truth(c.FontUnderline);
    if (prop == "ForeColor") return std::to_string(c.ForeColor.get());
    if (prop == "BackColor") return std::to_string(c.BackColor.get());
    // Only a timer has Interval; on other kinds the name falls through to unknown property.
    if (prop == "Interval" && c.kind() == ControlKind::Timer) return std::to_string(static_cast<const Timer&>(c).Interval.get());
    if (prop == "ToolTipText") return c.ToolTipText;
    // Rows, Count and Selected exist only on lists.
    if (c.kind() == ControlKind::ListView) {
        const auto& lv = static_cast<const ListView&>(c);
        if (prop == "Rows") return ListRows(lv);
        if (prop == "Count") return std::to_string(lv.Count());
        if (prop == "Selected") return SelectedRows(lv);
    }
    throw ScriptError(line, "unknown property " + prop);
}

std::string FormProperty(const Form& f, const std::string& prop, int line) {
    if (prop == "Caption") return f.Caption;
    if (prop == "Left") return std::to_string(f.Left.get());
    if (prop == "Top") return std::to_string(f.Top.get());
    if (prop == "Width") return std::to_string(f.Width.get());
    if (prop == "Height") return std::to_string(f.Height.get());
    if (prop == "Visible") return Truth(f.Visible);
    // Loaded tells whether the form is loaded even while it is hidden, which Visible cannot show.
    if (prop == "Loaded") return Truth(f.loaded());
    if (prop == "BackColor") return std::to_string(f.BackColor.get());
    if (prop == "Tag") return f.Tag;
    throw ScriptError(line, f.Name() + " has no control or property " + prop);
}

// Parses and reformats, so two spellings that parse to the same value compare equal.
std::string Normal(const std::string& text) { return FormatValue(ParseValue(text)); }

}  // namespace

void ScriptRunner::Start() { StartProgram(game()); }

// Modifier words set bits Shift 1, Ctrl 2 and Alt 4, so "+Shift +Ctrl" gives 3 and a repeated
// modifier changes nothing. "@FORM[.CONTROL]" sends the key to that loaded window, with that
// control focused.
void ScriptRunner::Key(const std::vector<std::string>& w) {
    auto code = KeyCodeFromName(w[1]);
    if (!code) throw ScriptError(line_, "unknown key " + w[1]);
    int shift = 0;
    Form* target = nullptr;
    Control* focused = nullptr;
    Game& g = game();
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "+Shift") shift |= 1;
        else if (w[i] == "+Ctrl") shift |= 2;
        else if (w[i] == "+Alt") shift |= 4;
        else if (w[i].size() > 1 && w[i][0] == '@') {
            if (target) throw ScriptError(line_, "a key goes to one window: " + w[i]);
            ControlPath p = ParseTarget(w[i].substr(1), line_);
            target = g.FindForm(p.form);
            if (!target || !target->loaded()) throw ScriptError(line_, "no loaded form " + p.form);
            if (!p.control.empty()) {
                focused = target->findControl(p.control, p.index);
                if (!focused) throw ScriptError(line_, "no control " + w[i].substr(1));
            }
        } else throw ScriptError(line_, "unknown key modifier " + w[i]);
    }
    // Without an @ target the key goes, in this order, to a visible stage, a visible frmUnderMes2,
    // or a loaded frmUnderMes.
    if (!target) {
        // The window with the focus: the stage, else the bar in front.
        if (g.StageForm && g.StageForm->loaded() && g.StageForm->Visible) target = g.StageForm;
        else if (g.frmUnderMes2.loaded() && g.frmUnderMes2.peek()->Visible) target = g.frmUnderMes2.peek();
        else if (g.frmUnderMes.loaded()) target = g.frmUnderMes.peek();
    }
    if (!target) throw ScriptError(line_, "no window to take the key");
    PressKey(*target, focused, *code, shift);
    driver_.Flush();
}

void ScriptRunner::ClickStage(const std::vector<std::string>& w) {
    // click stage X Y [button]: a click at a screen pixel. Only a figure's
    // pixels belong to the stage's window; elsewhere the desktop takes it.
    int xy[2] = {0, 0};
    // The pixel words are w[2] and w[3], after "click stage".
    for (int i = 0; i < 2; ++i) xy[i] = int(Whole(w[size_t(2 + i)], line_, -100000, 100000, "a pixel"));
    const int button = w.size() > 4 ? ParseButton(w[4], line_) : vbLeftButton;
    Game& g = game();
    Form* stage = RegionFormAt(g, xy[0], xy[1]);
    if (!stage) {
        driver_.Note("click " + std::to_string(xy[0]) + "," + std::to_string(xy[1]) + ": no figure there, the desktop takes it");
        return;
    }
    // The stage's handler takes the place on its form.
    const int tx = g.host.TwipsPerPixelX(), ty = g.host.TwipsPerPixelY();
    // Screen pixels become twips on the form, with the form's left and top rounded down to whole
    // pixels: with 15 twips a pixel, Left 1507 and x 110 give 1650 - 1500 = 150.
    stage->Form_MouseDown(button, 0, xy[0] * tx - stage->Left / tx * tx, xy[1] * ty - stage->Top / ty * ty);
    driver_.Flush();
}

namespace {

// The form an input goes to, when the player can see it.
Form& ShownForm(Form* f, const std::string& name, int line) {
    // A form that is missing, unloaded or hidden cannot take a player's input.
    if (!f || !f->loaded() || !f->Visible) throw ScriptError(line, name + " is not shown");
    return *f;
}

// The control of a shown form that an input goes to, when the player can see it.
Control& ShownControl(Form& f, const ControlPath& p, const std::string& path, int line) {
    Control* c = f.findControl(p.control, p.index);
    if (!c) throw ScriptError(line, "no control " + path);
    // A hidden control is an error, while a disabled one reaches Disabled and is only noted.
    if (!c->Visible) throw ScriptError(line, path + " is not shown");
    return *c;
}

// A shown control of a shown form, by its path.
Control& ShownControl(Game& g, const std::string& path, int line) {
    ControlPath p = ParseTarget(path, line);
    if (p.control.empty()) throw ScriptError(line, "a control is needed: " + path + " is a window");
    return ShownControl(ShownForm(g.app.find(p.form), p.form, line), p, path, line);
}

}  // namespace

// An input to a disabled control does nothing, and the transcript says so.
bool ScriptRunner::Disabled(const Control& c, const std::vector<std::string>& w) {
    if (c.Enabled) return false;
    driver_.Note(w[0] + " " + w[1] + ": disabled, nothing happens");
    return true;
}

// A click on a whole form is a mouse-down at 0,0. On a control it focuses the kinds that take
// focus (labels and menus do not), then fires MouseDown, then Click only for the left button.
// Flush runs even when the control was disabled.
void ScriptRunner::Click(const std::vector<std::string>& w) {
    if (w[1] == "stage") return ClickStage(w);
    Game& g = game();
    ControlPath p = ParseTarget(w[1], line_);
    int button = w.size() > 2 ? ParseButton(w[2], line_) : vbLeftButton;
    Form& f = ShownForm(g.FindForm(p.form), p.form, line_);
    if (p.control.empty()) {
        f.Form_MouseDown(button, 0, 0, 0);
    } else if (Control& c = ShownControl(f, p, w[1], line_); !Disabled(c, w)) {
        // A click gives the focus to a control that takes it.
        const ControlKind k = c.kind();
        if (k == ControlKind::CommandButton || k == ControlKind::CheckBox || k == ControlKind::OptionButton ||
            k == ControlKind::TextBox || k == ControlKind::ListView)
            c.SetFocus();
        if (c.MouseDown) c.MouseDown(button, 0, 0, 0);
        if (button == vbLeftButton && c.Click) c.Click();
    }
    driver_.Flush();
}

// Fires only DblClick, with no focus change and no mouse-down first.
void ScriptRunner::DblClick(const std::vector<std::string>& w) {
    Game& g = game();
    ControlPath p = ParseTarget(w[1], line_);
    if (p.control.empty()) {
        ShownForm(g.app.find(p.form), p.form, line_).Form_DblClick();
    } else if (Control& c = ShownControl(g, w[1], line_); !Disabled(c, w) && c.DblClick) {
        c.DblClick();
    }
    driver_.Flush();
}

// w.size() > 3 means more than one row word was given, so "none" must stand alone. Rows lie in
// 1..1048576 and may not repeat. They are checked against the list's Count and MultiSelect before
// the disabled check, so a bad row is an error even on a disabled list. An empty selection clears
// the list and fires no ItemClick.
void ScriptRunner::Select(const std::vector<std::string>& w) {
    // The rows, or `none` alone for no row.
    if (std::find(w.begin() + 2, w.end(), "none") != w.end() && w.size() > 3)
        throw ScriptError(line_, "none stands alone: no row, or the rows");
    std::vector<int> rows;
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "none") continue;
        int r = 0;
        try {
            r = int(Whole(w[i], line_, 1, 1 << 20, "a row"));
        } catch (const ScriptError&) {
            throw ScriptError(line_, "not a row: " + w[i] + " (rows count from 1; none for no row)");
        }
        if (std::find(rows.begin(), rows.end(), r) != rows.end()) throw ScriptError(line_, "row " + w[i] + " twice");
        rows.push_back(r);
    }
    Game& g = game();
    Control& c = ShownControl(g, w[1], line_);
    if (c.kind() != ControlKind::ListView) throw ScriptError(line_, w[1] + " is not a list");
    auto& lv = static_cast<ListView&>(c);
    for (int r : rows)
        if (r > lv.Count()) throw ScriptError(line_, w[1] + " has no row " + std::to_string(r));
    if (rows.size() > 1 && !lv.MultiSelect) throw ScriptError(line_, w[1] + " selects one row at a time");
    if (Disabled(lv, w)) return;
    // As the player's clicks with Ctrl held: exactly these rows.
    lv.SetFocus();
    lv.UnselectAll();
    for (int r : rows) lv.SetSelected(r, true);
    // ItemClick gets the last row given, e.g. 5 for "select F.L 2 5".
    if (!rows.empty() && lv.ItemClick) lv.ItemClick(rows.back());
    driver_.Flush();
}

// "ab{Enter}" becomes the key codes and characters (65,'a'), (66,'b') and (13,13). Digits and
// spaces keep their own code, other punctuation gets code 0, which sends the character without a
// KeyDown, and bytes of 0x80 and up are rejected.
void ScriptRunner::Type(const std::vector<std::string>& w) {
    // The text, with {Enter} and {Backspace} for those keys.
    const std::string& text = w[2];
    if (text.empty()) throw ScriptError(line_, "type needs some text to type");
    std::vector<std::pair<int, int>> keys;  // key code, character
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 7, "{Enter}") == 0) {
            keys.emplace_back(13, 13);
            i += 7;
        } else if (text.compare(i, 11, "{Backspace}") == 0) {
            keys.emplace_back(8, 8);
            i += 11;
        } else if (text[i] == '{') {
            throw ScriptError(line_, "type knows the keys {Enter} and {Backspace}, not " + text.substr(i, text.find('}', i) - i + 1));
        } else {
            const unsigned char ch = static_cast<unsigned char>(text[i]);
            if (ch >= 0x80) throw ScriptError(line_, "type takes plain characters, {Enter} and {Backspace}");
            const int code = std::isalpha(ch) ? std::toupper(ch) : (std::isdigit(ch) || ch == ' ') ? ch : 0;
            keys.emplace_back(code, ch);
            ++i;
        }
    }
    Game& g = game();
    Control& c = ShownControl(g, w[1], line_);
    if (c.kind() != ControlKind::TextBox) throw ScriptError(line_, w[1] + " is not a text box");
    auto& box = static_cast<TextBox&>(c);
    if (Disabled(box, w)) return;
    box.SetFocus();
    // Typing starts only once the driver has the box focused.
    driver_.AwaitFocus(box);
    for (const auto& [code, ch] : keys) {
        // Checked before KeyDown and again before Type, because a key handler, for Enter for
        // instance, may unload the form or disable the box, and then the remaining keys are
        // dropped.
        if (!box.form().loaded() || !box.Enabled) break;
        if (code && box.KeyDown) box.KeyDown(code, 0);
        if (!box.form().loaded() || !box.Enabled) break;
        box.Type(ch);
    }
    driver_.Flush();
}

void ScriptRunner::Drag(const std::vector<std::string>& w) {
    Game& g = game();
    int dx = 0, dy = 0;
    try {
        // Both moves lie in ±100000 pixels; either failing is reported with both words.
        dx = int(Whole(w[2], line_, -100000, 100000, "a move"));
        dy = int(Whole(w[3], line_, -100000, 100000, "a move"));
    } catch (const ScriptError&) {
        throw ScriptError(line_, "drag moves by whole pixels: " + w[2] + " " + w[3]);
    }
    ControlPath p = ParseTarget(w[1], line_);
    // The move is queued before the mouse-move handler runs, so the host has the offset when the
    // handler starts a drag.
    if (!driver_.QueueDrag(dx, dy)) throw ScriptError(line_, "this host cannot drag");
    // The left button held down and moved over the window (or one of its labels).
    if (p.control.empty()) {
        ShownForm(g.app.find(p.form), p.form, line_).Form_MouseMove(vbLeftButton, 0, 0, 0);
    } else {
        Control& c = ShownControl(g, w[1], line_);
        if (c.MouseMove) c.MouseMove(vbLeftButton, 0, 0, 0);
    }
    driver_.Flush();
}

// Checks "focus", "result" and "bar" first, then a dotted name whose first part is a form, and
// otherwise reads a game variable. "AllArms(5).LArmsList" is read as a variable because
// "AllArms(5)" names no form.
std::string ScriptRunner::Actual(const std::string& what) {
    Game& g = game();
    if (what == "focus") {
        const Control* c = driver_.Focused();
        return c ? c->path() : "";
    }
    if (what == "result") return lastResult_;
    if (what == "bar") {
        // The bar is frmUnderMes2 when it is loaded and visible, else frmUnderMes; with neither
        // present it reads "".
        Form* bar = g.frmUnderMes2.loaded() && g.frmUnderMes2.peek()->Visible ? static_cast<Form*>(g.frmUnderMes2.peek())
                                                                               : static_cast<Form*>(g.frmUnderMes.peek());
        return bar ? SimHost::BarText(*bar) : "";
    }
    // A window's control or property; anything else names a variable
    // ("AllArms(5).LArmsList").
    if (const auto dot = what.find('.'); dot != std::string::npos) {
        if (Form* f = g.FindForm(what.substr(0, dot))) {
            ControlPath p = ParsePath(what, line_);
            if (Control* c = f->findControl(p.control, p.index)) return ControlProperty(*c, p.property, line_);
            // A second part that is no control is taken as a form property, such as
            // "frmStatus.Caption", unless it has an index or a further property.
            if (p.index >= 0 || !p.property.empty()) throw ScriptError(line_, "no control " + what);
            return FormProperty(*f, p.control, line_);
        }
    }
    try {
        return FormatValue(g.vars.get(g, what));
    } catch (const VarError& e) {
        throw ScriptError(line_, e.what());
    }
}

void ScriptRunner::Expect(const std::vector<std::string>& w) {
    const std::string& expected = w[2];
    const std::string actual = Actual(w[1]);
    // The bar's text must match exactly, while other values compare after Normal.
    const bool same = w[1] == "bar" ? actual == expected : Normal(actual) == Normal(expected);
    if (!same) throw ScriptError(line_, "expected " + w[1] + " to be \"" + expected + "\", but it is \"" + actual + "\"");
}

// Writes the variables as a JSON-style object in the order vars.names() gives. In strings only
// quotes and backslashes are escaped, and other values use FormatValue. With no variables it
// writes "{" and "}" on two lines.
void ScriptRunner::Dump() {
    Game& g = game();
    out_ << "{";
    bool first = true;
    for (const auto& name : g.vars.names()) {
        Value v = g.vars.get(g, name);
        out_ << (first ? "" : ",") << "\n  \"" << name << "\": ";
        first = false;
        if (auto* s = std::get_if<std::string>(&v)) {
            out_ << '"';
            for (char c : *s) {
                if (c == '"' || c == '\\') out_ << '\\';
                out_ << c;
            }
            out_ << '"';
        } else {
            out_ << FormatValue(v);
        }
    }
    out_ << "\n}\n";
}

namespace {

// Each command with how many arguments it takes, as src/sim/README.md spells it.
struct Usage {
    const char* command;
    // Counts exclude the command word; for "click stage" the word stage counts, so 3..4 covers
    // stage X Y [button].
    size_t least, most;
    const char* form;
};
// The largest size_t, standing for no upper bound.
constexpr size_t Any = size_t(-1);
constexpr Usage Usages[] = {
    {"seed", 1, 1, "seed N"},
    {"screen", 2, 3, "screen W H [TASKBAR]"},
    {"workarea", 4, 4, "workarea X Y W H"},
    {"dir", 1, 2, "dir PATH [empty]"},
    {"restart", 0, 0, "restart"},
    {"start", 0, 0, "start"},
    {"key", 1, 5, "key NAME [+Shift|+Ctrl|+Alt] [@FORM[.CONTROL]]"},
    {"click", 1, 2, "click FORM[.CONTROL(i)] [left|right]"},
    {"click stage", 3, 4, "click stage X Y [left|right]"},
    {"dblclick", 1, 1, "dblclick FORM[.CONTROL(i)]"},
    {"select", 2, Any, "select FORM.CONTROL ROW... (none for no row)"},
    {"type", 2, 2, "type FORM.CONTROL TEXT"},
    {"drag", 3, 3, "drag FORM[.CONTROL] DX DY"},
    {"menu", 1, 1, "menu CAPTION"},
    {"wait", 1, 1, "wait MS"},
    {"clock", 1, 1, "clock MS"},
    {"msgbox", 1, 1, "msgbox OK|Cancel|Yes|No"},
    {"input", 1, 1, "input TEXT"},
    {"set", 2, 2, "set NAME VALUE"},
    {"get", 1, 1, "get NAME"},
    {"call", 1, Any, "call PROC ARG..."},
    {"expect", 2, 2, "expect WHAT VALUE (\"\" for empty)"},
    {"draws", 1, Any, "draws U1 U2 ..."},
    {"frame", 1, 1, "frame FILE.png"},
    {"unload", 1, 1, "unload FORM"},
    {"close", 1, 1, "close FORM"},
    {"dump", 0, 0, "dump"},
    {"echo", 0, Any, "echo TEXT"},
};

// (1,1) gives "1 argument", (2,3) "2 or 3 arguments", (1,5) "1 to 5 arguments", and (2,Any) "at
// least 2 arguments".
std::string Arguments(size_t least, size_t most) {
    auto n = [](size_t k) { return std::to_string(k) + (k == 1 ? " argument" : " arguments"); };
    if (most == Any) return "at least " + n(least);
    if (least == most) return n(least);
    return std::to_string(least) + (most == least + 1 ? " or " : " to ") + n(most);
}

// The words of a line that has its command's count of arguments.
void CheckArguments(const std::vector<std::string>& w, int line) {
    // "click stage" has its own entry, so it is picked by its first two words.
    const std::string name = w[0] == "click" && w.size() > 1 && w[1] == "stage" ? "click stage" : w[0];
    const size_t given = w.size() - 1;  // for `click stage`, stage and what follows
    for (const Usage& u : Usages) {
        if (name != u.command) continue;
        if (given < u.least) throw ScriptError(line, w[0] + " needs " + Arguments(u.least, u.most) + ": " + u.form);
        if (given > u.most)
            throw ScriptError(line, w[0] + " takes " + Arguments(u.least, u.most) + ", not " + std::to_string(given) + ": " +
                                        u.form + "; text with spaces goes in double quotes");
        return;
    }
    throw ScriptError(line, "unknown command " + w[0]);
}

// Strips spaces, tabs and carriage returns at both ends for the line quoted in errors; an
// all-blank line gives "".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// An error that already carries its line's text is passed on unchanged. Otherwise it is rebuilt
// with the trimmed line, and any other exception, such as SplitWords' unclosed quote, becomes a
// ScriptError for this line.
void ScriptRunner::RunLine(const std::string& raw, int number) {
    try {
        Execute(raw, number);
    } catch (const ScriptError& e) {
        if (!e.text.empty()) throw;
        throw ScriptError(e.line, e.why, Trimmed(raw));
    } catch (const std::exception& e) {
        throw ScriptError(number, e.what(), Trimmed(raw));
    }
}

void ScriptRunner::Execute(const std::string& raw, int number) {
    // Set first so that the helpers' errors carry this line's number.
    line_ = number;
    const std::vector<std::string> w = SplitWords(raw);
    // Blank lines and lines whose first word starts with '#' do nothing.
    if (w.empty() || w[0][0] == '#') return;
    CheckArguments(w, number);
    const std::string& cmd = w[0];
    // The player's inputs: each first closes a popup menu left open, as on
    // the desktop.
    static constexpr std::pair<const char*, void (ScriptRunner::*)(const std::vector<std::string>&)> inputs[] = {
        {"key", &ScriptRunner::Key},       {"click", &ScriptRunner::Click}, {"dblclick", &ScriptRunner::DblClick},
        {"select", &ScriptRunner::Select}, {"type", &ScriptRunner::Type},   {"drag", &ScriptRunner::Drag},
    };
    for (const auto& [name, input] : inputs) {
        // Every player input closes an open popup menu before it acts.
        if (cmd != name) continue;
        driver_.CloseMenu();
        return (this->*input)(w);
    }
    // Reads a whole number with no range check.
    auto whole = [&](size_t i) { return Whole(w[i], number); };
    if (cmd == "seed") {
        // A seed must come before any command that creates the game.
        if (game_) throw ScriptError(number, "seed must come before the game starts");
        if (!driver_.SetSeed(static_cast<unsigned long long>(Whole(w[1], number, 0, LLONG_MAX, "a seed"))))
            throw ScriptError(number, "this host takes no seed");
    } else if (cmd == "screen") {
        // Before the start, or while the game runs (the screen resized).
        const long long width = Whole(w[1], number, 1, 100000, "a width");
        const long long height = Whole(w[2], number, 1, 100000, "a height");
        // The taskbar defaults to 40 and must be lower than the screen.
        const long long taskbar = w.size() > 3 ? Whole(w[3], number, 0, height - 1, "a taskbar's height") : 40;
        if (!driver_.SetScreen(int(width), int(height), int(taskbar)))
            throw ScriptError(number, "this host takes its screen from the desktop");
        // Flushes only when a game exists, so a resize before the start draws nothing.
        if (game_) driver_.Flush();
    } else if (cmd == "workarea") {
        // The part of the screen the desktop's panels leave: a panel at
        // the top, the left or the right.
        const long long x = Whole(w[1], number, 0, 100000, "a place"), y = Whole(w[2], number, 0, 100000, "a place");
        const long long width = whole(3), height = whole(4);
        // Width and height are checked here, since whole() takes any value.
        if (width <= 0 || height <= 0 || width > 100000 || height > 100000)
            throw ScriptError(number, "workarea needs X Y WIDTH HEIGHT");
        if (!driver_.SetWorkArea(int(x), int(y), int(width), int(height)))
            throw ScriptError(number, "this host takes its work area from the desktop");
        if (game_) driver_.Flush();
    } else if (cmd == "dir") {
        // The game's folder, where its save files and records go; made
        // when missing. Named from the folder the program was started in.
        if (w[1].empty()) throw ScriptError(number, "dir needs a folder");
        // The folder is fixed for a run, so dir must come before start or after a restart.
        if (started_) throw ScriptError(number, "dir comes before start (or after restart)");
        if (w.size() > 2 && w[2] != "empty") throw ScriptError(number, "dir takes a folder and, to start it afresh, empty");
        namespace fs = std::filesystem;
        std::error_code ec;
        // Each step runs only if the one before succeeded, and the first failure is reported,
        // including a path that exists but is no folder.
        const fs::path folder = fs::absolute(w[1], ec);
        if (!ec) fs::create_directories(folder, ec);
        if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) throw ScriptError(number, "cannot use folder " + w[1] + ": " + ec.message());
        // The host gets the normalised absolute path and the name as the script wrote it.
        if (!driver_.SetFolder(folder.lexically_normal().string(), w[1]))
            throw ScriptError(number, "this host keeps its files in a folder of its own");
        // With "empty", only the regular files directly in the folder are removed; subfolders and
        // their contents stay.
        if (w.size() > 2) {
            // The files a game leaves (save files, records) go; folders stay.
            for (const auto& entry : fs::directory_iterator(folder, ec))
                if (entry.is_regular_file()) std::filesystem::remove(entry.path(), ec);
            if (ec) throw ScriptError(number, "cannot empty folder " + w[1] + ": " + ec.message());
        }
    } else if (cmd == "restart") {
        // The old game is forgotten and start is allowed again; the next command makes a fresh
        // game.
        if (!driver_.Restart()) throw ScriptError(number, "this host cannot restart the program");
        game_ = nullptr;
        started_ = false;
    } else if (cmd == "start") {
        if (started_) throw ScriptError(number, "the program has started already (restart starts it again)");
        started_ = true;
        Start();
        driver_.Flush();
    } else if (cmd == "menu") {
        MenuItem* open = driver_.OpenMenu();
        if (!open) throw ScriptError(number, "no popup menu is open");
        MenuItem* chosen = nullptr;
        // Hidden items are skipped, and with two visible items of the same caption the last one is
        // chosen.
        for (MenuItem* item : open->children)
            if (item->Visible && item->Caption.get() == w[1]) chosen = item;
        if (!chosen) throw ScriptError(number, "the menu has no item " + w[1]);
        if (chosen->isSeparator()) throw ScriptError(number, "a separator is no item to choose");
        if (!chosen->Enabled) throw ScriptError(number, "menu item " + w[1] + " is disabled");
        // The menu is closed before the item's Click runs, so the handler does not find it open.
        driver_.CloseMenu();
        driver_.Note("choose " + w[1]);
        if (chosen->Click) chosen->Click();
        driver_.Flush();
    } else if (cmd == "wait") {
        const long long ms = Whole(w[1], number, 0, LLONG_MAX, "a wait");
        // Creates the game if needed, so the wait runs its timers.
        game();
        driver_.Advance(ms);
    } else if (cmd == "clock") {
        // The wall clock stepped, as a time server or the date set by hand
        // does; the virtual time the timers run on stays where it is.
        constexpr long long Year = 366LL * 24 * 60 * 60 * 1000;
        const long long ms = Whole(w[1], number, -Year, Year, "a step of the clock");
        if (!driver_.StepWallClock(ms)) throw ScriptError(number, "this host reads the desktop's own clock");
        // A step of -5000 is noted as "wall clock back 5000 ms".
        driver_.Note("wall clock " + std::string(ms >= 0 ? "forward " : "back ") + std::to_string(ms >= 0 ? ms : -ms) + " ms");
    } else if (cmd == "msgbox") {
        // The answers a VB MsgBox returns: vbOK 1, vbCancel 2, vbYes 6, vbNo 7.
        static const std::pair<const char*, int> buttons[] = {{"OK", 1}, {"Cancel", 2}, {"Yes", 6}, {"No", 7}};
        int answer = 0;
        for (auto& [n, v] : buttons)
            if (w[1] == n) answer = v;
        if (!answer) throw ScriptError(number, "unknown button " + w[1] + " (OK, Cancel, Yes, No)");
        // Queued ahead of the message box it answers.
        driver_.QueueMsgBoxAnswer(answer);
    } else if (cmd == "input") {
        driver_.QueueInputAnswer(w[1]);
    } else if (cmd == "set") {
        Game& g = game();
        const Value value = ParseValue(w[2]);
        // A variable that holds whole numbers takes no fraction.
        const Value now = g.vars.get(g, w[1]);
        // A fraction is refused only when the variable now holds a long long; a double with no
        // fraction passes the floor test.
        if (const double* d = std::get_if<double>(&value); d && std::holds_alternative<long long>(now) && *d != std::floor(*d))
            throw ScriptError(number, w[1] + " holds whole numbers, not " + w[2]);
        g.vars.set(g, w[1], value);
    } else if (cmd == "get") {
        out_ << w[1] << " = " << Actual(w[1]) << "\n";
    } else if (cmd == "call") {
        Game& g = game();
        std::vector<std::string> args(w.begin() + 2, w.end());
        std::string result = g.procs.call(g, w[1], args);
        // Kept even when empty, so "expect result" reads the latest call.
        lastResult_ = result;
        driver_.Flush();
        if (!result.empty()) out_ << w[1] << " -> " << result << "\n";
    } else if (cmd == "expect") {
        Expect(w);
    } else if (cmd == "draws") {
        std::vector<double> draws;
        for (size_t i = 1; i < w.size(); ++i) {
            double u = 0;
            size_t used = 0;
            try {
                u = std::stod(w[i], &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole word must be a finite number: "0.5" passes, while ".5x" and "nan" fail.
            if (used == 0 || used != w[i].size() || !std::isfinite(u)) throw ScriptError(number, "not a draw: " + w[i]);
            // Each draw lies in [0, 1), so 1 is refused; every draw is checked before any is
            // queued, so a bad word queues none.
            if (u < 0 || u >= 1) throw ScriptError(number, "a draw lies in [0, 1): " + w[i]);
            draws.push_back(u);
        }
        Game& g = game();
        for (double u : draws) g.rng.Queue(u);
    } else if (cmd == "frame") {
        game();
        // Flushes first so that the frame shows the effect of the lines before it.
        driver_.Flush();
        std::string error;
        if (!driver_.WriteFrame(w[1], error)) throw ScriptError(number, "cannot write " + w[1] + ": " + error);
        driver_.Note("frame written to " + w[1]);
    } else if (cmd == "unload") {
        Game& g = game();
        Form* f = g.FindForm(w[1]);
        if (!f) throw ScriptError(number, "no form " + w[1]);
        if (!f->loaded()) throw ScriptError(number, w[1] + " is not loaded");
        // Unloads directly, while close below asks the form to close as the desktop would.
        f->Unload();
        driver_.Flush();
    } else if (cmd == "close") {
        // The desktop's close of a window: its close button, Alt+F4, a taskbar's close.
        driver_.CloseMenu();
        Game& g = game();
        Form* f = g.FindForm(w[1]);
        if (!f || !f->loaded()) throw ScriptError(number, "no loaded form " + w[1]);
        driver_.Note("close " + w[1]);
        // RequestClose goes through the form's own close handling, as the desktop's close button
        // does.
        f->RequestClose();
        driver_.Flush();
    } else if (cmd == "dump") {
        Dump();
    } else if (cmd == "echo") {
        std::string text;
        // Joins the words with single spaces; spaces inside a quoted word are kept.
        for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
        driver_.Note(text);
    }
}

}  // namespace q
