#!/usr/bin/env bash
# The quit question's bar stands over the main bar, as the window manager
# stacks them (DESKTOP_WM, openbox by default, with a tint2 taskbar). The
# game starts while another program has the keyboard, so that its windows
# are kept above that program's; the question is asked while the main bar
# has the keyboard (a window manager maps a window that takes no keyboard
# under the one that has it, in its layer), then the main bar is activated
# again (which raises it), and the other program comes in front (the game
# lifting its windows above it once a second). Its order is read both as the
# window manager lists it (_NET_CLIENT_LIST_STACKING) and as the X server
# stacks the windows' frames (xwininfo -root -children). N answers it.
#   desktop_question_bar.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo wmctrl xev

desktop_start 1280x800
command -v tint2 >/dev/null && desktop_taskbar
set +e

other_program 1280x300+0+0
{
  script_to_shop
  printf 'get frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\necho shop\n'
  printf 'wait 200\nget GameEnding\necho .\n%.0s' $(seq 2000)
} >"$work/run.sim"
game_start
await_line shop 60 || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
bar_place
sleep 0.5
find_windows
[ -n "$bar" ] || { echo "no bar at $bar_x,$bar_y ${bar_w}x$bar_h: $(cat "$work/windows")"; exit 1; }
within 5 eval 'xprop -id "$bar" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE' || skip "the bar was not kept above the other program"

# Its place in the window manager's stacking, from the bottom.
wm_place() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1; }
# The question's bar: the game's other window where the bar stands.
question_bar() {
  game_windows | awk -v bar="$bar" -v x="$bar_x" -v y="$bar_y" -v w="$bar_w" -v h="$bar_h" \
    '$1 != bar && $2 == x && $3 == y && $4 == w && $5 == h {print $1}' | head -1
}
over_bar() {
  question=$(question_bar)
  [ -n "$question" ] && [ "$(wm_place "$question")" -gt "$(wm_place "$bar")" ] &&
    [ "$(stack_place "$question")" -lt "$(stack_place "$bar")" ]
}
# Within two seconds: the window manager takes a moment to map it.
check_over() {
  if within 2 over_bar; then ok "$1: the question's bar stands over the main bar"
  elif [ -z "$question" ]; then fail "$1: no question's bar where the bar stands: $(game_windows)"
  else
    fail "$1: the question's bar $question is under the main bar $bar (stacking $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //'); frames from the top $(stack_place "$question") and $(stack_place "$bar"))"
  fi
}

# The player clicks the bar, which has the keyboard then; the window
# manager's close of it asks the quit question.
xdotool mousemove $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2)) click 1
within 2 eval '[ "$(active_window)" = "$bar" ]' || skip "the bar did not get the keyboard at the player's click"
wmctrl -i -c "$bar"
await GameEnding -1 || { fail "closing the bar asked no quit question"; checks_done; exit 1; }
check_over "asked while the bar has the keyboard"

# The bar activated again, as a click on the game's taskbar entry does.
xdotool windowactivate "$bar" 2>/dev/null
sleep 0.5
check_over "the bar activated again"

# The other program in front again, over which the game lifts its windows.
xdotool windowactivate "$other" 2>/dev/null
sleep 2.5
check_over "another program in front"

# N, the player's answer after a click at the bar's right end (beside the
# question's words), takes the question away, and the game plays on.
xdotool mousemove $((bar_x + bar_w - 4)) $((bar_y + bar_h / 2)) click 1
sleep 0.3
xdotool key n
await GameEnding 0 && ok "N answered the question" || fail "N did not answer the question: GameEnding $(value GameEnding)"
within 2 eval '[ -z "$(question_bar)" ]' && ok "the question's bar went" || fail "the question's bar stayed: $(question_bar)"
alive && ok "the game plays on" || fail "the game ended"

checks_done
