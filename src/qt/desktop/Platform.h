// Which of Qt's platforms the program runs on, chosen from the environment
// before Qt is started. The game places its own frameless windows (the bar
// at the foot of the work area, the stage standing on it), which X11 allows
// and a Wayland client cannot do: in a Wayland session the game runs
// through XWayland, whatever the session names for Qt programs.
#pragma once

#include <string_view>

namespace q {

enum class PlatformChoice {
    Kept,            // QT_QPA_PLATFORM as it is: xcb, offscreen, a test's own, or unset on X
    X11,             // xcb in its place, nothing to say: a Wayland session that named no platform
    X11OverWayland,  // xcb in place of the Wayland platform named, which is said on standard error
    NoXWayland,      // a Wayland session that offers no X display: the game cannot stand there
};

// From the values of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (empty
// where unset). Qt tries the platforms QT_QPA_PLATFORM lists ("wayland;xcb")
// in turn and stays on the first that opens: the choice is never to reach a
// Wayland one. xcb opens where DISPLAY names a display; another platform
// (offscreen, minimal) always does.
PlatformChoice ChoosePlatform(std::string_view platform, std::string_view display, std::string_view waylandDisplay);

}  // namespace q
