// The desktop program's application: it keeps the record of which windows
// have an event being handled, chooses the window manager object as it starts,
// and has Qt's own dialogs and buttons speak Japanese.
#pragma once

#include <QApplication>

class QWidget;

namespace q {

// It knows which windows have an event being handled, however deep (a
// popup menu's loop, a message box, the game's DoEvents inside a click), so
// that the host tears a window's native resources down only once none of
// its events is on the stack.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
    ~GameApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;

    // True while an event of the top-level widget, of its native window or
    // of one of its children is being handled.
    static bool Handling(const QWidget& window);
    // Whether the running application keeps that record (a GameApplication).
    static bool Tracking();
};

// Installs Qt's own Japanese translations (qtbase_ja from Qt's translations
// folder), so that its standard buttons and menus read as the game does.
// False when they are not installed.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace q
