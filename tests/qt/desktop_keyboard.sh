#!/usr/bin/env bash
# The keyboard stays where the player put it, under the window manager of
# DESKTOP_WM (desktop_lib.sh), with an xterm the player typed into beside
# the game:
#   on-top       always-on-top kept for ten seconds while the player works
#                in the xterm: no game window ever has the keyboard
#   lifted       an always-on-top window of another program's is put over
#                the heroine while the player types into the xterm: where
#                the window manager restacks on a pager's request the stage
#                is lifted above it, and the keyboard stays in the xterm;
#                where it does not (xfwm4), the stage stays below it and the
#                keyboard in the xterm, and once the player clicks the bar
#                the stage is lifted
#   new-windows  the title at the start, the status page and another list
#                (Shift+1, Shift+5), the windows made anew by F twice, and a
#                minimised stage that comes back: none of them takes the
#                keyboard (looked at every 50 ms), and the bar never asks
#                for the player's attention
#   title-keys   a click on the title's background, then Enter: the button
#                that had the focus (はじめる) starts the game, and G at once
#                goes on to the opening's next line
#   handed-on    with the xterm's keyboard, the player clicks つづき１ on the
#                title: the game continues and has the keyboard (Shift+1
#                opens the status page); a click on the page, Shift+1 closes it,
#                and the keyboard is back with the game's next window
#                (Shift+1 opens it again)
#   scene-change the player has typed into the xterm and come back to the
#                game (a click on the bar), clicks the heroine, so that the
#                stage has the keyboard, opens the menu (the menu key, then a
#                right click) and clicks a choice that changes the scene:
#                看板へ in the shop, 夢追い堂 on the board, twice each; after
#                each change a key typed reaches the game, not the xterm,
#                and a game window has the keyboard
#   minimise     with a taskbar, the status page open: the bar minimised as
#                a taskbar does hides every game window, the stage too, and
#                nothing comes back by itself; the bar restored (activated
#                as a taskbar's click does) brings them all back, and the
#                keyboard stays with the bar; with the status page clicked,
#                one click on the game's taskbar entry minimises the game
#   launched     the player types into the xterm, then starts the game as a
#                desktop's launcher does (LAUNCHER, quorvane-launcher: the
#                launch announced, its ID in DESKTOP_STARTUP_ID; no script):
#                the title has the keyboard as it opens, with no click, and
#                carries the launch's ID, which the game completes; Enter
#                starts the game, and the keyboard stays the game's (G and
#                Enter never reach the xterm)
#   launched-typing  as launched, but the player goes on typing into the
#                xterm while the game loads (launched-clicking: clicks into
#                it): the title opens without the keyboard, every key typed
#                reaches the xterm, the launch is completed all the same,
#                and a click on the title gives it the keyboard (Enter
#                starts the game)
#   from-a-shell the player starts a plain Qt program (PLAIN, quorvane-
#                plainwindow) from a shell in an xterm, as a person does:
#                the command typed, Enter held a moment, the pointer moved
#                while it starts; then the game the same way, clicking the
#                empty desktop while it loads (once it listens to the
#                player, the game held still meanwhile, as a slow machine
#                holds it). The plain program's window, then the title,
#                has the keyboard, and Enter starts the game
#   desktop_keyboard.sh QUORVANE on-top|lifted|new-windows|title-keys|handed-on|scene-change|minimise
#   desktop_keyboard.sh QUORVANE launched|launched-typing|launched-clicking LAUNCHER
#   desktop_keyboard.sh QUORVANE from-a-shell PLAIN
set -euo pipefail
quorvane="$(realpath "$1")"
mode="$2"
. "$(dirname "$0")/desktop_lib.sh"
desktop_need Xvfb xdotool xprop xwininfo xterm wmctrl xev
desktop_start 1280x800

set +e
pid_of() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; }
# Whether the window manager names a window of the game's the active one.
game_active() { local a; a=$(active_window); [ "$a" != 0 ] && [ "$(pid_of "$a")" = "$game" ]; }
# Whether a window is taller than MIN_HEIGHT and narrower than MAX_WIDTH.
# The title: the game's window of a box's size (beside the bar and the
# stage), five seconds at most; its place in X, Y, WIDTH, HEIGHT.
find_title() { title=$(game_window sized 50 800) && window_place "$title"; }

