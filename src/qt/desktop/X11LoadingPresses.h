// The window manager on an X server: the player's presses while the program
// loads, and the program each went to. The game reads no events until its
// first window shows; a thread of its own hears them meanwhile, on a
// connection of its own.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

#include "qt/desktop/Launch.h"
#include "qt/desktop/X11Connection.h"

namespace q::x11 {

class X11LoadingPresses {
public:
    X11LoadingPresses() = default;
    ~X11LoadingPresses() { Stop(); }
    X11LoadingPresses(const X11LoadingPresses&) = delete;
    X11LoadingPresses& operator=(const X11LoadingPresses&) = delete;

    // Hears every key press and click from now on (XInput's raw presses,
    // wherever they go); false where it cannot (no display, no XInput 2).
    bool Start();
    // Whether it hears them now.
    bool Hearing() const { return c_ != nullptr; }
    // Stops hearing: the presses heard, in the order they were made.
    std::vector<LoadingPress> Stop();

private:
    void Hear();
    // The program a press went to: for a click, the window under the
    // pointer; for a key, the window with the keyboard.
    xcb_window_t ProgramClicked();
    xcb_window_t ProgramFocused();

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0, wake_ = 0;
    uint8_t xinput_ = 0;
    ProgramAtoms programs_{};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<LoadingPress> heard_;
};

}  // namespace q::x11

#endif
