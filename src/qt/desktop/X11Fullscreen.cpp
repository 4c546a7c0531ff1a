// The window manager on an X server: a fullscreen program left in front of
// the game's windows past the window manager.
#include "qt/desktop/X11Fullscreen.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace q::x11 {

namespace {

bool KeptAbove(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

}  // namespace

void X11Fullscreen::Heard(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
        case XCB_DESTROY_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_CIRCULATE_NOTIFY: Changed(); break;
        default: break;
    }
}

void X11Fullscreen::Changed() {
    if (lookAsked_) return;
    lookAsked_ = true;
    QTimer::singleShot(0, this, [this] { Look(); });
}

std::vector<QWidget*> X11Fullscreen::OursPastTheManager() {
    std::vector<QWidget*> ours;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        const QWindow* native = w->windowHandle();
        if (native && native->handle() && native->flags().testFlag(Qt::BypassWindowManagerHint)) ours.push_back(w);
    }
    return ours;
}

// Nothing is asked of the X server while no window of the game's stands
// past the window manager, as under every window manager that reads a
// user time.
void X11Fullscreen::Look() {
    lookAsked_ = false;
    lowered_.erase(std::remove(lowered_.begin(), lowered_.end(), nullptr), lowered_.end());
    const std::vector<QWidget*> ours = OursPastTheManager();
    const bool anyLeftAlone = std::any_of(ours.begin(), ours.end(), [](const QWidget* w) { return !KeptAbove(*w); });
    if (!anyLeftAlone && lowered_.empty()) return;
    std::vector<xcb_window_t> stacking;
    if (auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        stacking.assign(children, children + xcb_query_tree_children_length(tree));
        free(tree);
    }
    const std::vector<Top> fullscreen = FullscreenTops(stacking);
    const auto at = [&stacking](xcb_window_t id) { return std::find(stacking.begin(), stacking.end(), id); };
    for (QWidget* w : ours) {
        const xcb_window_t id = NativeOf(*w);
        const QRect rect = RectOf(id);
        // The highest fullscreen window below it that it overlaps.
        const Top* under = nullptr;
        for (const Top& f : fullscreen)
            if (at(f.id) < at(id) && f.rect.intersects(rect)) under = &f;
        const bool lowered = std::find(lowered_.begin(), lowered_.end(), w) != lowered_.end();
        const bool overlapped = std::any_of(fullscreen.begin(), fullscreen.end(),
                                            [&](const Top& f) { return f.rect.intersects(rect); });
        if (!KeptAbove(*w) && under) {
            Stack(id, under->id, XCB_STACK_MODE_BELOW);
            if (!lowered) lowered_.emplace_back(w);
        } else if (lowered && (KeptAbove(*w) || !overlapped)) {
            Stack(id, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE);
            lowered_.erase(std::find(lowered_.begin(), lowered_.end(), w));
        }
    }
    // A window hidden meanwhile is shown again on top, as the X server maps it.
    lowered_.erase(std::remove_if(lowered_.begin(), lowered_.end(),
                                  [&ours](const QPointer<QWidget>& w) {
                                      return std::find(ours.begin(), ours.end(), w.data()) == ours.end();
                                  }),
                   lowered_.end());
    xcb_flush(c_);
}

// A program's window is fullscreen as EWMH tells it, by its state. Not by
// its size: a window past the window manager that covers the monitor may be
// the window manager's own frame round a tile (i3's).
std::vector<X11Fullscreen::Top> X11Fullscreen::FullscreenTops(const std::vector<xcb_window_t>& stacking) {
    const xcb_atom_t state = x_.Atom("_NET_WM_STATE"), full = x_.Atom("_NET_WM_STATE_FULLSCREEN");
    std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> asked;
    for (uint32_t client : x_.RootList("_NET_CLIENT_LIST", XCB_ATOM_WINDOW))
        if (!WindowOf(client)) asked.push_back({client, xcb_get_property(c_, 0, client, state, XCB_ATOM_ATOM, 0, 64)});
    std::vector<xcb_window_t> tops;
    for (const auto& [client, cookie] : asked) {
        const std::vector<uint32_t> states = x_.Values(cookie, XCB_ATOM_ATOM);
        if (std::find(states.begin(), states.end(), full) != states.end()) tops.push_back(TopOf(client));
    }
    std::vector<Top> found;
    for (xcb_window_t w : stacking)
        if (std::find(tops.begin(), tops.end(), w) != tops.end())
            if (const QRect rect = RectOf(w); !rect.isEmpty()) found.push_back({w, rect});
    return found;
}

// The root's child that holds the window (its frame, or the window itself).
xcb_window_t X11Fullscreen::TopOf(xcb_window_t id) {
    for (int depth = 0; depth < 8; ++depth) {
        xcb_generic_error_t* error = nullptr;
        auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, id), &error);
        free(error);
        if (!tree) return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root_ || parent == XCB_WINDOW_NONE) return id;
        id = parent;
    }
    return XCB_WINDOW_NONE;
}

// Where a window stands on the screen; empty where it is not shown. A
// window gone meanwhile answers with errors, taken here rather than left
// for the toolkit to report.
QRect X11Fullscreen::RectOf(xcb_window_t id) {
    const auto askedAttributes = xcb_get_window_attributes(c_, id);
    const auto askedGeometry = xcb_get_geometry(c_, id);
    const auto askedAt = xcb_translate_coordinates(c_, id, root_, 0, 0);
    xcb_generic_error_t* errors[3] = {};
    auto* a = xcb_get_window_attributes_reply(c_, askedAttributes, &errors[0]);
    auto* g = xcb_get_geometry_reply(c_, askedGeometry, &errors[1]);
    auto* t = xcb_translate_coordinates_reply(c_, askedAt, &errors[2]);
    QRect rect;
    if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && g && t) rect = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(a);
    free(g);
    free(t);
    for (xcb_generic_error_t* e : errors) free(e);
    return rect;
}

// A window past the window manager is stacked by the X server at once.
void X11Fullscreen::Stack(xcb_window_t id, xcb_window_t sibling, uint32_t mode) {
    if (sibling != XCB_WINDOW_NONE) {
        const uint32_t values[] = {sibling, mode};
        xcb_configure_window(c_, id, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else {
        const uint32_t values[] = {mode};
        xcb_configure_window(c_, id, XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
}

}  // namespace q::x11

#endif