case "$mode" in
on-top | lifted)
  # The shop, always-on-top on (as the game starts), state read out.
  {
    script_to_shop
    printf 'get frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\necho shop\n'
    printf 'wait 500\nget HeroX\nget GameEnding\necho .\n%.0s' $(seq 400)
  } >"$work/run.sim"
  game_start
  await_line shop || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
  bar_y=$(($(value frmUnderMes.Top) / 15))
  player_xterm
  watch_keyboard
  if [ "$mode" = on-top ]; then
    from=$(now)
    # The player types into the xterm meanwhile: none of it is a key of the game's.
    for _ in $(seq 10); do player_type xyz; sleep 0.7; done
    stop_watching
    keyboard_kept "ten seconds of always-on-top beside the xterm" "$from"
  else
    # An always-on-top window of another program's, put over the heroine
    # while the player types into the xterm.
    hero_x=$(number HeroX) || { fail "the game read out no place of the heroine"; checks_done; exit 1; }
    hero_x=$((hero_x / 15))
    # The game's window that stands over the heroine: the stage.
    over_heroine() {
      local X Y WIDTH HEIGHT
      window_place "$1"
      [ "$X" -le "$hero_x" ] && [ $((X + WIDTH)) -gt "$hero_x" ] && [ "$Y" -lt $((bar_y - 10)) ] &&
        [ $((Y + HEIGHT)) -gt $((bar_y - 10)) ] && [ "$HEIGHT" -gt 30 ]
    }
    find_stage() { stage=$(game_windows_passing over_heroine | tail -1); [ -n "$stage" ]; }
    # The game keeps its windows above from its first look with another
    # program in front (once a second): the other program's window is made
    # always-on-top after that, so that it comes over the stage, as a window
    # made always-on-top comes to the top of that layer.
    stage_kept_above() { find_stage && xprop -id "$stage" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
    within 20 stage_kept_above || { fail "the stage (${stage:-not found}) was not kept above once the xterm had the keyboard"; checks_done; exit 1; }
    xterm_up "the player's notes" 40x10+700+100
    cover=$xterm_window
    wmctrl -i -r "$cover" -b add,above
    click_into "$term"
    sleep 1
    stage_above() { find_stage && [ "$(stack_place "$stage")" -lt "$(stack_place "$cover")" ]; }
    # What is asked of the window manager on the root (a pager's restack
    # request is sent there; a raise is not).
    xev -root -event substructure >"$work/root-events" 2>&1 &
    pids+=($!)
    sleep 0.5
    from=$(now)
    xdotool windowmove "$cover" $((hero_x > 60 ? hero_x - 60 : 0)) $((bar_y - 150))
    player_type xyz
    if xprop -root _NET_SUPPORTED | grep -q _NET_RESTACK_WINDOW; then
      # At the game's next once-a-second look, or a few of them on a busy
      # machine, and without the keyboard.
      within 20 stage_above && ok "the stage was lifted above the other program's always-on-top window" \
        || fail "the stage (${stage:-not found}) stayed below the other program's always-on-top window"
      grep -q _NET_RESTACK_WINDOW "$work/root-events" && ok "the lift was asked as a pager asks (_NET_RESTACK_WINDOW)" \
        || fail "the stage was lifted without a restack request (a raise?)"
      player_type xyz
      sleep 1
      stop_watching
      keyboard_kept "lifting the stage over another always-on-top window" "$from"
    else
      # Without a restack on request only a raise lifts, which this window
      # manager takes as a request to activate: while the player types into
      # the xterm the stage stays below, looked at through several of the
      # game's once-a-second looks.
      (for _ in 1 2 3; do player_type xyz; sleep 0.5; done) &
      typing=$!
      pids+=($typing)
      until=$((${EPOCHREALTIME/./} + 5000000))
      looks=0 above=0 place=0
      find_stage
      while [ "${EPOCHREALTIME/./}" -lt "$until" ]; do
        sleep 0.2
        # The stage found again only when its window has gone.
        place=0
        [ -n "$stage" ] && place=$(stack_place "$stage")
        [ "${place:-0}" -gt 0 ] || { find_stage && place=$(stack_place "$stage"); }
        [ "${place:-0}" -gt 0 ] || continue
        looks=$((looks + 1))
        [ "$place" -lt "$(stack_place "$cover")" ] && above=$((above + 1))
      done
      wait "$typing"
      if [ "$looks" = 0 ]; then fail "no stage over the heroine at $hero_x"
      elif [ "$above" = 0 ]; then ok "the stage stayed below the other program's window while the xterm had the keyboard ($looks looks)"
      else fail "the stage was above the other program's window in $above of $looks looks while the xterm had the keyboard"; fi
      # The player clicks the bar, away from the other program's window:
      # the game has the keyboard, and the stage is lifted, by the game
      # (the window manager raises only the window clicked).
      clicked=$(now)
      bar_x=$(($(value frmUnderMes.Left) / 15)) bar_w=$(($(value frmUnderMes.Width) / 15))
      bar_h=$(($(value frmUnderMes.Height) / 15))
      window_place "$cover"
      click_x=$((bar_x + bar_w / 2))
      [ "$click_x" -ge $((X - 20)) ] && [ "$click_x" -lt $((X + WIDTH + 20)) ] &&
        click_x=$((X > bar_x + bar_w / 2 ? bar_x + 20 : bar_x + bar_w - 20))
      xdotool mousemove "$click_x" $((bar_y + bar_h / 2)) click 1
      within 20 stage_above && ok "once the player clicked the bar the stage was lifted above the other program's window" \
        || fail "the stage (${stage:-not found}) stayed below the other program's window after a click on the bar"
      stop_watching
      keyboard_kept "the stage below another always-on-top window" "$from" "$clicked"
    fi
  fi
  ;;

new-windows)
  { script_new_windows; printf 'wait 120000\n'; } >"$work/run.sim"
  player_xterm
  game_start
  watch_keyboard
  marks=()
  for line in title shop shift1 shift5 f-off f-on done; do
    await_line "$line" || { fail "the game did not get to $line"; break; }
    marks+=("$line $(now)")
  done
  sleep 1.5
  # A minimised stage comes back by itself; it does not take the keyboard.
  largest() { game_places | awk '{print $4 * $5, $1}' | sort -n | tail -1; }  # AREA ID
  read -r area stage < <(largest)
  marks+=("minimise $(now)")
  [ -n "$stage" ] && xdotool windowminimize "$stage"
  back=0
  for _ in $(seq 50); do
    sleep 0.1
    read -r now_area _ < <(largest)
    [ "${now_area:-0}" -ge "${area:-1}" ] && { back=1; break; }
  done
  sleep 1.5
  stop_watching
  [ "$back" = 1 ] && ok "the minimised stage came back" || fail "the minimised stage stayed away"
  # Each span: from its mark to the next (the last to the end).
  for i in "${!marks[@]}"; do
    read -r what from <<<"${marks[$i]}"
    keyboard_kept "$what" "$from" "$(echo "${marks[$((i + 1))]:-end 9999999999}" | cut -d' ' -f2)"
  done
  attention=0
  for w in $(xdotool search --pid "$game" 2>/dev/null); do
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q DEMANDS_ATTENTION && attention=1
  done
  [ "$attention" = 0 ] && ok "no game window asks for the player's attention" || fail "a game window demands attention"
  ;;

