#!/usr/bin/env bash
# The game on a tiling window manager (DESKTOP_WM=i3 or sway, its packaged
# config and its bar), beside an xterm the window manager has given the
# whole screen, as a player of one meets it. No window of the game's becomes a
# tile: each stands where the game put it, at its own size, and the xterm
# keeps the whole screen, at each step:
#   1. the game started from the xterm, without a script: the title in the
#      middle of the screen (sway's: of the area below its bar), with the
#      keyboard; Enter starts the game, and the bar, which then takes the
#      keyboard, stands across the screen's foot, a line high;
#   2. a game in the shop, the bar on i3's bar (at the screen's foot under
#      sway, whose bar is at the top): the bar clicked (under i3 made anew
#      as a window of the window manager's), then the xterm clicked, which
#      takes the keyboard, then the bar again; the status page (Shift+1) and its tab frame, the
#      page clicked, then closed; 看板へ from the heroine's menu, after
#      which the stage spans the screen over the bar and the next key
#      reaches the game; the quit question's bar (終了 from the menu key's
#      menu) over the bar, answered N. A click leaves every game window
#      where it was and as large;
#   3. under i3, restarted in place (once while the xterm has the keyboard,
#      once while the bar has it) and reloaded: after each the heroine is
#      drawn over the xterm as before, and every game window stands where it
#      stood;
#   4. under sway, the window that hands the game the keyboard: once it has
#      handed the game the keyboard on workspace 1, a click on the bar on
#      workspace 2 gives the game the keyboard and leaves the player on
#      workspace 2; after sway reloads its config it is off the screen (a
#      click in the middle of the screen reaches the xterm);
#   5. under sway, a Wayland terminal beside it: typed into, then the bar
#      clicked (the game has the keyboard), then the terminal clicked, which
#      takes the keyboard back, twice;
#   6. under i3, the help in the game's own window (the desktop knows no
#      browser for HTML): framed by the window manager and closed by it, and
#      shown again by Shift+H.
# The keyboard is the X input focus: under sway the game's windows take it
# through a window of the game's that sway focuses (X11FocusProxy.h), which
# is none of the windows whose places are checked.
#   desktop_tiling.sh QUORVANE
set -euo pipefail
quorvane="$(realpath "$1")"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo xterm wmctrl
desktop_start 1280x800
# Pictures of what the checks saw stay in $DESKTOP_TILING_SHOTS when that is set.
shots="${DESKTOP_TILING_SHOTS:-}"
[ -z "$shots" ] || mkdir -p "$shots"
set +e

# No browser for HTML: the desktop's registrations are the test's own, and none.
mkdir -p "$work/share/applications" "$work/config-dirs"
export XDG_DATA_DIRS="$work/share" XDG_CONFIG_DIRS="$work/config-dirs"
unset XDG_CURRENT_DESKTOP

# The xterm, a tile of the whole screen (less the window manager's bar).
player_xterm
sleep 0.5
window_place "$term"
whole="$X,$Y ${WIDTH}x$HEIGHT"
[ "$WIDTH" -ge 1200 ] && [ "$HEIGHT" -ge 700 ] || { echo "the xterm is no tile of the whole screen: $whole"; exit 1; }
# A new tile beside it would have taken half of it.
xterm_whole() {
  local X Y WIDTH HEIGHT
  window_place "$term"
  [ "$X,$Y ${WIDTH}x$HEIGHT" = "$whole" ] && ok "$1: the xterm keeps the whole screen" \
    || { fail "$1: the xterm is $X,$Y ${WIDTH}x$HEIGHT, no longer $whole"; shot "xterm-$1"; }
}
pid_of() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; }
focus_window() { xdotool getwindowfocus 2>/dev/null || echo 0; }
game_has_keyboard() { local f; f=$(focus_window); [ "${f:-0}" != 0 ] && [ "$(pid_of "$f")" = "$game" ]; }
# The places and sizes of the game's shown windows, sorted: X,Y WxH a line.
places() {
  game_places | while read -r w x y width height; do
    xprop -id "$w" WM_NAME 2>/dev/null | grep -q '"quorvane-keyboard"' || echo "$x,$y ${width}x$height"
  done | sort
}
# After the player's click: every game window where it was, as large.
kept_places() {  # kept_places WHEN BEFORE
  local after
  sleep 1
  after=$(places)
  [ "$after" = "$2" ] && ok "$1: every game window stands where it stood, as large" \
    || { fail "$1: the game's windows moved or changed size: before $(echo $2), after $(echo $after)"; shot "places-$1"; }
}

