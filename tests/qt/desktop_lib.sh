# The desktop the X tests play on, sourced by them: a virtual X display of
# the server's own choosing (so parallel runs never meet) with a window
# manager on it, a work folder, and every process started here ended with
# the script.
#   desktop_need TOOL...           fails unless each tool is installed
#   desktop_start WxH [XVFB_ARG...]  starts Xvfb and the window manager of
#                                  DESKTOP_WM with the panel its desktop has,
#                                  exports DISPLAY; for a Wayland session, the
#                                  compositor nested in a window of Xvfb,
#                                  DISPLAY its XWayland (desktop_nested)
#   desktop_xvfb WxH [XVFB_ARG...]   a virtual X screen alone: its display in
#                                  $desktop_display, its size in $desktop_size
#   desktop_session                what desktop_start starts on that screen
#   desktop_split PRIMARY          the screen as two monitors side by side,
#                                  its halves, PRIMARY (left or right) the
#                                  primary one
#   desktop_panel PLACE HEIGHT [MONITOR]  a tint2 taskbar HEIGHT pixels tall
#                                  at the PLACE (top or bottom) of the screen
#                                  or of monitor MONITOR (1 the left one),
#                                  with a strut; its PID in $desktop_panel_last
#   desktop_monitor_panel N HEIGHT one at the bottom of monitor N: its PID in
#                                  desktop_panel_pid[N]
#   desktop_monitor_panels_up N    waits until N such taskbars have their struts
#   desktop_taskbar                a taskbar where the desktop has none of its
#                                  own (tint2 at the bottom)
#   stack_place WINDOW             its place among the root's children from the
#                                  top (as xwininfo lists them), by its frame
#   popup                          waits until a popup menu of the program
#                                  whose PID is $game shows, five seconds at most
#   dialog_window                  the same for a dialog of its (a message
#                                  box): its window
#   await_title                    waits until the game's title shows (thirty
#                                  seconds at most): its window in $title
#   game_window TEST...            the same for the first of its visible
#                                  windows for which the command TEST... ID
#                                  succeeds: its window
#   game_windows_passing TEST...   those of its visible windows, at one look
#   named_window_shown NAME        waits until a window of that name shows,
#                                  five seconds at most (fails if none does)
#   window_place WINDOW            its place in X, Y, WIDTH, HEIGHT (as xdotool
#                                  tells them)
#   sized MIN_HEIGHT MAX_WIDTH WINDOW  whether the window is taller and
#                                  narrower than that (the title, beside the
#                                  bar and the stage)
#   game_places                    its visible windows that are not minimised
#                                  (a compositing window manager may keep a
#                                  minimised window mapped, marked hidden), a
#                                  line each: ID X Y WIDTH HEIGHT
# The player's own mouse and keyboard (in a Wayland session, on the virtual
# screen the compositor's window is on), at places of the game's screen:
#   player_click X Y [BUTTON]      a click (the left button unless told)
#   player_move X Y                the pointer moved there
#   player_key KEY...              keys pressed (as xdotool names them)
#   player_type TEXT [DELAY]       keys typed, DELAY ms apart (80)
#   xterm_up NAME GEOMETRY [FILE]  an xterm titled NAME, what is typed into
#                                  it kept in FILE; its window in $xterm_window
#   player_xterm [GEOMETRY]        the player's xterm, clicked into: its
#                                  window in $term, each byte typed into it
#                                  in $work/typed
#   click_into WINDOW              a click in the middle of the window, until
#                                  it is the active one
# Who has the keyboard (tests of the keyboard kept from another program):
#   watch_keyboard                 from now on, every change of the active
#                                  window and the input focus every 50 ms,
#                                  with the game's windows beside
#   stop_watching                  ends it; $work/keyboard.log holds the looks
#   keyboard_kept WHAT FROM [TO]   a check: no game window had the keyboard in
#                                  the looks from FROM (to TO)
#   now                            the time, as the looks are marked
#   within SECONDS COMMAND...      until COMMAND succeeds, SECONDS at most
# The game, $quorvane driven by the script $work/run.sim:
#   game_start [VAR=VALUE...]      starts it in a folder of its own, its
#                                  output in $work/game.out and game.err, its
#                                  PID in $game (VAR=VALUE for its environment)
#   script_to_shop                 the script's lines from the start to the
#                                  shop, its opening skipped
#   script_through_opening         the same, the opening played through with
#                                  the game's keys (G on each line, Enter once)
#   other_program GEOMETRY         another program beside the game (an xev
#                                  window, its events in $work/xev.out), made
#                                  the active one as a pager does: its window
#                                  in $other
#   alive                          whether it still runs
#   value NAME                     the last value its script read out (get NAME)
#   seen LINE                      whether its script has echoed LINE
#   await_line LINE [SECONDS]      until its script echoes LINE, a minute at most
#   reads                          how many read-outs (echo .) it has made
#   await NAME VALUE               until a read-out after this moment shows
#                                  NAME = VALUE, ten seconds at most
#   bar_place                      where the game put the bar (read out):
#                                  bar_x, bar_y, bar_w, bar_h in pixels
#   shop_read_out                  starts the game, the opening skipped, in
#                                  the shop; from then on the bar's place,
#                                  HeroX and ListName read out three times a
#                                  second; returns at the first read-out.
#   shop_read_out TITLE_MS COMMAND  the same, the title shown that long
#                                  first: COMMAND is run while it shows
#   script_new_windows             the script's lines of a game that opens
#                                  its windows: the title (echo title), the
#                                  shop (shop), the status page and another
#                                  list window (shift1, shift5), always on top
#                                  off and on (f-off, f-on), then echo done
#   game_windows                   the game's managed visible top-level
#                                  windows, a line each: ID X Y WIDTH HEIGHT
#   find_windows                   those in $work/windows; the bar's, where
#                                  the game put it (bar_place), in $bar; the
#                                  stage's, the largest other that reaches
#                                  the bar's top, in $stage, its place in
#                                  $stage_x, $stage_y, $stage_w, $stage_h
#   active_window                  the active window, in decimal (0 for none)
#   work_area                      the desktop's work area: X Y WIDTH HEIGHT
#   screen_picture FILE            a picture of the screen as the player sees
#                                  it (in a Wayland session, the compositor's
#                                  window), pixel for pixel the game's screen
#   drawn X Y                      pixels of the 34 x 34 box at X Y that
#                                  differ from $work/desktop.png (the desktop
#                                  before the game)
#   shot NAME                      a picture of the screen in $shots (if set)
#   heroine_on_bar WHEN BAR_X BAR_Y [SCALE]  checks that the heroine is
#                                  drawn on the bar (BAR_X, BAR_Y in the
#                                  screen's pixels) where the game says she
#                                  stands (in Qt's pixels, SCALE of the
#                                  screen's each; 1 unless told), and
#                                  that a right click on her opens her menu
#                                  upward from the pointer, whose ステータス
#                                  answers
# The checks: ok TEXT, fail TEXT (counted in $failures) and skip TEXT (a
# check that cannot be made here, counted in $skipped) say how each went;
#   checks_done                    a check of the game's standard error (no
#                                  sanitizer report) and of the script's own
#                                  (no shell error), then the count of
#                                  failed checks: fails when any did, and
#                                  returns 77 (a skipped test) when none did
#                                  but some could not be made
# DESKTOP_WM is one of
#   openbox  (the default) alone; desktop_taskbar adds tint2 at the bottom
#   xfwm4    with its compositor, and a tint2 panel at the top with a strut
#            in place of Xfce's own panel (which wants a whole Xfce session),
#            where Xfce's default layout has it
#   icewm    with its own taskbar at the bottom
#   fluxbox  with its own toolbar (a taskbar) at the bottom; it reads no
#            user time of a window mapped (none in _NET_SUPPORTED)
#   kwin     kwin_x11 with its compositor (OpenGL, in software on Xvfb);
#            desktop_taskbar adds tint2 at the bottom, where Plasma has it
#   mutter   in X11 mode, with a tint2 panel at the top where GNOME has its bar
#   i3       the tiling window manager with its packaged config, its i3bar
#            (a dock window with a strut) at the bottom; it reads no user
#            time and publishes no work area
# or a Wayland session, the game on the compositor's XWayland:
#   weston          weston with its desktop shell
#   mutter-wayland  mutter as a Wayland compositor (GNOME's, without its shell)
#   kwin-wayland    kwin_wayland (KDE Plasma's)
#   sway            the tiling compositor with its packaged config (its bar
#                   at the top, a Wayland client), in a user namespace of its
#                   own as user 1000 (it refuses to run as root); its
#                   XWayland lists no user time and publishes no work area
# each nested in a window of a virtual X screen (Xvfb), so that xdotool on that
# screen is the player's own mouse and keyboard and a picture of it shows what
# the compositor made of the game's windows: that screen in $desktop_outer,
# XWayland's screen shown on it 1:1 at $desktop_ox,$desktop_oy
# ($desktop_wayland names the compositor: weston, mutter, kwin or sway).
# DESKTOP_PANEL (top, bottom or none) puts the panel elsewhere, or leaves it
# out. Each window manager reads its settings from a folder of the test's
# own (XDG_CONFIG_HOME, XDG_RUNTIME_DIR) and those that want a session bus
# get one of their own.
# After sourcing: $work (removed at the end), $desktop_wm, pids (add the
# PIDs to end; a negative one ends its whole process group) and XDG_DATA_HOME
# in $work, so the game keeps its files there and never in the home folder.

