// The windows the desktop program makes of its own (the help window, the
// message and input boxes, the popup menus) stand whole in the screen's work
// area. The screen is the one the test is started on: ctest runs it on
// offscreen screens of a small laptop's size and of a large monitor's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "QtTestSession.h"
#include "core/Game.h"
#include "core/InitGame.h"
#include "core/Message.h"
#include "core/Startup.h"
#include "core/frmMenu.h"
#include "qt/GameApplication.h"
#include "qt/HelpWindow.h"
#include "qt/QtHost.h"

namespace q {
namespace {

QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

std::string Where(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Whether the window, its frame included, stands in the work area.
::testing::AssertionResult Fits(const QWidget& w) {
    const QRect area = WorkArea();
    const QRect shown = w.frameGeometry();
    if (area.contains(shown)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window at " << Where(shown) << " reaches past the work area "
                                         << Where(area);
}

class WindowsFitScreen : public ::testing::Test {
protected:
    WindowsFitScreen() {
        game = std::make_unique<Game>(host);
        PlaceMessageBars(*game);
    }
    // Runs `open`, which shows a modal box or a popup menu and waits for it
    // to close; the box's place is looked at once it shows, then it closes.
    void WhileOpen(const std::function<void()>& open, const char* what) {
        bool looked = false;
        QTimer::singleShot(100, [&] {
            QWidget* box = QApplication::activePopupWidget();
            if (!box) box = QApplication::activeModalWidget();
            ASSERT_TRUE(box) << what << " did not open";
            looked = true;
            EXPECT_TRUE(Fits(*box)) << what;
            box->close();
        });
        open();
        EXPECT_TRUE(looked) << what;
    }
    QtHost host;
    std::unique_ptr<Game> game;
};

// However long the help, its window stands whole on the screen.
TEST_F(WindowsFitScreen, HelpWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("Help.html");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>ヘルプ</title></head><body>");
    for (int i = 0; i < 300; ++i) file.write("<p>店を開くとお客さんがやってきます。武具を並べて売りましょう。</p>");
    file.write("</body></html>");
    file.close();
    QObject owner;
    HelpWindow& w = HelpWindow::Show(owner, path);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Fits(w));
}

// The boxes with the longest lines the game puts in them: the help's path
// where it could not be opened, and the story state (F5) on one line.
TEST_F(WindowsFitScreen, MessageAndInputBoxes) {
    const std::string path = "/home/player/.local/share/quorvane/" + std::string(40, 'x') + "/" + HelpDocument;
    WhileOpen([&] { host.MsgBox(HelpNotOpenedText + path, vbExclamation | vbOKOnly, ""); }, "the message box");
    std::string state;
    for (int i = 0; i < 40; ++i) state += "StoryName=ShopEvent StoryNo=" + std::to_string(i) + " ";
    WhileOpen([&] { host.InputBox("", "デバッグメッセージ", state); }, "the input box");
}

// The town board's menu with every place on it, opened at each corner of
// the work area.
TEST_F(WindowsFitScreen, PopupMenus) {
    frmBoard& board = game->frmBoard.get();
    for (MenuItem* item : board.bmenu.children) item->Visible = true;
    const QRect area = WorkArea();
    for (const QPoint corner : {area.topLeft(), area.bottomRight(), QPoint(area.left(), area.bottom()),
                                QPoint(area.right(), area.top())}) {
        QCursor::setPos(corner);
        WhileOpen([&] { host.PopupMenu(board, board.bmenu); }, ("the board's menu at " + Where(QRect(corner, corner)))
                                                                   .c_str());
    }
    frmMenu& menu = game->frmMenu.get();
    QCursor::setPos(area.bottomRight());
    WhileOpen([&] { host.PopupMenu(menu, menu.menu); }, "the scene menu");
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    q::test::PrivateFolders folders;
    q::GameApplication app(argc, argv);
    // The boxes' buttons in Japanese, as the program shows them.
    q::InstallQtTranslations(app);
    q::test::UnansweredDialogWatch watch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
