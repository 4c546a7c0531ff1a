// The window manager on an X server: the keyboard at a click through the
// see-through part of a game window (outside its shape) onto another
// program. A Wayland compositor that would activate a window it manages at
// a click anywhere in its rectangle (WindowManager::ClicksPassManagedShapes)
// meets the stage there as an override-redirect window, and activates
// nothing at a click on its see-through part, though the X server hands the
// click itself to an X window below by the stage's input shape: the
// keyboard would stay with the game, and the player's next keys be the
// game's.
//
// The X server's stacking knows no Wayland window, though: the X window it
// routes such a click to may lie hidden under a Wayland program the player
// sees there. So, while the game has the keyboard, the game asks the window
// manager to activate the window the click went to only where that is the
// program the player last had active before the game (the window manager
// raised it then, and no program has been active since); at any other such
// click it lets go of the keyboard (once the compositor has had the moment
// to hand it to a program of its choosing), so that the player's next keys
// drive neither the game nor a program they cannot see. The game only ever
// gives the keyboard away here.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QObject>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

#include "qt/desktop/X11Connection.h"

namespace q::x11 {

class X11ClickThrough {
public:
    explicit X11ClickThrough(X11Connection& x);
    X11ClickThrough(const X11ClickThrough&) = delete;
    X11ClickThrough& operator=(const X11ClickThrough&) = delete;

    // Whether the game hands the keyboard on at such a click: only where
    // the window manager does not.
    void HandOnKeyboard(bool on);
    // Every event the game reads: the player's clicks anywhere (XInput's
    // raw button presses on the root, which X11Keyboard asks for), and the
    // root's active window changing.
    void Heard(const xcb_generic_event_t& event);

private:
    void Clicked(uint32_t time);
    // The root's active window (EWMH), none where it names none.
    xcb_window_t ActiveWindow();
    // The active window changed (at TIME; none: as the game starts): the
    // program the player turned to, unless it is one of the game's. None
    // named active is a turn to no X program (a Wayland one, or none), but
    // for a moment before a game window is named.
    void ActiveChanged(std::optional<uint32_t> time);
    // Lets go of the keyboard a game window still has after a click at
    // TIME: the X input focus to a window of the game's that takes no keys.
    void LetGo(uint32_t time);
    // The game's window that has the keyboard; 0 where none has.
    static xcb_window_t GameKeyboard();
    // Whether the pointer stands on a game window's see-through part, and
    // on no game window that takes a click there.
    bool PointerOnSeeThrough();

    X11Connection& x_;
    xcb_connection_t* c_;
    uint8_t xinput_;  // XInput's major opcode, 0 without it
    ProgramAtoms programs_;
    xcb_atom_t activeWindow_;
    bool on_ = false;
    // The program the player last had active (none: no X window, as while
    // a Wayland program has the keyboard), and the window the keyboard is
    // let go to (made when first needed).
    xcb_window_t turnedTo_ = XCB_WINDOW_NONE, keysNowhere_ = XCB_WINDOW_NONE;
    // Since when none is named active, while it is.
    std::optional<uint32_t> noneSince_;
    // The letting go waited for, gone with this.
    QObject waits_;
};

}  // namespace q::x11

#endif
