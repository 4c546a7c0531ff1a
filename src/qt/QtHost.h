// The desktop host: the game's Host on a desktop through Qt. A facade over
// its parts: the forms' widgets, the game's windows, input, dialogs and the
// stage view; it keeps itself the timers, the clock, the screen and its work
// area, documents and the single-instance lock. Every loaded visible form is
// a frameless top-level window, its controls child widgets mirrored from the
// model; keys and clicks go back to the forms' handlers as the game's codes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>
#include <string>
#include <unordered_map>

#include "forms/Form.h"
#include "forms/Host.h"
#include "qt/FormWidgets.h"
#include "qt/FormWindow.h"
#include "qt/GameWindows.h"
#include "qt/HostDialogs.h"
#include "qt/HostInput.h"
#include "qt/InstanceLock.h"
#include "qt/StageView.h"

class QScreen;
class QTimer;

namespace q {

class HostObserver;

class QtHost : public QObject, public Host {
public:
    QtHost();
    ~QtHost() override;

    // The parts.
    FormWidgets& Widgets() { return widgets_; }
    GameWindows& Windows() { return windows_; }
    const GameWindows& Windows() const { return windows_; }
    HostInput& Input() { return input_; }
    StageView& Stage() { return stage_; }
    // A watcher of what the host shows (none by default), for as long as it
    // lasts or until another is set.
    void Observe(HostObserver* watcher) { observer_ = watcher; }
    HostObserver* Observer() const { return observer_; }

    // The window of a loaded form and the widget of a control, or null.
    FormWindow* WindowFor(const Form& f) const { return windows_.WindowFor(f); }
    QWidget* WidgetFor(const Control& c) const { return widgets_.WidgetFor(c); }
    // The persistent image of a stage form, or null.
    const StageCanvas* CanvasFor(const Form& f) const { return stage_.CanvasFor(f); }
    // The control whose widget has the keyboard focus, or null.
    Control* FocusedControl() const;
    // Hidden windows of unloaded forms whose native windows wait to be
    // released until none of their events is being handled.
    int WindowsAwaitingRelease() const { return windows_.WindowsAwaitingRelease(); }
    bool Ended() const { return ended_; }
    // Another copy of the game held the single-instance lock.
    bool InstanceRefused() const { return refused_; }
    // The folder of the game's files: the save files, the clear record and
    // the number file. Set before the game starts.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    // The single-instance lock, taken as the program started (CheckStart):
    // the game's AcquireInstanceLock answers from it. Without one the host
    // takes it when the game asks.
    void HoldInstanceLock(InstanceLock lock) { lock_ = std::move(lock); }

    // Host.
    void formLoaded(Form&) override;
    void formUnloaded(Form&) override;
    void formChanged(Form& f) override { windows_.Sync(f); }
    void controlChanged(Control&) override;
    void timerChanged(Timer&) override;
    void programEnded() override;
    void DoEvents() override;
    void Sleep(int ms) override;
    std::int64_t NowMs() override;
    std::uint64_t Seed() override;
    int TwipsPerPixelX() const override { return tppX_; }
    int TwipsPerPixelY() const override { return tppY_; }
    int ScreenWidthPixels() const override;
    int ScreenHeightPixels() const override;
    int ScreenLeftPixels() const override;
    int ScreenTopPixels() const override;
    PixelRect WorkArea() const override;
    void StageRows(Form& stage, int top, int bottom) override;
    int TextWidthTwips(const std::string& text, const TextFont& font) override;
    int TextHeightTwips(const TextFont& font) override;
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        return dialogs_.MsgBox(prompt, style, title);
    }
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& text) override {
        return dialogs_.InputBox(prompt, title, text);
    }
    void PopupMenu(Form& f, MenuItem& menu) override { dialogs_.PopupMenu(f, menu); }
    std::string ForegroundTitle() override;
    void SetTopmost(Form&, bool topmost) override;
    void Raise(Form&) override;
    void KeepInFront(Form& f) override { windows_.KeepInFront(f); }
    bool OpenDocument(const std::string& path) override;
    std::string DocumentPath(const std::string& name) override;
    std::string DataPath(const std::string& name) override { return folder_ + "/" + name; }
    std::string DataFolderShown() override;
    bool AcquireInstanceLock() override;
    void SetFocus(Control& c) override;
    void DragForm(Form& f, const std::function<void()>& moved) override { input_.DragForm(f, moved); }
    void StageFrameReady(Form& stage, const StageFrame& frame) override { stage_.FrameReady(stage, frame); }
    void Log(const std::string& text) override;

private:
    // Tells the game when the screen or its work area changes.
    void WatchScreen(QScreen* screen);
    // Reads the primary monitor's work area again (WindowManager).
    void ReadWorkArea();

    int tppX_ = 15, tppY_ = 15;
    QTimer* workAreaTimer_ = nullptr;
    QRect workArea_;  // as last read, in Qt's pixels
    QPointer<QScreen> watched_;
    std::unordered_map<Timer*, QTimer*> timers_;
    InstanceLock lock_;
    bool refused_ = false;
    bool ended_ = false;
    std::string folder_ = ".";
    HostObserver* observer_ = nullptr;

    // The parts, the windows last: they go first, while what their windows
    // and widgets call on is still there.
    FormWidgets widgets_{*this};
    HostInput input_{*this};
    HostDialogs dialogs_{*this};
    StageView stage_{*this};
    GameWindows windows_{*this};
};

}  // namespace q
