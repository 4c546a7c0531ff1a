#!/usr/bin/env bash
# A frame reaches the screen whole: the desktop program plays the opening
# and a customer walking in and out of the open shop (stage_frames.sim)
# under openbox (or the window manager DESKTOP_WM names, see
# desktop_lib.sh) on a virtual X display, telling its frames
# (QUORVANE_FRAME_PROBE), while quorvane-deskplay --watch grabs the screen
# every 20 ms and compares the figures of each frame the game says is done
# with the screen's pixels.
#   stage_frames.sh QUORVANE DESKPLAY [SCALE]
# SCALE is QT_SCALE_FACTOR, whole or fractional (1.25: each logical pixel
# one or two device pixels).
# FRAME_SHOTS=DIR keeps the player's log and the pictures of the frames
# checked (checked-*.ppm) and broken (broken-*.ppm). FRAME_STALL=MS stops
# the window manager (a compositing one) for MS milliseconds every four
# seconds, as a busy machine may: the screen stays behind the game meanwhile,
# which is allowed for two seconds. FRAME_EXPECT=broken: the run passes only
# where the player finds a broken frame (a stall longer than that).
set -euo pipefail
quorvane="$(realpath "$1")"
deskplay="$(realpath "$2")"
scale="${3:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xprop
# A screen of 1024x600 logical pixels at the scale (fractional ones too).
desktop_start "$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1024 * s + 0.5, 600 * s + 0.5 }')"
# Where the compositor casts its shadows, as in desktop_play.sh.
shadows=()
case "$desktop_wm" in
  xfwm4) shadows=(--shadow-reach 0) ;;
  kwin) shadows=(--framed-shadows) ;;
esac

shots="${FRAME_SHOTS:-$work/shots}"
mkdir -p "$work/tmp" "$shots"
if [ -n "${FRAME_STALL:-}" ]; then
  (
    while sleep 4; do
      kill -STOP -- "$desktop_wm_process" 2>/dev/null || exit 0
      sleep "$(printf '%d.%03d' $((FRAME_STALL / 1000)) $((FRAME_STALL % 1000)))"
      kill -CONT -- "$desktop_wm_process"
    done
  ) &
  stall=$!
  pids+=($stall)
fi
code=0
TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" QUORVANE_FRAME_PROBE=1 \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$deskplay" --watch --seconds 240 --game-err "$work/game.err" --log "$shots/play.log" --shots "$shots" "${shadows[@]}" \
  -- "$quorvane" --script "$here/stage_frames.sim" >"$work/play.out" 2>&1 || code=$?
# Never left stopped: the desktop is ended at the script's end.
if [ -n "${FRAME_STALL:-}" ]; then
  kill "$stall" 2>/dev/null || true
  kill -CONT -- "$desktop_wm_process" 2>/dev/null || true
fi
cat "$work/play.out"
if [ "${FRAME_EXPECT:-}" = broken ]; then
  if grep -q '^FOUND: broken frame' "$work/play.out"; then echo "ok: the screen behind for longer than allowed was found"; exit 0; fi
  echo "FAIL: the screen stayed behind the game longer than allowed, and the player found no broken frame"; exit 1
fi
if [ "$code" != 0 ]; then echo "FAIL: at scale $scale under $desktop_wm the player found the above"; exit 1; fi
if ! grep -q 'the game ended' "$shots/play.log"; then
  echo "FAIL: the game did not play to its end"; tail -n 20 "$work/game.err"; exit 1
fi
if ! grep -Eq 'frames checked [1-9]' "$work/play.out"; then echo "FAIL: no frame was checked"; exit 1; fi
echo "ok: at scale $scale under $desktop_wm every frame checked was on the screen whole"
