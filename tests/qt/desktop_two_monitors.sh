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

# monitors PRIMARY: the left and right monitors, PRIMARY (left or right)
# holding the screen's output, which makes it the primary one.
monitors() {
  local name
  for name in $(xrandr --listmonitors | awk 'NR > 1 {sub(/^[+*]+/, "", $2); print $2}'); do
    xrandr --delmonitor "$name" >/dev/null 2>&1 || true
  done
  local left=none right=none
  [ "$1" = left ] && left=screen || right=screen
  xrandr --setmonitor left 1920/508x1080/286+0+0 "$left" >/dev/null
  xrandr --setmonitor right 1920/508x1080/286+1920+0 "$right" >/dev/null
  xrandr --output screen --primary
}
monitors left
xrandr --listmonitors

workarea() { xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'; }
# panel N HEIGHT: a taskbar at the bottom of tint2's monitor N (from the left).
panel() {
  cat >"$work/tint2-$1.rc" <<EOF
panel_items = TC
panel_position = bottom center horizontal
panel_size = 100% $2
panel_monitor = $1
panel_layer = top
strut_policy = follow_size
panel_dock = 0
wm_menu = 0
EOF
  tint2 -c "$work/tint2-$1.rc" >"$work/tint2-$1.log" 2>&1 &
  pids+=($!)
  eval "panel_pid_$1=$!"
}
panel 1 40
panel 2 30
# Each panel in place with its strut.
panels_up() {
  local x h
  for _ in $(seq 100); do
    x=0
    for w in $(xdotool search --class tint2 2>/dev/null); do
      xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q '= ' && x=$((x + 1))
    done
    [ "$x" -ge 2 ] && return 0
    sleep 0.1
  done
  echo "the two panels did not show"; cat "$work"/tint2-*.log; exit 1
}
panels_up
sleep 1
echo "the desktop's work area: $(workarea)"
import -window root "$work/desktop.png"

set +e
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }

# The game: the opening clicked through to the shop; then its state read out
# three times a second.
{
  printf 'seed 7\nstart\nclick frmOpen.cmdStart\nwait 10\nset StoryNo 27\nkey G\n'
  printf 'expect bar イザベラ：さて、何をしようかしら\necho shop\n'
  printf 'wait 300\nget frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\nget HeroX\nget ListName\necho .\n%.0s' $(seq 1000)
} >"$work/run.sim"
(cd "$work/game" && TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
   exec "$quorvane" --script "$work/run.sim" >"$work/game.out" 2>"$work/game.err") &
game=$!
pids+=($game)
alive() { kill -0 "$game" 2>/dev/null; }
value() { grep "^$1 = " "$work/game.out" | tail -1 | sed "s/^$1 = //"; }
reads() { grep -c '^\.$' "$work/game.out" || true; }
# Until a read-out after this moment shows NAME = VALUE, ten seconds at most.
await() {
  local seen
  seen=$(reads)
  for _ in $(seq 100); do
    alive || return 1
    [ "$(reads)" -gt "$((seen + 1))" ] && [ "$(value "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
for _ in $(seq 600); do [ "$(reads)" -gt 0 ] && break; sleep 0.1; done
[ "$(reads)" -gt 0 ] || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
sleep 1

# The game's mapped top-level windows: id x y width height, by their frames'
# places on the screen.
game_windows() {
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | awk -v id="$w" '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
      /Width:/{w=$NF} /Height:/{h=$NF} /Map State: IsViewable/{v=1} END {if (v) print id, x, y, w, h}'
  done
}
# Pixels of the 34 x 34 box at X Y that differ from the desktop without the game.
drawn() {
  import -window root "$work/now.png"
  convert "$work/now.png" -crop "34x34+$1+$2" +repage "$work/a.png"
  convert "$work/desktop.png" -crop "34x34+$1+$2" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | sed 's/[^0-9].*//'
}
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
  local when="$1" mx="$2" top bar_x bar_y bar_w bar_h stage hx before listed
  top=$(panel_top "$mx")
  [ -n "$top" ] || { fail "$when: no taskbar on the monitor at $mx"; return; }
  bar_x=$(( $(value frmUnderMes.Left) / 15 )) bar_y=$(( $(value frmUnderMes.Top) / 15 ))
  bar_w=$(( $(value frmUnderMes.Width) / 15 )) bar_h=$(( $(value frmUnderMes.Height) / 15 ))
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
  hx=$(( $(value HeroX) / 15 + bar_x ))
  shot "$when"
  pixels=$(drawn "$hx" "$((bar_y - 33))")
  [ "${pixels:-0}" -ge 200 ] && ok "$when: the heroine is drawn on the bar ($pixels pixels of her box)" \
    || fail "$when: the heroine is not drawn on the bar at $hx,$((bar_y - 33)) (${pixels:-0} pixels of her box differ)"
  before=$(value ListName)
  xdotool mousemove "$((hx + 17))" "$((bar_y - 12))" click 3
  if popup; then
    shot "$when-menu"
    xdotool key Down Down Down Return
    [ -z "$before" ] && listed=frmStatus || listed=""
    await ListName "$listed" && ok "$when: a right click on the heroine opened her menu, and ステータス answered" \
      || fail "$when: ステータス from her menu did not make ListName '$listed' ($(value ListName))"
  else
    fail "$when: a right click on the heroine at $((hx + 17)),$((bar_y - 12)) opened no menu"
  fi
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
# The left taskbar started again, taller: the desktop's work area is cut
# by it on both monitors, and only the left monitor's own counts.
desktop_end "$panel_pid_1"; wait "$panel_pid_1" 2>/dev/null
panel 1 50
for _ in $(seq 50); do [ "$(panel_top 0)" = 1030 ] && break; sleep 0.1; done
echo "the desktop's work area: $(workarea)"
moved "the left taskbar came back taller" 0
check "the left taskbar came back taller" 0

monitors right
xrandr --listmonitors
moved "the right monitor became the primary one" 1920
check "the right monitor became the primary one" 1920

# The right taskbar started again, shorter: the left one still cuts the
# desktop's work area as before, so only the panels' own struts tell.
desktop_end "$panel_pid_2"; wait "$panel_pid_2" 2>/dev/null
panel 2 20
for _ in $(seq 50); do [ "$(panel_top 1920)" = 1060 ] && break; sleep 0.1; done
echo "the desktop's work area: $(workarea)"
moved "the right taskbar came back shorter" 1920
check "the right taskbar came back shorter" 1920

monitors left
xrandr --delmonitor right
xrandr --listmonitors
moved "the left monitor is the primary one again, the right one removed" 0
check "the left monitor is the primary one again, the right one removed" 0

alive || fail "the game ended: $(tail -5 "$work/game.err")"
grep -qE 'Sanitizer|runtime error' "$work/game.err" && fail "a sanitizer report: $(grep -m3 -E 'Sanitizer|runtime error' "$work/game.err")"
echo "$failures failed"
[ "$failures" = 0 ]
