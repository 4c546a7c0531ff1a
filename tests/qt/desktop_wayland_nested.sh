#!/usr/bin/env bash
# The desktop program in a Wayland session, through XWayland: the
# compositor of DESKTOP_WAYLAND (weston, the default; mutter; kwin, that is
# kwin_wayland) runs nested in a window of a virtual X screen (Xvfb), so
# that xdotool on that screen is the player's own mouse and keyboard, and a
# picture of it shows what the compositor made of the game's windows.
# Beside the game an xterm on XWayland, which the player clicked into and
# types into all along:
#   - while the game opens its title, the stage and the bar, list windows,
#     and turns always-on-top off and on, no game window has the keyboard
#     (looked at every 50 ms), and every key typed reaches the xterm
#   - the stage stands on the bar, and stays there while the heroine walks
#   - where the stage shows no figure, the screen shows the desktop that was
#     there before the game started: no band, no copy of a figure drawn before
#   - a right click on the heroine, where the screen shows her, opens her menu
# The pictures and logs stay in $DESKTOP_WAYLAND_KEEP when that is set.
#   desktop_wayland_nested.sh QUORVANE
set -uo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
compositor="${DESKTOP_WAYLAND:-weston}"
case "$compositor" in
  weston) desktop_need weston Xwayland ;;
  mutter) desktop_need mutter Xwayland dbus-run-session ;;
  kwin) desktop_need kwin_wayland Xwayland dbus-run-session ;;
  *) echo "unknown compositor $compositor (weston, mutter or kwin)"; exit 2 ;;
