/*
 * Gives each control of a form a child widget in its window and keeps the model and the widget in
 * step both ways. Create and Adopt register a widget in two maps, one from control to widget and
 * one from widget to control, and then call Sync. Sync copies the model into the widget. Signal
 * handlers set up in Create copy the player's clicks, text and selection back into the model.
 * While a text box's state is being copied, fromWidget_ names that control, and Sync skips it.
 * Release takes a form's widgets out of both maps without deleting them, so that a later Adopt can
 * clear them with Renew and take them up again.
 */
#include "qt/FormWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "qt/ControlWidgets.h"
#include "qt/HostObserver.h"
#include "qt/QtHost.h"
#include "stage/frm_RGN_Picture.h"

namespace q {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A caption as a label shows it: "&&" is one ampersand, a lone "&" marks the
// next letter and is not shown.
QString ShownCaption(const std::string& caption) {
    QString out;
    const QString in = Q(caption);
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) ++i;
        out += in[i];
    }
    return out;
}

}  // namespace

// A system colour is chosen by its low byte: 0 gives a fixed grey, 5 the palette's Base, 8 its
// Text, and any other value the Button colour. Any colour that is not a system colour is built
// from its red, green and blue parts.
QColor ColorOf(Color c) {
    if (IsSystemColor(c)) {
        const QPalette pal = QApplication::palette();
        switch (int(c & 0xFF)) {
            case 0: return QColor(200, 200, 200);  // scroll bars
            case 5: return pal.color(QPalette::Base);
            case 8: return pal.color(QPalette::Text);
            default: return pal.color(QPalette::Button);
        }
    }
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QFont FontFor(const std::string& name, double size, bool bold, bool italic, bool underline) {
    QFont f;
    // Qt tries these families in order, so a glyph missing from the requested font is looked for
    // in the following ones; a size of zero or less falls back to 9 points.
    QStringList families{Q(name), "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "Droid Sans Fallback",
                         "sans-serif"};
    f.setFamilies(families);
    f.setPointSizeF(size > 0 ? size : 9.0);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

static QFont FontOf(const Control& c) { return FontFor(c.FontName, c.FontSize, c.FontBold, c.FontItalic, c.FontUnderline); }
QFont FontOf(const TextFont& t) { return FontFor(t.name, t.size, t.bold, t.italic, t.underline); }

// The map holds a QPointer, so a widget already deleted reads as null here.
QWidget* FormWidgets::WidgetFor(const Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second.data();
}

Control* FormWidgets::ControlOf(const QObject* widget) const {
    auto it = controlOf_.find(widget);
    return it == controlOf_.end() ? nullptr : it->second;
}

// Labels and picture boxes share ClickLabel. Line, Timer and Menu return before registration, so
// WidgetFor gives null for them and Sync ignores them. Every widget made here is filtered by the
// host's input object, entered in both maps, and then filled from the model by Sync.
void FormWidgets::Create(FormWindow& w, Control& c) {
    const int tppX = host_.TwipsPerPixelX();
    QWidget* widget = nullptr;
    switch (c.kind()) {
        case ControlKind::Label: widget = new ClickLabel(c, &w, tppX); break;
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(&w);
            QObject::connect(b, &QPushButton::clicked, [&c] {
                if (c.Click) c.Click();
            });
            widget = b;
            break;
        }
        case ControlKind::CheckBox: {
            auto* b = new QCheckBox(&w);
            QObject::connect(b, &QCheckBox::clicked, [&c](bool checked) {
                // Value is written before Click runs, so the handler sees the new state.
                static_cast<CheckBox&>(c).Value = checked ? 1 : 0;
                if (c.Click) c.Click();
            });
            widget = b;
            break;
        }
        case ControlKind::OptionButton: {
            auto* b = new QRadioButton(&w);
            // Qt's grouping by parent widget is turned off: the group is every OptionButton of the
            // form with the same name. A click sets Value true on this one and false on the
            // others, and their widgets follow only when they are next synced.
            b->setAutoExclusive(false);
            QObject::connect(b, &QRadioButton::clicked, [&c] {
                for (Control* other : c.form().controls())
                    if (other->kind() == ControlKind::OptionButton && other->name() == c.name())
                        static_cast<OptionButton&>(*other).Value = other == &c;
                if (c.Click) c.Click();
            });
            widget = b;
            break;
        }
        case ControlKind::TextBox: {
            auto* e = new BoxEdit(&w);
            // The box offers no menu of its own: its keys do what the menu would.
            e->setContextMenuPolicy(Qt::NoContextMenu);
            // What the player does in the box is the model's at once: its
            // text, caret and selection. While they are copied the box is not
            // mirrored back, since the model is half copied.
            auto fromBox = [this, &c, e] {
                auto& t = static_cast<TextBox&>(c);
                fromWidget_ = &c;
                t.Text = e->text().toStdString();
                // With no selection the caret counts as a selection of length 0: a caret after
                // three characters gives SelStart 3 and SelLength 0.
                t.SelStart = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
                t.SelLength = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
                fromWidget_ = nullptr;
            };
            // Pasted, cut, dropped or composed by an input method: the model
            // keeps what a number box takes.
            QObject::connect(e, &QLineEdit::textEdited, [&c, fromBox](const QString&) {
                fromBox();
                // The model is copied first, so EditedByPlayer works on the text just typed.
                static_cast<TextBox&>(c).EditedByPlayer();
            });
            // The same copy serves both a selection change and a caret move, since both change
            // SelStart and SelLength.
            auto selection = fromBox;
            QObject::connect(e, &QLineEdit::selectionChanged, selection);
            QObject::connect(e, &QLineEdit::cursorPositionChanged, selection);
            widget = e;
            break;
        }
        case ControlKind::ListView: {
            auto* tree = new ListBox(&w);
            tree->setRootIsDecorated(false);
            tree->setUniformRowHeights(true);
            tree->setAllColumnsShowFocus(true);  // the whole row is selected
            tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
            tree->header()->setStretchLastSection(false);
            tree->header()->setSectionsMovable(false);
            tree->header()->setResizeContentsPrecision(-1);  // a column's width is measured over every row
            // Whatever the player does to the selection (clicks with Ctrl or
            // Shift, the arrow keys) is the model's selection at once.
            QObject::connect(tree, &QTreeWidget::itemSelectionChanged, [&c, tree] {
                auto& lv = static_cast<ListView&>(c);
                std::vector<int> rows;
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    if (tree->topLevelItem(i)->isSelected()) rows.push_back(i + 1);
                // With no current item indexOfTopLevelItem returns -1, which becomes 0 here.
                lv.SelectionFromHost(rows, tree->indexOfTopLevelItem(tree->currentItem()) + 1);
            });
            QObject::connect(tree, &QTreeWidget::itemClicked, [&c, tree](QTreeWidgetItem* item, int) {
                auto& lv = static_cast<ListView&>(c);
                const int row = tree->indexOfTopLevelItem(item) + 1;
                if (lv.ItemClick) lv.ItemClick(row);
            });
            QObject::connect(tree, &QTreeWidget::itemDoubleClicked, [&c](QTreeWidgetItem*, int) {
                if (c.DblClick) c.DblClick();
            });
            widget = tree;
            break;
        }
        case ControlKind::RichTextBox: {
            auto* e = new QTextEdit(&w);
            e->setReadOnly(true);
            widget = e;
            break;
        }
        case ControlKind::PictureBox: widget = new ClickLabel(c, &w, tppX); break;
        case ControlKind::Line:
        case ControlKind::Timer:
        case ControlKind::Menu: return;  // painted by the form, scheduled, or popped up
    }
    widget->installEventFilter(&host_.Input());
    widgets_[&c] = widget;
    controlOf_[widget] = &c;
    Sync(c);
}

// An entry whose widget was deleted while it was kept is null and is skipped. Renew runs before
// registration and Sync, so the widget starts empty before it is filled from the model.
void FormWidgets::Adopt(const Kept& kept) {
    for (auto& [c, widget] : kept) {
        if (!widget) continue;
        Renew(*c, *widget);
        widgets_[c] = widget;
        controlOf_[widget] = c;
        Sync(*c);
    }
}

// Widgets are only unregistered here, not deleted, so they stay children of the window.
FormWidgets::Kept FormWidgets::Release(const Form& f) {
    Kept kept;
    for (Control* c : f.controls()) {
        if (auto it = widgets_.find(c); it != widgets_.end()) {
            controlOf_.erase(it->second.data());
            kept.emplace_back(c, it->second);
            widgets_.erase(it);
        }
    }
    return kept;
}

void FormWidgets::Renew(Control& c, QWidget& widget) {
    // Focus left in the old window is cleared so that no control starts out focused.
    if (QWidget* focus = widget.window()->focusWidget()) focus->clearFocus();
    switch (c.kind()) {
        case ControlKind::ListView: {
            // No rows, no selection, scrolled to the top, as a new list.
            auto& tree = static_cast<QTreeWidget&>(widget);
            // Blocking signals keeps the clear from reaching the selection handler and from there
            // the model.
            const QSignalBlocker quiet(&tree);
            tree.clear();
            // The markers are reset to invalid values, so the next SyncList treats the rebuild
            // count and any visible-row request as new and scrolls.
            tree.setProperty("visibleRequests", QVariant());
            tree.setProperty("rebuilds", QVariant());
            break;
        }
        case ControlKind::RichTextBox: {
            auto& box = static_cast<QTextEdit&>(widget);
            const QSignalBlocker quiet(&box);
            box.clear();
            break;
        }
        case ControlKind::TextBox: {
            auto& box = static_cast<QLineEdit&>(widget);
            const QSignalBlocker quiet(&box);
            box.clear();
            break;
        }
        default: break;
    }
}

void FormWidgets::Sync(Control& c) {
    QWidget* w = WidgetFor(c);
    // No widget exists for Line, Timer or Menu. The control whose widget is being copied from is
    // skipped, because its model is only partly written.
    if (!w || fromWidget_ == &c) return;
    const int tppX = host_.TwipsPerPixelX(), tppY = host_.TwipsPerPixelY();
    // Twips are turned into pixels by integer division, so 300 twips at 15 twips per pixel give 20
    // pixels. A negative size is clamped to 0.
    int height = std::max(0, c.Height / tppY);
    if (c.kind() == ControlKind::Label) {
        // A label never hangs below its form.
        const int room = c.form().Height / tppY - c.Top / tppY;
        if (room > 0) height = std::min(height, room);
    }
    w->setGeometry(c.Left / tppX, c.Top / tppY, std::max(0, c.Width / tppX), height);
    w->setVisible(c.Visible);
    w->setEnabled(c.Enabled);
    w->setFont(FontOf(c));
    w->setToolTip(Q(c.ToolTipText));
    QPalette pal = w->palette();
    // Only the enabled look takes the control's colour: disabled stays grey.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, ColorOf(c.ForeColor));
        pal.setColor(group, QPalette::ButtonText, ColorOf(c.ForeColor));
    }
    // A transparent control keeps the Window colour it inherits. Only labels fill their background
    // from it.
    if (!c.BackTransparent) pal.setColor(QPalette::Window, ColorOf(c.BackColor));
    w->setPalette(pal);
    w->setAutoFillBackground(!c.BackTransparent && c.kind() == ControlKind::Label);
    switch (c.kind()) {
        case ControlKind::Label:
            static_cast<QLabel*>(w)->setText(ShownCaption(static_cast<Label&>(c).Caption));
            if (HostObserver* watcher = host_.Observer()) watcher->LabelMirrored(static_cast<Label&>(c), *w);
            break;
        case ControlKind::CommandButton:
            static_cast<QPushButton*>(w)->setText(Q(static_cast<CommandButton&>(c).Caption));
            break;
        case ControlKind::CheckBox: {
            auto& cb = static_cast<CheckBox&>(c);
            static_cast<QCheckBox*>(w)->setText(Q(cb.Caption));
            static_cast<QCheckBox*>(w)->setChecked(cb.Value != 0);
            break;
        }
        case ControlKind::OptionButton: {
            auto& ob = static_cast<OptionButton&>(c);
            static_cast<QRadioButton*>(w)->setText(Q(ob.Caption));
            static_cast<QRadioButton*>(w)->setChecked(ob.Value);
            break;
        }
        case ControlKind::TextBox: {
            auto* e = static_cast<QLineEdit*>(w);
            auto& t = static_cast<TextBox&>(c);
            // The blocker keeps the caret and selection signals raised by these setters from
            // copying the box back into the model.
            const QSignalBlocker quiet(e);
            // The text is set only when it differs, since setText moves the caret to the end and
            // drops the selection.
            if (e->text() != Q(t.Text)) e->setText(Q(t.Text));
            e->setReadOnly(t.Locked);
            static_cast<BoxEdit*>(e)->SetComposes(t.MaxDigits == 0);
            e->setFrame(t.BorderStyle != 0);
            // A MaxLength of 0 or less leaves the box's current limit in place.
            if (t.MaxLength > 0) e->setMaxLength(t.MaxLength);
            const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
            const int length = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
            // The caret is moved only when it differs from the model, so a box already in step
            // keeps the way its selection was made.
            if (start != t.SelStart || length != t.SelLength) {
                if (t.SelLength > 0) e->setSelection(t.SelStart, t.SelLength);
                else e->setCursorPosition(t.SelStart);
            }
            break;
        }
        case ControlKind::RichTextBox: {
            auto* e = static_cast<QTextEdit*>(w);
            const QString text = Q(static_cast<RichTextBox&>(c).Text);
            // The document is replaced only when the text differs.
            if (e->toPlainText() != text) e->setPlainText(text);
            break;
        }
        case ControlKind::ListView: SyncList(static_cast<ListView&>(c), *static_cast<QTreeWidget*>(w)); break;
        case ControlKind::PictureBox: {
            // A sprite's picture from the picture container, drawn at its top-left.
            auto* label = static_cast<QLabel*>(w);
            const int n = static_cast<PictureBox&>(c).Picture;
            const SpritePicture& pic = frm_RGN_Picture::pPicture(n);
            if (n < 0 || pic.empty()) {
                label->setPixmap(QPixmap());
                break;
            }
            QImage image(pic.width, pic.height, QImage::Format_ARGB32);
            for (int y = 0; y < pic.height; ++y) {
                // Pixels are copied one by one as 32-bit ARGB, indexed row by row. With a width of
                // 4, the pixel at x 1, y 2 is index 9. The index is computed in size_t.
                auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
                for (int x = 0; x < pic.width; ++x) line[x] = pic.Argb(size_t(y) * size_t(pic.width) + size_t(x));
            }
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setPixmap(QPixmap::fromImage(std::move(image)));
            break;
        }
        default: break;
    }
}

}  // namespace q
