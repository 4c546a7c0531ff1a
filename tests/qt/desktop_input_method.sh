#!/usr/bin/env bash
# The game's number boxes as a Japanese player types into them: a Japanese
# 106-key keyboard, and ibus with anthy switched on (hiragana).
#   1. The catalogue's price box (Shift+3, in the closed shop): 30 and the
#      minus key, "30ー" and "30－" typed, each with Enter and Enter, set
#      the first arm 30 % down, from 15 to 11, as "30-" does with the input
#      method off; 0 between them sets it back to 15.
#   2. The number game's box: S, A and Shift+1 typed into it are the game's
#      keys (the speed, auto mode once the game is over, the status page).
# First a box of another program that takes the input method
# (quorvane-improbe) shows that it composes here: 3, 0 and the minus key
# become "３０ー". Where ibus, anthy or Qt's ibus module cannot compose on
# this machine, the test says so and is skipped. Screenshots of each step
# stay in $DESKTOP_IM_SHOTS when that is set.
#   desktop_input_method.sh QUORVANE IMPROBE
set -euo pipefail
quorvane="$(realpath "$1")"
improbe="$(realpath "$2")"
. "$(dirname "$0")/desktop_lib.sh"
shots="${DESKTOP_IM_SHOTS:-}"
[ -z "$shots" ] || mkdir -p "$shots"
desktop_need Xvfb xdotool xwininfo setxkbmap xmodmap dbus-daemon ibus-daemon ibus
desktop_start 1280x800
setxkbmap -model jp106 -layout jp

# A session bus and ibus on it, with the player's home of the test's own.
dbus-daemon --session --nofork --print-address >"$work/bus" &
pids+=($!)
within 5 test -s "$work/bus" || { fail "no session bus"; checks_done; }
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
# ibus-anthy runs on the system's Python (its GObject bindings); a Python of
# the user's own earlier in PATH has none.
PATH="/usr/bin:/bin:$PATH" ibus-daemon --replace --panel=disable --cache=refresh >"$work/ibus.log" 2>&1 &
pids+=($!)
# Anthy, once the daemon has found it and takes requests.
anthy_on() {
  # (Setting the engine may answer 1 though it is set: what is set is asked.)
  grep -q '^ *anthy ' <<<"$(ibus list-engine 2>/dev/null)" || return 1
  ibus engine anthy >/dev/null 2>&1 || true
  [ "$(ibus engine 2>/dev/null)" = anthy ]
}
if ! within 20 anthy_on; then
  skip "ibus does not run anthy here: $(ibus list-engine 2>&1 | grep -c .) engines listed; $(tail -1 "$work/ibus.log" 2>/dev/null)"
  checks_done
fi
export QT_IM_MODULE=ibus

# The probe: what the input method makes of 3, 0 and the minus key in a box
# that takes it. Anthy starts in Latin letters, or as the engine last was:
# the hankaku/zenkaku key switches it to hiragana.
QT_QPA_PLATFORM=xcb "$improbe" >"$work/probe.out" 2>"$work/probe.err" &
probe=$!
pids+=($probe)
within 30 named_window_shown improbe || { fail "the probe's box did not show"; checks_done; }
click_into "$(xdotool search --onlyvisible --name '^improbe$' | head -1)"
probe_text() { sed -n 's/^text //p' "$work/probe.out" | tail -1; }
probe_composed() { [ "$(probe_text)" = "３０ー" ]; }
composed=""
for _ in 1 2; do
  player_type 30
  player_key minus Return
  within 3 probe_composed && { shot probe; composed=yes; break; }
  player_key ctrl+a BackSpace Zenkaku_Hankaku
  sleep 0.3
done
desktop_end "$probe"
if [ -z "$composed" ]; then
  skip "the input method composes nothing here (the probe's box holds \"$(probe_text)\")"
  checks_done
fi
ok "with the input method on, 3, 0 and the minus key compose \"３０ー\" in another program's box"

# The middle of the control FORM.CONTROL, on the screen, by the form's and
# the control's places the game read out (twips, 15 a pixel).
control_middle() {  # control_middle FORM CONTROL: X and Y
  local left top cl ct cw ch
  left=$(number "$1.Left") && top=$(number "$1.Top") && cl=$(number "$1.$2.Left") && ct=$(number "$1.$2.Top") &&
    cw=$(number "$1.$2.Width") && ch=$(number "$1.$2.Height") || return 1
  echo $(((left + cl + cw / 2) / 15)) $(((top + ct + ch / 2) / 15))
}
reads_out_loop() {  # the script's lines that read NAME... out every 300 ms
  local line="wait 300\\n" name
  for name in "$@"; do line+="get $name\\n"; done
  printf "${line}echo .\\n%.0s" $(seq 600)
}
geometry() {  # the script's lines that read the control's place out
  printf 'get %s.Left\nget %s.Top\n' "$1" "$1"
  printf "get $1.$2.%s\\n" Left Top Width Height
}

