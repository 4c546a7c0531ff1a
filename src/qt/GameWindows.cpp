#include "qt/GameWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "qt/desktop/WindowManager.h"
#include "qt/desktop/DesktopTimings.h"
#include "qt/DesktopWindow.h"
#include "qt/GameApplication.h"
#include "qt/HelpWindow.h"
#include "qt/HostInput.h"
#include "qt/QtHost.h"

namespace q {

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
    if (qApp) qApp->installEventFilter(userTimeNoter_.get());
    placeTimer_ = new QTimer(this);
    placeTimer_->setSingleShot(true);
    QObject::connect(placeTimer_, &QTimer::timeout, [this] { ReadBackPlaces(); });
}

GameWindows::~GameWindows() {
    if (!pendingHide_.empty() && qApp) qApp->removeEventFilter(inputBlocker_.get());
    if (qApp) qApp->removeEventFilter(userTimeNoter_.get());
    for (auto& [f, w] : windows_) delete w.data();
    for (auto& [f, kept] : pool_) delete kept.window.data();
}

FormWindow* GameWindows::WindowFor(const Form& f) const {
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second.data();
}

FormWindow& GameWindows::Create(Form& f) {
    pool_.erase(&f);
    auto* w = new FormWindow(host_, f);
    windows_[&f] = w;
    if (&f == activateFirst_) {
        activateFirst_ = nullptr;
        if (!WindowManager::Chosen().PlayerTurnedAway()) w->Desktop().ActivateAtNextShowing();
        else WindowManager::Chosen().EndLaunch();
    }
    return *w;
}

bool GameWindows::Reuse(Form& f, FormWidgets& widgets) {
    auto kept = pool_.find(&f);
    if (kept == pool_.end() || !kept->second.window) return false;
    // The form's window of its last load, made as new.
    FormWindow* w = kept->second.window;
    windows_[&f] = w;
    widgets.Adopt(kept->second.widgets);
    pool_.erase(kept);
    reloadedAt_[w] = Elapsed();
    if (!w->isVisible()) reused_.insert(w);
    return true;
}

void GameWindows::Keep(Form& f, FormWidgets::Kept widgets) {
    auto it = windows_.find(&f);
    if (it == windows_.end()) return;
    if (FormWindow* w = it->second) {
        reused_.erase(w);
        HideLater(*w);
        releasing_.emplace_back(w);
        if (!releaseTimer_->isActive()) releaseTimer_->start(0);
        pool_[&f] = Pooled{w, std::move(widgets)};
    }
    windows_.erase(it);
}

void GameWindows::ReleaseIdleWindows() {
    HidePending();
    // Without the application's record of the events being handled, no
    // moment is known to be safe: the windows stay made.
    if (!GameApplication::Tracking()) return releasing_.clear();
    std::vector<QPointer<FormWindow>> waiting;
    for (const QPointer<FormWindow>& w : releasing_) {
        if (!w) continue;
        // Still shown: waiting to be hidden (HidePending), or shown again.
        if (w->isVisible()) {
            if (std::find(pendingHide_.begin(), pendingHide_.end(), w) != pendingHide_.end()) waiting.push_back(w);
            continue;
        }
        // Loaded again meanwhile: the window is the form's once more.
        auto loaded = windows_.find(&w->form());
        if (loaded != windows_.end() && loaded->second == w) continue;
        if (GameApplication::Handling(*w)) waiting.push_back(w);
        else w->ReleaseScreen();
    }
    releasing_ = std::move(waiting);
    // A click that unloaded the window may run a while yet (a message box,
    // a popup menu opened from it): look again later.
    if (!releasing_.empty()) releaseTimer_->start(timing::ReleaseStepMs);
}

bool GameWindows::Dismissed(const FormWindow& w) const { return !w.form().Visible || WindowFor(w.form()) != &w; }

void GameWindows::HideLater(FormWindow& w) {
    if (!w.isVisible()) return;
    if (pendingHide_.empty()) qApp->installEventFilter(inputBlocker_.get());
    pendingHide_.emplace_back(&w);
    if (!hideTimer_->isActive()) hideTimer_->start(0);
}

void GameWindows::ShowLater(FormWindow& w) {
    if (std::find(pendingShow_.begin(), pendingShow_.end(), &w) == pendingShow_.end()) pendingShow_.emplace_back(&w);
    if (!showTimer_->isActive()) showTimer_->start(0);
}