desktop_need() {
  local tool
  for tool in "$@"; do
    # A skip (77), as ctest counts it: the desktop is not on this machine.
    command -v "$tool" >/dev/null || { echo "skipped: missing $tool"; exit 77; }
  done
}

desktop_wm="${DESKTOP_WM:-openbox}"
case "$desktop_wm" in
  weston | mutter-wayland | kwin-wayland | sway) desktop_wayland="${desktop_wm%-wayland}" ;;
  *) desktop_wayland="" ;;
esac
# What the desktop of DESKTOP_WM needs.
desktop_need_wm() {
  case "$desktop_wm" in
    openbox) desktop_need openbox ;;
    xfwm4) desktop_need xfwm4 dbus-run-session tint2 setsid ;;
    icewm) desktop_need icewm ;;
    fluxbox) desktop_need fluxbox ;;
    kwin) desktop_need kwin_x11 dbus-run-session setsid ;;
    mutter) desktop_need mutter dbus-run-session tint2 setsid ;;
    i3) desktop_need i3 i3bar i3status ;;
    weston) desktop_need weston Xwayland setsid xev xwininfo ;;
    mutter-wayland) desktop_need mutter Xwayland dbus-run-session setsid ;;
    kwin-wayland) desktop_need kwin_wayland Xwayland dbus-run-session setsid ;;
    sway)
      desktop_need sway Xwayland setsid unshare swaymsg
      # It runs in a user namespace of its own: a skip where none can be made.
      unshare --user --map-user=1000 --map-group=1000 true 2>/dev/null \
        || { echo "skipped: no user namespace to run sway in"; exit 77; } ;;
    *) echo "unknown desktop $desktop_wm (openbox, xfwm4, icewm, fluxbox, kwin, mutter, i3, weston, mutter-wayland, kwin-wayland or sway)"; exit 1 ;;
  esac
}

