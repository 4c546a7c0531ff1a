#!/usr/bin/env bash
# The desktop program at rest beside a plain Qt program (bench/QtFloor.cpp,
# the floor: what Qt itself costs with a label window and a list window with
# a line edit). Each runs on a virtual X screen of its own under openbox,
# both at once; once the game rests in a scene and a settle has passed, a
# window of T seconds is measured:
#   - wakeups a second: the voluntary and involuntary context switches of
#     all the process's threads (/proc/PID/task/*/status, read every second
#     so that a thread that ends inside the window still counts),
#   - CPU (user + system) as a share of one core, of the program and of its
#     own X server,
#   - the program's threads at the start and the end of the window, and the
#     most seen in between.
# The scenes: the title, the open shop in auto mode (always on top, as a new
# game has it), the town's board and the road to Rein (the heroine walking,
# no monster met). The game reaches each with a script (--script) that ends
# with it resting there.
# Usage: bench/rest.sh [-t SECONDS] [-w SETTLE] [-s WxH] [-n] [SCENE...]
#   -t the window (60), -w the settle before it (10), -n skips the build.
#   BUILD_DIR sets the build folder (build-desktop, as bench/desktop.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${BUILD_DIR:-$root/build-desktop}"
window=60 settle=10 screen=1920x1080 do_build=1
while getopts "t:w:s:n" o; do
  case "$o" in
    t) window="$OPTARG" ;; w) settle="$OPTARG" ;; s) screen="$OPTARG" ;; n) do_build=0 ;; *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scenes="${*:-title shop board road}"

. "$here/desktop/lib.sh"
[ "$do_build" = 1 ] && bench_build "$root" "$build"
game="$build/src/qt/quorvane"
floor="$build/bench/qt_floor"

work="$(mktemp -d)"
mkdir -p "$work/tmp" "$work/dir"
# The game's lock and files stay in this run's own folders.
export TMPDIR="$work/tmp" XDG_DATA_HOME="$work/dir" QT_QPA_PLATFORM=xcb
pids=()
stop_all() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

# The scripts: the opening of bench/desktop/play.sim, then the way to the scene.
opening() { sed -n '1,/^expect bar/p' "$here/desktop/play.sim"; }
script() {
  case "$1" in
    title) printf 'seed 7\nstart\n' ;;
    shop) opening; sed -n '/^# Two pieces/,/^key A$/p' "$here/desktop/play.sim"; printf 'expect AutoNext True\n' ;;
    board) opening; printf 'set StoryNo 27\nkey G\nkey Apps\nmenu 看板へ\nexpect SceneFormName frmEvent\n' ;;
    road) opening; printf 'set StoryNo 27\nkey G\nkey Apps\nmenu 看板へ\n'
          printf 'set Warasibe 1\nset BossOK(0) True\nset MonsNothing True\nkey Apps\nmenu レインウッド\n'
          printf 'expect SceneFormName frmField\n' ;;
    *) echo "unknown scene $1 (title, shop, board, road)" >&2; exit 2 ;;
  esac
  printf 'echo resting\n'
}

# "TID switches" for every thread of a process.
switches() { awk '/^Pid:/ {t=$2} /voluntary_ctxt_switches/ {s[t]+=$2} END {for (t in s) print t, s[t]}' /proc/"$1"/task/*/status 2>/dev/null || true; }
# User + system CPU of a process in clock ticks.
ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
threads() { awk '/^Threads:/ {print $2}' /proc/"$1"/status; }
hz=$(getconf CLK_TCK)

# measure NAME PID XPID: samples for the window; prints
# "wakeups/s cpu% xcpu% threads-start threads-end threads-most".
declare -A last
measure_start() { # NAME PID XPID
  local tid n
  while read -r tid n; do last["$1.$tid"]=$n; done < <(switches "$2")
  eval "sum_$1=0 cpu0_$1=$(ticks "$2") x0_$1=$(ticks "$3") th0_$1=$(threads "$2") thmax_$1=$(threads "$2")"
}
measure_step() { # NAME PID
  local tid n prev th
  while read -r tid n; do
    prev=${last["$1.$tid"]:-0}
    eval "sum_$1=\$((sum_$1 + n - prev))"
    last["$1.$tid"]=$n
  done < <(switches "$2")
  th=$(threads "$2")
  eval "[ $th -gt \$thmax_$1 ] && thmax_$1=$th || true"
}
measure_end() { # NAME PID XPID
  local sum cpu0 x0 th0 thmax
  eval "sum=\$sum_$1 cpu0=\$cpu0_$1 x0=\$x0_$1 th0=\$th0_$1 thmax=\$thmax_$1"
  awk -v s="$sum" -v c=$(($(ticks "$2") - cpu0)) -v x=$(($(ticks "$3") - x0)) -v t="$window" -v hz="$hz" \
    -v a="$th0" -v b="$(threads "$2")" -v m="$thmax" \
    'BEGIN {printf "%.2f %.2f %.2f %d %d %d\n", s / t, 100 * c / hz / t, 100 * x / hz / t, a, b, m}'
}

# A virtual screen with openbox on it; its X server's id in bench_pid.
screen_up() { # NUMBER
  bench_xvfb "$1" "$screen"
  pids+=("$bench_pid")
  local x=$bench_pid
  DISPLAY=":$1" openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  bench_pid=$x
}

printf '%-6s %-6s %11s %7s %7s %16s\n' scene "" "wakeups/s" "CPU %" "X CPU %" "threads s/e/max"
for scene in $scenes; do
  script "$scene" >"$work/$scene.sim"
  rm -rf "$work/dir"/*
  dg=$(bench_free_display 150); screen_up "$dg"; xg=$bench_pid
  df=$(bench_free_display $((dg + 1))); screen_up "$df"; xf=$bench_pid
  DISPLAY=":$dg" "$game" --script "$work/$scene.sim" >"$work/out" 2>&1 &
  pg=$!; pids+=("$pg")
  DISPLAY=":$df" "$floor" 100000000 >/dev/null 2>&1 &
  pf=$!; pids+=("$pf")
  for _ in $(seq 1200); do
    grep -q '^resting' "$work/out" && break
    kill -0 "$pg" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q '^resting' "$work/out"; then echo "the game did not reach $scene:" >&2; tail -5 "$work/out" >&2; exit 1; fi
  sleep "$settle"
  measure_start game "$pg" "$xg"; measure_start floor "$pf" "$xf"
  for _ in $(seq "$window"); do
    sleep 1
    measure_step game "$pg"; measure_step floor "$pf"
  done
  read -r gw gc gx g0 g1 gm < <(measure_end game "$pg" "$xg")
  read -r fw fc fx f0 f1 fm < <(measure_end floor "$pf" "$xf")
  kill -0 "$pg" || { echo "the game ended in $scene" >&2; exit 1; }
  printf '%-6s %-6s %11s %7s %7s %16s\n' "$scene" game "$gw" "$gc" "$gx" "$g0/$g1/$gm"
  printf '%-6s %-6s %11s %7s %7s %16s\n' "" floor "$fw" "$fc" "$fx" "$f0/$f1/$fm"
  stop_all
done
echo "(a window of $window s after a settle of $settle s, $screen; X CPU: each program's own Xvfb)"
