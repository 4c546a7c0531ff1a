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
#                                  $desktop_display
#   desktop_split PRIMARY          the screen as two monitors side by side,
#                                  its halves, PRIMARY (left or right) the
#                                  primary one
#   desktop_monitor_panel N HEIGHT a tint2 taskbar HEIGHT pixels tall at the
#                                  bottom of monitor N (1 the left one), with
#                                  a strut; its PID in desktop_panel_pid[N]
#   desktop_monitor_panels_up N    waits until N such taskbars have their struts
#   desktop_taskbar                a taskbar where the desktop has none of its
#                                  own (tint2 at the bottom)
#   stack_place WINDOW             its place among the root's children from the
#                                  top (as xwininfo lists them), by its frame
#   popup                          waits until a popup menu of the program
#                                  whose PID is $game shows, five seconds at most
# DESKTOP_WM is one of
#   openbox  (the default) alone; desktop_taskbar adds tint2 at the bottom
#   xfwm4    with its compositor, and a tint2 panel at the top with a strut
#            in place of Xfce's own panel (which wants a whole Xfce session),
#            where Xfce's default layout has it
#   icewm    with its own taskbar at the bottom
#   kwin     kwin_x11 with its compositor (OpenGL, in software on Xvfb);
#            desktop_taskbar adds tint2 at the bottom, where Plasma has it
#   mutter   in X11 mode, with a tint2 panel at the top where GNOME has its bar
# or a Wayland session, the game on the compositor's XWayland:
#   weston          weston with its desktop shell
#   mutter-wayland  mutter as a Wayland compositor (GNOME's, without its shell)
#   kwin-wayland    kwin_wayland (KDE Plasma's)
# each nested in a window of a virtual X screen (Xvfb), so that xdotool on that
# screen is the player's own mouse and keyboard and a picture of it shows what
# the compositor made of the game's windows: that screen in $desktop_outer,
# XWayland's screen shown on it 1:1 at $desktop_ox,$desktop_oy
# ($desktop_wayland names the compositor: weston, mutter or kwin).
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
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)"; exit 1; }
  done
}

desktop_wm="${DESKTOP_WM:-openbox}"
case "$desktop_wm" in
  openbox) desktop_need openbox ;;
  xfwm4) desktop_need xfwm4 dbus-run-session tint2 setsid ;;
  icewm) desktop_need icewm ;;
  kwin) desktop_need kwin_x11 dbus-run-session setsid ;;
  mutter) desktop_need mutter dbus-run-session tint2 setsid ;;
  weston) desktop_need weston Xwayland setsid ;;
  mutter-wayland) desktop_need mutter Xwayland dbus-run-session setsid ;;
  kwin-wayland) desktop_need kwin_wayland Xwayland dbus-run-session setsid ;;
  *) echo "unknown desktop $desktop_wm (openbox, xfwm4, icewm, kwin, mutter, weston, mutter-wayland or kwin-wayland)"; exit 1 ;;
esac
case "$desktop_wm" in
  weston | mutter-wayland | kwin-wayland) desktop_wayland="${desktop_wm%-wayland}" ;;
  *) desktop_wayland="" ;;
esac

work="$(mktemp -d)"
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
  for p in "${pids[@]}"; do desktop_end "$p"; done
  wait 2>/dev/null || true
  # A program the test did not start itself (a launcher the game asked for)
  # may still be writing there: the folder is then left, not the test failed.
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT

