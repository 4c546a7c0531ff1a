// The window manager on an X server: the work area the panels leave on the
// primary monitor, as the window manager publishes it for each monitor or
// for the desktop, or read from the panels' struts.
#include <QGuiApplication>
#include <string>

#include "qt/desktop/X11WindowManager.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include "qt/desktop/MonitorWorkArea.h"

namespace q::x11 {

// --- The work area --------------------------------------------------------------

// The windows that may be panels: the window manager's clients, and the
// windows shown within a few levels of the root. A window manager's own
// taskbar is no client of it, and a tiling one may keep a dock in a frame of
// its own and list it nowhere (i3 its bar). Three levels hold a client in
// its frame and in a wrapper inside that; the walk stops at a few thousand
// windows, far more than a desktop shows.
std::vector<xcb_window_t> X11WindowManager::PanelCandidates() {
    constexpr int levels = 3;
    constexpr size_t most = 4096;
    const auto listed = xcb_get_property(c_, 0, root_, clients_, XCB_ATOM_WINDOW, 0, 4096);
    std::vector<xcb_window_t> windows;
    std::vector<xcb_window_t> level{root_};
    for (int depth = 0; depth < levels && !level.empty() && windows.size() < most; ++depth) {
        level = ShownChildren(level, most - windows.size());
        windows.insert(windows.end(), level.begin(), level.end());
    }
    for (uint32_t w : x_.Values(listed, XCB_ATOM_WINDOW)) windows.push_back(w);
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    return windows;
}

// The children of the windows given that are shown (viewable: mapped, and
// their ancestors too), `most` at most. A window gone meanwhile has none.
std::vector<xcb_window_t> X11WindowManager::ShownChildren(const std::vector<xcb_window_t>& parents, size_t most) {
    std::vector<xcb_query_tree_cookie_t> trees;
    trees.reserve(parents.size());
    for (xcb_window_t w : parents) trees.push_back(xcb_query_tree(c_, w));
    std::vector<xcb_window_t> children;
    for (xcb_query_tree_cookie_t tree : trees) {
        xcb_generic_error_t* error = nullptr;
        if (xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c_, tree, &error)) {
            const xcb_window_t* ids = xcb_query_tree_children(reply);
            const size_t room = most - std::min(most, children.size());
            const size_t n = std::min(size_t(xcb_query_tree_children_length(reply)), room);
            children.insert(children.end(), ids, ids + n);
            free(reply);
        }
        free(error);
    }
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(children.size());
    for (xcb_window_t w : children) asked.push_back(xcb_get_window_attributes(c_, w));
    std::vector<xcb_window_t> shown;
    for (size_t i = 0; i < children.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c_, asked[i], &error);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) shown.push_back(children[i]);
        free(a);
        free(error);
    }
    return shown;
}

// The monitor less the panels on it, in X's pixels.
std::optional<QRect> X11WindowManager::MonitorWorkAreaOnX(const QRect& monitor) {
    // The screen as it is now: the connection's setup keeps its size at connecting.
    QSize screen;
    if (auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, root_), nullptr)) {
        screen = QSize(g->width, g->height);
        free(g);
    }
    if (screen.isEmpty()) return std::nullopt;
    const std::vector<xcb_window_t> windows = PanelCandidates();
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> asked;
    asked.reserve(windows.size());
    for (xcb_window_t w : windows)
        asked.push_back({xcb_get_property(c_, 0, w, strutPartial_, XCB_ATOM_CARDINAL, 0, 12),
                         xcb_get_property(c_, 0, w, strut_, XCB_ATOM_CARDINAL, 0, 4)});
    std::vector<PanelStrut> struts;
    for (size_t i = 0; i < windows.size(); ++i) {
        const std::vector<uint32_t> partial = x_.Values(asked[i].first, XCB_ATOM_CARDINAL);
        const std::vector<uint32_t> plain = x_.Values(asked[i].second, XCB_ATOM_CARDINAL);
        if (auto s = StrutFrom(partial, plain, screen)) struts.push_back(*s);
    }
    // A panel that sets or moves its strut: the game hears of it. The
    // game's own windows keep the event masks Qt gave them.
    std::set<xcb_window_t> own;
    for (const QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) own.insert(xcb_window_t(w->winId()));
    std::set<xcb_window_t> now;
    std::vector<xcb_void_cookie_t> told;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    for (xcb_window_t w : windows) {
        if (own.count(w)) continue;
        now.insert(w);
        if (!watched_.count(w)) told.push_back(xcb_change_window_attributes_checked(c_, w, XCB_CW_EVENT_MASK, &mask));
    }
    // A window gone meanwhile answers with an error, taken here.
    for (xcb_void_cookie_t cookie : told) free(xcb_request_check(c_, cookie));
    watched_ = std::move(now);
    // No window has a strut: the panels, if any, are no X windows (a Wayland
    // compositor's own, Plasma's panel under KWin's XWayland), and only the
    // window manager knows what they leave: the monitor's part of the
    // desktop's work area. Where panels have struts, that one area may be
    // cut by a panel on another monitor (openbox keeps the monitors' common
    // rectangle), and only the struts on this one count.
    if (struts.empty())
        if (std::optional<QRect> part = DesktopWorkAreaOnX(monitor)) return part;
    return MonitorWorkArea(monitor, screen, struts);
}

