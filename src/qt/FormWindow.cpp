#include "qt/FormWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "forms/Keys.h"
#include "qt/desktop/WindowManager.h"
#include "qt/DesktopWindow.h"
#include "qt/FormWidgets.h"
#include "qt/GameWindows.h"
#include "qt/KeyMap.h"
#include "qt/QtHost.h"
#include "qt/StageView.h"

namespace q {

FormWindow::FormWindow(QtHost& host, Form& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), host_(host), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A window of the game is shown without the keyboard: only the player's
    // own click gives it (the window manager focuses a window mapped with a
    // recent user time, and a game window may open while the player types
    // into another program).
    setAttribute(Qt::WA_ShowWithoutActivating);
    desktop_ = new DesktopWindow(*this);
    desktop_->MapWithoutFocus([this] { destroy(); });
    // A click on the window itself leaves the focus where it is, on the
    // control that had it: the window takes the keys only while none of its
    // controls has the focus (the bars, the stage).
    setFocusPolicy(Qt::NoFocus);
    installEventFilter(&host.Input());
}

bool FormWindow::event(QEvent* e) {
    // The window is told whether it belongs on the taskbar each time before
    // it is mapped: a window manager forgets a window's state when it is
    // hidden (and GameApplication asks again for what it still misses). It
    // leaves the frame sync the toolkit offers for each new window.
    if ((e->type() == QEvent::WinIdChange || e->type() == QEvent::Show) && internalWinId() && desktop_) {
        desktop_->ShowInTaskbar(!desktop_->SkipsTaskbar());
        WindowManager::Chosen().LeaveFrameSync(*this);
    }
    return QWidget::event(e);
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    // The bar is the game's entry on the taskbar: the whole game is
    // minimised and restored with it.
    if (!desktop_->SkipsTaskbar()) return host_.Windows().BarMinimised(*this, windowState() & Qt::WindowMinimized);
    if (!(windowState() & Qt::WindowMinimized)) return;
    // Another game window is not lost to a minimise of its own (a window
    // manager's key, a desktop shown): it comes back at once, mapped anew so
    // that the window manager does not focus it as it would a restored
    // window. While the game is minimised it waits for the bar.
    QTimer::singleShot(0, this, [this] {
        if (!(windowState() & Qt::WindowMinimized) || !form_.loaded() || !form_.Visible || host_.Windows().Minimised()) return;
        host_.Windows().ShowAgain(*this, GameWindows::Showing::Restore);
    });
}

void FormWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The window may hold only some rows of its form.
    const QPoint offset = host_.Windows().WindowOffset(form_);
    host_.Stage().Paint(p, *this, e->region());
    const int tx = host_.TwipsPerPixelX(), ty = host_.TwipsPerPixelY();
    p.translate(-offset);
    for (Control* c : form_.controls()) {
        if (c->kind() != ControlKind::Line || !c->Visible) continue;
        auto& l = static_cast<Line&>(*c);
        QPen pen(ColorOf(l.BorderColor));
        pen.setWidth(l.BorderWidth);
        p.setPen(pen);
        p.drawLine(l.X1 / tx, l.Y1 / ty, l.X2 / tx, l.Y2 / ty);
    }
}

void FormWindow::mousePressEvent(QMouseEvent* e) {
    const int button = ButtonCode(e->button());
    const QPoint at = e->position().toPoint() + host_.Windows().WindowOffset(form_);
    if (button)
        form_.Form_MouseDown(button, ShiftBits(e->modifiers()), at.x() * host_.TwipsPerPixelX(), at.y() * host_.TwipsPerPixelY());
}

void FormWindow::mouseMoveEvent(QMouseEvent* e) {
    const int buttons = ButtonBits(e->buttons());
    const QPoint at = e->position().toPoint() + host_.Windows().WindowOffset(form_);
    if (buttons)
        form_.Form_MouseMove(buttons, ShiftBits(e->modifiers()), at.x() * host_.TwipsPerPixelX(), at.y() * host_.TwipsPerPixelY());
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent*) { form_.Form_DblClick(); }

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    host_.Windows().WindowMoved(*this);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // What a close from the desktop means is the game's (Form_QueryUnload):
    // the window goes when the game unloads its form.
    e->ignore();
    if (form_.loaded()) form_.RequestClose();
}

}  // namespace q
