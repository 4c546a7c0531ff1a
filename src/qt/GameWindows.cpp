/*
 * Keeps each loaded form's top-level window, made on load and found by its form, in step with the
 * form's caption, taskbar entry, owner, place and visibility. The constructor wires single-shot
 * timers to the steps that release idle native windows, hide and show waiting windows, pass the
 * focus on and read places back. Two application-wide event filters share its state: one swallows
 * input to windows waiting to be hidden whose forms let them go, the other notes the time and
 * window of the player's latest click or key. The destructor deletes both the live and the pooled
 * windows.
 */
#include "qt/GameWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputEvent>
#include <QTimer>
#include <functional>

#include "qt/desktop/WindowManager.h"
#include "qt/DesktopWindow.h"
#include "qt/HelpWindow.h"
#include "qt/QtHost.h"

namespace q {

// The clock starts on the first call, so times count from then and only their differences mean
// anything.
std::int64_t Elapsed() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

namespace {

// Keeps the player's mouse and keys from windows left on the screen until
// the end of the turn (GameWindows::HideLater): their forms are gone or hidden.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(std::function<bool(const QWidget&)> blocked) : blocked_(std::move(blocked)) {}

protected:
    // Swallows an input event only when its receiver is a widget whose top-level window the
    // predicate names; every other event passes on.
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
                return receiver->isWidgetType() && blocked_(*static_cast<QWidget*>(receiver)->window());
            default: return false;
        }
    }

private:
    std::function<bool(const QWidget&)> blocked_;
};

// Notes the time of the player's clicks and keys on the game's windows
// (the X server's time on X11), which passing the focus on carries.
class UserTimeNoter : public QObject {
public:
    UserTimeNoter(unsigned long& time, QPointer<QWidget>& window) : time_(time), window_(window) {}

protected:
    // Never swallows anything. A zero timestamp leaves the last real time in place, but the window
    // is still noted.
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
                if (receiver->isWidgetType()) {
                    const auto stamp = static_cast<QInputEvent*>(e)->timestamp();
                    if (stamp) time_ = stamp;
                    window_ = static_cast<QWidget*>(receiver)->window();
                }
                return false;
            default: return false;
        }
    }

private:
    unsigned long& time_;
    QPointer<QWidget>& window_;
};

}  // namespace

GameWindows::GameWindows(QtHost& host) : host_(host) {
    releaseTimer_ = new QTimer(this);
    releaseTimer_->setSingleShot(true);
    QObject::connect(releaseTimer_, &QTimer::timeout, [this] { ReleaseIdleWindows(); });
    // A window is blocked only while it waits in pendingHide_ and its form no longer shows it.
    inputBlocker_ = std::make_unique<InputBlocker>([this](const QWidget& window) {
        for (const QPointer<FormWindow>& w : pendingHide_)
            if (w == &window) return Dismissed(*w);
        return false;
    });
    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    QObject::connect(hideTimer_, &QTimer::timeout, [this] { HidePending(); });
    showTimer_ = new QTimer(this);
    showTimer_->setSingleShot(true);
    QObject::connect(showTimer_, &QTimer::timeout, [this] { ShowPending(); });
    focusPassTimer_ = new QTimer(this);
    focusPassTimer_->setSingleShot(true);
    QObject::connect(focusPassTimer_, &QTimer::timeout, [this] { PassFocusStep(); });
    userTimeNoter_ = std::make_unique<UserTimeNoter>(userTime_, inputWindow_);
    // With no application object, no input time or window is ever noted.
    if (qApp) qApp->installEventFilter(userTimeNoter_.get());
    placeTimer_ = new QTimer(this);
    placeTimer_->setSingleShot(true);
    QObject::connect(placeTimer_, &QTimer::timeout, [this] { ReadBackPlaces(); });
}

