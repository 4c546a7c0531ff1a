// How the game's windows live on a desktop beside other programs: the
// taskbar shows the game once, a window shows without taking the keyboard
// from another program, and the keyboard is handed on within the game. What
// each asks of the window manager goes through the application's
// DesktopManners; what is written here holds on every desktop.
#pragma once

#include <QPoint>
#include <functional>

class QDialog;
class QWidget;

namespace q {

// Puts a top-level window on the taskbar or leaves it off: on X11 the
// window manager's _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER, set before
// the window is mapped or through the window manager after; nothing on other
// platforms. A window hidden and shown again at once can be managed anew
// with the state of neither its last showing nor its new one (the window
// manager drops the state of a window it lets go after the new one was
// set): the desktop's manners watch the window manager's state of the
// game's windows and ask again for what is missing (off the taskbar, above).
void ShowInTaskbar(QWidget& window, bool shown);
// Whether the window manager has been told to leave the window off the taskbar.
bool SkipsTaskbar(const QWidget& window);

// Has the window manager leave the keyboard where it is each time the
// window is mapped while it has Qt::WA_ShowWithoutActivating. Qt tells that
// through a user time of 0 on a window of its own, which not every window
// manager reads; the window is mapped as one that takes no input (ICCCM's
// input hint), which every one honours, and takes input again once the
// window manager has shown it, so that the player's click gives it the keyboard.
// A window manager that cannot be told (one that lists no _NET_WM_USER_TIME
// among what it supports may hand the keyboard to each window it maps,
// input hint or not) is left out: the window is made past it
// (override-redirect), and stands where the game puts it. With `remake`,
// which drops the window's native window (made anew when it is next
// shown), the player's click on it makes it anew as the window manager's
// own, which hands it the keyboard, until it is next hidden; a see-through
// window (SeeThroughWhereComposited) stays past it. Call before the window
// is made.
void MapWithoutFocus(QWidget& window, std::function<void()> remake = {});
// Shows a window of MapWithoutFocus again after a minimise, hidden since:
// its minimised state is cleared, which maps it at once, and it is shown,
// without input from the start. While another program has the keyboard, it
// takes input only a second after the window manager has shown it, or at
// the player's click on it.
void MapBackWithoutFocus(QWidget& window);
// Gives a game window the keyboard while the game has it. A window still
// being mapped without input (above) takes it once the window manager has
// shown it, if the game has the keyboard then. Nothing is asked once the
// player's latest key or click went to another program (HandKeyboardTo).
void ActivateGameWindow(QWidget& window);

// The keyboard handed on within the game, as a program does on any desktop
// when one of its windows gives way. Whether the game has the keyboard as
// `window` gives way: one of its windows is Qt's focus window, or the window
// manager names `window` the active one (EWMH's _NET_ACTIVE_WINDOW). Ask
// before the window is hidden.
bool HadKeyboard(const QWidget& window);
// Whether a shown window can be handed the keyboard now: the window manager
// has shown it, and it is no longer mapped without input (MapWithoutFocus).
bool TakesKeyboard(const QWidget& window);
// Asks the window manager to activate a game window, as an application does
// in answer to the player's input at `userTime` (the X server's time of the
// click or key that led to it), or at the later time the window manager
// holds for that input, where Qt asked it to activate the window clicked:
// a window manager that keeps programs from stealing the keyboard refuses
// it once the player has turned to another program since, and one that
// keeps the latest time a program gave (mutter) refuses a request stamped
// before it. Nothing is asked once the player's latest key or click went to
// another program: not every window manager refuses (icewm grants it).
void HandKeyboardTo(QWidget& window, unsigned long userTime);

// Lifts a shown top-level window above the windows of other programs that
// cover it, without asking for the keyboard. On X11 the window manager is
// asked to restack it as a pager asks (_NET_RESTACK_WINDOW), and only while
// a window of another program, not a panel, lies over its visible part: a
// client's own raise request is taken by some window managers as a request
// to activate the window. A window manager that restacks on no such request
// sees a raise, and only while the game has the keyboard already: another
// program's keyboard outweighs the lift, which is made once the game has the
// keyboard (the player's click on any of its windows). Elsewhere the
// toolkit's raise. True when it asked.
bool LiftAboveOthers(QWidget& window);

// Where a shown top-level window stands on the screen now, in the
// toolkit's pixels. On X11 as the X server has it: the place the toolkit
// keeps comes from the configure events the window gets, and a window
// manager that moves its frame round the window without telling the window
// (ICCCM asks for a synthetic ConfigureNotify then) leaves that where the
// window stood in the frame before the frame was placed. Elsewhere the
// toolkit's place.
QPoint PlaceOnScreen(const QWidget& window);

// Gives a window not made yet an alpha channel where a compositing manager
// runs (one owns the screen's _NET_WM_CM_S0 selection): what the window
// paints transparent then shows what lies below, also under a compositor
// that ignores the window's shape, which stays for the clicks to fall
// through where it is honoured. Without one nothing blends the alpha, and
// the window stays opaque. True when the window is see-through.
bool SeeThroughWhereComposited(QWidget& window);

// Keeps a game window above other programs' windows or lets it go, through
// the window manager's state (_NET_WM_STATE_ABOVE on X11), the window
// staying mapped: a window mapped anew is one the window manager hands the
// keyboard. A window being mapped keeps the input it is mapped with
// (MapWithoutFocus).
void KeepAbove(QWidget& window, bool above);

// A dialog of the game, before it is shown: above every game window (which
// are kept above other programs), off the taskbar, wide enough for its
// caption, and shown without taking the keyboard from another program.
void ShowAsGameDialog(QDialog& box);

// Widens a dialog so that its caption fits its title bar: a box is sized to
// its text, and a short text would cut the caption off.
void FitCaption(QDialog& box);

}  // namespace q
