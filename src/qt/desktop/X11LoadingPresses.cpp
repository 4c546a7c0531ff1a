// The window manager on an X server: the player's presses while the program
// loads.
#include "qt/desktop/X11LoadingPresses.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <algorithm>
#include <cstdlib>
#include <xcb/xinput.h>

#include "qt/desktop/X11Connection.h"

namespace q::x11 {
bool X11LoadingPresses::Start() {
    if (c_) return true;
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    const uint8_t xinput = xcb_connection_has_error(own) ? 0 : XInputOpcode(own);
    xcb_input_xi_query_version_reply_t* version =
        xinput ? xcb_input_xi_query_version_reply(own, xcb_input_xi_query_version(own, 2, 2), nullptr) : nullptr;
    const bool xi2 = version && version->major_version >= 2;
    free(version);
    if (!xi2) {
        xcb_disconnect(own);
        return false;
    }
    c_ = own;
    xinput_ = xinput;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    programs_ = ProgramAtoms::On(c_);
    // A window of its own, which the game's message to it ends the hearing.
    wake_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, wake_, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } presses{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
              XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_input_xi_select_events(c_, root_, 1, &presses.head);
    // Heard from here on: the server has taken the choice once it answers.
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    thread_ = std::thread([this] { Hear(); });
    return true;
}

std::vector<LoadingPress> X11LoadingPresses::Stop() {
    if (!c_) return {};
    // The message comes after every press the server had sent before it.
    xcb_client_message_event_t wake{};
    wake.response_type = XCB_CLIENT_MESSAGE;
    wake.format = 32;
    wake.window = wake_;
    wake.type = XCB_ATOM_NONE;
    xcb_send_event(c_, 0, wake_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&wake));
    xcb_flush(c_);
    thread_.join();
    xcb_disconnect(c_);
    c_ = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(heard_);
}

void X11LoadingPresses::Hear() {
    while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
        const auto* key = XInputEventOf<xcb_input_raw_key_press_event_t>(*event, xinput_, XCB_INPUT_RAW_KEY_PRESS);
        const auto* click =
            XInputEventOf<xcb_input_raw_button_press_event_t>(*event, xinput_, XCB_INPUT_RAW_BUTTON_PRESS);
        if (click && IsWheel(click->detail)) click = nullptr;
        const bool woken = (event->response_type & 0x7F) == XCB_CLIENT_MESSAGE;
        if (key || click) {
            const LoadingPress heard{key ? key->time : click->time, key ? ProgramFocused() : ProgramClicked()};
            std::lock_guard<std::mutex> lock(mutex_);
            heard_.push_back(heard);
        }
        free(event);
        if (woken) return;
    }
}

xcb_window_t X11LoadingPresses::ProgramClicked() { return ProgramUnderPointer(c_, root_, programs_); }

xcb_window_t X11LoadingPresses::ProgramFocused() {
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    xcb_window_t window = focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
    free(focus);
    // Up from the window with the keyboard (a program may hand it to a
    // window inside its own) to the program's. None, PointerRoot and the
    // root are no program's, nor the window a window manager focuses
    // where no program has the keyboard.
    for (int depth = 0; depth < 8 && window > XCB_INPUT_FOCUS_POINTER_ROOT && window != root_; ++depth) {
        if (IsProgram(c_, programs_, window)) return window;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr);
        window = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        free(tree);
    }
    return 0;
}

}  // namespace q::x11

#endif