work="$(mktemp -d)"
# The script's own errors go to a file of their own, shown as the script
# ends: on an expansion error (an empty number in $(( ))) bash abandons the
# whole command round it, a case or a loop with every check in it, and goes
# on as though it had passed. checks_done fails on one.
exec {script_stderr}>&2 2>>"$work/script.err"
export XDG_DATA_HOME="$work/data"
# A home and a cache folder of the test's own too: the window managers, the
# taskbar and the session bus keep their logs, caches and addresses there,
# and a player's own settings in the home folder are not read.
mkdir -p "$work/home" "$work/cache"
export HOME="$work/home" XDG_CACHE_HOME="$work/cache"
pids=()
# Whether PID is a process this script started and that still runs. On a
# busy machine PIDs come round again within minutes: an ended process's
# PID may by now name another test's X server.
desktop_own() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "$(echo "$stat" | cut -d' ' -f2)" = "$$" ]
}
# Ends PID (a negative one: its process group) if it is still one of ours.
desktop_end() {
  # It may end between the look and the kill (under set -e a failed kill
  # would end the script).
  if desktop_own "${1#-}"; then kill -- "$1" 2>/dev/null || true; fi
}
cleanup() {
  local status=$?
  # A compositor that dies with the screen it is nested in (sway crashes as
  # its X server goes) is ended first.
  [ -z "${desktop_end_first:-}" ] || { desktop_end "$desktop_end_first"; wait "${desktop_end_first#-}" 2>/dev/null; }
  for p in "${pids[@]}"; do desktop_end "$p"; done
  wait 2>/dev/null || true
  cat "$work/script.err" >&"$script_stderr" 2>/dev/null
  # No run ends without a word (set -e ends it silently at a failed command).
  case "$status" in
    0 | 77) ;;
    *) echo "$(basename "$0"): ended with status $status${desktop_failed_at:+ (the last command that failed: line $desktop_failed_at)}" >&"$script_stderr" ;;
  esac
  # A program the test did not start itself (a launcher the game asked for)
  # may still be writing there: the folder is then left, not the test failed.
  rm -rf "$work" 2>/dev/null || true
}
# The line of the last command that failed, in a function too.
desktop_failed_at=""
set -E
trap 'desktop_failed_at=$LINENO' ERR
trap cleanup EXIT

# Where the desktop's panel stands: top, bottom or none.
desktop_panel_place() {
  case "${DESKTOP_PANEL:-}" in
    top | bottom | none) echo "$DESKTOP_PANEL" ;;
    *) case "$desktop_wm" in xfwm4 | mutter) echo top ;; icewm | fluxbox | i3) echo bottom ;; *) echo none ;; esac ;;
  esac
}

# A tint2 panel at the top or the bottom, with a strut, waited for until
# the work area leaves it out.
desktop_tint2() {
  sed -e "s/^panel_position = .*/panel_position = $1 center horizontal/" \
    -e 's/^strut_policy = .*/strut_policy = follow_size/' /etc/xdg/tint2/tint2rc >"$work/tint2rc"
  tint2 -c "$work/tint2rc" >"$work/tint2.log" 2>&1 &
  pids+=($!)
  local area
  for _ in $(seq 100); do
    area=$(work_area)
    [ -n "$area" ] && [ "$area" != "0 0 ${desktop_size/x/ }" ] && return 0
    # Window managers without a work area of their own: the strut is enough.
    [ "$desktop_wm" = kwin ] && xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 0x && sleep 0.5 && return 0
    sleep 0.1
  done
  echo "the tint2 panel made no room in the work area ($area)"
}

desktop_xvfb() {
  local size="$1"
  shift
  desktop_size="$size"
  rm -f "$work/display"
  # Without -noreset the server starts afresh each time its last client
  # leaves (the xprop below), and a window manager that connects meanwhile
  # finds no display.
  Xvfb -displayfd 9 -screen 0 "${size}x24" "$@" -nolisten tcp -noreset 9>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  desktop_display=":$(head -1 "$work/display")"
  for _ in $(seq 50); do DISPLAY=$desktop_display xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$desktop_display xprop -root >/dev/null 2>&1 || { echo "Xvfb on $desktop_display takes no connection"; exit 1; }
}

desktop_start() {
  desktop_need_wm
  desktop_xvfb "$@"
  desktop_session
}

# The desktop of DESKTOP_WM on the virtual screen of desktop_xvfb.
desktop_session() {
  mkdir -p "$work/desktop-config" "$work/desktop-runtime" && chmod 700 "$work/desktop-runtime"
  export XDG_CONFIG_HOME="$work/desktop-config" XDG_RUNTIME_DIR="$work/desktop-runtime"
  # GTK's accessibility bus is no part of the desktop under test.
  export NO_AT_BRIDGE=1
  if [ -n "$desktop_wayland" ]; then
    desktop_nested
    return 0
  fi
  export DISPLAY="$desktop_display"
  case "$desktop_wm" in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & pids+=($!) ;;
    xfwm4)
      # Without the shadows its compositor casts from panels and windows:
      # a figure under a shadow is no broken frame, but the frame check
      # would take it for one.
      mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
      cat >"$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="use_compositing" type="bool" value="true"/>
    <property name="show_dock_shadow" type="bool" value="false"/>
    <property name="show_frame_shadow" type="bool" value="false"/>
    <property name="show_popup_shadow" type="bool" value="false"/>
  </property>
