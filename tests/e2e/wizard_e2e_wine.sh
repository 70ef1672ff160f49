#!/usr/bin/env bash
# End-to-end test of the Windows build's tessaro.exe under Wine: its own Xvfb
# and wineserver, the real executable, and xdotool clicking and typing from
# outside as a person would; the same checks as the Linux run (wizard-checks.sh).
# Usage: wizard_e2e_wine.sh APP PROBE PREFIX WORK-DIR [BRAND [welcome]]
#        wizard_e2e_wine.sh APP PROBE PREFIX WORK-DIR BRAND language LOCALE TAG DEFINITION TEXTS
#   APP     the 64-bit tessaro.exe
#   PROBE   tessaro_window_probe.exe, which reads where the client area lies
#   PREFIX  a Wine prefix made by scripts/wine-prefix.sh PREFIX x11 LOGGER,
#           whose LOGGER (tessaro_url_logger.exe) opens http and https
#           addresses: it records its arguments in WORK-DIR/opener-call
#   BRAND   the brand folder the program was built with (default: the
#           shipped brand/), whose addresses the checks expect (brand_words.py)
#   welcome only the start: the title, the window and the welcome view, then
#           a clean close (for a program installed somewhere else)
#   language the program started for a user of LOCALE (de_DE.UTF-8), who
#           should see the brand's language TAG: the words of the welcome
#           view, of three answers and a link's address are that language's
#           (DEFINITION its merged window definition), read by TEXTS
#           (tessaro_window_texts.exe)
# Screenshots stay in WORK-DIR to look at after a failure.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scripts=$(cd "$here/../../scripts" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/xvfb-session.sh
source "$scripts/xvfb-session.sh"
# shellcheck source=SCRIPTDIR/../../scripts/wizard-drive.sh
source "$scripts/wizard-drive.sh"
# shellcheck source=SCRIPTDIR/wizard-checks.sh
source "$here/wizard-checks.sh"

readonly SCREEN_WIDTH=1280 SCREEN_HEIGHT=1024
readonly CLIENT_WIDTH=490 CLIENT_HEIGHT=420
readonly OPENER="the logger the registry names for http"

APP_PID=""
WINDOW=""
WORK=""
FAILURES=0
PREFIX=""
SERVER_STARTED=""

# The path as Windows programs under Wine see it: the Unix root is drive Z:.
windows_path() {
  local path=$1
  echo "Z:${path//\//\\}"
}

# A clean environment of our own, in our prefix, so that nothing of the
# person running the tests (another prefix, settings, a debug channel)
# changes what Wine shows. Set once the display is known. Wine's menu builder
# stays off: it would copy the prefix's Start menu entries to desktop menus.
WINE_ENVIRONMENT=()
USER_LOCALE=C.UTF-8
set_wine_environment() {
  WINE_ENVIRONMENT=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$WORK/home" LANG="$USER_LOCALE"
    DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" WINEPREFIX="$PREFIX" WINEDEBUG=-all
    WINEDLLOVERRIDES="winemenubuilder.exe=d"
    TESSARO_URL_LOG="$(windows_path "$WORK/opener-call")")
}

cleanup() {
  stop_process "$APP_PID"
  # Ends every Wine process of the prefix, its services too, before their display goes.
  if [ -n "$SERVER_STARTED" ]; then
    env -i "${WINE_ENVIRONMENT[@]}" "$scripts/wine-server.sh" stop "$PREFIX"
  fi
  xvfb_stop
}

# Wine's services start with the first program of a prefix and hold its
# output; started here, on our display and with their output going nowhere,
# they hold nothing the test runner waits on.
start_wine() {
  mkdir -p "$WORK/home"
  set_wine_environment
  SERVER_STARTED=yes
  env -i "${WINE_ENVIRONMENT[@]}" "$scripts/wine-server.sh" start "$PREFIX" || die "Wine did not start in $PREFIX"
}

xprop_value() {
  local property=$1
  xprop -id "$WINDOW" -notype "$property" | sed "s/^$property = //"
}

# Starts the program; sets APP_PID and WINDOW, its visible X window titled
# as the wizard. A plain command, so that each step execs the next and Wine
# runs the program under the very process id we wait for (and which its X
# windows name).
start_program() {
  local app=$1
  env -i "${WINE_ENVIRONMENT[@]}" "$scripts/wine-run.sh" "$app" >"$WORK/tessaro.log" 2>&1 &
  APP_PID=$!
  # The program may keep other windows mapped (an application window that
  # gives the taskbar its title): the wizard is the one with its title.
  WINDOW=$(find_window "$APP_PID" "$WIZARD_TITLE" 20) ||
    die "no visible window titled \"$WIZARD_TITLE\" within 20 s; the program's windows: $(describe_windows);" \
      "its output: $(cat "$WORK/tessaro.log")"
}