// The monitor's part of the desktop's work area (EWMH's _NET_WORKAREA, of
// the current desktop); none where the window manager writes none.
std::optional<QRect> X11WindowManager::DesktopWorkAreaOnX(const QRect& monitor) {
    const auto areas = xcb_get_property(c_, 0, root_, workArea_, XCB_ATOM_CARDINAL, 0, 4096);
    const auto current = xcb_get_property(c_, 0, root_, currentDesktop_, XCB_ATOM_CARDINAL, 0, 1);
    const std::vector<uint32_t> area = x_.Values(areas, XCB_ATOM_CARDINAL), desktop = x_.Values(current, XCB_ATOM_CARDINAL);
    return MonitorPartOfDesktopWorkArea(monitor, area, desktop.empty() ? std::nullopt : std::optional(desktop[0]));
}

// One monitor's work area where it is the only one: the desktop's work area
// on it, which also leaves out panels that are no windows of their own. A
// window manager that writes none leaves the panels' struts.
std::optional<QRect> X11WindowManager::OnlyMonitorWorkAreaOnX(const QRect& monitor) {
    if (std::optional<QRect> area = DesktopWorkAreaOnX(monitor)) return area;
    return MonitorWorkAreaOnX(monitor);
}

// Each monitor's work area, where the window manager publishes it for the
// current desktop (_GTK_WORKAREAS_D<desktop>, as mutter does and the
// desktop's toolkits read it): the primary monitor's, in X's pixels. GNOME's
// shell keeps its top bar and its dock without struts, so that only the
// window manager knows what they leave. Mutter lists _GTK_WORKAREAS among
// what it supports; the desktop's property listed itself counts too. Where
// the window manager lists neither, what one before it left on the root
// counts for nothing.
std::optional<QRect> X11WindowManager::PublishedWorkAreaOnX(const QRect& monitor) {
    const std::vector<uint32_t> desktop = x_.Property(root_, currentDesktop_, XCB_ATOM_CARDINAL, 1);
    const std::string name = "_GTK_WORKAREAS_D" + std::to_string(desktop.empty() ? 0 : desktop[0]);
    if (!x_.Supported("_GTK_WORKAREAS") && !x_.Supported(name.c_str())) return std::nullopt;
    monitorWorkAreas_ = x_.Atom(name.c_str());
    return PublishedMonitorWorkArea(monitor, x_.Property(root_, monitorWorkAreas_, XCB_ATOM_CARDINAL));
}

// Qt's available geometry on X11 is the desktop's work area on the screen,
// and only while there is one screen: with several it stays the whole
// screen, or the desktop's work area, and a screen left alone after that
// keeps it until the work area next changes. The primary monitor's own
// work area where the window manager publishes each monitor's. Elsewhere,
// with several monitors the desktop's one work area covers the whole
// screen, the monitors' common rectangle or their union depending on the
// window manager: the primary monitor less the struts of the panels on it,
// or where no panel has one, the primary's part of the desktop's.
std::optional<QRect> X11WindowManager::PrimaryWorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect logical = screen->geometry();
    const double scale = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    const QRect native = NativeMonitor(logical, scale);
    std::optional<QRect> area = PublishedWorkAreaOnX(native);
    if (!area)
        area = QGuiApplication::screens().size() > 1 ? MonitorWorkAreaOnX(native) : OnlyMonitorWorkAreaOnX(native);
    foot_.reset();
    if (!area) return screen->availableGeometry();
    const QRect inQt = WorkAreaInQtPixels(*area, logical, scale);
    foot_ = Foot{inQt, *area, logical, scale};
    return inQt;
}

// Only the row is asked for: the window keeps its size, which the toolkit
// tells the window manager to change only in steps of the rounded ratio.
void X11WindowManager::KeepFootOnWorkArea(QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    if (!foot_ || id == 0 || window.screen() != QGuiApplication::primaryScreen()) return;
    const QRect rect = window.geometry();
    const QRect x = FootOnWorkArea(rect, foot_->area, foot_->areaOnX, foot_->logical, foot_->scale);
    if (x == WindowInXPixels(rect, foot_->logical, foot_->scale)) return;
    const uint32_t top = uint32_t(x.y());
    xcb_configure_window(c_, id, XCB_CONFIG_WINDOW_Y, &top);
    xcb_flush(c_);
}

}  // namespace q::x11

#endif
