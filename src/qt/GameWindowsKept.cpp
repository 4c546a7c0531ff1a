// The game's windows kept, reused, hidden and released: a window kept for
// its form's next load and taken up again, hidden a moment after its form
// lets it go, shown at the end of the game's turn, and its native window
// released once none of its events is being handled.
#include "qt/GameWindows.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "qt/desktop/WindowManager.h"
#include "qt/desktop/DesktopTimings.h"
#include "qt/DesktopWindow.h"
#include "qt/GameApplication.h"

namespace q {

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

}  // namespace q
