#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <sstream>

#include "CaseName.h"
#include "EnvironmentVariable.h"
#include "QtTestSession.h"
#include "core/Game.h"
#include "core/GoToPlace.h"
#include "core/InitGame.h"
#include "core/KeepOnTop.h"
#include "core/MessageBar.h"
#include "core/frmMenu.h"
#include "core/frmOpen.h"
#include "core/Message.h"
#include "core/frmUnderMes.h"
#include "qt/DesktopWindow.h"
#include "qt/GameApplication.h"
#include "qt/KeyMap.h"
#include "qt/QtDriver.h"
#include "qt/QtHost.h"
#include "save/Ending.h"
#include "stage/frm_RGN_Picture.h"
#include "town/DevRoom.h"
#include "town/frmGyoku.h"
#include "town/frmItemShop.h"

namespace q {
namespace {


struct KeyCase {
    int qtKey;
    std::uint32_t scan;
    int code;
};

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesTheGamesCodes) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(VirtualKeyCode(c.qtKey, c.scan), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Qt, KeyMapping,
    ::testing::Values(KeyCase{Qt::Key_Y, 29, 89}, KeyCase{Qt::Key_G, 0, 71}, KeyCase{Qt::Key_Return, 36, 13},
                      KeyCase{Qt::Key_Enter, 104, 13}, KeyCase{Qt::Key_Escape, 9, 27}, KeyCase{Qt::Key_Menu, 135, 93},
                      KeyCase{Qt::Key_F5, 71, 116}, KeyCase{Qt::Key_5, 14, 53},
                      // Shift+1 gives "!" on the keyboard; the game still sees the digit.
                      KeyCase{Qt::Key_Exclam, 10, 49}, KeyCase{Qt::Key_ParenRight, 19, 48},
                      // A letter key under a layout of another script: its place decides.
                      KeyCase{0x0444 /* Cyrillic ef */, 38, 65}, KeyCase{Qt::Key_Left, 113, 37},
                      KeyCase{Qt::Key_Exclam, 0, 0}),
    q::test::NameBy([](const auto& c) { using namespace q::test; return Name("Code", c.code, "Scan", c.scan); }));

TEST(KeyMapping, ShiftBitsAndButtons) {
    EXPECT_EQ(ShiftBits(Qt::ShiftModifier), 1);
    EXPECT_EQ(ShiftBits(Qt::ControlModifier | Qt::AltModifier), 6);
    EXPECT_EQ(ShiftBits(Qt::ShiftModifier | Qt::KeypadModifier), 1);
    EXPECT_EQ(ButtonCode(Qt::LeftButton), 1);
    EXPECT_EQ(ButtonCode(Qt::RightButton), 2);
    EXPECT_EQ(ButtonCode(Qt::MiddleButton), 4);
}

class QtHostTest : public ::testing::Test {
protected:
    QtHostTest() {
        game = std::make_unique<Game>(host);
        PlaceMessageBars(*game);
    }
    QtHost host;
    std::unique_ptr<Game> game;
};

TEST_F(QtHostTest, BarWindowMirrorsTheModel) {
    FormWindow* bar = host.WindowFor(*game->frmUnderMes.peek());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->windowTitle(), "+++ Quorvane +++");
    EXPECT_EQ(bar->x(), 0);
    EXPECT_EQ(bar->width() * host.TwipsPerPixelX(), game->ScreenWidthTwips);
    ShowMessage(*game, "売りますか？", "売る", "売らない", true);
    auto* choice = qobject_cast<QLabel*>(host.WidgetFor(game->frmUnderMes->LBLMessage[1]));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->text(), "売る(Y/G)");
    EXPECT_TRUE(choice->font().underline());
}

