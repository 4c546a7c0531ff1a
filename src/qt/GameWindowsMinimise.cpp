// The game's windows minimised and restored with the bar, and a window
// shown again once the window manager has let it go.
#include "qt/GameWindows.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "qt/desktop/WindowManager.h"
#include "qt/DesktopWindow.h"

namespace q {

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

}  // namespace q