title-keys)
  printf 'start\necho title\n' >"$work/run.sim"
  printf 'wait 300\nget frmOpen.Visible\nget frmUnderMes.LBLMessage(0)\necho .\n%.0s' $(seq 300) >>"$work/run.sim"
  game_start
  await_line title || { echo "no title"; exit 1; }
  sleep 1.5
  find_title || { echo "no title window"; exit 1; }
  # Its top left corner is background: the buttons stand in the middle.
  xdotool mousemove $((X + 6)) $((Y + 6)) click 1
  sleep 1
  [ "$(value frmOpen.Visible)" = -1 ] || { fail "a click on the title's background did something: frmOpen.Visible $(value frmOpen.Visible)"; }
  xdotool key Return
  # A new game opens with the landlord's walk, which holds the game for some
  # seconds: the script tells the title has gone once the walk is over.
  started=0
  for _ in $(seq 300); do sleep 0.1; [ "$(value frmOpen.Visible)" = 0 ] && { started=1; break; }; done
  [ "$started" = 1 ] && ok "Enter after a click on the title's background started the game" \
    || fail "Enter after a click on the title's background did nothing (frmOpen.Visible $(value frmOpen.Visible))"
  # The player who pressed Enter is playing: the keyboard is still the
  # game's, and G at once goes on to the opening's next line.
  if [ "$started" = 1 ]; then
    line() { value 'frmUnderMes.LBLMessage(0)'; }
    # Under load the opening's first line can take a while to come.
    within 30 eval '[ -n "$(line)" ]'
    first=$(line)
    xdotool key g
    if within 5 eval '[ "$(line)" != "$first" ]'; then ok "G right after the title went on to the next line"
    else fail "G right after the title did nothing (the line '$first'; the keyboard in $(xdotool getwindowfocus 2>/dev/null), the active window $(active_window))"; fi
    game_active && ok "a game window is the active one" || fail "the active window is $(active_window), not the game's"
  fi
  ;;
