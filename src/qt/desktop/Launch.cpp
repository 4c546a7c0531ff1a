/*
 * Takes the launch out of the environment and reads the time its ID names (TakeLaunch through
 * LaunchTime), and from the player's presses while loading finds when they turned to another
 * program.
 */
#include "qt/desktop/Launch.h"

#include <cstdlib>

namespace q {

std::optional<std::uint32_t> LaunchTime(std::string_view id) {
    constexpr std::string_view mark = "_TIME";
    // The last mark counts: "x_TIME5_TIME42" gives 42.
    const size_t at = id.rfind(mark);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view digits = id.substr(at + mark.size());
    // Ten digits at most fit the 64-bit sum without overflow; whether they fit 32 bits is checked
    // after.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::uint64_t time = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        time = time * 10 + std::uint64_t(c - '0');
    }
    if (time == 0 || time > UINT32_MAX) return std::nullopt;
    return std::uint32_t(time);
}

std::optional<std::uint32_t> TurnedAwayWhileLoading(const std::vector<LoadingPress>& presses,
                                                    std::optional<std::uint32_t> since,
                                                    const std::function<bool(std::uint32_t)>& games) {
    // The server's clock wraps round after 49 days.
    const auto after = [](std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) > 0; };
    for (auto press = presses.rbegin(); press != presses.rend(); ++press) {
        // The comparison goes by the wrapped difference: press 5 is after a since of 0xFFFFFFF0,
        // as 5 - 0xFFFFFFF0 is 21.
        if (since && !after(press->time, *since)) break;
        if (press->window == 0) continue;
        if (games(press->window)) return std::nullopt;
        return press->time;
    }
    return std::nullopt;
}

Launch TakeLaunch() {
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    if (!id || !*id) return {};
    Launch launch{id, LaunchTime(id)};
    // Unset only after the ID is copied into launch, as unsetenv may free what getenv returned.
    unsetenv("DESKTOP_STARTUP_ID");
    return launch;
}

}  // namespace q
