#include "qt/GameApplication.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "qt/desktop/WindowManager.h"

namespace q {

namespace {

// Whose events are being handled now, outermost first: the receiver, and
// for a widget the top-level window it belongs to. Only compared, never
// followed: a receiver may be gone by the time its entry is looked at.
struct Handled {
    const QObject* receiver;
    const QWidget* window;
};
std::vector<Handled> handled;
bool tracking = false;

}  // namespace

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {
    tracking = true;
    // The window manager object is chosen once, as the application starts.
    WindowManager::Chosen();
}

GameApplication::~GameApplication() { tracking = false; }

bool GameApplication::notify(QObject* receiver, QEvent* event) {
    const QWidget* window = receiver && receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window() : nullptr;
    handled.push_back({receiver, window});
    struct Pop {
        ~Pop() { handled.pop_back(); }
    } pop;
    return QApplication::notify(receiver, event);
}

bool GameApplication::Handling(const QWidget& window) {
    const QObject* native = window.windowHandle();
    return std::any_of(handled.begin(), handled.end(), [&](const Handled& h) {
        return h.window == &window || h.receiver == &window || (native && h.receiver == native);
    });
}

bool GameApplication::Tracking() { return tracking; }

bool InstallQtTranslations(QCoreApplication& app) {
    // The game speaks Japanese whatever the desktop's language.
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace q
