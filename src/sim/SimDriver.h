// A simulated host with its game, driven by a script.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "sim/Script.h"
#include "sim/SimHost.h"

namespace q {

// Script driver backed by a simulated host it owns; the game is built on that host only when first
// asked for.
class SimDriver : public ScriptDriver {
public:
    explicit SimDriver(std::ostream* transcript) : host(transcript) {}
    // Builds the game on the first call only; later calls return the same game until Restart
    // resets it.
    Game& MakeGame() {
        if (!game) game = std::make_unique<Game>(host);
        return *game;
    }

    // The game goes first, then the host clears its windows, timers and queued answers; the next
    // MakeGame builds a fresh game on the same host.
    bool Restart() override {
        game.reset();
        host.Restart();
        return true;
    }
    void Advance(long long ms) override { host.Advance(ms); }
    void QueueMsgBoxAnswer(int a) override { host.QueueMsgBoxAnswer(a); }
    void QueueInputAnswer(std::string t) override { host.QueueInputAnswer(std::move(t)); }
    void Note(const std::string& line) override { host.Note(line); }
    void Flush() override { host.Flush(); }
    bool SetSeed(unsigned long long s) override {
        host.SetSeed(s);
        return true;
    }
    bool SetScreen(int w, int h, int taskbar) override {
        host.SetScreen(w, h, taskbar);
        return true;
    }
    // Scripts give position and size, the host takes corners: x=10, y=40, w=800, h=600 becomes
    // {10, 40, 810, 640}.
    bool SetWorkArea(int x, int y, int w, int h) override {
        host.SetWorkArea({x, y, x + w, y + h});
        return true;
    }
    bool SetFolder(const std::string& folder, const std::string& named) override {
        host.SetFolder(folder, named);
        return true;
    }
    bool StepWallClock(long long ms) override {
        host.StepWallClock(ms);
        return true;
    }

    // Writes 0xAARRGGBB pixels to a PNG file (the program that can, sets it).
    using PngWriter = std::function<bool(const std::string& path, int width, int height,
                                         const std::vector<std::uint32_t>& argb, std::string& error)>;
    // Empty unless the program sets it, and then WriteFrame fails with an error.
    PngWriter writePng;
    bool WriteFrame(const std::string& path, std::string& error) override {
        if (!writePng) {
            error = "this build writes no pictures";
            return false;
        }
        // The picture spans the host's whole screen, in its pixel width and height.
        return writePng(path, host.ScreenWidthPixels(), host.ScreenHeightPixels(), host.Screenshot(), error);
    }
    MenuItem* OpenMenu() override { return host.OpenMenu(); }
    void CloseMenu() override { host.CloseMenu(); }
    bool QueueDrag(int dx, int dy) override {
        host.QueueDrag(dx, dy);
        return true;
    }
    const Control* Focused() override { return host.Focused(); }

    // Declared before game, so the game, built on this host, is destroyed before the host is.
    SimHost host;
    std::unique_ptr<Game> game;
};

}  // namespace q
