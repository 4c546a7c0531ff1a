#include "qt/DesktopWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "qt/desktop/WindowManager.h"
#include "qt/desktop/DesktopTimings.h"
#include "qt/GameApplication.h"

namespace q {

DesktopWindow::DesktopWindow(QWidget& window) : QObject(&window), window_(window) {
    remakeTimer_.setSingleShot(true);
    remakeTimer_.setInterval(timing::RemakeStepMs);
    QObject::connect(&remakeTimer_, &QTimer::timeout, this, [this] { Remake(); });
}

void DesktopWindow::ShowInTaskbar(bool shown) {
    skipTaskbar_ = !shown;
    WindowManager::Chosen().SetSkipTaskbar(window_, !shown);
}

void DesktopWindow::MapWithoutFocus(std::function<void()> remake) {
    if (mapsWithoutFocus_) return;
    MapManagedWithoutFocus();
    remake_ = std::move(remake);
    // Override-redirect where the window manager would focus it.
    if (!WindowManager::Chosen().MapsWithoutFocus()) window_.setWindowFlag(Qt::BypassWindowManagerHint, true);
}

void DesktopWindow::MapManagedWithoutFocus() {
    if (mapsWithoutFocus_) return;
    mapsWithoutFocus_ = true;
    window_.installEventFilter(this);
}

void DesktopWindow::ActivateAtNextShowing() {
    activatedShowing_ = true;
    taskbarBefore_ = !skipTaskbar_;
    window_.setAttribute(Qt::WA_ShowWithoutActivating, false);
    window_.setWindowFlag(Qt::BypassWindowManagerHint, false);
    ShowInTaskbar(true);
    WindowManager::Chosen().MapAsLaunched(window_);
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Hide && activatedShowing_) {
        // Later showings are without the keyboard. Qt reads the attribute
        // into the native window as it makes it; the native window made for
        // this showing is told itself. It stays a managed one until it is
        // made anew (the game's windows release theirs once hidden for good).
        activatedShowing_ = false;
        window_.setAttribute(Qt::WA_ShowWithoutActivating, true);
        if (QWindow* native = window_.windowHandle()) native->setProperty("_q_showWithoutActivating", true);
        if (!WindowManager::Chosen().MapsWithoutFocus())
            window_.overrideWindowFlags(window_.windowFlags() | Qt::BypassWindowManagerHint);
        ShowInTaskbar(taskbarBefore_);
    }
    if (watched == &window_ && event->type() == QEvent::Show) ArmPutBack();
    if (watched == &window_ && event->type() == QEvent::Move) PutBack();
    if (watched == &window_ && event->type() == QEvent::Show && window_.testAttribute(Qt::WA_ShowWithoutActivating)) {
        // As the native window was made: the widget's flags may already
        // say what it is to be when it is next made.
        const QWindow* made = window_.windowHandle();
        unmanaged_ = (made ? made->flags() : window_.windowFlags()).testFlag(Qt::BypassWindowManagerHint);
        if (QWindow* native = window_.windowHandle(); native && !forClick_) {
            native->setFlag(Qt::WindowDoesNotAcceptFocus, true);
            native->installEventFilter(this);
            mapping_ = native;
            WindowManager::Chosen().BeforeMapWithoutFocus(window_);
        } else if (native) {
            // Made anew for the player's click, it is mapped with the time of
            // that click as its user time, not the 0 of a window shown
            // without the keyboard: a window manager may honour a 0 though
            // it lists no user time among what it supports (i3), and leave
            // the keyboard where it was.
            native->setProperty("_q_showWithoutActivating", false);
        }
        ++mapped_;
        restoring_ = restoreAsked_;
        restoreAsked_ = false;
    } else if (watched == &window_ && event->type() == QEvent::Hide && forClick_) {
        // Managed for the player's click, the window is override-redirect
        // again the next time it is shown.
        if (!remakeTimer_.isActive()) remakeTimer_.start();
    } else if (watched == mapping_ && event->type() == QEvent::Expose && mapping_->isExposed()) {
        if (unmanaged_) return false;  // until the player's click
        // Shown. A window restored from a minimise stays without input a
        // while longer while another program has the focus: icewm on a busy
        // machine activates such a window a moment after it has shown it.
        if (!restoring_ || QGuiApplication::focusWindow()) {
            TakeInput(false);
            return false;
        }
        QTimer::singleShot(timing::RestoredSettleMs, this, [this, map = mapped_] {
            if (map == mapped_) TakeInput(false);
        });
    } else if (watched == mapping_ && event->type() == QEvent::MouseButtonPress && !unmanaged_) {
        // The player's own click gives the focus even meanwhile.
        TakeInput(true);
    } else if (watched == mapping_ && event->type() == QEvent::MouseButtonPress && unmanaged_ && Remakeable()) {
        // Once the click has done what it does, the window is made anew as a
        // managed one, which the window manager focuses. Not a see-through
        // window (the stage): the frame the window manager puts round a
        // window of its own may cast a shadow over all the window leaves
        // see-through.
        if (!remakeTimer_.isActive()) remakeTimer_.start();
    }
    return false;
}

