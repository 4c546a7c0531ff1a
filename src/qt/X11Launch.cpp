// The window manager on an X server: the launch that started the program.
#include "qt/X11Launch.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QEvent>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <xcb/xinput.h>

namespace q::x11 {

void X11Launch::Launched(const Launch& launch) {
    launchId_ = launch.id;
    // Without a time of the launcher's (a terminal, or a launcher that knew
    // none), the program's start stands for the launch: the player's input
    // that started it came before, and a turn to another program since
    // comes after.
    launchTime_ = launch.time ? launch.time : ServerTimeNow();
    HearPressesWhileLoading();
}

// Keys typed into another program while the game loads go to that
// program, and no window manager hears them, nor a click into the program
// that has the keyboard already (it hears the clicks it handles itself):
// one that prevents focus stealing would hand the launch's window the
// keyboard all the same, and the rest of the player's typing with it. The
// game hears them itself, as raw XInput presses on the root, on a
// connection of its own: the toolkit's reads its events only once the
// program runs its event loop.
void X11Launch::HearPressesWhileLoading() {
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    const xcb_query_extension_reply_t* xi = xcb_connection_has_error(own) ? nullptr : xcb_get_extension_data(own, &xcb_input_id);
    xcb_input_xi_query_version_reply_t* version =
        xi && xi->present ? xcb_input_xi_query_version_reply(own, xcb_input_xi_query_version(own, 2, 2), nullptr)
                          : nullptr;
    if (!version || version->major_version < 2) {
        free(version);
        xcb_disconnect(own);
        return;
    }
    free(version);
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } presses{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
              XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_input_xi_select_events(own, xcb_setup_roots_iterator(xcb_get_setup(own)).data->root, 1, &presses.head);
    xcb_flush(own);
    loadingPresses_ = own;
    loadingXinput_ = xi->major_opcode;
}

bool X11Launch::PressedElsewhereWhileLoading() {
    if (!loadingPresses_) return false;
    // Every press up to now has come in once the server has answered.
    free(xcb_get_input_focus_reply(loadingPresses_, xcb_get_input_focus(loadingPresses_), nullptr));
    bool elsewhere = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(loadingPresses_)) {
        const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        const auto* press = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
        const bool pressed = (event->response_type & 0x7F) == XCB_GE_GENERIC && ge->extension == loadingXinput_ &&
                             (ge->event_type == XCB_INPUT_RAW_KEY_PRESS ||
                              (ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS && !IsWheel(press->detail)));
        if (pressed && (!launchTime_ || LaterTime(press->time, *launchTime_))) elsewhere = true;
        free(event);
    }
    if (!elsewhere) return false;
    // Presses with a window of the game's focused (the bar, clicked before
    // the title showed) were the game's.
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    const bool game = focus && WindowOf(focus->focus);
    free(focus);
    return !game;
}

void X11Launch::StopHearingPressesWhileLoading() {
    if (loadingPresses_) xcb_disconnect(loadingPresses_);
    loadingPresses_ = nullptr;
}

// A property appended nothing is reported with the server's time (ICCCM's
// way to a timestamp). On the toolkit's connection that report would come
// among the toolkit's events, read by the toolkit: a connection of the
// game's own takes it at once.
std::optional<uint32_t> X11Launch::ServerTimeNow() {
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    std::optional<uint32_t> time;
    if (!xcb_connection_has_error(own)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own)).data->root;
        const xcb_window_t window = xcb_generate_id(own);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(own, XCB_COPY_FROM_PARENT, window, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(own, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(own);
        while (xcb_generic_event_t* event = xcb_wait_for_event(own)) {
            const bool told = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
            if (told) time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            free(event);
            if (told) break;
        }
    }
    xcb_disconnect(own);
    if (time == XCB_CURRENT_TIME) return std::nullopt;
    return time;
}

void X11Launch::MapAsLaunched(QWidget& window) {
    if (launchWindow_) launchWindow_->removeEventFilter(this);
    launchWindow_ = &window;
    window.installEventFilter(this);
}

bool X11Launch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == launchWindow_ && event->type() == QEvent::Show) {
        // Told before the toolkit maps the window (the toolkit writes a user
        // time of its own over it where it has read a later one).
        launchWindow_->removeEventFilter(this);
        WriteLaunch(*launchWindow_);
        launchShowing_ = launchWindow_->windowHandle();
        launchWindow_ = nullptr;
        if (launchShowing_) launchShowing_->installEventFilter(this);
        else EndLaunch();
    } else if (watched == launchShowing_ && event->type() == QEvent::Expose && launchShowing_->isExposed()) {
        // Mapped and managed: the window manager has read what it carries.
        launchShowing_->removeEventFilter(this);
        launchShowing_ = nullptr;
        EndLaunch();
    }
    return false;
}

void X11Launch::WriteLaunch(const QWidget& window) {
    const bool turnedAway = PressedElsewhereWhileLoading();
    StopHearingPressesWhileLoading();
    const xcb_window_t id = NativeOf(window);
    if (id == 0) return;
    if (!launchId_.empty())
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, x_.Atom("_NET_STARTUP_ID"), x_.Atom("UTF8_STRING"), 8,
                            uint32_t(launchId_.size()), launchId_.data());
    if (turnedAway) {
        // A user time of 0 asks the window manager not to activate the
        // window as it maps it (EWMH); the toolkit writes it too, instead of
        // the latest time it has read. The player's click gives it the
        // keyboard.
        if (QWindow* native = window.windowHandle()) native->setProperty("_q_showWithoutActivating", true);
        const uint32_t none = 0;
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, x_.Atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &none);
    } else if (launchTime_) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, x_.Atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1,
                            &*launchTime_);
    }
    xcb_flush(c_);
}

void X11Launch::EndLaunch() {
    StopHearingPressesWhileLoading();
    if (launchId_.empty()) return;
    // A value with a space, a quote or a backslash in it has each escaped.
    std::string id;
    for (char c : launchId_) {
        if (c == ' ' || c == '"' || c == '\\') id += '\\';
        id += c;
    }
    launchId_.clear();
    TellLaunchers("remove: ID=" + id);
}

void X11Launch::TellLaunchers(const std::string& message) {
    xcb_client_message_event_t part{};
    part.response_type = XCB_CLIENT_MESSAGE;
    part.format = 8;
    part.window = root_;
    part.type = x_.Atom("_NET_STARTUP_INFO_BEGIN");
    // With its closing NUL, which ends the message.
    const size_t length = message.size() + 1;
    for (size_t sent = 0; sent < length; sent += 20) {
        if (sent > 0) part.type = x_.Atom("_NET_STARTUP_INFO");
        std::fill(std::begin(part.data.data8), std::end(part.data.data8), 0);
        std::copy_n(message.c_str() + sent, std::min<size_t>(20, length - sent), part.data.data8);
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&part));
    }
    xcb_flush(c_);
}

}  // namespace q::x11

#endif