# The visible X windows of the program, with their titles.
describe_windows() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    printf '%s %s; ' "$window" "$(xprop -id "$window" -notype WM_NAME 2>/dev/null | sed 's/^WM_NAME = //')"
  done
}

# Without a window manager Wine draws the window's frame inside its X window.
# Windows itself says where the window and its client area lie on the screen;
# the X window must be the whole window, so the client area's place inside it
# follows. Checks the title, the client size and the centring on the way.
find_client_area() {
  local probe=$1
  expect_equal "_NET_WM_NAME" "\"$WIZARD_TITLE\"" "$(xprop_value _NET_WM_NAME)"
  expect_equal "WM_NAME" "\"$WIZARD_TITLE\"" "$(xprop_value WM_NAME)"

  local answer
  answer=$(env -i "${WINE_ENVIRONMENT[@]}" "$scripts/wine-run.sh" "$probe" "$WIZARD_TITLE" 2>&1 | tr -d '\r') ||
    die "Windows knows no window titled \"$WIZARD_TITLE\": $answer"
  local window_x window_y window_width window_height client_x client_y client_width client_height
  read -r window_x window_y window_width window_height client_x client_y client_width client_height <<<"$answer"
  [[ "$client_height" =~ ^[0-9]+$ ]] || die "unexpected answer from the window probe: $answer"
  expect_equal "client size" "${CLIENT_WIDTH}x${CLIENT_HEIGHT}" "${client_width}x${client_height}"
  expect_equal "position of the whole window (centred on the screen)" \
    "$(((SCREEN_WIDTH - window_width) / 2)),$(((SCREEN_HEIGHT - window_height) / 2))" "$window_x,$window_y"

  local x y width height
  read -r x y width height < <(window_geometry "$WINDOW")
  [ "$x $y $width $height" = "$window_x $window_y $window_width $window_height" ] ||
    die "the X window ($x $y $width $height) is not the whole Windows window ($answer)"
  local left=$((client_x - window_x)) top=$((client_y - window_y))
  ((left >= 0 && top >= 0 && left + client_width <= width && top + client_height <= height)) ||
    die "the client area ($answer) does not lie inside the window"
  set_client_area "$WINDOW" "${client_width}x${client_height}+${left}+${top}"
  echo "ok: the client area lies at $left,$top in the ${width}x${height} X window"
}

# Alt+F4 asks the window to close, as it does on Windows, from whichever
# control has the keyboard focus (WHERE says which).
close_and_expect_clean_exit() {
  local where=$1
  xdotool windowfocus --sync "$WINDOW"
  xdotool key alt+F4
  wait_for_exit "$APP_PID" 10 || die "the program did not end within 10 s of Alt+F4 with the focus on $where"
  APP_PID=""
  expect_equal "exit code after Alt+F4 with the focus on $where" 0 "$EXIT_STATUS"
}

# check_link_button as the Linux run has it, and the opener must have been
# started shown normally (1): a browser that honours the show command would
# open the page out of sight if it were 0.
check_link_button_shown() {
  local name=$1
  rm -f "$WORK/opener-call.show"
  check_link_button "$@"
  expect_equal "the show command the opener was started with for $name" 1 \
    "$({ tr -d '\r\n' <"$WORK/opener-call.show"; } 2>/dev/null || echo "no record")"
}

# The language run's view of the words: what the controls say, from Windows
# itself, against the language's words (window_words.py). VIEW is welcome or answer.
TEXTS_PROBE="" BRAND_FOLDER="" LANGUAGE_TAG="" DEFINITION="" TEXTS_TAKEN=0 LAST_ANSWER=""
check_window_words() {
  local view=$1 report output
  TEXTS_TAKEN=$((TEXTS_TAKEN + 1))
  report="$WORK/texts-$TEXTS_TAKEN-$view.txt"
  env -i "${WINE_ENVIRONMENT[@]}" "$scripts/wine-run.sh" "$TEXTS_PROBE" "$WIZARD_TITLE" 2>&1 | tr -d '\r' >"$report" ||
    die "cannot read the texts of the window titled \"$WIZARD_TITLE\": $(cat "$report")"
  output=$(/usr/bin/python3 "$here/window_words.py" "$view" "$BRAND_FOLDER" "$LANGUAGE_TAG" "$DEFINITION" "$report") ||
    true
  echo "$output"
  FAILURES=$((FAILURES + $(grep -c '^FAIL' <<<"$output" || true)))
  LAST_ANSWER=$(sed -n 's/^answer: //p' <<<"$output")
}

