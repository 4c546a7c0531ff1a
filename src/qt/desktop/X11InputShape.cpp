// The window manager on an X server: a shaped window takes clicks where it
// shows.
#include "qt/desktop/X11InputShape.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QEvent>
#include <xcb/shape.h>

namespace q::x11 {

X11InputShape::X11InputShape(X11Connection& x) : c_(x.Connection()) {
    // Known already: Qt asked for the extension on this connection.
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c_, &xcb_shape_id);
    shapes_ = shape && shape->present;
}

void X11InputShape::ShapeToMask(QWidget& window) {
    // One never shaped keeps the server's default.
    if (window.mask().isEmpty() && !watched_.count(&window)) return;
    if (watched_.insert(&window).second) {
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, this, [this, gone = &window] { watched_.erase(gone); });
    }
    Apply(window);
}

// Qt sets the mask of a native window it makes (a window made anew when its
// flags changed, or once it was dropped) before the widget is told it shows,
// and maps the window after: the input shape goes with it before a window
// manager or a compositor sees the window.
bool X11InputShape::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) Apply(*static_cast<QWidget*>(watched));
    return false;
}

void X11InputShape::Apply(const QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    if (!shapes_ || id == 0) return;
    // The bounding shape as the server holds it, copied server-side: the
    // same region in the same device pixels as the mask Qt scaled and sent
    // just before on this connection.
    if (window.mask().isEmpty())
        xcb_shape_mask(c_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_PIXMAP_NONE);
    else
        xcb_shape_combine(c_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_SHAPE_SK_BOUNDING, id, 0, 0, id);
}

}  // namespace q::x11

#endif