launched|launched-typing|launched-clicking)
  launcher="$(realpath "${3:?the launched mode needs the launcher, quorvane-launcher}")"
  player_xterm
  player_type ls
  "$launcher" Quorvane >"$work/launch.out" 2>&1 &
  pids+=($!)
  within 5 eval '[ -s "$work/launch.out" ]' || { echo "the launcher announced no launch"; cat "$work/launch.out"; exit 1; }
  id=$(head -1 "$work/launch.out")
  mkdir -p "$work/game" "$work/tmp"
  (cd "$work/game" && exec env DESKTOP_STARTUP_ID="$id" TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb \
     ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$quorvane" >"$work/game.out" 2>"$work/game.err") &
  game=$!
  pids+=($game)
  # The player of launched-typing (-clicking) types (clicks) on without a
  # pause until the title shows, each letter counted, while every window
  # the window manager names active is noted.
  if [ "$mode" != launched ]; then
    xprop -root -spy _NET_ACTIVE_WINDOW >"$work/actives" 2>/dev/null &
    pids+=($!)
    window_place "$term"
    : >"$work/pressing"
    (
      while [ -e "$work/pressing" ]; do
        case $mode in
          launched-typing) player_type a 10 && echo a >>"$work/letters" ;;
          *) player_click $((X + 20)) $((Y + 20)) ;;
        esac
      done
    ) &
    pids+=($!)
    presser=$!
  fi
  await_title || { fail "the launched game showed no title"; cat "$work/game.err"; checks_done; exit 1; }
  if [ "$mode" != launched ]; then
    rm -f "$work/pressing"
    wait "$presser" 2>/dev/null
    typing=$(cat "$work/letters" 2>/dev/null | wc -l)
    player_type klmnopqrst 50
    typing=$((typing + 10))
    sleep 1
    # A click into the xterm just after the title showed would take the
    # keyboard back: the title must never have been named active.
    actives=$(sed -n 's/.*# //p' "$work/actives" | while read -r w; do printf '%d\n' "$w" 2>/dev/null; done)
    [ "$(active_window)" = "$term" ] && ! grep -qx "$title" <<<"$actives" \
      && ok "the title opened while the player worked in the xterm, which kept the keyboard" \
      || fail "the title opened while the player worked in the xterm took the keyboard (the active window is $(active_window), the xterm $term; named active: $(echo $actives))"
    [ "$(wc -c <"$work/typed")" = $((typing + 2)) ] && ok "all $typing letters typed while the game loaded reached the xterm" \
      || fail "of $typing letters typed while the game loaded, the xterm got $(($(wc -c <"$work/typed") - 2))"
    xprop -id "$title" _NET_STARTUP_ID 2>/dev/null | grep -qF "\"$id\"" && ok "the title carries the launch's ID" \
      || fail "the title does not carry the launch's ID $id"
    within 10 eval 'grep -q "^completed$" "$work/launch.out"' && ok "the game completed the launch" \
      || fail "the game never completed the launch"
    # Its corners are background: the click gives the title the keyboard,
    # with はじめる focused. The lower right one, off the xterm: a window
    # manager may map a window it does not activate under the active one.
    window_place "$title"
    player_click $((X + WIDTH - 6)) $((Y + HEIGHT - 6))
    within 10 eval '[ "$(active_window)" = "$title" ]' && ok "a click on the title gave it the keyboard" \
      || fail "after a click on the title the active window is $(active_window)"
    player_key Return
    within 30 eval '! xwininfo -id "$title" 2>/dev/null | grep -q IsViewable' && ok "Enter at the clicked title started the game" \
      || fail "after Enter the clicked title still shows"
    checks_done
    exit
  fi
  if within 10 eval '[ "$(active_window)" = "$title" ]'; then ok "the title launched beside the xterm has the keyboard, with no click"
  else fail "the launched title does not have the keyboard (the active window is $(active_window), the title $title)"; fi
  xprop -id "$title" _NET_STARTUP_ID 2>/dev/null | grep -qF "\"$id\"" && ok "the title carries the launch's ID" \
    || fail "the title does not carry the launch's ID $id ($(xprop -id "$title" _NET_STARTUP_ID 2>/dev/null))"
  within 10 eval 'grep -q "^completed$" "$work/launch.out"' && ok "the game completed the launch" \
    || fail "the game never completed the launch"
  # The player who pressed Enter is playing: the keyboard stays the game's.
  typed=$(wc -c <"$work/typed")
  player_key Return
  within 30 eval '! xwininfo -id "$title" 2>/dev/null | grep -q IsViewable' && ok "Enter at the launched title started the game" \
    || fail "after Enter the launched title still shows"
  within 10 game_active && ok "once the title has gone a game window has the keyboard ($(active_window))" \
    || fail "once the title has gone the active window is $(active_window), not the game's"
  for _ in 1 2 3; do player_key g; sleep 0.5; done
  game_active || fail "after G the active window is $(active_window), not the game's"
  [ "$(wc -c <"$work/typed")" = "$typed" ] && ok "neither Enter nor G reached the xterm" \
    || fail "the xterm got what the player typed for the game: $(tail -c +$((typed + 1)) "$work/typed" | od -c | head -2)"
  ;;
