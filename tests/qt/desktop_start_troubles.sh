#!/usr/bin/env bash
# What a player who starts the game from the desktop's menu (and reads no
# standard error) sees when it cannot start as it should: the real program,
# started without a script, under a window manager (DESKTOP_WM, openbox by
# default, see desktop_lib.sh) with a taskbar, answered with the player's
# own keyboard.
#   1. A folder for its files that cannot be made (XDG_DATA_HOME under a
#      plain file): a message window that has the keyboard as it opens; Enter
#      answers it and the program ends with 2. Standard error says it too.
#   2. No font for Japanese (fontconfig sees DejaVu alone): a message window
#      likewise; after Enter the game goes on to its title.
#   3. TMPDIR naming a folder that does not exist, a copy started from one
#      folder and a second from another: the second is refused in a box that
#      has the keyboard and stands on the taskbar; Enter ends it with 1, the
#      first plays on, and neither leaves a lock file where it was started.
# Screenshots of each window stay in $DESKTOP_START_SHOTS when that is set.
#   desktop_start_troubles.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo
shots="${DESKTOP_START_SHOTS:-}"
[ -z "$shots" ] || mkdir -p "$shots"

desktop_start 1280x800
desktop_taskbar

# From here a failed check is counted and the rest still runs.
set +e

# The program as the desktop's menu starts it: no script, from FOLDER, with
# the environment's VAR=VALUE besides; its output in $work/NAME.out and .err,
# its PID in $game.
#   start_in NAME FOLDER [VAR=VALUE...]
start_in() {
  local name="$1" folder="$2"
  shift 2
  mkdir -p "$folder"
  (cd "$folder" && exec env QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@" "$quorvane" \
     >"$work/$name.out" 2>"$work/$name.err") &
  game=$!
  pids+=($game)
}

# Its message window, once shown (a sanitizer build starts slowly): its id
# in $box.
await_box() {
  box=""
  for _ in $(seq 300); do
    box=$(game_windows_passing is_dialog | head -1)
    [ -n "$box" ] && return 0
    alive || return 1
    sleep 0.1
  done
  return 1
}

# A check that the run NAME said on standard error what matches PATTERN.
#   said_on_stderr WHAT NAME PATTERN
said_on_stderr() {
  if grep -q "$3" "$work/$2.err"; then ok "$1: standard error says $(grep -m1 "$3" "$work/$2.err")"
  else fail "$1: standard error says no word of it"; cat "$work/$2.err"; fi
}

# The game's title, once shown: a window of the game's that is no dialog;
# its id in $title, empty when none showed (thirty seconds at most).
await_title() {
  title=""
  for _ in $(seq 300); do
    title=$(game_windows_passing eval '! is_dialog' | head -1)
    [ -n "$title" ] && return 0
    alive || return 1
    sleep 0.1
  done
  return 1
}

# The checks of a message window the player must answer: it has the
# keyboard (the window manager's active window) and stands on the taskbar.
#   box_answerable WHAT
box_answerable() {
  if within 5 eval '[ "$(active_window)" = "$box" ]'; then ok "$1: its window has the keyboard"
  else fail "$1: its window does not have the keyboard (the active window is $(active_window), the box $box)"; fi
  if xprop -id "$box" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    fail "$1: its window is off the taskbar"
  else
    ok "$1: its window is on the taskbar"
  fi
}

# Until the game started last has ended (twenty seconds at most): its exit
# status in $status, or "still running".
ended() {
  status="still running"
  within 20 eval '! alive' || return 1
  status=0
  wait "$game" || status=$?
}

# Where the machine has no Japanese font, the game's message of it comes
# first in every case: those that need one are skipped.
japanese=yes
command -v fc-list >/dev/null && [ -z "$(fc-list :lang=ja 2>/dev/null)" ] && japanese=""

# 1. A data folder under a plain file.
if [ -n "$japanese" ]; then
  : >"$work/plain-file"
  start_in folder "$work/start-folder" XDG_DATA_HOME="$work/plain-file/data" TMPDIR="$work"
  if await_box; then
    shot folder-message
    box_answerable "an unusable folder"
    name=$(xdotool getwindowname "$box" 2>/dev/null)
    [[ "$name" == *Quorvane* ]] && ok "an unusable folder: its window is named '$name'" \
      || fail "an unusable folder: its window is named '$name'"
    player_key Return
    ended
    [ "$status" = 2 ] && ok "an unusable folder: Enter ended the program with 2" \
      || fail "an unusable folder: after Enter the program's status is $status"
  else
    fail "an unusable folder: no message window showed"
  fi
  said_on_stderr "an unusable folder" folder "^quorvane: cannot use the folder $work/plain-file/data/quorvane: "
  desktop_end "$game"
else
  skip "no Japanese font here: an unusable folder would be told after the font"
fi

# 2. A fontconfig that sees a Latin font alone.
dejavu=/usr/share/fonts/truetype/dejavu
if [ -d "$dejavu" ]; then
  mkdir -p "$work/fontconfig"
  cat >"$work/fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$dejavu</dir>
  <cachedir>$work/fontconfig/cache</cachedir>
</fontconfig>
EOF
  start_in font "$work/start-font" FONTCONFIG_FILE="$work/fontconfig/fonts.conf" TMPDIR="$work"
  if await_box; then
    shot font-message
    box_answerable "no Japanese font"
    player_key Return
    font_box=$box
    await_title
    if [ -n "$title" ] && ! xwininfo -id "$font_box" 2>/dev/null | grep -q IsViewable; then
      ok "no Japanese font: Enter answered the message and the game went on to its title"
      shot font-title
    else
      fail "no Japanese font: after Enter the game did not go on (alive: $(alive && echo yes || echo no), title '$title')"
    fi
  else
    fail "no Japanese font: no message window showed"
  fi
  said_on_stderr "no Japanese font" font '^quorvane: no font for Japanese.*fonts-ipafont-gothic'
  desktop_end "$game"
else
  skip "no $dejavu: a desktop without a Japanese font is not tried"
fi

# 3. Two copies, TMPDIR naming a folder that does not exist, started from
# two folders.
if [ -n "$japanese" ]; then
  missing="$work/no-such-folder"
  start_in first "$work/start-first" TMPDIR="$missing"
  first=$game
  await_title
  if [ -z "$title" ]; then
    fail "a missing TMPDIR: the first copy showed no title"
    shot first-copy
  else
    ok "a missing TMPDIR: the first copy shows its title"
    start_in second "$work/start-second" TMPDIR="$missing"
    if await_box; then
      shot refusal
      box_answerable "the refused second copy"
      player_key Return
      ended
      [ "$status" = 1 ] && ok "the refused second copy: Enter ended it with 1" \
        || fail "the refused second copy: after Enter its status is $status"
    else
      fail "a missing TMPDIR: the second copy was not refused (alive: $(alive && echo yes || echo no))"
      desktop_end "$game"
    fi
    game=$first
    alive && ok "a missing TMPDIR: the first copy plays on" || fail "a missing TMPDIR: the first copy ended"
  fi
  left=$(find "$work"/start-* -name 'quorvane-*.lock' 2>/dev/null)
  [ -z "$left" ] && ok "a missing TMPDIR: no lock file in the folders the copies were started from" \
    || fail "a missing TMPDIR: lock files where the copies were started: $left"
  [ -e "$missing" ] && fail "a missing TMPDIR: the folder $missing was made"
  desktop_end "$first"
else
  skip "no Japanese font here: a second copy's box would come after the font's"
fi

cat "$work"/{folder,font,first,second}.err >"$work/game.err" 2>/dev/null
checks_done
