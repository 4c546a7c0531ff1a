// The player's keys and clicks on the game's windows, handed to the forms
// as the game's codes: an event filter on every window and control, the
// keys a text box or a list keeps, and a window dragged by the mouse.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace q {

class Control;
class Form;
class QtHost;

class HostInput : public QObject {
public:
    explicit HostInput(QtHost& host) : host_(host) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key for a form, from its window or one of its controls.
    bool DeliverKey(Form& form, Control* control, QEvent* event);

    // Where the mouse button went down last, on the screen.
    QPoint LastPressGlobal() const { return lastPress_; }

    // A drag of a form's window by the mouse (Host::DragForm).
    void DragForm(Form& f, const std::function<void()>& moved);
    // The form dragged follows its window by this many pixels.
    void FollowDrag(const QPoint& by);
    // Whether the window manager is moving the form's window for a drag.
    bool DraggedByWindowManager(const Form& f) const { return drag_ && !dragFilter_ && drag_->form == &f; }
    // Whether the program moves a window after the mouse itself.
    bool FollowingMouse() const { return dragFilter_; }
    void FormUnloaded(const Form& f) {
        if (drag_ && drag_->form == &f) EndDrag();
    }

private:
    void EndDrag();

    QtHost& host_;
    bool forwarding_ = false;  // a key a text box was handed back
    QPoint lastPress_;
    QPoint lastMove_;  // the mouse's latest move (or press) over a game window
    // A drag of a game window: the form that follows the window, and what
    // runs after each step. It lasts until the button is released where the
    // program follows the mouse itself (dragFilter_), and until the next
    // press where the window manager moves the window.
    struct Drag {
        Form* form = nullptr;
        std::function<void()> moved;
    };
    std::optional<Drag> drag_;
    QPointer<QObject> dragFilter_;
    QPointer<QWidget> dragGrab_;
};

}  // namespace q
