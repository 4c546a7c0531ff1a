#!/usr/bin/env bash
# The game started from its installed desktop entry by gtk-launch, as the
# launchers that follow the entry start it: the entry asks for launch
# feedback, so the launcher announces the launch ("new:") and passes its ID
# to the game, whose title carries it (_NET_STARTUP_ID); the game completes
# the launch as its title shows ("remove:"), and the launcher's busy pointer
# stops. The build is installed into a prefix of the test's own, which the
# launcher's search (XDG_DATA_DIRS) and PATH name; what is said to launchers
# is heard by LISTENER (quorvane-launcher --listen). Under icewm unless
# DESKTOP_WM says otherwise: it leaves the completion to the program, where
# openbox completes a launch itself once a window that carries its ID maps.
# Skipped where gtk-launch is missing.
#   desktop_gtk_launch.sh CMAKE BUILD_DIR LISTENER
set -uo pipefail
cmake="$1"
build="$(realpath "$2")"
listener="$(realpath "$3")"
export DESKTOP_WM="${DESKTOP_WM:-icewm}"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xprop xwininfo xdotool gtk-launch
desktop_start 1280x800

prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "cmake --install failed"; exit 1; }
# The launcher finds the entry in the prefix alone (and in XDG_DATA_HOME,
# the test's own and empty), and the entry's program on PATH; the game has
# the launcher's environment, its lock in a folder of its own.
mkdir -p "$work/tmp"
export XDG_DATA_DIRS="$prefix/share" PATH="$prefix/bin:$PATH" TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# The launched game is no child of the test's: found by its program, which
# is the prefix's, and ended with the test.
game=""
launched_game() {
  local exe
  exe=$(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$prefix/bin/quorvane" 2>/dev/null | head -1)
  [ -n "$exe" ] && game=$(basename "$(dirname "$exe")")
}
end_game() { if [ -n "$game" ] && launched_game; then kill "$game" 2>/dev/null; fi; }
trap 'status=$?; end_game; (exit "$status"); cleanup' EXIT

# The IDs of the launches heard told KIND (new, remove), a line each: a
# value may be quoted, and a character in it escaped with a backslash.
told_ids() {
  sed -n "s/^$1:\(.* \)\{0,1\} *ID=\(\"\([^\"\\\\]\|\\\\.\)*\"\|\([^ \\\\]\|\\\\.\)*\).*/\2/p" "$work/heard" |
    sed 's/^"\(.*\)"$/\1/; s/\\\(.\)/\1/g'
}
"$listener" --listen >"$work/heard" 2>&1 &
pids+=($!)
within 5 grep -qx listening "$work/heard" || { echo "the listener did not start"; cat "$work/heard"; exit 1; }
# The game's output is gtk-launch's, which checks_done reads.
(cd "$work" && gtk-launch quorvane >"$work/game.out" 2>"$work/game.err") || { fail "gtk-launch quorvane failed:"; cat "$work/game.err"; }

within 30 launched_game || { fail "gtk-launch started no game"; checks_done; exit 1; }
id=""
heard_new() { id=$(told_ids new | head -1); [ -n "$id" ]; }
within 5 heard_new && ok "gtk-launch announced the launch: $id" \
  || fail "gtk-launch announced no launch (heard: $(tr '\n' ';' <"$work/heard"))"
# The title, thirty seconds at most (a sanitizer build starts slowly).
title=""
find_title() { title=$(game_windows_passing sized 50 800 | head -1); [ -n "$title" ]; }
within 30 find_title || { fail "the launched game showed no title"; cat "$work/game.err"; checks_done; exit 1; }
carried=$(xprop -id "$title" _NET_STARTUP_ID 2>/dev/null | sed -n 's/.* = "\(.*\)"$/\1/p')
[ -n "$id" ] && [ "$carried" = "$id" ] && ok "the title carries the launch's ID" \
  || fail "the title carries the ID '$carried', the launch's is '$id'"
completed() { told_ids remove | grep -qxF "$id"; }
[ -n "$id" ] && within 10 completed && ok "the game completed the launch as its title showed" \
  || fail "the launch '$id' was never completed (heard: $(tr '\n' ';' <"$work/heard"))"
checks_done
