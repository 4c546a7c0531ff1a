// The platform the program runs on, from what the environment names: on X11
// wherever there is an X display, though the session names Wayland for Qt
// programs, as players' profiles do; a value of the player's or a test's
// own kept otherwise; and a Wayland session with no X display refused.
#include "qt/desktop/Platform.h"

#include <gtest/gtest.h>

#include <ostream>

#include "CaseName.h"

namespace q {

void PrintTo(PlatformChoice choice, std::ostream* out) {
    constexpr const char* names[] = {"Kept", "X11", "X11OverWayland", "NoXWayland"};
    *out << names[static_cast<int>(choice)];
}

namespace {

struct PlatformCase {
    const char* what;
    const char* platform;  // QT_QPA_PLATFORM
    const char* display;   // DISPLAY
    const char* wayland;   // WAYLAND_DISPLAY
    PlatformChoice chosen;
};

class Platforms : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(Platforms, Chosen) {
    const PlatformCase& c = GetParam();
    EXPECT_EQ(ChoosePlatform(c.platform, c.display, c.wayland), c.chosen);
}

using enum PlatformChoice;
INSTANTIATE_TEST_SUITE_P(
    Environments, Platforms,
    ::testing::Values(
        // Nothing named: Qt's own choice on X, XWayland in a Wayland session.
        PlatformCase{"an X session", "", ":0", "", Kept},
        PlatformCase{"no display at all", "", "", "", Kept},
        PlatformCase{"a Wayland session with XWayland", "", ":0", "wayland-0", X11},
        PlatformCase{"a Wayland session without XWayland", "", "", "wayland-0", NoXWayland},
        PlatformCase{"blanks alone", "  ", ":0", "wayland-0", X11},
        // Wayland named first.
        PlatformCase{"wayland with XWayland", "wayland", ":0", "wayland-0", X11OverWayland},
        PlatformCase{"wayland-egl with XWayland", "wayland-egl", ":1", "wayland-1", X11OverWayland},
        PlatformCase{"wayland then xcb with XWayland", "wayland;xcb", ":0", "wayland-0", X11OverWayland},
        PlatformCase{"wayland in an X session", "wayland", ":0", "", X11OverWayland},
        PlatformCase{"wayland with arguments, in capitals", "Wayland:option", ":0", "wayland-0", X11OverWayland},
        PlatformCase{"an empty first entry", ";wayland", ":0", "wayland-0", X11OverWayland},
        PlatformCase{"wayland without XWayland", "wayland", "", "wayland-0", NoXWayland},
        PlatformCase{"wayland then xcb without XWayland", "wayland;xcb", "", "wayland-0", NoXWayland},
        PlatformCase{"wayland with no display at all", "wayland", "", "", X11},
        // xcb first: Qt stays there where it opens, and goes on where it does not.
        PlatformCase{"xcb in a Wayland session", "xcb", ":0", "wayland-0", Kept},
        PlatformCase{"xcb then wayland with XWayland", "xcb;wayland", ":0", "wayland-0", Kept},
        PlatformCase{"xcb then wayland without XWayland", "xcb;wayland", "", "wayland-0", NoXWayland},
        PlatformCase{"xcb without XWayland", "xcb", "", "wayland-0", NoXWayland},
        PlatformCase{"xcb with no display at all", "xcb", "", "", Kept},
        // A platform of a test's own, or another that needs no display.
        PlatformCase{"offscreen", "offscreen", "", "", Kept},
        PlatformCase{"offscreen in a Wayland session", "offscreen", "", "wayland-0", Kept},
        PlatformCase{"a test's screen", "offscreen:configfile=/tmp/screen.json", ":0", "wayland-0", Kept},
        PlatformCase{"offscreen then wayland", "offscreen;wayland", "", "wayland-0", Kept}),
    test::NameBy(&PlatformCase::what));

}  // namespace
}  // namespace q
