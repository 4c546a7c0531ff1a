#include "qt/HelpWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "qt/DesktopWindow.h"
#include "qt/FormWidgets.h"

namespace q {

namespace {

// Keeps the help window for its owner, which ends it.
class HelpKeeper : public QObject {
public:
    explicit HelpKeeper(QObject& owner) : QObject(&owner) {}
    HelpWindow window;
};

}  // namespace

HelpWindow::HelpWindow() : QTextBrowser(nullptr) {
    setWindowFlag(Qt::Window);
    setFont(FontFor("", 11, false, false, false));
    setOpenLinks(true);
    setFrameShape(QFrame::NoFrame);
    // Mapped without the keyboard whenever WA_ShowWithoutActivating is set.
    (new DesktopWindow(*this))->MapWithoutFocus();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(820, area.width() * 9 / 10), std::min(900, area.height() * 8 / 10));
}

HelpWindow& HelpWindow::Show(QObject& owner, const QString& path) {
    HelpKeeper* keeper = nullptr;
    for (QObject* child : owner.children())
        if ((keeper = dynamic_cast<HelpKeeper*>(child))) break;
    if (!keeper) keeper = new HelpKeeper(owner);
    HelpWindow& w = keeper->window;

    // Relative pictures and links are found beside the file.
    const QUrl source = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (w.source() != source) w.setSource(source);
    w.setWindowTitle(w.documentTitle().isEmpty() ? QFileInfo(path).fileName() : w.documentTitle());

    const bool asked = QApplication::activeWindow() != nullptr;
    w.setAttribute(Qt::WA_ShowWithoutActivating, !asked);
    if (w.isMinimized()) w.showNormal();
    else w.show();
    w.raise();
    if (asked) w.activateWindow();
    return w;
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(e);
}

}  // namespace q