// The lines that send the player to the clear file and the number file
// name the save folder, the home folder written "~", whole on the bar
// whether the file was made or not.
TEST_F(QtHostTest, TheLinesOfTheFilesNameTheSaveFolderOnTheBar) {
    const test::EnvironmentVariable home("HOME", "/home/player");
    host.SetFolder("/home/player/.local/share/quorvane");
    FormWindow* bar = host.WindowFor(*game->frmUnderMes.peek());
    ASSERT_NE(bar, nullptr);
    struct Told {
        std::function<void()> tell;
        const char* line;
    };
    const auto ending = [this](bool failed) {
        game->ClearRecordFailed = failed;
        game->StoryNo = 103;
        EndingSpeechText(*game);
    };
    // The development room's thanks, where the number file is written.
    const auto thanks = [this](bool failed) {
        game->SetHandler("WriteNumberFile", [this, failed](Long) { game->NumberFileFailed = failed; });
        game->ListIndex = 1;
        game->StoryNo = 21;
        DevRoomSpeech(*game);
    };
    const Told told[] = {
        {[&] { ending(false); }, "セーブフォルダ(~/.local/share/quorvane)にクリアファイル(Clear.txt)を作成しました"},
        {[&] { ending(true); }, "セーブフォルダ(~/.local/share/quorvane)にクリアファイル(Clear.txt)を作成できませんでした"},
        {[&] { thanks(false); },
         "ゼンロ：セーブフォルダ(~/.local/share/quorvane)に「Number.txt」を書き出したぜ。開いて中身を読んでみてくれ"},
        {[&] { thanks(true); },
         "ゼンロ：あれっ？「Number.txt」が書き出せなかったぞ。セーブフォルダ(~/.local/share/quorvane)を確かめてくれ"},
    };
    for (const Told& t : told) {
        SCOPED_TRACE(t.line);
        t.tell();
        auto* line = qobject_cast<QLabel*>(host.WidgetFor(game->frmUnderMes->LBLMessage[0]));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().toStdString(), t.line);
        EXPECT_LE(line->x() + QFontMetrics(line->font()).horizontalAdvance(line->text()), bar->width())
            << "on a bar " << bar->width() << " pixels wide";
    }
}

TEST_F(QtHostTest, KeyOnTheBarReachesTheStoryWithItsCode) {
    FormWindow* bar = host.WindowFor(*game->frmUnderMes.peek());
    game->StoryNo = 4;
    QTest::keyClick(bar, Qt::Key_G);  // G advances a plain line
    EXPECT_EQ(game->StoryNo, 5);
    ShowMessage(*game, "売りますか？", "売る", "売らない", true);
    game->WaitingAnswer = true;
    QKeyEvent shiftedN(QEvent::KeyPress, Qt::Key_N, Qt::ShiftModifier, 57, 0, 0, "N");
    QApplication::sendEvent(bar, &shiftedN);
    EXPECT_EQ(game->AnswerKey, 78);
    EXPECT_EQ(game->StoryNo, 7);
}

TEST_F(QtHostTest, LabelClickAnswersTheQuestion) {
    ShowMessage(*game, "売りますか？", "売る", "売らない", true);
    game->WaitingAnswer = true;
    game->StoryNo = 300000;
    QWidget* yes = host.WidgetFor(game->frmUnderMes->LBLMessage[1]);
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(game->AnswerKey, 89);
    EXPECT_EQ(game->StoryNo, 300002);
    EXPECT_EQ(game->frmUnderMes->LBLMessage[0].Caption.get(), "");
}

TEST_F(QtHostTest, AMonstersPictureShowsInTheViewer) {
    InitGame(*game);
    game->WorkIndex = 4;
    frmGyoku& viewer = game->frmGyoku.get();
    viewer.Show();
    auto* picture = qobject_cast<QLabel*>(host.WidgetFor(viewer.picDot[0]));
    ASSERT_NE(picture, nullptr);
    const SpritePicture& sprite = frm_RGN_Picture::pPicture(game->AllMonster[4].Picture);
    ASSERT_FALSE(sprite.empty());
    EXPECT_EQ(picture->pixmap().size(), QSize(sprite.width, sprite.height));
    viewer.picDot[0].Picture = -1;
    EXPECT_TRUE(picture->pixmap().isNull());
}

