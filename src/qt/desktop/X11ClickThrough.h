// The window manager on an X server: the keyboard at a click through the
// see-through part of a game window (outside its shape) onto another
// program. A Wayland compositor that would activate a window it manages at
// a click anywhere in its rectangle (WindowManager::ClicksPassManagedShapes)
// meets the stage there as an override-redirect window, and activates
// nothing at a click on its see-through part, though the X server hands the
// click itself to the program below by the stage's input shape: the
// keyboard would stay with the game, and the player's next keys be the
// game's. So there, while the game has the keyboard, the game asks the
// window manager to activate the program the click went to, as the window
// manager does at a click on that program anywhere else. The game only
// ever gives the keyboard away here, and only to the window clicked.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <cstdint>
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
    void HandOnKeyboard(bool on) { on_ = on; }
    // Every event the game reads: the player's clicks anywhere (XInput's
    // raw button presses on the root, which X11Keyboard asks for).
    void Heard(const xcb_generic_event_t& event);

private:
    void Clicked(uint32_t time);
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
};

}  // namespace q::x11

#endif
