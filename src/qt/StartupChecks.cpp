#include "qt/StartupChecks.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <iostream>
#include <string>

#include "qt/GameFolder.h"
#include "qt/WindowManager.h"

namespace q {

namespace {

// The package of the Japanese font the set-up installs.
constexpr const char* FontPackage = "fonts-ipafont-gothic";

// A message box of the program's own, before any window of the game: an
// ordinary window, which the window manager activates as it maps it, as it
// does a program's first window (it is mapped as the launch's), and puts on
// the taskbar; Enter answers it.
void Tell(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    WindowManager::Chosen().MapAsLaunched(box);
    box.exec();
}

}  // namespace

bool HasJapaneseFont() { return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty(); }

bool CheckStart(const std::filesystem::path& folder, InstanceLock& lock, bool windows) {
    if (!HasJapaneseFont()) {
        std::cerr << "quorvane: no font for Japanese is installed, and the game's texts show as boxes; install "
                  << FontPackage << " (scripts/setup does)\n";
        if (windows)
            Tell(QMessageBox::Warning, "Quorvane: no Japanese font",
                 QString("No font for Japanese is installed on this desktop, so the game's texts (its buttons, the "
                         "message bar, the lists) will show as empty boxes.\n\n"
                         "Install a Japanese font, the one the game's set-up installs:\n\n"
                         "    sudo apt-get install %1\n\n"
                         "then start the game again. It starts now all the same.")
                     .arg(FontPackage));
    }
    if (std::string error; !MakeGameFolder(folder, error)) {
        std::cerr << "quorvane: cannot use the folder " << folder.string() << ": " << error << "\n";
        if (windows)
            Tell(QMessageBox::Critical, "Quorvane cannot start",
                 QString("The game cannot make or use the folder for its save files:\n\n    %1\n\n"
                         "Reason: %2.\n\n"
                         "Make that folder (or the one it is in) a folder you can write to, or start the game with "
                         "XDG_DATA_HOME naming such a folder: the game keeps its files in $XDG_DATA_HOME/quorvane.\n\n"
                         "セーブファイルのフォルダが作れないため、ゲームを終了します。")
                     .arg(QString::fromStdString(folder.string()), QString::fromStdString(error)));
        return false;
    }
    if (lock.Take(LockFolders(folder), InstanceLockName()) == InstanceLock::State::Unmade) {
        std::cerr << "quorvane: cannot make the lock that keeps a second copy from starting, " << InstanceLockName()
                  << ", in any of its folders: " << lock.Reasons("; ") << "\n";
        if (windows)
            Tell(QMessageBox::Critical, "Quorvane cannot start",
                 QString("The game cannot make its lock file, %1, which keeps a second copy of the game from "
                         "starting, in any of the folders it may use:\n\n    %2\n\n"
                         "Start the game with TMPDIR naming a folder you can write to, or make one of these "
                         "folders such a folder.\n\n"
                         "ロックファイルが作れないため、ゲームを終了します。")
                     .arg(QString::fromStdString(InstanceLockName()), QString::fromStdString(lock.Reasons("\n    "))));
        return false;
    }
    return true;
}

}  // namespace q
