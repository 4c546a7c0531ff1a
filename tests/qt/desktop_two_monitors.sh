#!/usr/bin/env bash
# The game on two monitors, a taskbar at the bottom of each: one 3840x1080
# virtual X screen split in two 1920x1080 monitors (RandR monitors), a tint2
# panel on each, the left one 100 pixels tall (as a dock may be) and the
# right one 30, so that the desktop's one work area (the common rectangle,
# or the union) is the work area of neither. The real program, driven by
# xdotool.
#   1. The bar's window stands on the primary (left) monitor's taskbar,
#      across that monitor, where the game's record of it says; the stage's
#      figures stand on the bar; the heroine is drawn there, and a right
#      click on her opens her menu upward from the pointer, as on one
#      monitor, though the monitor has room for it below, over the bar and
#      the dock (Qt keeps a menu to the whole monitor once there are
#      several), and on every monitor made the primary one below, though
#      Qt may keep it above another monitor's panel.
#   2. The left taskbar is started again 120 pixels tall: the bar and the
#      figures move up onto it.
#   3. The right monitor becomes the primary one: the bar and the figures
#      move onto its taskbar, and the same holds there.
#   4. The right taskbar is started again 20 pixels tall, which leaves the
#      desktop's work area as it was: the bar and the figures move down.
#   5. The left monitor is the primary one again and the right one is
#      removed: the bar and the figures come back, and the same holds.
# With `right SCALE`, a laptop to the right of a screen: the right monitor
# is the primary one from the start, and the game runs at QT_SCALE_FACTOR
# SCALE. The title opens in the middle of the right monitor; then 1. holds
# there, and still a few seconds later; and that is all.
# Under openbox (the default), or DESKTOP_WM=kwin|mutter by hand.
# Screenshots stay in $DESKTOP_MONITORS_SHOTS when that is set.
#   desktop_two_monitors.sh QUORVANE [right SCALE]
set -euo pipefail
quorvane="$(realpath "$1")"
primary="${2:-left}" scale="${3:-1}"
[ "$scale" = 1 ] || export QT_SCALE_FACTOR="$scale"
# The panels are the test's own.
export DESKTOP_PANEL=none
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb tint2 xdotool xprop xwininfo xrandr import convert compare
shots="${DESKTOP_MONITORS_SHOTS:-$work/shots}"
mkdir -p "$shots" "$work/tmp" "$work/game"
desktop_start 3840x1080
desktop_split "$primary"
xrandr --listmonitors
desktop_monitor_panel 1 100
desktop_monitor_panel 2 30
desktop_monitor_panels_up 2
sleep 1
echo "the desktop's work area: $(work_area)"
screen_picture "$work/desktop.png"

set +e
# Qt's pixel P of the monitor that starts at M (both the same way across or
# down), in the screen's: Qt measures each monitor from its own corner.
on_screen() { awk -v p="$1" -v m="$2" -v s="$scale" 'BEGIN { printf "%d", m + int((p - m) * s + 0.5) }'; }
# Rounded apart, at a scale that is no whole number, edges can land a
# pixel either way.
slack=0
[ "$scale" = 1 ] || slack=1
near() { local d=$(($1 - $2)); [ "${d#-}" -le "$slack" ]; }

