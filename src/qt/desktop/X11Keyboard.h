// The window manager on an X server: the keyboard. The times of the
// player's presses, on the game's windows and anywhere on the screen, and
// the activations the game asks for, stamped with the times the window
// manager weighs them by.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QWidget>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <xcb/xcb.h>

#include "qt/desktop/X11Connection.h"

namespace q::x11 {

class X11Keyboard {
public:
    explicit X11Keyboard(X11Connection& x);
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // As the window manager is asked them (WindowManager.h).
    bool MapsWithoutFocus();
    bool NamedActive(const QWidget& window);
    std::optional<bool> GameActive();
    bool AskToActivate(QWidget& window, unsigned long userTime);
    bool AskToActivateNow(QWidget& window);
    bool PlayerTurnedAway();

    // From the launch on until its window is mapped, the launch weighs the
    // player's presses anywhere (X11Launch: a click on the desktop turns to
    // no program); then it tells what it found: the time the player turned
    // to another program, if they did, and the server's time it heard up
    // to. Presses up to that time are the launch's, and no others.
    void LaunchWeighsPresses() { launchWeighing_ = true; }
    void LaunchWeighed(std::optional<uint32_t> turnedAway, std::optional<uint32_t> heardUntil);

    // Every event the game reads, for the times it carries.
    void NoteTimes(const xcb_generic_event_t& event);
    // A property changed: the root's active window, or a stamp asked for.
    void PropertyChanged(const xcb_property_notify_event_t& notify);

private:
    bool PressOnGame(xcb_window_t id, int x, int y, int rootX, int rootY);
    bool AskWhenHeardUpToNow(xcb_window_t id, std::optional<uint32_t> time);
    void AskStamped(const xcb_property_notify_event_t& notify);
    void HearPressesEverywhere();
    void NoteActiveWindow(uint32_t time);

    X11Connection& x_;
    xcb_connection_t* c_;
    xcb_window_t root_;
    xcb_atom_t protocols_, takeFocus_;
    uint8_t xinput_ = 0;  // XInput's major opcode, 0 without it
    // The latest server time read, and the one kept at the player's latest
    // click or key on the game's windows (NoteTimes); none before the first.
    uint32_t latestTime_ = XCB_CURRENT_TIME, userTimeToWm_ = XCB_CURRENT_TIME;
    // The time of the player's latest key press or click anywhere on the
    // screen (XInput's raw presses, heard on the root), and the latest time
    // the game had the keyboard: a press on one of its windows, or the
    // window manager naming one of them the active window.
    uint32_t pressedAnywhere_ = XCB_CURRENT_TIME, gameHadKeyboard_ = XCB_CURRENT_TIME;
    // Whether the launch weighs the presses anywhere now, and the time up
    // to which it weighed them.
    bool launchWeighing_ = false;
    std::optional<uint32_t> launchWeighed_;
    // The time of the player's latest press on the game's windows.
    uint32_t pressedOnGame_ = XCB_CURRENT_TIME;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    // The windows an activation is asked for once the game has heard every
    // event up to the request (AskWhenHeardUpToNow), each with the time to
    // ask with (none: the server's time then).
    std::unordered_map<xcb_window_t, std::optional<uint32_t>> stamping_;
    xcb_atom_t stamp_ = XCB_ATOM_NONE;
};

}  // namespace q::x11

#endif
