// The window manager on an X server: stacking, as the game lifts its
// windows and keeps them in front.
#include "qt/desktop/X11Stacking.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "qt/desktop/DesktopTimings.h"

namespace q::x11 {

X11Stacking::X11Stacking(X11Connection& x, X11Keyboard& keyboard)
    : x_(x), keyboard_(keyboard), c_(x.Connection()), root_(x.Root()), activeWindow_(x.Atom("_NET_ACTIVE_WINDOW")) {
    HearWindowsChange();
    settled_.setSingleShot(true);
    settled_.setInterval(timing::WindowManagerSettleMs);
    connect(&settled_, &QTimer::timeout, this, [this] { BackOverFrames(); });
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Once the game's active window is known, not while it is being set.
            if (state == Qt::ApplicationActive) QTimer::singleShot(0, this, [this] { PayOwedRaises(); });
        });
}

X11Stacking::~X11Stacking() {
    delete watchRead_;
    if (watch_) xcb_disconnect(watch_);
}

void X11Stacking::Heard(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
        case XCB_CREATE_NOTIFY:
        case XCB_DESTROY_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
        case XCB_CIRCULATE_NOTIFY: Changed(); break;
        default: break;
    }
}

void X11Stacking::Changed() {
    ForgetWindows();
    if (!starting_.hasExpired()) settled_.start();
}

void X11Stacking::RootChanged(xcb_atom_t property) {
    // A window made active may have been raised with it.
    if (property == activeWindow_) ForgetWindows();
    // Written anew by a window manager as it starts, though it may name a
    // window of the same id as before (i3 restarted in place).
    if (property == x_.Atom("_NET_SUPPORTING_WM_CHECK")) WindowManagerStarted();
    // Once the window manager has told all it has changed.
    if (property == x_.Atom("_NET_CLIENT_LIST_STACKING") && !inFront_.empty() && !frontLookAsked_) {
        frontLookAsked_ = true;
        QTimer::singleShot(0, this, [this] { KeepFront(); });
    }
}

// The lift reads the desktop's windows only after one of them changed: the
// changes of the root's children (other programs' frames, panels, menus)
// come to the game on a connection of its own. On the toolkit's they are
// reported on the root, as the screen's own configure is (a monitor added
// or removed), and the toolkit keeps only the last of the configures
// reported on one window that it has read together: a window manager's
// frame moved at once (i3's, as a monitor goes) dropped the screen's, and
// the toolkit never read the monitors anew.
void X11Stacking::HearWindowsChange() {
    watch_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(watch_)) {
        xcb_disconnect(watch_);
        watch_ = nullptr;
        return;
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(watch_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(watch_);
    watchRead_ = new QSocketNotifier(xcb_get_file_descriptor(watch_), QSocketNotifier::Read);
    connect(watchRead_, &QSocketNotifier::activated, this, [this] { HearWatched(); });
}

// Also before the desktop's windows are looked at: a change the server has
// sent is read then, however the event loop ran.
void X11Stacking::HearWatched() {
    if (!watch_) return ForgetWindows();
    bool changed = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(watch_)) {
        changed = true;
        if (alsoTell_) alsoTell_(*e);
        free(e);
    }
    // A connection the server closed hears nothing more, and keeps nothing.
    if (xcb_connection_has_error(watch_)) {
        watchRead_->setEnabled(false);
        xcb_disconnect(watch_);
        watch_ = nullptr;
        changed = true;
    }
    if (changed) Changed();
}

void X11Stacking::WindowManagerStarted() {
    ForgetWindows();
    starting_ = QDeadlineTimer(timing::WindowManagerStartMs);
    settled_.start();
}

