// A host in front of another that passes every call on: the base of the
// instruments that stand between the game and the desktop host.
//
// ScriptedHost: the desktop host driven by a script (QtDriver). Message and
// input boxes are answered from the script's queue while it holds answers,
// a window's drag moves it at once by the script's distance, popup menus stay
// open for the script to choose from, and the game's seed can be fixed. The
// desktop host itself knows nothing of scripts: main.cpp puts this in front
// of it only for `--script`.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "forms/Form.h"
#include "forms/Host.h"
#include "qt/QtHost.h"

namespace q {

class ForwardingHost : public Host {
public:
    explicit ForwardingHost(Host& inner) : inner_(inner) {
        // The game listens to the host it was given: a change the inner host
        // hears reaches it through this one.
        inner_.OnWorkAreaChanged([this] { WorkAreaChanged(); });
    }
    ~ForwardingHost() override { inner_.OnWorkAreaChanged(nullptr); }
    ForwardingHost(const ForwardingHost&) = delete;
    ForwardingHost& operator=(const ForwardingHost&) = delete;

    void formLoaded(Form& f) override { inner_.formLoaded(f); }
    void formUnloaded(Form& f) override { inner_.formUnloaded(f); }
    void formChanged(Form& f) override { inner_.formChanged(f); }
    void controlChanged(Control& c) override { inner_.controlChanged(c); }
    void timerChanged(Timer& t) override { inner_.timerChanged(t); }
    void programEnded() override { inner_.programEnded(); }
    void DoEvents() override { inner_.DoEvents(); }
    void Sleep(int ms) override { inner_.Sleep(ms); }
    std::int64_t NowMs() override { return inner_.NowMs(); }
    std::int64_t SteadyMs() override { return inner_.SteadyMs(); }
    std::uint64_t Seed() override { return inner_.Seed(); }
    int TwipsPerPixelX() const override { return inner_.TwipsPerPixelX(); }
    int TwipsPerPixelY() const override { return inner_.TwipsPerPixelY(); }
    int ScreenWidthPixels() const override { return inner_.ScreenWidthPixels(); }
    int ScreenHeightPixels() const override { return inner_.ScreenHeightPixels(); }
    int ScreenLeftPixels() const override { return inner_.ScreenLeftPixels(); }
    int ScreenTopPixels() const override { return inner_.ScreenTopPixels(); }
    PixelRect WorkArea() const override { return inner_.WorkArea(); }
    int TextWidthTwips(const std::string& text, const TextFont& font) override { return inner_.TextWidthTwips(text, font); }
    int TextHeightTwips(const TextFont& font) override { return inner_.TextHeightTwips(font); }
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        return inner_.MsgBox(prompt, style, title);
    }
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& text) override {
        return inner_.InputBox(prompt, title, text);
    }
    void PopupMenu(Form& f, MenuItem& m) override { inner_.PopupMenu(f, m); }
    void SetFocus(Control& c) override { inner_.SetFocus(c); }
    void DragForm(Form& f, const std::function<void()>& moved) override { inner_.DragForm(f, moved); }
    std::string ForegroundTitle() override { return inner_.ForegroundTitle(); }
    void SetTopmost(Form& f, bool topmost) override { inner_.SetTopmost(f, topmost); }
    void Raise(Form& f) override { inner_.Raise(f); }
    void KeepInFront(Form& f) override { inner_.KeepInFront(f); }
    void StageRows(Form& stage, int top, int bottom) override { inner_.StageRows(stage, top, bottom); }
    void StageFrameReady(Form& stage, const StageFrame& frame) override { inner_.StageFrameReady(stage, frame); }
    void Log(const std::string& text) override { inner_.Log(text); }
    bool OpenDocument(const std::string& path) override { return inner_.OpenDocument(path); }
    std::string DocumentPath(const std::string& name) override { return inner_.DocumentPath(name); }
    std::string DataPath(const std::string& name) override { return inner_.DataPath(name); }
    std::string DataFolderShown() override { return inner_.DataFolderShown(); }
    bool AcquireInstanceLock() override { return inner_.AcquireInstanceLock(); }

private:
    Host& inner_;
};

class ScriptedHost : public ForwardingHost {
public:
    explicit ScriptedHost(QtHost& desktop) : ForwardingHost(desktop), desktop_(desktop) {}
    QtHost& Desktop() const { return desktop_; }

    // Answers for the next boxes; none means ask the player.
    void QueueMsgBoxAnswer(int a) { msgAnswers_.push_back(a); }
    void QueueInputAnswer(std::string t) { inputAnswers_.push_back(std::move(t)); }
    // The next drag of a window moves it by this many pixels at once,
    // without the mouse.
    void QueueDrag(int dx, int dy) { drags_.push_back({dx, dy}); }
    // Popup menus stay open for the script to choose from instead of
    // waiting for the mouse.
    void ScriptMenus(bool on) { scriptMenus_ = on; }
    MenuItem* OpenMenu() const { return openMenu_; }
    void CloseMenu() { openMenu_ = nullptr; }
    void FixSeed(std::uint64_t seed) { seed_ = seed; }

    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        if (msgAnswers_.empty()) return ForwardingHost::MsgBox(prompt, style, title);
        const int a = msgAnswers_.front();
        msgAnswers_.pop_front();
        return a;
    }
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& text) override {
        if (inputAnswers_.empty()) return ForwardingHost::InputBox(prompt, title, text);
        std::string a = inputAnswers_.front();
        inputAnswers_.pop_front();
        return a;
    }
    void PopupMenu(Form& f, MenuItem& menu) override {
        if (!scriptMenus_) return ForwardingHost::PopupMenu(f, menu);
        openMenu_ = &menu;
    }
    void DragForm(Form& f, const std::function<void()>& moved) override {
        if (drags_.empty()) return ForwardingHost::DragForm(f, moved);
        const auto [dx, dy] = drags_.front();
        drags_.pop_front();
        f.Left = f.Left + dx * TwipsPerPixelX();
        f.Top = f.Top + dy * TwipsPerPixelY();
        if (moved) moved();
    }
    std::uint64_t Seed() override { return seed_ ? *seed_ : ForwardingHost::Seed(); }

private:
    QtHost& desktop_;
    std::deque<int> msgAnswers_;
    std::deque<std::string> inputAnswers_;
    std::deque<std::pair<int, int>> drags_;
    bool scriptMenus_ = false;
    MenuItem* openMenu_ = nullptr;
    std::optional<std::uint64_t> seed_;
};

}  // namespace q
