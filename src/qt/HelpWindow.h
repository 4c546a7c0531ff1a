// The game's own window for its help, where the desktop has no browser to
// show it: the help's HTML as Qt renders it, in the game's Japanese font.
#pragma once

#include <QTextBrowser>

namespace q {

class DesktopWindow;

class HelpWindow : public QTextBrowser {
public:
    HelpWindow();

    // Shows the document at path in the help window that owner keeps (made
    // at the first call, ended with owner), in front of the player and of the
    // game's windows, in their layer where they are kept above. It takes
    // the keyboard only while the game has it (the player's key or click
    // opened it); otherwise it waits for the player's click.
    static HelpWindow& Show(QObject& owner, const QString& path);
    // Puts the help window that owner keeps, while it shows, back in front
    // of a game window the window manager has just brought to the top of
    // the layer they share (one it keeps above from now on).
    static void KeepInFront(QObject& owner);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    DesktopWindow* desktop_ = nullptr;  // a child of the window
};

}  // namespace q
