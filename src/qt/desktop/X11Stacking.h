// The window manager on an X server: stacking. The game's windows lifted
// over the other programs' windows that cover them, and kept in front of
// the game's own; what it reads of the desktop's windows for that, kept
// until one of them changes.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>
#include <xcb/xcb.h>

#include "qt/desktop/X11Connection.h"
#include "qt/desktop/X11Keyboard.h"

namespace q::x11 {

class X11Stacking final : public QObject {
public:
    X11Stacking(X11Connection& x, X11Keyboard& keyboard);
    ~X11Stacking() override;
    X11Stacking(const X11Stacking&) = delete;
    X11Stacking& operator=(const X11Stacking&) = delete;

    // As the window manager is asked them (WindowManager.h).
    bool RaiseAboveOthers(QWidget& window);
    bool Restack(QWidget& window);
    void KeepInFront(QWidget& window, std::function<bool(const QWidget&)> over, std::function<void()> restacked);

    // Every event the game reads: the desktop's windows are forgotten once
    // one of them changed.
    void Heard(const xcb_generic_event_t& event);
    // A property of the root changed: the active window, the window
    // manager, the stacking.
    void RootChanged(xcb_atom_t property);
    // Also tells `told` each change of the root's children it hears on its
    // own connection (X11Fullscreen looks at the fullscreen programs then).
    void AlsoTell(std::function<void(const xcb_generic_event_t&)> told) { alsoTell_ = std::move(told); }

private:
    void HearWindowsChange();
    // Reads what the connection of the root's children's changes has
    // brought, and forgets the desktop's windows if anything changed.
    void HearWatched();
    // Forgets them on any change heard.
    void Changed();
    // A window manager started, restarted in place or in another's place:
    // it makes its frames anew over every window on the screen, the game's
    // override-redirect windows too, which no window manager restacks
    // (they stood above the frames, and would stay under them). Once it has
    // settled (no window on the root changed for a moment), they are put
    // back above its frames, in their order (BackOverFrames).
    void WindowManagerStarted();
    void BackOverFrames();
    // A window's rectangle on the screen, asked with its attributes, its
    // size and its place in one go and answered after (empty for a window
    // not viewable: unmapped, minimised, gone).
    struct RectAsked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t at;
    };
    RectAsked AskRect(xcb_window_t id);
    QRect RectAnswered(const RectAsked& asked);
    // The stacking, and the screen rectangle of a game window in it, as
    // known: what is not known yet is asked, all of it before any answer
    // is awaited.
    QRect KnownRectOf(xcb_window_t id);
    bool CoveredByOthers(xcb_window_t id, const QRect& shows);
    // Forgets what the desktop's windows were like: one of them changed.
    void ForgetWindows();
    void PayOwedRaises();
    // Restacks each window kept in front that one of the windows it is kept
    // over lies over now.
    void KeepFront();

    X11Connection& x_;
    X11Keyboard& keyboard_;
    xcb_connection_t* c_;
    xcb_window_t root_;
    xcb_atom_t activeWindow_;
    // What the game has read of the desktop's windows, kept until the X
    // server tells of a change: their rectangles until any window on the
    // root, or one of the game's, is mapped, unmapped, moved, resized,
    // restacked or destroyed.
    // A game window's rectangle on the screen.
    std::unordered_map<xcb_window_t, QRect> ours_;
    // Another program's window: its rectangle on the screen, or none for a
    // panel or the desktop.
    std::unordered_map<xcb_window_t, std::optional<QRect>> others_;
    // The connection the changes of the root's children come on, none
    // where it could not be made (nothing is kept then), and its reader.
    xcb_connection_t* watch_ = nullptr;
    std::function<void(const xcb_generic_event_t&)> alsoTell_;
    QSocketNotifier* watchRead_ = nullptr;

    // The windows a raise was owed to while another program had the keyboard,
    // where no restack is offered; in the order asked: the last ends in front.
    std::vector<QPointer<QWidget>> owedRaises_;
    // The windows kept in front (KeepInFront), each with the windows it is
    // kept over and what follows a restack; looked at again once the
    // stacking has changed.
    struct InFront {
        QPointer<QWidget> window;
        std::function<bool(const QWidget&)> over;
        std::function<void()> restacked;
    };
    std::vector<InFront> inFront_;
    bool frontLookAsked_ = false;

    // While a window manager that has just started makes its frames, and
    // the wait for it to settle.
    QDeadlineTimer starting_{0};
    QTimer settled_;
};

}  // namespace q::x11

#endif
