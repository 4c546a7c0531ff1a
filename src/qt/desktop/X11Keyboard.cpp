// The window manager on an X server: the keyboard, as the game hears the
// player's presses and asks for activations.
#include "qt/desktop/X11Keyboard.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xinput.h>

namespace q::x11 {

X11Keyboard::X11Keyboard(X11Connection& x)
    : x_(x), c_(x.Connection()), root_(x.Root()), protocols_(x.Atom("WM_PROTOCOLS")),
      takeFocus_(x.Atom("WM_TAKE_FOCUS")), activeWindow_(x.Atom("_NET_ACTIVE_WINDOW")) {
    xinput_ = XInputOpcode(c_);
    HearPressesEverywhere();
}

void X11Keyboard::PropertyChanged(const xcb_property_notify_event_t& notify) {
    if (notify.window == root_ && notify.atom == activeWindow_) NoteActiveWindow(notify.time);
    if (notify.atom == stamp_ && stamp_ != XCB_ATOM_NONE) AskStamped(notify);
}

// The time the window manager holds for the player's latest click or key on
// the game's windows: the game's latest user time (EWMH's
// _NET_WM_USER_TIME), which an activation the game asks for must not come
// before. Qt asks for the keyboard for a clicked window that it has not yet
// heard got it, stamped with the latest server time it has read rather than
// the click's; a window manager that holds the click until it has made the
// window active (mutter) changes the root's properties meanwhile, and those
// changes come to the game before the click does, later than it. So the
// time kept for each click or key is the latest one read up to it.
void X11Keyboard::NoteTimes(const xcb_generic_event_t& event) {
    auto read = [this](uint32_t time) {
        if (time != XCB_CURRENT_TIME && (latestTime_ == XCB_CURRENT_TIME || LaterTime(time, latestTime_)))
            latestTime_ = time;
    };
    auto input = [&](uint32_t time) {
        read(time);
        userTimeToWm_ = latestTime_;
        if (time != XCB_CURRENT_TIME) gameHadKeyboard_ = pressedOnGame_ = time;
    };
    switch (event.response_type & 0x7F) {
        case XCB_KEY_PRESS: input(reinterpret_cast<const xcb_key_press_event_t&>(event).time); break;
        case XCB_BUTTON_PRESS: {
            const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(event);
            if (IsWheel(press.detail) || !PressOnGame(press.event, press.event_x, press.event_y, press.root_x, press.root_y))
                read(press.time);
            else input(press.time);
            break;
        }
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:  // laid out as a key press up to the time
            read(reinterpret_cast<const xcb_key_press_event_t&>(event).time);
            break;
        case XCB_PROPERTY_NOTIFY: read(reinterpret_cast<const xcb_property_notify_event_t&>(event).time); break;
        case XCB_CLIENT_MESSAGE: {
            const auto& m = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (m.format == 32 && m.type == protocols_ && m.data.data32[0] == takeFocus_) read(m.data.data32[1]);
            break;
        }
        case XCB_GE_GENERIC: {
            // XInput 2 (Qt's mouse, and the raw presses heard on the root):
            // every event has its time after the device, and a press its
            // button or key after the time.
            const auto& ge = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
            if (!xinput_ || ge.extension != xinput_) break;
            uint32_t time = 0, detail = 0;
            memcpy(&time, reinterpret_cast<const char*>(&event) + 12, 4);
            memcpy(&detail, reinterpret_cast<const char*>(&event) + 16, 4);
            bool press = ge.event_type == XCB_INPUT_KEY_PRESS ||
                         (ge.event_type == XCB_INPUT_BUTTON_PRESS && !IsWheel(detail));
            if (press && ge.event_type == XCB_INPUT_BUTTON_PRESS) {
                const auto& b = reinterpret_cast<const xcb_input_button_press_event_t&>(event);
                press = PressOnGame(b.event, b.event_x >> 16, b.event_y >> 16, b.root_x >> 16, b.root_y >> 16);
            }
            const bool pressAnywhere = ge.event_type == XCB_INPUT_RAW_KEY_PRESS ||
                                       (ge.event_type == XCB_INPUT_RAW_BUTTON_PRESS && !IsWheel(detail));
            if (press) input(time);
            else read(time);
            if (pressAnywhere && launchWeighed_ && LaterTime(time, *launchWeighed_)) launchWeighed_.reset();
            if (pressAnywhere && !launchWeighing_ && !launchWeighed_) pressedAnywhere_ = time;
            break;
        }
        default: break;
    }
}

// A click the game's window was given lies on one of the game's windows,
// unless a popup of the game's (a menu) had grabbed the pointer and the
// player clicked beside it: on another program, which the window manager
// may then activate. The window clicked is read first, then where the
// game's windows stand and where they take clicks (Qt's record): the
// stage's window spreads over much of the screen, see-through and taking
// clicks only on the figures (its input shape).
bool X11Keyboard::PressOnGame(xcb_window_t id, int x, int y, int rootX, int rootY) {
    const QWidget* window = WindowOf(id);
    if (!window) return true;
    const qreal ratio = window->devicePixelRatioF();
    if (x >= 0 && y >= 0 && x < window->width() * ratio && y < window->height() * ratio) return true;
    return GameWindowsAtPoint(rootX, rootY).takes;
}

// The player's presses are heard wherever they go, as raw XInput events on
// the root window: a press the game's windows did not get went to another
// program. Qt has chosen XInput events of its own on the root, for all
// devices; ours join them.
void X11Keyboard::HearPressesEverywhere() {
    if (!xinput_) return;
    std::vector<uint32_t> mask(1, 0);
    if (auto* selected = xcb_input_xi_get_selected_events_reply(c_, xcb_input_xi_get_selected_events(c_, root_), nullptr)) {
        for (auto it = xcb_input_xi_get_selected_events_masks_iterator(selected); it.rem; xcb_input_event_mask_next(&it)) {
            if (it.data->deviceid != XCB_INPUT_DEVICE_ALL) continue;
            const uint32_t* words = xcb_input_event_mask_mask(it.data);
            mask.assign(words, words + std::max<int>(1, it.data->mask_len));
        }
        free(selected);
    }
    mask[0] |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    std::vector<uint32_t> request(1 + mask.size());
    auto* header = reinterpret_cast<xcb_input_event_mask_t*>(request.data());
    header->deviceid = XCB_INPUT_DEVICE_ALL;
    header->mask_len = uint16_t(mask.size());
    std::copy(mask.begin(), mask.end(), request.begin() + 1);
    xcb_input_xi_select_events(c_, root_, 1, header);
}

// The window manager naming one of the game's windows the active one gives
// the game the keyboard (a click on its frame, the taskbar), at the time of
// the change.
void X11Keyboard::NoteActiveWindow(uint32_t time) {
    const std::vector<uint32_t> active = x_.Property(root_, activeWindow_, XCB_ATOM_WINDOW, 1);
    if (!active.empty() && WindowOf(active.front()) && time != XCB_CURRENT_TIME) gameHadKeyboard_ = time;
}

void X11Keyboard::LaunchWeighed(std::optional<uint32_t> turnedAway, std::optional<uint32_t> heardUntil) {
    launchWeighing_ = false;
    launchWeighed_ = heardUntil;
    if (turnedAway && (pressedAnywhere_ == XCB_CURRENT_TIME || LaterTime(*turnedAway, pressedAnywhere_)))
        pressedAnywhere_ = *turnedAway;
}

bool X11Keyboard::PlayerTurnedAway() {
    if (pressedAnywhere_ == XCB_CURRENT_TIME) return false;
    return gameHadKeyboard_ == XCB_CURRENT_TIME || LaterTime(pressedAnywhere_, gameHadKeyboard_);
}

// One that reads the user time of a window being mapped (EWMH's
// _NET_WM_USER_TIME, which Qt sets to 0 for a window shown without
// activating) lists it among what it supports; one that lists it not may
// hand the keyboard to every window it maps, whatever its input hint says.
// With no EWMH window manager at all, nobody hands out the keyboard.
bool X11Keyboard::MapsWithoutFocus() {
    const std::vector<uint32_t>& supported = x_.RootList("_NET_SUPPORTED", XCB_ATOM_ATOM);
    return supported.empty() || x_.Supported("_NET_WM_USER_TIME");
}

bool X11Keyboard::NamedActive(const QWidget& window) {
    if (!window.internalWinId()) return false;
    const std::vector<uint32_t> active = x_.Property(root_, activeWindow_, XCB_ATOM_WINDOW, 1);
    return !active.empty() && active.front() == window.internalWinId();
}

std::optional<bool> X11Keyboard::GameActive() {
    if (!x_.Supported("_NET_ACTIVE_WINDOW")) return std::nullopt;
    const std::vector<uint32_t> active = x_.Property(root_, activeWindow_, XCB_ATOM_WINDOW, 1);
    const QWidget* window = active.empty() ? nullptr : WindowOf(active.front());
    return window && window->isVisible();
}

bool X11Keyboard::AskToActivate(QWidget& window, unsigned long userTime) {
    const xcb_window_t id = NativeOf(window);
    if (!id || !x_.Supported("_NET_ACTIVE_WINDOW")) return false;
    // As an application asks (source 1), at the time of the player's input
    // that led to it: Qt would send the time of the last event it read,
    // which may be later than the player's turn to another program. Not
    // before the time the window manager holds for that input, though
    // (NoteTimes), or it refuses.
    uint32_t time = uint32_t(userTime);
    if (userTimeToWm_ != XCB_CURRENT_TIME && LaterTime(userTimeToWm_, time)) time = userTimeToWm_;
    return AskWhenHeardUpToNow(id, time);
}

bool X11Keyboard::AskToActivateNow(QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    // Without XInput the player's turn to another program is not heard.
    if (!id || !xinput_ || !x_.Supported("_NET_ACTIVE_WINDOW") || PlayerTurnedAway()) return false;
    return AskWhenHeardUpToNow(id, std::nullopt);
}

// A property of the window appended nothing: the server reports the change
// with its time, after every event it sent the game before (ICCCM's way to a
// timestamp). The request is sent then (PropertyChanged), unless the
// player's click on another program was among those events: what the game
// read of the desktop meanwhile (the active window) may be newer than what
// it has heard of the player's input.
bool X11Keyboard::AskWhenHeardUpToNow(xcb_window_t id, std::optional<uint32_t> time) {
    if (stamp_ == XCB_ATOM_NONE) stamp_ = x_.Atom("_QUORVANE_TIME_STAMP");
    if (stamp_ == XCB_ATOM_NONE) {
        if (!time) return false;
        x_.AskWindowManager(id, activeWindow_, {1, *time, XCB_WINDOW_NONE});
        return true;
    }
    xcb_change_property(c_, XCB_PROP_MODE_APPEND, id, stamp_, XCB_ATOM_INTEGER, 8, 0, nullptr);
    xcb_flush(c_);
    stamping_[id] = time;
    return true;
}

void X11Keyboard::AskStamped(const xcb_property_notify_event_t& notify) {
    const auto asked = stamping_.find(notify.window);
    if (asked == stamping_.end()) return;
    const bool now = !asked->second;
    const uint32_t time = asked->second.value_or(notify.time);
    stamping_.erase(asked);
    const QWidget* window = WindowOf(notify.window);
    if (!window || !window->isVisible() || PlayerTurnedAway()) return;
    // Asked again at the server's time, which no window manager weighs
    // against the player's input: not once the player's latest press went
    // elsewhere, though the window manager named a game window active
    // after it (a request of the game's granted a moment after the press).
    if (now && pressedAnywhere_ != XCB_CURRENT_TIME &&
        (pressedOnGame_ == XCB_CURRENT_TIME || LaterTime(pressedAnywhere_, pressedOnGame_)))
        return;
    x_.AskWindowManager(notify.window, activeWindow_, {1, time, XCB_WINDOW_NONE});
}

}  // namespace q::x11

#endif
