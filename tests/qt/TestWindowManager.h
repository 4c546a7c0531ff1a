// Just as much of a window manager as a test needs, on a connection of its
// own and without frames. A test's own derives from it and takes the events
// it cares about through the hooks; the rest it handles as a plain window
// manager would: a window mapped where it asks to be mapped, placed where it
// asks to be placed. Made before the application, which reads what the
// window manager supports as it starts.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace q::test {

class TestWindowManager {
public:
    // Manage: it takes the root's window management (the map and configure
    // requests of the other clients come to it), or ends the test program
    // where another window manager has it. Watch: it only hears what happens
    // to the root's children and the requests sent to the root.
    enum class Role { Manage, Watch };

    TestWindowManager(Role role, std::initializer_list<const char*> supported)
        : c_(xcb_connect(nullptr, nullptr)), root_(xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root) {
        const std::uint32_t mask = role == Role::Manage
                                       ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
                                       : XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t took = xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* e = xcb_request_check(c_, took)) {
            std::free(e);
            std::fprintf(stderr, "another window manager runs on the display\n");
            std::abort();
        }
        std::vector<xcb_atom_t> atoms;
        for (const char* name : supported) atoms.push_back(Atom(name));
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            std::uint32_t(atoms.size()), atoms.data());
        xcb_flush(c_);
    }
    virtual ~TestWindowManager() { xcb_disconnect(c_); }
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    // Handles what has come.
    void Handle() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const bool sent = e->response_type & 0x80;
            switch (e->response_type & 0x7F) {
                case XCB_MAP_REQUEST: MapRequested(reinterpret_cast<xcb_map_request_event_t*>(e)->window); break;
                case XCB_CONFIGURE_REQUEST:
                    ConfigureRequested(*reinterpret_cast<xcb_configure_request_event_t*>(e));
                    break;
                case XCB_UNMAP_NOTIFY: Unmapped(reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window, sent); break;
                case XCB_CLIENT_MESSAGE: Message(*reinterpret_cast<xcb_client_message_event_t*>(e)); break;
                case XCB_BUTTON_PRESS: Pressed(*reinterpret_cast<xcb_button_press_event_t*>(e)); break;
                case XCB_DESTROY_NOTIFY: Destroyed(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window); break;
                default: break;
            }
            std::free(e);
        }
        xcb_flush(c_);
    }
    // Handles its events and the program's own until `done` holds, `ms` at
    // most; whether it does.
    template <class F>
    bool Until(F done, int ms = 5000) {
        return QTest::qWaitFor(
            [&] {
                Handle();
                return done();
            },
            ms);
    }
    // Handles its events and the program's own for `ms`.
    void HandleFor(int ms) { (void)Until([] { return false; }, ms); }
    // Has done all it was asked, and the program has had every event that
    // brought; with the program's connection, after a round trip on it too.
    void Settle(xcb_connection_t* program = nullptr) {
        for (int i = 0; i < 5; ++i) {
            Handle();
            Sync();
            Handle();
            if (program) std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    // Reads every event the server sent it before now.
    void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    // The window with the keyboard, and the one the root names active.
    xcb_window_t Focus() {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_NONE);
        std::free(reply);
        return focus;
    }
    xcb_window_t Active() {
        const std::vector<std::uint32_t> active = Values(root_, Atom("_NET_ACTIVE_WINDOW"));
        return active.empty() ? xcb_window_t(XCB_NONE) : active.front();
    }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    // A property's 32-bit values, none when it is missing.
    std::vector<std::uint32_t> Values(xcb_window_t w, xcb_atom_t property) {
        std::vector<std::uint32_t> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

protected:
    // What it does with each kind of event.
    virtual void MapRequested(xcb_window_t w) { Map(w); }
    virtual void ConfigureRequested(const xcb_configure_request_event_t& r) {
        std::vector<std::uint32_t> values;
        const std::uint16_t mask = r.value_mask & ~(XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE);
        if (mask & XCB_CONFIG_WINDOW_X) values.push_back(std::uint32_t(r.x));
        if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(std::uint32_t(r.y));
        if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(r.width);
        if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(r.height);
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(r.border_width);
        xcb_configure_window(c_, r.window, mask, values.data());
    }
    // `sent`: an unmap the client sent the root as it withdraws the window
    // (ICCCM), not the server's.
    virtual void Unmapped(xcb_window_t, bool /*sent*/) {}
    virtual void Message(const xcb_client_message_event_t&) {}
    virtual void Pressed(const xcb_button_press_event_t&) {}
    virtual void Destroyed(xcb_window_t) {}

    // Maps the window, in NormalState.
    void Map(xcb_window_t w) {
        xcb_map_window(c_, w);
        SetWmState(w, 1);
    }
    // WM_STATE: 0 withdrawn, 1 normal, 3 iconic.
    void SetWmState(xcb_window_t w, std::uint32_t state) {
        const xcb_atom_t wmState = Atom("WM_STATE");
        const std::uint32_t value[] = {state, XCB_NONE};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, wmState, wmState, 32, 2, value);
    }
    // Whether the window takes part in the WM_PROTOCOLS protocol named.
    bool Speaks(xcb_window_t w, xcb_atom_t protocol) {
        const std::vector<std::uint32_t> protocols = Values(w, Atom("WM_PROTOCOLS"));
        return std::find(protocols.begin(), protocols.end(), protocol) != protocols.end();
    }
    // Sends the window a WM_PROTOCOLS message of the protocol named.
    void Send(xcb_window_t w, xcb_atom_t protocol, std::uint32_t argument = 0) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = Atom("WM_PROTOCOLS");
        m.data.data32[0] = protocol;
        m.data.data32[1] = XCB_CURRENT_TIME;
        m.data.data32[2] = argument;
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(c_);
    }

    xcb_connection_t* const c_;
    const xcb_window_t root_;
};

