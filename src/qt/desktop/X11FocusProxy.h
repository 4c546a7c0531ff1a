// The window manager on an X server: the keyboard given to an
// override-redirect window of the game's where the window manager gives
// such windows none. sway's X window manager (wlroots', on XWayland) never
// focuses an override-redirect window, not at a click nor asked
// (_NET_ACTIVE_WINDOW), and takes back the input focus a program sets on
// one itself, unless the window it has focused is one of the same
// program's. A window it manages it floats in the middle of its work area,
// at least 75 by 50 pixels, whatever place and size the window asks. So
// the game's windows stay override-redirect there, where the game puts
// them, and the keyboard comes to them through a proxy: a managed window
// of the game's, see-through and taking no clicks, that the window manager
// focuses as it maps it, and that passes the input focus on. sway is told
// to move it off the screen then, where no click the player means for
// another program reaches it (again whenever sway brings it back), and to
// make it sticky, so that focusing it never changes the player's workspace.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <xcb/xcb.h>

#include "qt/desktop/X11Connection.h"

namespace q::x11 {

class X11FocusProxy {
public:
    explicit X11FocusProxy(X11Connection& x);
    ~X11FocusProxy();
    X11FocusProxy(const X11FocusProxy&) = delete;
    X11FocusProxy& operator=(const X11FocusProxy&) = delete;

    // Gives a shown override-redirect window the input focus: at once while
    // the window manager has the proxy focused, else once it has focused
    // the proxy, mapped (again) for it.
    void Give(QWidget& window);
    // The window manager named another active window: once it is none of
    // the game's (the player turned to another program), the proxy goes,
    // and with it the place in the middle of the screen where a click would
    // give it the focus again.
    void ActiveChanged(xcb_window_t active);
    // Every event the game reads: a press on a window of the game's while
    // the proxy shows has sway focus the proxy anew. sway gives the
    // keyboard to an override-redirect window at a click on it but goes on
    // naming focused the program it focused before; a click on a Wayland
    // program named so then leaves the keyboard with the game.
    void Heard(const xcb_generic_event_t& event);
    // The proxy's window, 0 while it has none.
    xcb_window_t Window() const;

private:
    class Proxy;
    void StowAway();
    void Moved();
    void AskSway(const std::string& command);
    void Focus();

    X11Connection& x_;
    uint8_t xinput_;  // XInput's major opcode, 0 without it
    std::unique_ptr<Proxy> proxy_;
    QPointer<QWidget> target_;
    // Whether the window manager has activated the proxy since it was last
    // shown.
    bool activated_ = false;
};

}  // namespace q::x11

#endif
