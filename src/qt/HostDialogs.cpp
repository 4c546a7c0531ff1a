#include "qt/HostDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "core/KeepOnTop.h"
#include "forms/Form.h"
#include "qt/DesktopWindow.h"
#include "qt/GameWindows.h"
#include "qt/HostObserver.h"
#include "qt/QtHost.h"

namespace q {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Tells of each mouse press a widget gets.
class PressWatcher : public QObject {
public:
    explicit PressWatcher(std::function<void(const QMouseEvent&)> pressed) : pressed_(std::move(pressed)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) pressed_(*static_cast<QMouseEvent*>(e));
        return false;
    }

private:
    std::function<void(const QMouseEvent&)> pressed_;
};

// Moves a widget to its place as it shows, where the toolkit has placed it
// by then; with no place, leaves it where it is.
class PlaceOnShow : public QObject {
public:
    explicit PlaceOnShow(std::optional<QPoint> place) : place_(place) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && place_) static_cast<QWidget*>(o)->move(*place_);
        return false;
    }

private:
    std::optional<QPoint> place_;
};

QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int HostDialogs::MsgBox(const std::string& prompt, int style, const std::string& title) {
    // A box without a title of its own carries the game's caption.
    QMessageBox box(IconOf(style), Q(title.empty() ? std::string(GameCaption) : title), Q(prompt));
    switch (style & 7) {
        case vbOKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case vbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    ShowAsGameDialog(box);
    HostObserver* watcher = host_.Observer();
    if (watcher) watcher->MessageBoxOpen(box, prompt, true);
    const int answer = box.exec();
    if (watcher) watcher->MessageBoxOpen(box, prompt, false);
    // Answered by the player's click or key, the box had the focus.
    if (host_.Windows().LastInputWindow() == &box) host_.Windows().PassFocus();
    switch (answer) {
        case QMessageBox::Cancel: return vbCancel;
        case QMessageBox::Yes: return vbYes;
        case QMessageBox::No: return vbNo;
        default: return vbOK;
    }
}

std::string HostDialogs::InputBox(const std::string& prompt, const std::string& title, const std::string& text) {
    QInputDialog box;
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(Q(title.empty() ? std::string(GameCaption) : title));
    box.setLabelText(Q(prompt));
    box.setTextValue(Q(text));
    // The whole line shows in the box, as far as the screen allows.
    if (auto* line = box.findChild<QLineEdit*>()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int most = screen ? screen->availableGeometry().width() * 8 / 10 : 1000;
        const int wanted = QFontMetrics(line->font()).horizontalAdvance(line->text()) + 24;
        line->setMinimumWidth(std::min(most, std::max(line->minimumWidth(), wanted)));
    }
    ShowAsGameDialog(box);
    const bool ok = box.exec() == QDialog::Accepted;
    if (host_.Windows().LastInputWindow() == &box) host_.Windows().PassFocus();
    return ok ? box.textValue().toStdString() : std::string();
}

void HostDialogs::PopupMenu(Form&, MenuItem& menu) {
    QMenu popup;
    std::unordered_map<QAction*, MenuItem*> chosen;
    for (MenuItem* item : menu.children) {
        if (!item->Visible) continue;
        if (item->isSeparator()) {
            popup.addSeparator();
            continue;
        }
        QAction* a = popup.addAction(Q(item->Caption));
        a->setEnabled(item->Enabled);
        a->setCheckable(item->Checked);
        a->setChecked(item->Checked);
        chosen[a] = item;
    }
    // A right click outside the menu closes it, and X hands that click to
    // no window: on the game's bar or stage it asks for the menu there, the
    // one it closed perhaps not even drawn yet on a busy machine. It is
    // handed to the game's window under it once this menu is gone.
    std::optional<QPoint> rightClickOutside;
    PressWatcher outside([&popup, &rightClickOutside](const QMouseEvent& press) {
        if (press.button() == Qt::RightButton && !popup.rect().contains(press.position().toPoint()))
            rightClickOutside = press.globalPosition().toPoint();
    });
    popup.installEventFilter(&outside);
    const bool hadKeyboard = QGuiApplication::focusWindow() != nullptr;
    // Placed again as it shows: Qt moves a menu back within its screen's
    // available geometry wherever it is asked to open.
    const std::optional<QPoint> place = PopupPlace(popup);
    PlaceOnShow placed(place);
    popup.installEventFilter(&placed);
    QAction* picked = popup.exec(place.value_or(QCursor::pos()));
    popup.removeEventFilter(&placed);
    popup.removeEventFilter(&outside);
    if (picked && chosen.count(picked) && chosen[picked]->Click) {
        chosen[picked]->Click();
        // A window manager whose focus follows the mouse hands the keyboard
        // to the window the closed menu leaves under the pointer, another
        // program's perhaps (i3): the game, which had it as the menu opened,
        // passes it on within itself, as when one of its windows closes.
        if (hadKeyboard) host_.Windows().PassFocus();
        return;
    }
    if (rightClickOutside) QTimer::singleShot(0, &host_, [this, at = *rightClickOutside] { RightClickAt(at); });
}

std::optional<QPoint> HostDialogs::PopupPlace(QMenu& popup) const {
    // Qt keeps a menu within its screen's available geometry, which on X11
    // with several monitors is the whole monitor (and once the desktop's
    // work area has changed, its part of that, which another monitor's
    // panel may cut): at the figures' feet over a tall panel the menu fits
    // below the pointer, down over the bar and the panel, or stands well
    // above the pointer. On the primary monitor it keeps to the game's work
    // area, as on one monitor; elsewhere it is Qt's to place.
    const QPoint pointer = QCursor::pos();
    if (QGuiApplication::screenAt(pointer) != QGuiApplication::primaryScreen()) return std::nullopt;
    const PixelRect a = host_.WorkArea();
    popup.ensurePolished();
    return MenuPlace(pointer, popup.sizeHint(), QRect(a.left, a.top, a.right - a.left, a.bottom - a.top));
}

void HostDialogs::RightClickAt(const QPoint& at) {
    if (host_.Ended() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
    QWidget* under = QApplication::widgetAt(at);
    auto* window = under ? dynamic_cast<FormWindow*>(under->window()) : nullptr;
    if (!window || !window->form().loaded() || host_.WindowFor(window->form()) != window) return;
    const QPointF local = under->mapFromGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QPointer<QWidget> receiver = under;
    QApplication::sendEvent(under, &press);
    if (!receiver) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(at), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &release);
}

void ShowAsGameDialog(QDialog& box) {
    // With no window of the game on the screen (a second copy refused as it
    // starts) the box is all the player has of the program: an ordinary
    // window, on the taskbar, which the window manager activates as it maps
    // it, as it does a program's first window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), [&box](const QWidget* w) { return w != &box && w->isVisible(); })) {
        FitCaption(box);
        return;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* desktop = new DesktopWindow(box);
    // Opened while another program has the focus, it waits for a click.
    if (!QApplication::activeWindow()) {
        box.setAttribute(Qt::WA_ShowWithoutActivating);
        desktop->MapWithoutFocus();
    }
    // The game stays one entry on the taskbar.
    box.winId();
    desktop->ShowInTaskbar(false);
    FitCaption(box);
}

QPoint MenuPlace(QPoint pointer, QSize menu, const QRect& area) {
    const int right = area.x() + area.width(), bottom = area.y() + area.height();
    QPoint at = pointer;
    if (at.x() + menu.width() > right) at.setX(pointer.x() - menu.width());
    if (at.y() + menu.height() > bottom) at.setY(pointer.y() - menu.height());
    at.setX(std::max(area.x(), std::min(at.x(), right - menu.width())));
    at.setY(std::max(area.y(), std::min(at.y(), bottom - menu.height())));
    return at;
}

void FitCaption(QDialog& box) {
    // The caption as a title bar shows it (bold, as most window managers
    // draw it), with room for the icon and the buttons beside it.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : 1200;
    const int wanted = std::min(most, QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 160);
    if (auto* message = qobject_cast<QMessageBox*>(&box)) {
        // A message box sets its own fixed size from its layout: a strut in
        // the layout is what widens it.
        if (auto* grid = qobject_cast<QGridLayout*>(message->layout()))
            grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                          grid->columnCount());
        return;
    }
    box.setMinimumWidth(std::max(box.minimumWidth(), wanted));
}


}  // namespace q
