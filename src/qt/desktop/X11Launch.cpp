// The window manager on an X server: the launch that started the program.
#include "qt/desktop/X11Launch.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QEvent>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace q::x11 {

void X11Launch::Launched(const Launch& launch) {
    launchId_ = launch.id;
    // Without a time of the launcher's (a terminal, or a launcher that knew
    // none), the program's start stands for the launch: the player's input
    // that started it came before, and a turn to another program since
    // comes after.
    launchTime_ = launch.time ? launch.time : ServerTimeNow();
    // Keys typed into another program while the game loads go to that
    // program, and no window manager hears them, nor a click into the
    // program that has the keyboard already (it hears the clicks it handles
    // itself): one that prevents focus stealing would hand the launch's
    // window the keyboard all the same, and the rest of the player's typing
    // with it. The game hears them itself, from here until the launch's
    // window is mapped; the toolkit reads its events only once the program
    // runs its event loop.
    if (loadingPresses_.Start()) keyboard_.LaunchWeighsPresses();
}

std::optional<X11Launch::Weighed> X11Launch::WeighPressesWhileLoading() {
    if (!loadingPresses_.Hearing()) return std::nullopt;
    const std::vector<LoadingPress> presses = loadingPresses_.Stop();
    const std::optional<uint32_t> turnedAway =
        TurnedAwayWhileLoading(presses, launchTime_, [](uint32_t window) { return WindowOf(window) != nullptr; });
    const std::optional<uint32_t> now = ServerTimeNow();
    std::optional<uint32_t> heardUntil = now;
    if (!heardUntil && !presses.empty()) heardUntil = presses.back().time;
    keyboard_.LaunchWeighed(turnedAway, heardUntil);
    return Weighed{turnedAway.has_value(), now};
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
        // Told before the toolkit maps the window.
        launchWindow_->removeEventFilter(this);
        WriteLaunch(*launchWindow_);
        launchShowing_ = launchWindow_->windowHandle();
        launchWindow_ = nullptr;
        if (launchShowing_) launchShowing_->installEventFilter(this);
        else EndLaunch();
    } else if (watched == launchShowing_ && event->type() == QEvent::Expose && launchShowing_->isExposed()) {
        // Mapped and managed: the window manager has read what it carries.
        launchShowing_->removeEventFilter(this);
        if (takesInputWhenShown_) launchShowing_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        takesInputWhenShown_ = false;
        if (outOfGroup_ != 0) SetInWindowGroup(outOfGroup_, true);
        xcb_flush(c_);
        launchShowing_ = nullptr;
        EndLaunch();
    }
    return false;
}

void X11Launch::WriteLaunch(QWidget& window) {
    const std::optional<Weighed> weighed = WeighPressesWhileLoading();
    const xcb_window_t id = NativeOf(window);
    QWindow* native = window.windowHandle();
    if (id == 0 || !native) return;
    if (!launchId_.empty())
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, x_.Atom("_NET_STARTUP_ID"), x_.Atom("UTF8_STRING"), 8,
                            uint32_t(launchId_.size()), launchId_.data());
    // The user time the window manager weighs against the player's latest
    // input it heard (a key or the Enter's release in the terminal that
    // started the program, a click on the launcher's own window).
    std::optional<uint32_t> userTime = launchTime_;
    if (weighed && weighed->turnedAway) {
        // A user time of 0 asks the window manager not to activate the
        // window as it maps it (EWMH); the toolkit writes it too, instead of
        // the latest time it has read. Not every window manager reads it:
        // the window is also mapped as one that takes no input (ICCCM's
        // input hint), which every one honours, and takes it once shown.
        // The player's click gives it the keyboard.
        native->setProperty("_q_showWithoutActivating", true);
        native->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        takesInputWhenShown_ = true;
        userTime = 0;
    } else if (weighed && weighed->now) {
        // The game heard every press since the launch, and none went to
        // another program: the window answers the player's input up to now,
        // as a program's first window mapped at once would.
        userTime = weighed->now;
    }
    if (userTime)
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, x_.Atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1,
                            &*userTime);
    // Mapped as a program's first window, on its own: the game's other
    // windows (the bar, the stage) are mapped before it, and a window
    // manager that takes a new window of a group the player is not working
    // in for one that comes unasked (openbox) refuses it the keyboard when
    // the player's latest click in the terminal that started the game came
    // less than a second before. It joins the group again once shown.
    SetInWindowGroup(id, false);
    xcb_flush(c_);
}

// ICCCM's WM_HINTS: flags first, the window group's flag among them. The
// group named stays; only whether it counts is changed.
void X11Launch::SetInWindowGroup(xcb_window_t id, bool in) {
    constexpr uint32_t windowGroupHint = 1u << 6;
    std::vector<uint32_t> hints = x_.Property(id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    if (hints.empty() || bool(hints[0] & windowGroupHint) == in) return;
    hints[0] ^= windowGroupHint;
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        uint32_t(hints.size()), hints.data());
    outOfGroup_ = in ? 0 : id;
}

void X11Launch::EndLaunch() {
    // No window is to be mapped as the launch's: what the player did while
    // the program loaded is the keyboard's all the same.
    WeighPressesWhileLoading();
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
