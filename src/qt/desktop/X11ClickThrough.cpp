// The window manager on an X server: the keyboard handed on, or let go, at
// a click through a game window's see-through part.
#include "qt/desktop/X11ClickThrough.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <xcb/xinput.h>

#include "qt/desktop/DesktopTimings.h"

namespace q::x11 {

X11ClickThrough::X11ClickThrough(X11Connection& x)
    : x_(x), c_(x.Connection()), xinput_(XInputOpcode(c_)), programs_(ProgramAtoms::On(c_)),
      activeWindow_(x.Atom("_NET_ACTIVE_WINDOW")) {}

void X11ClickThrough::HandOnKeyboard(bool on) {
    // The program active as the game's windows are first made, where it is
    // none of the game's (the game started beside it).
    if (on && !on_) ActiveChanged(std::nullopt);
    on_ = on;
}

void X11ClickThrough::Heard(const xcb_generic_event_t& event) {
    if (!on_) return;
    if ((event.response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window == x_.Root() && notify.atom == activeWindow_) ActiveChanged(notify.time);
        return;
    }
    const auto* press = XInputEventOf<xcb_input_raw_button_press_event_t>(event, xinput_, XCB_INPUT_RAW_BUTTON_PRESS);
    if (press && !IsWheel(press->detail)) Clicked(press->time);
}

xcb_window_t X11ClickThrough::ActiveWindow() {
    const std::vector<uint32_t> active = x_.Property(x_.Root(), activeWindow_, XCB_ATOM_WINDOW, 1);
    return active.empty() ? xcb_window_t(XCB_WINDOW_NONE) : active.front();
}

void X11ClickThrough::ActiveChanged(std::optional<uint32_t> time) {
    const xcb_window_t active = ActiveWindow();
    if (active == XCB_WINDOW_NONE && time) {
        if (!noneSince_) noneSince_ = *time;
        return;
    }
    const bool noneLasted = noneSince_ && time && *time - *noneSince_ >= uint32_t(timing::ActiveNoneMomentMs);
    if (!WindowOf(active)) turnedTo_ = active;
    else if (noneLasted) turnedTo_ = XCB_WINDOW_NONE;
    noneSince_.reset();
}

// The raw press tells no place: the pointer is where the click was, or a
// moment further on. The X server routes a click by the windows' input
// shapes, so the X window under the pointer is the one that got it; but
// whether the player sees it there only the compositor knows.
void X11ClickThrough::Clicked(uint32_t time) {
    // A popup of the game's (a menu) has the pointer: the click closes it.
    if (QApplication::activePopupWidget()) return;
    const xcb_window_t keyboard = GameKeyboard();
    if (!keyboard || !PointerOnSeeThrough()) return;
    const xcb_window_t program = ProgramUnderPointer(c_, x_.Root(), programs_);
    if (program && program == turnedTo_ && !WindowOf(program)) {
        // As an application asks (source 1), at the time of the click,
        // naming the window of the game's that has the keyboard (EWMH).
        x_.AskWindowManager(program, activeWindow_, {1, time, keyboard});
        return;
    }
    QTimer::singleShot(timing::ClickThroughLetGoMs, &waits_, [this, time] { LetGo(time); });
}

// Only while a window of the game's still has the keyboard, and the window
// manager names one of them active: a compositor that gave the keyboard to
// the program clicked (a Wayland one) has named none of the game's since.
// At the click's time, so that a later turn of the keyboard (the player's
// next click) stands.
void X11ClickThrough::LetGo(uint32_t time) {
    if (!GameKeyboard() || !WindowOf(ActiveWindow())) return;
    if (keysNowhere_ == XCB_WINDOW_NONE) {
        // Input-only, off the screen and past the window manager: no
        // compositor shows it, and it asks for no key events.
        keysNowhere_ = xcb_generate_id(c_);
        const uint32_t overrideRedirect = 1;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, keysNowhere_, x_.Root(), -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                          &overrideRedirect);
        xcb_map_window(c_, keysNowhere_);
    }
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_NONE, keysNowhere_, time);
    xcb_flush(c_);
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
