#include "qt/DesktopWindows.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)
#define QUORVANE_XCB 1
#include <xcb/xcb.h>
#endif

namespace q {

namespace {

// Whose events are being handled now, outermost first: the receiver, and
// for a widget the top-level window it belongs to. Only compared, never
// followed: a receiver may be gone by the time its entry is looked at.
struct Handled {
    const QObject* receiver;
    const QWidget* window;
};
std::vector<Handled> handled;
bool tracking = false;

}  // namespace

namespace {
std::unique_ptr<QAbstractNativeEventFilter> MakeStateKeeper();
}

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {
    tracking = true;
    stateKeeper_ = MakeStateKeeper();
    if (stateKeeper_) installNativeEventFilter(stateKeeper_.get());
}

GameApplication::~GameApplication() {
    tracking = false;
    if (stateKeeper_) removeNativeEventFilter(stateKeeper_.get());
}

bool GameApplication::notify(QObject* receiver, QEvent* event) {
    const QWidget* window = receiver && receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window() : nullptr;
    handled.push_back({receiver, window});
    struct Pop {
        ~Pop() { handled.pop_back(); }
    } pop;
    return QApplication::notify(receiver, event);
}

bool GameApplication::Handling(const QWidget& window) {
    const QObject* native = window.windowHandle();
    return std::any_of(handled.begin(), handled.end(), [&](const Handled& h) {
        return h.window == &window || h.receiver == &window || (native && h.receiver == native);
    });
}

bool GameApplication::Tracking() { return tracking; }

bool InstallQtTranslations(QCoreApplication& app) {
    // The game speaks Japanese whatever the desktop's language.
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

namespace {

constexpr const char* SkipTaskbarProperty = "quorvaneSkipTaskbar";

#ifdef QUORVANE_XCB
// What the game asks of the X server again and again, kept as long as the
// application and its connection last: each atom, interned once; and for one
// pass of the event loop, the window manager's lists on the root window and
// how the other programs' windows lie. Keeping the game on top asks the same
// for each game window in turn, once a second.
class XKnown : public QObject {
public:
    static XKnown& Of(xcb_connection_t* c) {
        static QPointer<XKnown> known;
        if (!known || known->c_ != c) {
            delete known;
            known = new XKnown(c);
        }
        return *known;
    }

    std::unordered_map<std::string, xcb_atom_t> atoms;

    struct Pass {
        std::unordered_map<xcb_atom_t, std::vector<uint32_t>> rootLists;
        // Another program's window: its rectangle on the screen, or none
        // for a panel or the desktop.
        std::unordered_map<xcb_window_t, std::optional<QRect>> others;
    };
    // Forgotten once the event loop runs again: the window manager may have
    // changed any of it by then.
    Pass& ThisPass() {
        if (!passKept_) {
            passKept_ = true;
            QTimer::singleShot(0, this, [this] {
                pass_ = {};
                passKept_ = false;
            });
        }
        return pass_;
    }

private:
    explicit XKnown(xcb_connection_t* c) : QObject(qApp), c_(c) {}
    xcb_connection_t* c_;
    Pass pass_;
    bool passKept_ = false;
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    std::unordered_map<std::string, xcb_atom_t>& atoms = XKnown::Of(c).atoms;
    if (const auto known = atoms.find(name); known != atoms.end()) return known->second;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    if (atom != XCB_ATOM_NONE) atoms.emplace(name, atom);
    return atom;
}

// A property that holds a list of 32-bit values (atoms, windows), or none.
std::vector<uint32_t> ListProperty(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property, xcb_atom_t type) {
    std::vector<uint32_t> values;
    if (xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, property, type, 0, 4096), nullptr)) {
        if (reply->format == 32 && reply->type == type) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    return values;
}

xcb_window_t RootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// A list the window manager keeps on the root window (what it supports, its
// stacking order), read once in a pass of the event loop.
const std::vector<uint32_t>& RootList(xcb_connection_t* c, const char* name, xcb_atom_t type) {
    const xcb_atom_t property = Atom(c, name);
    auto& lists = XKnown::Of(c).ThisPass().rootLists;
    if (const auto known = lists.find(property); known != lists.end()) return known->second;
    return lists.emplace(property, ListProperty(c, RootOf(c), property, type)).first->second;
}

// The X window a top-level widget shows in now, or 0 before it has one.
// Qt makes a window anew, under another id, when it is shown again after
// its always-on-top flag changed: the widget's own winId() is then the old one.
xcb_window_t NativeOf(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return native && native->handle() ? xcb_window_t(native->winId()) : 0;
}

// The top-level widget showing in an X window.
QWidget* WindowOf(xcb_window_t id) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (NativeOf(*w) == id) return w;
    return nullptr;
}

// A request to the window manager about a client window (EWMH): a client
// message of the given type sent to the root window.
void AskWindowManager(xcb_connection_t* c, xcb_window_t id, xcb_atom_t type, std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, RootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

void SetSkipState(QWidget& window, bool skip) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    // A window not made yet is told when it is (QEvent::WinIdChange).
    const xcb_window_t id = NativeOf(window);
    if (id == 0) return;
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skips[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skips[0] == XCB_ATOM_NONE || skips[1] == XCB_ATOM_NONE) return;

    // Not mapped yet: the property, which Qt merges with its own states
    // when it maps the window.
    std::vector<xcb_atom_t> atoms = ListProperty(c, id, state, XCB_ATOM_ATOM);
    for (xcb_atom_t a : skips) {
        atoms.erase(std::remove(atoms.begin(), atoms.end(), a), atoms.end());
        if (skip) atoms.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.data());

    // Mapped: the window manager owns the property and takes the change as
    // a request (EWMH), without the window being mapped again.
    AskWindowManager(c, id, state, {skip ? 1u : 0u, skips[0], skips[1], 1});  // ADD or REMOVE, from an application
}
// Asks the window manager to add states to a mapped window.
void AddStates(xcb_connection_t* c, xcb_window_t id, xcb_atom_t state, xcb_atom_t first, xcb_atom_t second) {
    AskWindowManager(c, id, state, {1, first, second, 1});  // _NET_WM_STATE_ADD, from an application
}

// Each time the window manager writes a game window's state, what the game
// wants of it and finds missing is asked for again.
class StateKeeper : public QAbstractNativeEventFilter {
public:
    explicit StateKeeper(xcb_connection_t* c)
        : c_(c),
          state_(Atom(c, "_NET_WM_STATE")),
          skipTaskbar_(Atom(c, "_NET_WM_STATE_SKIP_TASKBAR")),
          skipPager_(Atom(c, "_NET_WM_STATE_SKIP_PAGER")),
          above_(Atom(c, "_NET_WM_STATE_ABOVE")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (notify->atom != state_ || notify->state != XCB_PROPERTY_NEW_VALUE) return false;
        QWidget* window = WindowOf(notify->window);
        if (!window || !window->isVisible()) return false;
        std::vector<xcb_atom_t> atoms = ListProperty(c_, notify->window, state_, XCB_ATOM_ATOM);
        auto has = [&atoms](xcb_atom_t a) { return std::find(atoms.begin(), atoms.end(), a) != atoms.end(); };
        const bool skip = SkipsTaskbar(*window) && (!has(skipTaskbar_) || !has(skipPager_));
        const bool above = (window->windowFlags() & Qt::WindowStaysOnTopHint) && !has(above_);
        std::sort(atoms.begin(), atoms.end());
        // A window manager that refuses a state may write the same state
        // again in answer: asked once per state it writes, never in a loop
        // that would keep the game from anything else.
        if (!skip && !above) {
            askedAt_.erase(notify->window);
            return false;
        }
        std::vector<xcb_atom_t>& asked = askedAt_[notify->window];
        if (atoms == asked) return false;
        asked = atoms;
        if (skip) AddStates(c_, notify->window, state_, skipTaskbar_, skipPager_);
        if (above) AddStates(c_, notify->window, state_, above_, XCB_ATOM_NONE);
        return false;
    }

private:
    xcb_connection_t* c_;
    xcb_atom_t state_, skipTaskbar_, skipPager_, above_;
    std::unordered_map<xcb_window_t, std::vector<xcb_atom_t>> askedAt_;  // the refused state last answered by asking
};

std::unique_ptr<QAbstractNativeEventFilter> MakeStateKeeper() {
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    return std::make_unique<StateKeeper>(x11->connection());
}

// The rectangle of a client window on the screen, in the screen's pixels;
// empty for a window not viewable (unmapped, minimised).
QRect ScreenRectOf(xcb_connection_t* c, xcb_window_t id) {
    const auto attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!viewable) return {};
    const auto geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    const auto at = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, RootOf(c), 0, 0), nullptr);
    QRect rect;
    if (geometry && at) rect = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    free(geometry);
    free(at);
    return rect;
}

