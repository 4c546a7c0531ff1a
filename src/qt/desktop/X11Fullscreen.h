// The window manager on an X server: a fullscreen program left in front of
// the game's windows that stand past the window manager (override-redirect,
// where it reads no user time: i3, fluxbox). The X server keeps such a
// window above every window it maps, whatever the window manager stacks
// there, so a program made fullscreen came up under the figures. While such
// a window is not kept above (always on top off), it is put just below a
// fullscreen program's window that overlaps it, as a window manager stacks
// an ordinary window; once that program has left the fullscreen, or gone,
// or the window is kept above again, it is raised back where it stood.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>
#include <xcb/xcb.h>

#include "qt/desktop/X11Connection.h"

namespace q::x11 {

class X11Fullscreen final : public QObject {
public:
    explicit X11Fullscreen(X11Connection& x) : x_(x), c_(x.Connection()), root_(x.Root()) {}

    // Every event the game reads: after one that tells a window on the
    // root changed (mapped, unmapped, moved, restacked), the windows are
    // looked at once the events at hand are handled, once however many came.
    void Heard(const xcb_generic_event_t& event);
    // The same after a game window was kept above or let go.
    void Changed();

private:
    struct Top {
        xcb_window_t id;
        QRect rect;
    };
    void Look();
    // The game's shown windows past the window manager (not its popups).
    static std::vector<QWidget*> OursPastTheManager();
    // The root's children that hold a program's fullscreen window, shown,
    // in the stacking order (bottom first), with where they stand.
    std::vector<Top> FullscreenTops(const std::vector<xcb_window_t>& stacking);
    xcb_window_t TopOf(xcb_window_t id);
    QRect RectOf(xcb_window_t id);
    void Stack(xcb_window_t id, xcb_window_t sibling, uint32_t mode);

    X11Connection& x_;
    xcb_connection_t* c_;
    xcb_window_t root_;
    bool lookAsked_ = false;
    // The windows put below a fullscreen program, to be raised back.
    std::vector<QPointer<QWidget>> lowered_;
};

}  // namespace q::x11

#endif
