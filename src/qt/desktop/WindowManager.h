// What the desktop program asks of the desktop it runs on: the window
// manager, the panels, the compositor. One object answers for the whole
// application, chosen once when the application starts: the X11 one where
// the game talks to an X server (the EWMH and ICCCM conventions every X
// window manager reads), the plain one elsewhere (Qt's own calls only).
// The rest of the program asks only through it; the game library never.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "qt/desktop/Launch.h"

class QWidget;

namespace q {

class WindowManager : public QObject {
public:
    // The application's: chosen when first asked (GameApplication asks as it
    // starts), kept until the application ends.
    static WindowManager& Chosen();

    // Tells the window manager to leave a top-level window off the taskbar
    // and the pager, or to show it there again: before the window is
    // mapped, and through the window manager once it is. The window
    // manager's own writes of the window's state that leave out what the
    // game asked (off the taskbar, above) are answered by asking again.
    virtual void SetSkipTaskbar(QWidget& window, bool skip) = 0;
    // Marks a top-level window off the taskbar as one of the program whose
    // window on the taskbar is `owner` (ICCCM's WM_TRANSIENT_FOR), or, with
    // no owner, as a window of its own again; kept each time the window, or
    // its owner, is mapped anew. A taskbar takes the active window for its
    // owner's entry: a click on that entry then minimises the program, not
    // only activates the entry's window (tint2, a desktop's window list).
    virtual void SetOwner(QWidget& window, QWidget* owner) = 0;
    // Takes a top-level window out of the window manager's frame sync
    // (EWMH's _NET_WM_SYNC_REQUEST), which the toolkit offers it: before the
    // window is mapped. The game's pauses handle no events, and a
    // compositing manager waits for a new window's answer before it shows
    // it: a window drawn just before a pause would appear only after it.
    virtual void LeaveFrameSync(QWidget& window) = 0;
    // Whether the window manager can be told to map a window without
    // handing it the keyboard (it reads the user time of a window mapped).
    virtual bool MapsWithoutFocus() = 0;
    // The launch that started the program (Launch.h), told as the program
    // starts: its time, or where it names none the server's time now, is the
    // time of the player's input the program answers with its first window.
    virtual void Launched(const Launch& launch) = 0;
    // The program's first window the player meets (the title, or a message
    // at start) is mapped as the launch's: it carries the launch's ID (EWMH's
    // _NET_STARTUP_ID) and the launch's time as its user time, so that a
    // window manager that prevents focus stealing activates it unless the
    // player has turned to another program since; the launch is completed
    // once it has shown. Before the window is shown.
    virtual void MapAsLaunched(QWidget& window) = 0;
    // Completes the launch now, if it is not yet (the launcher's busy
    // pointer stops): no window is to be mapped as the launch's.
    virtual void EndLaunch() = 0;
    // Told after a top-level window was kept above the others, or let go
    // (its always-on-top flag, Qt::WindowStaysOnTopHint, changed).
    virtual void KeptAboveChanged(QWidget& /*window*/) {}
    // Told just before a top-level window is mapped without the keyboard
    // (taking no input until it has shown; the toolkit gives it a user time
    // of 0): whatever else the window manager needs to map it quietly.
    virtual void BeforeMapWithoutFocus(QWidget& /*window*/) {}
    // Gives a shown override-redirect window the keyboard where the window
    // manager gives such windows none, but lets a program pass the input
    // focus on among its own windows while it has focused one of them, and
    // would float a window it manages where the game did not put it (sway's
    // XWayland): the window stays where it is (X11FocusProxy.h). False
    // elsewhere: a window manager that focuses every window it maps is
    // given the window anew, as a managed one.
    virtual bool FocusPastWindowManager(QWidget& /*window*/) { return false; }
    // Whether the window manager names the window the active one.
    virtual bool NamedActive(const QWidget& window) = 0;
    // Whether the window manager names one of the game's shown windows the
    // active one; none where it names no active window.
    virtual std::optional<bool> GameActive() = 0;
    // Asks the window manager to activate a window as an application does
    // in answer to the player's input at `userTime`. False when it cannot
    // be asked so; the toolkit's own request is then all there is.
    virtual bool AskToActivate(QWidget& window, unsigned long userTime) = 0;
    // Asks as AskToActivate does, stamped with the server's time when the
    // request is made, and only while the player has not turned to another
    // program (PlayerTurnedAway), then and when the time is known. False
    // where that cannot be heard: nothing is asked.
    virtual bool AskToActivateNow(QWidget& window) = 0;
    // Whether the player's latest key press or click went to another
    // program (or the desktop) since the game last had the keyboard: the
    // game handing the keyboard on now would take it from there. False
    // where that cannot be heard.
    virtual bool PlayerTurnedAway() = 0;
    // Calls `then` once the window manager has let go of a window the game
    // has hidden (ICCCM: a withdrawn window is mapped again only after the
    // window manager has removed its WM_STATE or set it Withdrawn): at once
    // if it has, else when it says so, or after timing::WithdrawnWaitMs
    // where it never does (the window may have gone by then).
    virtual void AfterWithdrawn(QWidget& window, std::function<void()> then) = 0;
    // Raises a shown window above the other programs' windows that cover it,
    // without asking for the keyboard. True when it asked.
    virtual bool RaiseAboveOthers(QWidget& window) = 0;
    // Puts a shown window at the top of its layer, above the game's own
    // windows too, without asking for the keyboard: as a pager asks where
    // the window manager takes that, else by a raise, and then only while
    // the game has the keyboard (a raise is taken for an activation by
    // some). True when it asked.
    virtual bool Restack(QWidget& window) = 0;
    // Keeps a top-level window in front of the windows `over` names where
    // they overlap, as Restack puts it, whenever the window manager's
    // stacking has one of them over it, shown: a window manager maps a
    // window that takes no keyboard under the one that has it, and brings a
    // window to the top of its layer as it keeps it above anew or activates
    // it. `restacked` runs after each restack asked. Until asked again, with
    // no `over` to let it go.
    virtual void KeepInFront(QWidget& window, std::function<bool(const QWidget&)> over,
                             std::function<void()> restacked) = 0;
    // Has a top-level window take the player's clicks only where its mask
    // (QWidget::setMask) shows it: elsewhere they reach whatever lies below.
    // On X11 the window's input shape is made its bounding shape, which is
    // all Qt sets: an X server routes a click by both shapes, but a Wayland
    // compositor routes it to an XWayland window by the input shape alone,
    // and gives that window the keyboard. Asked after each change of the
    // mask; kept as the window is shown again, or made anew.
    virtual void ShapeInputToMask(QWidget& window) = 0;
    // Where a shown top-level window stands on the screen now, in the
    // toolkit's pixels.
    virtual QPoint Place(const QWidget& window) = 0;
    // Whether a compositing manager blends windows with an alpha channel.
    virtual bool Composited() = 0;
    // Whether a click on the see-through part of a window the window
    // manager manages (outside the window's shape) goes to what lies below
    // and leaves the keyboard where it is. Not under KWin or mutter as a
    // Wayland compositor: they may activate an XWayland window they manage
    // at a click anywhere in the window's rectangle, shaped or not (the X
    // server still hands the click itself to the window below). An
    // override-redirect window they never activate.
    virtual bool ClicksPassManagedShapes() = 0;
    // The primary screen's work area in the toolkit's pixels; none without a
    // primary screen.
    virtual std::optional<QRect> PrimaryWorkArea() = 0;
    // Puts the foot of a window standing on the foot of the primary work
    // area (as PrimaryWorkArea last gave it) on the work area's edge on the
    // screen: at a ratio that is no whole number the toolkit's rounding of
    // its place and its size can leave it a pixel into the panel below, or
    // a pixel short of it. The toolkit's record of the window stays as it
    // is: the pixel moved is less than one of its own.
    virtual void KeepFootOnWorkArea(QWidget& /*window*/) {}
    // Calls `changed` whenever a panel may have come, gone or moved (beside
    // the screen's own signals, which the host hears itself), for as long
    // as `owner` lasts.
    void WatchPanels(QObject& owner, std::function<void()> changed);

protected:
    using QObject::QObject;
    void PanelsChanged();

private:
    std::vector<std::pair<QObject*, std::function<void()>>> panelWatchers_;
};

// The two kinds. The X11 one is null where the application has no X server.
std::unique_ptr<WindowManager> MakeX11WindowManager();
std::unique_ptr<WindowManager> MakePlainWindowManager();

}  // namespace q
