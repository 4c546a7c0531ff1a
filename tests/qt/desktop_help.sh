#!/usr/bin/env bash
# The help, Shift+H after a click on the bar, under openbox on a desktop
# whose registrations are the test's own (none of the machine's programs):
#   own-window  no browser for HTML, only a terminal editor registered for
#               it (as vim registers itself) and a text editor chosen as the
#               default: the game's own help window shows, titled as the
#               help, with the keyboard; a second Shift+H brings the same
#               window forward; Esc closes it and the game plays on. No
#               editor or terminal is started and nothing is printed.
#   browser     a browser registered for HTML besides the editors: it gets
#               the help, and no window of the game's own opens.
#   unasked     as own-window, the help opened by the game's script while
#               another program has the keyboard: the help window shows and
#               leaves the keyboard there until the player clicks it.
#   over-lists  as own-window, the help asked for over the list windows:
#               the status page and its tab frame open, the game's windows
#               kept above another program the player turned to, then the
#               catalogue opened from the keyboard in the status page's
#               place. The help window comes up above every game window it
#               covers, the tab frame and the list window below it alike;
#               and stays so while the player is in the other program again.
#   desktop_help.sh QUORVANE own-window|browser|unasked|over-lists
set -euo pipefail
quorvane="$(realpath "$1")"
mode="$2"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo wmctrl xev import
desktop_start 1280x800
# Pictures of what the checks saw stay in $DESKTOP_HELP_SHOTS when that is set.
shots="${DESKTOP_HELP_SHOTS:-}"
[ -z "$shots" ] || mkdir -p "$shots"

help_file="$(dirname "$quorvane")/Help.html"
title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$help_file")
[ -n "$title" ] || { echo "no title in $help_file"; exit 1; }

# The desktop's registrations: the test's folders only. Every program the
# help could be handed to (an editor, a terminal, the browser) notes that
# it was started; the terminals stand first on the PATH.
mkdir -p "$work/bin" "$work/share/applications" "$work/config-dirs"
export XDG_DATA_DIRS="$work/share" XDG_CONFIG_DIRS="$work/config-dirs"
unset XDG_CURRENT_DESKTOP
for program in editor terminal browser; do
  printf '#!/bin/sh\necho "$1" >>"%s"\n' "$work/started.$program" >"$work/bin/$program"
  chmod +x "$work/bin/$program"
done
for terminal in x-terminal-emulator xterm uxterm vim; do ln -s terminal "$work/bin/$terminal"; done
export PATH="$work/bin:$PATH"
entry() {  # entry ID EXEC MIMETYPES [LINE]
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nMimeType=%s\n%s\n' "${1%.desktop}" "$2" "$3" "${4:-}" \
    >"$work/share/applications/$1"
}
entry vim.desktop "$work/bin/editor %F" "text/plain;text/html;" Terminal=true
entry textedit.desktop "$work/bin/editor %f" "text/plain;"
[ "$mode" = browser ] && entry browser.desktop "$work/bin/browser %u" "text/html;application/xhtml+xml;"
printf '[Default Applications]\ntext/html=textedit.desktop;vim.desktop;\n' >"$XDG_CONFIG_HOME/mimeapps.list"

# The game in the shop, waiting for the player (the opening clicked through);
# or at the title, which opens the help by itself a while later.
if [ "$mode" = unasked ]; then
  printf 'seed 7\nstart\necho ready\nwait 5000\nclick frmOpen.cmdHelp\nwait 120000\n' >"$work/run.sim"
else {
  script_through_opening
  printf 'wait 1000\nget frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\n'
  printf 'echo ready\nwait 120000\n'
} >"$work/run.sim"; fi
game_start
await_line ready 30 || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
sleep 0.5
# The middle of the bar, where the player clicks it.
if [ "$mode" != unasked ]; then
  bar_place
  bar_x=$((bar_x + bar_w / 2)) bar_y=$((bar_y + bar_h / 2))
fi

# The game's visible windows titled as the help.
help_windows() {
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] && echo "$w"
  done
  return 0
}
# The player clicks the bar, which gives the game the keyboard, and types Shift+H.
ask_help() {
  xdotool mousemove "$bar_x" "$bar_y" click 1
  sleep 0.5
  xdotool key shift+h
}
# What the game prints from here on is the help's.
printed=$(stat -c %s "$work/game.err")

# Until the game's help window shows (ten seconds at most): in $shown.
help_shown() {
  for _ in $(seq 100); do [ -n "$(help_windows)" ] && break; sleep 0.1; done
  shown=$(help_windows)
  [ -n "$shown" ] || fail "no help window titled '$title' showed"
  [ -n "$shown" ]
}

if [ "$mode" = unasked ]; then
  other_program 600x300+40+40
  [ "$(active_window)" = "$other" ] || { echo "the other program did not get the keyboard"; exit 1; }
  if help_shown; then
    ok "the help window showed"
    sleep 1.5
    [ "$(active_window)" = "$other" ] && ok "the keyboard stayed with the other program" \
      || fail "the help window took the keyboard from the other program (active $(active_window))"
    eval "$(xdotool getwindowgeometry --shell "$shown" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    for _ in $(seq 30); do [ "$(active_window)" = "$shown" ] && break; sleep 0.1; done
    [ "$(active_window)" = "$shown" ] && ok "the player's click gives it the keyboard" \
      || fail "a click on the help window left the keyboard elsewhere (active $(active_window))"
  fi
