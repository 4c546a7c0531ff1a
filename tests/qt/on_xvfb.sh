#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own, with no window
# manager (the program brings what it needs of one): Qt on X11, and a home
# and settings folders of the run's own (desktop_lib.sh). With
# ON_XVFB_MONITORS=2 the screen is twice as wide, two monitors side by side,
# the left one the primary.
#   on_xvfb.sh PROGRAM [ARG...]
set -euo pipefail
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb
if [ "${ON_XVFB_MONITORS:-1}" = 2 ]; then
  desktop_need xrandr
  desktop_xvfb 2560x800
  DISPLAY="$desktop_display" desktop_split left
else
  desktop_xvfb 1280x800
fi
mkdir -p "$work/config" "$work/runtime" && chmod 700 "$work/runtime"
export DISPLAY="$desktop_display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
"$@"
