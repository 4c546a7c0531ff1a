#include "qt/desktop/X11FocusProxy.h"

#if defined(QUORVANE_HAVE_XCB) && QT_CONFIG(xcb)

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <string>
#include <utility>

#include <xcb/xinput.h>

#include "qt/desktop/SwayIpc.h"

namespace q::x11 {

// A tool window (floated by a tiling window manager) of one pixel, which
// the window manager stretches to its least size in the middle of the
// screen: see-through where the compositor blends, and shaped to that one
// pixel where it does not. sway still routes a click in its rectangle to
// it, not to the program the player sees there: once focused, it is moved
// off the screen (StowAway). Its activation and its moves are told on.
class X11FocusProxy::Proxy final : public QWidget {
public:
    Proxy(std::function<void()> activated, std::function<void()> moved)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), activated_(std::move(activated)),
          moved_(std::move(moved)) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowTitle(QStringLiteral("quorvane-keyboard"));
        setFixedSize(1, 1);
        setMask(QRegion(0, 0, 1, 1));
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) activated_();
        if (e->type() == QEvent::Move) moved_();
        return QWidget::event(e);
    }

private:
    std::function<void()> activated_, moved_;
};

X11FocusProxy::X11FocusProxy(X11Connection& x) : x_(x), xinput_(XInputOpcode(x.Connection())) {}
// Gone with the application, whose end has already taken the proxy's
// window: a widget is not deleted after the application.
X11FocusProxy::~X11FocusProxy() {
    if (!QCoreApplication::instance()) (void)proxy_.release();
}

xcb_window_t X11FocusProxy::Window() const { return proxy_ && proxy_->isVisible() ? NativeOf(*proxy_) : 0; }

void X11FocusProxy::Give(QWidget& window) {
    target_ = &window;
    if (!proxy_)
        proxy_ = std::make_unique<Proxy>(
            [this] {
                if (!activated_) StowAway();
                activated_ = true;
                Focus();
            },
            [this] { Moved(); });
    const std::vector<uint32_t> active = x_.Property(x_.Root(), x_.Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    if (Window() && !active.empty() && active.front() == Window()) return Focus();
    // The window manager focuses a window as it maps it.
    proxy_->hide();
    activated_ = false;
    proxy_->show();
}

// Qt's mouse is XInput 2's: a press its own event, with the window it went
// to. sway's command is the only means: it names the proxy active all along.
void X11FocusProxy::Heard(const xcb_generic_event_t& event) {
    if (!activated_ || !Window()) return;
    const auto* press = XInputEventOf<xcb_input_button_press_event_t>(event, xinput_, XCB_INPUT_BUTTON_PRESS);
    // A menu of the game's has the keyboard grabbed while it shows.
    if (!press || IsWheel(press->detail) || !WindowOf(press->event) || QApplication::activePopupWidget()) return;
    AskSway("focus");
}

// Not before the window manager has activated the proxy: a change it made
// before it heard of the proxy may be told only now.
void X11FocusProxy::ActiveChanged(xcb_window_t active) {
    if (proxy_ && proxy_->isVisible() && activated_ && !WindowOf(active)) proxy_->hide();
}

// Moved above its screen's top edge, where no click reaches it and the
// screen nearest to it is still its own; sway keeps it focused there. Only
// sway's own command moves it: sway centres a floating window whatever
// place it asks for, and again as it is mapped anew. Where the window
// manager is no sway, the proxy stays in the middle of the screen. Sticky:
// it goes with the player to every workspace, so that sway focusing it
// never takes the player back to the workspace it was mapped on.
void X11FocusProxy::StowAway() {
    const QRect screen = proxy_->screen()->geometry();
    AskSway("sticky enable, move absolute position " + std::to_string(proxy_->x()) + " " +
            std::to_string(screen.top() - 1000));
}

// sway puts the proxy back in the middle of the screen on its own (a
// reload of its config floats every window anew): once stowed away, it is
// stowed away again whenever it stands on a screen.
void X11FocusProxy::Moved() {
    if (activated_ && proxy_->isVisible() && QGuiApplication::screenAt(proxy_->geometry().center())) StowAway();
}

// sway's command for the proxy's window alone (its X window, sway's "id").
void X11FocusProxy::AskSway(const std::string& command) {
    sway::RunCommand("[id=" + std::to_string(Window()) + "] " + command);
}

// Set by the game itself, which the window manager lets stand while the
// proxy, a window of the game's, is the one it focused. At the server's
// time now: the window manager set the proxy's focus so.
void X11FocusProxy::Focus() {
    if (!target_ || !target_->isVisible()) return;
    QWindow* native = target_->windowHandle();
    if (!native) return;
    native->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    xcb_set_input_focus(x_.Connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(native->winId()), XCB_CURRENT_TIME);
    xcb_flush(x_.Connection());
}

}  // namespace q::x11

#endif