</channel>
XML
      setsid dbus-run-session -- xfwm4 --compositor=on --sm-client-disable >"$work/wm.log" 2>&1 &
      pids+=(-$!) ;;
    icewm)
      mkdir -p "$work/icewm"
      # Its own settings: no clock ticking in the taskbar, which stands
      # where the panel is asked to.
      {
        printf 'TaskBarShowClock=0\nTaskBarShowAPMStatus=0\nTaskBarShowMailboxStatus=0\nTaskBarShowCPUStatus=0\nTaskBarShowNetStatus=0\n'
        case "$(desktop_panel_place)" in top) echo TaskBarAtTop=1 ;; none) echo ShowTaskBar=0 ;; esac
      } >"$work/icewm/preferences"
      ICEWM_PRIVCFG="$work/icewm" icewm >"$work/wm.log" 2>&1 &
      pids+=($!) ;;
    fluxbox)
      # Its settings in the test's home: its toolbar where the panel is
      # asked to, or none; the desktop's background left alone (its style's
      # background, set by a program this machine lacks, ends in a message
      # window that takes the keyboard).
      mkdir -p "$HOME/.fluxbox"
      printf 'background: none\n' >"$HOME/.fluxbox/overlay"
      {
        printf 'session.styleOverlay: %s\n' "$HOME/.fluxbox/overlay"
        case "$(desktop_panel_place)" in
          top) printf 'session.screen0.toolbar.placement: TopCenter\n' ;;
          bottom) printf 'session.screen0.toolbar.placement: BottomCenter\n' ;;
          none) printf 'session.screen0.toolbar.visible: false\n' ;;
        esac
      } >"$HOME/.fluxbox/init"
      fluxbox >"$work/wm.log" 2>&1 &
      pids+=($!) ;;
    i3)
      # Its packaged config, as a new player has it, in the settings folder,
      # where the first start's questions (i3-config-wizard) find it there
      # and ask nothing; its bar left out where none is asked.
      mkdir -p "$XDG_CONFIG_HOME/i3"
      if [ "$(desktop_panel_place)" = none ]; then
        sed '/^bar {/,/^}/d' /etc/i3/config >"$XDG_CONFIG_HOME/i3/config"
      else
        sed "/^bar {/a position $(desktop_panel_place)" /etc/i3/config >"$XDG_CONFIG_HOME/i3/config"
      fi
      setsid i3 -c "$XDG_CONFIG_HOME/i3/config" >"$work/wm.log" 2>&1 &
      pids+=(-$!) ;;
    kwin)
      # No session manager here; its OpenGL compositor runs on Mesa's software renderer.
      # Without its animations: a window fading in or out is drawn where
      # the screen shows no window, over the figures.
      mkdir -p "$XDG_CONFIG_HOME" && printf '[KDE]\nAnimationDurationFactor=0\n' >"$XDG_CONFIG_HOME/kdeglobals"
      setsid env -u SESSION_MANAGER LIBGL_ALWAYS_SOFTWARE=1 dbus-run-session -- kwin_x11 --replace >"$work/wm.log" 2>&1 &
      pids+=(-$!) ;;
    mutter)
      # Without its animations: a window zooming in or fading out is drawn
      # where no window of the screen's stands, over the figures. Mutter's
      # own effects (a window mapped zooms in for a quarter of a second)
      # heed only its debugging variable; GNOME Shell's heed the setting.
      setsid env LIBGL_ALWAYS_SOFTWARE=1 MUTTER_DEBUG_DISABLE_ANIMATIONS=1 dbus-run-session -- sh -c \
        'gsettings set org.gnome.desktop.interface enable-animations false && exec mutter --x11 --replace --sm-disable' \
        >"$work/wm.log" 2>&1 &
      pids+=(-$!) ;;
  esac
  # Its process, or its process group where negative (to stop it a while).
  desktop_wm_process="${pids[-1]}"
  for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "$desktop_wm did not start"; cat "$work/wm.log"; exit 1; }
  case "$desktop_wm" in
    # A compositing window manager owns the screen's compositing selection
    # once it paints: until then the windows it maps show nothing.
    xfwm4 | kwin | mutter) sleep 1 ;;
  esac
  local own_taskbar=""
  case "$desktop_wm" in icewm | fluxbox | i3) own_taskbar=yes ;; esac
  case "$(desktop_panel_place)" in
    top | bottom) [ -n "$own_taskbar" ] || desktop_tint2 "$(desktop_panel_place)" ;;
  esac
  if [ "$desktop_wm" = i3 ]; then
    [ "$(desktop_panel_place)" = none ] || desktop_await_i3bar
  elif [ -n "$own_taskbar" ] && [ "$(desktop_panel_place)" != none ]; then
    desktop_await_area
  fi
  return 0
}

# Until i3's bar shows with its strut (ten seconds at most): i3 publishes no
# work area, and keeps its bar out of its client list.
desktop_await_i3bar() {
  local w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --class i3bar 2>/dev/null); do
      xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q '= ' && return 0
    done
    sleep 0.1
  done
  echo "i3's bar did not show"; cat "$work/wm.log"; exit 1
}

