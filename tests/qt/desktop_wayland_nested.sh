#!/usr/bin/env bash
# The desktop program in a Wayland session, through XWayland: the
# compositor of DESKTOP_WAYLAND (weston, the default; mutter; kwin, that is
# kwin_wayland) runs nested in a window of a virtual X screen (Xvfb), so
# that xdotool on that screen is the player's own mouse and keyboard, and a
# picture of it shows what the compositor made of the game's windows
# (desktop_lib.sh). Beside the game an xterm on XWayland, which the player
# clicked into and types into all along:
#   - while the game opens its title, the stage and the bar, list windows,
#     and turns always-on-top off and on, no game window has the keyboard
#     (looked at every 50 ms), and every key typed reaches the xterm
#   - the stage stands on the bar, and stays there while the heroine walks
#   - where the stage shows no figure, the screen shows the desktop that was
#     there before the game started: no band, no copy of a figure drawn before
#   - a right click on the heroine, where the screen shows her, opens her menu
# The pictures and logs stay in $DESKTOP_WAYLAND_KEEP when that is set.
#   desktop_wayland_nested.sh QUORVANE
set -uo pipefail
quorvane="$(realpath "$1")"
case "${DESKTOP_WAYLAND:-weston}" in
  weston) export DESKTOP_WM=weston ;;
  mutter | kwin) export DESKTOP_WM="$DESKTOP_WAYLAND-wayland" ;;
  *) echo "unknown compositor $DESKTOP_WAYLAND (weston, mutter or kwin)"; exit 2 ;;
