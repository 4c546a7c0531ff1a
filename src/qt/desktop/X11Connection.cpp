// The window manager on an X server: the connection, atoms and root lists
// its parts share.
#include "qt/desktop/X11Connection.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xinput.h>

namespace q::x11 {

// The root is the first screen's, as the connection setup lists it. InternAtoms runs at once, so
// the atoms the parts name are known before Atom is first asked.
X11Connection::X11Connection(xcb_connection_t* c) : c_(c), root_(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root) {
    InternAtoms();
}

// xcb keeps the extension's data for the connection, so only the first call may wait on the
// server. The 0 for a missing extension makes XInputEventOf match no event.
uint8_t XInputOpcode(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c, &xcb_input_id);
    return xi && xi->present ? xi->major_opcode : 0;
}

// With only_if_exists 0 the server makes the atom if it has none by that name. A failed request
// gives XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Only a real atom is kept, so a name the server failed to intern is asked again next time rather
// than remembered as none.
xcb_atom_t X11Connection::Atom(const char* name) {
    if (const auto known = atoms_.find(name); known != atoms_.end()) return known->second;
    const xcb_atom_t atom = InternAtom(c_, name);
    if (atom != XCB_ATOM_NONE) atoms_.emplace(name, atom);
    return atom;
}

void X11Connection::InternAtoms() {
    static constexpr const char* names[] = {
        "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE",
        "_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING", "_NET_WORKAREA", "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT",
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "_NET_ACTIVE_WINDOW", "WM_STATE", "_NET_SUPPORTED",
        "_NET_SUPPORTING_WM_CHECK", "_NET_RESTACK_WINDOW", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK",
        "_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_USER_TIME", "_NET_CLOSE_WINDOW", "_NET_MOVERESIZE_WINDOW",
        "_NET_WM_MOVERESIZE", "_NET_REQUEST_FRAME_EXTENTS", "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP",
        "_NET_NUMBER_OF_DESKTOPS", "_NET_SHOWING_DESKTOP", "_NET_WM_FULLSCREEN_MONITORS", "WM_CHANGE_STATE",
        "_KDE_WM_CHANGE_STATE", "_QUORVANE_TIME_STAMP"};
    // Every request is sent before any reply is awaited, so the whole list costs one round trip,
    // not one per name. Replies are matched to names by their index.
    std::vector<xcb_intern_atom_cookie_t> asked;
    for (const char* name : names) asked.push_back(xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name));
    for (size_t i = 0; i < asked.size(); ++i) {
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c_, asked[i], nullptr)) {
            if (reply->atom != XCB_ATOM_NONE) atoms_.emplace(names[i], reply->atom);
            free(reply);
        }
    }
}

// A missing property, one of another type or format, or an error each give an empty list. The
// value length is in bytes: a 12-byte reply gives three values. The error is freed here so it goes
// to no one else.
std::vector<uint32_t> X11Connection::Values(xcb_get_property_cookie_t cookie, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_generic_error_t* error = nullptr;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c_, cookie, &error)) {
        if (reply->format == 32 && reply->type == type) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    free(error);
    return values;
}

// An empty list is kept too, until RootChanged. The reference points into rootLists_:
// RootChanged's erase or clear of that property leaves it dangling, so it is not to be held across
// events.
const std::vector<uint32_t>& X11Connection::RootList(const char* name, xcb_atom_t type) {
    const xcb_atom_t property = Atom(name);
    if (const auto known = rootLists_.find(property); known != rootLists_.end()) return known->second;
    return rootLists_.emplace(property, Property(root_, property, type)).first->second;
}

// emplace leaves a list already kept for the property as it is; only an absent one is stored.
void X11Connection::KeepRootList(xcb_atom_t property, std::vector<uint32_t> values) {
    rootLists_.emplace(property, std::move(values));
}

void X11Connection::RootChanged(xcb_atom_t property) {
    // Another window manager: what it supports and lists is its own.
    if (property == Atom("_NET_SUPPORTING_WM_CHECK")) rootLists_.clear();
    else rootLists_.erase(property);
}

bool X11Connection::Supported(const char* name) {
    const std::vector<uint32_t>& supported = RootList("_NET_SUPPORTED", XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), Atom(name)) != supported.end();
}

void X11Connection::AskWindowManager(xcb_window_t id, xcb_atom_t type, std::initializer_list<uint32_t> data) {
    // Value-initialised, so data words not given are sent as 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    // Sent to the root with the substructure masks, where the window manager listens, not to the
    // client window. The flush sends it now rather than at the toolkit's next flush.
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c_);
}

// Frames are in the toolkit's pixels and scaled by each window's ratio to meet root pixels. At
// ratio 1.5, a frame at x 100, width 200, spans root x 150 to 450; root x 300 maps back to 200.
// Overlapping windows can set both flags.
GameWindowsAt GameWindowsAtPoint(int rootX, int rootY) {
    GameWindowsAt at;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        const qreal r = w->devicePixelRatioF();
        const QRect g = w->frameGeometry();
        if (!QRectF(g.x() * r, g.y() * r, g.width() * r, g.height() * r).contains(rootX, rootY)) continue;
        const QPoint inside = w->mapFromGlobal(QPointF(rootX / r, rootY / r)).toPoint();
        // An empty mask means the whole window takes clicks.
        if (w->mask().isEmpty() || w->mask().contains(inside)) at.takes = true;
        else at.seeThrough = true;
    }
    return at;
}

bool IsProgram(xcb_connection_t* c, const ProgramAtoms& atoms, xcb_window_t window) {
    xcb_get_property_reply_t* state = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atoms.wmState, atoms.wmState, 0, 1), nullptr);
    const bool managed = state && state->type == atoms.wmState;
    free(state);
    if (!managed) return false;
    xcb_get_property_reply_t* type =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atoms.type, XCB_ATOM_ATOM, 0, 16), nullptr);
    bool desktop = false;
    if (type && type->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(type));
        const int n = xcb_get_property_value_length(type) / 4;
        desktop = std::find(values, values + n, atoms.desktop) != values + n;
    }
    free(type);
    return !desktop;
}

// Each pointer query names the child of `under` that holds the pointer. A frame carries no
// WM_STATE, but the program's window inside it does, so the walk goes down. It stops at 8 levels,
// or where no child holds the pointer, with 0.
xcb_window_t ProgramUnderPointer(xcb_connection_t* c, xcb_window_t root, const ProgramAtoms& atoms) {
    xcb_window_t under = root;
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, under), nullptr);
        const xcb_window_t child = pointer ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
        free(pointer);
        if (child == XCB_WINDOW_NONE) return 0;
        if (IsProgram(c, atoms, child)) return child;
        under = child;
    }
    return 0;
}

}  // namespace q::x11

#endif
