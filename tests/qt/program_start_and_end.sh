#!/usr/bin/env bash
# How the program starts and ends where it cannot play:
#   1. With no display set, or one that cannot be opened, it says in one line
#      that it needs a desktop and ends with 1 (no abort, no core dump); in a
#      Wayland session with no X display, that it needs XWayland (where the
#      session cannot be reached, in no window).
#   2. A second copy, refused while the first runs, ends with 1 once its
#      message is answered; the first plays on.
#   program_start_and_end.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
# Its work folder and its checks; no desktop is started.
. "$(dirname "$0")/desktop_lib.sh"
# Folders of its own: the single-instance lock and the game's files.
mkdir -p "$work/tmp" "$work/data"
export TMPDIR="$work/tmp" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# A case that cannot be made here is skipped: the test ends as skipped (77)
# unless something else failed.

# 1. No desktop. An X display number nobody has.
free_display=""
for n in $(seq 917 999); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { free_display=":$n"; break; }
done
nodesk() {  # nodesk NAME WORDS ENV...: the program started with that environment ends with 1 and one line, saying WORDS
  local name="$1" words="$2" code=0
  shift 2
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 30 "$quorvane" \
     >"$work/$name.out" 2>"$work/$name.err") || code=$?
  local lines
  lines=$(wc -l <"$work/$name.err")
  if [ "$code" = 1 ] && [ "$lines" = 1 ] && grep -qF "$words" "$work/$name.err" && [ ! -s "$work/$name.out" ]; then
    ok "$name: ended with 1, saying: $(cat "$work/$name.err")"
  else
    fail "$name: ended with $code and $lines lines on stderr:"
    head -20 "$work/$name.err"
  fi
  compgen -G "$work/core*" >/dev/null && fail "$name: left a core file" || true
}
nodesk "no display set" 'needs a desktop'
if [ -n "$free_display" ]; then nodesk "a display that cannot be opened ($free_display)" 'needs a desktop' DISPLAY="$free_display"
else skip "no X display number free from :917 to :999: a display that cannot be opened is not tried"; fi
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
for platform in "" xcb wayland; do
  nodesk "a Wayland session without XWayland, QT_QPA_PLATFORM '$platform'" 'needs XWayland' \
    XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="wayland-none-$$" ${platform:+QT_QPA_PLATFORM=$platform}
done

# 2. A second copy beside a first, on a screen of Qt's own.
export QT_QPA_PLATFORM=offscreen
printf 'start\necho started\nwait 60000\n' >"$work/first.sim"
"$quorvane" --script "$work/first.sim" >"$work/first.out" 2>"$work/first.err" &
first=$!
pids+=($first)
for _ in $(seq 300); do grep -q '^started' "$work/first.out" && break; sleep 0.1; done
if ! grep -q '^started' "$work/first.out"; then
  fail "the first copy did not start"
  cat "$work/first.out" "$work/first.err"
else
  # Its message answered as the player answers it.
  printf 'msgbox OK\nstart\necho after the start\n' >"$work/second.sim"
  code=0
  timeout 60 "$quorvane" --script "$work/second.sim" >"$work/second.out" 2>"$work/second.err" || code=$?
  [ "$code" = 1 ] && ok "the refused second copy ended with 1" || { fail "the refused second copy ended with $code"; cat "$work/second.out" "$work/second.err"; }
  kill -0 "$first" 2>/dev/null && ok "the first copy plays on" || fail "the first copy ended"
fi

checks_done
