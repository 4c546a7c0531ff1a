#!/usr/bin/env bash
# The game on two monitors, a taskbar at the bottom of each: one 3840x1080
# virtual X screen split in two 1920x1080 monitors (RandR monitors), a tint2
# panel on each, the left one 40 pixels tall and the right one 30, so that
# the desktop's one work area (the common rectangle, or the union) is the
# work area of neither. The real program, driven by xdotool.
#   1. The bar's window stands on the primary (left) monitor's taskbar,
#      across that monitor, where the game's record of it says; the stage's
#      figures stand on the bar; the heroine is drawn there, and a right
#      click on her opens her menu.
#   2. The left taskbar is started again 50 pixels tall: the bar and the
#      figures move up onto it.
#   3. The right monitor becomes the primary one: the bar and the figures
#      move onto its taskbar, and the same holds there.
#   4. The right taskbar is started again 20 pixels tall, which leaves the
#      desktop's work area as it was: the bar and the figures move down.
#   5. The left monitor is the primary one again and the right one is
#      removed: the bar and the figures come back, and the same holds.
# Under openbox (the default), or DESKTOP_WM=kwin|mutter by hand.
# Screenshots stay in $DESKTOP_MONITORS_SHOTS when that is set.
#   desktop_two_monitors.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
# The panels are the test's own.
export DESKTOP_PANEL=none
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb tint2 xdotool xprop xwininfo xrandr import convert compare
shots="${DESKTOP_MONITORS_SHOTS:-$work/shots}"
mkdir -p "$shots" "$work/tmp" "$work/game"
desktop_start 3840x1080
desktop_split left
xrandr --listmonitors
desktop_monitor_panel 1 40
desktop_monitor_panel 2 30
desktop_monitor_panels_up 2
sleep 1
echo "the desktop's work area: $(work_area)"
screen_picture "$work/desktop.png"

set +e
# The game in the shop, its state read out three times a second.
shop_read_out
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
  local when="$1" mx="$2" top stage
  top=$(panel_top "$mx")
  [ -n "$top" ] || { fail "$when: no taskbar on the monitor at $mx"; return; }
  bar_place
  game_windows >"$work/windows"
  # The bar: across the monitor, its bottom on the taskbar's top, and its
  # window where the game's record of it says.
  [ "$bar_x" = "$mx" ] && [ "$bar_w" = 1920 ] && [ "$((bar_y + bar_h))" = "$top" ] \
    && ok "$when: the game placed the bar across the monitor on its taskbar (top $top)" \
    || fail "$when: the game placed the bar at $bar_x,$bar_y ${bar_w}x$bar_h, the monitor at $mx with its taskbar's top at $top"
  awk -v x="$bar_x" -v y="$bar_y" -v w="$bar_w" -v h="$bar_h" '$2 == x && $3 == y && $4 == w && $5 == h' "$work/windows" | grep -q . \
    && ok "$when: the bar's window stands where the game placed it" \
    || fail "$when: no window where the game placed the bar ($bar_x,$bar_y ${bar_w}x$bar_h): $(tr '\n' ';' <"$work/windows")"
  # The stage: the window across the monitor whose bottom is nearest the
  # bar's top; its figures stand on the bar, reaching a pixel into it.
  stage=$(awk -v x="$mx" -v y="$bar_y" '$2 == x && $4 == 1920 && $3 != y {print $3 + $5}' "$work/windows" | head -1)
  [ "$stage" = "$((bar_y + 1))" ] && ok "$when: the stage stands on the bar (its bottom at $stage)" \
    || fail "$when: the stage's bottom is at '${stage}', the bar's top at $bar_y: $(tr '\n' ';' <"$work/windows")"
  heroine_on_bar "$when" "$bar_x" "$bar_y"
}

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
panel_again 1 50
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