# The wizard for a user of another language: its words on the welcome view,
# three different answers by the mouse, back each time with Start Again, and
# the facility link's address, all the language's.
run_in_language() {
  local app=$1 probe=$2 answers=() answer usage rooms
  start_program "$app"
  find_client_area "$probe"
  wait_until 10 wizard_painted "$WINDOW" || die "the window did not paint its dark panel within 10 s"
  check_welcome_view "$WORK/welcome.png"
  check_window_words welcome
  for answer in "0 1" "0 4" "1 3"; do
    read -r usage rooms <<<"$answer"
    choose_from_list "$APP_PID" "$WINDOW" "$WIZARD_USAGE_LIST" "$usage" 2
    choose_from_list "$APP_PID" "$WINDOW" "$WIZARD_ROOMS_LIST" "$rooms" 6
    click_at "$WINDOW" "$WIZARD_ANSWER_BUTTON"
    wait_until 10 wizard_shows_result "$WINDOW" || die "the answer for rows $answer did not show within 10 s"
    check_window_words answer
    answers+=("$LAST_ANSWER")
    click_at "$WINDOW" "$WIZARD_ANSWER_BUTTON"
    wait_until 10 wizard_shows_welcome "$WINDOW" || die "Start Again did not bring back the welcome view"
  done
  expect_equal "the answers read (use, rooms)" "0 1;0 4;1 3" "$(IFS=';'; echo "${answers[*]}")"
  check_link_button_shown "$BRAND_FIND_STORAGE" "$WIZARD_FIND_BUTTON" "$BRAND_FACILITY_ADDRESS" "$OPENER"
  close_and_expect_clean_exit "a link button"
  finish
}

main() {
  local language=""
  if [ $# -eq 10 ] && [ "$6" = language ]; then
    language=yes
    USER_LOCALE=$7 LANGUAGE_TAG=$8 DEFINITION=$9 TEXTS_PROBE=${10}
  elif [ $# -lt 4 ] || [ $# -gt 6 ] || [ "${6:-welcome}" != welcome ]; then
    die "usage: wizard_e2e_wine.sh APP PROBE PREFIX WORK-DIR [BRAND [welcome]]" \
      "or APP PROBE PREFIX WORK-DIR BRAND language LOCALE TAG DEFINITION TEXTS"
  fi
  local app=$1 probe=$2 only_welcome=${6:-} words
  WORK=$4
  BRAND_FOLDER=${5:-$here/../../brand}
  if [ -n "$language" ]; then
    words=$(/usr/bin/python3 "$here/brand_words.py" "$BRAND_FOLDER" "$LANGUAGE_TAG" "$DEFINITION") ||
      die "cannot read the language $LANGUAGE_TAG of the brand folder"
  else
    words=$(/usr/bin/python3 "$here/brand_words.py" "$BRAND_FOLDER") || die "cannot read the brand folder"
  fi
  eval "$words"
  WIZARD_TITLE=$BRAND_WINDOW_TITLE
  # Wine takes only an absolute prefix.
  PREFIX=$(realpath "$3")
  [ -f "$PREFIX/.tessaro-x11" ] || die "no x11 prefix in $PREFIX: see scripts/wine-prefix.sh"
  rm -rf "$WORK"
  mkdir -p "$WORK"
  trap cleanup EXIT
  xvfb_start "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" "$WORK"
  wizard_use_scratch_dir "$WORK"
  start_wine
  [ -n "$language" ] && run_in_language "$app" "$probe"

  # The window opens with the keyboard focus on the usage list; the user's
  # first Alt+F4 must close it.
  start_program "$app"
  find_client_area "$probe"
  wait_until 10 wizard_painted "$WINDOW" || die "the window did not paint its dark panel within 10 s"
  if [ -n "$only_welcome" ]; then
    check_welcome_view "$WORK/welcome.png"
  fi
  close_and_expect_clean_exit "the usage list, as the window opens"
  [ -n "$only_welcome" ] && finish

  # Again, for the rest: the same window in the same place.
  start_program "$app"
  set_client_area "$WINDOW" "$FRAMED_CLIENT_AREA"
  wait_until 10 wizard_painted "$WINDOW" || die "the window did not paint its dark panel within 10 s"
  check_welcome_view "$WORK/welcome.png"
  answer_by_keyboard_and_mouse
  click_at "$WINDOW" "$WIZARD_ANSWER_BUTTON"
  wait_until 10 wizard_shows_welcome "$WINDOW" || die "Start Again did not bring back the welcome view"
  check_welcome_view "$WORK/welcome-again.png"
  check_link_button_shown "Find a Storage Facility" "$WIZARD_FIND_BUTTON" "$BRAND_FACILITY_ADDRESS" "$OPENER"
  check_link_button_shown "Self Storage FAQ" "$WIZARD_FAQ_BUTTON" "$BRAND_FAQ_ADDRESS" "$OPENER"
  close_and_expect_clean_exit "a link button"
  finish
}

finish() {
  if ((FAILURES > 0)); then
    echo "$FAILURES check(s) failed; screenshots and the program's output are in $WORK"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

main "$@"
