#include "qt/DesktopWindows.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "qt/DesktopManners.h"
#include "qt/DesktopTimings.h"
#include "qt/GameApplication.h"

namespace q {

namespace {

constexpr const char* SkipTaskbarProperty = "quorvaneSkipTaskbar";

}  // namespace

void ShowInTaskbar(QWidget& window, bool shown) {
    window.setProperty(SkipTaskbarProperty, !shown);
    DesktopManners::Chosen().SetSkipTaskbar(window, !shown);
}

namespace {

constexpr const char* RestoringProperty = "quorvaneRestoring";
constexpr const char* ActivatingProperty = "quorvaneActivateWhenShown";

class MapFocusGuard : public QObject {
public:
    MapFocusGuard(QWidget& window, std::function<void()> remake)
        : QObject(&window), window_(window), remake_(std::move(remake)) {
        remapTimer_.setSingleShot(true);
        remapTimer_.setInterval(timing::RemakeStepMs);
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
            QTimer::singleShot(timing::RestoredSettleMs, this, [this, map = mapped_] {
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

    // The window is about to be mapped again as its minimised state is
    // cleared (Qt maps a minimised window then, shown or not): it is
    // marked as taking no input before, as its showing will mark it.
    void BeforeMapBack() {
        if (QWindow* native = window_.windowHandle();
            native && !forClick_ && window_.testAttribute(Qt::WA_ShowWithoutActivating))
            native->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    }

private:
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
        // The game handed it the keyboard meanwhile (ActivateGameWindow),
        // and the player has not turned to another program since.
        const bool handed = window_.property(ActivatingProperty).toBool() && QGuiApplication::focusWindow() &&
                            !DesktopManners::Chosen().PlayerTurnedAway();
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
    // The toolkit may not have heard yet that the keyboard went elsewhere.
    if (DesktopManners::Chosen().PlayerTurnedAway()) return;
    QWindow* native = window.windowHandle();
    if (native && native->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        // Asked now, it would be refused; the window asks once it takes input.
        window.setProperty(ActivatingProperty, true);
        return;
    }
    window.activateWindow();
}

void MapBackWithoutFocus(QWidget& window) {
    for (QObject* child : window.children())
        if (auto* guard = dynamic_cast<MapFocusGuard*>(child)) guard->BeforeMapBack();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.setProperty(RestoringProperty, true);
    window.show();
}

void MapWithoutFocus(QWidget& window, std::function<void()> remake) {
    constexpr const char* guarded = "quorvaneMapFocusGuard";
    if (window.property(guarded).toBool()) return;
    window.setProperty(guarded, true);
    // Past a window manager that would hand it the keyboard.
    if (!DesktopManners::Chosen().MapsWithoutFocus()) window.setWindowFlag(Qt::BypassWindowManagerHint, true);
    window.installEventFilter(new MapFocusGuard(window, std::move(remake)));
}

bool LiftAboveOthers(QWidget& window) { return DesktopManners::Chosen().Lift(window); }

QPoint PlaceOnScreen(const QWidget& window) { return DesktopManners::Chosen().Place(window); }

bool SeeThroughWhereComposited(QWidget& window) {
    if (window.testAttribute(Qt::WA_WState_Created)) return window.testAttribute(Qt::WA_TranslucentBackground);
    const bool composited = DesktopManners::Chosen().Composited();
    window.setAttribute(Qt::WA_TranslucentBackground, composited);
    return composited;
}

bool SkipsTaskbar(const QWidget& window) { return window.property(SkipTaskbarProperty).toBool(); }

bool HadKeyboard(const QWidget& window) {
    if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible()) return true;
    return DesktopManners::Chosen().NamedActive(window);
}

bool TakesKeyboard(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return window.isVisible() && native && native->isExposed() && !native->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void HandKeyboardTo(QWidget& window, unsigned long userTime) {
    if (DesktopManners::Chosen().PlayerTurnedAway()) return;
    if (DesktopManners::Chosen().AskToActivate(window, userTime)) return;
    if (QWindow* native = window.windowHandle()) native->requestActivate();
}

void KeepAbove(QWidget& window, bool above) {
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above) return;
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    if (QWindow* native = window.windowHandle()) {
        window.overrideWindowFlags(flags);
        native->setFlags(flags | (native->flags() & Qt::WindowDoesNotAcceptFocus));
    } else {
        window.setWindowFlags(flags);  // taken when the window is made
    }
}

void ShowAsGameDialog(QDialog& box) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Opened while another program has the keyboard, it waits for a click.
    if (!QApplication::activeWindow()) {
        box.setAttribute(Qt::WA_ShowWithoutActivating);
        MapWithoutFocus(box);
    }
    // The game stays one entry on the taskbar.
    box.winId();
    ShowInTaskbar(box, false);
    FitCaption(box);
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
