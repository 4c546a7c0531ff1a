#!/usr/bin/env bash
# The game with a panel at the top of the screen, as many desktops lay it
# out: the real program under openbox with a tint2 panel that keeps its strut,
# on a virtual display, driven by xdotool.
#   1. The stage's window lies inside the work area, the heroine is drawn on
#      the bar where the game says she stands, and a right click on her opens
#      her menu.
#   2. The panel moved to the bottom during play (tint2 started again there):
#      the bar moves out from under it, the heroine with it, and a right
#      click on her still opens her menu.
# WM is openbox (the default), or xfwm4, which keeps windows out of a panel's
# strut by moving them. Screenshots of what it saw stay in
# $DESKTOP_PANEL_SHOTS when that is set.
#   desktop_top_panel.sh QUORVANE [WM]
set -euo pipefail
quorvane="$(realpath "$1")"
wm="${2:-openbox}"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb openbox tint2 xdotool xprop xwininfo import convert compare
shots="${DESKTOP_PANEL_SHOTS:-$work/shots}"
mkdir -p "$shots" "$work/tmp" "$work/game"
width=1280 height=800 panel_height=30
desktop_start "${width}x$height"
if [ "$wm" = xfwm4 ]; then
  desktop_need xfwm4
  was=$(xprop -root _NET_SUPPORTING_WM_CHECK)
  xfwm4 --replace --compositor=off >"$work/xfwm4.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do now=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
    [ -n "$now" ] && [ "$now" != "$was" ] && break; sleep 0.1; done
  [ "$now" != "$was" ] || { echo "xfwm4 did not start"; cat "$work/xfwm4.log"; exit 1; }
  sleep 1
fi

panel() {  # panel top|bottom: a panel across the screen that keeps windows out of its strut
  desktop_panel "$1" "$panel_height"
  tint2_pid=$desktop_panel_last
  local want
  [ "$1" = top ] && want="0 $panel_height $width $((height - panel_height))" || want="0 0 $width $((height - panel_height))"
  for _ in $(seq 100); do [ "$(work_area)" = "$want" ] && return 0; sleep 0.1; done
  echo "the panel at the $1 left the work area at '$(work_area)', not '$want'"; cat "$work/tint2-$1-all.log"; exit 1
}
screen_picture "$work/desktop.png"
panel top

set +e
# The game in the shop, its state read out three times a second.
shop_read_out
sleep 1

# check WHEN: the bar across the work area's bottom, every game window inside
# the work area, the heroine drawn standing on the bar, and her menu opens
# (ステータス is chosen from it, which opens or closes the list windows).
check() {
  local wa
  read -r -a wa < <(work_area)
  bar_place
  [ "$bar_x" = "${wa[0]}" ] && [ "$((bar_y + bar_h))" = "$((wa[1] + wa[3]))" ] && [ "$bar_w" = "${wa[2]}" ] \
    && ok "$1: the game placed the bar across the work area's bottom" \
    || fail "$1: the bar is at $bar_x,$bar_y ${bar_w}x$bar_h in the work area ${wa[*]}"
  game_windows >"$work/windows"
  grep -q . "$work/windows" || fail "$1: no window of the game shows"
  outside=$(awk -v x="${wa[0]}" -v y="${wa[1]}" -v w="${wa[2]}" -v h="${wa[3]}" \
    '$2 < x || $3 < y || $2 + $4 > x + w || $3 + $5 > y + h' "$work/windows")
  [ -z "$outside" ] && ok "$1: every game window lies inside the work area" \
    || fail "$1: game windows outside the work area ${wa[*]}: $outside"
  awk -v x="$bar_x" -v y="$bar_y" -v w="$bar_w" -v h="$bar_h" '$2 == x && $3 == y && $4 == w && $5 == h' "$work/windows" | grep -q . \
    && ok "$1: the bar's window stands where the game placed it" \
    || fail "$1: no window where the game placed the bar ($bar_x,$bar_y ${bar_w}x$bar_h): $(tr '\n' ';' <"$work/windows")"
  # Her picture stands on the bar, reaching a pixel into it.
  heroine_on_bar "$1" "$bar_x" "$bar_y"
}

check "a panel at the top"

# The panel moves to the bottom while the game plays.
desktop_end "$tint2_pid"; wait "$tint2_pid" 2>/dev/null
panel bottom
want=$(( (height - panel_height) * 15 ))
bar_twips=$(value frmUnderMes.Height)
await frmUnderMes.Top "$((want - bar_twips))" && ok "the panel moved to the bottom: the game moved the bar above it" \
  || fail "the panel moved to the bottom: the bar stayed at $(value frmUnderMes.Top) (wanted $((want - bar_twips)))"
sleep 1
check "the panel moved to the bottom"

alive || fail "the game ended: $(tail -5 "$work/game.err")"
checks_done
