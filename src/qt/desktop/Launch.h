// The launch that started the program, as a desktop's launcher tells it
// (the startup notification of freedesktop.org): the launch's ID, passed in
// DESKTOP_STARTUP_ID, and the X server's time of the player's click or key
// that launched it, which a launcher writes into the ID ("..._TIME1234").
// The program's first window carries the ID, and a window manager that
// prevents focus stealing (KWin) activates that window as the launch's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q {

struct Launch {
    std::string id;                  // empty when the program was not launched so
    std::optional<std::uint32_t> time;  // none where the ID names no time
};

// The launch's time written in its ID: the digits after the last "_TIME",
// to the ID's end; none where there are none, or they are 0 (a launcher that
// knew no time of the player's), or they are more than a server time holds.
std::optional<std::uint32_t> LaunchTime(std::string_view id);

// A key press or click of the player's while the program loaded: its
// server time, and the window of the program it went to (the one the
// window manager manages: the program's top-level window); 0 where it went
// to no program (a click on the desktop, a key with no window focused).
struct LoadingPress {
    std::uint32_t time = 0;
    std::uint32_t window = 0;
};

// The time the player turned to another program while the game loaded:
// that of the latest press after `since` (the launch's time; every press
// where none) that went to a program, where that program was not the game
// (`games` names the game's windows). None where the player made no such
// press, or the latest went to the game: a click on the desktop turns to
// no program, and a click on the game's bar comes back to the game.
std::optional<std::uint32_t> TurnedAwayWhileLoading(const std::vector<LoadingPress>& presses,
                                                    std::optional<std::uint32_t> since,
                                                    const std::function<bool(std::uint32_t)>& games);

// Takes the launch out of the environment: the toolkit would complete it as
// the program's first window shows, which is the bar, mapped before the
// title and without the keyboard. The program completes it itself
// (WindowManager::MapAsLaunched). Before the application is made; the
// programs the game starts (a browser with the help) are not the launch.
Launch TakeLaunch();

}  // namespace q
