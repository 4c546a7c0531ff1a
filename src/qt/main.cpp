// quorvane: the game on the desktop.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "core/Startup.h"
#include "core/frmOpen.h"
#include "qt/GameApplication.h"
#include "qt/FrameProbe.h"
#include "qt/GameFolder.h"
#include "qt/desktop/Launch.h"
#include "qt/desktop/Platform.h"
#include "qt/QtDriver.h"
#include "qt/QtHost.h"
#include "qt/ScriptedHost.h"
#include "qt/StartupChecks.h"
#include "qt/desktop/WindowManager.h"
#include "qt/SpritePages.h"
#include "sim/Script.h"
#include "stage/HeroineIcon.h"

namespace {

// Qt ends a program that finds no desktop to show its windows on (no
// display set, or one that cannot be opened) with an abort and a page of
// advice. What Qt says while it connects is held back: on that failure the
// player reads in one line that the game needs a desktop and the program
// ends with 1; otherwise it is said afterwards, as Qt would have said it.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> held;

void WhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, context.category, text});
        return;
    }
    std::string why;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        why = "no display is set (DISPLAY, WAYLAND_DISPLAY)";
    } else {
        // Qt's own reason, in its own words: the first it gave.
        QString reason = held.empty() ? text : held.front().text;
        reason = reason.section('\n', 0, 0).trimmed();
        why = "Qt could not open it: " + reason.toStdString();
    }
    std::cerr << "quorvane: needs a desktop to show its windows on; " << why << "\n";
    std::_Exit(1);
}

// The heroine standing, on every window of the game and so on the taskbar,
// as the desktop's menu shows her.
QIcon GameIcon() {
    QIcon icon;
    for (int size : {32, 64, 128}) {
        const std::vector<std::uint32_t> px = q::HeroineIcon(size);
        if (px.empty()) continue;
        const QImage image(reinterpret_cast<const uchar*>(px.data()), size, size, size * 4, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

// Whether a simulator script drives the game (--script), read before Qt
// reads the command line.
bool Scripted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--script" || arg.starts_with("--script=")) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The game places its own frameless windows on the desktop, which a
    // Wayland client cannot do: in a Wayland session it runs through
    // XWayland, whatever the session names for Qt programs.
    const std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    switch (q::ChoosePlatform(platform, display, qEnvironmentVariable("WAYLAND_DISPLAY").toStdString())) {
    case q::PlatformChoice::Kept:
        break;
    case q::PlatformChoice::X11OverWayland:
        std::cerr << "quorvane: QT_QPA_PLATFORM=" << platform
                  << " names Wayland, where the game cannot place its windows: it runs "
                  << (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "" : "through XWayland, ") << "on the X display "
                  << display << "\n";
        [[fallthrough]];
    case q::PlatformChoice::X11:
        qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    case q::PlatformChoice::NoXWayland:
        q::TellNoXWayland(argc, argv, !Scripted(argc, argv));
        return 1;
    }
    // The launch is the program's to complete, as its first window shows.
    const q::Launch launch = q::TakeLaunch();
    const QtMessageHandler qtOwn = qInstallMessageHandler(WhileConnecting);
    q::GameApplication app(argc, argv);
    qInstallMessageHandler(qtOwn);
    for (const HeldMessage& m : held) qtOwn(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()), m.text);
    held.clear();
    QApplication::setApplicationName("quorvane");
    QApplication::setWindowIcon(GameIcon());
    // The icon decoded the game's pictures: their texts are read no more.
    q::GiveBackSpriteTexts();
    // Qt's own buttons and menus (OK, キャンセル, はい, いいえ) in the game's language.
    if (!q::InstallQtTranslations(app)) std::cerr << "quorvane: Qt's Japanese translations are not installed\n";
    QApplication::setQuitOnLastWindowClosed(false);
    q::WindowManager::Chosen().Launched(launch);
    // Completed as the program ends at the latest, whatever it showed.
    struct LaunchEnds {
        ~LaunchEnds() { q::WindowManager::Chosen().EndLaunch(); }
    } launchEnds;

    QCommandLineParser parser;
    parser.setApplicationDescription("Quorvane: an arms shop on your desktop.");
    parser.addHelpOption();
    QCommandLineOption scriptOption("script", "Drive the game with a simulator script (for demos and checks).", "file");
    parser.addOption(scriptOption);
    parser.process(app);

    // A script named from the folder the program was started in.
    std::ifstream script;
    if (parser.isSet(scriptOption)) {
        script.open(parser.value(scriptOption).toStdString());
        if (!script) {
            std::cerr << "quorvane: cannot open " << parser.value(scriptOption).toStdString() << "\n";
            return 2;
        }
    }
    // Save files and records live in the game's own folder, wherever it is
    // started from; a script's `dir` may choose another. What keeps the game
    // from starting, or the player from reading it, is told in a window too,
    // unless a script drives it.
    const std::filesystem::path folder = q::GameFolder();
    q::InstanceLock lock;
    if (!q::CheckStart(folder, lock, !parser.isSet(scriptOption))) return 2;

    q::QtHost host;
    host.SetFolder(folder.string());
    host.HoldInstanceLock(std::move(lock));
    // A checker of the screen asks for the stage's frames to be told.
    std::unique_ptr<q::FrameProbe> probe;
    if (q::FrameProbe::Asked()) {
        probe = std::make_unique<q::FrameProbe>(host);
        if (probe->On()) host.Observe(probe.get());
    }
    // A script stands between the game and the desktop: it answers the
    // boxes and menus it is asked to.
    std::unique_ptr<q::ScriptedHost> scripted;
    if (parser.isSet(scriptOption)) scripted = std::make_unique<q::ScriptedHost>(host);
    q::Game game(scripted ? static_cast<q::Host&>(*scripted) : host);

    std::unique_ptr<q::QtDriver> driver;
    std::unique_ptr<q::ScriptRunner> runner;
    if (scripted) {
        // No window of a script's run is the launch's.
        q::WindowManager::Chosen().EndLaunch();
        driver = std::make_unique<q::QtDriver>(*scripted);
        runner = std::make_unique<q::ScriptRunner>(*driver, [&]() -> q::Game& { return game; }, std::cout);
        // The program ends with the game, as when it is played. A script
        // that fails ends it too, with 1, so that a run that is timed or
        // chained never waits for a player; one that only runs out of lines
        // leaves the game to the player.
        QTimer::singleShot(0, [&] {
            try {
                runner->Run(script);
            } catch (const q::ScriptError& e) {
                std::cerr << "quorvane: script: " << e.what() << "\n";
                QCoreApplication::exit(1);
            }
        });
    } else {
        // Started by the player: the title is the program's first window,
        // which the desktop activates as it shows, as any program's.
        host.Windows().ActivateAtFirstShowing(game.frmOpen.object());
        q::StartProgram(game);
    }
    // A second copy the game refused ends as a failure, once the player has
    // read why.
    const int status = game.Ended() ? 0 : QApplication::exec();
    return host.InstanceRefused() ? 1 : status;
}
