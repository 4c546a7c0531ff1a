#include "qt/MonitorWorkArea.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)
#define QUORVANE_XCB 1
#include <xcb/xcb.h>
#endif

namespace q {

std::optional<PanelStrut> StrutFrom(const std::vector<std::uint32_t>& partial, const std::vector<std::uint32_t>& plain,
                                    QSize screen) {
    PanelStrut s;
    auto at = [](const std::vector<std::uint32_t>& v, size_t i) { return int(std::min<std::uint32_t>(v[i], 1u << 30)); };
    if (partial.size() >= 12) {
        s = {at(partial, 0), at(partial, 1), at(partial, 2),  at(partial, 3),  at(partial, 4),  at(partial, 5),
             at(partial, 6), at(partial, 7), at(partial, 8), at(partial, 9), at(partial, 10), at(partial, 11)};
    } else if (plain.size() >= 4) {
        // Along the whole edge.
        s = {at(plain, 0), at(plain, 1), at(plain, 2), at(plain, 3), 0, screen.height() - 1, 0, screen.height() - 1,
             0, screen.width() - 1, 0, screen.width() - 1};
    } else {
        return std::nullopt;
    }
    if (s.left <= 0 && s.right <= 0 && s.top <= 0 && s.bottom <= 0) return std::nullopt;
    return s;
}

QRect MonitorWorkArea(const QRect& monitor, QSize screen, const std::vector<PanelStrut>& struts) {
    // Edges as the first pixel past them: a band [from, to) overlaps [a, b)
    // when from < b and a < to.
    const int mLeft = monitor.x(), mTop = monitor.y();
    const int mRight = mLeft + monitor.width(), mBottom = mTop + monitor.height();
    int left = mLeft, top = mTop, right = mRight, bottom = mBottom;
    auto along = [](int start, int end, int from, int to) { return start < to && from <= end; };
    for (const PanelStrut& s : struts) {
        if (s.bottom > 0 && along(s.bottomStartX, s.bottomEndX, mLeft, mRight)) {
            const int edge = screen.height() - s.bottom;
            if (edge < mBottom && edge > mTop) bottom = std::min(bottom, edge);
        }
        if (s.top > 0 && along(s.topStartX, s.topEndX, mLeft, mRight)) {
            if (s.top > mTop && s.top < mBottom) top = std::max(top, s.top);
        }
        if (s.left > 0 && along(s.leftStartY, s.leftEndY, mTop, mBottom)) {
            if (s.left > mLeft && s.left < mRight) left = std::max(left, s.left);
        }
        if (s.right > 0 && along(s.rightStartY, s.rightEndY, mTop, mBottom)) {
            const int edge = screen.width() - s.right;
            if (edge < mRight && edge > mLeft) right = std::min(right, edge);
        }
    }
    if (right <= left || bottom <= top) return monitor;
    return QRect(left, top, right - left, bottom - top);
}

namespace {

#ifdef QUORVANE_XCB

// The other programs' windows the last reading looked at, told to report
// changes of their properties to the game: a panel may set its strut only
// after the window manager has listed it.
std::set<xcb_window_t> watched;

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// An atom, asked of the server once: the work area is read again each time
// a window comes or goes.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static std::map<std::string, xcb_atom_t> known;
    if (auto it = known.find(name); it != known.end()) return it->second;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    if (atom != XCB_ATOM_NONE) known[name] = atom;
    return atom;
}

std::vector<std::uint32_t> Values(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    std::vector<std::uint32_t> values;
    // A window gone meanwhile answers with an error, taken here rather than
    // left for the toolkit to report.
    xcb_generic_error_t* error = nullptr;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, &error)) {
        if (reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    free(error);
    return values;
}

// The windows that may be panels: the window manager's clients, and the
// windows shown on the root itself (a window manager's own taskbar is no
// client of it).
std::vector<xcb_window_t> PanelCandidates(xcb_connection_t* c, xcb_window_t root) {
    const auto listed = xcb_get_property(c, 0, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 4096);
    const auto tree = xcb_query_tree(c, root);
    std::vector<xcb_window_t> windows;
    for (std::uint32_t w : Values(c, listed)) windows.push_back(w);
    std::vector<xcb_window_t> children;
    if (xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c, tree, nullptr)) {
        const xcb_window_t* ids = xcb_query_tree_children(reply);
        children.assign(ids, ids + xcb_query_tree_children_length(reply));
        free(reply);
    }
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(children.size());
    for (xcb_window_t w : children) asked.push_back(xcb_get_window_attributes(c, w));
    for (size_t i = 0; i < children.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, asked[i], &error);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) windows.push_back(children[i]);
        free(a);
        free(error);
    }
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    return windows;
}

