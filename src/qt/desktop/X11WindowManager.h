// The window manager on an X server, in parts: the launch (X11Launch.h),
// the keyboard (X11Keyboard.h), stacking (X11Stacking.h), the windows'
// input shapes (X11InputShape.h) and the keyboard at a click through them
// (X11ClickThrough.h), on the connection they share
// (X11Connection.h). The class here answers the
// interface, handing the parts what is theirs, reads the X server's events
// for them all, and keeps the rest itself: the taskbar and the states,
// withdrawing, places and the compositor (X11WindowManager.cpp), and the
// work area (X11WorkArea.cpp). Only those two files include it.
#pragma once

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)


#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include "qt/desktop/MonitorWorkArea.h"
#include "qt/desktop/WindowManager.h"
#include "qt/desktop/X11ClickThrough.h"
#include "qt/desktop/X11Connection.h"
#include "qt/desktop/X11FocusProxy.h"
#include "qt/desktop/X11Fullscreen.h"
#include "qt/desktop/X11InputShape.h"
#include "qt/desktop/X11Keyboard.h"
#include "qt/desktop/X11Launch.h"
#include "qt/desktop/X11Stacking.h"

namespace q::x11 {

class X11WindowManager final : public WindowManager, public QAbstractNativeEventFilter {
public:
    explicit X11WindowManager(xcb_connection_t* c) : x_(c), c_(c), root_(x_.Root()) {
        state_ = x_.Atom("_NET_WM_STATE");
        activeWindow_ = x_.Atom("_NET_ACTIVE_WINDOW");
        skipTaskbar_ = x_.Atom("_NET_WM_STATE_SKIP_TASKBAR");
        skipPager_ = x_.Atom("_NET_WM_STATE_SKIP_PAGER");
        above_ = x_.Atom("_NET_WM_STATE_ABOVE");
        clients_ = x_.Atom("_NET_CLIENT_LIST");
        workArea_ = x_.Atom("_NET_WORKAREA");
        currentDesktop_ = x_.Atom("_NET_CURRENT_DESKTOP");
        strutPartial_ = x_.Atom("_NET_WM_STRUT_PARTIAL");
        strut_ = x_.Atom("_NET_WM_STRUT");
        // The root's children's changes come on the lift's own connection.
        stacking_.AlsoTell([this](const xcb_generic_event_t& event) { fullscreen_.Heard(event); });
        protocols_ = x_.Atom("WM_PROTOCOLS");
        wmState_ = x_.Atom("WM_STATE");
        if (qApp) qApp->installNativeEventFilter(this);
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
    bool FocusPastWindowManager(QWidget& window) override;
    void BeforeMapWithoutFocus(QWidget& window) override;
    void KeptAboveChanged(QWidget&) override { fullscreen_.Changed(); }
    void AfterWithdrawn(QWidget& window, std::function<void()> then) override;
    bool RaiseAboveOthers(QWidget& window) override { return stacking_.RaiseAboveOthers(window); }
    bool Restack(QWidget& window) override { return stacking_.Restack(window); }
    void KeepInFront(QWidget& window, std::function<bool(const QWidget&)> over,
                     std::function<void()> restacked) override {
        stacking_.KeepInFront(window, std::move(over), std::move(restacked));
    }
    void ShapeInputToMask(QWidget& window) override { inputShape_.ShapeToMask(window); }
    QPoint Place(const QWidget& window) override;
    bool Composited() override;
    bool ClicksPassManagedShapes() override;
    std::optional<QRect> PrimaryWorkArea() override;
    void KeepFootOnWorkArea(QWidget& window) override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

private:
    void KeepState(xcb_window_t id);
    bool AnnouncesUnfocusedMaps();
    void OfferTakeFocusWithInput(xcb_window_t id);
    void WriteOwner(const QWidget& window, const QWidget* owner);
    void KeepOwners(xcb_window_t mapped);
    std::vector<xcb_window_t> PanelCandidates();
    std::vector<xcb_window_t> ShownChildren(const std::vector<xcb_window_t>& parents, size_t most);
    std::optional<QRect> PublishedWorkAreaOnX(const QRect& monitor);
    std::optional<QRect> MonitorWorkAreaOnX(const QRect& monitor);
    std::optional<QRect> OnlyMonitorWorkAreaOnX(const QRect& monitor);
    std::optional<QRect> DesktopWorkAreaOnX(const QRect& monitor);
    std::string WindowManagerName();
    bool OnXWayland();
    bool FocusesOnlyManaged();

    X11Connection x_;
    xcb_connection_t* c_;
    xcb_window_t root_;
    X11Keyboard keyboard_{x_};
    X11Launch launch_{x_, keyboard_};
    X11Stacking stacking_{x_, keyboard_};
    X11InputShape inputShape_{x_};
    X11ClickThrough clickThrough_{x_};
    X11FocusProxy focusProxy_{x_};
    X11Fullscreen fullscreen_{x_};
    std::optional<bool> focusesOnlyManaged_;
    xcb_atom_t state_, skipTaskbar_, skipPager_, above_, clients_, workArea_, currentDesktop_, strutPartial_, strut_;
    xcb_atom_t protocols_, activeWindow_;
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
    // The windows mapped taking no input at all (BeforeMapWithoutFocus),
    // offered WM_TAKE_FOCUS again once they take input.
    std::unordered_set<xcb_window_t> takeFocusOwed_;
    std::optional<bool> announcesUnfocusedMaps_;
    bool LetGo(xcb_window_t id);
    void Withdrawn(const std::function<bool(const Withdrawal&)>& which);
    // The other programs' windows the last reading of the work area looked
    // at, told to report changes of their properties: a panel may set its
    // strut only after the window manager has listed it.
    std::set<xcb_window_t> watched_;
    // The root's property of each monitor's work area on the current
    // desktop, where the window manager publishes one.
    xcb_atom_t monitorWorkAreas_ = XCB_ATOM_NONE;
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
