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

#include "qt/Launch.h"
#include "qt/X11Connection.h"

namespace q::x11 {

class X11Launch final : public QObject {
public:
    explicit X11Launch(X11Connection& x) : x_(x), c_(x.Connection()), root_(x.Root()) {}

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
    void WriteLaunch(const QWidget& window);
    // Hears the player's key presses and clicks anywhere from the launch on,
    // until the launch's window is mapped; whether one came after the
    // launch's time while no window of the game's had the keyboard.
    void HearPressesWhileLoading();
    bool PressedElsewhereWhileLoading();
    void StopHearingPressesWhileLoading();

    X11Connection& x_;
    xcb_connection_t* c_;
    xcb_window_t root_;
    // The launch not yet completed (its ID, empty once it is), its time, and
    // the window mapped as its, until it has shown.
    std::string launchId_;
    std::optional<uint32_t> launchTime_;
    QPointer<QWidget> launchWindow_;
    QPointer<QWindow> launchShowing_;
    // A connection of the game's own that hears the player's presses while
    // the program loads, and XInput's major opcode on it (none once
    // the launch's window is mapped, or without XInput 2).
    xcb_connection_t* loadingPresses_ = nullptr;
    uint8_t loadingXinput_ = 0;
};

}  // namespace q::x11

#endif
