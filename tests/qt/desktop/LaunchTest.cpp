// The launch a desktop's launcher passes in DESKTOP_STARTUP_ID: its time is
// the one written after "_TIME" at the ID's end, as launchers write it; the
// program takes the ID out of its environment, so that the programs it
// starts (a browser with the help) are not taken for the launch.
#include "qt/desktop/Launch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CaseName.h"
#include "EnvironmentVariable.h"

namespace q {
namespace {

using test::EnvironmentVariable;

struct TimeCase {
    const char* what;
    const char* id;
    std::optional<std::uint32_t> time;
};

class LaunchTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(LaunchTimes, ReadFromTheIdsEnd) { EXPECT_EQ(LaunchTime(GetParam().id), GetParam().time); }

INSTANTIATE_TEST_SUITE_P(
    Ids, LaunchTimes,
    ::testing::Values(TimeCase{"a launcher with a time", "kioclient5-2071-host-0_TIME8843510", 8843510u},
                      TimeCase{"the last mark", "a_TIME1-b_TIME42", 42u},
                      TimeCase{"the largest server time", "x_TIME4294967295", 4294967295u},
                      TimeCase{"no time known to the launcher", "gtk-launch-88-host-0_TIME0", std::nullopt},
                      TimeCase{"no mark", "quorvane-launch-12", std::nullopt},
                      TimeCase{"nothing after the mark", "x_TIME", std::nullopt},
                      TimeCase{"more after the digits", "x_TIME12/host", std::nullopt},
                      TimeCase{"past a server time", "x_TIME4294967296", std::nullopt}),
    test::NameBy(&TimeCase::what));

// The presses the player made while the game loaded, each with the window
// of the program it went to (0: none, as a click on the desktop), weighed
// from the launch at 100: windows 7 and 8 are the game's.
struct PressesCase {
    const char* what;
    std::vector<LoadingPress> presses;
    std::optional<std::uint32_t> since;
    std::optional<std::uint32_t> turnedAway;
};

class PressesWhileLoading : public ::testing::TestWithParam<PressesCase> {};

TEST_P(PressesWhileLoading, TurnToAnotherProgram) {
    const auto games = [](std::uint32_t window) { return window == 7 || window == 8; };
    EXPECT_EQ(TurnedAwayWhileLoading(GetParam().presses, GetParam().since, games), GetParam().turnedAway);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressesWhileLoading,
    ::testing::Values(PressesCase{"none", {}, 100u, std::nullopt},
                      PressesCase{"a key into the terminal", {{150, 3}}, 100u, 150u},
                      PressesCase{"a click on the desktop", {{150, 0}}, 100u, std::nullopt},
                      PressesCase{"clicks on the desktop after a key elsewhere", {{150, 3}, {160, 0}, {170, 0}}, 100u, 150u},
                      PressesCase{"a click on the game's bar after a key elsewhere", {{150, 3}, {160, 8}}, 100u, std::nullopt},
                      PressesCase{"a click elsewhere after one on the game", {{150, 7}, {160, 4}}, 100u, 160u},
                      PressesCase{"only before the launch", {{90, 3}, {100, 4}}, 100u, std::nullopt},
                      PressesCase{"no launch time", {{5, 3}}, std::nullopt, 5u},
                      PressesCase{"across the clock's wrap", {{3, 3}}, 4294967290u, 3u}),
    test::NameBy(&PressesCase::what));

TEST(Launch, TakenOutOfTheEnvironment) {
    const EnvironmentVariable id("DESKTOP_STARTUP_ID", "menu-7_TIME99");
    const Launch launch = TakeLaunch();
    EXPECT_EQ(launch.id, "menu-7_TIME99");
    EXPECT_EQ(launch.time, 99u);
    EXPECT_EQ(std::getenv("DESKTOP_STARTUP_ID"), nullptr);
}

TEST(Launch, NoneFromATerminal) {
    const EnvironmentVariable id("DESKTOP_STARTUP_ID", nullptr);
    EXPECT_TRUE(TakeLaunch().id.empty());
}

}  // namespace
}  // namespace q