// In the monster viewer's list the arrow keys select as a click does: the
// detail button is there for a known monster only.
TEST_F(QtHostTest, ArrowKeysInAListRaiseItsItemClick) {
    Game& g = *game;
    InitGame(g);
    g.NewGame = false;
    for (auto& jewel : g.AllGyoku) jewel.LGyokuList = false;
    g.AllGyoku[0].LGyokuList = true;
    g.GyokuFlg = 1;
    g.FieldName = "Hanoda";
    GoToPlace(g, "Board", "", "", "");
    g.Call("frmBoard.bMania_Click");
    ASSERT_TRUE(g.frmItemShop.loaded());
    g.StoryNo = StoryEndNo;
    frmItemShop& viewer = *g.frmItemShop.peek();
    auto* tree = qobject_cast<QTreeWidget*>(host.WidgetFor(viewer.lstList));
    ASSERT_NE(tree, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_TRUE(viewer.cmdBuy.Enabled);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(viewer.lstList.SelectedIndex(), 2);
    EXPECT_FALSE(viewer.cmdBuy.Enabled);
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(viewer.lstList.SelectedIndex(), 1);
    EXPECT_TRUE(viewer.cmdBuy.Enabled);
}

// While the game's own popup menu, message box or input box is open, the
// once-a-second keeping in front finds the game in front: the bars keep the
// game's colour and nothing is lifted over the menu or the box.
TEST_F(QtHostTest, TheGamesOwnMenusAndBoxesCountAsTheGameInFront) {
    Game& g = *game;
    g.FrontFLG = true;
    Form& bar = *g.frmUnderMes.peek();
    // The check the timer makes while the menu or box is up; then it closes it.
    Color seen = 0;
    std::string title;
    auto checkThenClose = [&](auto close) {
        QTimer::singleShot(50, [&, close] {
            title = host.ForegroundTitle();
            KeepOnTop(g, false);
            seen = bar.BackColor;
            close();
        });
    };
    frmMenu& menus = g.frmMenu.get();
    checkThenClose([] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    host.PopupMenu(menus, menus.menu);
    EXPECT_EQ(title, GameCaption) << "popup menu";
    EXPECT_EQ(seen, BarColor) << "popup menu";

    checkThenClose([] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    host.MsgBox("セーブしました", vbOKOnly, "");
    EXPECT_EQ(title, GameCaption) << "message box";
    EXPECT_EQ(seen, BarColor) << "message box";

    checkThenClose([] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    host.InputBox("名前", "", "");
    EXPECT_EQ(title, GameCaption) << "input box";
    EXPECT_EQ(seen, BarColor) << "input box";
}

// A script that runs out of lines leaves the game to the player: a right
// click opens the real popup menu again.
TEST_F(QtHostTest, AfterAScriptRunsOutOfLinesPopupMenusOpenAgain) {
    ScriptedHost scripted(host);
    QtDriver driver(scripted);
    std::ostringstream transcript;
    ScriptRunner runner(driver, [this]() -> Game& { return *game; }, transcript);
    std::istringstream script("wait 10\n");
    runner.Run(script);
    bool shown = false;
    QTimer::singleShot(50, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });
    frmMenu& menus = game->frmMenu.get();
    scripted.PopupMenu(menus, menus.menu);
    EXPECT_TRUE(shown);
    EXPECT_EQ(scripted.OpenMenu(), nullptr);
}

// The title from the keyboard: the focus starts on はじめる with no save
// file, Shift+Tab goes back round to おわる, and Enter presses it. A click on
// the title anywhere but on a button (how a player gives a frameless window
// the keyboard) leaves the focus on its button, so its keys go on working.
TEST_F(QtHostTest, TheTitleKeepsItsButtonsFocusForTabAndEnterThroughAClickOnItsBackground) {
    frmOpen& title = game->frmOpen.get();
    FormWindow* window = host.WindowFor(title);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(host.FocusedControl(), &title.cmdStart);

    QWidget* start = host.WidgetFor(title.cmdStart);
    const QPoint background(start->geometry().right() + 8, 4);
    ASSERT_FALSE(qobject_cast<QAbstractButton*>(window->childAt(background)));
    // Through the window system, as the player's click comes.
    auto clickBackground = [&] { QTest::mouseClick(window, Qt::LeftButton, {}, background); };
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers held = {}) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key, held);
    };
    clickBackground();
    EXPECT_EQ(host.FocusedControl(), &title.cmdStart);
    press(Qt::Key_Tab);
    Control* next = host.FocusedControl();
    EXPECT_TRUE(next && next != &title.cmdStart);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host.FocusedControl(), &title.cmdStart);

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host.FocusedControl(), &title.cmdExit);
    clickBackground();
    press(Qt::Key_Return);
    EXPECT_TRUE(game->Ended());
}

