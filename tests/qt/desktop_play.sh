#!/usr/bin/env bash
# Random play on the real desktop: the game under a window manager
# (DESKTOP_WM, openbox by default, see desktop_lib.sh) with a taskbar on a
# virtual X display, or in a Wayland session (DESKTOP_WM weston,
# mutter-wayland or kwin-wayland: the compositor nested in a window of the
# virtual display, the game and the other program on its XWayland, the
# player's inputs and the frames it checks on the virtual display), beside
# another program (xev) that holds
# the keyboard part of the time, played by quorvane-deskplay (DesktopPlay.cpp)
# from a seed. Fails on a crash, a sanitizer report, a hang, a focus steal,
# a keyboard lost, an unasked quit, a broken frame or the stage off the bar, with the seed
# and the last inputs.
#   desktop_play.sh QUORVANE DESKPLAY [SECONDS] [SEED]
# Environment: DESKPLAY_SCREEN (WxH, 1280x800), DESKPLAY_SCALE (Qt's scale
# factor, 1), DESKPLAY_MONITORS=2 (two monitors of that size side by side on
# one screen, the left one the primary, a taskbar at the bottom of each: 30
# pixels tall on the left, 40 on the right, so that the desktop's one work
# area, cut by the taller, is not the primary monitor's; under an X window
# manager), DESKPLAY_KEEP_GOING=1 (count and go on instead of stopping at
# the first finding), DESKPLAY_ARGS (more options of quorvane-deskplay,
# such as --no-closes or --no-frame-check), DESKPLAY_OUT (a folder for the log, the game's
# standard error and the pictures of broken frames; a temporary one
# otherwise, shown on a failure).
set -euo pipefail
quorvane="$(realpath "$1")"
deskplay="$(realpath "$2")"
seconds="${3:-90}"
seed="${4:-1}"
screen="${DESKPLAY_SCREEN:-1280x800}"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb tint2 xev xprop xwininfo
out="${DESKPLAY_OUT:-$work/out}"
mkdir -p "$out" "$work/tmp"
where=()
case "${DESKPLAY_MONITORS:-1}" in
  1)
    desktop_start "$screen"
    desktop_taskbar ;;
  2)
    [ -z "$desktop_wayland" ] || { echo "two monitors are played under an X window manager, not $desktop_wm"; exit 2; }
    desktop_need xrandr xdotool
    export DESKTOP_PANEL=none
    w="${screen%x*}" h="${screen#*x}"
    desktop_start "$((w * 2))x$h"
    desktop_split left
    desktop_monitor_panel 1 30
    desktop_monitor_panel 2 40
    desktop_monitor_panels_up 2
    xrandr --listmonitors
    where=(--monitor "0,0,$w,$h" --monitor "$w,0,$w,$h") ;;
  *) echo "DESKPLAY_MONITORS is 1 or 2"; exit 2 ;;
esac
[ -n "$desktop_wayland" ] && where+=(--outer "$desktop_outer" --outer-at "$desktop_ox,$desktop_oy")
# weston keeps a margin of 32 pixels round its frames, where it casts their shadows.
[ "$desktop_wayland" = weston ] && where+=(--frame-margin 32)
xev -geometry 520x300+30+30 -name "another program" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xwininfo -root -tree 2>/dev/null | grep -q '"another program"' && break; sleep 0.1; done
sleep 0.2

# xfwm4 casts no shadows in the test's settings (desktop_lib.sh); KWin casts
# them only from the frames it draws and from windows that ask for one (not
# from the game's bar or the taskbar); mutter may darken a figure near any
# window above the stage.
shadows=()
case "$desktop_wm" in
  xfwm4) shadows=(--shadow-reach 0) ;;
  kwin) shadows=(--framed-shadows) ;;
esac

# Qt is not built with the sanitizer, so its reads of memory already freed go
# unseen while that memory waits intact in the sanitizer's quarantine: filled
# at its free, it makes them crash as they would in a release build.
set +e
TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="${DESKPLAY_SCALE:-1}" QUORVANE_FRAME_PROBE=1 \
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:max_free_fill_size=1048576" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$deskplay" --seed "$seed" --seconds "$seconds" --other "another program" --game-err "$out/game.err" \
  --log "$out/play.log" --shots "$out" ${DESKPLAY_KEEP_GOING:+--keep-going} "${shadows[@]}" "${where[@]}" ${DESKPLAY_ARGS:-} \
  -- "$quorvane" &
player=$!
pids+=($player)
wait "$player"
status=$?
set -e
# A Wayland compositor's own log, for a run that found something.
if [ "$status" != 0 ] && [ -f "$work/compositor.log" ]; then cp "$work/compositor.log" "$out/"; fi
if [ "$status" != 0 ] && [ -z "${DESKPLAY_OUT:-}" ]; then
  # Kept for whoever looks into it.
  keep="$(mktemp -d /tmp/desktop-play-XXXXXX)"
  cp -r "$out/." "$keep/"
  echo "the log, the game's standard error and any pictures: $keep"
fi
exit "$status"
