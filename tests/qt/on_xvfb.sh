#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own, with no window
# manager (the program brings what it needs of one): Qt on X11, and a home
# and settings folders of the run's own (desktop_lib.sh).
#   on_xvfb.sh PROGRAM [ARG...]
set -euo pipefail
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb
desktop_xvfb 1280x800
mkdir -p "$work/config" "$work/runtime" && chmod 700 "$work/runtime"
export DISPLAY="$desktop_display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
"$@"
