#include "qt/QtHost.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeDatabase>
#include <QPixmapCache>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "core/KeepOnTop.h"
#include "qt/desktop/WindowManager.h"
#include "qt/desktop/DesktopTimings.h"
#include "qt/DesktopViewer.h"
#include "qt/DesktopWindow.h"
#include "qt/GameFolder.h"
#include "qt/HelpWindow.h"
#include "qt/HostObserver.h"

namespace q {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QScreen* Screen() { return QGuiApplication::primaryScreen(); }

}  // namespace

QtHost::QtHost() {
    // The style draws its buttons, frames and rows once into a shared cache.
    // The game's windows need a few hundred kilobytes of it; a day of play
    // must not let it grow to Qt's ten megabytes.
    QPixmapCache::setCacheLimit(2048);
    if (QScreen* s = Screen()) {
        const double dpiX = s->logicalDotsPerInchX(), dpiY = s->logicalDotsPerInchY();
        if (dpiX > 0) tppX_ = std::max(1, int(std::lround(1440.0 / dpiX)));
        if (dpiY > 0) tppY_ = std::max(1, int(std::lround(1440.0 / dpiY)));
    }
    // A panel restarted goes and comes back within moments: the game moves
    // once things have settled.
    workAreaTimer_ = new QTimer(this);
    workAreaTimer_->setSingleShot(true);
    workAreaTimer_->setInterval(timing::WorkAreaSettleMs);
    QObject::connect(workAreaTimer_, &QTimer::timeout, [this] {
        if (ended_) return;
        ReadWorkArea();
        WorkAreaChanged();
    });
    WatchScreen(Screen());
    if (qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* s) {
            WatchScreen(s);
            workAreaTimer_->start();
        });
        // A monitor added or removed: with several the primary one's own
        // panels count, with one the desktop's work area.
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { workAreaTimer_->start(); });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { workAreaTimer_->start(); });
    }
    ReadWorkArea();
    WindowManager::Chosen().WatchPanels(*this, [this] { workAreaTimer_->start(); });
}

void QtHost::ReadWorkArea() {
    if (std::optional<QRect> area = WindowManager::Chosen().PrimaryWorkArea()) workArea_ = *area;
}

void QtHost::WatchScreen(QScreen* screen) {
    if (watched_) QObject::disconnect(watched_, nullptr, this, nullptr);
    watched_ = screen;
    if (!screen) return;
    auto changed = [this] { workAreaTimer_->start(); };
    QObject::connect(screen, &QScreen::availableGeometryChanged, this, changed);
    QObject::connect(screen, &QScreen::geometryChanged, this, changed);
}

QtHost::~QtHost() {
    for (auto& [t, qt] : timers_) delete qt;
}

void QtHost::formLoaded(Form& f) {
    if (!windows_.Reuse(f, widgets_)) {
        FormWindow& w = windows_.Create(f);
        for (Control* c : f.controls()) widgets_.Create(w, *c);
    }
    windows_.Sync(f);
}

void QtHost::formUnloaded(Form& f) {
    input_.FormUnloaded(f);
    if (observer_) observer_->FormUnloading(f);
    for (Control* c : f.controls())
        if (c->kind() == ControlKind::Timer)
            if (auto t = timers_.find(static_cast<Timer*>(c)); t != timers_.end()) t->second->stop();
    FormWidgets::Kept widgets = widgets_.Release(f);
    stage_.Forget(f);
    windows_.Keep(f, std::move(widgets));
}

void QtHost::controlChanged(Control& c) {
    if (c.kind() == ControlKind::Line) {
        if (FormWindow* w = WindowFor(c.form())) w->update();
        return;
    }
    widgets_.Sync(c);
}

void QtHost::Log(const std::string& text) { std::cerr << "quorvane: " << text << "\n"; }

void QtHost::timerChanged(Timer& t) {
    QTimer*& qt = timers_[&t];
    if (!qt) {
        qt = new QTimer();
        QObject::connect(qt, &QTimer::timeout, [&t] { t.fire(); });
    }
    if (t.running()) qt->start(t.Interval);
    else qt->stop();
}

void QtHost::programEnded() {
    ended_ = true;
    windows_.End();
    for (auto& [t, qt] : timers_) qt->stop();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}

void QtHost::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (observer_) observer_->EventsHandled();
}

void QtHost::Sleep(int ms) {
    windows_.ShowPending();
    QThread::msleep(static_cast<unsigned long>(std::max(0, ms)));
}

std::int64_t QtHost::NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

std::uint64_t QtHost::Seed() { return std::uint64_t(QDateTime::currentMSecsSinceEpoch()); }