// A window manager that keeps the EWMH stacking list on the root
// (_NET_CLIENT_LIST_STACKING, bottom to top) in step with the X stacking and
// restacks a window on a pager's request (_NET_RESTACK_WINDOW), noting the
// requests. A new window is mapped on top, or just under the window with the
// keyboard where it is told one (as openbox and xfwm4 map a window that
// takes none).
class StackingWindowManager : public TestWindowManager {
public:
    StackingWindowManager() : TestWindowManager(Role::Manage, {}) { Start(true); }

    // Starts as a window manager anew (after another, or itself, ended): a
    // check window of its own, and what it supports.
    void Start(bool restacks) {
        const xcb_window_t check = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, check, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                            32, 1, &check);
        std::vector<xcb_atom_t> supported{list_, Atom("_NET_WM_STATE")};
        if (restacks) supported.push_back(restack_);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            std::uint32_t(supported.size()), supported.data());
        xcb_flush(c_);
    }

    // Another program raises its window, or the window manager does on its
    // own (as it raises a window it activates).
    void ToTop(xcb_window_t w) { Stack(w, stacking_.end()); }
    void Move(xcb_window_t w, int x, int y) {
        const std::uint32_t at[] = {std::uint32_t(x), std::uint32_t(y)};
        xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        xcb_flush(c_);
    }
    // Minimised as openbox has it: unmapped, kept in the stacking list.
    void Minimise(xcb_window_t w) {
        xcb_unmap_window(c_, w);
        xcb_flush(c_);
    }
    // Where the window stands in the stacking list, from the bottom; -1 when
    // it is not listed.
    int Place(xcb_window_t w) const {
        const auto at = std::find(stacking_.begin(), stacking_.end(), w);
        return at == stacking_.end() ? -1 : int(at - stacking_.begin());
    }

    xcb_window_t focused = 0;             // the window with the keyboard, where it matters
    std::vector<xcb_window_t> restacked;  // the windows a pager's restack was asked for

protected:
    void MapRequested(xcb_window_t w) override {
        Map(w);
        Stack(w, std::find(stacking_.begin(), stacking_.end(), focused));
    }
    void Destroyed(xcb_window_t w) override {
        std::erase(stacking_, w);
        WriteList();
    }
    void Message(const xcb_client_message_event_t& m) override {
        if (m.type != restack_) return;
        restacked.push_back(m.window);
        ToTop(m.window);
    }

private:
    // Puts the window in the stacking just under `before` (the top for the end).
    void Stack(xcb_window_t w, std::vector<xcb_window_t>::const_iterator before) {
        const xcb_window_t sibling = before == stacking_.end() ? xcb_window_t(XCB_NONE) : *before;
        if (sibling == XCB_NONE) {
            const std::uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        } else {
            const std::uint32_t below[] = {sibling, XCB_STACK_MODE_BELOW};
            xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, below);
        }
        std::erase(stacking_, w);
        stacking_.insert(sibling == XCB_NONE ? stacking_.end() : std::find(stacking_.begin(), stacking_.end(), sibling), w);
        WriteList();
    }
    void WriteList() {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, list_, XCB_ATOM_WINDOW, 32,
                            std::uint32_t(stacking_.size()), stacking_.data());
        xcb_flush(c_);
    }

    const xcb_atom_t list_ = Atom("_NET_CLIENT_LIST_STACKING"), restack_ = Atom("_NET_RESTACK_WINDOW");
    std::vector<xcb_window_t> stacking_;
};

}  // namespace q::test