# The compositor of $desktop_wayland nested in a window of the virtual screen
# $desktop_display (of $desktop_size), and the display of the XWayland it starts.
desktop_nested() {
  desktop_outer="$desktop_display"
  local width="${desktop_size%x*}" height="${desktop_size#*x}" socket="quorvane-wayland-$$" inner="" auth=""
  unset WAYLAND_DISPLAY
  # The session's own program, for mutter and kwin: it tells the display of
  # their XWayland (and its key) and lasts as long as the test's folder.
  cat >"$work/session" <<EOF
#!/bin/sh
echo "\$DISPLAY \$XAUTHORITY" >"$work/inner"
while [ -d "$work" ]; do sleep 1; done
EOF
  chmod +x "$work/session"
  case "$desktop_wayland" in
    weston)
      # The log is there from the start, as the others' redirected output
      # is (read while waiting for XWayland: a file not there yet would end
      # the script under pipefail).
      : >"$work/compositor.log"
      DISPLAY=$desktop_outer setsid weston --backend=x11-backend.so --xwayland --socket="$socket" \
        --width="$width" --height="$height" --idle-time=0 --log="$work/compositor.log" >/dev/null 2>&1 &
      pids+=(-$!) ;;
    mutter)
      # A command of its session tells the display its XWayland has. Its
      # window animations off, as in X11 mode.
      DISPLAY=$desktop_outer MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x$height" LIBGL_ALWAYS_SOFTWARE=1 \
        MUTTER_DEBUG_DISABLE_ANIMATIONS=1 setsid dbus-run-session -- \
        mutter --nested --wayland --wayland-display="$socket" -- "$work/session" \
        >"$work/compositor.log" 2>&1 &
      pids+=(-$!) ;;
    kwin)
      # A program with file capabilities does not start where the session
      # may not grant them (a container): a copy of it has none.
      local kwin
      kwin=$(command -v kwin_wayland)
      if ! "$kwin" --version >/dev/null 2>&1; then cp "$kwin" "$work/kwin_wayland" && kwin="$work/kwin_wayland"; fi
      # Without its animations, as in X11 mode.
      mkdir -p "${XDG_CONFIG_HOME:-$HOME/.config}" &&
        printf '[KDE]\nAnimationDurationFactor=0\n' >"${XDG_CONFIG_HOME:-$HOME/.config}/kdeglobals"
      DISPLAY=$desktop_outer LIBGL_ALWAYS_SOFTWARE=1 setsid dbus-run-session -- "$kwin" --x11-display "$desktop_outer" \
        --xwayland --socket "$socket" --width "$width" --height "$height" "$work/session" >"$work/compositor.log" 2>&1 &
      pids+=(-$!) ;;
    sway)
      # Its packaged config, its window the size of the virtual screen (the
      # packaged wallpaper is no dependency of sway's). It will not run as
      # root: as user 1000 of a user namespace of its own, which owns the
      # test's folders there (the outer root mapped to it). Its log tells
      # the display of its XWayland, which it starts at the first X client.
      sed "s|^output \\* bg .*|output * resolution ${width}x$height|" /etc/sway/config >"$work/sway-config"
      : >"$work/compositor.log"
      DISPLAY=$desktop_outer WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        setsid unshare --user --map-user=1000 --map-group=1000 sway --verbose -c "$work/sway-config" \
        >"$work/compositor.log" 2>&1 &
      pids+=(-$!)
      desktop_end_first=-$! ;;
  esac
  for _ in $(seq 300); do
    if [ "$desktop_wayland" = weston ]; then
      inner=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/compositor.log" 2>/dev/null | head -1)
    elif [ "$desktop_wayland" = sway ]; then
      inner=$(sed -n 's/.*Starting Xwayland on \(:[0-9]*\).*/\1/p' "$work/compositor.log" 2>/dev/null | head -1)
    else
      { read -r inner auth <"$work/inner"; } 2>/dev/null && [ -n "$auth" ] && export XAUTHORITY="$auth"
    fi
    [ -n "$inner" ] && DISPLAY=$inner xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  DISPLAY=$inner xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { echo "$desktop_wayland started no XWayland with a window manager"; tail -30 "$work/compositor.log"; exit 1; }
  # sway names its Wayland socket itself, and swaymsg finds it by its IPC
  # socket, as its session has them.
  if [ "$desktop_wayland" = sway ]; then
    socket="$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-[0-9]* | grep -v '\.lock$' | head -1)")"
    export SWAYSOCK="$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -1)"
  fi
  export DISPLAY="$inner" WAYLAND_DISPLAY="$socket"
  # Where the compositor's window stands on the virtual screen: the place of
  # its widest window there, once it is shown (five seconds at most; a read
  # of nothing would end the script without a word).
  desktop_ox="" desktop_oy=""
  for _ in $(seq 50); do
    read -r desktop_ox desktop_oy < <(DISPLAY=$desktop_outer xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r w; do
      DISPLAY=$desktop_outer xwininfo -id "$w" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF}
        /Height:/{h=$NF} /Map State: IsViewable/{v=1} END{if (v) print w * h, x, y}'
    done | sort -n | tail -1 | cut -d' ' -f2-) || true
    [ -n "$desktop_oy" ] && break
    sleep 0.1
  done
  [ -n "$desktop_oy" ] || { echo "$desktop_wayland's window is not shown on $desktop_outer"; exit 1; }
  echo "$desktop_wayland: XWayland on $inner, its screen at $desktop_ox,$desktop_oy of $desktop_outer"
  # Let the compositor settle (its panel, its background).
  sleep 3
  [ "$desktop_wayland" = weston ] && desktop_pointer_reentered
  return 0
}

# weston nested in a window moves its pointer by how far the pointer moved
# on that window, from where it last saw the pointer enter the window. It
# drops that entry when it comes while weston still waits for its window to
# show (a slow start, its libraries read from disk), and its pointer then
# stays off the screen's for good: the clicks land elsewhere (up in its
# panel's corner), and the windows under the pointer hear none. A window
# over the whole screen for a moment makes the pointer leave weston's
# window and enter it again where it is.
desktop_pointer_reentered() {
  DISPLAY=$desktop_outer xev -geometry "$desktop_size+0+0" -name "the pointer's way back in" >/dev/null 2>&1 &
  local cover=$!
  DISPLAY=$desktop_outer named_window_shown "the pointer's way back in" \
    || { echo "no window could be shown over $desktop_wayland's on $desktop_outer"; exit 1; }
  kill "$cover"
  wait "$cover" 2>/dev/null || true
  # Until weston has seen the pointer come back.
  sleep 0.3
}

# Until a window of that name is shown on $DISPLAY (five seconds at most);
# fails if none is.
named_window_shown() {
  for _ in $(seq 100); do
    xwininfo -name "$1" 2>/dev/null | grep -q IsViewable && return 0
    sleep 0.05
  done
  return 1
}

desktop_split() {
  local name width=$((${desktop_size%x*} / 2)) height="${desktop_size#*x}" left=none right=none
  for name in $(xrandr --listmonitors | awk 'NR > 1 {sub(/^[+*]+/, "", $2); print $2}'); do
    xrandr --delmonitor "$name" >/dev/null 2>&1 || true
  done
  # The monitor that holds the screen's output is the primary one.
  [ "$1" = left ] && left=screen || right=screen
  # Their sizes in millimetres, at 96 dots an inch.
  local size="$width/$((width * 254 / 960))x$height/$((height * 254 / 960))"
  xrandr --setmonitor left "$size+0+0" "$left" >/dev/null
  xrandr --setmonitor right "$size+$width+0" "$right" >/dev/null
  xrandr --output screen --primary
}

