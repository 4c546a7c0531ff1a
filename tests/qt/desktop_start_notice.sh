#!/usr/bin/env bash
# The game started from a terminal that covers the screen's foot, as a
# player's maximised terminal does, under the window manager of DESKTOP_WM
# (desktop_lib.sh; in the suite mutter, which marks a window it maps without
# the keyboard over the one that has it as demanding attention, and GNOME
# Shell then announces it: "... is ready"): the command typed, Enter. From the
# moment the bar (the game's window on the taskbar beside the title) shows
# until two seconds after the title has, no window of the game's on the
# taskbar carries _NET_WM_STATE_DEMANDS_ATTENTION; the title has the
# keyboard, and Enter starts the game.
#   desktop_start_notice.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo xterm
desktop_start 1280x800
set +e

mkdir -p "$work/game" "$work/tmp"
xterm -title "the player's shell" -geometry 200x70+0+0 -e env TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" sh -c 'cd "$0" && exec bash --norc --noprofile 2>"$1"' \
  "$work/game" "$work/game.err" >/dev/null 2>&1 &
shell=$!
pids+=($shell)
shell_window=""
for _ in $(seq 100); do
  shell_window=$(xdotool search --onlyvisible --name "^the player's shell\$" 2>/dev/null | head -1)
  [ -n "$shell_window" ] && break
  sleep 0.1
done
[ -n "$shell_window" ] && click_into "$shell_window" || { echo "the shell's xterm did not show"; exit 1; }
player_type "$quorvane" 30
player_key Return
game=""
for _ in $(seq 100); do
  game=$(pgrep -P "$(pgrep -P "$shell" | head -1)" | head -1)
  [ -n "$game" ] && break
  sleep 0.05
done
[ -n "$game" ] || { echo "the shell started nothing"; exit 1; }

# The game's windows on the taskbar, and their states, every 0.1 s.
on_taskbar_states() {
  local w state
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    state=$(xprop -id "$w" _NET_WM_STATE 2>/dev/null)
    [[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* ]] || echo "$w $state"
  done
}
title="" until=""
for _ in $(seq 600); do
  on_taskbar_states >>"$work/states"
  [ -z "$title" ] && title=$(game_windows_passing sized 50 800 | head -1) && [ -n "$title" ] \
    && until=$((${EPOCHREALTIME/./} + 2000000))
  [ -n "$until" ] && [ "${EPOCHREALTIME/./}" -ge "$until" ] && break
  alive || break
  sleep 0.1
done
[ -n "$title" ] || { echo "the game showed no title"; cat "$work/game.err"; exit 1; }
looks=$(grep -c . "$work/states")
attention=$(grep _NET_WM_STATE_DEMANDS_ATTENTION "$work/states" | cut -d' ' -f1 | sort -u | tr '\n' ' ')
bars=$(cut -d' ' -f1 "$work/states" | sort -u | grep -v -x "$title" | wc -l)
[ "$bars" -ge 1 ] || fail "no window of the game's stood on the taskbar beside the title"
[ -z "$attention" ] && ok "no window of the game's on the taskbar demanded attention ($looks looks)" \
  || fail "windows of the game's on the taskbar demanded attention: $attention($(grep -c DEMANDS_ATTENTION "$work/states") of $looks looks)"

[ "$(active_window)" = "$title" ] && ok "the title has the keyboard" \
  || fail "the title has not the keyboard (the active window $(active_window), the title $title)"
player_key Return
within 10 eval '! xwininfo -id "$title" 2>/dev/null | grep -q IsViewable' && ok "Enter on the title started the game" \
  || fail "after Enter the title still shows"
checks_done
