#!/usr/bin/env bash
# What a player who starts the game from the desktop's menu (and reads no
# standard error) sees as it starts: the real program, started without a
# script, under a window manager (DESKTOP_WM, openbox by default, see
# desktop_lib.sh) with a taskbar, answered with the player's own keyboard.
# The title has the keyboard as it opens, with no click: Enter and Esc act
# at once.
#   1. A folder for its files that cannot be made (XDG_DATA_HOME under a
#      plain file), under ja_JP.UTF-8: a message window that has the
#      keyboard as it opens; Enter answers it and the program ends with 2.
#      Standard error says it too, with the reason in English.
#   2. No font for Japanese (fontconfig sees DejaVu alone): a message window
#      likewise; after Enter the game goes on to its title, which has the
#      keyboard: Esc ends the program with 0.
#   3. A temporary folder that takes no lock (TMPDIR /proc; or TMPDIR
#      missing and XDG_RUNTIME_DIR /proc): a lone copy comes to its title,
#      which has the keyboard, and holds the lock in the next folder that
#      takes it. Enter at the title starts the game. A second copy, started
#      from another folder, is refused in a box that has the keyboard and
#      stands on the taskbar; Enter ends it with 1, the first plays on, and
#      neither leaves a lock file where it was started.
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

# The game's title, once shown: a window of the game's of a box's size (not
# the bar, the stage or a dialog); its id in $title, empty when none showed
# (thirty seconds at most).
is_title() { ! is_dialog "$1" && sized 50 800 "$1"; }
await_title() {
  title=""
  for _ in $(seq 300); do
    title=$(game_windows_passing is_title | head -1)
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

# The check that the title the player has just started has the keyboard,
# with no click: the window manager's active window.
#   title_has_keyboard WHAT
title_has_keyboard() {
  if within 5 eval '[ "$(active_window)" = "$title" ]'; then ok "$1: the title has the keyboard as it opens"
  else fail "$1: the title does not have the keyboard (the active window is $(active_window), the title $title)"; fi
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

# 1. A data folder under a plain file, in a Japanese locale where the
# machine can make one: the C library would give its reason in Japanese.
if [ -n "$japanese" ]; then
  : >"$work/plain-file"
  japanese_locale=()
  mkdir -p "$work/locales"
  if localedef -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8" >/dev/null 2>&1; then
    japanese_locale=(LOCPATH="$work/locales" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
  else
    skip "localedef could not make ja_JP.UTF-8 (package locales): the folder's reason is read in the C locale"
  fi
  start_in folder "$work/start-folder" XDG_DATA_HOME="$work/plain-file/data" TMPDIR="$work" "${japanese_locale[@]}"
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
  said_on_stderr "an unusable folder" folder "^quorvane: cannot use the folder $work/plain-file/data/quorvane: Not a directory$"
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
      title_has_keyboard "no Japanese font"
      player_key Escape
      ended
      [ "$status" = 0 ] && ok "no Japanese font: Esc at the title ended the program with 0" \
        || fail "no Japanese font: after Esc at the title the program's status is $status"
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

# 3. Two copies started from two folders, their temporary folder one that
# takes no lock: the lock lies in the next folder that takes it.
#   two_copies KEY WHAT LOCK_FOLDER ENTER VAR=VALUE...
# KEY names its files, WHAT says the case; LOCK_FOLDER is where the lock must lie; with ENTER
# "enter" the first copy's game is started from its title before the second
# copy comes.
lock_name="quorvane-${USER:-player}.lock"
two_copies() {
  local key="$1" what="$2" lock_folder="$3" enter="$4"
  shift 4
  start_in "first-$key" "$work/start-first-$key" "$@"
  local first=$game
  await_title
  if [ -z "$title" ]; then
    fail "$what: the first copy showed no title"
    shot "first-copy-$key"
    cat "$work/first-$key.err"
    desktop_end "$first"
    return
  fi
  ok "$what: the first copy shows its title"
  title_has_keyboard "$what"
  [ -e "$lock_folder/$lock_name" ] && ok "$what: the lock lies in $lock_folder" \
    || fail "$what: no lock in $lock_folder (lock files: $(find "$work" /proc -maxdepth 3 -name "$lock_name" 2>/dev/null | tr '\n' ' '))"
  if [ "$enter" = enter ]; then
    player_key Return
    if within 20 eval '! xwininfo -id "$title" 2>/dev/null | grep -q IsViewable' && alive; then
      ok "$what: Enter at the title started the game"
    else
      fail "$what: after Enter the title still shows (alive: $(alive && echo yes || echo no))"
    fi
  fi
  # Started from the desktop's menu, which the player opens with a click on
  # the desktop: the first copy hands the keyboard on no more.
  player_click 640 100
  start_in "second-$key" "$work/start-second-$key" "$@"
  if await_box; then
    shot "refusal-$key"
    box_answerable "$what, the refused second copy"
    player_key Return
    ended
    [ "$status" = 1 ] && ok "$what, the refused second copy: Enter ended it with 1" \
      || fail "$what, the refused second copy: after Enter its status is $status"
  else
    fail "$what: the second copy was not refused (alive: $(alive && echo yes || echo no))"
    desktop_end "$game"
  fi
  game=$first
  alive && ok "$what: the first copy plays on" || fail "$what: the first copy ended"
  local left
  left=$(find "$work"/start-*-"$key" -name 'quorvane-*.lock' 2>/dev/null)
  [ -z "$left" ] && ok "$what: no lock file in the folders the copies were started from" \
    || fail "$what: lock files where the copies were started: $left"
  desktop_end "$first"
  wait "$first" 2>/dev/null
}

if [ -n "$japanese" ]; then
  two_copies proc "TMPDIR /proc" "$XDG_RUNTIME_DIR" enter TMPDIR=/proc
  missing="$work/no-such-folder"
  two_copies runtime-proc "TMPDIR missing, XDG_RUNTIME_DIR /proc" "$XDG_DATA_HOME/quorvane" stay \
    TMPDIR="$missing" XDG_RUNTIME_DIR=/proc
  [ -e "$missing" ] && fail "a missing TMPDIR: the folder $missing was made"
else
  skip "no Japanese font here: a second copy's box would come after the font's"
fi

cat "$work"/{folder,font,first-*,second-*}.err >"$work/game.err" 2>/dev/null
checks_done
