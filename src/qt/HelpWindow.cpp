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
#include "qt/desktop/WindowManager.h"

namespace q {

namespace {

// Keeps the help window for its owner, which ends it.
class HelpKeeper : public QObject {
public:
    explicit HelpKeeper(QObject& owner) : QObject(&owner) {}
    HelpWindow window;
};

HelpKeeper* KeeperOf(QObject& owner) {
    for (QObject* child : owner.children())
        if (auto* keeper = dynamic_cast<HelpKeeper*>(child)) return keeper;
    return nullptr;
}

// Whether a shown window of the game's other than `help` is kept above
// other programs.
bool GameKeepsAbove(const QWidget& help) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &help && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

}  // namespace

HelpWindow::HelpWindow() : QTextBrowser(nullptr) {
    setWindowFlag(Qt::Window);
    setFont(FontFor("", 11, false, false, false));
    setOpenLinks(true);
    setFrameShape(QFrame::NoFrame);
    // Mapped without the keyboard whenever WA_ShowWithoutActivating is set,
    // and always a window of the window manager's, framed, which the player
    // moves, resizes and closes as any document's.
    desktop_ = new DesktopWindow(*this);
    desktop_->MapManagedWithoutFocus();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(820, area.width() * 9 / 10), std::min(900, area.height() * 8 / 10));
}

HelpWindow& HelpWindow::Show(QObject& owner, const QString& path) {
    HelpKeeper* keeper = KeeperOf(owner);
    if (!keeper) keeper = new HelpKeeper(owner);
    HelpWindow& w = keeper->window;

    // Relative pictures and links are found beside the file.
    const QUrl source = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (w.source() != source) w.setSource(source);
    w.setWindowTitle(w.documentTitle().isEmpty() ? QFileInfo(path).fileName() : w.documentTitle());

    // In front of the game's windows: in their layer where they are kept
    // above other programs (in the one below, the help would come up under
    // the windows kept above and over those not yet, between a list window
    // and its tab frame), and at its top.
    w.desktop_->KeepAbove(GameKeepsAbove(w));
    const bool asked = QApplication::activeWindow() != nullptr;
    w.setAttribute(Qt::WA_ShowWithoutActivating, !asked);
    if (w.isMinimized()) w.showNormal();
    else w.show();
    w.raise();
    if (asked) w.activateWindow();
    return w;
}

void HelpWindow::KeepInFront(QObject& owner) {
    HelpKeeper* keeper = KeeperOf(owner);
    if (!keeper || !keeper->window.isVisible() || keeper->window.isMinimized()) return;
    HelpWindow& w = keeper->window;
    // Kept above too, it comes to the top of that layer.
    if (!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) w.desktop_->KeepAbove(true);
    else WindowManager::Chosen().Restack(w);
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(e);
}

}  // namespace q
