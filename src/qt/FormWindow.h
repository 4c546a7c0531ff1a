// The window of one form: a frameless top-level window whose children are
// its controls' widgets, painting the form's lines (and, for a stage, its
// image) and handing the form the clicks on the window itself.
#pragma once

#include <QWidget>

#include "forms/Form.h"

namespace q {

class DesktopWindow;
class QtHost;

class FormWindow : public QWidget {
public:
    FormWindow(QtHost& host, Form& form);
    Form& form() const { return form_; }
    // The window's desktop behaviour: the taskbar, the focus, the stacking.
    DesktopWindow& Desktop() const { return *desktop_; }
    // Gives back the window's place on the screen and its backing store
    // while it is hidden; the next show makes them again. Only once none of
    // its events is being handled (GameWindows::ReleaseIdleWindows).
    void ReleaseScreen() { destroy(); }

protected:
    bool event(QEvent*) override;
    void changeEvent(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void moveEvent(QMoveEvent*) override;

private:
    QtHost& host_;
    Form& form_;
    DesktopWindow* desktop_ = nullptr;  // a child of the window
};

}  // namespace q
