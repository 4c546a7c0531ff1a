// The window manager on an X server: input shapes. A shaped window of the
// game takes the player's clicks only where it shows (X's SHAPE extension,
// its input region), not over the whole rectangle Qt leaves it.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QObject>
#include <QWidget>
#include <unordered_set>
#include <xcb/xcb.h>

#include "qt/desktop/X11Connection.h"

namespace q::x11 {

class X11InputShape final : public QObject {
public:
    explicit X11InputShape(X11Connection& x);

    // As the window manager is asked it (WindowManager.h).
    void ShapeToMask(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sets the input shape of the window's native window, if it has one,
    // from its bounding shape; where it has no mask, gives it back the
    // server's default (the whole window, however it is resized).
    void Apply(const QWidget& window);

    xcb_connection_t* c_;
    bool shapes_;  // the server has the SHAPE extension
    // The windows asked for, watched for their showings.
    std::unordered_set<const QObject*> watched_;
};

}  // namespace q::x11

#endif
