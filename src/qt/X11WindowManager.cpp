// The window manager on an X server, as the game sees it: what the game
// asks of it through the EWMH and ICCCM conventions, and what it reads of
// the panels and the compositor.
#include "qt/WindowManager.h"

#include <QGuiApplication>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QtGui/qguiapplication_platform.h>

#include "qt/X11WindowManager.h"

#include "qt/DesktopTimings.h"
#include "qt/MonitorWorkArea.h"

namespace q {

namespace x11 {

// --- The taskbar, and the states the game keeps -----------------------------

void X11WindowManager::SetSkipTaskbar(QWidget& window, bool skip) {
    // Kept for as long as the window lasts, to be asked for again (KeepState).
    if (!skip) offTaskbar_.erase(&window);
    else if (offTaskbar_.insert(&window).second)
        connect(&window, &QObject::destroyed, this, [this, gone = &window] { offTaskbar_.erase(gone); });
    // A window not made yet is told when it is (QEvent::WinIdChange).
    const xcb_window_t id = NativeOf(window);
    if (id == 0 || state_ == XCB_ATOM_NONE || skipTaskbar_ == XCB_ATOM_NONE || skipPager_ == XCB_ATOM_NONE) return;
    // Not mapped yet: the property, which Qt merges with its own states
    // when it maps the window.
    std::vector<xcb_atom_t> atoms = x_.Property(id, state_, XCB_ATOM_ATOM);
    for (xcb_atom_t a : {skipTaskbar_, skipPager_}) {
        atoms.erase(std::remove(atoms.begin(), atoms.end(), a), atoms.end());
        if (skip) atoms.push_back(a);
    }
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, state_, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.data());
    // Mapped: the window manager owns the property and takes the change as
    // a request (EWMH), without the window being mapped again.
    x_.AskWindowManager(id, state_, {skip ? 1u : 0u, skipTaskbar_, skipPager_, 1});  // ADD or REMOVE, from an application
}

void X11WindowManager::SetOwner(QWidget& window, QWidget* owner) {
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& o) { return !o.first || !o.second; }),
                 owned_.end());
    auto known = std::find_if(owned_.begin(), owned_.end(), [&](const auto& o) { return o.first == &window; });
    if (known != owned_.end() && known->second == owner) return;
    if (known != owned_.end()) owned_.erase(known);
    if (owner) owned_.emplace_back(&window, owner);
    WriteOwner(window, owner);
}

// Qt leaves out WM_TRANSIENT_FOR of a plain window, and takes it away each
// time it maps one: it is written again once the window is mapped
// (KeepOwners), and window managers and taskbars read it when it changes.
void X11WindowManager::WriteOwner(const QWidget& window, const QWidget* owner) {
    const xcb_window_t id = NativeOf(window);
    if (id == 0) return;
    const xcb_window_t ownerId = owner ? NativeOf(*owner) : 0;
    if (ownerId != 0)
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    else
        xcb_delete_property(c_, id, XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(c_);
}

// A window mapped: if it belongs to another, it is told so again; if others
// belong to it, they are told its window (made anew, it may be another).
void X11WindowManager::KeepOwners(xcb_window_t mapped) {
    for (const auto& [window, owner] : owned_) {
        if (!window || !owner) continue;
        if (NativeOf(*window) == mapped || NativeOf(*owner) == mapped) WriteOwner(*window, owner);
    }
}

void X11WindowManager::LeaveFrameSync(QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    const xcb_atom_t sync = x_.Atom("_NET_WM_SYNC_REQUEST");
    if (id == 0 || sync == XCB_ATOM_NONE) return;
    std::vector<xcb_atom_t> protocols = x_.Property(id, protocols_, XCB_ATOM_ATOM);
    const auto offered = std::find(protocols.begin(), protocols.end(), sync);
    if (offered == protocols.end()) return;
    protocols.erase(offered);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, protocols_, XCB_ATOM_ATOM, 32, uint32_t(protocols.size()),
                        protocols.data());
    // Some window managers go by the counter alone.
    xcb_delete_property(c_, id, x_.Atom("_NET_WM_SYNC_REQUEST_COUNTER"));
}

