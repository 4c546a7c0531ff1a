// The window manager on an X server: what its parts share. The toolkit's
// connection, the atoms interned on it, the lists the window manager keeps
// on the root window, and the helpers every part uses. Only the parts
// include it.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>
#include <xcb/xcb.h>

namespace q::x11 {

// The X window a top-level widget shows in now, or 0 before it has one.
// Qt makes a window anew, under another id, when it is shown again after
// its always-on-top flag changed: the widget's own winId() is then the old one.
inline xcb_window_t NativeOf(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return native && native->handle() ? xcb_window_t(native->winId()) : 0;
}

// The top-level widget showing in an X window; none for no window (the
// root naming no window active), which a widget not yet shown would match.
inline QWidget* WindowOf(xcb_window_t id) {
    if (id == XCB_WINDOW_NONE) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (NativeOf(*w) == id) return w;
    return nullptr;
}

// Whether X server time `a` is later than `b`: the server's clock wraps
// round after 49 days.
inline bool LaterTime(uint32_t a, uint32_t b) { return int32_t(a - b) > 0; }
inline bool IsWheel(uint32_t button) { return button >= 4 && button <= 7; }

// What the game's shown top-level windows make of a point on the screen,
// in the X server's pixels, as Qt records where they stand and where they
// take clicks (their masks): whether one of them takes a click there, and
// whether one stands there see-through (its mask leaves the point out).
struct GameWindowsAt {
    bool takes = false, seeThrough = false;
};
GameWindowsAt GameWindowsAtPoint(int rootX, int rootY);

// XInput's major opcode on the connection, 0 where the server has none.
uint8_t XInputOpcode(xcb_connection_t* c);
// The event as XInput 2's event of TYPE (XCB_INPUT_BUTTON_PRESS, ...), or
// null where it is another; XINPUT is XInput's major opcode.
template <typename Event>
const Event* XInputEventOf(const xcb_generic_event_t& event, uint8_t xinput, uint16_t type) {
    if (!xinput || (event.response_type & 0x7F) != XCB_GE_GENERIC) return nullptr;
    const auto& ge = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    return ge.extension == xinput && ge.event_type == type ? reinterpret_cast<const Event*>(&event) : nullptr;
}

// The atom of that name on the connection (XCB_ATOM_NONE where the server
// gives none).
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name);

// A program's window among those the window manager manages, on any
// connection (the game's, or one of a thread's own): the atoms interned on
// it that tell one.
struct ProgramAtoms {
    xcb_atom_t wmState, type, desktop;  // WM_STATE, _NET_WM_WINDOW_TYPE(_DESKTOP)
    static ProgramAtoms On(xcb_connection_t* c) {
        return {InternAtom(c, "WM_STATE"), InternAtom(c, "_NET_WM_WINDOW_TYPE"),
                InternAtom(c, "_NET_WM_WINDOW_TYPE_DESKTOP")};
    }
};
// Whether the window is a program's the window manager manages (it carries
// ICCCM's WM_STATE), and not the desktop's own (EWMH's desktop window,
// which stands for the empty desktop).
bool IsProgram(xcb_connection_t* c, const ProgramAtoms& atoms, xcb_window_t window);
// The program under the pointer, as the X server routes a click there (by
// the windows' input shapes): down the windows under it (a frame, the
// program's window in it, ...) to the first that is a program's; 0 for
// none.
xcb_window_t ProgramUnderPointer(xcb_connection_t* c, xcb_window_t root, const ProgramAtoms& atoms);

class X11Connection {
public:
    explicit X11Connection(xcb_connection_t* c);
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Connection() const { return c_; }
    xcb_window_t Root() const { return root_; }

    // An atom, interned once for as long as the connection lasts.
    xcb_atom_t Atom(const char* name);
    // A property of 32-bit values of the given type, or none (a window gone
    // meanwhile answers with an error, taken here rather than left for the
    // toolkit to report).
    std::vector<uint32_t> Values(xcb_get_property_cookie_t cookie, xcb_atom_t type);
    std::vector<uint32_t> Property(xcb_window_t id, xcb_atom_t property, xcb_atom_t type, uint32_t most = 4096) {
        return Values(xcb_get_property(c_, 0, id, property, type, 0, most), type);
    }
    // A list the window manager keeps on the root window (what it supports,
    // its stacking order): read when first asked for, and kept until the
    // root's property changes (RootChanged).
    const std::vector<uint32_t>& RootList(const char* name, xcb_atom_t type);
    bool Supported(const char* name);
    // Whether the root's list of a property is kept; and keeping one read
    // together with other requests.
    bool RootListKept(xcb_atom_t property) const { return rootLists_.count(property) != 0; }
    void KeepRootList(xcb_atom_t property, std::vector<uint32_t> values);
    // A property of the root changed: its list is read again when next
    // asked for.
    void RootChanged(xcb_atom_t property);
    // A request to the window manager about a client window: a client
    // message of the given type sent to the root window.
    void AskWindowManager(xcb_window_t id, xcb_atom_t type, std::initializer_list<uint32_t> data);

private:
    // Those the game reads or asks with, all at once.
    void InternAtoms();

    xcb_connection_t* c_;
    xcb_window_t root_;
    std::unordered_map<std::string, xcb_atom_t> atoms_;
    // What the game has read of the root's lists, by property, kept until
    // the X server tells of a change of the property (all of them when
    // another window manager takes over).
    std::unordered_map<xcb_atom_t, std::vector<uint32_t>> rootLists_;
};

}  // namespace q::x11

#endif