# Starts the game on $work/run.sim and waits until it has echoed LINE; ends
# the test when it never does.
game_reaches() {  # game_reaches LINE WHAT
  : >"$work/game.out"
  game_start
  await_line "$1" && return 0
  fail "the game did not $2"
  tail -5 "$work/game.out" "$work/game.err"
  checks_done
}

# "ー" and "－" get keys of their own on the keyboard. (Typing a character
# the keymap lacks, xdotool maps it onto a spare key for that one press and
# maps it back; a program busy at that moment reads the keymap after it was
# put back, and the character is lost.)
bind_to_spare_keys() {  # bind_to_spare_keys KEYSYM...
  local spare keysym
  mapfile -t spare < <(xmodmap -pke | sed -n 's/^keycode *\([0-9]*\) =$/\1/p' | tail -$#)
  [ ${#spare[@]} -eq $# ] || return 1
  for keysym in "$@"; do
    xmodmap -e "keycode ${spare[0]} = $keysym"
    spare=("${spare[@]:1}")
  done
  # The new keys are the keyboard's once a key of xdotool's is pressed.
  player_key Shift_L
  for keysym in "$@"; do xmodmap -pke | grep -q " = $keysym " || return 1; done
}
bind_to_spare_keys U30FC UFF0D || { fail "the keyboard has no spare keys for ー and －"; checks_done; }

# 1. The price box, in the closed shop.
{
  script_to_shop
  printf 'key 3 +Shift\nexpect ListName frmList\nexpect frmList.cmdSetPrice.Enabled True\n'
  geometry frmList txtNumber
  printf 'echo catalogue\n'
  reads_out_loop "AllArms(0).LArmsSetPrice" frmList.txtNumber.Text
} >"$work/run.sim"
game_reaches catalogue "open the catalogue in the closed shop"
read -r box_x box_y < <(control_middle frmList txtNumber)
price_set() {  # price_set KEYS...: typed into the price box (key:NAME a key), Enter twice
  player_click "$box_x" "$box_y"
  sleep 0.3
  player_key ctrl+a  # the click put the caret in the box's "1": it is typed over
  for keys in "$@"; do
    case "$keys" in
      key:*) player_key "${keys#key:}" ;;
      *) player_type "$keys" ;;
    esac
  done
  shot "price-box-$*"
  player_key Return
  sleep 0.3
  player_key Return
}
for typed in "30 key:minus" "30ー" "30－"; do
  read -r -a keys <<<"$typed"
  price_set "${keys[@]}"
  if await "AllArms(0).LArmsSetPrice" 11 && await frmList.txtNumber.Text -30; then
    ok "\"${typed/key:minus/and the minus key}\" in the price box: -30, the first arm 15 → 11"
  else
    fail "\"$typed\" in the price box: the box holds \"$(value frmList.txtNumber.Text)\", the first arm costs $(value "AllArms(0).LArmsSetPrice") (11 wanted)"
  fi
  price_set 0
  await "AllArms(0).LArmsSetPrice" 15 || fail "0 in the price box did not set the first arm back to 15"
done
desktop_end "$game"
wait "$game" 2>/dev/null || true

# 2. The number game's box: the game keeper's game on the road to レインウッド.
{
  printf 'seed 11\nstart\nclick frmOpen.cmdStart\nwait 10\nset StoryNo 27\nkey G\nkey Apps\nmenu 看板へ\n'
  printf 'set MonsNothing True\nset Warasibe 1\nset BossOK(0) True\nkey Apps\nmenu レインウッド\n'
  printf 'expect SceneFormName frmField\nset MyGold 20000\n'
  printf 'draws 0.0484 0.095 0.0 0.0 0.0 0.5645\nwait 1500\nkey G\nkey Y\nexpect EventName GameStart\n'
  geometry frmUnderMes3 txtNumber
  printf 'echo numbergame\n'
  reads_out_loop SpeedFlg AutoNextChange ListName frmUnderMes3.txtNumber.Text
} >"$work/run.sim"
game_reaches numbergame "get to the number game"
read -r box_x box_y < <(control_middle frmUnderMes3 txtNumber)
player_click "$box_x" "$box_y"
sleep 0.3
player_key s
shot number-game-s
await SpeedFlg 0 && ok "S in the number box is the speed key" ||
  fail "S in the number box: the speed is $(value SpeedFlg) (0 wanted), the box holds \"$(value frmUnderMes3.txtNumber.Text)\""
# Auto mode switches on once the game keeper's game is over (2).
player_key a
await AutoNextChange 2 && ok "A in the number box is auto mode's key" ||
  fail "A in the number box: auto mode's change is $(value AutoNextChange) (2 wanted), the box holds \"$(value frmUnderMes3.txtNumber.Text)\""
player_key shift+1
await ListName frmStatus && ok "Shift+1 in the number box opens the status page" ||
  fail "Shift+1 in the number box: the list window is \"$(value ListName)\", the box holds \"$(value frmUnderMes3.txtNumber.Text)\""
checks_done
