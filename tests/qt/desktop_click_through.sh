#!/usr/bin/env bash
# The figures' see-through band over another program, as a player meets it
# under the window manager of DESKTOP_WM (a Wayland session's too, the game
# on its XWayland, the player's mouse and keyboard reaching the compositor).
# BELOW (xev unless told) is what the band shows:
#   xev      another program (an xev window, which logs what it gets)
#            maximized behind the game and clicked into, the game in its
#            shop. Four times the player clicks where the band shows that
#            program (beside the figures, as the X server has the stage's
#            shape), then types a letter; twice the program has the keyboard
#            then, twice the game (the player clicked the bar before):
#              - the program gets the click, where the player clicked, and
#                the letter, and is the active window
#              - the heroine still shows over it, and a right click on her
#                opens her menu
#   wayland-over-xterm  (a Wayland session) an xterm maximized and, over it,
#            a Wayland terminal (weston-terminal) maximized, each recording
#            what it is typed; twice the game has the keyboard (its bar
#            clicked), the player clicks the band where the Wayland terminal
#            shows and types: the xterm, which the player cannot see, is
#            neither activated nor typed into, and the letters do not drive
#            the game
#   wayland-alone  the same with the Wayland terminal alone
#   desktop_click_through.sh QUORVANE [BELOW]
set -uo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo xev wmctrl import convert compare setsid

below="${2:-xev}"
case "$below" in
  xev) ;;
  wayland-over-xterm | wayland-alone)
    desktop_need xterm weston-terminal
    [ -n "$desktop_wayland" ] || { echo "skipped: a Wayland program below the band wants a Wayland session"; exit 77; } ;;
  *) echo "what lies below the band: xev, wayland-over-xterm or wayland-alone, not $below"; exit 1 ;;
esac

desktop_start 1920x1080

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
game_has_keyboard() { xdotool search --pid "$game" 2>/dev/null | grep -qx "$(active_window)"; }

# A Wayland terminal maximized (over the xterm, where there is one), each
# recording what it is typed; the game in its shop, reading out whether its
# status page (Shift+1) is open. Twice: the bar clicked, then the band where
# the Wayland terminal shows, then Shift+1 and a letter.
wayland_below() {
  local hidden=0 round typed_x typed_w active what
  : >"$work/xterm-typed"
  if [ "$below" = wayland-over-xterm ]; then
    xterm_up "the hidden xterm" 100x30+50+50 "$work/xterm-typed"
    hidden=$xterm_window
    wmctrl -i -r "$hidden" -b add,maximized_vert,maximized_horz
    click_into "$hidden" || { echo "a click into the xterm did not make it active (active $(active_window))"; exit 1; }
  fi
  printf '#!/bin/sh\nstty -icanon -echo\nexec cat >"%s"\n' "$work/wayland-typed" >"$work/wayland-shell"
  chmod +x "$work/wayland-shell"
  weston-terminal --maximized --shell="$work/wayland-shell" >/dev/null 2>&1 &
  pids+=($!)
  # It shows maximized, with the keyboard: once its shell runs, a letter
  # typed now and then reaches it.
  within 20 eval '[ -e "$work/wayland-typed" ]' || { echo "the Wayland terminal did not start"; exit 1; }
  for _ in $(seq 10); do
    player_type p
    within 1 eval '[ -s "$work/wayland-typed" ]' && break
  done
  [ -s "$work/wayland-typed" ] || { echo "the Wayland terminal took no letter (active $(active_window))"; exit 1; }
  [ "$(active_window)" = 0 ] || { echo "an X window is active over the Wayland terminal: $(active_window)"; exit 1; }
  {
    script_to_shop
    printf 'echo shop\n'
    printf 'wait 300\nget frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\nget frmStatus.Loaded\necho .\n%.0s' $(seq 1000)
  } >"$work/run.sim"
  game_start
  within 60 eval '[ "$(reads)" -gt 0 ]' || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
  bar_place
  for round in 1 2; do
    player_click $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2))
    within 5 game_has_keyboard || { fail "round $round: a click on the bar did not give the game the keyboard (active $(active_window))"; continue; }
    see_through_at || { fail "no stage window to click through"; break; }
    typed_x=$(wc -c <"$work/xterm-typed") typed_w=$(wc -c <"$work/wayland-typed")
    player_click "$x" "$y"
    sleep 0.5
    player_key shift+1
    player_type j
    sleep 2
    active=$(active_window)
    what=""
    [ "$hidden" != 0 ] && [ "$active" = "$hidden" ] && what+=" the hidden xterm is the active window;"
    [ "$(wc -c <"$work/xterm-typed")" = "$typed_x" ] || what+=" the hidden xterm got $(tail -c +$((typed_x + 1)) "$work/xterm-typed");"
    [ "$(value frmStatus.Loaded)" = 0 ] || what+=" Shift+1 opened the game's status page;"
    [ -z "$what" ] && ok "round $round: after a click at $x,$y through the band over the Wayland terminal no program hidden and not the game took the keys" \
      || fail "round $round: after a click at $x,$y through the band over the Wayland terminal:$what"
    echo "round $round: the Wayland terminal got $(($(wc -c <"$work/wayland-typed") - typed_w)) bytes, the active window is $active"
    # The status page shut, for the next round.
    if [ "$(value frmStatus.Loaded)" != 0 ]; then
      player_click $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2))
      sleep 0.5
      player_key shift+1
      await frmStatus.Loaded 0 || true
    fi
  done
}
if [ "$below" != xev ]; then
  wayland_below
  checks_done
  exit
fi

other_program 1000x600+100+100
wmctrl -i -r "$other" -b add,maximized_vert,maximized_horz
click_into "$other" || { echo "a click into the other program did not make it active (active $(active_window))"; exit 1; }
sleep 1
# The desktop before the game: what the band shows where it has no figure.
screen_picture "$work/desktop.png"

shop_read_out
bar_place
# What the program logged after line FROM: its presses at X Y, and the
# letter L typed.
pressed_at() { tail -n +"$1" "$work/xev.out" | grep -A2 '^ButtonPress' | grep -q "root:($2,$3)"; }
typed_in() { tail -n +"$1" "$work/xev.out" | grep -A2 '^KeyPress' | grep -q "keysym 0x[0-9a-f]*, $2)"; }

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