void DesktopWindow::Remake() {
    // Not while the game is still answering an event of the window (a click
    // that opened a message box or a menu, the game's own DoEvents): it may
    // hide the window in answer, and its native window must outlive it. Nor
    // while a button is still held.
    if ((GameApplication::Tracking() && GameApplication::Handling(window_)) ||
        QGuiApplication::mouseButtons() != Qt::NoButton)
        return remakeTimer_.start();
    if (forClick_) {
        if (window_.isVisible()) return;
        forClick_ = false;
        window_.setWindowFlag(Qt::BypassWindowManagerHint, true);
        remake_();
        return;
    }
    // Mapped as a managed window, it is focused: not once the player has
    // turned to another program.
    if (!unmanaged_ || !window_.isVisible() || WindowManager::Chosen().PlayerTurnedAway()) return;
    // Where a managed window would float elsewhere, it stays as it is, and
    // the keyboard is given it past the window manager.
    if (WindowManager::Chosen().FocusPastWindowManager(window_)) return;
    TakeInput(false);
    forClick_ = true;
    window_.hide();
    window_.setWindowFlag(Qt::BypassWindowManagerHint, false);
    remake_();
    window_.show();
}

void DesktopWindow::TakeInput(bool activate) {
    if (!mapping_) return;
    mapping_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    mapping_->removeEventFilter(this);
    // The game activated it meanwhile (Activate), and the player has not
    // turned to another program since.
    const bool handed = activateWhenShown_ && QGuiApplication::focusWindow() && !WindowManager::Chosen().PlayerTurnedAway();
    activateWhenShown_ = false;
    if (activate || handed) mapping_->requestActivate();
    mapping_ = nullptr;
}

void DesktopWindow::Activate() {
    // The toolkit may not have heard yet that the focus went elsewhere.
    if (WindowManager::Chosen().PlayerTurnedAway()) return;
    QWindow* native = window_.windowHandle();
    // One not shown yet (it shows at the end of the game's turn) will be
    // mapped without input.
    const bool toMapWithoutInput = !window_.isVisible() && mapsWithoutFocus_ && !forClick_ &&
                                   window_.testAttribute(Qt::WA_ShowWithoutActivating);
    if (toMapWithoutInput || (native && native->flags().testFlag(Qt::WindowDoesNotAcceptFocus))) {
        // Asked now, it would be refused; the window asks once it takes input.
        activateWhenShown_ = true;
        return;
    }
    window_.activateWindow();
}

void DesktopWindow::RestoreWithoutFocus() {
    // The window is mapped again as its minimised state is cleared (Qt maps
    // a minimised window then, shown or not): it is marked as taking no
    // input before, as its showing will mark it.
    if (QWindow* native = window_.windowHandle();
        mapsWithoutFocus_ && native && !forClick_ && window_.testAttribute(Qt::WA_ShowWithoutActivating))
        native->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    restoreAsked_ = true;
    window_.show();
}

bool DesktopWindow::RaiseAboveOthers() { return WindowManager::Chosen().RaiseAboveOthers(window_); }

void DesktopWindow::ArmPutBack() {
    putBackUntil_ = QDeadlineTimer(0);
    const QWindow* native = window_.windowHandle();
    if (!native || !placed_.isValid() || native->flags().testFlag(Qt::BypassWindowManagerHint) ||
        WindowManager::Chosen().MapsWithoutFocus())
        return;
    putBackUntil_ = QDeadlineTimer(timing::PlaceAnswerMs);
}