# Where the desktop's panel stands: top, bottom or none.
desktop_panel_place() {
  case "${DESKTOP_PANEL:-}" in
    top | bottom | none) echo "$DESKTOP_PANEL" ;;
    *) case "$desktop_wm" in xfwm4 | mutter) echo top ;; icewm) echo bottom ;; *) echo none ;; esac ;;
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
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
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
  desktop_size="$1"
  shift
  desktop_xvfb "$desktop_size" "$@"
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
    kwin)
      # No session manager here; its OpenGL compositor runs on Mesa's software renderer.
      # Without its animations: a window fading in or out is drawn where
      # the screen shows no window, over the figures.
      mkdir -p "$XDG_CONFIG_HOME" && printf '[KDE]\nAnimationDurationFactor=0\n' >"$XDG_CONFIG_HOME/kdeglobals"
      setsid env -u SESSION_MANAGER LIBGL_ALWAYS_SOFTWARE=1 dbus-run-session -- kwin_x11 --replace >"$work/wm.log" 2>&1 &
      pids+=(-$!) ;;
    mutter)
      # Without its animations: a window zooming in or fading out is drawn
      # where no window of the screen's stands, over the figures.
      setsid env LIBGL_ALWAYS_SOFTWARE=1 dbus-run-session -- sh -c \
        'gsettings set org.gnome.desktop.interface enable-animations false && exec mutter --x11 --replace --sm-disable' \
        >"$work/wm.log" 2>&1 &
      pids+=(-$!) ;;
  esac
  for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "$desktop_wm did not start"; cat "$work/wm.log"; exit 1; }
  case "$desktop_wm" in
    # A compositing window manager owns the screen's compositing selection
    # once it paints: until then the windows it maps show nothing.
    xfwm4 | kwin | mutter) sleep 1 ;;
  esac
  case "$(desktop_panel_place)" in
    top | bottom) [ "$desktop_wm" = icewm ] || desktop_tint2 "$(desktop_panel_place)" ;;
  esac
  [ "$desktop_wm" = icewm ] && [ "$(desktop_panel_place)" != none ] && desktop_await_area
  return 0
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
      DISPLAY=$desktop_outer setsid weston --backend=x11-backend.so --xwayland --socket="$socket" \
        --width="$width" --height="$height" --idle-time=0 --log="$work/compositor.log" >/dev/null 2>&1 &
      pids+=(-$!) ;;
    mutter)
      # A command of its session tells the display its XWayland has.
      DISPLAY=$desktop_outer MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x$height" LIBGL_ALWAYS_SOFTWARE=1 setsid dbus-run-session -- \
        mutter --nested --wayland --wayland-display="$socket" -- "$work/session" \
        >"$work/compositor.log" 2>&1 &
      pids+=(-$!) ;;
    kwin)
      # A program with file capabilities does not start where the session
      # may not grant them (a container): a copy of it has none.
      local kwin
      kwin=$(command -v kwin_wayland)
      if ! "$kwin" --version >/dev/null 2>&1; then cp "$kwin" "$work/kwin_wayland" && kwin="$work/kwin_wayland"; fi
      DISPLAY=$desktop_outer LIBGL_ALWAYS_SOFTWARE=1 setsid dbus-run-session -- "$kwin" --x11-display "$desktop_outer" \
        --xwayland --socket "$socket" --width "$width" --height "$height" "$work/session" >"$work/compositor.log" 2>&1 &
      pids+=(-$!) ;;
  esac
  for _ in $(seq 300); do
    if [ "$desktop_wayland" = weston ]; then
      inner=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/compositor.log" 2>/dev/null | head -1)
    else
      { read -r inner auth <"$work/inner"; } 2>/dev/null && [ -n "$auth" ] && export XAUTHORITY="$auth"
    fi
    [ -n "$inner" ] && DISPLAY=$inner xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  DISPLAY=$inner xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { echo "$desktop_wayland started no XWayland with a window manager"; tail -30 "$work/compositor.log"; exit 1; }
  export DISPLAY="$inner" WAYLAND_DISPLAY="$socket"
  # Where the compositor's window stands on the virtual screen: the place of
  # its widest window there.
  read -r desktop_ox desktop_oy < <(DISPLAY=$desktop_outer xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r w; do
    DISPLAY=$desktop_outer xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF}
      /Height:/{h=$NF} /Map State: IsViewable/{v=1} END{if (v) print w * h, x, y}'
  done | sort -n | tail -1 | cut -d' ' -f2-)
  echo "$desktop_wayland: XWayland on $inner, its screen at $desktop_ox,$desktop_oy of $desktop_outer"
  # Let the compositor settle (its panel, its background).
  sleep 3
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

declare -a desktop_panel_pid=()
desktop_monitor_panel() {
  cat >"$work/tint2-$1.rc" <<EOF
panel_items = TC
panel_position = bottom center horizontal
panel_size = 100% $2
panel_monitor = $1
panel_layer = top
strut_policy = follow_size
panel_dock = 0
wm_menu = 0
EOF
  tint2 -c "$work/tint2-$1.rc" >"$work/tint2-$1.log" 2>&1 &
  pids+=($!)
  desktop_panel_pid[$1]=$!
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
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, ${desktop_size/x/, }" || return 0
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

popup() {  # until the game's popup menu shows, five seconds at most
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
      xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    sleep 0.1
  done
  return 1
}
