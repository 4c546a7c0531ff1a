#!/usr/bin/env bash
# The desktops the Wayland tests play on (desktop_lib.sh): the compositor
# nested in a window of a virtual X screen has its pointer where the
# player's mouse put it, from the first move on, even where it missed the
# pointer's entry into its window at its start. weston misses it when it
# comes while it waits for its window to show, which a slow start makes
# likely; here it is made certain: a wheel button is held while the window
# shows (a crossing with a button held is taken for no entry), and let go
# before the first move. Each place the player moves to is over a window of
# XWayland's, which is told the pointer's place only by the compositor.
#   desktop_nested_pointer.sh            (DESKTOP_WM: weston, the default,
#                                         mutter-wayland or kwin-wayland)
set -euo pipefail
export DESKTOP_WM="${DESKTOP_WM:-weston}"
. "$(dirname "$0")/desktop_lib.sh"
[ -n "$desktop_wayland" ] || { echo "$DESKTOP_WM is no Wayland session"; exit 2; }
desktop_need Xvfb xdotool xev xwininfo
desktop_need_wm
desktop_xvfb 1280x800
DISPLAY=$desktop_display xdotool mousedown 4
# Let go once the compositor's window shows: its XWayland comes later.
(
  for _ in $(seq 100); do
    DISPLAY=$desktop_display xwininfo -root -children 2>/dev/null | grep -q '^ *0x' && break
    sleep 0.05
  done
  sleep 0.5
  DISPLAY=$desktop_display xdotool mouseup 4
) &
letgo=$!
desktop_session
wait "$letgo"

# A window of XWayland's that the places below fall in.
xev -geometry 900x500 -name "under the pointer" >/dev/null 2>&1 &
pids+=($!)
named_window_shown "under the pointer" || { echo "xev did not show on $desktop_wayland's XWayland"; exit 1; }
# Where the compositor puts it, once it stays there (as X has it: the
# window inside the frame weston gives it).
place="" last=""
for _ in $(seq 20); do
  place=$(xwininfo -name "under the pointer" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
  [ "$place" = "$last" ] && break
  last=$place
  sleep 0.3
done
read -r x y <<<"$place"
for at in "100 100" "110 100" "600 300" "300 450"; do
  read -r dx dy <<<"$at"
  player_move $((x + dx)) $((y + dy))
  want="$((x + dx)) $((y + dy))" got=""
  for _ in $(seq 20); do
    got=$(xdotool getmouselocation | sed -n 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/p')
    [ "$got" = "$want" ] && break
    sleep 0.05
  done
  if [ "$got" = "$want" ]; then ok "the pointer moved to $want is there for XWayland"
  else fail "the pointer moved to $want is at $got for XWayland: $desktop_wayland's pointer is off the player's"; fi
done
checks_done
