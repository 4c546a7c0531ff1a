#include "qt/HostInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "forms/Form.h"
#include "forms/Keys.h"
#include "qt/FormWidgets.h"
#include "qt/FormWindow.h"
#include "qt/GameWindows.h"
#include "qt/KeyMap.h"
#include "qt/QtHost.h"

namespace q {

namespace {

// Takes every mouse move and the release while a window is dragged.
class DragFilter : public QObject {
public:
    DragFilter(std::function<void(QPoint)> moved, std::function<void()> released)
        : moved_(std::move(moved)), released_(std::move(released)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove) {
            moved_(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) released_();
            return true;
        }
        return false;
    }

private:
    std::function<void(QPoint)> moved_;
    std::function<void()> released_;
};

// The character a key types, as a text box's KeyPress sees it: Enter 13,
// Backspace 8, else the first character of its text; 0 for keys that type
// nothing (the arrows, Delete, Home, Shift+Insert, which pastes).
int TypedCharacter(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return 13;
    if (e.key() == Qt::Key_Backspace) return 8;
    const QString t = e.text();
    if (t.isEmpty() || t[0].category() == QChar::Other_Control) return 0;
    return int(t.toUcs4().front());
}

// The keys that move a list's selection: Page Up 33, Page Down 34, End 35,
// Home 36, Up 38, Down 40. The game's own keys go on to its handlers.
bool ListMovesOnKey(int code) { return (code >= 33 && code <= 36) || code == 38 || code == 40; }

}  // namespace

void HostInput::DragForm(Form& f, const std::function<void()>& moved) {
    FormWindow* w = host_.Windows().WindowFor(f);
    if (!w || drag_) return;
    drag_ = Drag{&f, moved};
    // As the desktop drags a window by its caption: the window manager moves
    // it until the button is released (_NET_WM_MOVERESIZE), and the form
    // follows where it reports the window (WindowMoved).
    if (QWindow* handle = w->windowHandle(); handle && handle->startSystemMove()) return;
    // Where the platform moves no window for a program, the window follows
    // the mouse from where the button went down until it is released.
    auto follow = [this, start = lastPress_, left = f.Left.get(), top = f.Top.get()](QPoint at) {
        const int tppX = host_.TwipsPerPixelX(), tppY = host_.TwipsPerPixelY();
        if (!drag_) return;
        // In pixels from where the form stands now to where the mouse has it.
        const Form& form = *drag_->form;
        FollowDrag(QPoint((left - form.Left) / tppX + at.x() - start.x(), (top - form.Top) / tppY + at.y() - start.y()));
    };
    auto* filter = new DragFilter(follow, [this] { EndDrag(); });
    filter->setParent(this);
    dragFilter_ = filter;
    dragGrab_ = w;
    qApp->installEventFilter(filter);
    w->grabMouse();
    // The move that started the drag counts too: on a busy machine the moves
    // come together and Qt hands over only the last, which may be this one,
    // followed by the release.
    follow(lastMove_);
}

void HostInput::FollowDrag(const QPoint& by) {
    if (!drag_) return;
    Form& f = *drag_->form;
    if (!f.loaded()) return EndDrag();
    if (by.isNull()) return;
    f.Left = f.Left + by.x() * host_.TwipsPerPixelX();
    f.Top = f.Top + by.y() * host_.TwipsPerPixelY();
    // Kept aside: what it runs may end the drag (the window closed).
    const std::function<void()> moved = drag_->moved;
    if (moved) moved();
}

void HostInput::EndDrag() {
    drag_.reset();
    if (dragFilter_) {
        qApp->removeEventFilter(dragFilter_);
        dragFilter_->deleteLater();  // it may be handling the release now
        dragFilter_ = nullptr;
    }
    if (dragGrab_) dragGrab_->releaseMouse();
    dragGrab_ = nullptr;
}