// Whether a window of another program, not a panel or the desktop, lies
// over the part of `id` that shows.
bool CoveredByOthers(xcb_connection_t* c, xcb_window_t id, const QRect& shows) {
    const std::vector<uint32_t>& stacking = RootList(c, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    auto at = std::find(stacking.begin(), stacking.end(), id);
    if (at == stacking.end()) return false;  // not managed (yet)
    const xcb_atom_t type = Atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t beside[] = {Atom(c, "_NET_WM_WINDOW_TYPE_DOCK"), Atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP")};
    auto& others = XKnown::Of(c).ThisPass().others;
    for (++at; at != stacking.end(); ++at) {
        if (WindowOf(*at)) continue;  // the game's own windows keep the order it gave them
        auto known = others.find(*at);
        if (known == others.end()) {
            const std::vector<uint32_t> types = ListProperty(c, *at, type, XCB_ATOM_ATOM);
            const bool isBeside = std::any_of(types.begin(), types.end(), [&](uint32_t t) {
                return std::find(std::begin(beside), std::end(beside), t) != std::end(beside);
            });
            known = others.emplace(*at, isBeside ? std::nullopt : std::optional<QRect>(ScreenRectOf(c, *at))).first;
        }
        if (known->second && known->second->intersects(shows)) return true;
    }
    return false;
}

bool Supported(xcb_connection_t* c, const char* name) {
    const std::vector<uint32_t>& supported = RootList(c, "_NET_SUPPORTED", XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), Atom(c, name)) != supported.end();
}

// Whether the window manager can be told to map a window without handing
// it the keyboard. One that reads the user time of a window being mapped
// (EWMH's _NET_WM_USER_TIME, which Qt sets to 0 for a window shown without
// activating) lists it among what it supports; one that lists it not may
// hand the keyboard to every window it maps, whatever its input hint says.
// With no EWMH window manager at all, nobody hands out the keyboard.
bool MapsWithoutFocusOnX() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return true;
    xcb_connection_t* c = x11->connection();
    const std::vector<uint32_t>& supported = RootList(c, "_NET_SUPPORTED", XCB_ATOM_ATOM);
    return supported.empty() || std::find(supported.begin(), supported.end(), Atom(c, "_NET_WM_USER_TIME")) != supported.end();
}

