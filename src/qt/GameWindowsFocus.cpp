// The game's windows: the focus passed on within the game while it has it,
// to the game's next window, as the window manager lets it.
#include "qt/GameWindows.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "qt/desktop/WindowManager.h"
#include "qt/desktop/DesktopTimings.h"
#include "qt/DesktopWindow.h"

namespace q {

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