void GameWindows::ShowPending() {
    std::vector<QPointer<FormWindow>> showing;
    showing.swap(pendingShow_);
    for (const QPointer<FormWindow>& w : showing)
        if (w && !Dismissed(*w) && !w->isVisible() && !minimised_) ShowAgain(*w, Showing::Show);
}

void GameWindows::HidePending() {
    std::vector<QPointer<FormWindow>> hiding;
    hiding.swap(pendingHide_);
    if (!hiding.empty()) qApp->removeEventFilter(inputBlocker_.get());
    std::vector<FormWindow*> going;
    std::vector<QPointer<FormWindow>> later;
    for (const QPointer<FormWindow>& w : hiding) {
        if (!w || !w->isVisible() || !Dismissed(*w)) continue;  // shown again meanwhile: it stays mapped
        if (std::find(going.begin(), going.end(), w.data()) != going.end()) continue;
        // Its form loaded again a moment ago: the game may show it yet.
        if (auto at = reloadedAt_.find(w.data());
            at != reloadedAt_.end() && WindowFor(w->form()) == w && Elapsed() - at->second < timing::ReloadGraceMs) {
            later.push_back(w);
            continue;
        }
        going.push_back(w);
    }
    const bool passFocus =
        std::any_of(going.begin(), going.end(), [](const FormWindow* w) { return w->Desktop().HadFocus(); });
    // The window with the keyboard goes once the keyboard has gone on to the
    // game's next window. Unmapped with it, the window manager hands it on
    // itself, to whatever it likes (xfwm4 to another program), and takes the
    // game's request that comes after for one older than its own change; and
    // it may do so until it has seen the keyboard go on (xfwm4 hears of it
    // from the server, after the game has asked).
    // Only where a window manager names the active window: elsewhere none
    // hands the keyboard round by itself.
    const bool holding = passFocus &&
                         std::any_of(going.begin(), going.end(),
                                     [](const FormWindow* w) { return w->Desktop().HasKeyboard(); }) &&
                         WindowManager::Chosen().GameActive().has_value();
    if (holding && !handOnAskedAt_) {
        PassFocus();
        if (HandFocusOn()) handOnAskedAt_ = Elapsed();
    }
    if (holding && handOnAskedAt_ && Elapsed() - *handOnAskedAt_ < timing::HandOnWaitMs) {
        for (FormWindow* w : going) HideLater(*w);
        for (const QPointer<FormWindow>& w : later) HideLater(*w);
        hideTimer_->start(timing::FocusPassStepMs);
        return;
    }
    const bool handedOn = handOnAskedAt_.has_value();
    handOnAskedAt_.reset();
    for (FormWindow* w : going) {
        reloadedAt_.erase(w);
        WindowManager::Chosen().KeepInFront(*w, {}, {});
        w->hide();
        // A pooled window shows, and takes clicks, whole when it is used again.
        if (WindowFor(w->form()) != w) {
            w->clearMask();
            WindowManager::Chosen().ShapeInputToMask(*w);
        }
    }
    for (const QPointer<FormWindow>& w : later) HideLater(*w);
    if (!later.empty()) hideTimer_->start(timing::ReloadGraceMs);
    if (passFocus && !handedOn) PassFocus();
}

bool GameWindows::HandFocusOn() {
    FormWindow* next = NextWindow();
    if (!next || !next->Desktop().AcceptsFocus()) return false;
    next->Desktop().RequestActivation(userTime_);
    focusAsked_ = true;
    focusAskedAt_ = Elapsed();
    return true;
}

void GameWindows::PassFocus(FormWindow* to) {
    passTo_ = to;
    focusAsked_ = false;
    focusPassUntil_ = Elapsed() + timing::FocusPassMs;
    focusPassTimer_->start(0);
}

void GameWindows::PassFocusStep() {
    if (ended_ || minimised_) return;
    // The player has turned to another program: the keyboard stays there.
    if (WindowManager::Chosen().PlayerTurnedAway()) return;
    const std::int64_t now = Elapsed();
    if (now < focusPassUntil_) focusPassTimer_->start(timing::FocusPassStepMs);
    // One of the game's windows has it (the player's click, a window the
    // game gave a control the focus in, the request granted): as the window
    // manager names it, where it does. The toolkit's focus window may be
    // one that is going (a menu closed), or not yet know of a change. Looked
    // at till the pass ends: a window manager may hand the keyboard to
    // another program a moment after it has granted it to the game.
    QWindow* focus = QGuiApplication::focusWindow();
    const std::optional<bool> named = WindowManager::Chosen().GameActive();
    if (named ? *named : focus && focus->isVisible()) return;
    // The first request, at the time of the player's input; then, while it
    // is not granted, asked again at the server's time now: a window manager
    // may have handed the keyboard on itself since that input, and refuses a
    // request stamped before its change. The next window may still be being
    // mapped.
    if (!focusAsked_) {
        HandFocusOn();
    } else if (now - focusAskedAt_ >= timing::FocusAskAgainMs) {
        if (FormWindow* next = NextWindow(); next && next->Desktop().AcceptsFocus()) {
            next->Desktop().RequestActivationNow();
            focusAskedAt_ = now;
        }
    }
}

