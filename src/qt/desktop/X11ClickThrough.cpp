// The window manager on an X server: the keyboard handed on at a click
// through a game window's see-through part.
#include "qt/desktop/X11ClickThrough.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <xcb/xinput.h>

namespace q::x11 {

X11ClickThrough::X11ClickThrough(X11Connection& x)
    : x_(x), c_(x.Connection()), xinput_(XInputOpcode(c_)), programs_(ProgramAtoms::On(c_)),
      activeWindow_(x.Atom("_NET_ACTIVE_WINDOW")) {}

void X11ClickThrough::Heard(const xcb_generic_event_t& event) {
    if (!on_) return;
    const auto* press = XInputEventOf<xcb_input_raw_button_press_event_t>(event, xinput_, XCB_INPUT_RAW_BUTTON_PRESS);
    if (press && !IsWheel(press->detail)) Clicked(press->time);
}

// The raw press tells no place: the pointer is where the click was, or a
// moment further on. The X server routes a click by the windows' input
// shapes, so the program under the pointer is the one that got it.
void X11ClickThrough::Clicked(uint32_t time) {
    // A popup of the game's (a menu) has the pointer: the click closes it.
    if (QApplication::activePopupWidget()) return;
    const xcb_window_t keyboard = GameKeyboard();
    if (!keyboard || !PointerOnSeeThrough()) return;
    const xcb_window_t program = ProgramUnderPointer(c_, x_.Root(), programs_);
    if (!program || WindowOf(program)) return;
    // As an application asks (source 1), at the time of the click, naming
    // the window of the game's that has the keyboard (EWMH).
    x_.AskWindowManager(program, activeWindow_, {1, time, keyboard});
}

xcb_window_t X11ClickThrough::GameKeyboard() {
    const QWindow* focus = QGuiApplication::focusWindow();
    return focus && focus->handle() ? xcb_window_t(focus->winId()) : 0;
}

bool X11ClickThrough::PointerOnSeeThrough() {
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, x_.Root()), nullptr);
    if (!pointer) return false;
    const GameWindowsAt at = GameWindowsAtPoint(pointer->root_x, pointer->root_y);
    free(pointer);
    return at.seeThrough && !at.takes;
}

}  // namespace q::x11

#endif
