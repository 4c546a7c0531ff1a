// The game's message box, input box and popup menu as the toolkit's
// dialogs, shown as the game's own windows.
#pragma once

#include <QPoint>
#include <string>

class QDialog;

namespace q {

class Form;
class MenuItem;
class QtHost;

class HostDialogs {
public:
    explicit HostDialogs(QtHost& host) : host_(host) {}
    int MsgBox(const std::string& prompt, int style, const std::string& title);
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& text);
    void PopupMenu(Form&, MenuItem& menu);

private:
    // The player's right click at a place of the screen handed to the game's
    // window there, as though no menu had taken it.
    void RightClickAt(const QPoint& at);

    QtHost& host_;
};

// A dialog of the game, before it is shown: above every game window (which
// are kept above other programs), off the taskbar, wide enough for its
// caption, and shown without taking the focus from another program. While no
// window of the game is shown, the box is the program's only window and an
// ordinary one: on the taskbar, activated as it opens.
void ShowAsGameDialog(QDialog& box);

// Widens a dialog so that its caption fits its title bar: a box is sized to
// its text, and a short text would cut the caption off.
void FitCaption(QDialog& box);

}  // namespace q
