// How one top-level window of the game lives on a desktop beside other
// programs: the taskbar shows the game once, a window shows without taking
// the focus from another program, and the focus is passed on within the
// game. What each asks of the window manager goes through the application's
// WindowManager; what is written here holds on every desktop.
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>

class QWidget;
class QWindow;

namespace q {

// Made as a child of its top-level window, and gone with it.
class DesktopWindow : public QObject {
public:
    explicit DesktopWindow(QWidget& window);
    QWidget& Window() const { return window_; }

    // Puts the window on the taskbar or leaves it off: on X11 the window
    // manager's _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER, set before the
    // window is mapped or through the window manager after; nothing on other
    // platforms. A window hidden and shown again at once can be managed anew
    // with the state of neither its last showing nor its new one (the window
    // manager drops the state of a window it lets go after the new one was
    // set): the WindowManager object watches the window manager's state of the
    // game's windows and ask again for what is missing (off the taskbar, above).
    void ShowInTaskbar(bool shown);
    // Whether the window manager has been told to leave the window off the taskbar.
    bool SkipsTaskbar() const { return skipTaskbar_; }

    // Has the window manager leave the focus where it is each time the
    // window is mapped while it has Qt::WA_ShowWithoutActivating. Qt tells
    // that through a user time of 0 on a window of its own, which not every
    // window manager reads; the window is mapped as one that takes no input
    // (ICCCM's input hint), which every one honours, and takes input again
    // once the window manager has shown it, so that the player's click gives
    // it the focus. A window manager that cannot be told (one that lists no
    // _NET_WM_USER_TIME among what it supports may focus each window it maps,
    // input hint or not) is left out: the window is made override-redirect,
    // and stands where the game puts it. With `remake`, which drops the
    // window's native window (made anew when it is next shown), the player's
    // click on it, or the keyboard handed on to it within the game
    // (RequestActivation), makes it anew as a managed window, which the
    // window manager focuses, until it is next hidden; a see-through window
    // (SeeThroughWhereComposited) stays override-redirect. Call before the
    // window is made.
    void MapWithoutFocus(std::function<void()> remake = {});
    // The same for a window the player moves, resizes and closes through the
    // window manager (the help): managed on every desktop, mapped as one
    // that takes no input, which a window manager that reads no user time
    // may still focus. Call before the window is made.
    void MapManagedWithoutFocus();
    // The window's next showing is one the window manager activates, as it
    // activates a program's first window: an ordinary window for as long as
    // it shows (managed, on the taskbar, belonging to no other: a window
    // manager may focus no window it maps off the taskbar, as openbox), that
    // takes input from the start, mapped as the launch's
    // (WindowManager::MapAsLaunched: the launch's ID, its time as the
    // window's user time), so that a window manager that prevents focus
    // stealing refuses it once the player has turned to another program
    // since the launch. Once hidden it is as it was, and shows without the
    // keyboard again. Call after MapWithoutFocus, before the window is made.
    void ActivateAtNextShowing();
    // Whether the window is in (or waits for) that showing.
    bool ActivatedShowing() const { return activatedShowing_; }
    // Shows a window of MapWithoutFocus again after a minimise, hidden
    // since: its minimised state is cleared, which maps it at once, and it
    // is shown, without input from the start. While another program has the
    // focus, it takes input only a second after the window manager has
    // shown it, or at the player's click on it.
    void RestoreWithoutFocus();
    // Activates the window while the game has the focus. A window still
    // being mapped without input (above) is activated once the window
    // manager has shown it, if the game has the focus then; so is one not
    // shown yet that will be mapped so. Nothing is asked
    // once the player's latest key or click went to another program
    // (RequestActivation).
    void Activate();

    // The focus passed on within the game, as a program does on any desktop
    // when one of its windows gives way. Whether the game has the focus as
    // this window gives way: one of its windows is Qt's focus window, or the
    // window manager names this one the active window (EWMH's
    // _NET_ACTIVE_WINDOW). Ask before the window is hidden.
    bool HadFocus() const;
    // Whether this window has the keyboard: Qt's focus window, or the one the
    // window manager names the active window.
    bool HasKeyboard() const;
    // Whether the shown window can be activated now: the window manager has
    // shown it, and it is no longer mapped without input (MapWithoutFocus);
    // or, override-redirect, it can be made anew as a managed window.
    bool AcceptsFocus() const;
    // Asks the window manager to activate the window, as an application does
    // in answer to the player's input at `userTime` (the X server's time of
    // the click or key that led to it), or at the later time the window
    // manager holds for that input, where Qt asked it to activate the window
    // clicked: a window manager with focus-stealing prevention refuses it
    // once the player has turned to another program since, and one that
    // keeps the latest time a program gave (mutter) refuses a request
    // stamped before it. Nothing is asked once the player's latest key or
    // click went to another program: not every window manager refuses
    // (icewm grants it). An override-redirect window (MapWithoutFocus) is
    // made anew as a managed one instead, as for the player's click: the
    // window manager that reads no user time focuses it as it maps it, and
    // it takes the keyboard in the window manager's own reckoning (given by
    // the game past the window manager, the keyboard would go to another
    // program as soon as the window the window manager last focused goes).
    void RequestActivation(unsigned long userTime);
    // Asks again for a request not granted, stamped with the X server's time
    // now: the window manager may have handed the keyboard to another
    // program itself since the player's input (xfwm4 does as a window with
    // the keyboard goes), and refuses a request stamped before its change.
    // Only where the player's turn to another program is heard, and not
    // after it: nothing else tells a change of the window manager's from
    // the player's. Not for an override-redirect window, whose first
    // request makes it anew.
    void RequestActivationNow();