FormWindow* GameWindows::NextWindow() const {
    auto shows = [this](const FormWindow* w) { return w && w->isVisible() && !Dismissed(*w); };
    if (shows(passTo_)) return passTo_;
    if (auto* focused = dynamic_cast<FormWindow*>(focusedWindow_.data()); shows(focused)) return focused;
    FormWindow* next = nullptr;
    std::pair<bool, std::uint64_t> best{false, 0};
    for (const auto& [f, w] : windows_) {
        if (!shows(w)) continue;
        auto order = shownOrder_.find(w.data());
        const std::pair<bool, std::uint64_t> rank{!stageRows_.count(f), order == shownOrder_.end() ? 0 : order->second};
        if (!next || rank > best) next = w, best = rank;
    }
    return next;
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
            const auto* window = dynamic_cast<const FormWindow*>(&other);
            return window && WindowFor(window->form()) == window;
        },
        [this] { HelpWindow::KeepInFront(host_); });
}

void GameWindows::BarMinimised(FormWindow& bar, bool minimised) {
    if (minimised == minimised_) return;
    minimised_ = minimised;
    if (minimised) {
        // Hidden, not unloaded: the game goes on as it does.
        for (const auto& [f, w] : windows_)
            if (w && w != &bar && w->isVisible()) w->hide();
        return;
    }
    // Back as they were, in the order they were shown, none of them taking
    // the focus: the player's click on the taskbar gave it to the bar.
    std::vector<FormWindow*> back;
    for (const auto& [f, w] : windows_)
        if (w && w != &bar && f->loaded() && !Dismissed(*w)) back.push_back(w);
    std::sort(back.begin(), back.end(), [this](FormWindow* a, FormWindow* b) { return shownOrder_[a] < shownOrder_[b]; });
    for (FormWindow* w : back)
        if (!w->isVisible() || (w->windowState() & Qt::WindowMinimized)) ShowAgain(*w, Showing::Restore);
}

void GameWindows::ShowAgain(FormWindow& w, Showing how, std::function<void()> withdrawn) {
    if (!awaitingUnmap_.insert(&w).second) return;
    // A window minimised by itself is withdrawn first.
    w.hide();
    WindowManager::Chosen().AfterWithdrawn(w, [this, raw = &w, window = QPointer<FormWindow>(&w), how,
                                               withdrawn = std::move(withdrawn)] {
        awaitingUnmap_.erase(raw);
        if (!window) return;
        if (WindowFor(window->form()) != window || !window->form().Visible || window->isVisible()) return;
        if (minimised_) {
            if (!window->Desktop().SkipsTaskbar()) window->showMinimized();
            return;
        }
        if (withdrawn) withdrawn();
        if (how == Showing::Restore || (window->windowState() & Qt::WindowMinimized)) window->Desktop().RestoreWithoutFocus();
        else window->show();
    });
}

void GameWindows::Sync(Form& f) {
    FormWindow* w = WindowFor(f);
    if (!w) return;
    w->setWindowTitle(QString::fromStdString(f.Caption));
    if (w->Desktop().SkipsTaskbar() == f.ShowInTaskbar && !w->Desktop().ActivatedShowing())
        w->Desktop().ShowInTaskbar(f.ShowInTaskbar);
    KeepOwner(*w);
    const QRect place = WindowRect(f);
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
    if (w.form().ShowInTaskbar) {
        bar_ = &w;
        for (const auto& [f, other] : windows_)
            if (other && other != &w) KeepOwner(*other);
        return;
    }
    const bool barShown = bar_ && WindowFor(bar_->form()) == bar_ && bar_->form().ShowInTaskbar;
    const bool owned = barShown && !stageRows_.count(&w.form()) && !w.Desktop().ActivatedShowing();
    WindowManager::Chosen().SetOwner(w, owned ? bar_.data() : nullptr);
}