// Each of the game's shown override-redirect windows under the window
// manager's topmost shown frame is restacked above it, the lowest first.
// A frame is a window of the window manager's own client (its ids share
// the check window's client bits: i3 makes its frames override-redirect),
// or a window it manages; another program's override-redirect window (a
// menu, a screen locker) stays where it is.
void X11Stacking::BackOverFrames() {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const std::vector<xcb_window_t> ids(children, children + xcb_query_tree_children_length(tree));
    free(tree);
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(ids.size());
    for (xcb_window_t id : ids) asked.push_back(xcb_get_window_attributes(c_, id));
    const std::vector<uint32_t> check = x_.Property(root_, x_.Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    const uint32_t client = ~xcb_get_setup(c_)->resource_id_mask;
    const auto ofWindowManager = [&](xcb_window_t id) { return !check.empty() && (id & client) == (check[0] & client); };
    // From the bottom up: the game's shown override-redirect windows met
    // before the topmost frame.
    std::vector<xcb_window_t> met, under;
    xcb_window_t top = XCB_WINDOW_NONE;
    for (size_t i = 0; i < ids.size(); ++i) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c_, asked[i], &error);
        free(error);
        if (!a) continue;
        if (a->map_state == XCB_MAP_STATE_VIEWABLE && (!a->override_redirect || ofWindowManager(ids[i]))) {
            top = ids[i];
            under = met;
        } else if (a->map_state == XCB_MAP_STATE_VIEWABLE && WindowOf(ids[i])) {
            met.push_back(ids[i]);
        }
        free(a);
    }
    xcb_window_t sibling = top;
    for (xcb_window_t id : under) {
        const uint32_t values[] = {sibling, XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c_, id, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        sibling = id;
    }
    xcb_flush(c_);
}

void X11Stacking::ForgetWindows() {
    ours_.clear();
    others_.clear();
}

X11Stacking::RectAsked X11Stacking::AskRect(xcb_window_t id) {
    return {xcb_get_window_attributes(c_, id), xcb_get_geometry(c_, id),
            xcb_translate_coordinates(c_, id, root_, 0, 0)};
}

// In the screen's pixels. A window gone meanwhile answers each request with
// an error, taken here rather than left for the toolkit to report.
QRect X11Stacking::RectAnswered(const RectAsked& asked) {
    xcb_generic_error_t* errors[3] = {};
    const auto attributes = xcb_get_window_attributes_reply(c_, asked.attributes, &errors[0]);
    const auto geometry = xcb_get_geometry_reply(c_, asked.geometry, &errors[1]);
    const auto at = xcb_translate_coordinates_reply(c_, asked.at, &errors[2]);
    QRect rect;
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && geometry && at)
        rect = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    free(attributes);
    free(geometry);
    free(at);
    for (xcb_generic_error_t* e : errors) free(e);
    return rect;
}

QRect X11Stacking::KnownRectOf(xcb_window_t id) {
    HearWatched();
    const xcb_atom_t stacking = x_.Atom("_NET_CLIENT_LIST_STACKING");
    const bool readStacking = !x_.RootListKept(stacking);
    const auto known = ours_.find(id);
    if (known != ours_.end() && !readStacking) return known->second;
    std::optional<xcb_get_property_cookie_t> list;
    if (readStacking) list = xcb_get_property(c_, 0, root_, stacking, XCB_ATOM_WINDOW, 0, 4096);
    std::optional<RectAsked> rect;
    if (known == ours_.end()) rect = AskRect(id);
    if (list) x_.KeepRootList(stacking, x_.Values(*list, XCB_ATOM_WINDOW));
    return rect ? ours_[id] = RectAnswered(*rect) : known->second;
}

