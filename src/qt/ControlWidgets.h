// The widgets of the forms' controls where Qt's own do not do as the game
// asks: a text box whose number box takes keys and no composition, a label
// that hands its clicks to the game, and a list whose columns and page keys
// keep to its rows. FormWidgets makes them and mirrors the controls in them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <vector>

namespace q {

class Control;

// A text box. A number box takes keys, never an input method's composition:
// it tells the input method it takes no text, so digits and the minus come
// in as keys, and the game's keys (S, A, Shift with a digit, Y, N, G, Esc)
// act with the input method on as with it off. A line edit answers that it
// takes text whatever its attribute says; the answer is this box's own.
class BoxEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    void SetComposes(bool composes);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    bool composes_ = true;
};

// A label that hands its clicks to the game.
class ClickLabel : public QLabel {
public:
    ClickLabel(Control& c, QWidget* parent, int tpp);

protected:
    // Drawn by hand so that a choice's underline stays inside a one-row bar.
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    Control& control_;
    int tpp_;
};

// A list. Each column is as wide as the game makes it, and never narrower
// than its widest text in the font on this desktop, so that no number is
// cut short. Page Up and Page Down move the current row by the rows the list
// shows whole, the same way up as down and no further than the first and
// the last row. The view's own page steps by its height, which a row shown
// in part makes one row longer going up than down.
class ListBox : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    // The game's widths of the columns, in pixels. The columns are measured
    // again when these change or when `textsChanged`; a list made again as
    // it was (the catalogue at every hour of the clock) costs no measuring.
    void SetWidths(std::vector<int> widths, bool textsChanged);

protected:
    void changeEvent(QEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void Fit();

    std::vector<int> widths_;
};

}  // namespace q
