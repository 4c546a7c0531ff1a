// The window manager on an X server, as the game sees it: what the game
// asks of it through the EWMH and ICCCM conventions, and what it reads of
// the panels and the compositor.
#include "qt/desktop/WindowManager.h"

#include <QGuiApplication>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QtGui/qguiapplication_platform.h>

#include "qt/desktop/X11WindowManager.h"

#include "qt/desktop/DesktopTimings.h"
#include "qt/desktop/MonitorWorkArea.h"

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

// Every event the toolkit reads comes here first: the parts take from it
// what is theirs.
bool X11WindowManager::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    keyboard_.NoteTimes(*event);
    clickThrough_.Heard(*event);
    focusProxy_.Heard(*event);
    fullscreen_.Heard(*event);
    stacking_.Heard(*event);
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
        stacking_.RootChanged(notify->atom);
        if (focusProxy_.Window() && notify->atom == activeWindow_) {
            const std::vector<uint32_t> active = x_.Property(root_, activeWindow_, XCB_ATOM_WINDOW, 1);
            focusProxy_.ActiveChanged(active.empty() ? xcb_window_t(XCB_WINDOW_NONE) : active.front());
        }
    }
    keyboard_.PropertyChanged(*notify);
    if (notify->atom == state_ && notify->state == XCB_PROPERTY_NEW_VALUE) KeepState(notify->window);
    if (notify->atom == XCB_ATOM_WM_HINTS && takeFocusOwed_.count(notify->window)) OfferTakeFocusWithInput(notify->window);
    if (notify->atom == wmState_ && !withdrawals_.empty() && LetGo(notify->window))
        Withdrawn([id = notify->window](const Withdrawal& w) { return w.id == id; });
    const bool rootList =
        notify->window == root_ && (notify->atom == clients_ || notify->atom == workArea_ ||
                                    notify->atom == monitorWorkAreas_ || notify->atom == currentDesktop_);
    if (rootList || notify->atom == strutPartial_ || notify->atom == strut_) PanelsChanged();
    return false;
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

// --- Clicks on a shaped window -----------------------------------------------

// KWin as a Wayland compositor (kwin_wayland) finds the window under the
// pointer by its rectangle, and activates it at a click where it is one it
// manages, whatever its shapes; kwin_x11 hears only the clicks the X server
// hands the window by its shapes. mutter as one (GNOME's Wayland session,
// named "GNOME Shell" there, "Mutter" on its own) hands the click itself on
// by the shapes, but in some sessions still activates the managed window
// the click passed through. Where they do not pass, the game's stage is
// past them (override-redirect), and the game hands the keyboard on at a
// click through its see-through part itself (X11ClickThrough).
bool X11WindowManager::ClicksPassManagedShapes() {
    const std::string name = WindowManagerName();
    const bool pass = !((name == "KWin" || name == "Mutter" || name == "GNOME Shell") && OnXWayland());
    clickThrough_.HandOnKeyboard(!pass);
    return pass;
}

// --- A window mapped without the keyboard ----------------------------------

// mutter (GNOME Shell's too, named "GNOME Shell" there) maps a window that
// could take the keyboard but is refused it (its user time 0, EWMH's way to
// say "do not focus", as the toolkit writes it) under the window that has
// the keyboard, and marks it demanding attention where it overlaps that
// window (a terminal the game was started from, over the screen's foot):
// the shell announces it, "... is ready". A window that takes no input at
// all (ICCCM's input hint off, no WM_TAKE_FOCUS) and whose user time is no
// older than the player's input it maps on top, unfocused and unannounced.
bool X11WindowManager::AnnouncesUnfocusedMaps() {
    if (!announcesUnfocusedMaps_) {
        const std::string name = WindowManagerName();
        announcesUnfocusedMaps_ = name == "Mutter" || name == "GNOME Shell";
    }
    return *announcesUnfocusedMaps_;
}

// The window on the taskbar only (the bar): the shell announces no other.
void X11WindowManager::BeforeMapWithoutFocus(QWidget& window) {
    const xcb_window_t id = NativeOf(window);
    QWindow* native = window.windowHandle();
    if (id == 0 || !native || offTaskbar_.count(&window) || !AnnouncesUnfocusedMaps()) return;
    std::vector<xcb_atom_t> protocols = x_.Property(id, protocols_, XCB_ATOM_ATOM);
    const auto takeFocus = std::find(protocols.begin(), protocols.end(), x_.Atom("WM_TAKE_FOCUS"));
    if (takeFocus != protocols.end()) {
        protocols.erase(takeFocus);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, protocols_, XCB_ATOM_ATOM, 32, uint32_t(protocols.size()),
                            protocols.data());
        takeFocusOwed_.insert(id);
    }
    // The toolkit then stamps it with the latest time it has read.
    native->setProperty("_q_showWithoutActivating", false);
}

// Once the window takes input (its input hint on), it is offered
// WM_TAKE_FOCUS again, as the toolkit made it.
void X11WindowManager::OfferTakeFocusWithInput(xcb_window_t id) {
    const std::vector<uint32_t> hints = x_.Property(id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 2);
    constexpr uint32_t inputHint = 1u << 0;
    if (hints.size() < 2 || !(hints[0] & inputHint) || !hints[1]) return;
    takeFocusOwed_.erase(id);
    const xcb_atom_t takeFocus = x_.Atom("WM_TAKE_FOCUS");
    xcb_change_property(c_, XCB_PROP_MODE_APPEND, id, protocols_, XCB_ATOM_ATOM, 32, 1, &takeFocus);
    xcb_flush(c_);
}

// --- The keyboard past the window manager -----------------------------------

// wlroots' X window manager on XWayland (sway's), named so on its check
// window.
bool X11WindowManager::FocusesOnlyManaged() {
    if (!focusesOnlyManaged_) focusesOnlyManaged_ = WindowManagerName() == "wlroots wm" && OnXWayland();
    return *focusesOnlyManaged_;
}

bool X11WindowManager::FocusPastWindowManager(QWidget& window) {
    if (!FocusesOnlyManaged()) return false;
    focusProxy_.Give(window);
    return true;
}

// As the window manager names itself on its check window (EWMH's
// _NET_SUPPORTING_WM_CHECK); empty where it names none.
std::string X11WindowManager::WindowManagerName() {
    const std::vector<uint32_t> check = x_.Property(root_, x_.Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    const xcb_atom_t name = x_.Atom("_NET_WM_NAME"), utf8 = x_.Atom("UTF8_STRING");
    if (check.empty() || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return {};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, check.front(), name, utf8, 0, 64), nullptr);
    std::string named;
    if (reply && reply->format == 8)
        named.assign(static_cast<const char*>(xcb_get_property_value(reply)), size_t(xcb_get_property_value_length(reply)));
    free(reply);
    return named;
}

// The X server is XWayland: it offers the XWAYLAND extension (from
// XWayland 23.1), or names its outputs XWAYLAND0, XWAYLAND1, ... (those
// before it), which Qt names its screens after.
bool X11WindowManager::OnXWayland() {
    static constexpr char extension[] = "XWAYLAND";
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(c_, xcb_query_extension(c_, sizeof extension - 1, extension), nullptr);
    const bool offered = reply && reply->present;
    free(reply);
    if (offered) return true;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [](const QScreen* s) { return s->name().startsWith(QLatin1String("XWAYLAND")); });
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

