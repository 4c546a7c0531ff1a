#!/usr/bin/env bash
# A program started fullscreen beside the game, always on top (F) off, under
# the window manager of DESKTOP_WM (desktop_lib.sh): the game in its shop
# with its status page open, the player's xterm beside it, the game given
# the keyboard (the bar clicked); then an xterm started fullscreen, as a
# video player starts:
#   1. it takes the keyboard: a letter typed reaches it;
#   2. no window of the game's stands over it: each lies below its frame in
#      the X server's stacking, also where the game's windows stand past the
#      window manager (i3 and fluxbox read no user time), which never stacks
#      them;
#   3. once it has gone, each game window that stood over the player's xterm
#      before stands over it again.
# No panel: tint2's, kept above, is an always-on-top window, under which
# mutter maps a new window without the keyboard, as it does under the game's
# own windows with F on (docs/desktops.md).
#   desktop_fullscreen.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
export DESKTOP_PANEL="${DESKTOP_PANEL:-none}"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo xterm
desktop_start 1280x800
shots="${DESKTOP_FULLSCREEN_SHOTS:-}"
[ -z "$shots" ] || mkdir -p "$shots"
set +e

player_xterm 80x20+300+100
{
  script_to_shop
  printf 'key F\nwait 300\nget FrontFLG\nkey 1 +Shift\nwait 1500\necho shop\n'
  printf 'wait 300\nget frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\necho .\n%.0s' $(seq 1000)
} >"$work/run.sim"
game_start
await_line shop 120 || { echo "the game did not get to the shop"; tail "$work/game.out" "$work/game.err"; exit 1; }
[ "$(value FrontFLG)" = 0 ] || { echo "always on top is not off (FrontFLG $(value FrontFLG))"; exit 1; }
for _ in $(seq 100); do [ "$(reads)" -gt 0 ] && break; sleep 0.1; done
bar_place
sleep 1
player_click $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2))
sleep 1.5
shown() { xdotool search --onlyvisible --pid "$game" 2>/dev/null; }
# Whether window A stands over window B, as the X server stacks the root's
# children (stack_place counts from the top).
over() { [ "$(stack_place "$1")" -lt "$(stack_place "$2")" ]; }
over_term=()
for w in $(shown); do over "$w" "$term" && over_term+=("$w"); done
shot before

: >"$work/fullscreen-typed"
xterm -name quorvane-xterm -title "a fullscreen program" -fullscreen \
  -e sh -c 'stty -icanon -echo; exec cat >"$0"' "$work/fullscreen-typed" >/dev/null 2>&1 &
full_pid=$!
pids+=($full_pid)
full=""
for _ in $(seq 100); do
  full=$(xdotool search --onlyvisible --name '^a fullscreen program$' 2>/dev/null | head -1)
  [ -n "$full" ] && break
  sleep 0.1
done
[ -n "$full" ] || { echo "the fullscreen xterm did not show"; exit 1; }

# 1. The keyboard.
if within 10 eval '[ "$(active_window)" = "$full" ]'; then
  player_type q
  within 5 grep -q q "$work/fullscreen-typed" && ok "the fullscreen program took the keyboard, and a letter typed reached it" \
    || fail "the fullscreen program is active, but the letter typed did not reach it"
else
  fail "the fullscreen program has not the keyboard (the active window $(active_window), its window $full)"
fi

# 2. Nothing of the game's over it.
game_over_it() { local w; for w in $(shown); do over "$w" "$full" && echo "$w"; done; }
if within 5 eval '[ -z "$(game_over_it)" ]'; then
  ok "no window of the game's stands over the fullscreen program ($(shown | wc -l) shown)"
else
  fail "game windows stand over the fullscreen program: $(for w in $(game_over_it); do
    printf '%s (%s) ' "$w" "$(xwininfo -id "$w" | sed -n 's/.*Override Redirect State: //p')"; done)"
fi
shot fullscreen

# 3. Gone: the game's windows where they stood.
desktop_end "$full_pid"
wait "$full_pid" 2>/dev/null
back() { local w; for w in "${over_term[@]}"; do xwininfo -id "$w" >/dev/null 2>&1 && ! over "$w" "$term" && return 1; done; return 0; }
if [ "${#over_term[@]}" = 0 ]; then
  skip "no window of the game's stood over the player's xterm to come back"
elif within 5 back; then
  ok "once it has gone, the ${#over_term[@]} game windows that stood over the player's xterm stand over it again"
else
  fail "once it has gone, game windows stand under the player's xterm that stood over it"
fi
shot after
checks_done
