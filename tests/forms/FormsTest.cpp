/*
 * Tests the forms layer on a simulated host. A form reference builds and loads its form on first
 * use. Unloading puts the controls back to their design values and hides the form, but keeps the
 * same object, and the app ends when its last form unloads. TestForm counts loads, unloads and
 * timer ticks so tests can watch that life cycle, and timer tests move time only through the
 * host's Advance, Sleep and DoEvents. Small local forms then check list rows, what a number box
 * keeps from pasted text, and where a key pressed in a text box goes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "CaseName.h"
#include "forms/Form.h"
#include "forms/Keys.h"
#include "sim/SimHost.h"

namespace q {
namespace {

// Design's values are the ones the unload test expects back ("design", Left 45). The timer starts
// disabled with interval 0, so no test ticks unless it sets both.
class TestForm : public Form {
public:
    // Each control is registered with add. The timer handler counts the tick first and then calls
    // onTick, so a hook that re-enters the event loop still sees the tick counted.
    explicit TestForm(FormsApp& app, std::string name = "frmTest") : Form(app, std::move(name)) {
        add(lbl);
        add(Timer1);
        Timer1.OnTimer = [this] {
            ++ticks;
            if (onTick) onTick();
        };
    }
    void Design() override {
        Caption = "+++ Quorvane +++";
        Width = 3000;
        lbl.Caption = "design";
        lbl.Left = 45;
        Timer1.Interval = 0;
        Timer1.Enabled = false;
    }
    // Counting in Form_Load and Form_Unload lets tests tell a first load from a reload after
    // Unload.
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }

    Label lbl{*this, "lbl"};
    Timer Timer1{*this, "Timer1"};
    int loads = 0, unloads = 0, ticks = 0;
    // Empty by default, so a tick only counts. TimerDoesNotReenterItsOwnHandler sets it to pump
    // events from inside the handler.
    std::function<void()> onTick;
};

class FormsTest : public ::testing::Test {
protected:
    // Member order matters: app is built from host, and the form factory captures this to reach
    // app.
    SimHost host;
    FormsApp app{host};
    // The factory runs on first reference only. Until then peek returns null and loaded is false.
    FormRef<TestForm> form{[this] { return new TestForm(app); }};
};

TEST_F(FormsTest, FormIsCreatedAndLoadedOnFirstReference) {
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(form.peek(), nullptr);
    form->lbl.Caption = "x";
    EXPECT_TRUE(form.loaded());
    EXPECT_EQ(form.peek()->loads, 1);
    form->lbl.Caption = "y";  // a second reference does not load again
    EXPECT_EQ(form.peek()->loads, 1);
}

// Unload followed by a new reference must reuse the object, so a reference taken before unloading
// stays valid after the reload.
TEST_F(FormsTest, UnloadResetsToDesignHidesAndNextReferenceLoadsAfresh) {
    form->Show();
    form->lbl.Caption = "changed";
    form->lbl.Left = 900;
    form.Unload();
    TestForm& f = *form.peek();
    EXPECT_FALSE(f.loaded());
    EXPECT_FALSE(f.Visible);
    EXPECT_EQ(f.unloads, 1);
    EXPECT_EQ(f.lbl.Caption.get(), "design");
    EXPECT_EQ(f.lbl.Left.get(), 45);
    form->lbl.Caption;  // referenced again
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(form.peek(), &f);  // the same object: code that unloads its own form goes on safely
}

// Only the second Unload ends the app, and the host is told as well.
TEST_F(FormsTest, ProgramEndsWhenTheLastFormIsUnloaded) {
    FormRef<TestForm> other{[this] { return new TestForm(app, "frmOther"); }};
    form->Show();
    other->Show();
    form.Unload();
    EXPECT_FALSE(app.ended());
    other.Unload();
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(host.Ended());
}

TEST_F(FormsTest, FormsCollectionKeepsLoadOrder) {
    FormRef<TestForm> other{[this] { return new TestForm(app, "frmOther"); }};
    other->Show();
    form->Show();
    ASSERT_EQ(app.Forms().size(), 2u);
    EXPECT_EQ(app.Forms()[0]->Name(), "frmOther");
    EXPECT_EQ(app.Forms()[1]->Name(), "frmTest");
}

// Each half-width character is 90 twips and each full-width one 180, so "ab漢字" gives 2×90 + 2×180
// = 540. With AutoSize off, a later caption leaves the width as it was.
TEST_F(FormsTest, LabelSizesItselfToItsCaption) {
    form->lbl.Caption = "ab漢字";  // two half-width, two full-width characters
    EXPECT_EQ(form->lbl.Width.get(), 2 * 90 + 2 * 180);
    form->lbl.AutoSize = false;
    form->lbl.Caption = "a";
    EXPECT_EQ(form->lbl.Width.get(), 2 * 90 + 2 * 180);
}

// advance is in simulated milliseconds; ticks is the count expected after it.
struct TimerCase {
    const char* what;
    int interval;
    bool enabled;
    bool loaded;
    long long advance;
    int ticks;
};

class TimerRules : public FormsTest, public ::testing::WithParamInterface<TimerCase> {};

// Ticks fall each full interval. With interval 500 and an advance of 1600, they land at 500, 1000
// and 1500, giving 3. An advance of exactly 500 gives 1.
TEST_P(TimerRules, TicksOnlyWhileLoadedEnabledAndPositive) {
    const TimerCase& c = GetParam();
    TestForm& f = form.get();
    f.Timer1.Interval = c.interval;
    f.Timer1.Enabled = c.enabled;
    // Unload resets the timer to design (interval 0, disabled), so the case's values are set
    // again. This way only the unloaded state keeps the timer from ticking.
    if (!c.loaded) form.Unload(), f.Timer1.Interval = c.interval, f.Timer1.Enabled = c.enabled;
    host.Advance(c.advance);
    EXPECT_EQ(f.ticks, c.ticks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Forms, TimerRules,
                         ::testing::Values(TimerCase{"running", 500, true, true, 1600, 3},
                                           TimerCase{"disabled", 500, false, true, 1600, 0},
                                           TimerCase{"interval 0", 0, true, true, 1600, 0},
                                           TimerCase{"unloaded form", 500, true, false, 1600, 0},
                                           TimerCase{"exactly due", 500, true, true, 500, 1}),
    q::test::NameBy(&TimerCase::what));

// Ten periods lost to Sleep give one tick at the next DoEvents, not ten. The countdown then
// restarts from that tick, so a further 100 ms gives the second.
TEST_F(FormsTest, OverdueTickIsDeliveredOnceNotAsABurst) {
    TestForm& f = form.get();
    f.Timer1.Interval = 100;
    f.Timer1.Enabled = true;
    host.Sleep(1000);  // ten periods pass while the thread sleeps
    host.DoEvents();
    EXPECT_EQ(f.ticks, 1);
    host.DoEvents();
    EXPECT_EQ(f.ticks, 1);
    host.Advance(100);
    EXPECT_EQ(f.ticks, 2);
}

// The handler sleeps past several intervals and pumps events, yet the timer does not fire inside
// itself, so the count stays 1.
TEST_F(FormsTest, TimerDoesNotReenterItsOwnHandler) {
    TestForm& f = form.get();
    f.Timer1.Interval = 100;
    f.Timer1.Enabled = true;
    f.onTick = [&] {
        host.Sleep(500);
        host.DoEvents();
    };
    host.Advance(100);
    EXPECT_EQ(f.ticks, 1);
}

// Setting a new interval restarts the count from zero. After 900 of 1000, switching to 500 means
// 400 more gives nothing, and 100 after that (500 since the change) gives the tick.
TEST_F(FormsTest, ChangingTheIntervalRestartsTheCountdown) {
    TestForm& f = form.get();
    f.Timer1.Interval = 1000;
    f.Timer1.Enabled = true;
    host.Advance(900);
    f.Timer1.Interval = 500;
    host.Advance(400);
    EXPECT_EQ(f.ticks, 0);
    host.Advance(100);
    EXPECT_EQ(f.ticks, 1);
}

// Rows are numbered from 1. A sub-item never set reads as "", and the first row added becomes
// selected. Select's second argument adds to the selection only while MultiSelect is on.
// ClearItems leaves nothing selected.
TEST(ListViewTest, RowsAreOneBasedWithSubItemsAndSelection) {
    SimHost host;
    FormsApp app{host};
    class F : public Form {
    public:
        explicit F(FormsApp& a) : Form(a, "frmList") { add(lst); }
        ListView lst{*this, "lstList"};
    } f(app);
    f.lst.AddColumn("名前", 2000);
    f.lst.AddColumn("値段", 900);
    EXPECT_EQ(f.lst.SelectedItem(), nullptr);
    f.lst.AddItem("ナイフ").SetSubItem(1, "50");
    f.lst.AddItem("剣").SetSubItem(1, "300");
    ASSERT_EQ(f.lst.Count(), 2);
    EXPECT_EQ(f.lst.Item(2).SubItem(1), "300");
    EXPECT_EQ(f.lst.Item(1).SubItem(5), "");
    EXPECT_EQ(f.lst.SelectedItem()->Text, "ナイフ");
    f.lst.MultiSelect = true;
    f.lst.Select(1);
    f.lst.Select(2, true);
    EXPECT_TRUE(f.lst.Item(1).Selected);
    EXPECT_TRUE(f.lst.Item(2).Selected);
    f.lst.MultiSelect = false;
    f.lst.Select(1, true);
    EXPECT_FALSE(f.lst.Item(2).Selected);
    f.lst.ClearItems();
    EXPECT_EQ(f.lst.SelectedItem(), nullptr);
}

// Text the player put in a number box other than by typing (pasted, dropped):
// the box keeps only what its key filter lets in, and Change sees that.
struct PastedCase {
    const char* name;
    // maxDigits 0 applies no filter; the last case keeps "abc -5" whole.
    int maxDigits;
    // In a signed box the minus counts against maxDigits, so "-123" with 3 keeps "-12". A minus
    // found after one or two digits is moved to the front. After three digits there is no room
    // left and it is dropped.
    bool signedBox;
    const char* pasted;
    const char* kept;
};

class PastedIntoANumberBox : public ::testing::TestWithParam<PastedCase> {};

TEST_P(PastedIntoANumberBox, KeepsWhatItsKeyFilterLetsIn) {
    SimHost host;
    FormsApp app{host};
    class F : public Form {
    public:
        explicit F(FormsApp& a) : Form(a, "frmNumber") { add(txt); }
        TextBox txt{*this, "txtNumber"};
    } f(app);
    const PastedCase& c = GetParam();
    f.txt.MaxDigits = c.maxDigits;
    f.txt.Signed = c.signedBox;
    std::string seen = "(no change)";
    f.txt.Change = [&] { seen = f.txt.Text; };
    // Text is set directly instead of typed, and EditedByPlayer then filters it as it would a
    // paste. The caret sits at the old end to check it is clamped once the text gets shorter.
    f.txt.Text = c.pasted;
    f.txt.SelStart = f.txt.TextLength();
    f.txt.EditedByPlayer();
    EXPECT_EQ(f.txt.Text.get(), c.kept);
    EXPECT_EQ(seen, c.kept);
    EXPECT_LE(f.txt.SelStart, f.txt.TextLength());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PastedIntoANumberBox,
    ::testing::Values(PastedCase{"Letters", 3, false, "abc", ""},
                      PastedCase{"ANegativeNumber", 3, false, "-5", "5"},
                      PastedCase{"TooManyDigits", 3, false, "12345", "123"},
                      PastedCase{"DigitsAmongOtherText", 9, false, " 1,200 G", "1200"},
                      PastedCase{"WideDigits", 3, false, "１２", "12"}, PastedCase{"WideAndNarrowDigits", 3, false, "１2３4", "123"},
                      PastedCase{"OneDigitBox", 1, false, "42", "4"},
                      PastedCase{"ASignedBoxKeepsItsMinus", 3, true, "-25%", "-25"},
                      PastedCase{"ASignedBoxCountsTheMinus", 3, true, "-123", "-12"},
                      PastedCase{"AMinusAfterADigitGoesInFront", 3, true, "1-2", "-12"},
                      PastedCase{"AMinusAfterTwoDigitsGoesInFront", 3, true, "30-", "-30"},
                      PastedCase{"AMinusAfterThreeDigitsIsDropped", 3, true, "100-", "100"},
                      // What an input method commits for the minus key, and its neighbours.
                      PastedCase{"TheLongVowelMarkIsAMinus", 3, true, "30ー", "-30"},
                      PastedCase{"AWideMinusIsAMinus", 3, true, "30－", "-30"},
                      PastedCase{"AMinusSignIsAMinus", 3, true, "−5", "-5"},
                      PastedCase{"WideDigitsAndTheLongVowelMark", 3, true, "３０ー", "-30"},
                      PastedCase{"AnUnsignedBoxDropsTheMark", 3, false, "30ー", "30"},
                      PastedCase{"ALoneMinus", 3, true, "-", ""},
                      PastedCase{"AnyTextInAPlainBox", 0, false, "abc -5", "abc -5"}),
    [](const ::testing::TestParamInfo<PastedCase>& info) { return std::string(info.param.name); });

// A key pressed in a text box: plain keys reach the game (the box's KeyDown,
// or the form's for a box without one); a chord with Ctrl or Alt held is the
// box's own editing and reaches neither. Ctrl+A selects the whole text.
struct BoxKeyCase {
    const char* name;
    int code;
    int shift;
    // Only one of the two boxes has a handler, and the form's Form_KeyDown records what it gets.
    // Each list should therefore end with at most one entry: the withHandler box's key in boxKeys,
    // and the other box's key in formKeys.
    bool reachesGame;
    bool selectsAll;
};

class KeyInATextBox : public ::testing::TestWithParam<BoxKeyCase> {};

TEST_P(KeyInATextBox, ReachesTheGameUnlessItIsTheBoxsOwnChord) {
    SimHost host;
    FormsApp app{host};
    class F : public Form {
    public:
        explicit F(FormsApp& a) : Form(a, "frmNumber") {
            add(withHandler);
            add(withoutHandler);
        }
        void Form_KeyDown(int code, int shift) override { formKeys.emplace_back(code, shift); }
        TextBox withHandler{*this, "txtNumber"};
        TextBox withoutHandler{*this, "txtName"};
        std::vector<std::pair<int, int>> formKeys;
    } f(app);
    f.Show();
    const BoxKeyCase& c = GetParam();
    std::vector<std::pair<int, int>> boxKeys;
    f.withHandler.KeyDown = [&](int code, int shift) { boxKeys.emplace_back(code, shift); };
    for (TextBox* box : {&f.withHandler, &f.withoutHandler}) {
        box->Text = "1200";
        // With the caret at 2 and no selection, Ctrl+A is seen as SelStart 0 with SelLength 4. Any
        // other key must leave the caret and the text unchanged.
        box->SelStart = 2;
        box->SelLength = 0;
        PressKey(f, box, c.code, c.shift);
        EXPECT_EQ(box->Text.get(), "1200") << box->name();
        EXPECT_EQ(box->SelLength.get(), c.selectsAll ? 4 : 0) << box->name();
        EXPECT_EQ(box->SelStart.get(), c.selectsAll ? 0 : 2) << box->name();
    }
    using Keys = std::vector<std::pair<int, int>>;
    // An expected list of one entry serves both vectors. A key that reaches the game arrives once
    // per route, and a chord arrives on neither.
    const Keys reached = c.reachesGame ? Keys{{c.code, c.shift}} : Keys{};
    EXPECT_EQ(boxKeys, reached);
    EXPECT_EQ(f.formKeys, reached);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeyInATextBox,
    ::testing::Values(BoxKeyCase{"CtrlA", 'A', vbCtrlMask, false, true}, BoxKeyCase{"AltA", 'A', vbAltMask, false, false},
                      BoxKeyCase{"CtrlC", 'C', vbCtrlMask, false, false}, BoxKeyCase{"CtrlV", 'V', vbCtrlMask, false, false},
                      BoxKeyCase{"CtrlZ", 'Z', vbCtrlMask, false, false},
                      BoxKeyCase{"CtrlShiftZ", 'Z', vbCtrlMask | vbShiftMask, false, false},
                      BoxKeyCase{"CtrlAltA", 'A', vbCtrlMask | vbAltMask, false, false},
                      BoxKeyCase{"PlainA", 'A', 0, true, false}, BoxKeyCase{"ShiftA", 'A', vbShiftMask, true, false},
                      BoxKeyCase{"Digit", '5', 0, true, false}, BoxKeyCase{"Enter", 13, 0, true, false}),
    [](const ::testing::TestParamInfo<BoxKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace q