esac
desktop_need Xvfb xdotool xprop xwininfo xterm import convert compare setsid
keep="${DESKTOP_WAYLAND_KEEP:-}"
[ -n "$keep" ] && mkdir -p "$keep"
mkdir -p "$work/runtime" "$work/tmp" "$work/game" "$work/config" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY
width=1920 height=1080

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
finish() {
  grep -qE 'Sanitizer|runtime error' "$work/game.err" 2>/dev/null && { fail "the program reported an error"; tail -30 "$work/game.err"; }
  if [ -n "$keep" ]; then cp "$work"/*.png "$work"/*.log "$work"/game.* "$keep"/ 2>/dev/null; fi
  echo "$failures failed"
  [ "$failures" = 0 ]
  exit
}

# The player's screen, with nothing on it but the compositor's window.
Xvfb -displayfd 9 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 9>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
outer=":$(head -1 "$work/display")"
for _ in $(seq 50); do DISPLAY=$outer xprop -root >/dev/null 2>&1 && break; sleep 0.1; done

# The compositor, and the display of the XWayland it starts.
socket="quorvane-wayland-$$"
# The session's own program, for mutter and kwin: it tells the display of
# their XWayland (and its key) and lasts as long as the test's folder.
cat >"$work/session" <<EOF
#!/bin/sh
echo "\$DISPLAY \$XAUTHORITY" >"$work/inner"
while [ -d "$work" ]; do sleep 1; done
EOF
chmod +x "$work/session"
case "$compositor" in
  weston)
    DISPLAY=$outer setsid weston --backend=x11-backend.so --xwayland --socket="$socket" \
      --width="$width" --height="$height" --idle-time=0 --log="$work/compositor.log" >/dev/null 2>&1 &
    pids+=(-$!) ;;
  mutter)
    # A command of its session tells the display its XWayland has.
    DISPLAY=$outer MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x$height" LIBGL_ALWAYS_SOFTWARE=1 setsid dbus-run-session -- \
      mutter --nested --wayland --wayland-display="$socket" -- "$work/session" \
      >"$work/compositor.log" 2>&1 &
    pids+=(-$!) ;;
  kwin)
    # A program with file capabilities does not start where the session
    # may not grant them (a container): a copy of it has none.
    kwin=$(command -v kwin_wayland)
    if ! "$kwin" --version >/dev/null 2>&1; then cp "$kwin" "$work/kwin_wayland" && kwin="$work/kwin_wayland"; fi
    DISPLAY=$outer LIBGL_ALWAYS_SOFTWARE=1 setsid dbus-run-session -- "$kwin" --x11-display "$outer" --xwayland \
      --socket "$socket" --width "$width" --height "$height" "$work/session" >"$work/compositor.log" 2>&1 &
    pids+=(-$!) ;;
esac
inner=""
for _ in $(seq 300); do
  if [ "$compositor" = weston ]; then
    inner=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/compositor.log" 2>/dev/null | head -1)
  else
    read -r inner auth <"$work/inner" 2>/dev/null && [ -n "${auth:-}" ] && export XAUTHORITY="$auth"
  fi
  [ -n "$inner" ] && DISPLAY=$inner xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
DISPLAY=$inner xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
  || { echo "$compositor started no XWayland with a window manager"; tail -30 "$work/compositor.log"; exit 1; }
export DISPLAY="$inner" WAYLAND_DISPLAY="$socket"
# Where the compositor's window stands on the player's screen: the place of
# a point of XWayland's screen there.
read -r ox oy < <(DISPLAY=$outer xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r w; do
  DISPLAY=$outer xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF}
    /Height:/{h=$NF} /Map State: IsViewable/{v=1} END{if (v) print w * h, x, y}'
done | sort -n | tail -1 | cut -d' ' -f2-)
echo "$compositor: XWayland on $inner, its screen at $ox,$oy of $outer"
outer_do() { DISPLAY=$outer xdotool "$@"; }
# Let the compositor settle (its panel, its background) before the picture.
sleep 3

# The player's xterm: every byte typed into it lands in a file.
xterm -name quorvane-player -title "the player's xterm" -geometry 80x12+300+150 \
  -e sh -c 'stty -icanon -echo; exec cat >"$0"' "$work/typed" >/dev/null 2>&1 &
pids+=($!)
term=""
for _ in $(seq 100); do term=$(xdotool search --onlyvisible --name "^the player's xterm\$" 2>/dev/null | head -1); [ -n "$term" ] && break; sleep 0.1; done
[ -n "$term" ] || { echo "the xterm did not show"; exit 1; }
sleep 1
place() {  # X Y WIDTH HEIGHT of a window, as xwininfo reads them (XWayland's screen)
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{printf "%d %d %d %d\n", x, y, w, h}'
}
read -r tx ty tw th < <(place "$term")
outer_do mousemove $((ox + tx + tw / 2)) $((oy + ty + th / 2)) click 1
focus_of() { xdotool getwindowfocus 2>/dev/null || echo 0; }
for _ in $(seq 50); do [ "$(focus_of)" = "$term" ] && break; sleep 0.1; done
[ "$(focus_of)" = "$term" ] || { echo "a click into the xterm did not give it the keyboard ($(focus_of), not $term)"; exit 1; }
outer_do type --delay 30 "xkjlu"
for _ in $(seq 30); do [ "$(stat -c %s "$work/typed" 2>/dev/null)" = 5 ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/typed" 2>/dev/null)" = 5 ] || { echo "keys typed into the xterm did not arrive"; exit 1; }
# Out of the way of the figures, for the pictures.
outer_do mousemove $((ox + tx + tw / 2)) $((oy + ty + 5))
sleep 0.5
DISPLAY=$outer import -window root "$work/before.png"

# The game: the title, the opening to the shop, two list windows, always on
# top off and on; then the heroine walks about the shop while its state is
# read out.
{
  printf 'seed 7\nstart\necho title\nwait 3000\nclick frmOpen.cmdStart\nwait 10\nset StoryNo 27\nkey G\n'
  cat <<'EOF'
expect bar イザベラ：さて、何をしようかしら
echo shop
wait 1000
key 1 +Shift
wait 2000
key 1 +Shift
wait 500
key 5 +Shift
wait 2000
key 5 +Shift
wait 500
key F
wait 2000
key F
wait 2000
echo done
EOF
  printf 'get frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget HeroX\necho .\nwait 250\n%.0s' $(seq 2400)
} >"$work/run.sim"
(cd "$work/game" && TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
   exec "$quorvane" --script "$work/run.sim" >"$work/game.out" 2>"$work/game.err") &
game=$!
pids+=($game)
seen() { grep -q "^$1\$" "$work/game.out" 2>/dev/null; }
value() { grep "^$1 = " "$work/game.out" 2>/dev/null | tail -1 | sed "s/^$1 = //"; }

# Who has the keyboard, every 50 ms, and the game's windows, while the
# player types on.
: >"$work/watching"
(
  while [ -e "$work/watching" ]; do
    active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
    echo "$(xdotool getwindowfocus 2>/dev/null || echo 0) $((${active:-0}))"
    sleep 0.05
  done
) >"$work/focus.log" 2>/dev/null &
watcher=$!
pids+=($watcher)
(
  while [ -e "$work/watching" ]; do xdotool search --pid "$game" 2>/dev/null; sleep 0.2; done
) >"$work/game-windows" 2>/dev/null &
lister=$!
pids+=($lister)
(
  while [ -e "$work/watching" ]; do outer_do type --delay 40 "xkjlu" && echo -n xkjlu >>"$work/sent"; done
) &
typist=$!
pids+=($typist)
for line in title shop done; do
  for _ in $(seq 900); do seen "$line" && break; kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  seen "$line" || { fail "the game did not get to \"$line\""; rm -f "$work/watching"; cat "$work/game.err"; finish; }
done
sleep 1
rm -f "$work/watching"
wait "$watcher" "$lister" "$typist" 2>/dev/null
sleep 1
sent=$(($(stat -c %s "$work/sent" 2>/dev/null || echo 0) + 5))
got=$(stat -c %s "$work/typed" 2>/dev/null || echo 0)
sort -u "$work/game-windows" | awk '{printf "%d\n", $1}' >"$work/game-ids"
# A look is the focus and the active window, in decimal.
awk 'NR == FNR { game[$1] = 1; next } { if ($1 in game || $2 in game) taken++; looks++ }
  END { printf "%d %d\n", looks, taken }' "$work/game-ids" "$work/focus.log" >"$work/looks"
read -r looks taken <"$work/looks"
[ "$looks" -gt 20 ] && [ "$taken" = 0 ] && ok "the xterm kept the keyboard while the game opened its windows ($looks looks)" \
  || fail "a game window had the keyboard in $taken of $looks looks"
[ "$got" = "$sent" ] && ok "all $sent bytes typed reached the xterm" || fail "of $sent bytes typed, $got reached the xterm"

# The bar and the stage, as the screen has them, against the game's record.
stage_place() {  # the stage: the game's widest mapped window that is not the bar
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    read -r x y w_ h < <(place "$w")
    [ "$h" -gt 20 ] && echo "$((w_ * h)) $x $y $w_ $h $w"
  done | sort -n | tail -1 | cut -d' ' -f2-
}
bar_x=$(($(value frmUnderMes.Left) / 15)) bar_y=$(($(value frmUnderMes.Top) / 15))
drift=""
for i in $(seq 10); do
  read -r sx sy sw sh stage < <(stage_place)
  [ -n "${stage:-}" ] || { drift="no stage window"; break; }
  now_y=$(($(value frmUnderMes.Top) / 15))
  if [ "$sx" != "$bar_x" ] || [ $((sy + sh)) -le "$now_y" ] || [ $((sy + sh)) -gt $((now_y + 13)) ] || [ "$now_y" != "$bar_y" ]; then
    drift="the stage at $sx,$sy (${sw}x$sh), the bar at $bar_x,$now_y (first at $bar_y)"
    break
  fi
  sleep 1
done
[ -z "$drift" ] && ok "the stage stands on the bar at $bar_x,$bar_y and stays there while the heroine walks" || fail "$drift"

# The stage's see-through rows on the screen: the desktop that was there
# before, except in the box of the figures the stage shows now (its window
# shape's extents). The opening's walk went before: a copy of a figure
# drawn then, or a band, shows outside the box.
DISPLAY=$outer import -window root "$work/after.png"
read -r sx sy sw sh stage < <(stage_place)
if [ -n "${stage:-}" ]; then
  # Its rows above the bar (the last reaches into the bar).
  rows=$((bar_y - sy < sh ? bar_y - sy : sh))
  band="${sw}x$rows+$((ox + sx))+$((oy + sy))"
  figures=$(xwininfo -shape -id "$stage" | sed -n 's/.*Window shape extents: *\([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\).*/\3,\4 \1 \2/p')
  read -r at fw fh <<<"${figures:-0,0 0 0}"
  hide="rectangle $at $((${at%,*} + fw - 1)),$((${at#*,} + fh - 1))"
  for shot in before after; do
    convert "$work/$shot.png" -crop "$band" +repage -fill black -draw "$hide" "$work/band-$shot.png"
  done
  changed=$(compare -metric AE -fuzz 8% "$work/band-before.png" "$work/band-after.png" "$work/band-diff.png" 2>&1 | cut -d' ' -f1)
  [ "${changed%.*}" -le 20 ] \
    && ok "the stage's rows show the desktop around its figures (${fw}x$fh at $at)" \
    || fail "around the stage's figures (${fw}x$fh at $at) $changed of $((sw * rows)) pixels of its rows are not the desktop's"
else
  fail "no stage window to look at"
fi

# A right click on the heroine where the screen shows her: her menu.
hero_x=$(($(value HeroX) / 15 + 17))
outer_do mousemove $((ox + sx + hero_x)) $((oy + bar_y - 12))
sleep 0.3
outer_do click 3
popup && ok "a right click on the heroine opened her menu" || fail "a right click on the heroine at $((sx + hero_x)),$((bar_y - 12)) opened no menu"
DISPLAY=$outer import -window root "$work/menu.png"
outer_do key Escape
sleep 1

# A click on the bar, away from its words: now the game has the keyboard,
# and the bar stays where the game has it while the window manager takes
# it over.
outer_do mousemove $((ox + bar_x + 1900)) $((oy + bar_y + 6)) click 1
sleep 3
focus=$(xdotool getwindowfocus 2>/dev/null || echo 0)
xdotool search --pid "$game" 2>/dev/null | grep -qx "$focus" && ok "a click on the bar gave the game the keyboard" \
  || fail "after a click on the bar the keyboard is with $focus, no game window"
moved=""
for _ in $(seq 5); do
  bar=""
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    read -r x y w_ h < <(place "$w")
    [ "$h" -le 20 ] && [ "$w_" -gt 200 ] && bar="$x $y"
  done
  now="$(($(value frmUnderMes.Left) / 15)) $(($(value frmUnderMes.Top) / 15))"
  [ "$bar" = "$bar_x $bar_y" ] && [ "$now" = "$bar_x $bar_y" ] || { moved="the bar at ${bar:-nowhere}, the game's record $now, first $bar_x $bar_y"; break; }
  sleep 1
done
[ -z "$moved" ] && ok "the bar stays at $bar_x,$bar_y after the click" || fail "$moved"
finish