# 1. Started from the xterm as a player starts it, no script.
mkdir -p "$work/game" "$work/tmp"
(cd "$work/game" && exec env TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
   "$quorvane" >"$work/game.out" 2>"$work/game.err") &
game=$!
pids+=($game)
await_title || { fail "the game showed no title"; cat "$work/game.err"; checks_done; exit 1; }
sleep 1
window_place "$title"
shot title
# In the middle of the screen, as the game puts it (its form's middle, a
# pixel or two off the window's); sway floats it in the middle of the area
# below its bar (its workspace).
middle_y=400
if [ "$desktop_wm" = sway ]; then
  middle_y=$(swaymsg -t get_workspaces -r | python3 -c 'import json, sys
r = [w for w in json.load(sys.stdin) if w["focused"]][0]["rect"]
print(r["y"] + r["height"] // 2)')
fi
[ $((X + WIDTH / 2 - 640)) -ge -3 ] && [ $((X + WIDTH / 2 - 640)) -le 3 ] &&
  [ $((Y + HEIGHT / 2 - middle_y)) -ge -3 ] && [ $((Y + HEIGHT / 2 - middle_y)) -le 3 ] &&
  ok "the title stands in the middle of the screen ($X,$Y ${WIDTH}x$HEIGHT)" ||
  fail "the title stands at $X,$Y ${WIDTH}x$HEIGHT, not in the middle of the screen"
xterm_whole "the title"
within 5 eval '[ "$(active_window)" = "$title" ]' && ok "the title has the keyboard" \
  || fail "the title does not have the keyboard ($(active_window))"
player_key Return
within 30 eval '! xwininfo -id "$title" 2>/dev/null | grep -q IsViewable' && ok "Enter at the title started the game" \
  || fail "after Enter the title still shows"
# The bar: the game's window across the screen, a line high, at its foot.
is_bar() {
  local X Y WIDTH HEIGHT
  window_place "$1"
  [ "$WIDTH" = 1280 ] && [ "$HEIGHT" -lt 40 ] && [ $((Y + HEIGHT)) -le 800 ] && [ $((Y + HEIGHT)) -gt 760 ]
}
within 10 game_has_keyboard || fail "once the title has gone the game does not have the keyboard ($(focus_window))"
sleep 1
shot after-title
game_windows_passing is_bar | grep -qx "$(focus_window)" && ok "the bar has the keyboard, across the screen's foot" \
  || fail "no bar across the screen's foot has the keyboard (the focus window $(focus_window) at $(xdotool getwindowgeometry "$(focus_window)" 2>/dev/null | tr '\n' ' '))"
xterm_whole "the bar after the title"
desktop_end "$game"
wait "$game" 2>/dev/null

# 2. A game in the shop, its state read out.
{
  script_to_shop
  printf 'get frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\necho shop\n'
  printf 'wait 300\nget EventField\nget HeroX\nget frmStatus.Loaded\nget GameEnding\necho .\n%.0s' $(seq 1000)
} >"$work/run.sim"
# The desktop without the game, where the figures are looked for.
screen_picture "$work/desktop.png"
game_start
await_line shop 60 || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
bar_place
# Above i3's bar, a dock with a strut in i3's own frame (i3 publishes no
# work area); sway's, a Wayland client at the top, leaves the foot free.
if [ "$desktop_wm" = sway ]; then
  dock_top=800
else
  dock_top=$(for w in $(xdotool search --onlyvisible --class i3bar 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left Y/ {print $NF}'; done | sort -n | head -1)
fi
[ -n "$dock_top" ] && [ $((bar_y + bar_h)) -le "$dock_top" ] && [ $((bar_y + bar_h)) -ge $((dock_top - 2)) ] &&
  ok "the bar stands on the foot of the work area ($bar_y to $((bar_y + bar_h)), its foot at ${dock_top})" ||
  fail "the bar stands at $bar_y to $((bar_y + bar_h)), not on the foot of the work area at ${dock_top:-(no i3 bar found)}"
sleep 1
before=$(places)
click_bar() { player_click $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2)); }
click_bar
within 5 game_has_keyboard && ok "a click on the bar gave the game the keyboard" \
  || fail "a click on the bar left the keyboard in $(focus_window)"
kept_places "the bar clicked" "$before"
places | grep -qx "$bar_x,$bar_y ${bar_w}x$bar_h" && ok "the bar stands where the game put it ($bar_x,$bar_y ${bar_w}x$bar_h)" \
  || fail "no game window at the bar's place $bar_x,$bar_y ${bar_w}x$bar_h: $(echo $(places))"
xterm_whole "the bar clicked"
# The player clicks the xterm in the middle of the screen and types: the
# xterm has the keyboard (under sway the window that hands the game the
# keyboard, X11FocusProxy.h, is floated there first). Then the bar clicked
# again, for the game's keys.
typed=$(wc -c <"$work/typed")
player_click 640 "$middle_y"
sleep 0.5
player_type q
within 3 eval '[ $(wc -c <"$work/typed") -gt $typed ]' && ! game_has_keyboard \
  && ok "a click on the xterm gave it the keyboard" \
  || fail "after a click on the xterm the keyboard is in $(focus_window) (the xterm got $(($(wc -c <"$work/typed") - typed)) letters)"
click_bar
within 5 game_has_keyboard || fail "a second click on the bar left the keyboard in $(focus_window)"

# The status page and its tab frame; the page clicked, then closed.
shop=$(places)
player_key shift+1
within 5 eval '[ "$(value frmStatus.Loaded)" = -1 ]' || fail "Shift+1 opened no status page"
sleep 1.5
listed=$(places)
page=$(comm -13 <(echo "$shop") <(echo "$listed") | awk -F'[ ,x]' '{print $3 * $4, $1, $2, $3, $4}' | sort -n | tail -1)
if [ -n "$page" ]; then
  read -r _ px py pw ph <<<"$page"
  player_click $((px + pw / 2)) $((py + ph / 2))
  kept_places "the status page clicked" "$listed"
  xterm_whole "the status page clicked"
else
  fail "the status page opened no window of its own: $(echo $listed)"
fi
player_key shift+1
within 5 eval '[ "$(value frmStatus.Loaded)" = 0 ]' || fail "Shift+1 did not close the status page"
sleep 1
[ "$(places)" = "$shop" ] && ok "the status page closed, the game's windows are as they were" \
  || fail "after the status page closed the game's windows are $(echo $(places)), not $(echo $shop)"
xterm_whole "the status page closed"

# 看板へ from the heroine's menu (the menu key's, the choice before 終了),
# under i3: in the nested sway the menu opens, but a click on its choice
# closes it unchosen, as a plain Qt program's menu there (docs/desktops.md).
if [ "$desktop_wm" = i3 ]; then
hero=$(number HeroX)
player_click $((hero / 15 + 17)) $((bar_y - 12))
sleep 0.5
player_key Menu
if menu=$(game_window is_popup); then
  sleep 0.5
  window_place "$menu"
  player_click $((X + WIDTH / 3)) $((Y + HEIGHT - 36))
  if await EventField Board; then
    ok "看板へ from the menu changed the scene"
    sleep 1.5
    shot board
    # The stage: the largest other window that reaches the bar's top.
    read -r stage stage_x stage_y stage_w stage_h < <(game_places | awk -v y="$bar_y" \
      '$3 < y && $3 + $5 >= y && $4 * $5 > best { best = $4 * $5; line = $0 } END { print line }')
    [ -n "$stage" ] && [ "$stage_x" = "$bar_x" ] && [ "$stage_w" = "$bar_w" ] && [ "$stage_h" -lt 200 ] &&
      ok "the stage spans the screen over the bar ($stage_x,$stage_y ${stage_w}x$stage_h)" ||
      fail "the stage stands at ${stage_x:-?},${stage_y:-?} ${stage_w:-?}x${stage_h:-?}, not across the screen over the bar at $bar_y: $(echo $(places))"
    xterm_whole "after the menu's choice"
    typed=$(wc -c <"$work/typed")
    player_key shift+1
    within 5 eval '[ "$(value frmStatus.Loaded)" = -1 ]' && ok "the key after the menu's choice reached the game" \
      || fail "the key after the menu's choice did not reach the game (focus $(focus_window); the xterm got $(($(wc -c <"$work/typed") - typed)) more)"
    player_key shift+1
    within 5 eval '[ "$(value frmStatus.Loaded)" = 0 ]' || fail "Shift+1 did not close the status page"
  else
    fail "看板へ did not change the scene ($(value EventField))"
  fi
else
  fail "the menu key opened no menu"
fi
fi

# The quit question's bar over the bar, answered N.
click_bar
sleep 0.5
player_key Menu
if game_window is_popup >/dev/null; then
  player_key Up Return
  if await GameEnding -1; then
    sleep 1
    shot question
    # Two windows at the bar's place: the bar and the question's.
    [ "$(places | grep -cx "$bar_x,$bar_y ${bar_w}x$bar_h")" = 2 ] && ok "the quit question's bar stands on the bar" \
      || fail "no question's bar at the bar's place: $(echo $(places))"
    xterm_whole "the quit question"
    player_click $((bar_x + bar_w - 4)) $((bar_y + bar_h / 2))
    sleep 0.3
    player_key n
    await GameEnding 0 && ok "N answered the quit question" || fail "N did not answer the quit question"
    xterm_whole "the quit question answered"
  else
    fail "終了 asked no quit question"
  fi
else
  fail "the menu key on the bar opened no menu"
fi

# 3. Under i3, restarted in place and reloaded: the figures are seen over the
# xterm after each as before it, and every game window stands where it stood.
if [ "$desktop_wm" = i3 ]; then
  figures_drawn() {  # figures_drawn: the pixels of the heroine's box that differ from the desktop
    local hx
    hx=$(number HeroX) || return 1
    drawn $((bar_x + hx / 15)) $((bar_y - 33))
  }
  for round in "restarted while the xterm has the keyboard" "restarted while the bar has the keyboard" reloaded; do
    case "$round" in
      *xterm*) click_into "$term" ;;
      *bar*) click_bar; within 5 game_has_keyboard || fail "$round: a click on the bar left the keyboard in $(focus_window)" ;;
    esac
    sleep 1
    kept=$(places)
    seen=$(figures_drawn)
    [ "${seen:-0}" -ge 200 ] || fail "$round: before, the heroine is not drawn over the xterm (${seen:-0} pixels of her box)"
    case "$round" in restarted*) i3-msg restart >/dev/null ;; *) i3-msg reload >/dev/null ;; esac
    if within 5 eval '[ "$(figures_drawn)" -ge 200 ]'; then
      ok "i3 $round: the heroine is drawn over the xterm"
    else
      fail "i3 $round: the heroine is not drawn over the xterm ($(figures_drawn) pixels of her box, $seen before)"
      shot "i3-$round"
    fi
    kept_places "i3 $round" "$kept"
    xterm_whole "i3 $round"
  done