// Whether a window of another program, not a panel or the desktop, lies
// over the part of `id` that shows. The windows above it not known yet are
// asked about together.
bool X11Stacking::CoveredByOthers(xcb_window_t id, const QRect& shows) {
    HearWatched();
    const std::vector<uint32_t>& stacking = x_.RootList("_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto from = std::find(stacking.begin(), stacking.end(), id);
    if (from == stacking.end()) return false;  // not managed (yet)
    std::vector<xcb_window_t> above;
    for (auto at = from + 1; at != stacking.end(); ++at)
        if (!WindowOf(*at)) above.push_back(*at);  // the game's own windows keep the order it gave them
    const xcb_atom_t type = x_.Atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t beside[] = {x_.Atom("_NET_WM_WINDOW_TYPE_DOCK"), x_.Atom("_NET_WM_WINDOW_TYPE_DESKTOP")};
    std::vector<std::pair<xcb_window_t, std::pair<xcb_get_property_cookie_t, RectAsked>>> asked;
    for (xcb_window_t w : above) {
        if (others_.count(w)) continue;
        asked.push_back({w, {xcb_get_property(c_, 0, w, type, XCB_ATOM_ATOM, 0, 64), AskRect(w)}});
    }
    for (const auto& [w, cookies] : asked) {
        const std::vector<uint32_t> types = x_.Values(cookies.first, XCB_ATOM_ATOM);
        const bool isBeside = std::any_of(types.begin(), types.end(), [&](uint32_t t) {
            return std::find(std::begin(beside), std::end(beside), t) != std::end(beside);
        });
        const QRect rect = RectAnswered(cookies.second);
        others_.emplace(w, isBeside ? std::nullopt : std::optional<QRect>(rect));
    }
    return std::any_of(above.begin(), above.end(), [&](xcb_window_t w) {
        const std::optional<QRect>& rect = others_.at(w);
        return rect && rect->intersects(shows);
    });
}

// Asked only while a window of another program, not a panel, lies over the
// window's visible part; as a pager asks (_NET_RESTACK_WINDOW): a client's
// own raise request is taken by some window managers as a request to
// activate the window. A window manager that restacks on no such request
// sees a raise, and only while the game has the keyboard already: another
// program's keyboard outweighs the raise, which is made once the game has
// the keyboard (the player's click on any of its windows).
bool X11Stacking::RaiseAboveOthers(QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    if (id == 0 || !window.isVisible()) return false;
    // The part that shows: the window's shape where it has one.
    QRect shows = KnownRectOf(id);
    if (!window.mask().isEmpty()) {
        const double ratio = window.devicePixelRatioF();
        const QRect mask = window.mask().boundingRect();
        shows = QRect(shows.topLeft() + QPoint(int(mask.x() * ratio), int(mask.y() * ratio)),
                      QSize(int(mask.width() * ratio + 0.999), int(mask.height() * ratio + 0.999)));
    }
    if (shows.isEmpty() || !CoveredByOthers(id, shows)) return false;
    if (!x_.Supported("_NET_RESTACK_WINDOW")) {
        // A raise is taken for an activation: owed while another program
        // has the keyboard, or the player's latest press went to one (the
        // toolkit may not have heard yet that the keyboard went with it).
        if (!QApplication::activeWindow() || keyboard_.PlayerTurnedAway()) {
            if (std::find(owedRaises_.begin(), owedRaises_.end(), &window) == owedRaises_.end())
                owedRaises_.emplace_back(&window);
            return false;
        }
        window.raise();
        // Out now: a lift that reads nothing leaves the toolkit nothing
        // that would send it along.
        xcb_flush(c_);
        return true;
    }
    // As a pager asks (source 2), to the top of its layer: no activation.
    x_.AskWindowManager(id, x_.Atom("_NET_RESTACK_WINDOW"), {2, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE});
    return true;
}

bool X11Stacking::Restack(QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    if (id == 0 || !window.isVisible()) return false;
    if (!x_.Supported("_NET_RESTACK_WINDOW")) {
        if (!QApplication::activeWindow() || keyboard_.PlayerTurnedAway()) return false;
        window.raise();
        return true;
    }
    x_.AskWindowManager(id, x_.Atom("_NET_RESTACK_WINDOW"), {2, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE});
    return true;
}

void X11Stacking::KeepInFront(QWidget& window, std::function<bool(const QWidget&)> over,
                                   std::function<void()> restacked) {
    inFront_.erase(std::remove_if(inFront_.begin(), inFront_.end(),
                                  [&window](const InFront& f) { return !f.window || f.window == &window; }),
                   inFront_.end());
    if (!over) return;
    inFront_.push_back({&window, std::move(over), std::move(restacked)});
    KeepFront();
}

// A window not managed yet is looked at once the window manager lists it.
void X11Stacking::KeepFront() {
    frontLookAsked_ = false;
    const std::vector<uint32_t> stacking = x_.RootList("_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto kept = [this](const QWidget* w) {
        return std::any_of(inFront_.begin(), inFront_.end(), [w](const InFront& f) { return f.window == w; });
    };
    for (const InFront& f : std::vector<InFront>(inFront_)) {
        if (!f.window || !f.window->isVisible()) continue;
        const xcb_window_t id = NativeOf(*f.window);
        const auto at = std::find(stacking.begin(), stacking.end(), id);
        if (at == stacking.end()) continue;
        const QRect shows = KnownRectOf(id);
        // Two windows kept in front of the others are left in their order.
        const bool under = std::any_of(at + 1, stacking.end(), [&](uint32_t above) {
            const QWidget* other = WindowOf(above);
            return other && other->isVisible() && !kept(other) && f.over(*other) && KnownRectOf(above).intersects(shows);
        });
        if (under && Restack(*f.window) && f.restacked) f.restacked();
    }
}

void X11Stacking::PayOwedRaises() {
    // Not while a question or a menu of the game's is open: the raise would
    // hand the keyboard to the window lifted. Owed until later.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    std::vector<QPointer<QWidget>> windows;
    windows.swap(owedRaises_);
    for (const QPointer<QWidget>& w : windows)
        if (w) RaiseAboveOthers(*w);
}

}  // namespace q::x11

#endif
