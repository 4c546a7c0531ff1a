// The window manager on an X server: the launch that started the program
// (Launch.h), from its ID and time to the window mapped as its, and the
// launchers told once it has shown.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <optional>
#include <string>
#include <xcb/xcb.h>

#include "qt/desktop/Launch.h"
#include "qt/desktop/X11Connection.h"
#include "qt/desktop/X11Keyboard.h"
#include "qt/desktop/X11LoadingPresses.h"

namespace q::x11 {

class X11Launch final : public QObject {
public:
    X11Launch(X11Connection& x, X11Keyboard& keyboard)
        : x_(x), c_(x.Connection()), root_(x.Root()), keyboard_(keyboard) {}

    // As the window manager is told them (WindowManager.h).
    void Launched(const Launch& launch);
    void MapAsLaunched(QWidget& window);
    void EndLaunch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The X server's time now, read on a connection of the game's own (none
    // where it cannot connect).
    std::optional<uint32_t> ServerTimeNow();
    // Tells the launchers a startup notification message (a "remove:" of
    // the launch's), in client messages of 20 bytes to the root.
    void TellLaunchers(const std::string& message);
    // What the launch's window carries as it is mapped.
    void WriteLaunch(QWidget& window);
    // The presses heard while the program loaded, weighed once the
    // launch's window is to be mapped (or none is to be), and the keyboard
    // told: whether the player turned to another program meanwhile, and the
    // server's time after the last press heard. None where they were not
    // heard (no XInput 2), or have been weighed already.
    struct Weighed {
        bool turnedAway;
        std::optional<uint32_t> now;
    };
    std::optional<Weighed> WeighPressesWhileLoading();
    // Whether the window counts its window group (ICCCM's WM_HINTS).
    void SetInWindowGroup(xcb_window_t id, bool in);

    X11Connection& x_;
    xcb_connection_t* c_;
    xcb_window_t root_;
    // The launch not yet completed (its ID, empty once it is), its time, and
    // the window mapped as its, until it has shown.
    std::string launchId_;
    std::optional<uint32_t> launchTime_;
    QPointer<QWidget> launchWindow_;
    QPointer<QWindow> launchShowing_;
    X11Keyboard& keyboard_;
    // The player's presses from the launch on, until the launch's window
    // is mapped.
    X11LoadingPresses loadingPresses_;
    // The launch's window was mapped taking no input (the player had
    // turned away): it takes input once shown.
    bool takesInputWhenShown_ = false;
    // The launch's window, mapped out of its window group until shown.
    xcb_window_t outOfGroup_ = 0;
};

}  // namespace q::x11

#endif
