// Every key the game answers to, as the desktop sends it under each keyboard
// layout, through a window to the form's KeyDown: the game's code (the
// capital's code of a letter, the digit's code, Enter 13, Esc 27, Apps 93,
// F5 116, ...) and Shift's bit.
//
// A row is a key press as an X11 keyboard sends it: the Qt key and the text
// the layout gives, the modifiers held, and the key's place, the X keycode
// (the evdev code + 8 of the pc105 keyboard: Esc 9, the digit row "1" 10 to
// "0" 19, Q 24 to P 33, Enter 36, A 38 to L 46, Z 52 to M 58, F5 71, Menu
// 135). The code the game is to see follows from the key's place and the
// layout, as the desktop's virtual-key codes do: a Latin letter gives the
// letter typed, a letter of another script the Latin letter engraved at its
// place, the digit row its digit whatever Shift types there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <string>
#include <vector>

#include "CaseName.h"
#include "forms/Form.h"
#include "qt/FormWindow.h"
#include "qt/QtHost.h"

namespace q {
namespace {

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;

struct Press {
    int qtKey;
    const char* text;  // UTF-8
    Qt::KeyboardModifiers held;
    std::uint32_t place;  // X keycode
    int code;             // what the game sees; 0: the game sees no key
    int ownBit = 0;       // a modifier key's own bit of the Shift state
};

// The Qt key of a typed letter: the code point of its capital, as Qt names
// the keys of every script ("ф" is the key 0x424).
int KeyOf(const char* text) { return int(QString::fromUtf8(text).toUpper().toUcs4().front()); }

// A letter of a layout of another script, typed at the place of a Latin letter.
Press Letter(const char* text, std::uint32_t place, char latin, Qt::KeyboardModifiers held = None) {
    return {KeyOf(text), text, held, place, latin};
}

struct Layout {
    const char* name;
    std::vector<Press> presses;
};

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts{
        {"us",
         {
             // The letters by their keys, Shift or not: the capital's code.
             {Qt::Key_Q, "q", None, 24, 'Q'}, {Qt::Key_W, "w", None, 25, 'W'}, {Qt::Key_E, "e", None, 26, 'E'},
             {Qt::Key_R, "r", None, 27, 'R'}, {Qt::Key_T, "t", None, 28, 'T'}, {Qt::Key_Y, "y", None, 29, 'Y'},
             {Qt::Key_U, "u", None, 30, 'U'}, {Qt::Key_I, "i", None, 31, 'I'}, {Qt::Key_O, "o", None, 32, 'O'},
             {Qt::Key_P, "p", None, 33, 'P'}, {Qt::Key_A, "a", None, 38, 'A'}, {Qt::Key_S, "s", None, 39, 'S'},
             {Qt::Key_D, "d", None, 40, 'D'}, {Qt::Key_F, "f", None, 41, 'F'}, {Qt::Key_G, "g", None, 42, 'G'},
             {Qt::Key_H, "h", None, 43, 'H'}, {Qt::Key_J, "j", None, 44, 'J'}, {Qt::Key_K, "k", None, 45, 'K'},
             {Qt::Key_L, "l", None, 46, 'L'}, {Qt::Key_Z, "z", None, 52, 'Z'}, {Qt::Key_X, "x", None, 53, 'X'},
             {Qt::Key_C, "c", None, 54, 'C'}, {Qt::Key_V, "v", None, 55, 'V'}, {Qt::Key_B, "b", None, 56, 'B'},
             {Qt::Key_N, "n", None, 57, 'N'}, {Qt::Key_M, "m", None, 58, 'M'},
             {Qt::Key_H, "H", Shift, 43, 'H'}, {Qt::Key_O, "O", Shift, 32, 'O'}, {Qt::Key_I, "I", Shift, 31, 'I'},
             {Qt::Key_Y, "Y", Shift, 29, 'Y'}, {Qt::Key_N, "N", Shift, 57, 'N'}, {Qt::Key_G, "G", Shift, 42, 'G'},
             // Letters from a keyboard that tells no place (a tool's, a test's).
             {Qt::Key_A, "a", None, 0, 'A'}, {Qt::Key_B, "b", None, 0, 'B'}, {Qt::Key_C, "c", None, 0, 'C'},
             {Qt::Key_D, "d", None, 0, 'D'}, {Qt::Key_E, "e", None, 0, 'E'}, {Qt::Key_F, "f", None, 0, 'F'},
             {Qt::Key_G, "g", None, 0, 'G'}, {Qt::Key_H, "H", Shift, 0, 'H'}, {Qt::Key_I, "i", None, 0, 'I'},
             {Qt::Key_J, "j", None, 0, 'J'}, {Qt::Key_K, "k", None, 0, 'K'}, {Qt::Key_L, "l", None, 0, 'L'},
             {Qt::Key_M, "m", None, 0, 'M'}, {Qt::Key_N, "n", None, 0, 'N'}, {Qt::Key_O, "O", Shift, 0, 'O'},
             {Qt::Key_P, "p", None, 0, 'P'}, {Qt::Key_Q, "q", None, 0, 'Q'}, {Qt::Key_R, "r", None, 0, 'R'},
             {Qt::Key_S, "s", None, 0, 'S'}, {Qt::Key_T, "t", None, 0, 'T'}, {Qt::Key_U, "u", None, 0, 'U'},
             {Qt::Key_V, "v", None, 0, 'V'}, {Qt::Key_W, "w", None, 0, 'W'}, {Qt::Key_X, "x", None, 0, 'X'},
             {Qt::Key_Y, "y", None, 0, 'Y'}, {Qt::Key_Z, "z", None, 0, 'Z'},
             // The digits.
             {Qt::Key_1, "1", None, 10, '1'}, {Qt::Key_2, "2", None, 11, '2'}, {Qt::Key_3, "3", None, 12, '3'},
             {Qt::Key_4, "4", None, 13, '4'}, {Qt::Key_5, "5", None, 14, '5'}, {Qt::Key_6, "6", None, 15, '6'},
             {Qt::Key_7, "7", None, 16, '7'}, {Qt::Key_8, "8", None, 17, '8'}, {Qt::Key_9, "9", None, 18, '9'},
             {Qt::Key_0, "0", None, 19, '0'},
             {Qt::Key_1, "1", None, 0, '1'}, {Qt::Key_2, "2", None, 0, '2'}, {Qt::Key_3, "3", None, 0, '3'},
             {Qt::Key_4, "4", None, 0, '4'}, {Qt::Key_5, "5", None, 0, '5'}, {Qt::Key_6, "6", None, 0, '6'},
             {Qt::Key_7, "7", None, 0, '7'}, {Qt::Key_8, "8", None, 0, '8'}, {Qt::Key_9, "9", None, 0, '9'},
             {Qt::Key_0, "0", None, 0, '0'},
             // Shift with a digit: the symbol typed, the digit's place.
             {Qt::Key_Exclam, "!", Shift, 10, '1'}, {Qt::Key_At, "@", Shift, 11, '2'},
             {Qt::Key_NumberSign, "#", Shift, 12, '3'}, {Qt::Key_Dollar, "$", Shift, 13, '4'},
             {Qt::Key_Percent, "%", Shift, 14, '5'}, {Qt::Key_AsciiCircum, "^", Shift, 15, '6'},
             {Qt::Key_Ampersand, "&", Shift, 16, '7'}, {Qt::Key_Asterisk, "*", Shift, 17, '8'},
             {Qt::Key_ParenLeft, "(", Shift, 18, '9'}, {Qt::Key_ParenRight, ")", Shift, 19, '0'},
             // Enter (the main key and the keypad's), Esc, Apps, the function keys.
             {Qt::Key_Return, "\r", None, 36, 13}, {Qt::Key_Enter, "\r", None, 104, 13},
             {Qt::Key_Escape, "\x1b", None, 9, 27}, {Qt::Key_Menu, "", None, 135, 93},
             {Qt::Key_F1, "", None, 67, 112}, {Qt::Key_F2, "", None, 68, 113}, {Qt::Key_F3, "", None, 69, 114},
             {Qt::Key_F4, "", None, 70, 115}, {Qt::Key_F5, "", None, 71, 116}, {Qt::Key_F6, "", None, 72, 117},
             {Qt::Key_F7, "", None, 73, 118}, {Qt::Key_F8, "", None, 74, 119}, {Qt::Key_F9, "", None, 75, 120},
             {Qt::Key_F10, "", None, 76, 121}, {Qt::Key_F11, "", None, 95, 122}, {Qt::Key_F12, "", None, 96, 123},
             // The lists' arrows, the number boxes' Backspace, the keys of
             // the buttons and the caret.
             {Qt::Key_Left, "", None, 113, 37}, {Qt::Key_Up, "", None, 111, 38}, {Qt::Key_Right, "", None, 114, 39},
             {Qt::Key_Down, "", None, 116, 40}, {Qt::Key_Backspace, "\b", None, 22, 8},
             {Qt::Key_Tab, "\t", None, 23, 9}, {Qt::Key_Backtab, "", Shift, 23, 9}, {Qt::Key_Space, " ", None, 65, 32},
             {Qt::Key_Delete, "\x7f", None, 119, 46}, {Qt::Key_Insert, "", None, 118, 45},
             {Qt::Key_Home, "", None, 110, 36}, {Qt::Key_End, "", None, 115, 35}, {Qt::Key_PageUp, "", None, 112, 33},
             {Qt::Key_PageDown, "", None, 117, 34},
             // X tells the modifiers held before the key; a modifier key
             // is held with its own bit as it goes down.
             {Qt::Key_Shift, "", None, 50, 16, 1}, {Qt::Key_Control, "", None, 37, 17, 2},
             {Qt::Key_Alt, "", None, 64, 18, 4},
             // Keys beside the digits and letters are none of the game's.
             {Qt::Key_Underscore, "_", Shift, 20, 0}, {Qt::Key_BracketLeft, "[", None, 34, 0},
             {Qt::Key_Semicolon, ";", None, 47, 0}, {Qt::Key_Comma, ",", None, 59, 0},
             // A shifted digit from a keyboard that tells no place.
             {Qt::Key_Exclam, "!", Shift, 0, 0},
         }},
        {"jp",
         {
             {Qt::Key_Exclam, "!", Shift, 10, '1'}, {Qt::Key_QuoteDbl, "\"", Shift, 11, '2'},
             {Qt::Key_NumberSign, "#", Shift, 12, '3'}, {Qt::Key_Dollar, "$", Shift, 13, '4'},
             {Qt::Key_Percent, "%", Shift, 14, '5'}, {Qt::Key_Ampersand, "&", Shift, 15, '6'},
             {Qt::Key_Apostrophe, "'", Shift, 16, '7'}, {Qt::Key_ParenLeft, "(", Shift, 17, '8'},
             {Qt::Key_ParenRight, ")", Shift, 18, '9'},
             // Shift+0 types "~" on X, nothing where the keyboard has no symbol there.
             {Qt::Key_AsciiTilde, "~", Shift, 19, '0'}, {0, "", Shift, 19, '0'},
             // "=" is Shift with the key after 0 here, none of the game's.
             {Qt::Key_Equal, "=", Shift, 20, 0},
         }},
        {"de",
         {
             {Qt::Key_Exclam, "!", Shift, 10, '1'}, {Qt::Key_QuoteDbl, "\"", Shift, 11, '2'},
             {Qt::Key_section, "\u00a7", Shift, 12, '3'}, {Qt::Key_Dollar, "$", Shift, 13, '4'},
             {Qt::Key_Percent, "%", Shift, 14, '5'}, {Qt::Key_Ampersand, "&", Shift, 15, '6'},
             {Qt::Key_Slash, "/", Shift, 16, '7'}, {Qt::Key_ParenLeft, "(", Shift, 17, '8'},
             {Qt::Key_ParenRight, ")", Shift, 18, '9'}, {Qt::Key_Equal, "=", Shift, 19, '0'},
             // Z and Y change places: the letter typed counts.
             {Qt::Key_Z, "z", None, 29, 'Z'}, {Qt::Key_Y, "y", None, 52, 'Y'},
         }},
        {"fr",
         {
             // The digit row types symbols, and the digits with Shift.
             {Qt::Key_Ampersand, "&", None, 10, '1'}, {Qt::Key_Eacute, "\u00e9", None, 11, '2'},
             {Qt::Key_QuoteDbl, "\"", None, 12, '3'}, {Qt::Key_Apostrophe, "'", None, 13, '4'},
             {Qt::Key_ParenLeft, "(", None, 14, '5'}, {Qt::Key_Minus, "-", None, 15, '6'},
             {Qt::Key_Egrave, "\u00e8", None, 16, '7'}, {Qt::Key_Underscore, "_", None, 17, '8'},
             {Qt::Key_Ccedilla, "\u00e7", None, 18, '9'}, {Qt::Key_Agrave, "\u00e0", None, 19, '0'},
             {Qt::Key_1, "1", Shift, 10, '1'}, {Qt::Key_5, "5", Shift, 14, '5'}, {Qt::Key_9, "9", Shift, 18, '9'},
             {Qt::Key_0, "0", Shift, 19, '0'},
             // A, Z, Q, W and M stand elsewhere: the letter typed counts.
             {Qt::Key_A, "a", None, 24, 'A'}, {Qt::Key_Z, "z", None, 25, 'Z'}, {Qt::Key_Q, "q", None, 38, 'Q'},
             {Qt::Key_M, "m", None, 47, 'M'}, {Qt::Key_W, "w", None, 52, 'W'},
         }},
        {"ru",
         {
             Letter("й", 24, 'Q'), Letter("ц", 25, 'W'), Letter("у", 26, 'E'), Letter("к", 27, 'R'),
             Letter("е", 28, 'T'), Letter("н", 29, 'Y'), Letter("г", 30, 'U'), Letter("ш", 31, 'I'),
             Letter("щ", 32, 'O'), Letter("з", 33, 'P'), Letter("ф", 38, 'A'), Letter("ы", 39, 'S'),
             Letter("в", 40, 'D'), Letter("а", 41, 'F'), Letter("п", 42, 'G'), Letter("р", 43, 'H'),
             Letter("о", 44, 'J'), Letter("л", 45, 'K'), Letter("д", 46, 'L'), Letter("я", 52, 'Z'),
             Letter("ч", 53, 'X'), Letter("с", 54, 'C'), Letter("м", 55, 'V'), Letter("и", 56, 'B'),
             Letter("т", 57, 'N'), Letter("ь", 58, 'M'),
             // Shift+H (help) and Shift+O (the next tab) with the capitals.
             Letter("Р", 43, 'H', Shift), Letter("Щ", 32, 'O', Shift),
             {Qt::Key_Exclam, "!", Shift, 10, '1'}, {Qt::Key_QuoteDbl, "\"", Shift, 11, '2'},
             {0x2116, "\u2116", Shift, 12, '3'}, {Qt::Key_Semicolon, ";", Shift, 13, '4'},
             {Qt::Key_Percent, "%", Shift, 14, '5'}, {Qt::Key_Colon, ":", Shift, 15, '6'},
             {Qt::Key_Question, "?", Shift, 16, '7'}, {Qt::Key_Asterisk, "*", Shift, 17, '8'},
             {Qt::Key_ParenLeft, "(", Shift, 18, '9'}, {Qt::Key_ParenRight, ")", Shift, 19, '0'},
             // Letters at places no Latin letter has are none of the game's.
             Letter("х", 34, 0), Letter("ж", 47, 0), Letter("б", 59, 0), Letter("ё", 49, 0),
         }},
        {"gr",
         {
             {Qt::Key_Semicolon, ";", None, 24, 'Q'}, Letter("ς", 25, 'W'), Letter("ε", 26, 'E'),
             Letter("ρ", 27, 'R'), Letter("τ", 28, 'T'), Letter("υ", 29, 'Y'), Letter("θ", 30, 'U'),
             Letter("ι", 31, 'I'), Letter("ο", 32, 'O'), Letter("π", 33, 'P'), Letter("α", 38, 'A'),
             Letter("σ", 39, 'S'), Letter("δ", 40, 'D'), Letter("φ", 41, 'F'), Letter("γ", 42, 'G'),
             Letter("η", 43, 'H'), Letter("ξ", 44, 'J'), Letter("κ", 45, 'K'), Letter("λ", 46, 'L'),
             Letter("ζ", 52, 'Z'), Letter("χ", 53, 'X'), Letter("ψ", 54, 'C'), Letter("ω", 55, 'V'),
             Letter("β", 56, 'B'), Letter("ν", 57, 'N'), Letter("μ", 58, 'M'),
             Letter("Ν", 57, 'N', Shift), Letter("Υ", 29, 'Y', Shift),
             {Qt::Key_Dead_Acute, "", None, 47, 0},
         }},
        {"jp kana",
         {
             Letter("タ", 24, 'Q'), Letter("テ", 25, 'W'), Letter("イ", 26, 'E'), Letter("ス", 27, 'R'),
             Letter("カ", 28, 'T'), Letter("ン", 29, 'Y'), Letter("ナ", 30, 'U'), Letter("ニ", 31, 'I'),
             Letter("ラ", 32, 'O'), Letter("セ", 33, 'P'), Letter("チ", 38, 'A'), Letter("ト", 39, 'S'),
             Letter("シ", 40, 'D'), Letter("ハ", 41, 'F'), Letter("キ", 42, 'G'), Letter("ク", 43, 'H'),
             Letter("マ", 44, 'J'), Letter("ノ", 45, 'K'), Letter("リ", 46, 'L'), Letter("ツ", 52, 'Z'),
             Letter("サ", 53, 'X'), Letter("ソ", 54, 'C'), Letter("ヒ", 55, 'V'), Letter("コ", 56, 'B'),
             Letter("ミ", 57, 'N'), Letter("モ", 58, 'M'),
             // Shift with the digit row types kana too.
             Letter("ヌ", 10, '1', Shift), Letter("フ", 11, '2', Shift), Letter("ァ", 12, '3', Shift),
             Letter("ゥ", 13, '4', Shift), Letter("ェ", 14, '5', Shift), Letter("ォ", 15, '6', Shift),
             Letter("ャ", 16, '7', Shift), Letter("ュ", 17, '8', Shift), Letter("ョ", 18, '9', Shift),
             Letter("ヲ", 19, '0', Shift), Letter("ホ", 20, 0, Shift),
         }},
    };
    return layouts;
}

// A window that notes the keys its form is given.
class KeysForm : public Form {
public:
    explicit KeysForm(FormsApp& app) : Form(app, "frmKeys") {}
    void Design() override {
        Width = 3000;
        Height = 1500;
    }
    void Form_KeyDown(int code, int shift) override { given.push_back({code, shift}); }
    struct Given {
        int code, shift;
    };
    std::vector<Given> given;
};

std::string Shown(const Press& p) {
    return "key 0x" + QString::number(p.qtKey, 16).toStdString() + " \"" + p.text + "\" at X keycode " +
           std::to_string(p.place) + (p.held ? " held with 0x" + QString::number(p.held.toInt(), 16).toStdString() : "");
}

class KeyTable : public ::testing::TestWithParam<Layout> {
protected:
    QtHost host;
    FormsApp app{host};
    KeysForm form{app};
};

TEST_P(KeyTable, EachKeyGivesTheGamesCodeByItsPlace) {
    form.Design();
    form.Show();
    FormWindow* window = host.WindowFor(form);
    ASSERT_NE(window, nullptr);
    for (const Press& p : GetParam().presses) {
        form.given.clear();
        QKeyEvent press(QEvent::KeyPress, p.qtKey, p.held, p.place, 0, 0, QString::fromUtf8(p.text));
        QApplication::sendEvent(window, &press);
        if (p.code == 0) {
            EXPECT_TRUE(form.given.empty()) << Shown(p) << " gave the game " << form.given.front().code;
            continue;
        }
        ASSERT_EQ(form.given.size(), 1u) << Shown(p) << " gave the game no key";
        EXPECT_EQ(form.given[0].code, p.code) << Shown(p);
        const int held = (p.held & Qt::ShiftModifier ? 1 : 0) | (p.held & Qt::ControlModifier ? 2 : 0) |
                         (p.held & Qt::AltModifier ? 4 : 0) | p.ownBit;
        EXPECT_EQ(form.given[0].shift, held) << Shown(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyTable, ::testing::ValuesIn(Layouts()), q::test::NameBy(&Layout::name));

}  // namespace
}  // namespace q