desktop_panel() {
  local name="$1-${3:-all}"
  {
    printf 'panel_items = TC\npanel_position = %s center horizontal\npanel_size = 100%% %s\n' "$1" "$2"
    [ -n "${3:-}" ] && printf 'panel_monitor = %s\n' "$3"
    printf 'panel_layer = top\nstrut_policy = follow_size\npanel_dock = 0\nwm_menu = 0\n'
  } >"$work/tint2-$name.rc"
  tint2 -c "$work/tint2-$name.rc" >"$work/tint2-$name.log" 2>&1 &
  pids+=($!)
  desktop_panel_last=$!
}

declare -a desktop_panel_pid=()
desktop_monitor_panel() {
  desktop_panel bottom "$2" "$1"
  desktop_panel_pid[$1]=$desktop_panel_last
}

desktop_monitor_panels_up() {
  local n w
  for _ in $(seq 100); do
    n=0
    for w in $(xdotool search --class tint2 2>/dev/null); do
      xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q '= ' && n=$((n + 1))
    done
    [ "$n" -ge "$1" ] && return 0
    sleep 0.1
  done
  echo "the $1 panels did not show"; cat "$work"/tint2-*.log; exit 1
}

# Until the work area leaves out a taskbar (five seconds at most).
desktop_await_area() {
  for _ in $(seq 50); do
    [ "$(work_area)" = "0 0 ${desktop_size/x/ }" ] || return 0
    sleep 0.1
  done
}

desktop_taskbar() {
  # A Wayland session's panel is the compositor's own.
  [ -z "$desktop_wayland" ] && [ "$(desktop_panel_place)" = none ] && [ -z "${DESKTOP_PANEL:-}" ] && desktop_tint2 bottom
  return 0
}

stack_place() {
  local top parent root
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  top=$(printf '0x%x' "$1")
  for _ in 1 2 3 4 5 6; do
    parent=$(xwininfo -tree -id "$top" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -z "$parent" ] || [ "$parent" = "$root" ] && break
    top=$parent
  done
  xwininfo -root -children | awk '/^ +0x/ {print $1}' | grep -n -x "$top" | cut -d: -f1 || echo 0
}

# A popup menu stands past the window manager (override-redirect). Where
# the game's own windows do so too (as under weston), they are frameless:
# Qt gives them _KDE_NET_WM_WINDOW_TYPE_OVERRIDE, and a popup not.
game_windows_passing() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    "$@" "$w" && echo "$w"
  done
  return 0
}

