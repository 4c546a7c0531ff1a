// The Qt tests' own session (QtTestSession.h): a game the player has open
// beside the tests is never met, and an offscreen dialog nobody answers
// fails its test rather than waiting for ever.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "CaseName.h"
#include "QtTestSession.h"
#include "core/Game.h"
#include "core/InitGame.h"
#include "core/frmMenu.h"
#include "forms/Host.h"
#include "qt/GameFolder.h"
#include "qt/QtHost.h"

namespace q::test {
namespace {

namespace fs = std::filesystem;

// The single-instance lock, the folder the program keeps its saves in and
// Qt's own folders are all in the test's folder, not the player's.
TEST(QtTestSession, TheGamesLockAndFoldersAreTheTestsOwn) {
    const PrivateFolders* folders = PrivateFolders::Current();
    ASSERT_NE(folders, nullptr);
    const fs::path root = fs::canonical(folders->root());
    auto inside = [&](const std::string& path) {
        const fs::path rel = fs::weakly_canonical(path).lexically_relative(root);
        return !rel.empty() && *rel.begin() != "..";
    };
    for (auto [where, name] : {std::pair{QStandardPaths::TempLocation, "temporary"},
                               std::pair{QStandardPaths::GenericDataLocation, "data"},
                               std::pair{QStandardPaths::GenericConfigLocation, "settings"},
                               std::pair{QStandardPaths::GenericCacheLocation, "cache"},
                               std::pair{QStandardPaths::RuntimeLocation, "runtime"},
                               std::pair{QStandardPaths::HomeLocation, "home"}}) {
        const std::string path = QStandardPaths::writableLocation(where).toStdString();
        EXPECT_TRUE(inside(path)) << name << " folder " << path;
    }
    const fs::path saves = GameFolder();
    EXPECT_TRUE(inside(saves)) << saves;

    QtHost host;
    ASSERT_TRUE(host.AcquireInstanceLock());
    const QStringList locks = QDir(QString::fromStdString((root / "tmp").string())).entryList({"quorvane-*.lock"});
    EXPECT_EQ(locks.size(), 1) << "the lock is not in the test's folder";
}

struct Unanswered {
    const char* what;
    std::function<std::string(QtHost&, Game&)> open;  // what the game was answered
    std::string closedAs;
};

class AnUnansweredDialog : public ::testing::TestWithParam<Unanswered> {};

// Nobody answers: the watch fails the test once, and closes the dialog as
// the desktop's close would, so the test goes on.
TEST_P(AnUnansweredDialog, FailsTheTestAndIsClosedAsByEscape) {
    QtHost host;
    Game game(host);
    PlaceMessageBars(game);
    std::string answer = "none";
    EXPECT_NONFATAL_FAILURE(answer = GetParam().open(host, game), "with nobody to answer it");
    EXPECT_EQ(answer, GetParam().closedAs);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, AnUnansweredDialog,
    ::testing::Values(
        Unanswered{"MessageBoxYesNo",
                   [](QtHost& host, Game&) {
                       return std::to_string(host.MsgBox("セーブしますか？", vbYesNo | vbQuestion, ""));
                   },
                   std::to_string(vbNo)},
        Unanswered{"MessageBoxOk",
                   [](QtHost& host, Game&) {
                       return std::to_string(host.MsgBox("多重起動起動防止システム作動！", vbCritical, ""));
                   },
                   std::to_string(vbOK)},
        Unanswered{"InputBox", [](QtHost& host, Game&) { return host.InputBox("名前", "", "ミーナ"); }, ""},
        Unanswered{"PopupMenu",
                   [](QtHost& host, Game& game) {
                       frmMenu& menus = game.frmMenu.get();
                       host.PopupMenu(menus, menus.menu);
                       return std::string();
                   },
                   ""}),
    NameBy(&Unanswered::what));

}  // namespace
}  // namespace q::test