elif [ "$mode" = over-lists ]; then
  # The status page and its frame; then the player turns to another program,
  # and the game keeps its windows above it.
  xdotool mousemove "$bar_x" "$bar_y" click 1
  sleep 0.5
  xdotool key shift+1
  sleep 1
  other_program 400x200+800+40
  frame_above() {
    for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
      xprop -id "$w" WM_NAME _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE && return 0
    done
    return 1
  }
  within 10 frame_above || fail "the game kept none of its windows above the other program"
  sleep 1.5
  # Back in the game: the catalogue, a window made anew, in the status page's place.
  xdotool mousemove "$bar_x" "$bar_y" click 1
  sleep 0.5
  xdotool key shift+3
  sleep 1.5
  xdotool key shift+h
  if help_shown; then
    ok "the game's own help window showed"
    sleep 1
    # Over the list windows, where a player drags it to read beside them.
    xdotool windowmove "$shown" 0 0
    sleep 1
    # Every game window the help window covers stands below it.
    help_over_all() {
      local when="$1" help_place below=0 above=""
      window_place "$shown"
      help_place=$(stack_place "$shown")
      while read -r id x y w h; do
        [ "$id" = "$shown" ] && continue
        [ "$x" -lt $((X + WIDTH)) ] && [ $((x + w)) -gt "$X" ] && [ "$y" -lt $((Y + HEIGHT)) ] && [ $((y + h)) -gt "$Y" ] || continue
        if [ "$(stack_place "$id")" -gt "$help_place" ]; then below=$((below + 1))
        else above="$above $id($x,$y ${w}x$h)"; fi
      done < <(game_windows)
      shot "$when"
      if [ -z "$above" ] && [ "$below" -ge 2 ]; then ok "$when: the help window stands above the $below game windows it covers"
      elif [ -z "$above" ]; then fail "$when: the help window covers only $below game windows: the list windows are not under it"
      else fail "$when: game windows stand above the help window:$above"; fi
    }
    help_over_all "asked for over the list windows"
    # The player turns to the other program, and the game keeps its windows above it.
    xdotool windowactivate --sync "$other" 2>/dev/null || true
    sleep 3
    help_over_all "the player in another program"
  fi
elif [ "$mode" = own-window ]; then
  ask_help
  if help_shown; then
    ok "the game's own help window showed, titled '$title'"
    xprop -id "$shown" WM_CLASS | grep -q '"quorvane"' && ok "it is the game's window ($(xprop -id "$shown" WM_CLASS))" \
      || fail "the help window's class is $(xprop -id "$shown" WM_CLASS)"
    for _ in $(seq 30); do [ "$(active_window)" = "$shown" ] && break; sleep 0.1; done
    [ "$(active_window)" = "$shown" ] && ok "it has the keyboard" || fail "the keyboard is not in the help window"
    [ "$(xprop -id "$shown" _NET_FRAME_EXTENTS | sed 's/.*= //')" != "0, 0, 0, 0" ] &&
      ok "the window manager frames it" || fail "the help window has no frame"
    # The click on the bar takes the keyboard from it; the second Shift+H
    # brings the same window forward.
    ask_help
    for _ in $(seq 30); do [ "$(active_window)" = "$shown" ] && break; sleep 0.1; done
    again=$(help_windows)
    [ "$again" = "$shown" ] && ok "a second Shift+H shows the same window" \
      || fail "a second Shift+H left the help windows '$again' (the first was $shown)"
    if [ "$(active_window)" = "$shown" ]; then
      ok "a second Shift+H brings it forward"
      xdotool key Escape
      for _ in $(seq 50); do [ -z "$(help_windows)" ] && break; sleep 0.1; done
      [ -z "$(help_windows)" ] && ok "Esc closes the help window" || fail "the help window stayed after Esc"
      sleep 0.5
      kill -0 "$game" 2>/dev/null && ok "the game plays on" || fail "Esc in the help window ended the game"
      # Once more, closed from its frame's close button (as the window manager asks).
      ask_help
      for _ in $(seq 100); do [ -n "$(help_windows)" ] && break; sleep 0.1; done
      reopened=$(help_windows)
      if [ -n "$reopened" ]; then
        wmctrl -i -c "$reopened"
        for _ in $(seq 50); do [ -z "$(help_windows)" ] && break; sleep 0.1; done
        [ -z "$(help_windows)" ] && ok "the help shows again and closes from its frame"           || fail "the help window stayed after the window manager closed it"
        kill -0 "$game" 2>/dev/null || fail "closing the help window ended the game"
      else
        fail "Shift+H after Esc showed no help window"
      fi
    else
      fail "a second Shift+H did not bring the help window forward (active $(active_window))"
    fi
  fi
else
  ask_help
  for _ in $(seq 100); do [ -s "$work/started.browser" ] && break; sleep 0.1; done
  url="file://$help_file"
  if [ "$(cat "$work/started.browser" 2>/dev/null)" = "$url" ]; then ok "the browser got the help ($url)"
  else fail "the browser got '$(cat "$work/started.browser" 2>/dev/null)', not $url"; fi
  sleep 1
  [ -z "$(help_windows)" ] && ok "no window of the game's own opened" || fail "the game opened its own help window too"
fi

for program in editor terminal; do
  [ -e "$work/started.$program" ] && fail "the help started the $program: $(cat "$work/started.$program")"
done
after=$(tail -c +$((printed + 1)) "$work/game.err")
[ -z "$after" ] && ok "nothing printed" || fail "the game printed: $after"

checks_done