// Where the X window of a top-level widget stands on the root window, in
// the screen's pixels; none without one.
std::optional<QPoint> PlaceOnX(const QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const xcb_window_t id = NativeOf(window);
    if (!x11 || !x11->connection() || id == 0) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto at = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, RootOf(c), 0, 0), nullptr);
    if (!at) return std::nullopt;
    const QPoint place(at->dst_x, at->dst_y);
    free(at);
    return place;
}

// Whether a compositing manager runs on the screen (EWMH: the owner of the
// _NET_WM_CM_S0 selection).
bool CompositedOnX() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t selection = Atom(c, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

std::optional<bool> LiftOnX(QWidget& window);

// The windows a lift was owed to while another program had the keyboard,
// where only a raise lifts: they are lifted as soon as the game has the
// keyboard (the player's click on one of its windows).
class OwedLifts : public QObject {
public:
    static void Owe(QWidget& window) {
        static QPointer<OwedLifts> owed;
        if (!owed) {
            owed = new OwedLifts(qApp);
            connect(qGuiApp, &QGuiApplication::applicationStateChanged, owed, [](Qt::ApplicationState state) {
                // Once the game's active window is known, not while it is being set.
                if (state == Qt::ApplicationActive) QTimer::singleShot(0, owed, [] { owed->Pay(); });
            });
        }
        for (const QPointer<QWidget>& w : owed->windows_)
            if (w == &window) return;
        owed->windows_.emplace_back(&window);
    }

private:
    using QObject::QObject;
    void Pay() {
        // Not while a question or a menu of the game's is open: the raise
        // would hand the keyboard to the window lifted. Owed until later.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
        std::vector<QPointer<QWidget>> windows;
        windows.swap(windows_);
        for (const QPointer<QWidget>& w : windows)
            if (w) LiftOnX(*w);
    }
    std::vector<QPointer<QWidget>> windows_;  // in the order asked: the last ends in front
};

// X11: see LiftAboveOthers. Null when the window is not an X window.
std::optional<bool> LiftOnX(QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t id = NativeOf(window);
    if (id == 0 || !window.isVisible()) return false;
    // The part that shows: the window's shape where it has one.
    QRect shows = ScreenRectOf(c, id);
    if (!window.mask().isEmpty()) {
        const double ratio = window.devicePixelRatioF();
        const QRect mask = window.mask().boundingRect();
        shows = QRect(shows.topLeft() + QPoint(int(mask.x() * ratio), int(mask.y() * ratio)),
                      QSize(int(mask.width() * ratio + 0.999), int(mask.height() * ratio + 0.999)));
    }
    if (shows.isEmpty() || !CoveredByOthers(c, id, shows)) return false;
    if (!Supported(c, "_NET_RESTACK_WINDOW")) {
        // Some window managers take a raise as a request to activate: the
        // window is raised only while the game has the keyboard anyway, and
        // stays covered while another program has it, until the game has it.
        if (!QApplication::activeWindow()) {
            OwedLifts::Owe(window);
            return false;
        }
        window.raise();
        return true;
    }
    // As a pager asks (source 2), to the top of its layer: no activation.
    AskWindowManager(c, id, Atom(c, "_NET_RESTACK_WINDOW"), {2, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE});
    return true;
}

// The window the window manager names active (EWMH's _NET_ACTIVE_WINDOW),
// or none.
std::optional<unsigned long> ActiveOnX() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const std::vector<uint32_t> active = ListProperty(c, RootOf(c), Atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (active.empty()) return std::nullopt;
    return active.front();
}

std::optional<bool> ActivateOnX(QWidget& window, unsigned long userTime) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t id = NativeOf(window);
    if (!id || !Supported(c, "_NET_ACTIVE_WINDOW")) return std::nullopt;
    // As an application asks (source 1), at the time of the player's input
    // that led to it: Qt would send the time of the last event it read,
    // which may be later than the player's turn to another program.
    AskWindowManager(c, id, Atom(c, "_NET_ACTIVE_WINDOW"), {1, uint32_t(userTime), XCB_WINDOW_NONE});
    return true;
}
#else
std::optional<unsigned long> ActiveOnX() { return std::nullopt; }
std::optional<bool> ActivateOnX(QWidget&, unsigned long) { return std::nullopt; }
std::optional<QPoint> PlaceOnX(const QWidget&) { return std::nullopt; }
bool CompositedOnX() { return false; }
bool MapsWithoutFocusOnX() { return true; }
void SetSkipState(QWidget&, bool) {}
std::unique_ptr<QAbstractNativeEventFilter> MakeStateKeeper() { return nullptr; }
std::optional<bool> LiftOnX(QWidget&) { return std::nullopt; }
#endif

}  // namespace

