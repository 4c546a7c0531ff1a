/*
 * Qt widgets for the game's controls. BoxEdit can refuse input-method composition. ClickLabel
 * paints its own label text and passes presses, moves, clicks and double clicks to the Control's
 * handlers, with positions scaled by tpp. ListBox keeps the game's column widths in widths_, and
 * Fit reapplies them, widened to their text, whenever the widths, texts, font or style change. It
 * also pages by whole visible rows.
 */
#include "qt/ControlWidgets.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "forms/Control.h"
#include "qt/KeyMap.h"

namespace q {

// --- BoxEdit ---------------------------------------------------------------------

void BoxEdit::SetComposes(bool composes) {
    if (composes == composes_) return;
    composes_ = composes;
    // A focused box makes the input method ask inputMethodQuery again now, rather than at the next
    // focus change.
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

QVariant BoxEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && !composes_) return false;
    return QLineEdit::inputMethodQuery(query);
}

// --- ClickLabel ------------------------------------------------------------------

ClickLabel::ClickLabel(Control& c, QWidget* parent, int tpp) : QLabel(parent), control_(c), tpp_(tpp) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setIndent(0);
}

void ClickLabel::paintEvent(QPaintEvent* e) {
    // Controls of other kinds keep QLabel's own drawing.
    if (control_.kind() != ControlKind::Label) return QLabel::paintEvent(e);
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().color(QPalette::Window));
    QFont f = font();
    const bool underline = f.underline();
    f.setUnderline(false);
    p.setFont(f);
    const QFontMetrics fm(f);
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(128, 128, 128));
    // The baseline is the font's ascent, but at most two pixels above the bottom and at least 1. A
    // 12-pixel label with ascent 13 gets baseline 10, and its underline goes at min(11, 11) = 11.
    const int baseline = std::min(fm.ascent(), std::max(1, height() - 2));
    p.drawText(0, baseline, text());
    if (underline) {
        const int y = std::min(baseline + 1, height() - 1);
        p.drawLine(0, y, fm.horizontalAdvance(text()), y);
    }
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    int button = ButtonCode(e->button());
    // Pixel positions are multiplied by tpp, so x 10 with tpp 15 reports 150. The press is
    // accepted even when no handler runs.
    if (button && control_.MouseDown && control_.Enabled)
        control_.MouseDown(button, ShiftBits(e->modifiers()), int(e->position().x()) * tpp_,
                           int(e->position().y()) * tpp_);
    e->accept();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* e) {
    const int buttons = ButtonBits(e->buttons());
    // Moves are reported only while some button is held.
    if (buttons && control_.MouseMove && control_.Enabled)
        control_.MouseMove(buttons, ShiftBits(e->modifiers()), int(e->position().x()) * tpp_,
                           int(e->position().y()) * tpp_);
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    // The click fires only for a left release inside the label, so dragging off it cancels.
    if (e->button() == Qt::LeftButton && control_.Click && control_.Enabled && rect().contains(e->position().toPoint()))
        control_.Click();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent*) {
    if (control_.DblClick && control_.Enabled) control_.DblClick();
}

// --- ListBox ---------------------------------------------------------------------

void ListBox::SetWidths(std::vector<int> widths, bool textsChanged) {
    // Equal widths with unchanged texts skip the costly column measuring.
    if (widths == widths_ && !textsChanged) return;
    widths_ = std::move(widths);
    Fit();
}

void ListBox::changeEvent(QEvent* e) {
    QTreeWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Fit();
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MovePageUp && action != MovePageDown) return QTreeWidget::moveCursor(action, modifiers);
    const QModelIndex current = currentIndex();
    const int rows = topLevelItemCount();
    // With no current row or an empty list, the view's own paging applies.
    if (!current.isValid() || rows == 0) return QTreeWidget::moveCursor(action, modifiers);
    const int height = std::max(1, rowHeight(current));
    // A 100-pixel viewport with 18-pixel rows gives a page of 5. Page Up from row 3 clamps to row
    // 0.
    const int page = std::max(1, viewport()->height() / height);
    const int row = std::clamp(current.row() + (action == MovePageUp ? -page : page), 0, rows - 1);
    return model()->index(row, current.column(), current.parent());
}

void ListBox::Fit() {
    // Columns beyond widths_ are left as they are.
    for (int i = 0; i < int(widths_.size()); ++i) setColumnWidth(i, std::max(widths_[size_t(i)], sizeHintForColumn(i)));
}

}  // namespace q
