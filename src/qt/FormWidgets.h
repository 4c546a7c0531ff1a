// The forms' controls on the desktop: a child widget of its form's window
// for each control, mirrored from the model whenever it changes, and what
// the player does to a widget (a click, a text typed, a row chosen) handed
// back to the model at once. A list view's mirroring is in
// FormWidgetsLists.cpp; the widgets the game's controls need beyond Qt's own
// (the text box, the label, the list) in ControlWidgets.h.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "forms/Form.h"

class QTreeWidget;

namespace q {

class FormWindow;
class QtHost;

class FormWidgets {
public:
    explicit FormWidgets(QtHost& host) : host_(host) {}

    // The widget of a control, or null; the control of a widget, or null.
    QWidget* WidgetFor(const Control& c) const;
    Control* ControlOf(const QObject* widget) const;

    // A new widget for each control of a form loaded in a new window.
    void Create(FormWindow& w, Control& c);
    // The widgets of a form's last load, taken up again as new ones.
    using Kept = std::vector<std::pair<Control*, QPointer<QWidget>>>;
    void Adopt(const Kept& kept);
    // Lets go of the widgets of an unloaded form, which its window keeps.
    Kept Release(const Form& f);
    void Sync(Control& c);

private:
    void SyncList(ListView& lv, QTreeWidget& tree);
    // A kept control's widget as a new one would be, before it is mirrored.
    static void Renew(Control& c, QWidget& widget);

    QtHost& host_;
    std::unordered_map<const Control*, QPointer<QWidget>> widgets_;
    std::unordered_map<const QObject*, Control*> controlOf_;
    // The control whose widget is being copied into the model: it is not
    // mirrored back meanwhile.
    const Control* fromWidget_ = nullptr;
};

// The font the game asks for, with fallbacks that hold Japanese glyphs.
QFont FontFor(const std::string& name, double size, bool bold, bool italic, bool underline);
QFont FontOf(const TextFont& t);
QColor ColorOf(Color c);

}  // namespace q
