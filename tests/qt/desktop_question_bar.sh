#!/usr/bin/env bash
# The quit question's bar stands over the main bar, in the same place on the
# screen and in front of it as the window manager stacks them (DESKTOP_WM,
# openbox by default, with a tint2 taskbar). The game starts while another
# program has the keyboard, so that its windows are kept above that
# program's. The question is asked three times, each answered N:
#   1. the window manager's close after a click on the bar, which has the
#      keyboard then (a window manager maps a window that takes no keyboard
#      under the one that has it, in its layer); then the main bar is
#      activated again (which raises it), and the other program comes in
#      front (the game lifting its windows above it once a second);
#   2. 終了 from the bar's menu, opened by the menu key;
#   3. 終了 from the menu of a right click on the bar.
# The second and third bars are windows of a form loaded anew, which the
# game places after showing it: mapped before, a window manager may hold it
# above the screen's bottom edge (xfwm4). Places are read from the X server
# (xwininfo); the order both as the window manager lists it
# (_NET_CLIENT_LIST_STACKING) and as the X server stacks the windows' frames
# (xwininfo -root -children).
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
# The question's bar: the game's other window as wide and as tall as the
# bar, wherever it stands; with its place and the bar's on the screen.
question_bar() {
  game_windows | awk -v bar="$bar" -v w="$bar_w" -v h="$bar_h" '$1 == bar {at = $2 "," $3}
    $1 != bar && $4 == w && $5 == h && !q {q = $1; qat = $2 "," $3} END {if (q) print q, qat, at}'
}
over_bar() {
  read -r question question_at bar_at < <(question_bar) || true
  [ -n "$question" ] && [ "$question_at" = "$bar_at" ] &&
    [ "$(wm_place "$question")" -gt "$(wm_place "$bar")" ] &&
    [ "$(stack_place "$question")" -lt "$(stack_place "$bar")" ]
}
# Within two seconds: the window manager takes a moment to map it.
check_over() {
  if within 2 over_bar; then ok "$1: the question's bar stands over the main bar"
  elif [ -z "$question" ]; then fail "$1: no question's bar ${bar_w}x$bar_h: $(game_windows)"
  elif [ "$question_at" != "$bar_at" ]; then
    fail "$1: the question's bar stands at $question_at, the main bar at $bar_at"
  else
    fail "$1: the question's bar $question is under the main bar $bar (stacking $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //'); frames from the top $(stack_place "$question") and $(stack_place "$bar"))"
  fi
}
# N, the player's answer after a click at the bar's right end (beside the
# question's words), takes the question away, and the game plays on.
answer_n() {
  xdotool mousemove $((bar_x + bar_w - 4)) $((bar_y + bar_h / 2)) click 1
  sleep 0.3
  xdotool key n
  await GameEnding 0 && ok "$1: N answered the question" || fail "$1: N did not answer the question: GameEnding $(value GameEnding)"
  within 2 eval '[ -z "$(question_bar)" ]' && ok "$1: the question's bar went" || fail "$1: the question's bar stayed: $(question_bar)"
}
# 終了, the menu's last choice, once the menu shows.
choose_quit() {
  if ! popup; then fail "$1: no menu opened"; return 1; fi
  xdotool key Up Return
  await GameEnding -1 || { fail "$1: 終了 asked no quit question"; return 1; }
}

# 1. The player clicks the bar, which has the keyboard then; the window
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
answer_n "the first question"

# 2. The menu key on the bar, which has the keyboard since the answer.
xdotool key Menu
choose_quit "the menu key" && check_over "the second question, from the menu key's 終了" && answer_n "the second question"

# 3. A right click on the bar.
xdotool mousemove $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2)) click 3
choose_quit "a right click on the bar" && check_over "the third question, from a right click's 終了" &&
  answer_n "the third question"
alive && ok "the game plays on" || fail "the game ended"

checks_done
