// The window manager on an X server (X11WindowManager.cpp, X11WorkArea.cpp):
// the class the two files share. Only those two include it.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)


#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "qt/MonitorWorkArea.h"
#include "qt/WindowManager.h"
#include "qt/X11Connection.h"
#include "qt/X11Keyboard.h"
#include "qt/X11Launch.h"

namespace q::x11 {

class X11WindowManager final : public WindowManager, public QAbstractNativeEventFilter {
public:
    explicit X11WindowManager(xcb_connection_t* c) : x_(c), c_(c), root_(x_.Root()) {
        state_ = x_.Atom("_NET_WM_STATE");
        skipTaskbar_ = x_.Atom("_NET_WM_STATE_SKIP_TASKBAR");
        skipPager_ = x_.Atom("_NET_WM_STATE_SKIP_PAGER");
        above_ = x_.Atom("_NET_WM_STATE_ABOVE");
        clients_ = x_.Atom("_NET_CLIENT_LIST");
        workArea_ = x_.Atom("_NET_WORKAREA");
        strutPartial_ = x_.Atom("_NET_WM_STRUT_PARTIAL");
        strut_ = x_.Atom("_NET_WM_STRUT");
        protocols_ = x_.Atom("WM_PROTOCOLS");
        activeWindow_ = x_.Atom("_NET_ACTIVE_WINDOW");
        wmState_ = x_.Atom("WM_STATE");
        HearWindowsChange();
        if (qApp) qApp->installNativeEventFilter(this);
        if (qGuiApp)
            connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                // Once the game's active window is known, not while it is being set.
                if (state == Qt::ApplicationActive) QTimer::singleShot(0, this, [this] { PayOwedRaises(); });
            });
    }

    void SetSkipTaskbar(QWidget& window, bool skip) override;
    void SetOwner(QWidget& window, QWidget* owner) override;
    void LeaveFrameSync(QWidget& window) override;
    void Launched(const Launch& launch) override { launch_.Launched(launch); }
    void MapAsLaunched(QWidget& window) override { launch_.MapAsLaunched(window); }
    void EndLaunch() override { launch_.EndLaunch(); }
    bool MapsWithoutFocus() override { return keyboard_.MapsWithoutFocus(); }
    bool NamedActive(const QWidget& window) override { return keyboard_.NamedActive(window); }
    std::optional<bool> GameActive() override { return keyboard_.GameActive(); }
    bool AskToActivate(QWidget& window, unsigned long userTime) override {
        return keyboard_.AskToActivate(window, userTime);
    }
    bool AskToActivateNow(QWidget& window) override { return keyboard_.AskToActivateNow(window); }
    bool PlayerTurnedAway() override { return keyboard_.PlayerTurnedAway(); }
    void AfterWithdrawn(QWidget& window, std::function<void()> then) override;
    bool RaiseAboveOthers(QWidget& window) override;
    bool Restack(QWidget& window) override;
    void KeepInFront(QWidget& window, std::function<bool(const QWidget&)> over,
                     std::function<void()> restacked) override;
    QPoint Place(const QWidget& window) override;
    bool Composited() override;
    std::optional<QRect> PrimaryWorkArea() override;
    void KeepFootOnWorkArea(QWidget& window) override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

private:
    void KeepState(xcb_window_t id);
    void WriteOwner(const QWidget& window, const QWidget* owner);
    void KeepOwners(xcb_window_t mapped);
    void HearWindowsChange();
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
    // Whether an event is one of those the game chose itself on the root
    // (the changes of its children), which the toolkit never asked for.
    bool ChildOfRootChanged(const xcb_generic_event_t& event) const;
    void PayOwedRaises();
    // Restacks each window kept in front that one of the windows it is kept
    // over lies over now.
    void KeepFront();
    std::vector<xcb_window_t> PanelCandidates();
    std::optional<QRect> MonitorWorkAreaOnX(const QRect& monitor);
    std::optional<QRect> OnlyMonitorWorkAreaOnX(const QRect& monitor);

    // What the game has read of the desktop's windows, kept until the X
    // server tells of a change: their rectangles until any window on the
    // root, or one of the game's, is mapped, unmapped, moved, resized,
    // restacked or destroyed.
    // A game window's rectangle on the screen.
    std::unordered_map<xcb_window_t, QRect> ours_;
    // Another program's window: its rectangle on the screen, or none for a
    // panel or the desktop.
    std::unordered_map<xcb_window_t, std::optional<QRect>> others_;
    // Whether the game chose the changes of the root's children itself,
    // which bring the requests sent to the window manager too (of these
    // types), and none of which the toolkit asked for.
    bool ownSubstructure_ = false;
    std::vector<xcb_atom_t> toWindowManager_;

    X11Connection x_;
    xcb_connection_t* c_;
    xcb_window_t root_;
    X11Launch launch_{x_};
    X11Keyboard keyboard_{x_};
    xcb_atom_t state_, skipTaskbar_, skipPager_, above_, clients_, workArea_, strutPartial_, strut_, protocols_;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    // The windows the game keeps off the taskbar.
    std::unordered_set<const QObject*> offTaskbar_;
    // The game's windows that belong to its window on the taskbar, each with
    // that window (SetOwner).
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> owned_;
    // The refused state of each window last answered by asking again.
    std::unordered_map<xcb_window_t, std::vector<xcb_atom_t>> askedAt_;
    // The windows withdrawn that wait for the window manager to let them go,
    // and what is done then.
    struct Withdrawal {
        uint64_t serial;
        xcb_window_t id;
        std::function<void()> then;
    };
    std::vector<Withdrawal> withdrawals_;
    uint64_t withdrawalsAsked_ = 0;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    bool LetGo(xcb_window_t id);
    void Withdrawn(const std::function<bool(const Withdrawal&)>& which);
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
    // The other programs' windows the last reading of the work area looked
    // at, told to report changes of their properties: a panel may set its
    // strut only after the window manager has listed it.
    std::set<xcb_window_t> watched_;
    // The primary monitor's work area as last read, in both pixels, and the
    // monitor as Qt shows it: where a window's foot on it lies on the screen.
    struct Foot {
        QRect area, areaOnX, logical;
        double scale = 1;
    };
    std::optional<Foot> foot_;
};

}  // namespace q::x11

#endif