game_window() {
  local w
  for _ in $(seq 50); do
    w=$(game_windows_passing "$@" | head -1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

window_place() { eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"; }

sized() {
  local X Y WIDTH HEIGHT
  window_place "$3"
  [ "${HEIGHT:-0}" -gt "$1" ] && [ "${WIDTH:-0}" -lt "$2" ]
}
game_places() {
  local w X Y WIDTH HEIGHT
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN && continue
    X="" && window_place "$w" && [ -n "$X" ] && echo "$w $X $Y $WIDTH $HEIGHT"
  done
  return 0
}

# A popup menu stands past the window manager (override-redirect). Where
# the game's own windows do so too (as under weston), they are frameless:
# Qt gives them _KDE_NET_WM_WINDOW_TYPE_OVERRIDE, and a popup not.
is_popup() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
    ! xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _KDE_NET_WM_WINDOW_TYPE_OVERRIDE
}
popup() { game_window is_popup >/dev/null; }

is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; }
dialog_window() { game_window is_dialog; }

player_at() {  # the pointer at X Y of the game's screen, through the player's own mouse
  if [ -n "$desktop_wayland" ]; then
    DISPLAY=$desktop_outer xdotool mousemove $((desktop_ox + $1)) $((desktop_oy + $2))
  else
    xdotool mousemove "$1" "$2"
  fi
}
player_move() { player_at "$1" "$2"; }
player_click() {
  player_at "$1" "$2"
  if [ -n "$desktop_wayland" ]; then DISPLAY=$desktop_outer xdotool click "${3:-1}"; else xdotool click "${3:-1}"; fi
}
player_key() {
  if [ -n "$desktop_wayland" ]; then DISPLAY=$desktop_outer xdotool key "$@"; else xdotool key "$@"; fi
}

player_type() {
  if [ -n "$desktop_wayland" ]; then DISPLAY=$desktop_outer xdotool type --delay "${2:-80}" "$1"
  else xdotool type --delay "${2:-80}" "$1"; fi
}

xterm_up() {
  xterm -name quorvane-xterm -title "$1" -geometry "$2" -e sh -c 'stty -icanon -echo; exec cat >"$0"' "${3:-/dev/null}" \
    >/dev/null 2>&1 &
  pids+=($!)
  xterm_window=""
  for _ in $(seq 100); do
    xterm_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$xterm_window" ] && return 0
    sleep 0.1
  done
  echo "the xterm \"$1\" did not show"
  exit 1
}

player_xterm() {
  : >"$work/typed"
  xterm_up "the player's xterm" "${1:-80x20+300+100}" "$work/typed"
  term=$xterm_window
  click_into "$term" || { echo "a click into the xterm did not give it the keyboard (active $(active_window))"; exit 1; }
}

click_into() {
  local X Y WIDTH HEIGHT
  window_place "$1"
  player_click $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  for _ in $(seq 50); do [ "$(active_window)" = "$1" ] && return 0; sleep 0.1; done
  # A window manager that gives no window the keyboard on a click (there is
  # none that the tests use): as a pager activates it.
  [ -z "$desktop_wayland" ] && xdotool windowactivate --sync "$1" 2>/dev/null
}

watch_keyboard() {
  : >"$work/watching"
  xprop -root -spy _NET_ACTIVE_WINDOW 2>/dev/null | while read -r line; do
    echo "$(now) active $(printf '%d' "${line##* }" 2>/dev/null || echo 0)"
  done >"$work/active.log" &
  pids+=($!)
  desktop_spy=$!
  (
    while [ -e "$work/watching" ]; do
      echo "$(now) focus $(xdotool getwindowfocus 2>/dev/null)"
      sleep 0.05
    done
  ) >"$work/focus.log" 2>/dev/null &
  desktop_watcher=$!
  pids+=($desktop_watcher)
  (
    while [ -e "$work/watching" ]; do
      xdotool search --pid "$game" 2>/dev/null
      sleep 0.2
    done
  ) >"$work/game-windows" 2>/dev/null &
  desktop_lister=$!
  pids+=($desktop_lister)
}

stop_watching() {
  rm -f "$work/watching"
  wait "$desktop_watcher" "$desktop_lister" 2>/dev/null
  desktop_end "$desktop_spy"
  # Each look marked "game" when its window is one of the game's.
  sort -u "$work/game-windows" 2>/dev/null | awk '{printf "%d\n", $1}' >"$work/game-ids"
  sort -n -k1,1 "$work/active.log" "$work/focus.log" | awk 'NR == FNR { game[$1] = 1; next }
    { print $0 ($3 in game ? " game" : "") }' \
    "$work/game-ids" - >"$work/keyboard.log"
}

keyboard_kept() {
  local looks taken
  looks=$(awk -v from="$2" -v to="${3:-9999999999}" '$1 >= from && $1 < to' "$work/keyboard.log")
  taken=$(grep -c ' game' <<<"$looks")
  if [ -n "$looks" ] && [ "$taken" = 0 ]; then ok "$1: the xterm kept the keyboard ($(grep -c . <<<"$looks") looks)"
  else fail "$1: a game window had the keyboard in $taken of $(grep -c . <<<"$looks") looks: $(grep ' game' <<<"$looks" | head -3 | tr '\n' ';')"; fi
}

now() { date +%s.%N | cut -c1-14; }

# Looked at every 0.2 s, by the clock however long each look takes on a
# busy machine.
within() {
  local until=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  while :; do
    "$@" && return 0
    [ "${EPOCHREALTIME/./}" -ge "$until" ] && return 1
    sleep 0.2
  done
}

game_start() {
  mkdir -p "$work/game" "$work/tmp"
  # The program keeps its single-instance lock in TMPDIR: a folder of its own.
  (cd "$work/game" && exec env TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@" \
     "$quorvane" --script "$work/run.sim" >"$work/game.out" 2>"$work/game.err") &
  game=$!
  pids+=($game)
}

script_to_shop() {
  printf 'seed 7\nstart\nclick frmOpen.cmdStart\nwait 10\nset StoryNo 27\nkey G\n'
  printf 'expect bar イザベラ：さて、何をしようかしら\n'
}

script_through_opening() {
  printf 'seed 7\nstart\nclick frmOpen.cmdStart\nwait 10\n'
  printf 'key G\n%.0s' $(seq 6)
  printf 'key Enter\n'
  printf 'key G\n%.0s' $(seq 11)
  printf 'expect bar イザベラ：さて、何をしようかしら\n'
}

other_program() {
  xev -geometry "$1" -name "another program" >"$work/xev.out" 2>&1 &
  pids+=($!)
  other=""
  for _ in $(seq 50); do
    other=$(xdotool search --onlyvisible --name "another program" 2>/dev/null | head -1 || true)
    [ -n "$other" ] && break
    sleep 0.1
  done
  [ -n "$other" ] || { echo "the other program did not show"; exit 1; }
  xdotool windowactivate --sync "$other" 2>/dev/null || true
}

alive() { kill -0 "$game" 2>/dev/null; }
# The game's title once it shows, in $title: thirty seconds at most (a
# sanitizer build starts slowly), less if the game ends first.
await_title() {
  title=""
  for _ in $(seq 300); do
    title=$(game_windows_passing sized 50 800 | head -1)
    [ -n "$title" ] || ! alive && break
    sleep 0.1
  done
  [ -n "$title" ]
}
value() { grep "^$1 = " "$work/game.out" 2>/dev/null | tail -1 | sed "s/^$1 = //"; }
seen() { grep -q "^$1\$" "$work/game.out" 2>/dev/null; }
reads() { grep -c '^\.$' "$work/game.out" 2>/dev/null || true; }

# The number the game last read out as NAME, once it has read one out (ten
# seconds at most); nothing, and a failed status, when it never did. Read
# before the game's first read-out, a value is empty, and $(( )) of it
# would abandon the whole command round it.
number() {
  local v
  for _ in $(seq 100); do
    v=$(value "$1")
    [[ "$v" =~ ^-?[0-9]+$ ]] && { echo "$v"; return 0; }
    alive || return 1
    sleep 0.1
  done
  return 1
}

await_line() {
  local until=$((${EPOCHREALTIME/./} + ${2:-60} * 1000000))
  while :; do
    seen "$1" && return 0
    alive || return 1
    [ "${EPOCHREALTIME/./}" -ge "$until" ] && return 1
    sleep 0.1
  done
}

await() {
  local from
  from=$(reads)
  for _ in $(seq 100); do
    alive || return 1
    [ "$(reads)" -gt "$((from + 1))" ] && [ "$(value "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

bar_place() {
  bar_x=$(($(value frmUnderMes.Left) / 15)) bar_y=$(($(value frmUnderMes.Top) / 15))
  bar_w=$(($(value frmUnderMes.Width) / 15)) bar_h=$(($(value frmUnderMes.Height) / 15))
}

game_windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | awk -v id="$w" '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
      /Width:/{w=$NF} /Height:/{h=$NF} /Override Redirect State: no/{print id, x, y, w, h}'
  done
}

find_windows() {
  game_windows >"$work/windows"
  bar=$(awk -v x="$bar_x" -v y="$bar_y" -v w="$bar_w" -v h="$bar_h" '$2 == x && $3 == y && $4 == w && $5 == h {print $1}' "$work/windows" | head -1)
  stage="" stage_x="" stage_y="" stage_w="" stage_h=""
  read -r stage stage_x stage_y stage_w stage_h < <(awk -v bar="$bar" -v y="$bar_y" \
    '$1 != bar && $3 < y && $3 + $5 >= y && $2 >= 0 && $4 * $5 > best { best = $4 * $5; line = $0 } END { print line }' "$work/windows")
}

shop_read_out() {
  {
    # With TITLE_MS, the title stays that long first, marked by "title".
    if [ -n "${1:-}" ]; then script_to_shop | sed "/^start\$/a echo title\nwait $1"; else script_to_shop; fi
    printf 'echo shop\n'
    printf 'wait 300\nget frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\nget HeroX\nget ListName\necho .\n%.0s' $(seq 1000)
  } >"$work/run.sim"
  game_start
  if [ -n "${2:-}" ]; then
    await_line title || { echo "the game showed no title"; cat "$work/game.out" "$work/game.err"; exit 1; }
    sleep 1
    "$2"
  fi
  for _ in $(seq 600); do [ "$(reads)" -gt 0 ] && break; sleep 0.1; done
  [ "$(reads)" -gt 0 ] || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
}

script_new_windows() {
  printf 'seed 7\nstart\necho title\nwait 3000\nclick frmOpen.cmdStart\nwait 10\nset StoryNo 27\nkey G\n'
  cat <<'EOF'
expect bar イザベラ：さて、何をしようかしら
echo shop
wait 1000
echo shift1
key 1 +Shift
wait 2000
key 1 +Shift
wait 500
echo shift5
key 5 +Shift
wait 2000
key 5 +Shift
wait 500
echo f-off
key F
wait 2000
echo f-on
key F
wait 2000
echo done
EOF
}

active_window() { printf '%d\n' "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')" 2>/dev/null || echo 0; }

work_area() { xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'; }

screen_picture() {
  if [ -n "$desktop_wayland" ]; then
    DISPLAY=$desktop_outer import -window root "$1" 2>/dev/null &&
      convert "$1" -crop "${desktop_size}+$desktop_ox+$desktop_oy" +repage "$1"
  else
    import -window root "$1" 2>/dev/null
  fi
}

drawn() {
  screen_picture "$work/now.png"
  convert "$work/now.png" -crop "34x34+$1+$2" +repage "$work/a.png"
  convert "$work/desktop.png" -crop "34x34+$1+$2" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | sed 's/[^0-9].*//'
}

shot() { [ -n "${shots:-}" ] && { screen_picture "$shots/$1.png" || true; }; return 0; }

heroine_on_bar() {
  local when="$1" hx before listed pixels menu foot X Y WIDTH HEIGHT
  hx=$(number HeroX) || { fail "$when: the game read out no place of the heroine"; return 1; }
  # Her place from the bar's left edge, in the game's pixels: at SCALE (4th
  # argument) Qt's pixels, that many of the screen's each.
  hx=$(awk -v h="$hx" -v x="$2" -v s="${4:-1}" 'BEGIN { printf "%d", x + int(h / 15 * s + 0.5) }')
  shot "$when"
  pixels=$(drawn "$hx" "$(($3 - 33))")
  [ "${pixels:-0}" -ge 200 ] && ok "$when: the heroine is drawn on the bar ($pixels pixels of her box)" \
    || fail "$when: the heroine is not drawn on the bar at $hx,$(($3 - 33)) (${pixels:-0} pixels of her box differ)"
  before=$(value ListName)
  player_click "$((hx + 17))" "$(($3 - 12))" 3
  if menu=$(game_window is_popup); then
    shot "$when-menu"
    # It opens where the figures' space is, as on one monitor: upward from
    # the pointer (a pixel or two off at a scale), never down over the bar.
    window_place "$menu"
    foot=$((${Y:-0} + ${HEIGHT:-0}))
    [ -n "${Y:-}" ] && [ "$foot" -le "$3" ] && [ $((foot - $3 + 12)) -ge -2 ] && [ $((foot - $3 + 12)) -le 2 ] \
      && ok "$when: her menu opened upward from the pointer (its foot at $foot)" \
      || fail "$when: her menu stands at ${X:-?},${Y:-?} ${WIDTH:-?}x${HEIGHT:-?}, not upward from the pointer at $(($3 - 12)) (the bar's top at $3)"
    player_key Down Down Down Return
    [ -z "$before" ] && listed=frmStatus || listed=""
    await ListName "$listed" && ok "$when: a right click on the heroine opened her menu, and ステータス answered" \
      || fail "$when: ステータス from her menu did not make ListName '$listed' ($(value ListName))"
  else
    fail "$when: a right click on the heroine at $((hx + 17)),$(($3 - 12)) opened no menu"
  fi
}

failures=0 skipped=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
skip() { echo "skipped: $*"; skipped=$((skipped + 1)); }

checks_done() {
  if grep -qE 'Sanitizer|runtime error' "$work/game.err" 2>/dev/null; then
    fail "the program reported an error"
    grep -m1 -A30 -E 'Sanitizer|runtime error' "$work/game.err"
  fi
  local broken
  broken=$(grep -E "^[^ ]*: line [0-9]+: .*(syntax error|bad substitution|unbound variable|division by 0|invalid arithmetic|value too great|invalid number|ambiguous redirect|command not found)" \
    "$work/script.err" 2>/dev/null | head -3 || true)
  [ -z "$broken" ] || fail "the test script went wrong, and skipped what it was checking then: $broken"
  if [ "$skipped" = 0 ]; then echo "$failures failed"; else echo "$failures failed, $skipped skipped"; fi
  [ "$failures" = 0 ] || return 1
  [ "$skipped" = 0 ] || return 77
}