from-a-shell)
  desktop_need ss
  plain="$(realpath "${3:?from-a-shell needs the plain program, quorvane-plainwindow}")"
  mkdir -p "$work/game" "$work/tmp"
  # A shell in an xterm, clicked into, runs COMMAND as the player starts
  # it: typed, and Enter held about as long as a person holds it. The
  # program started: $started, its standard error in ERRORS; the xterm:
  # $shell.
  from_shell() {
    local window
    xterm -title "the player's shell" -geometry 80x20+300+100 -e env TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb \
      ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" sh -c 'cd "$0" && exec bash --norc --noprofile 2>"$1"' \
      "$work/game" "$2" >/dev/null 2>&1 &
    shell=$!
    pids+=($shell)
    window=""
    for _ in $(seq 100); do
      window=$(xdotool search --onlyvisible --name "^the player's shell\$" 2>/dev/null | head -1)
      [ -n "$window" ] && break
      sleep 0.1
    done
    [ -n "$window" ] && click_into "$window" || { fail "the shell's xterm did not show"; return 1; }
    player_type "$1" 30
    xdotool keydown Return
    sleep 0.15
    xdotool keyup Return
    started=""
    for _ in $(seq 100); do
      started=$(pgrep -P "$(pgrep -P "$shell" | head -1)" | head -1)
      [ -n "$started" ] && return 0
      sleep 0.05
    done
    fail "the shell started nothing"
    return 1
  }
  # The pointer moved on a step, as the player's hand moves while waiting.
  step=0
  move_on() { step=$((step + 1)); player_move $((200 + step % 20 * 40)) $((500 + step % 20 * 10)); }
  # The plain program: its window has the keyboard, as every program's first
  # window started so has.
  from_shell "$plain" "$work/plain.err" || { checks_done; exit 1; }
  plain_window=""
  for _ in $(seq 300); do
    plain_window=$(xdotool search --onlyvisible --name "^plain window\$" 2>/dev/null | head -1)
    [ -n "$plain_window" ] && break
    move_on
    sleep 0.05
  done
  within 10 eval '[ -n "$plain_window" ] && [ "$(active_window)" = "$plain_window" ]' \
    && ok "the plain program started from the shell has the keyboard" \
    || fail "the plain program started from the shell has not the keyboard (the active window $(active_window), its window ${plain_window:-none})"
  kill "$started" 2>/dev/null
  desktop_end "$shell"
  # The game: while it loads, once it hears the player (it holds a second
  # connection to the X server, beside the toolkit's), the player clicks the
  # empty desktop, which is no other program.
  from_shell "$quorvane" "$work/game.err" || { checks_done; exit 1; }
  game=$started
  # The game's connections to the X server: its sockets whose peer is one
  # of the server's.
  x_connections() {
    local own
    own=$(ls -l "/proc/$game/fd" 2>/dev/null | sed -n 's/.*socket:\[\([0-9]*\)\]$/\1/p' | tr '\n' ' ')
    ss -xn 2>/dev/null | awk -v own=" $own " '
      $5 ~ /X11-unix/ { server[$6] = 1 }
      index(own, " " $6 " ") { peer[$6] = $8 }
      END { n = 0; for (i in peer) if (peer[i] in server) n++; print n }'
  }
  title="" clicked=""
  for _ in $(seq 600); do
    title=$(game_windows_passing sized 50 800 | head -1)
    [ -n "$title" ] && break
    # Looked for again just before the click: under load the count of
    # connections takes long enough for the title to show meanwhile.
    if [ "$(x_connections)" -ge 2 ]; then
      # The game held still, as on a slow machine, so the title cannot map
      # while the player clicks: a request it sent before it stopped has
      # reached the server and the window manager after the pause.
      kill -STOP "$game"
      sleep 0.5
      title=$(game_windows_passing sized 50 800 | head -1)
      if [ -z "$title" ]; then
        player_click 1270 10
        clicked=yes
        sleep 0.5
      fi
      kill -CONT "$game"
      break
    fi
    move_on
    sleep 0.05
  done
  [ -n "$clicked" ] || skip "the title showed before the player clicked the desktop"
  title=""
  within 30 eval 'title=$(game_windows_passing sized 50 800 | head -1); [ -n "$title" ]' \
    || { fail "the game started from the shell showed no title"; checks_done; exit 1; }
  within 10 eval '[ "$(active_window)" = "$title" ]' \
    && ok "the title started from the shell has the keyboard${clicked:+, though the player clicked the desktop while it loaded}" \
    || fail "the title started from the shell has not the keyboard (the active window $(active_window), the title $title)"
  player_key Return
  within 30 eval '! xwininfo -id "$title" 2>/dev/null | grep -q IsViewable' && ok "Enter at the title started the game" \
    || fail "after Enter the title still shows"
  ;;