fi

# 4. Under sway, the window that hands the game the keyboard: on another
# workspace a click on the bar (shown on every one) gives the game the
# keyboard there, leaving the player on that workspace; and after sway
# reloads its config it is off the screen again, so that a click in the
# middle of the screen reaches the xterm.
if [ "$desktop_wm" = sway ]; then
  keyboard_window() { xdotool search --name '^quorvane-keyboard$' 2>/dev/null | head -1; }
  workspace() { swaymsg -t get_workspaces -r | python3 -c 'import json, sys
print([w["name"] for w in json.load(sys.stdin) if w["focused"]][0])'; }
  # Off the screen: above its top edge.
  stowed() { local X Y WIDTH HEIGHT; window_place "$(keyboard_window)"; [ -n "$Y" ] && [ $((Y + HEIGHT)) -le 0 ]; }
  # The xterm clicked, then the bar: the window is mapped anew on workspace 1.
  player_click 640 "$middle_y"
  within 5 eval '! game_has_keyboard' || fail "a click on the xterm left the keyboard with the game"
  click_bar
  within 5 game_has_keyboard || fail "a click on the bar on workspace 1 left the keyboard in $(focus_window)"
  within 5 stowed || fail "the keyboard window was not moved off the screen"
  sleep 1
  swaymsg workspace 2 >/dev/null
  sleep 1
  click_bar
  within 5 game_has_keyboard || fail "a click on the bar on workspace 2 left the keyboard in $(focus_window)"
  player_key shift+1
  within 5 eval '[ "$(value frmStatus.Loaded)" = -1 ]' || fail "Shift+1 after the bar's click on workspace 2 did not reach the game"
  player_key shift+1
  within 5 eval '[ "$(value frmStatus.Loaded)" = 0 ]' || fail "Shift+1 did not close the status page on workspace 2"
  [ "$(workspace)" = 2 ] && ok "a click on the bar on workspace 2 left the player there" \
    || fail "a click on the bar on workspace 2 took the player to workspace $(workspace)"
  swaymsg workspace 1 >/dev/null
  sleep 1
  click_bar
  within 5 game_has_keyboard || fail "a click on the bar before sway's reload left the keyboard in $(focus_window)"
  swaymsg reload >/dev/null
  sleep 2
  proxy=$(keyboard_window)
  if [ -n "$proxy" ]; then
    window_place "$proxy"
    [ $((Y + HEIGHT)) -le 0 ] && ok "after sway's reload the keyboard window is off the screen ($X,$Y ${WIDTH}x$HEIGHT)" \
      || { fail "after sway's reload the keyboard window stands at $X,$Y ${WIDTH}x$HEIGHT"; shot keyboard-window-reloaded; }
  fi
  typed=$(wc -c <"$work/typed")
  player_click 640 "$middle_y"
  sleep 0.5
  player_type q
  within 3 eval '[ $(wc -c <"$work/typed") -gt $typed ]' && ! game_has_keyboard \
    && ok "after sway's reload a click in the middle of the screen gave the xterm the keyboard" \
    || fail "after sway's reload a click in the middle of the screen left the keyboard in $(focus_window) (the xterm got $(($(wc -c <"$work/typed") - typed)) letters)"
fi

# 5. Under sway, a Wayland terminal tiled beside the xterm, typed into: a
# click on the bar gives the game the keyboard (Shift+1 opens the status
# page), and a click on the terminal takes it back, twice. sway hands the
# keyboard to the bar at its click without naming another window focused.
if [ "$desktop_wm" = sway ]; then
  printf '#!/bin/sh\nstty -icanon -echo\nexec cat >"%s"\n' "$work/wayland-typed" >"$work/wayland-shell"
  chmod +x "$work/wayland-shell"
  : >"$work/wayland-typed"
  weston-terminal --shell="$work/wayland-shell" >/dev/null 2>&1 &
  pids+=($!)
  wayland_terminal() {
    swaymsg -t get_tree | python3 -c 'import json, sys
def walk(n):
    if n.get("app_id") == "org.freedesktop.weston.wayland-terminal":
        r = n["rect"]; print(r["x"] + r["width"] // 2, r["y"] + r["height"] // 2)
    for k in n.get("nodes", []) + n.get("floating_nodes", []): walk(k)
walk(json.load(sys.stdin))'
  }
  within 10 eval '[ -n "$(wayland_terminal)" ]' || fail "no Wayland terminal"
  sleep 1
  read -r wx wy < <(wayland_terminal)
  wayland_typed() { wc -c <"$work/wayland-typed"; }
  player_click "$wx" "$wy"
  player_type xyz
  within 3 eval '[ $(wayland_typed) -gt 0 ]' || fail "the Wayland terminal took no letters"
  for round in 1 2; do
    click_bar
    within 5 game_has_keyboard || fail "round $round: a click on the bar beside the Wayland terminal left the keyboard in $(focus_window)"
    player_key shift+1
    within 5 eval '[ "$(value frmStatus.Loaded)" = -1 ]' || fail "round $round: Shift+1 after the bar's click did not reach the game"
    player_key shift+1
    within 5 eval '[ "$(value frmStatus.Loaded)" = 0 ]' || fail "round $round: Shift+1 did not close the status page"
    typed=$(wayland_typed)
    player_click "$wx" "$wy"
    sleep 0.5
    player_type xyz
    within 3 eval '[ $(wayland_typed) -gt $typed ]' && [ "$(value frmStatus.Loaded)" = 0 ] \
      && ok "round $round: a click on the Wayland terminal took the keyboard back from the game" \
      || fail "round $round: after a click on the Wayland terminal it got $(($(wayland_typed) - typed)) letters"
  done
fi

# 6. The help, in the game's own window: a window of i3's.
[ "$desktop_wm" = i3 ] || { alive && ok "the game plays on" || fail "the game ended"; checks_done; exit; }
help_title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$(dirname "$quorvane")/Help.html")
help_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$help_title\"" ] && echo "$w"
  done | head -1
}
# A window of the window manager's is framed: its parent is the frame, not the root.
framed() {
  local root parent
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  parent=$(xwininfo -tree -id "$1" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$parent" ] && [ "$parent" != "$root" ] && xwininfo -id "$1" | grep -q 'Override Redirect State: no'
}
click_bar
sleep 0.5
player_key shift+h
if within 10 eval '[ -n "$(help_window)" ]'; then
  help=$(help_window)
  shot help
  framed "$help" && ok "the help window is framed by the window manager" || fail "the help window is not framed by the window manager"
  wmctrl -i -c "$help"
  within 5 eval '[ -z "$(help_window)" ]' && ok "the window manager closes the help window" \
    || fail "the help window stayed after the window manager closed it"
  click_bar
  sleep 0.5
  player_key shift+h
  within 10 eval '[ -n "$(help_window)" ]' && ok "Shift+H shows the help again" || fail "Shift+H showed no help again"
else
  fail "Shift+H showed no help window titled '$help_title'"
fi
alive && ok "the game plays on" || fail "the game ended"

checks_done