bool HostInput::DeliverKey(Form& form, Control* control, QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    const int code = VirtualKeyCode(ke->key(), ke->nativeScanCode());
    if (control && control->kind() == ControlKind::TextBox) {
        // Typing stays in the box: its KeyDown sees the key, then its
        // KeyPress the character, which it may swallow; what is left the box
        // takes, and no window behind it sees the key again.
        // A character goes through the box's key filter into the model, as
        // the game types it, and the box shows the result; every other key
        // (the caret, Delete, Shift+Insert) is the box's to handle, and what
        // it leaves is an edit of the player's. A chord with Ctrl or Alt held
        // (select all, copy, paste, undo) is the box's alone: the game's
        // handlers never see it.
        auto& box = static_cast<TextBox&>(*control);
        QPointer<QWidget> widget = host_.Widgets().WidgetFor(box);
        const int shift = ShiftBits(ke->modifiers());
        const bool own = TextBoxOwnsKey(shift);
        if (code != 0 && box.KeyDown && !own) box.KeyDown(code, shift);
        if (widget && box.form().loaded()) {
            // A character held with Alt is no typing: the box takes nothing.
            const bool altTyped = (ke->modifiers() & Qt::AltModifier) && TypedCharacter(*ke) != 0;
            if (const int typed = own ? 0 : TypedCharacter(*ke)) {
                box.Type(typed);
            } else if (!altTyped) {
                forwarding_ = true;
                QApplication::sendEvent(widget, event);
                forwarding_ = false;
            }
        }
        event->accept();
        return true;
    }
    if (code == 0) return false;
    const int shift = ShiftBits(ke->modifiers());
    const bool listControl = control && control->kind() == ControlKind::ListView;
    if (listControl && (code == 37 || code == 39)) return false;  // the list scrolls sideways
    if (listControl && ListMovesOnKey(code)) {
        // Up and Down, Home and End, Page Up and Page Down move the list's
        // selection as a list box does, the row kept in view; a move raises
        // the list's item click, as a click on the row does.
        auto& lv = static_cast<ListView&>(*control);
        QPointer<QWidget> widget = host_.Widgets().WidgetFor(lv);
        const int before = lv.SelectedIndex();
        if (widget) {
            forwarding_ = true;
            QApplication::sendEvent(widget, event);
            forwarding_ = false;
        }
        if (lv.form().loaded() && lv.SelectedIndex() != before && lv.ItemClick) lv.ItemClick(lv.SelectedIndex());
        event->accept();
        return true;
    }
    PressKey(form, control, code, shift);
    event->accept();  // handled: the window behind the control does not see it again
    return true;
}

bool HostInput::eventFilter(QObject* watched, QEvent* event) {
    Control* watchedControl = host_.Widgets().ControlOf(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            lastPress_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            lastMove_ = lastPress_;
            // The window manager's drag ended with the button's release,
            // which it kept: a new press comes after it.
            if (drag_ && !dragFilter_) drag_.reset();
            return false;
        case QEvent::MouseMove:
            lastMove_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            return false;
        case QEvent::FocusIn:
            if (watchedControl && watchedControl->GotFocus && watchedControl->form().loaded()) watchedControl->GotFocus();
            return false;
        case QEvent::Show:
        case QEvent::WindowActivate:
            // The game's windows in the order they were shown or activated:
            // the latest stands above the others.
            if (auto* w = dynamic_cast<FormWindow*>(watched)) host_.Windows().NoteShown(*w);
            return false;
        case QEvent::MouseButtonDblClick:
            // A box's double click is its own event; labels and windows handle theirs.
            if (watchedControl && watchedControl->kind() == ControlKind::TextBox && watchedControl->DblClick &&
                watchedControl->Enabled) {
                watchedControl->DblClick();
                return true;
            }
            return false;
        case QEvent::KeyPress:
            if (forwarding_) return false;  // a key a text box was handed back
            break;
        default: return false;
    }
    Control* control = watchedControl;
    Form* form = control ? &control->form() : nullptr;
    if (!form)
        if (auto* w = dynamic_cast<FormWindow*>(watched)) form = &w->form();
    if (!form || !form->loaded()) return false;
    return DeliverKey(*form, control, event);
}

}  // namespace q
