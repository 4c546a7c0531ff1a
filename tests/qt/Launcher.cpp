// A desktop's launcher as the launched program meets it (the startup
// notification of freedesktop.org), for the desktop tests: it announces a
// launch ("new:") stamped with the X server's time now, as a menu does at
// the player's click, prints the launch's ID for the program it starts to
// be given in DESKTOP_STARTUP_ID, then prints "completed" and ends once a
// program has completed that launch ("remove:" of its ID). A window manager
// that keeps a launch's windows apart (KWin, mutter) hears the announcement
// as it would from the desktop's own launcher. With --listen it announces
// nothing: once it prints "listening" it prints each message to launchers
// it hears ("new: ID=...", "remove: ID=..."), a line each, whoever sends
// it, until it is ended.
//   quorvane-launcher NAME
//   quorvane-launcher --listen
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

namespace {

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A message to every launcher and window manager: client messages of 20
// bytes to the root, the first of one type and the rest of another, the
// message's closing NUL in the last.
void Tell(xcb_connection_t* c, xcb_window_t root, xcb_window_t from, xcb_atom_t begin, xcb_atom_t more,
          const std::string& message) {
    xcb_client_message_event_t part{};
    part.response_type = XCB_CLIENT_MESSAGE;
    part.format = 8;
    part.window = from;
    const size_t length = message.size() + 1;
    for (size_t sent = 0; sent < length; sent += 20) {
        part.type = sent == 0 ? begin : more;
        std::fill(std::begin(part.data.data8), std::end(part.data.data8), 0);
        std::copy_n(message.c_str() + sent, std::min<size_t>(20, length - sent), part.data.data8);
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&part));
    }
    xcb_flush(c);
}

// Each message to launchers heard, whole, told to `heard` until it answers
// false: its parts come from one window each, a new message begins with
// the first type, and the part with the closing NUL ends it.
template <class Heard>
void Listen(xcb_connection_t* c, xcb_atom_t begin, xcb_atom_t more, Heard heard) {
    std::map<xcb_window_t, std::string> messages;
    bool more_to_hear = true;
    while (more_to_hear) {
        xcb_generic_event_t* event = xcb_wait_for_event(c);
        if (!event) break;
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            const auto* part = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (part->format == 8 && (part->type == begin || part->type == more)) {
                std::string& message = messages[part->window];
                if (part->type == begin) message.clear();
                const char* bytes = reinterpret_cast<const char*>(part->data.data8);
                const size_t n = strnlen(bytes, 20);
                message.append(bytes, n);
                if (n < 20) {
                    more_to_hear = heard(message);
                    messages.erase(part->window);
                }
            }
        }
        free(event);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: quorvane-launcher NAME | --listen\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "quorvane-launcher: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t begin = Intern(c, "_NET_STARTUP_INFO_BEGIN"), more = Intern(c, "_NET_STARTUP_INFO");
    if (strcmp(argv[1], "--listen") == 0) {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_void_cookie_t selected = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &events);
        free(xcb_request_check(c, selected));
        printf("listening\n");
        fflush(stdout);
        Listen(c, begin, more, [](const std::string& message) {
            printf("%s\n", message.c_str());
            fflush(stdout);
            return true;
        });
        xcb_disconnect(c);
        return 0;
    }
    // The launch's time: the server's now, told with a property appended
    // nothing on a window of the launcher's.
    const xcb_window_t own = xcb_generate_id(c);
    uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, own, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // The messages to launchers go to the root, with the mask of a property change.
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, own, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    uint32_t time = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        const bool told = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && notify->window == own;
        if (told) time = notify->time;
        free(event);
        if (told) break;
    }
    const std::string id = "quorvane-launcher-" + std::to_string(getpid()) + "-0_TIME" + std::to_string(time);
    Tell(c, root, own, begin, more,
         "new: ID=" + id + " NAME=" + argv[1] + " SCREEN=0 TIMESTAMP=" + std::to_string(time));
    printf("%s\n", id.c_str());
    fflush(stdout);
    Listen(c, begin, more, [&id](const std::string& message) {
        if (message.rfind("remove:", 0) != 0 || message.find("ID=" + id) == std::string::npos) return true;
        printf("completed\n");
        fflush(stdout);
        return false;
    });
    xcb_disconnect(c);
    return 0;
}
