// The game's message box, input box and popup menu as the toolkit's
// dialogs, shown as the game's own windows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

class QDialog;
class QMenu;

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
    // Where the popup menu opens: at the pointer, kept to the game's work
    // area on the primary monitor (MenuPlace); none off it.
    std::optional<QPoint> PopupPlace(QMenu& popup) const;

    QtHost& host_;
};

// A dialog of the game, before it is shown: above every game window (which
// are kept above other programs), off the taskbar, wide enough for its
// caption, and shown without taking the focus from another program. While no
// window of the game is shown, the box is the program's only window and an
// ordinary one: on the taskbar, activated as it opens.
void ShowAsGameDialog(QDialog& box);

// Where a popup menu of `menu` size opens at the pointer, within `area`:
// down and to the right of the pointer, but above it where it would reach
// past the area's foot and to its left where it would reach past its
// right edge, and moved in where it still would not fit.
QPoint MenuPlace(QPoint pointer, QSize menu, const QRect& area);

// Widens a dialog so that its caption fits its title bar: a box is sized to
// its text, and a short text would cut the caption off.
void FitCaption(QDialog& box);

}  // namespace q