handed-on)
  # A saved game to continue, saved by a run of its own.
  printf 'seed 7\nstart\ncall SaveGame 0\nmsgbox OK\n' >"$work/run.sim"
  game_start
  saved() { [ -s "$XDG_DATA_HOME/quorvane/Quorvane_1.dat" ]; }
  within 60 saved || { echo "the game saved nothing"; cat "$work/game.err"; exit 1; }
  desktop_end "$game"
  wait "$game" 2>/dev/null
  {
    printf 'seed 7\nstart\necho title\n'
    printf 'wait 300\nget frmOpen.Visible\nget frmStatus.Loaded\necho .\n%.0s' $(seq 400)
  } >"$work/run.sim"
  player_xterm
  game_start
  await_line title || { echo "no title"; cat "$work/game.err"; exit 1; }
  game_has_keyboard() {
    local a
    a=$(xdotool getactivewindow 2>/dev/null) || return 1
    [ -n "$a" ] && [ "$(pid_of "$a")" = "$game" ]
  }
  status_is() { [ "$(value frmStatus.Loaded)" = "$1" ]; }
  title_gone() { [ "$(value frmOpen.Visible)" = 0 ]; }
  active_named() { echo "$(xdotool getactivewindow 2>/dev/null) ($(xdotool getactivewindow getwindowname 2>/dev/null))"; }
  # つづき１ stands at 48,64 of the title, 65 by 17 (its place in twips over 15).
  find_title || { echo "no title window"; exit 1; }
  sleep 1
  game_has_keyboard && fail "the title took the keyboard from the xterm"
  xdotool mousemove $((X + 80)) $((Y + 72)) click 1
  within 30 title_gone || fail "つづき１ did not continue the game"
  within 10 game_has_keyboard && ok "after つづき１ the game has the keyboard" \
    || fail "after つづき１ the keyboard is in $(active_named), not the game's"
  xdotool key shift+1
  within 10 status_is -1 && ok "Shift+1 after つづき１ opened the status page" \
    || fail "Shift+1 after つづき１ did not reach the game"
  # The page clicked, then closed by its own key: the keyboard goes on to
  # the game's next window.
  sleep 1
  if page=$(game_window sized 100 1000); then
    window_place "$page"
    xdotool mousemove $((X + 3)) $((Y + HEIGHT - 3)) click 1
    within 5 eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$page" ]' \
      || fail "a click on the status page did not give it the keyboard"
  else
    fail "no status page window"
  fi
  xdotool key shift+1
  within 10 status_is 0 || fail "Shift+1 on the status page did not close it"
  within 5 game_has_keyboard && ok "the closed page handed the keyboard on to the game" \
    || fail "after the page closed the keyboard is in $(active_named), not the game's"
  xdotool key shift+1
  within 10 status_is -1 && ok "Shift+1 after the page closed opened it again" \
    || fail "Shift+1 after the page closed did not reach the game"
  ;;