// A window hidden and shown again at once can be managed anew with the
// state of neither its last showing nor its new one (the window manager
// drops the state of a window it lets go after the new one was set): each
// time the window manager writes a game window's state, what the game wants
// of it and finds missing is asked for again.
void X11WindowManager::KeepState(xcb_window_t id) {
    QWidget* window = WindowOf(id);
    if (!window || !window->isVisible()) return;
    std::vector<xcb_atom_t> atoms = x_.Property(id, state_, XCB_ATOM_ATOM);
    auto has = [&atoms](xcb_atom_t a) { return std::find(atoms.begin(), atoms.end(), a) != atoms.end(); };
    const bool skip = offTaskbar_.count(window) && (!has(skipTaskbar_) || !has(skipPager_));
    const bool above = (window->windowFlags() & Qt::WindowStaysOnTopHint) && !has(above_);
    std::sort(atoms.begin(), atoms.end());
    // A window manager that refuses a state may write the same state again
    // in answer: asked once per state it writes, never in a loop that would
    // keep the game from anything else.
    if (!skip && !above) {
        askedAt_.erase(id);
        return;
    }
    std::vector<xcb_atom_t>& asked = askedAt_[id];
    if (atoms == asked) return;
    asked = atoms;
    if (skip) x_.AskWindowManager(id, state_, {1, skipTaskbar_, skipPager_, 1});  // _NET_WM_STATE_ADD, from an application
    if (above) x_.AskWindowManager(id, state_, {1, above_, XCB_ATOM_NONE, 1});
}

bool X11WindowManager::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    keyboard_.NoteTimes(*event);
    switch (event->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY:
        case XCB_DESTROY_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
            ForgetWindows();
            // The toolkit takes a configure reported on the root for the
            // screen's, and reads the screens anew.
            if (ChildOfRootChanged(*event)) return true;
            break;
        case XCB_CLIENT_MESSAGE: {
            // The requests other clients (and the game) send the window
            // manager through the root come with its children's changes.
            const xcb_atom_t asked = reinterpret_cast<const xcb_client_message_event_t*>(event)->type;
            if (ownSubstructure_ && std::count(toWindowManager_.begin(), toWindowManager_.end(), asked)) return true;
            break;
        }
        default: break;
    }
    if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const xcb_window_t mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        if (!owned_.empty()) KeepOwners(mapped);
        // Mapped at the toolkit's rounding of its place and size.
        if (QWidget* window = foot_ ? WindowOf(mapped) : nullptr) KeepFootOnWorkArea(*window);
    }
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
    if (notify->window == root_) {
        x_.RootChanged(notify->atom);
        // A window made active may have been raised with it.
        if (notify->atom == activeWindow_ || notify->atom == x_.Atom("_NET_SUPPORTING_WM_CHECK")) ForgetWindows();
    }
    keyboard_.PropertyChanged(*notify);
    // Once the window manager has told all it has changed.
    if (notify->window == root_ && notify->atom == x_.Atom("_NET_CLIENT_LIST_STACKING") && !inFront_.empty() &&
        !frontLookAsked_) {
        frontLookAsked_ = true;
        QTimer::singleShot(0, this, [this] { KeepFront(); });
    }
    if (notify->atom == state_ && notify->state == XCB_PROPERTY_NEW_VALUE) KeepState(notify->window);
    if (notify->atom == wmState_ && !withdrawals_.empty() && LetGo(notify->window))
        Withdrawn([id = notify->window](const Withdrawal& w) { return w.id == id; });
    const bool rootList = notify->window == root_ && (notify->atom == clients_ || notify->atom == workArea_);
    if (rootList || notify->atom == strutPartial_ || notify->atom == strut_) PanelsChanged();
    return false;
}

// --- The keyboard -------------------------------------------------------------


// The lift reads the desktop's windows only after one of them changed: the
// changes of the root's children (other programs' frames, panels, menus)
// come to the game, beside the root's properties the toolkit has chosen.
void X11WindowManager::HearWindowsChange() {
    for (const char* name : {"_NET_WM_STATE", "_NET_ACTIVE_WINDOW", "_NET_RESTACK_WINDOW", "_NET_CLOSE_WINDOW",
                             "_NET_MOVERESIZE_WINDOW", "_NET_WM_MOVERESIZE", "_NET_REQUEST_FRAME_EXTENTS",
                             "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP", "_NET_NUMBER_OF_DESKTOPS",
                             "_NET_SHOWING_DESKTOP", "_NET_WM_FULLSCREEN_MONITORS", "WM_CHANGE_STATE",
                             "_KDE_WM_CHANGE_STATE"})
        if (const xcb_atom_t a = x_.Atom(name); a != XCB_ATOM_NONE) toWindowManager_.push_back(a);
    uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (auto* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root_), nullptr)) {
        ownSubstructure_ = !(a->your_event_mask & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        mask |= a->your_event_mask;
        free(a);
    }
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
}

bool X11WindowManager::ChildOfRootChanged(const xcb_generic_event_t& event) const {
    if (!ownSubstructure_) return false;
    // Each of these events names the window it is reported on, then the
    // window that changed.
    uint32_t on = 0, changed = 0;
    memcpy(&on, reinterpret_cast<const char*>(&event) + 4, 4);
    memcpy(&changed, reinterpret_cast<const char*>(&event) + 8, 4);
    return on == root_ && changed != root_;
}

void X11WindowManager::ForgetWindows() {
    ours_.clear();
    others_.clear();
}


// --- Withdrawing -------------------------------------------------------------

