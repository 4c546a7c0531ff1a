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
#   - where the session names Wayland for Qt programs (DESKTOP_WAYLAND_QT_PLATFORM,
#     the game's QT_QPA_PLATFORM; xcb unless told), the game stands there
#     through XWayland all the same, and says so in one line on standard error
#   - with no X display in the session (WAYLAND_DISPLAY alone, QT_QPA_PLATFORM
#     naming wayland), the game says in a window the compositor shows, and on
#     standard error, that it needs XWayland, and ends with 1 once the player
#     has answered it with Enter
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
platform="${DESKTOP_WAYLAND_QT_PLATFORM:-xcb}"
[ -n "$keep" ] && mkdir -p "$keep"
finish() {
  if [ -n "$keep" ]; then cp "$work"/*.png "$work"/*.log "$work"/game.* "$work"/refused.* "$keep"/ 2>/dev/null; fi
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
game_start QT_QPA_PLATFORM="$platform"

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
case "$platform" in
  wayland*)
    said=$(grep -c XWayland "$work/game.err")
    [ "$said" = 1 ] && ok "QT_QPA_PLATFORM=\"$platform\": said in one line: $(grep XWayland "$work/game.err")" \
      || fail "QT_QPA_PLATFORM=\"$platform\": $said lines on standard error name XWayland" ;;
esac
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

# The session without an X display: the game's window that says so is the
# compositor's own, a box of some 500 x 200 pixels where the desktop showed
# before, once the game's windows have faded out.
desktop_end "$game"
wait "$game" 2>/dev/null
player_move $((${desktop_size%x*} - 5)) $((${desktop_size#*x} - 5))
changed() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
screen_picture "$work/unrefused.png"
for _ in $(seq 20); do
  sleep 0.5
  screen_picture "$work/settled.png"
  [ "$(changed "$work/unrefused.png" "$work/settled.png")" = 0 ] && break
  mv "$work/settled.png" "$work/unrefused.png"
done
(cd "$work/game" && exec env -u DISPLAY QT_QPA_PLATFORM=wayland TMPDIR="$work/tmp" \
   ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$quorvane" >"$work/refused.out" 2>"$work/refused.err") &
refused=$!
pids+=($refused)
shown=0
for _ in $(seq 60); do
  screen_picture "$work/refusal.png"
  shown=$(changed "$work/unrefused.png" "$work/refusal.png")
  [ "${shown%.*}" -ge 50000 ] && break
  kill -0 "$refused" 2>/dev/null || break
  sleep 0.3
done
[ "${shown%.*}" -ge 50000 ] && ok "with no X display a window showed in weston ($shown pixels)" \
  || fail "with no X display no window showed in weston (${shown:-0} pixels changed)"
player_key Return
code=""
for _ in $(seq 100); do kill -0 "$refused" 2>/dev/null || { wait "$refused"; code=$?; break; }; sleep 0.1; done
[ -n "$code" ] || desktop_end "$refused"
lines=$(wc -l <"$work/refused.err")
if [ "$code" = 1 ] && [ "$lines" = 1 ] && grep -q 'needs XWayland' "$work/refused.err"; then
  ok "with no X display it ended with 1 once answered, saying: $(cat "$work/refused.err")"
else
  fail "with no X display: ended with ${code:-nothing, 10 s after Enter}, $lines lines on standard error:"
  head -10 "$work/refused.err"
fi
finish
