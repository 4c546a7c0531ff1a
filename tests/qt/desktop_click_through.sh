#!/usr/bin/env bash
# The figures' see-through band over another program, as a player meets it
# under the window manager of DESKTOP_WM (a Wayland session's too, the game
# on its XWayland, the player's mouse and keyboard reaching the compositor):
# another program (an xev window, which logs what it gets) maximized behind
# the game and clicked into, the game in its shop. Four times the player
# clicks where the band shows that program (beside the figures, as the X
# server has the stage's shape), then types a letter; twice the program has
# the keyboard then, twice the game (the player clicked the bar before):
#   - the program gets the click, where the player clicked, and the letter,
#     and is the active window
#   - the heroine still shows over it, and a right click on her opens her menu
#   desktop_click_through.sh QUORVANE
set -uo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo xev wmctrl import convert compare setsid

desktop_start 1920x1080

other_program 1000x600+100+100
wmctrl -i -r "$other" -b add,maximized_vert,maximized_horz
click_into "$other" || { echo "a click into the other program did not make it active (active $(active_window))"; exit 1; }
sleep 1
# The desktop before the game: what the band shows where it has no figure.
screen_picture "$work/desktop.png"

shop_read_out
bar_place
# The stage: the game's widest window standing on the bar, managed or not.
stage_place() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | awk -v id="$w" '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
      /Width:/{w=$NF} /Height:/{h=$NF} END{if (h > 20) print w * h, x, y, w, h, id}'
  done | sort -n | tail -1 | cut -d' ' -f2-
}
# A place on the band's see-through part, 20 pixels above the bar, midway
# between the figures (the extents of the stage's shape) and the band's
# farther end: in x and y.
see_through_at() {
  local sx sy sw sh stage figures at fw fx
  read -r sx sy sw sh stage < <(stage_place)
  [ -n "${stage:-}" ] || return 1
  figures=$(xwininfo -shape -id "$stage" | sed -n 's/.*Window shape extents: *\([0-9]*\)x[0-9]*+\([0-9-]*\)+.*/\2 \1/p')
  read -r at fw <<<"${figures:-0 0}"
  fx=$((sx + at))
  if [ $((sx + sw - fx - fw)) -ge $((fx - sx)) ]; then x=$(((fx + fw + sx + sw) / 2)); else x=$(((sx + fx) / 2)); fi
  y=$((bar_y - 20))
  [ "$y" -gt "$sy" ]
}
# What the program logged after line FROM: its presses at X Y, and the
# letter L typed.
pressed_at() { tail -n +"$1" "$work/xev.out" | grep -A2 '^ButtonPress' | grep -q "root:($2,$3)"; }
typed_in() { tail -n +"$1" "$work/xev.out" | grep -A2 '^KeyPress' | grep -q "keysym 0x[0-9a-f]*, $2)"; }

game_has_keyboard() { xdotool search --pid "$game" 2>/dev/null | grep -qx "$(active_window)"; }
# Who has the keyboard as the player clicks, and the letter typed after.
for round in "program x" "game w" "program k" "game v"; do
  read -r who letter <<<"$round"
  if [ "$who" = game ]; then
    player_click $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2))
    within 5 game_has_keyboard || { fail "a click on the bar did not give the game the keyboard (active $(active_window))"; continue; }
  elif [ "$(active_window)" != "$other" ]; then
    # Left with the game by a round that failed.
    click_into "$other" || { fail "a click into the program did not make it active (active $(active_window))"; continue; }
  fi
  see_through_at || { fail "no stage window to click through"; break; }
  from=$(($(wc -l <"$work/xev.out") + 1))
  player_click "$x" "$y"
  sleep 0.5
  player_type "$letter"
  within 3 typed_in "$from" "$letter"
  active=$(active_window)
  what=""
  pressed_at "$from" "$x" "$y" || what+=" no click there reached it;"
  typed_in "$from" "$letter" || what+=" the letter $letter did not reach it;"
  [ "$active" = "$other" ] || what+=" the active window is $active;"
  [ -z "$what" ] && ok "the $who with the keyboard, a click at $x,$y on the band went to the program below, which has the keyboard" \
    || fail "the $who with the keyboard, a click at $x,$y on the band:$what the program below is $other"
done

# The heroine over the active program, and her menu.
heroine_on_bar "over the active program" "$bar_x" "$bar_y"
checks_done