scene-change)
  shots="${DESKTOP_KEYBOARD_SHOTS:-}"
  [ -n "$shots" ] && mkdir -p "$shots"
  {
    script_to_shop
    printf 'get frmUnderMes.Left\nget frmUnderMes.Top\nget frmUnderMes.Width\nget frmUnderMes.Height\necho shop\n'
    printf 'wait 300\nget EventField\nget HeroX\nget frmStatus.Loaded\necho .\n%.0s' $(seq 600)
  } >"$work/run.sim"
  player_xterm
  game_start
  await_line shop || { echo "the game did not get to the shop"; cat "$work/game.out" "$work/game.err"; exit 1; }
  bar_place
  game_has_keyboard() {
    local a
    a=$(active_window)
    [ "${a:-0}" != 0 ] && [ "$(pid_of "$a")" = "$game" ]
  }
  # The player types into the xterm, then comes back to the game.
  player_type xyz
  sleep 0.5
  player_click $((bar_x + bar_w / 2)) $((bar_y + bar_h / 2))
  within 10 game_has_keyboard || { fail "a click on the bar did not give the game the keyboard ($(active_window))"; checks_done; exit 1; }
  typed_before=$(wc -c <"$work/typed")
  # The menu's choice, clicked: the menu's first item, or the one before
  # its last (終了). Its items are of one height but for the separators,
  # whose height is read off the menu: each menu is measured once.
  choose() {  # choose WHAT first|second-last OPEN EXPECTED
    local x y menu X Y WIDTH HEIGHT hero
    hero=$(number HeroX) || { fail "$1: the game read out no place of the heroine"; return 1; }
    x=$((hero / 15 + 17)) y=$((bar_y - 12))
    # The heroine clicked: the stage has the keyboard.
    player_click "$x" "$y"
    sleep 0.5
    if [ "$3" = key ]; then player_key Menu; else player_click "$x" "$y" 3; fi
    menu=$(game_window is_popup) || { fail "$1: the menu did not open ($3)"; shot "no-menu-$1"; return 1; }
    sleep 0.5
    window_place "$menu"
    if [ "$2" = first ]; then y=$((Y + 12)); else y=$((Y + HEIGHT - 36)); fi
    shot "menu-$1"
    player_click $((X + WIDTH / 3)) "$y"
    await EventField "$4" || { fail "$1: the scene did not become $4 ($(value EventField)); clicked at $y of the menu at $Y, $HEIGHT high"; shot "after-$1"; return 1; }
  }
  for round in 1 2; do
    for step in "shop-to-board:second-last:key:Board" "board-to-shop:first:click:Shop"; do
      IFS=: read -r what item open expected <<<"$step"
      choose "$what-$round" "$item" "$open" "$expected" || break 2
      # The key after it: Shift+1 opens the status page where the game has
      # the keyboard, and types "!" into the xterm where it has not.
      sleep 0.3
      player_key shift+1
      if within 5 eval '[ "$(value frmStatus.Loaded)" = -1 ]'; then
        ok "$what ($round, menu by $open): the key after the change reached the game"
      else
        fail "$what ($round, menu by $open): the key after the change did not reach the game; the keyboard is in $(active_window), the xterm got $(($(wc -c <"$work/typed") - typed_before)) more characters"
        shot "lost-$what-$round"
        break 2
      fi
      player_key shift+1
      within 5 eval '[ "$(value frmStatus.Loaded)" = 0 ]' || { fail "$what: Shift+1 did not close the status page"; break 2; }
      game_has_keyboard && ok "$what ($round): a game window has the keyboard" \
        || fail "$what ($round): the keyboard is in $(active_window), not the game's"
    done
  done
  [ "$(wc -c <"$work/typed")" = "$typed_before" ] && ok "nothing the player typed for the game reached the xterm" \
    || fail "the xterm got $(($(wc -c <"$work/typed") - typed_before)) characters meant for the game"
  ;;
