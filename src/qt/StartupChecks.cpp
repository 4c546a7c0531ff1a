#include "qt/StartupChecks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>
#include <string>

#include "qt/GameFolder.h"
#include "qt/desktop/WindowManager.h"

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

// What Qt says while the session's platform is tried: its line is said
// already, and a platform that cannot be had ends the program as it would.
void Unheard(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) std::_Exit(1);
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

void TellNoXWayland(int& argc, char** argv, bool windows) {
    std::cerr << "quorvane: needs XWayland to show its windows in a Wayland session, and this one offers no X "
                 "display (DISPLAY is not set); turn XWayland on, or log in to an X11 session\n";
    if (!windows) return;
    // Without Qt's Wayland platform, a screen of Qt's own that shows nothing.
    qputenv("QT_QPA_PLATFORM", "wayland;offscreen");
    const QtMessageHandler own = qInstallMessageHandler(Unheard);
    {
        QApplication app(argc, argv);
        if (QGuiApplication::platformName() == "wayland")
            Tell(QMessageBox::Critical, "Quorvane needs XWayland",
                 "Quorvane places its own windows on the desktop: the message bar at the foot of the screen, the "
                 "figures standing on it. In a Wayland session a program can do that only through XWayland, and "
                 "this session offers none: no X display is set (DISPLAY).\n\n"
                 "Turn XWayland on in the session's settings (most Wayland desktops start it themselves), or log in "
                 "to an X11 session, then start the game again.\n\n"
                 "XWaylandがないため、ゲームを終了します。");
    }
    qInstallMessageHandler(own);
}

}  // namespace q