GameWindows::~GameWindows() {
    if (!pendingHide_.empty() && qApp) qApp->removeEventFilter(inputBlocker_.get());
    if (qApp) qApp->removeEventFilter(userTimeNoter_.get());
    // Windows already destroyed leave null QPointers, and deleting null does nothing.
    for (auto& [f, w] : windows_) delete w.data();
    for (auto& [f, kept] : pool_) delete kept.window.data();
}

FormWindow* GameWindows::WindowFor(const Form& f) const {
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second.data();
}

FormWindow& GameWindows::Create(Form& f) {
    // Erasing the pooled entry drops its kept widgets but not the window itself, which the
    // QPointer does not own.
    pool_.erase(&f);
    auto* w = new FormWindow(host_, f);
    windows_[&f] = w;
    // The mark is cleared here, so only the first window made for that form is activated as it
    // shows.
    if (&f == activateFirst_) {
        activateFirst_ = nullptr;
        if (!WindowManager::Chosen().PlayerTurnedAway()) w->Desktop().ActivateAtNextShowing();
        else WindowManager::Chosen().EndLaunch();
    }
    return *w;
}

void GameWindows::KeepInFront(const Form& f) {
    FormWindow* w = WindowFor(f);
    if (!w) return;
    // Over the forms' windows only: the help window and the dialogs stay
    // in front of them all, the help going back in front once the window
    // has come to the top of its layer.
    WindowManager::Chosen().KeepInFront(
        *w,
        [this](const QWidget& other) {
            // Only a window that is still its form's current window counts as one of the forms'
            // windows.
            const auto* window = dynamic_cast<const FormWindow*>(&other);
            return window && WindowFor(window->form()) == window;
        },
        [this] { HelpWindow::KeepInFront(host_); });
}

void GameWindows::Sync(Form& f) {
    FormWindow* w = WindowFor(f);
    if (!w) return;
    w->setWindowTitle(QString::fromStdString(f.Caption));
    // Skipping the taskbar while the form asks to be on it, or the reverse, means the two
    // disagree. The entry is not changed during an activated showing.
    if (w->Desktop().SkipsTaskbar() == f.ShowInTaskbar && !w->Desktop().ActivatedShowing())
        w->Desktop().ShowInTaskbar(f.ShowInTaskbar);
    KeepOwner(*w);
    const QRect place = WindowRect(f);
    // The time of the ask is kept for reading the answer back. Only a move made while the window
    // showed is noted as one the window manager may hold short.
    if (w->geometry() != place) {
        w->Desktop().PlaceFixed(place);
        placedAt_[&f] = Elapsed();
        if (w->isVisible()) {
            movedShown_.insert(&f);
            WindowManager::Chosen().KeepFootOnWorkArea(*w);
        } else {
            movedShown_.erase(&f);
        }
    }
    w->update();
    // While minimised, only a window on the taskbar shows, minimised. A reused window waits for
    // the end of the turn. Any other is withdrawn and mapped again.
    if (f.Visible && !w->isVisible()) {
        // While the game is minimised only the bar shows, as minimised.
        if (minimised_) {
            if (!w->Desktop().SkipsTaskbar()) w->showMinimized();
        } else if (reused_.erase(w)) {
            ShowLater(*w);
        } else {
            ShowAgain(*w, Showing::Show);
        }
    } else if (!f.Visible && w->isVisible()) HideLater(*w);
}

void GameWindows::KeepOwner(FormWindow& w) {
    // A new bar makes every other window's owner be set again, since those windows belong to the
    // bar.
    if (w.form().ShowInTaskbar) {
        bar_ = &w;
        for (const auto& [f, other] : windows_)
            if (other && other != &w) KeepOwner(*other);
        return;
    }
    // A window is owned only while the bar is still its form's window and on the taskbar, and the
    // window is neither a stage form's nor in an activated showing.
    const bool barShown = bar_ && WindowFor(bar_->form()) == bar_ && bar_->form().ShowInTaskbar;
    const bool owned = barShown && !stageRows_.count(&w.form()) && !w.Desktop().ActivatedShowing();
    WindowManager::Chosen().SetOwner(w, owned ? bar_.data() : nullptr);
}

}  // namespace q