    // Raises the shown window above the windows of other programs that cover
    // it, without asking for the focus. On X11 the window manager is asked to
    // restack it as a pager asks (_NET_RESTACK_WINDOW), and only while a
    // window of another program, not a panel, lies over its visible part: a
    // client's own raise request is taken by some window managers as a
    // request to activate the window. A window manager that restacks on no
    // such request sees a raise, and only while the game has the focus
    // already: another program's focus outweighs the raise, which is made
    // once the game has the focus (the player's click on any of its
    // windows). Elsewhere the toolkit's raise. True when it asked.
    bool RaiseAboveOthers();

    // Puts the window at `place`, its size fixed there: the window manager is
    // told the window takes no other size (ICCCM's WM_NORMAL_HINTS with the
    // least and the most size alike, as the toolkit writes them), so that a
    // tiling one floats it where the game put it, at its own size, rather
    // than fitting it into a tile. Moved and resized by one request, the
    // size held from then on; each new size is told again. A window manager
    // that reads no user time may put a window it manages off the place it
    // asked, by the frame it would have drawn (i3 takes the place for its
    // frame's, though it draws none round a frameless window): there the
    // window is asked to its place again once the window manager has shown
    // it, which it grants as it grants any move of a floating window.
    void PlaceFixed(const QRect& place);

    // Where the shown window stands on the screen now, in the toolkit's
    // pixels. On X11 as the X server has it: the place the toolkit keeps
    // comes from the configure events the window gets, and a window manager
    // that moves its frame round the window without telling the window
    // (ICCCM asks for a synthetic ConfigureNotify then) leaves that where the
    // window stood in the frame before the frame was placed. Elsewhere the
    // toolkit's place.
    QPoint PlaceOnScreen() const;

    // Gives a window not made yet an alpha channel where a compositing
    // manager runs (one owns the screen's _NET_WM_CM_S0 selection): what the
    // window paints transparent then shows what lies below, also under a
    // compositor that ignores the window's input shape, which stays for the
    // clicks to fall through where it is honoured. Without one nothing
    // blends the alpha, and the window stays opaque. True when the window is
    // see-through.
    bool SeeThroughWhereComposited();

    // Keeps the clicks on the window's see-through part (outside its shape)
    // for what lies below, and the keyboard where it is, also where the
    // window manager activates a window it manages at a click anywhere in
    // its rectangle (WindowManager::ClicksPassManagedShapes): there the
    // window is made override-redirect, and stays so (a click on it never
    // makes it anew as a managed one). Call before the window is made.
    void PassClicksOutsideShape();

    // Keeps the window above other programs' windows or lets it go, through
    // the window manager's state (_NET_WM_STATE_ABOVE on X11), the window
    // staying mapped: a window mapped anew is one the window manager
    // focuses. A window being mapped keeps the input it is mapped with
    // (MapWithoutFocus).
    void KeepAbove(bool above);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the window anew, managed or override-redirect: a window manager
    // takes a window for one or the other when the window is made, not when
    // the window is mapped.
    void Remake();
    // Whether it can be made anew as a managed window: not a see-through
    // window (SeeThroughWhereComposited), which the frame a window manager
    // puts round a window of its own may shade, nor one that passes the
    // clicks outside its shape (PassClicksOutsideShape).
    bool Remakeable() const;
    void TakeInput(bool activate);
    // Where the window manager reads no user time: watches a managed
    // window's showing, and asks for its place again after the window
    // manager's first move of it.
    void ArmPutBack();
    void PutBack();

    QWidget& window_;
    bool skipTaskbar_ = false;
    bool mapsWithoutFocus_ = false;  // MapWithoutFocus was asked
    bool restoreAsked_ = false;      // the next showing brings the window back from a minimise
    bool activateWhenShown_ = false; // Activate asked while it took no input
    std::function<void()> remake_;   // drops the native window, made anew when next shown
    QPointer<QWindow> mapping_;      // mapped without input until it has settled
    QDeadlineTimer putBackUntil_{0}; // a managed showing the window manager settles (ArmPutBack)
    QRect placed_;                   // where the game put it last (PlaceFixed)
    unsigned mapped_ = 0;            // the mappings so far, to tell a late timer
    bool restoring_ = false;         // this mapping brings the window back from a minimise
    bool unmanaged_ = false;         // mapped override-redirect
    bool clicksPast_ = false;        // override-redirect for the clicks outside its shape
    bool forClick_ = false;          // made anew as a managed window for the player's click
    bool activatedShowing_ = false;  // this showing is activated (ActivateAtNextShowing)
    bool taskbarBefore_ = false;     // on the taskbar before that showing
    QTimer remakeTimer_;
};

}  // namespace q
