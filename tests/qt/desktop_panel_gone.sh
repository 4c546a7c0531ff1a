#!/usr/bin/env bash
# A taskbar at the bottom of the screen goes while the game plays, comes
# back, and goes again (DESKTOP_WM, openbox by default, with a tint2 taskbar
# of the test's own at the bottom; xfwm4 keeps its panel at the top too).
# Each time, once the window manager has answered the game's moves:
#   - the bar's window stands across the foot of the work area, as X has it,
#     and the game's bar is there too;
#   - the taskbar gone the first time, the heroine is drawn standing on the
#     bar, and the quit question's bar stands where the bar stands;
#   - the bar is moved, not withdrawn, where the window manager moves a
#     shown window where it is asked (openbox); elsewhere it is withdrawn
#     at most once for each move (xfwm4 keeps a mapped window that moves
#     at least 29 pixels above the screen's foot, and maps one where it asks).
#   desktop_panel_gone.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo wmctrl xev tint2 import convert compare
shots="${DESKTOP_PANEL_SHOTS:-}"
width=1280 height=800 panel_height=30
desktop_start "${width}x$height"
# The desktop before the taskbar and the game, which the heroine is told from.
screen_picture "$work/desktop.png"
read -r _ top_y _ top_h < <(work_area)
foot=$((top_y + top_h))

taskbar() {
  desktop_panel bottom "$panel_height"
  taskbar_pid=$desktop_panel_last
  for _ in $(seq 100); do [ "$(work_area | cut -d' ' -f2,4 | tr ' ' +)" = "$top_y+$((top_h - panel_height))" ] && return 0; sleep 0.1; done
  echo "the taskbar left the work area at '$(work_area)'"; cat "$work"/tint2-bottom-all.log; exit 1
}
taskbar_gone() {
  desktop_end "$taskbar_pid"; wait "$taskbar_pid" 2>/dev/null
  for _ in $(seq 100); do [ "$(work_area | cut -d' ' -f2,4 | tr ' ' +)" = "$top_y+$top_h" ] && return 0; sleep 0.1; done
  echo "the work area stayed at '$(work_area)' once the taskbar went"; exit 1
}
taskbar

{
  script_to_shop
  printf 'echo shop\n'
  printf 'wait 200\nget frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\nget HeroX\nget ListName\nget GameEnding\necho .\n%.0s' $(seq 2000)
} >"$work/run.sim"
game_start
await_line shop 90 || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
sleep 1
bar_place
find_windows
[ -n "$bar" ] || { echo "no bar at $bar_x,$bar_y ${bar_w}x$bar_h: $(cat "$work/windows")"; exit 1; }
set +e

# The bar's unmaps from now on, as the X server tells them.
xev -id "$bar" -event structure >"$work/bar-events" 2>&1 &
pids+=($!)
unmaps() { grep -c '^UnmapNotify' "$work/bar-events"; }
sleep 0.3

# The bar's window across the foot of the work area, where the game has it,
# looked at until a second after the window manager's answer (the game reads
# a window's place back a second after it moved it).
bar_at_foot() {
  local x y w h
  read -r _ x y w h < <(game_windows | awk -v id="$bar" '$1 == id')
  [ "$x" = 0 ] && [ "$w" = "$width" ] && [ "$((y + h))" = "$1" ] &&
    [ "$(value frmUnderMes.Top)" = "$((($1 - bar_h) * 15))" ]
}
check_foot() {  # check_foot WHEN FOOT UNMAPS_BEFORE
  local n
  if within 5 bar_at_foot "$2" && sleep 2 && bar_at_foot "$2"; then
    ok "$1: the bar stands on the work area's foot ($2)"
  else
    fail "$1: the bar's window $(game_windows | awk -v id="$bar" '$1 == id {print $2 "," $3, $4 "x" $5}'), the game's bar at $(($(value frmUnderMes.Top) / 15)), not on the work area's foot ($2)"
  fi
  n=$(($(unmaps) - $3))
  if [ "$desktop_wm" = openbox ]; then
    [ "$n" = 0 ] && ok "$1: the bar was moved, not withdrawn" || fail "$1: the bar was withdrawn $n times"
  else
    [ "$n" -le 1 ] && ok "$1: the bar was withdrawn $n times" || fail "$1: the bar was withdrawn $n times"
  fi
}

check_foot "the taskbar at the bottom" "$((foot - panel_height))" 0
taskbar_gone
check_foot "the taskbar gone" "$foot" "$(unmaps)"
shot taskbar-gone
heroine_on_bar "the taskbar gone" 0 "$((foot - bar_h))"

# The quit question, asked by the window manager's close of the bar, over it.
# The question's bar and the bar, as X has them: "QUESTION BAR".
bars_at() {
  game_windows | awk -v bar="$bar" -v w="$bar_w" -v h="$bar_h" '$1 == bar {at = $2 "," $3}
    $1 != bar && $4 == w && $5 == h && !q {q = $2 "," $3} END {print q, at}'
}
wmctrl -i -c "$bar"
if await GameEnding -1; then
  within 3 eval '[ "$(bars_at)" = "0,$((foot - bar_h)) 0,$((foot - bar_h))" ]' &&
    ok "the taskbar gone: the quit question's bar stands over the bar, on the foot" ||
    fail "the taskbar gone: the quit question's bar and the bar stand at $(bars_at), not both at 0,$((foot - bar_h))"
  xdotool mousemove $((width - 4)) $((foot - bar_h / 2)) click 1
  sleep 0.3
  xdotool key n
  await GameEnding 0 || fail "N did not answer the quit question: GameEnding $(value GameEnding)"
else
  fail "closing the bar asked no quit question"
fi

taskbar
check_foot "the taskbar back" "$((foot - panel_height))" "$(unmaps)"
taskbar_gone
check_foot "the taskbar gone again" "$foot" "$(unmaps)"

alive && ok "the game plays on" || fail "the game ended: $(tail -5 "$work/game.err")"
checks_done
