/*
 * Chooses the one window manager object the game works through, the X11 one where it can be made
 * and otherwise a plain one that leaves everything to Qt, and keeps the callbacks that panels
 * changing should reach. Chosen makes it once and parents it to the application; WatchPanels ties
 * each callback to an owner and drops it when that owner is destroyed; PanelsChanged calls them.
 */
#include "qt/desktop/WindowManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace q {

namespace {

// Where the game knows nothing of the desktop beyond Qt: the toolkit's own
// calls, and a window manager taken to honour them.
class PlainWindowManager final : public WindowManager {
public:
    void SetSkipTaskbar(QWidget&, bool) override {}
    void SetOwner(QWidget&, QWidget*) override {}
    void LeaveFrameSync(QWidget&) override {}
    void Launched(const Launch&) override {}
    void MapAsLaunched(QWidget&) override {}
    void EndLaunch() override {}
    // Maps without focus is reported true, and each activation request below answers false.
    bool MapsWithoutFocus() override { return true; }
    bool NamedActive(const QWidget&) override { return false; }
    std::optional<bool> GameActive() override { return std::nullopt; }
    bool AskToActivate(QWidget&, unsigned long) override { return false; }
    bool AskToActivateNow(QWidget&) override { return false; }
    bool PlayerTurnedAway() override { return false; }
    // Nothing to wait for: then runs at once, before AfterWithdrawn returns.
    void AfterWithdrawn(QWidget&, std::function<void()> then) override { then(); }
    bool RaiseAboveOthers(QWidget& window) override {
        window.raise();
        return true;
    }
    bool Restack(QWidget& window) override {
        window.raise();
        return true;
    }
    void KeepInFront(QWidget& window, std::function<bool(const QWidget&)> over,
                     std::function<void()> restacked) override {
        // With no over test nothing is raised and restacked is not called.
        if (!over) return;
        window.raise();
        if (restacked) restacked();
    }
    // Qt's mask is the window's whole shape there.
    void ShapeInputToMask(QWidget&) override {}
    QPoint Place(const QWidget& window) override { return window.geometry().topLeft(); }
    bool Composited() override { return false; }
    bool ClicksPassManagedShapes() override { return true; }
    std::optional<QRect> PrimaryWorkArea() override {
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry();
        return std::nullopt;
    }
};

}  // namespace

std::unique_ptr<WindowManager> MakePlainWindowManager() { return std::make_unique<PlainWindowManager>(); }

WindowManager& WindowManager::Chosen() {
    // QPointer clears itself when the application deletes the object, so a later call makes a new
    // one.
    static QPointer<WindowManager> chosen;
    if (!chosen) {
        std::unique_ptr<WindowManager> made = MakeX11WindowManager();
        if (!made) made = MakePlainWindowManager();
        // Gone with the application, whose connection it may use.
        made->setParent(QCoreApplication::instance());
        chosen = made.release();
    }
    return *chosen;
}

void WindowManager::WatchPanels(QObject& owner, std::function<void()> changed) {
    panelWatchers_.emplace_back(&owner, std::move(changed));
    // The owner's address is kept only to compare; this as context drops the connection if the
    // manager goes first.
    connect(&owner, &QObject::destroyed, this, [this, gone = &owner] {
        // Every callback registered for that owner goes.
        panelWatchers_.erase(std::remove_if(panelWatchers_.begin(), panelWatchers_.end(),
                                            [gone](const auto& w) { return w.first == gone; }),
                             panelWatchers_.end());
    });
}

void WindowManager::PanelsChanged() {
    // A watcher may go while it is told.
    const auto watchers = panelWatchers_;
    // Callbacks added during the turn are first called at the next change.
    for (const auto& w : watchers) w.second();
}

}  // namespace q