int QtHost::ScreenWidthPixels() const { return Screen() ? Screen()->geometry().width() : 1920; }
int QtHost::ScreenHeightPixels() const { return Screen() ? Screen()->geometry().height() : 1080; }
// Qt keeps each screen's top-left corner where X has it, whatever the scale.
int QtHost::ScreenLeftPixels() const { return Screen() ? Screen()->geometry().x() : 0; }
int QtHost::ScreenTopPixels() const { return Screen() ? Screen()->geometry().y() : 0; }
PixelRect QtHost::WorkArea() const {
    if (!Screen() || workArea_.isEmpty()) return {0, 0, 1920, 1040};
    const QRect& a = workArea_;
    return {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
}

void QtHost::StageRows(Form& stage, int top, int bottom) {
    // The stage shows the desktop around its figures, and lets the clicks
    // there through.
    if (FormWindow* w = WindowFor(stage)) {
        w->Desktop().SeeThroughWhereComposited();
        w->Desktop().PassClicksOutsideShape();
    }
    if (windows_.SetStageRows(stage, top, bottom)) windows_.Sync(stage);
}

int QtHost::TextWidthTwips(const std::string& text, const TextFont& font) {
    return QFontMetrics(FontOf(font)).horizontalAdvance(Q(text)) * tppX_;
}

int QtHost::TextHeightTwips(const TextFont& font) { return QFontMetrics(FontOf(font)).height() * tppY_; }

std::string QtHost::ForegroundTitle() {
    // The game's own popup menus, message boxes and input boxes are game
    // windows as much as its forms are: while one is open the game is in
    // front, and nothing of the game is lifted over it.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return GameCaption;
    QWidget* active = QApplication::activeWindow();
    if (!active) return std::string();
    if (dynamic_cast<FormWindow*>(active)) return active->windowTitle().toStdString();
    return GameCaption;
}

void QtHost::SetTopmost(Form& f, bool topmost) {
    FormWindow* w = WindowFor(f);
    if (!w) return;
    const bool newlyAbove = topmost && !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    w->Desktop().KeepAbove(topmost);
    // The window manager brings a window it keeps above anew to the top of
    // that layer, where the help window stands in front of the game's
    // windows: a list window would come over it and its tab frame not.
    if (newlyAbove) HelpWindow::KeepInFront(*this);
}

void QtHost::SetFocus(Control& c) {
    if (QWidget* w = WidgetFor(c)) windows_.Focus(c, *w);
}

Control* QtHost::FocusedControl() const { return widgets_.ControlOf(QApplication::focusWidget()); }

void QtHost::Raise(Form& f) {
    if (windows_.Minimised()) return;
    // Raised to the top of its layer, over the help window too, which goes
    // back in front.
    if (FormWindow* w = WindowFor(f); w && w->Desktop().RaiseAboveOthers()) HelpWindow::KeepInFront(*this);
}

bool QtHost::OpenDocument(const std::string& path) {
    // With the program the desktop registers for the document's type, one
    // that shows it in a window of its own (never an editor in a terminal);
    // a page (the help) where there is none, or it does not start, in the
    // game's own help window.
    const QFileInfo file(Q(path));
    if (!file.isFile()) return false;
    // A page is known by its name too, where the desktop's data folders
    // hold no MIME database.
    const QMimeType found = QMimeDatabase().mimeTypeForFile(file);
    const bool page = found.inherits("text/html") || QStringList{"html", "htm"}.contains(file.suffix().toLower());
    const QString type = page ? QStringLiteral("text/html") : found.name();
    if (OpenWithViewer(file.absoluteFilePath(), type, DesktopFolders::FromEnvironment())) return true;
    if (!page) return false;
    HelpWindow::Show(*this, file.absoluteFilePath());
    return true;
}

std::string QtHost::DataFolderShown() { return HomeAsTilde(folder_, qEnvironmentVariable("HOME").toStdString()); }

std::string QtHost::DocumentPath(const std::string& name) {
    // Beside the program (a build, an unpacked folder), then in the share
    // folder of its install prefix, then in the desktop's data folders.
    const QString program = QCoreApplication::applicationDirPath();
    std::vector<std::filesystem::path> folders{program.toStdString(),
                                               QDir(program).filePath(QUORVANE_SHARE_FROM_BIN).toStdString()};
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.push_back(QDir(d).filePath("quorvane").toStdString());
    const std::filesystem::path found = FindFileIn(folders, name);
    return found.empty() ? name : found.string();
}

bool QtHost::AcquireInstanceLock() {
    if (lock_.state() == InstanceLock::State::NotTaken) lock_.Take(LockFolders(folder_), InstanceLockName());
    // No folder takes it: told, and the game plays without it. Only a copy
    // that holds it refuses this one.
    if (lock_.state() == InstanceLock::State::Unmade)
        Log("cannot make the lock that keeps a second copy from starting: " + lock_.Reasons("; "));
    refused_ = lock_.state() == InstanceLock::State::HeldByAnother;
    return !refused_;
}

}  // namespace q
