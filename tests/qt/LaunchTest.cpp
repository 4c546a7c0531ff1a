// The launch a desktop's launcher passes in DESKTOP_STARTUP_ID: its time is
// the one written after "_TIME" at the ID's end, as launchers write it; the
// program takes the ID out of its environment, so that the programs it
// starts (a browser with the help) are not taken for the launch.
#include "qt/Launch.h"

#include <gtest/gtest.h>

#include <optional>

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