esac
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo xterm import convert compare setsid
keep="${DESKTOP_WAYLAND_KEEP:-}"
[ -n "$keep" ] && mkdir -p "$keep"
finish() {
  if [ -n "$keep" ]; then cp "$work"/*.png "$work"/*.log "$work"/game.* "$keep"/ 2>/dev/null; fi
  checks_done
  exit
}

desktop_start 1920x1080

# The player's xterm, clicked into: every byte typed into it lands in a file.
player_xterm 80x12+300+150
player_type xkjlu 30
for _ in $(seq 30); do [ "$(stat -c %s "$work/typed" 2>/dev/null)" = 5 ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/typed" 2>/dev/null)" = 5 ] || { echo "keys typed into the xterm did not arrive"; exit 1; }
place() {  # X Y WIDTH HEIGHT of a window, as xwininfo reads them (XWayland's screen)
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{printf "%d %d %d %d\n", x, y, w, h}'
}
# Out of the way of the figures, for the pictures.
read -r tx ty tw th < <(place "$term")
player_move $((tx + tw / 2)) $((ty + 5))
sleep 0.5
screen_picture "$work/before.png"

# The game: the title, the opening to the shop, two list windows, always on
# top off and on; then the heroine walks about the shop while its state is
# read out.
{
  script_new_windows
  printf 'get frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget HeroX\necho .\nwait 250\n%.0s' $(seq 2400)
} >"$work/run.sim"
game_start

# Who has the keyboard while the game opens its windows, and the player
# types on.
from=$(now)
watch_keyboard
(
  while [ -e "$work/watching" ]; do player_type xkjlu 40 && echo -n xkjlu >>"$work/sent"; done
) &
typist=$!
pids+=($typist)
for line in title shop done; do
  await_line "$line" 90 || { fail "the game did not get to \"$line\""; stop_watching; cat "$work/game.err"; finish; }
done
sleep 1
stop_watching
wait "$typist" 2>/dev/null
sleep 1
sent=$(($(stat -c %s "$work/sent" 2>/dev/null || echo 0) + 5))
got=$(stat -c %s "$work/typed" 2>/dev/null || echo 0)
keyboard_kept "while the game opened its windows" "$from"
[ "$got" = "$sent" ] && ok "all $sent bytes typed reached the xterm" || fail "of $sent bytes typed, $got reached the xterm"

# The bar and the stage, as the screen has them, against the game's record.
stage_place() {  # the stage: the game's widest mapped window that is not the bar
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    read -r x y w_ h < <(place "$w")
    [ "$h" -gt 20 ] && echo "$((w_ * h)) $x $y $w_ $h $w"
  done | sort -n | tail -1 | cut -d' ' -f2-
}
bar_x=$(($(value frmUnderMes.Left) / 15)) bar_y=$(($(value frmUnderMes.Top) / 15))
drift=""
for i in $(seq 10); do
  read -r sx sy sw sh stage < <(stage_place)
  [ -n "${stage:-}" ] || { drift="no stage window"; break; }
  now_y=$(($(value frmUnderMes.Top) / 15))
  if [ "$sx" != "$bar_x" ] || [ $((sy + sh)) -le "$now_y" ] || [ $((sy + sh)) -gt $((now_y + 13)) ] || [ "$now_y" != "$bar_y" ]; then
    drift="the stage at $sx,$sy (${sw}x$sh), the bar at $bar_x,$now_y (first at $bar_y)"
    break
  fi
  sleep 1
done
[ -z "$drift" ] && ok "the stage stands on the bar at $bar_x,$bar_y and stays there while the heroine walks" || fail "$drift"

# The stage's see-through rows on the screen: the desktop that was there
# before, except in the box of the figures the stage shows now (its window
# shape's extents). The opening's walk went before: a copy of a figure
# drawn then, or a band, shows outside the box.
screen_picture "$work/after.png"
read -r sx sy sw sh stage < <(stage_place)
if [ -n "${stage:-}" ]; then
  # Its rows above the bar (the last reaches into the bar).
  rows=$((bar_y - sy < sh ? bar_y - sy : sh))
  band="${sw}x$rows+$sx+$sy"
  figures=$(xwininfo -shape -id "$stage" | sed -n 's/.*Window shape extents: *\([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\).*/\3,\4 \1 \2/p')
  read -r at fw fh <<<"${figures:-0,0 0 0}"
  hide="rectangle $at $((${at%,*} + fw - 1)),$((${at#*,} + fh - 1))"
  for picture in before after; do
    convert "$work/$picture.png" -crop "$band" +repage -fill black -draw "$hide" "$work/band-$picture.png"
  done
  changed=$(compare -metric AE -fuzz 8% "$work/band-before.png" "$work/band-after.png" "$work/band-diff.png" 2>&1 | cut -d' ' -f1)
  [ "${changed%.*}" -le 20 ] \
    && ok "the stage's rows show the desktop around its figures (${fw}x$fh at $at)" \
    || fail "around the stage's figures (${fw}x$fh at $at) $changed of $((sw * rows)) pixels of its rows are not the desktop's"
else
  fail "no stage window to look at"
fi

# A right click on the heroine where the screen shows her: her menu.
hero_x=$(number HeroX) || { fail "the game read out no place of the heroine"; checks_done; exit 1; }
hero_x=$((hero_x / 15 + 17))
player_move $((sx + hero_x)) $((bar_y - 12))
sleep 0.3
player_click $((sx + hero_x)) $((bar_y - 12)) 3
popup && ok "a right click on the heroine opened her menu" || fail "a right click on the heroine at $((sx + hero_x)),$((bar_y - 12)) opened no menu"
screen_picture "$work/menu.png"
player_key Escape
sleep 1

# A click on the bar, away from its words: now the game has the keyboard,
# and the bar stays where the game has it while the window manager takes
# it over.
player_click $((bar_x + 1900)) $((bar_y + 6))
sleep 3
focus=$(xdotool getwindowfocus 2>/dev/null || echo 0)
xdotool search --pid "$game" 2>/dev/null | grep -qx "$focus" && ok "a click on the bar gave the game the keyboard" \
  || fail "after a click on the bar the keyboard is with $focus, no game window"
moved=""
for _ in $(seq 5); do
  bar=""
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    read -r x y w_ h < <(place "$w")
    [ "$h" -le 20 ] && [ "$w_" -gt 200 ] && bar="$x $y"
  done
  now="$(($(value frmUnderMes.Left) / 15)) $(($(value frmUnderMes.Top) / 15))"
  [ "$bar" = "$bar_x $bar_y" ] && [ "$now" = "$bar_x $bar_y" ] || { moved="the bar at ${bar:-nowhere}, the game's record $now, first $bar_x $bar_y"; break; }
  sleep 1
done
[ -z "$moved" ] && ok "the bar stays at $bar_x,$bar_y after the click" || fail "$moved"
finish