# The title in the middle of the primary monitor (the right one).
title_in_the_middle() {
  local title X Y WIDTH HEIGHT
  title=$(game_window sized 50 800) || { fail "no title showed"; return; }
  window_place "$title"
  shot title
  [ $((X + WIDTH / 2 - 2880)) -ge -2 ] && [ $((X + WIDTH / 2 - 2880)) -le 2 ] && [ $((Y + HEIGHT / 2 - 540)) -ge -2 ] \
    && [ $((Y + HEIGHT / 2 - 540)) -le 2 ] && ok "the title is in the middle of the right monitor ($X,$Y ${WIDTH}x$HEIGHT)" \
    || fail "the title is at $X,$Y ${WIDTH}x$HEIGHT, not in the middle of the right monitor (2880,540)"
}
# The game in the shop, its state read out three times a second.
if [ "$primary" = right ]; then shop_read_out 3000 title_in_the_middle; else shop_read_out; fi
sleep 1
# The top of the taskbars at the bottom of the monitor that starts at X: of
# the tallest, where several reach onto it (tint2 puts a panel whose monitor
# is gone on another).
panel_top() {
  local w
  for w in $(xdotool search --onlyvisible --class tint2 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | awk -v at="$1" '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
      /Width:/{w=$NF} END {if (x < at + 1920 && at < x + w) print y}'
  done | sort -n | head -1
}

# check WHEN MONITOR_X: on the primary monitor, which starts at MONITOR_X.
check() {
  local when="$1" mx="$2" top stage ly y="" h=""
  top=$(panel_top "$mx")
  [ -n "$top" ] || { fail "$when: no taskbar on the monitor at $mx"; return; }
  bar_place
  ly=$bar_y
  bar_x=$(on_screen "$bar_x" "$mx") bar_y=$(on_screen "$bar_y" 0) bar_w=$(on_screen "$bar_w" 0) bar_h=$(on_screen "$bar_h" 0)
  game_windows >"$work/windows"
  # The bar: across the monitor, its window where the game's record of it
  # says, its foot on the taskbar's top.
  [ "$bar_x" = "$mx" ] && [ "$bar_w" = 1920 ] && near "$((bar_y + bar_h))" "$top" \
    && ok "$when: the game placed the bar across the monitor on its taskbar (top $top)" \
    || fail "$when: the game placed the bar at $bar_x,$bar_y ${bar_w}x$bar_h, the monitor at $mx with its taskbar's top at $top"
  read -r y h < <(awk -v x="$bar_x" -v y="$bar_y" -v w="$bar_w" -v s="$slack" \
    '$2 == x && $4 == w && $3 - y <= s && y - $3 <= s {print $3, $5}' "$work/windows" | head -1)
  [ -n "$h" ] && near "$h" "$bar_h" && ok "$when: the bar's window stands where the game placed it" \
    || fail "$when: no window where the game placed the bar ($bar_x,$bar_y ${bar_w}x$bar_h): $(tr '\n' ';' <"$work/windows")"
  [ -n "$h" ] && [ "$((y + h))" = "$top" ] && ok "$when: the bar's foot is on the taskbar's top" \
    || fail "$when: the bar's foot is at $((${y:-0} + ${h:-0})), the taskbar's top at $top"
  # The stage: the window across the monitor whose bottom is nearest the
  # bar's top; its figures stand on the bar, reaching a pixel into it.
  stage=$(awk -v x="$mx" -v y="${y:-$bar_y}" '$2 == x && $4 == 1920 && $3 != y {print $3 + $5}' "$work/windows" | head -1)
  near "${stage:-0}" "$(on_screen $((ly + 1)) 0)" && ok "$when: the stage stands on the bar (its bottom at $stage)" \
    || fail "$when: the stage's bottom is at '${stage}', the bar's top at $bar_y: $(tr '\n' ';' <"$work/windows")"
  heroine_on_bar "$when" "$bar_x" "$bar_y" "$scale"
}

if [ "$primary" = right ]; then
  check "the right monitor is the primary one at $scale" 1920
  sleep 3
  check "the right monitor is the primary one at $scale, a moment later" 1920
  alive || fail "the game ended: $(tail -5 "$work/game.err")"
  checks_done
  exit
fi

check "the left monitor is the primary one" 0

# The bar follows the primary monitor.
moved() {  # moved WHEN MONITOR_X: waits for the bar to reach the monitor
  local top
  for _ in $(seq 50); do top=$(panel_top "$2"); [ -n "$top" ] && break; sleep 0.1; done
  if await frmUnderMes.Left "$(($2 * 15))" && await frmUnderMes.Top "$(( (top - $(value frmUnderMes.Height) / 15) * 15 ))"; then
    ok "$1: the game moved the bar"
  else
    fail "$1: the bar stayed at $(value frmUnderMes.Left),$(value frmUnderMes.Top) (twips)"
  fi
  sleep 1
}
# panel_again N HEIGHT: monitor N's taskbar started again, HEIGHT pixels
# tall, until it stands there (five seconds at most).
panel_again() {
  desktop_end "${desktop_panel_pid[$1]}"; wait "${desktop_panel_pid[$1]}" 2>/dev/null
  desktop_monitor_panel "$1" "$2"
  for _ in $(seq 50); do [ "$(panel_top $((($1 - 1) * 1920)))" = $((1080 - $2)) ] && break; sleep 0.1; done
  echo "the desktop's work area: $(work_area)"
}
# The left taskbar started again, taller: the desktop's work area is cut
# by it on both monitors, and only the left monitor's own counts.
panel_again 1 120
moved "the left taskbar came back taller" 0
check "the left taskbar came back taller" 0

desktop_split right
xrandr --listmonitors
moved "the right monitor became the primary one" 1920
check "the right monitor became the primary one" 1920

# The right taskbar started again, shorter: the left one still cuts the
# desktop's work area as before, so only the panels' own struts tell.
panel_again 2 20
moved "the right taskbar came back shorter" 1920
check "the right taskbar came back shorter" 1920

desktop_split left
xrandr --delmonitor right
xrandr --listmonitors
moved "the left monitor is the primary one again, the right one removed" 0
check "the left monitor is the primary one again, the right one removed" 0

alive || fail "the game ended: $(tail -5 "$work/game.err")"
checks_done
