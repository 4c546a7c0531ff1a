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
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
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
    QAction* picked = popup.exec(QCursor::pos());
    if (picked && chosen.count(picked) && chosen[picked]->Click) chosen[picked]->Click();
}

void ShowAsGameDialog(QDialog& box) {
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
