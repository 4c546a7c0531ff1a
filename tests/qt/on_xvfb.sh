#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own, with no window
# manager (the program brings what it needs of one): Qt on X11, and a home
# and settings folders of the run's own.
#   on_xvfb.sh PROGRAM [ARG...]
set -euo pipefail
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp -noreset 9>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
export DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb HOME="$work/home" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
"$@"