// The primary monitor less the panels on it, in X's pixels.
std::optional<QRect> MonitorWorkAreaOnX(xcb_connection_t* c, const QRect& monitor) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The screen as it is now: the connection's setup keeps its size at connecting.
    QSize screen;
    if (auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr)) {
        screen = QSize(g->width, g->height);
        free(g);
    }
    if (screen.isEmpty()) return std::nullopt;
    const xcb_atom_t partialAtom = Atom(c, "_NET_WM_STRUT_PARTIAL"), plainAtom = Atom(c, "_NET_WM_STRUT");
    const std::vector<xcb_window_t> windows = PanelCandidates(c, root);
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> asked;
    asked.reserve(windows.size());
    for (xcb_window_t w : windows)
        asked.push_back({xcb_get_property(c, 0, w, partialAtom, XCB_ATOM_CARDINAL, 0, 12),
                         xcb_get_property(c, 0, w, plainAtom, XCB_ATOM_CARDINAL, 0, 4)});
    std::vector<PanelStrut> struts;
    for (size_t i = 0; i < windows.size(); ++i) {
        const std::vector<std::uint32_t> partial = Values(c, asked[i].first), plain = Values(c, asked[i].second);
        if (auto s = StrutFrom(partial, plain, screen)) struts.push_back(*s);
    }
    // A panel that sets or moves its strut: the game hears of it. The
    // game's own windows keep the event masks Qt gave them.
    std::set<xcb_window_t> own;
    for (const QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) own.insert(xcb_window_t(w->winId()));
    std::set<xcb_window_t> now;
    std::vector<xcb_void_cookie_t> told;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    for (xcb_window_t w : windows) {
        if (own.count(w)) continue;
        now.insert(w);
        if (!watched.count(w)) told.push_back(xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, &mask));
    }
    // A window gone meanwhile answers with an error, taken here.
    for (xcb_void_cookie_t cookie : told) free(xcb_request_check(c, cookie));
    watched = std::move(now);
    return MonitorWorkArea(monitor, screen, struts);
}

// One monitor's work area where it is the only one: the desktop's work
// area on it (EWMH's _NET_WORKAREA, of the current desktop), which also
// leaves out panels that are no windows of their own. A window manager that
// writes none leaves the panels' struts.
std::optional<QRect> OnlyMonitorWorkAreaOnX(xcb_connection_t* c, const QRect& monitor) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto areas = xcb_get_property(c, 0, root, Atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4096);
    const auto current = xcb_get_property(c, 0, root, Atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1);
    const std::vector<std::uint32_t> area = Values(c, areas), desktop = Values(c, current);
    if (area.size() < 4) return MonitorWorkAreaOnX(c, monitor);
    size_t at = desktop.empty() ? 0 : size_t(desktop[0]) * 4;
    if (at + 4 > area.size()) at = 0;
    const QRect mine = QRect(int(area[at]), int(area[at + 1]), int(area[at + 2]), int(area[at + 3])) & monitor;
    return mine.isEmpty() ? monitor : mine;
}

class PanelWatcher : public QAbstractNativeEventFilter {
public:
    PanelWatcher(xcb_connection_t* c, std::function<void()> changed)
        : changed_(std::move(changed)),
          root_(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root),
          clients_(Atom(c, "_NET_CLIENT_LIST")),
          workArea_(Atom(c, "_NET_WORKAREA")),
          partial_(Atom(c, "_NET_WM_STRUT_PARTIAL")),
          plain_(Atom(c, "_NET_WM_STRUT")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        const bool root = notify->window == root_ && (notify->atom == clients_ || notify->atom == workArea_);
        if (root || notify->atom == partial_ || notify->atom == plain_) changed_();
        return false;
    }

private:
    std::function<void()> changed_;
    xcb_window_t root_;
    xcb_atom_t clients_, workArea_, partial_, plain_;
};

#endif

}  // namespace

std::optional<QRect> PrimaryWorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
#ifdef QUORVANE_XCB
    // Qt's available geometry on X11 is the desktop's work area on the
    // screen, and only while there is one screen: with several it stays the
    // whole screen, or the desktop's work area, and a screen left alone
    // after that keeps it until the work area next changes.
    xcb_connection_t* c = Connection();
    if (!c) return screen->availableGeometry();
    // Qt's screen keeps its native top-left corner and scales its size.
    const QRect logical = screen->geometry();
    const double scale = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    const QRect native(logical.topLeft(),
                       QSize(int(std::lround(logical.width() * scale)), int(std::lround(logical.height() * scale))));
    const std::optional<QRect> area = QGuiApplication::screens().size() > 1 ? MonitorWorkAreaOnX(c, native)
                                                                           : OnlyMonitorWorkAreaOnX(c, native);
    if (!area) return screen->availableGeometry();
    const QPoint from = logical.topLeft() + (area->topLeft() - native.topLeft()) / scale;
    const QPoint to = logical.topLeft() + (area->topLeft() + QPoint(area->width(), area->height()) - native.topLeft()) / scale;
    return QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
#else
    return screen->availableGeometry();
#endif
}

std::unique_ptr<QAbstractNativeEventFilter> WatchPanels(std::function<void()> changed) {
#ifdef QUORVANE_XCB
    if (xcb_connection_t* c = Connection()) return std::make_unique<PanelWatcher>(c, std::move(changed));
#endif
    (void)changed;
    return nullptr;
}

}  // namespace q