bool GameWindows::SetStageRows(const Form& stage, int top, int bottom) {
    auto& rows = stageRows_[&stage];
    if (rows == std::pair{top, bottom}) return false;
    rows = {top, bottom};
    return true;
}

QRect GameWindows::WindowRect(const Form& f) const {
    const int tppX = host_.TwipsPerPixelX(), tppY = host_.TwipsPerPixelY();
    const QRect form(f.Left / tppX, f.Top / tppY, std::max(1, f.Width / tppX), std::max(1, f.Height / tppY));
    auto it = stageRows_.find(&f);
    if (it == stageRows_.end()) return form;
    // Only the band the figures stand in: the rest of a stage is never
    // drawn on, and a window as large as the screen holds an image as large.
    const int top = std::clamp(it->second.first, 0, form.height() - 1);
    const int bottom = std::clamp(it->second.second, top + 1, form.height());
    return QRect(form.left(), form.top() + top, form.width(), bottom - top);
}

QPoint GameWindows::WindowOffset(const Form& f) const {
    return WindowRect(f).topLeft() - QPoint(f.Left / host_.TwipsPerPixelX(), f.Top / host_.TwipsPerPixelY());
}

void GameWindows::WindowMoved(FormWindow& w) {
    if (WindowFor(w.form()) != &w) return;
    // A window the window manager drags: its form follows each step.
    if (host_.Input().DraggedByWindowManager(w.form()))
        return host_.Input().FollowDrag(w.geometry().topLeft() - WindowRect(w.form()).topLeft());
    // Moved long after the game's own move: the window manager's doing, no
    // answer to it.
    if (auto asked = placedAt_.find(&w.form()); asked == placedAt_.end() || Elapsed() - asked->second >= timing::PlaceAnswerMs)
        movedShown_.erase(&w.form());
    placeTimer_->start(timing::PlaceSettleMs);
}

void GameWindows::ReadBackPlaces() {
    if (host_.Input().FollowingMouse()) return placeTimer_->start(timing::PlaceSettleMs);
    const std::int64_t now = Elapsed();
    for (auto& [form, window] : windows_) {
        if (!window || !window->isVisible() || !form->loaded()) continue;
        auto asked = placedAt_.find(form);
        if (asked != placedAt_.end() && now - asked->second < timing::PlaceAnswerMs) {
            // The window manager may not have answered the game's last move yet.
            placeTimer_->start(timing::PlaceSettleMs);
            continue;
        }
        // The window manager's answer to the game's last move of the window.
        const bool answer = movedShown_.erase(form) > 0;
        // Where the screen has it: the toolkit's own record may be older
        // than the window manager's last move of its frame.
        const QPoint moved = window->Desktop().PlaceOnScreen() - WindowRect(*form).topLeft();
        if (moved.isNull()) continue;
        if (answer && HeldShort(*window)) {
            MapAgain(*window);
            continue;
        }
        // The window manager put it elsewhere (a panel's strut, its own
        // placement): the game draws and takes clicks for where it is.
        Form& f = const_cast<Form&>(*form);
        f.Left = f.Left + moved.x() * host_.TwipsPerPixelX();
        f.Top = f.Top + moved.y() * host_.TwipsPerPixelY();
    }
}

bool GameWindows::HeldShort(const FormWindow& w) const {
    if (minimised_ || w.isMinimized()) return false;
    const PixelRect a = host_.WorkArea();
    return QRect(a.left, a.top, a.right - a.left, a.bottom - a.top).contains(WindowRect(w.form()));
}

void GameWindows::MapAgain(FormWindow& w) {
    // Unmapped with the keyboard, the window manager hands it elsewhere.
    const bool keyboard = w.Desktop().HasKeyboard();
    ShowAgain(w, Showing::Show, [this, keyboard, window = QPointer<FormWindow>(&w)] {
        // The window manager let it go where it held it, and the toolkit
        // took that for the window's place.
        window->setGeometry(WindowRect(window->form()));
        // Handed back once it shows (the pass looks from the next turn on).
        if (keyboard) PassFocus(window);
    });
}

void GameWindows::Focus(const Control& c, QWidget& widget) {
    // The focus moves between the game's windows while the game has it;
    // while another program has it, the control has the focus in its window
    // and the window is activated when the player clicks it.
    if (QApplication::activeWindow() && widget.window() != QApplication::activeWindow())
        if (FormWindow* w = WindowFor(c.form())) w->Desktop().Activate();
    widget.setFocus(Qt::OtherFocusReason);
    focusedWindow_ = widget.window();
}

}  // namespace q