// Whether the window manager has let go of a window: its WM_STATE removed,
// or set to WithdrawnState.
bool X11WindowManager::LetGo(xcb_window_t id) {
    const std::vector<uint32_t> state = x_.Property(id, wmState_, wmState_, 1);
    return state.empty() || state.front() == 0;
}

void X11WindowManager::AfterWithdrawn(QWidget& window, std::function<void()> then) {
    const xcb_window_t id = NativeOf(window);
    if (id == 0 || LetGo(id)) return then();
    const uint64_t serial = ++withdrawalsAsked_;
    withdrawals_.push_back({serial, id, std::move(then)});
    QTimer::singleShot(timing::WithdrawnWaitMs, this,
                       [this, serial] { Withdrawn([serial](const Withdrawal& w) { return w.serial == serial; }); });
}

void X11WindowManager::Withdrawn(const std::function<bool(const Withdrawal&)>& which) {
    std::vector<Withdrawal> done;
    for (auto it = withdrawals_.begin(); it != withdrawals_.end();) {
        if (which(*it)) {
            done.push_back(std::move(*it));
            it = withdrawals_.erase(it);
        } else {
            ++it;
        }
    }
    for (Withdrawal& w : done) w.then();
}

// --- Stacking -----------------------------------------------------------------

X11WindowManager::RectAsked X11WindowManager::AskRect(xcb_window_t id) {
    return {xcb_get_window_attributes(c_, id), xcb_get_geometry(c_, id),
            xcb_translate_coordinates(c_, id, root_, 0, 0)};
}

// In the screen's pixels. A window gone meanwhile answers each request with
// an error, taken here rather than left for the toolkit to report.
QRect X11WindowManager::RectAnswered(const RectAsked& asked) {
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

QRect X11WindowManager::KnownRectOf(xcb_window_t id) {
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
bool X11WindowManager::CoveredByOthers(xcb_window_t id, const QRect& shows) {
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
bool X11WindowManager::RaiseAboveOthers(QWidget& window) {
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
        if (!QApplication::activeWindow() || PlayerTurnedAway()) {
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

bool X11WindowManager::Restack(QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    if (id == 0 || !window.isVisible()) return false;
    if (!x_.Supported("_NET_RESTACK_WINDOW")) {
        if (!QApplication::activeWindow() || PlayerTurnedAway()) return false;
        window.raise();
        return true;
    }
    x_.AskWindowManager(id, x_.Atom("_NET_RESTACK_WINDOW"), {2, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE});
    return true;
}

void X11WindowManager::KeepInFront(QWidget& window, std::function<bool(const QWidget&)> over,
                                   std::function<void()> restacked) {
    inFront_.erase(std::remove_if(inFront_.begin(), inFront_.end(),
                                  [&window](const InFront& f) { return !f.window || f.window == &window; }),
                   inFront_.end());
    if (!over) return;
    inFront_.push_back({&window, std::move(over), std::move(restacked)});
    KeepFront();
}

// A window not managed yet is looked at once the window manager lists it.
void X11WindowManager::KeepFront() {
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

void X11WindowManager::PayOwedRaises() {
    // Not while a question or a menu of the game's is open: the raise would
    // hand the keyboard to the window lifted. Owed until later.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    std::vector<QPointer<QWidget>> windows;
    windows.swap(owedRaises_);
    for (const QPointer<QWidget>& w : windows)
        if (w) RaiseAboveOthers(*w);
}

// --- Places and the compositor ------------------------------------------------

// As the X server has it: the place the toolkit keeps comes from the
// configure events the window gets, and a window manager that moves its
// frame round the window without telling the window (ICCCM asks for a
// synthetic ConfigureNotify then) leaves that where the window stood in
// the frame before the frame was placed.
QPoint X11WindowManager::Place(const QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    const auto at =
        id ? xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, id, root_, 0, 0), nullptr) : nullptr;
    if (!at) return window.geometry().topLeft();
    const QPoint x(at->dst_x, at->dst_y);
    free(at);
    // On the monitor it stands on, as Qt reads it; else on the window's own.
    const QScreen* on = window.screen();
    for (const QScreen* s : QGuiApplication::screens())
        if (NativeMonitor(s->geometry(), s->devicePixelRatio()).contains(x)) {
            on = s;
            break;
        }
    if (!on) return window.geometry().topLeft();
    return PointInQtPixels(x, on->geometry(), on->devicePixelRatio());
}

// A compositing manager owns the screen's _NET_WM_CM_S0 selection (EWMH).
bool X11WindowManager::Composited() {
    const xcb_atom_t selection = x_.Atom("_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

}  // namespace x11

std::unique_ptr<WindowManager> MakeX11WindowManager() {
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    return std::make_unique<x11::X11WindowManager>(x11->connection());
}

}  // namespace q

#else

namespace q {
std::unique_ptr<WindowManager> MakeX11WindowManager() { return nullptr; }
}  // namespace q

#endif