void ShowInTaskbar(QWidget& window, bool shown) {
    window.setProperty(SkipTaskbarProperty, !shown);
    if (QGuiApplication::platformName() == "xcb") SetSkipState(window, !shown);
}

namespace {

constexpr const char* RestoringProperty = "quorvaneRestoring";
constexpr const char* ActivatingProperty = "quorvaneActivateWhenShown";

bool WindowManagerMapsWithoutFocus() { return QGuiApplication::platformName() != "xcb" || MapsWithoutFocusOnX(); }

class MapFocusGuard : public QObject {
public:
    MapFocusGuard(QWidget& window, std::function<void()> remake)
        : QObject(&window), window_(window), remake_(std::move(remake)) {
        remapTimer_.setSingleShot(true);
        remapTimer_.setInterval(50);
        QObject::connect(&remapTimer_, &QTimer::timeout, this, [this] { Remap(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show &&
            window_.testAttribute(Qt::WA_ShowWithoutActivating)) {
            unmanaged_ = window_.windowFlags().testFlag(Qt::BypassWindowManagerHint);
            if (QWindow* native = window_.windowHandle(); native && !forClick_) {
                native->setFlag(Qt::WindowDoesNotAcceptFocus, true);
                native->installEventFilter(this);
                mapping_ = native;
            }
            ++mapped_;
            restoring_ = window_.property(RestoringProperty).toBool();
            window_.setProperty(RestoringProperty, false);
        } else if (watched == &window_ && event->type() == QEvent::Hide && forClick_) {
            // Mapped for the player's click, the window goes past the
            // window manager again the next time it is shown.
            if (!remapTimer_.isActive()) remapTimer_.start();
        } else if (watched == mapping_ && event->type() == QEvent::Expose && mapping_->isExposed()) {
            if (unmanaged_) return false;  // until the player's click
            // Shown. A window brought back from a minimise stays off the
            // keyboard a while longer while another program has it: icewm on
            // a busy machine activates such a window a moment after it has
            // shown it.
            if (!restoring_ || QGuiApplication::focusWindow()) {
                TakeInput(false);
                return false;
            }
            QTimer::singleShot(SettleMs, this, [this, map = mapped_] {
                if (map == mapped_) TakeInput(false);
            });
        } else if (watched == mapping_ && event->type() == QEvent::MouseButtonPress && !unmanaged_) {
            // The player's own click gives the keyboard even meanwhile.
            TakeInput(true);
        } else if (watched == mapping_ && event->type() == QEvent::MouseButtonPress && unmanaged_ && remake_ &&
                   !window_.testAttribute(Qt::WA_TranslucentBackground)) {
            // Once the click has done what it does, the window is made anew
            // as one the window manager maps, and so hands the keyboard. Not
            // a see-through window (the stage): the frame the window manager
            // puts round a window of its own may cast a shadow over all the
            // window leaves see-through.
            if (!remapTimer_.isActive()) remapTimer_.start();
        }
        return false;
    }

private:
    static constexpr int SettleMs = 1000;

    // Makes the window anew, managed or not: a window manager takes a
    // window for one past it or its own when the window is made, not when
    // the window is mapped.
    void Remap() {
        // Not while the game is still answering an event of the window (a
        // click that opened a message box or a menu, the game's own
        // DoEvents): it may hide the window in answer, and its native window
        // must outlive it. Nor while a button is still held.
        if ((GameApplication::Tracking() && GameApplication::Handling(window_)) ||
            QGuiApplication::mouseButtons() != Qt::NoButton)
            return remapTimer_.start();
        if (forClick_) {
            if (window_.isVisible()) return;
            forClick_ = false;
            window_.setWindowFlag(Qt::BypassWindowManagerHint, true);
            remake_();
            return;
        }
        if (!unmanaged_ || !window_.isVisible()) return;
        TakeInput(false);
        forClick_ = true;
        window_.hide();
        window_.setWindowFlag(Qt::BypassWindowManagerHint, false);
        remake_();
        window_.show();
    }

    void TakeInput(bool activate) {
        if (!mapping_) return;
        mapping_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        mapping_->removeEventFilter(this);
        // The game handed it the keyboard meanwhile (ActivateGameWindow).
        const bool handed = window_.property(ActivatingProperty).toBool() && QGuiApplication::focusWindow();
        window_.setProperty(ActivatingProperty, false);
        if (activate || handed) mapping_->requestActivate();
        mapping_ = nullptr;
    }

    QWidget& window_;
    std::function<void()> remake_;  // drops the native window, made anew when next shown
    QPointer<QWindow> mapping_;     // mapped without input until it has settled
    unsigned mapped_ = 0;           // the mappings so far, to tell a late timer
    bool restoring_ = false;        // this mapping brings the window back from a minimise
    bool unmanaged_ = false;        // mapped past the window manager (override-redirect)
    bool forClick_ = false;         // made anew as the window manager's for the player's click
    QTimer remapTimer_;
};

}  // namespace

void ActivateGameWindow(QWidget& window) {
    QWindow* native = window.windowHandle();
    if (native && native->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        // Asked now, it would be refused; the window asks once it takes input.
        window.setProperty(ActivatingProperty, true);
        return;
    }
    window.activateWindow();
}

void MapBackWithoutFocus(QWidget& window) {
    window.setProperty(RestoringProperty, true);
    window.show();
}

void MapWithoutFocus(QWidget& window, std::function<void()> remake) {
    constexpr const char* guarded = "quorvaneMapFocusGuard";
    if (window.property(guarded).toBool()) return;
    window.setProperty(guarded, true);
    // Past a window manager that would hand it the keyboard.
    if (!WindowManagerMapsWithoutFocus()) window.setWindowFlag(Qt::BypassWindowManagerHint, true);
    window.installEventFilter(new MapFocusGuard(window, std::move(remake)));
}

bool LiftAboveOthers(QWidget& window) {
    if (const std::optional<bool> lifted = LiftOnX(window)) return *lifted;
    window.raise();
    return true;
}

QPoint PlaceOnScreen(const QWidget& window) {
    if (const std::optional<QPoint> at = PlaceOnX(window)) {
        const double ratio = window.devicePixelRatioF();
        return QPoint(int(std::lround(at->x() / ratio)), int(std::lround(at->y() / ratio)));
    }
    return window.geometry().topLeft();
}

bool SeeThroughWhereComposited(QWidget& window) {
    if (window.testAttribute(Qt::WA_WState_Created)) return window.testAttribute(Qt::WA_TranslucentBackground);
    const bool composited = QGuiApplication::platformName() == "xcb" && CompositedOnX();
    window.setAttribute(Qt::WA_TranslucentBackground, composited);
    return composited;
}

bool SkipsTaskbar(const QWidget& window) { return window.property(SkipTaskbarProperty).toBool(); }

bool HadKeyboard(const QWidget& window) {
    if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible()) return true;
    if (QGuiApplication::platformName() != "xcb" || !window.internalWinId()) return false;
    const std::optional<unsigned long> active = ActiveOnX();
    return active && *active == window.internalWinId();
}

bool TakesKeyboard(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return window.isVisible() && native && native->isExposed() && !native->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void HandKeyboardTo(QWidget& window, unsigned long userTime) {
    if (QGuiApplication::platformName() == "xcb" && ActivateOnX(window, userTime)) return;
    if (QWindow* native = window.windowHandle()) native->requestActivate();
}

void FitCaption(QDialog& box) {
    // The caption as a title bar shows it (bold, as most window managers
    // draw it), with room for the icon and the buttons beside it.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : 1200;
    const int wanted = std::min(most, QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 160);
    if (auto* message = qobject_cast<QMessageBox*>(&box)) {
        // A message box sets its own fixed size from its layout: a strut in
        // the layout is what widens it.
        if (auto* grid = qobject_cast<QGridLayout*>(message->layout()))
            grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                          grid->columnCount());
        return;
    }
    box.setMinimumWidth(std::max(box.minimumWidth(), wanted));
}

}  // namespace q