void DesktopWindow::PutBack() {
    // The window manager's first move after the showing, while it settles
    // the window: a later one is its own, or the player's.
    const bool settling = !putBackUntil_.hasExpired();
    putBackUntil_ = QDeadlineTimer(0);
    if (!settling || !window_.isVisible() || window_.geometry() == placed_) return;
    QTimer::singleShot(0, this, [this] {
        if (window_.isVisible() && window_.geometry() != placed_) window_.setGeometry(placed_);
    });
}

void DesktopWindow::PlaceFixed(const QRect& place) {
    placed_ = place;
    const QSize size = place.size();
    if (window_.minimumSize() != size || window_.maximumSize() != size) {
        // The bounds let both sizes first: the toolkit clamps a new geometry
        // to them, and a resize of its own before the move would show the
        // window a moment at its old place with its new size.
        window_.setMinimumSize(window_.minimumSize().boundedTo(size));
        window_.setMaximumSize(window_.maximumSize().expandedTo(size));
    }
    window_.setGeometry(place);
    window_.setFixedSize(size);
}

QPoint DesktopWindow::PlaceOnScreen() const { return WindowManager::Chosen().Place(window_); }

bool DesktopWindow::SeeThroughWhereComposited() {
    if (window_.testAttribute(Qt::WA_WState_Created)) return window_.testAttribute(Qt::WA_TranslucentBackground);
    const bool composited = WindowManager::Chosen().Composited();
    window_.setAttribute(Qt::WA_TranslucentBackground, composited);
    return composited;
}

void DesktopWindow::PassClicksOutsideShape() {
    if (clicksPast_ || window_.testAttribute(Qt::WA_WState_Created)) return;
    if (WindowManager::Chosen().ClicksPassManagedShapes()) return;
    clicksPast_ = true;
    window_.setWindowFlag(Qt::BypassWindowManagerHint, true);
}

bool DesktopWindow::HadFocus() const {
    if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible()) return true;
    return WindowManager::Chosen().NamedActive(window_);
}

bool DesktopWindow::HasKeyboard() const {
    const QWindow* native = window_.windowHandle();
    return (native && QGuiApplication::focusWindow() == native) || WindowManager::Chosen().NamedActive(window_);
}

bool DesktopWindow::AcceptsFocus() const {
    const QWindow* native = window_.windowHandle();
    if (!window_.isVisible() || !native || !native->isExposed()) return false;
    // Past the window manager, it takes the keyboard made anew (RequestActivation).
    if (unmanaged_) return Remakeable();
    return !native->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

bool DesktopWindow::Remakeable() const {
    return remake_ && !clicksPast_ && !window_.testAttribute(Qt::WA_TranslucentBackground);
}

void DesktopWindow::RequestActivation(unsigned long userTime) {
    if (WindowManager::Chosen().PlayerTurnedAway()) return;
    if (unmanaged_) {
        // No window manager activates a window past it: the window is made
        // anew as a managed one, as for the player's click, which a window
        // manager that reads no user time focuses as it maps it.
        if (Remakeable() && !remakeTimer_.isActive()) remakeTimer_.start();
        return;
    }
    if (WindowManager::Chosen().AskToActivate(window_, userTime)) return;
    if (QWindow* native = window_.windowHandle()) native->requestActivate();
}

void DesktopWindow::RequestActivationNow() {
    if (unmanaged_ || WindowManager::Chosen().PlayerTurnedAway()) return;
    WindowManager::Chosen().AskToActivateNow(window_);
}

void DesktopWindow::KeepAbove(bool above) {
    if (window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above) return;
    Qt::WindowFlags flags = window_.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    if (QWindow* native = window_.windowHandle()) {
        window_.overrideWindowFlags(flags);
        native->setFlags(flags | (native->flags() & Qt::WindowDoesNotAcceptFocus));
    } else {
        window_.setWindowFlags(flags);  // taken when the window is made
    }
    WindowManager::Chosen().KeptAboveChanged(window_);
}

}  // namespace q
