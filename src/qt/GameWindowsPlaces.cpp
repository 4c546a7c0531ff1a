// The game's windows where their forms stand: a stage's window over the
// rows its figures take, and a form's place following where the window
// manager put its window, or the window mapped again where the game put it.
#include "qt/GameWindows.h"

#include <QTimer>
#include <algorithm>

#include "qt/desktop/DesktopTimings.h"
#include "qt/DesktopWindow.h"
#include "qt/HostInput.h"
#include "qt/QtHost.h"

namespace q {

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

}  // namespace q