// In a facility's number box a chord with Ctrl or Alt held is the box's own:
// Ctrl+A selects the number, and none of Ctrl+A, Alt+A, Ctrl+C, Ctrl+V,
// Ctrl+Z reaches the box's KeyDown, the game's keys (A alone switches auto
// mode), nor types into the box. Plain keys go on as ever: a digit is
// typed, A is the game's.
TEST_F(QtHostTest, ChordsInANumberBoxAreTheBoxsOwn) {
    Game& g = *game;
    InitGame(g);
    g.NewGame = false;
    g.FieldName = "Hanoda";
    GoToPlace(g, "Board", "", "", "");
    g.Call("frmBoard.bItem_Click");
    ASSERT_TRUE(g.frmItemShop.loaded());
    TextBox& box = g.frmItemShop->txtNumber;
    auto* edit = qobject_cast<QLineEdit*>(host.WidgetFor(box));
    ASSERT_TRUE(edit && edit->isEnabled() && edit->isVisible());
    int reached = 0;
    box.KeyDown = [&, gameKeys = box.KeyDown](int code, int shift) {
        ++reached;
        gameKeys(code, shift);
    };
    box.Text = "3";  // the item shop takes one digit
    const bool autoMode = g.AutoNext;

    struct Chord {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        const char* name;
    };
    for (const Chord& c : {Chord{Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}, Chord{Qt::Key_A, Qt::AltModifier, "Alt+A"},
                           Chord{Qt::Key_C, Qt::ControlModifier, "Ctrl+C"}, Chord{Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
                           Chord{Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"}, Chord{Qt::Key_5, Qt::AltModifier, "Alt+5"}}) {
        QTest::keyClick(edit, c.key, c.held);
        EXPECT_EQ(reached, 0) << c.name;
        EXPECT_EQ(g.AutoNext, autoMode) << c.name;
        EXPECT_EQ(box.Text.get(), "3") << c.name;
        EXPECT_EQ(edit->text(), "3") << c.name;
        g.AutoNext = autoMode;
    }
    box.SelStart = 1;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "3");
    EXPECT_EQ(box.SelStart.get(), 0);
    EXPECT_EQ(box.SelLength.get(), 1);

    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_EQ(box.Text.get(), "5");
    EXPECT_EQ(edit->text(), "5");
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(reached, 2);
    EXPECT_NE(g.AutoNext, autoMode) << "A alone is the game's key";
}

// Counts the paint events a window is sent.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The bars at rest, always on top with another program in front: each
// once-a-second tick finds them in the colour they have, and nothing is
// painted until their colour changes.
TEST_F(QtHostTest, ABarAtRestIsPaintedOnlyWhenItsColourChanges) {
    FormWindow* bar = host.WindowFor(*game->frmUnderMes.peek());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    QApplication::setActiveWindow(nullptr);  // another program has the keyboard
    ASSERT_NE(host.ForegroundTitle(), GameCaption);
    game->FrontFLG = true;
    KeepOnTop(*game, false);
    QTest::qWait(100);
    PaintCount count;
    bar->installEventFilter(&count);
    for (int tick = 0; tick < 4; ++tick) {
        KeepOnTop(*game, false);
        QTest::qWait(250);
    }
    EXPECT_EQ(count.paints, 0) << "painted over a quiet second";
    game->frmUnderMes->BackColor = vbWhite;
    QTest::qWait(100);
    EXPECT_GE(count.paints, 1) << "a new colour is painted";
    bar->removeEventFilter(&count);
}

TEST_F(QtHostTest, EscUnloadsEveryWindowAndEndsTheProgram) {
    FormWindow* bar = host.WindowFor(*game->frmUnderMes.peek());
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_TRUE(game->Ended());
    EXPECT_TRUE(host.Ended());
    EXPECT_EQ(host.WindowFor(*game->frmUnderMes.peek()), nullptr);
}

// A window the window manager put elsewhere than the game asked (out of a
// panel's strut, by a placement of its own): once it stays there, its form's
// Left and Top are where it is, and the window stays.
TEST_F(QtHostTest, AFormFollowsWhereTheWindowManagerPutItsWindow) {
    Form& bar = game->frmUnderMes.object();
    FormWindow* w = host.WindowFor(bar);
    ASSERT_TRUE(w && w->isVisible());
    QTest::qWait(1100);  // the game's own placing has had its answer
    const int tx = host.TwipsPerPixelX(), ty = host.TwipsPerPixelY();
    const QPoint asked = w->pos();
    w->move(asked + QPoint(7, -30));  // as the window manager does it
    QTest::qWait(50);
    EXPECT_EQ(bar.Left, asked.x() * tx) << "not while the window may still be moving";
    QTest::qWait(600);
    EXPECT_EQ(bar.Left, (asked.x() + 7) * tx);
    EXPECT_EQ(bar.Top, (asked.y() - 30) * ty);
    EXPECT_EQ(w->pos(), asked + QPoint(7, -30));
}

}  // namespace
}  // namespace q

namespace q {
bool qtTranslationsInstalled = false;
}

// The application lives on main's stack, so it goes before Qt's own statics;
// the folders of the test's own are made before it and go after it.
// It is the desktop program's, which knows the windows whose events are
// being handled, with Qt's Japanese translations.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    q::test::PrivateFolders folders;
    q::GameApplication app(argc, argv);
    q::qtTranslationsInstalled = q::InstallQtTranslations(app);
    q::test::UnansweredDialogWatch watch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