minimise)
  desktop_need tint2
  desktop_taskbar
  {
    script_to_shop
    printf 'wait 1000\nkey 1 +Shift\nwait 1000\necho status\n'
    printf 'wait 300\nget frmStatus.Loaded\necho .\n%.0s' $(seq 400)
  } >"$work/run.sim"
  player_xterm
  game_start
  await_line status || { echo "the game did not get to the status page"; cat "$work/game.err"; exit 1; }
  sleep 1.5
  viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
  # The game's viewable windows, and the bar among them: the one on the taskbar.
  shown=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | sort -u)
  bar="" stage="" most=0
  for w in $shown; do
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR || bar=$w
    eval "$(xdotool getwindowgeometry --shell "$w" | grep -E '^(WIDTH|HEIGHT)=')"
    [ $((WIDTH * HEIGHT)) -gt "$most" ] && { most=$((WIDTH * HEIGHT)); stage=$w; }
  done
  echo "game windows: $(echo $shown | tr '\n' ' '), the bar $bar, the stage $stage"
  [ -n "$bar" ] && [ "$(echo "$shown" | wc -w)" -ge 3 ] || { fail "no bar, or fewer than three game windows: $shown"; checks_done; exit 1; }
  # Each window shown as where it stands and its size: a window shown again
  # may be a new X window. A compositing window manager (mutter) may keep a
  # minimised window mapped, marked hidden, and draw nothing of it.
  places() { game_places | while read -r w place; do viewable "$w" && echo "$place"; done | sort; }
  before=$(places)
  none_shown() { [ -z "$(places)" ]; }
  all_shown() { [ "$(places)" = "$before" ]; }
  iconic() { xprop -id "$bar" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
  xdotool windowminimize "$bar"
  within 10 none_shown && ok "the bar minimised took every game window with it" \
    || fail "minimised, the game still shows: $(places | tr '\n' ';')"
  sleep 2
  none_shown && iconic && ok "two seconds on, the game is still minimised (the bar iconic)" \
    || fail "the game came back by itself: $(places | tr '\n' ';')"
  [ "$(value frmStatus.Loaded)" = -1 ] || fail "minimising closed the status page"
  # The taskbar's click on the game's entry.
  wmctrl -ia "$bar"
  within 10 all_shown && ok "restored, every game window is back, the stage and the status page too" \
    || fail "restored, the game shows $(places | tr '\n' ';') where it showed $(tr '\n' ';' <<<"$before")"
  sleep 1.5
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$bar" ] && ok "the keyboard stayed with the restored bar" \
    || fail "after the restore the keyboard is in $(xdotool getactivewindow 2>/dev/null), not the bar $bar"
  # The player clicks the status page, then the game's entry on the taskbar
  # once: the game is minimised as when the bar had the keyboard (a taskbar
  # takes a window that belongs to the bar's for the bar's entry).
  # Restored, a window may be a new X window: the page is looked for anew,
  # the largest after the stage of those off the taskbar.
  page="" stage_now="" most=0 second=0
  while read -r w _ _ width height; do
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR || continue
    if [ $((width * height)) -gt "$most" ]; then second=$most page=$stage_now most=$((width * height)) stage_now=$w
    elif [ $((width * height)) -gt "$second" ]; then second=$((width * height)) page=$w; fi
  done < <(game_places)
  # Where the taskbar shows the game's entry: tint2 tells each window so.
  entry=$(xprop -id "$bar" _NET_WM_ICON_GEOMETRY 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
  if [ -z "$page" ]; then
    fail "no status page among the game's windows: $(game_places | tr '\n' ';')"
  elif [ -z "$entry" ]; then
    skip "the taskbar tells no place of the game's entry (only tint2 does)"
  else
    click_into "$page"
    [ "$(active_window)" = "$page" ] || fail "a click on the status page did not give it the keyboard ($(active_window))"
    read -r ex ey ew eh <<<"$entry"
    player_click $((ex + ew / 2)) $((ey + eh / 2))
    within 10 none_shown && iconic && ok "one click on the taskbar entry while the status page had the keyboard minimised the game" \
      || fail "one click on the taskbar entry while the status page had the keyboard left the game shown: $(places | tr '\n' ';'), the bar $(xprop -id "$bar" WM_STATE 2>/dev/null | grep 'window state')"
    player_click $((ex + ew / 2)) $((ey + eh / 2))
    within 10 all_shown && ok "a second click on the entry brought the game back" \
      || fail "a second click on the entry did not bring the game back: $(places | tr '\n' ';')"
  fi
  ;;
*) echo "unknown check $mode"; exit 2 ;;
esac

checks_done
