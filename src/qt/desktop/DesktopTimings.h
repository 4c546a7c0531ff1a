// Every wait the desktop program makes for a window manager or a panel, in
// one place. Each is what a window manager was seen to need on a busy
// machine, with room to spare; none of them is a rule of the game.
#pragma once

namespace q::timing {

// A window restored from a minimise while another program has the
// focus takes input only this long after the window manager has shown
// it (or at the player's click): icewm on a busy machine activates such a
// window a moment after it has shown it.
inline constexpr int RestoredSettleMs = 1000;

// A window the game withdrew is mapped again once the window manager has
// let it go, or after this where it never says so.
inline constexpr int WithdrawnWaitMs = 2000;

// A window made anew (past the window manager or as its own) waits in steps
// of this while one of its events is still being handled or a mouse button
// is held.
inline constexpr int RemakeStepMs = 50;

// A window that gave way with the focus: the game's next window is looked
// for every FocusPassStepMs, for FocusPassMs, while it is being mapped.
inline constexpr int FocusPassMs = 3000;
inline constexpr int FocusPassStepMs = 50;
// A request for the keyboard not granted this long after it was made is
// made again (a window manager answers within milliseconds).
inline constexpr int FocusAskAgainMs = 200;
// A window with the keyboard that the game hides waits at most this long
// for the keyboard to go on to the game's next window.
inline constexpr int HandOnWaitMs = 300;

// A click through a game window's see-through part onto what the game
// cannot tell the player sees: the compositor, which may give the keyboard
// to the program it found there, has this long to do so before the game,
// still holding the keyboard, lets it go (X11ClickThrough).
inline constexpr int ClickThroughLetGoMs = 250;

// A window manager passing the keyboard from one window to another may name
// none active for a moment between (kwin_wayland, from another program to a
// game window clicked): none named for less than this before a game window
// is no program the player turned to (X11ClickThrough).
inline constexpr int ActiveNoneMomentMs = 500;

// A window moved: its place is read back from the screen once the window
// manager has settled it (PlaceSettleMs after the last move), and not
// within PlaceAnswerMs of a move the game asked for itself, which the
// window manager may not have answered yet; a move of the window within
// that time is its answer, a later one its own doing.
inline constexpr int PlaceSettleMs = 300;
inline constexpr int PlaceAnswerMs = 1000;

// A panel restarted goes and comes back within moments: the work area is
// read again this long after the last change heard of.
inline constexpr int WorkAreaSettleMs = 100;

// A window manager that has just started (restarted in place, or another
// in its place) makes its frames for the windows on the screen: for
// WindowManagerStartMs after it names itself, the game's override-redirect
// windows are put back over its frames once no window on the root has
// changed for WindowManagerSettleMs.
inline constexpr int WindowManagerStartMs = 5000;
inline constexpr int WindowManagerSettleMs = 300;

// A form unloaded and loaded again keeps its window; the game loads a form
// and shows it in one turn, which may let the event loop run between. Its
// window is hidden only if the form still does not show this long after
// the load: hidden and mapped again at once, a compositor may show what the
// window showed when it was last mapped until the game has painted it anew.
inline constexpr int ReloadGraceMs = 100;

// A window whose screen resources wait for its events to end is looked at
// again after this.
inline constexpr int ReleaseStepMs = 100;

}  // namespace q::timing
