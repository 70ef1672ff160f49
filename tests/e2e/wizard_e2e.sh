#!/usr/bin/env bash
# End-to-end test of the real Tessaro program: its own Xvfb, the built binary,
# and xdotool clicking and typing from outside as a person would.
# Usage: wizard_e2e.sh GROUP APP CLOSER WORK-DIR
#   GROUP  window: what the window tells the desktop, where it opens, its first
#                  paint, and a clean close; then all of it again with Qt's own
#                  command-line options, which must change nothing
#          flow:   keyboard and mouse to one answer, the answer's colours, the
#                  facility link, and a clean close
#          screenreader: the window as a screen reader reads it through AT-SPI
#                  (screen_reader_view.py) on a private session bus, and a
#                  clean close
#   CLOSER the tool that sends WM_DELETE_WINDOW (tessaro_wm_close)
# Screenshots stay in WORK-DIR to look at after a failure.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/xvfb-session.sh
source "$here/../../scripts/xvfb-session.sh"
# shellcheck source=SCRIPTDIR/../../scripts/wizard-drive.sh
source "$here/../../scripts/wizard-drive.sh"

readonly SCREEN_WIDTH=1280 SCREEN_HEIGHT=1024
readonly CLIENT_WIDTH=490 CLIENT_HEIGHT=420
readonly FACILITY_ADDRESS="http://www.example.com"

APP_PID=""
WINDOW=""
WORK=""
FAILURES=0
SESSION_BUS_PID=""
# Further VARIABLE=value settings the program starts with.
PROGRAM_ENV=()

cleanup() {
  stop_process "$APP_PID"
  # The accessibility bus and its registry end with the session bus that started them.
  stop_process "$SESSION_BUS_PID"
  xvfb_stop
}

# A failed expectation is reported and the run goes on, so that one run shows
# every fault it can see; steps the later ones need use die instead.
fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}

expect_equal() {
  local what=$1 expected=$2 actual=$3
  if [ "$expected" = "$actual" ]; then
    echo "ok: $what is $actual"
  else
    fail "$what: expected '$expected', got '$actual'"
  fi
}

expect_at_least() {
  local what=$1 minimum=$2 actual=$3
  if [ "$actual" -ge "$minimum" ]; then
    echo "ok: $what: $actual (at least $minimum)"
  else
    fail "$what: $actual, expected at least $minimum"
  fi
}

expect_pixel() {
  local what=$1 file=$2 point=$3 colour=$4
  # shellcheck disable=SC2086 # the point is two words on purpose
  expect_equal "$what (pixel $point)" "$colour" "$(pixel "$file" $point)"
}

# expect_mostly WHAT FILE REGION COLOUR: at least half the region has exactly
# the colour (text drawn on it takes the rest).
expect_mostly() {
  local what=$1 file=$2 region=$3 colour=$4
  local matching total
  read -r matching total < <(colour_count "$file" "$region" "$colour" 0)
  expect_at_least "$what: pixels of colour $colour in $region" "$(((total + 1) / 2))" "$matching"
}

# Stands in for xdg-open: for a web address Qt runs the first xdg-open on PATH
# (only without one does it try $DEFAULT_BROWSER, $BROWSER and known browsers).
# It records how it was called instead of opening a browser.
write_opener_stand_in() {
  local bin=$1 record=$2
  mkdir -p "$bin"
  cat >"$bin/xdg-open" <<EOF
#!/bin/sh
# Written by wizard_e2e.sh: the argument count, then one argument a line.
{ echo "\$#"; for argument in "\$@"; do echo "\$argument"; done; } > $(printf '%q' "$record.part")
mv $(printf '%q' "$record.part") $(printf '%q' "$record")
EOF
  chmod +x "$bin/xdg-open"
}

# Starts the program, with any ARGUMENTs, in a clean environment of its own, so
# that no settings, scaling or browser choice of the person running the tests
# can change what it shows or which opener it runs. Sets APP_PID and WINDOW:
# the program's one visible window, whatever its title (checked apart).
start_program() {
  local app=$1
  shift
  mkdir -p "$WORK/home" "$WORK/runtime"
  chmod 700 "$WORK/runtime"
  write_opener_stand_in "$WORK/bin" "$WORK/opener-call"
  local sanitizer_options=()
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    if [ -n "${!name:-}" ]; then
      sanitizer_options+=("$name=${!name}")
    fi
  done
  env -i PATH="$WORK/bin:/usr/local/bin:/usr/bin:/bin" HOME="$WORK/home" LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
    "${sanitizer_options[@]}" "${PROGRAM_ENV[@]}" "$app" "$@" >"$WORK/tessaro.log" 2>&1 &
  APP_PID=$!
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$APP_PID" 2>/dev/null) ||
    die "no visible window within 20 s; program output: $(cat "$WORK/tessaro.log")"
  WINDOW=${WINDOW%%$'\n'*}
  wait_until 10 wizard_painted "$WINDOW" || die "the window did not paint its dark panel within 10 s"
}

# Closes the window the way a person does and expects the program to end well.
close_and_expect_clean_exit() {
  local closer=$1
  close_window "$closer" "$WINDOW" || die "could not send WM_DELETE_WINDOW to the window"
  wait_for_exit "$APP_PID" 10 || die "the program did not end within 10 s of WM_DELETE_WINDOW"
  APP_PID=""
  expect_equal "exit code after WM_DELETE_WINDOW" 0 "$EXIT_STATUS"
}

xprop_value() {
  local property=$1
  xprop -id "$WINDOW" -notype "$property" | sed "s/^$property = //"
}

check_window_properties() {
  expect_equal "_NET_WM_NAME" "\"$WIZARD_TITLE\"" "$(xprop_value _NET_WM_NAME)"
  expect_equal "WM_NAME" "\"$WIZARD_TITLE\"" "$(xprop_value WM_NAME)"
  expect_equal "WM_CLASS (instance, class)" '"tessaro", "Tessaro"' "$(xprop_value WM_CLASS)"

  local x y width height
  read -r x y width height < <(window_geometry "$WINDOW")
  expect_equal "client size" "${CLIENT_WIDTH}x${CLIENT_HEIGHT}" "${width}x${height}"
  # Without a window manager the outer size is the client size.
  expect_equal "position (centred on the screen)" \
    "$(((SCREEN_WIDTH - CLIENT_WIDTH) / 2)),$(((SCREEN_HEIGHT - CLIENT_HEIGHT) / 2))" "$x,$y"

  # Minimum equal to maximum is how a window tells the desktop it cannot be resized.
  local hints
  hints=$(xprop -id "$WINDOW" -notype WM_NORMAL_HINTS)
  expect_equal "minimum size hint" "minimum size: $CLIENT_WIDTH by $CLIENT_HEIGHT" \
    "$(grep -o 'minimum size: .*' <<<"$hints" || true)"
  expect_equal "maximum size hint" "maximum size: $CLIENT_WIDTH by $CLIENT_HEIGHT" \
    "$(grep -o 'maximum size: .*' <<<"$hints" || true)"

  local icon_width icon_height
  read -r _ icon_width icon_height < <(xprop -id "$WINDOW" -notype -f _NET_WM_ICON 32c ' $0 $1\n' _NET_WM_ICON)
  if [[ "$icon_width" =~ ^[0-9]+$ && "$icon_height" =~ ^[0-9]+$ ]] && ((icon_width > 0 && icon_height > 0)); then
    echo "ok: _NET_WM_ICON holds an icon (first one ${icon_width}x${icon_height})"
  else
    fail "_NET_WM_ICON holds no icon: $(xprop -id "$WINDOW" _NET_WM_ICON | head -c 200)"
  fi
}

check_welcome_view() {
  local shot="$WORK/welcome.png"
  screenshot "$WINDOW" "$shot"
  expect_pixel "dark panel margin" "$shot" "$WIZARD_PANEL_MARGIN_PIXEL" "$WIZARD_DARK"
  expect_at_least "colours in the welcome picture" 50 "$(colour_variety "$shot" "$WIZARD_PICTURE_REGION")"
  expect_mostly "'Did you know?' panel" "$shot" "$WIZARD_DESCRIPTION_REGION" "$WIZARD_MEMO"
  if pixel_is "$shot" "$WIZARD_DISCLAIMER_RIM_PIXEL" "$WIZARD_DARK"; then
    fail "the disclaimer panel shows in the welcome view"
  else
    echo "ok: no disclaimer panel in the welcome view"
  fi
}

# Options every Qt program takes from its command line: mirror the window,
# retitle it, draw it in another style, rename it for the desktop, resize it.
readonly QT_OPTIONS=(-reverse -qwindowtitle Hacked -style windows -name hacked -qwindowgeometry 200x100+0+0)

run_window_group() {
  local app=$1 closer=$2
  check_window_properties
  check_welcome_view
  close_and_expect_clean_exit "$closer"

  # The program takes nothing from its command line: started with Qt's own
  # options it opens the very window it opened without them.
  start_program "$app" "${QT_OPTIONS[@]}"
  echo "started again with: ${QT_OPTIONS[*]}"
  check_window_properties
  local shot="$WORK/welcome-with-options.png" region
  screenshot "$WINDOW" "$shot"
  # The facts rotate every 5 s, so their panel is left out; the left column
  # shows a mirrored layout or another style, the picture a shifted one.
  for region in "240x420+0+0" "$WIZARD_PICTURE_REGION"; do
    expect_equal "pixels of $region with the options, against without" \
      "$(region_digest "$WORK/welcome.png" "$region")" "$(region_digest "$shot" "$region")"
  done
  close_and_expect_clean_exit "$closer"
}

# press_and_expect_change REGION DIGEST FAILURE KEY...: presses the keys, then waits
# up to 5 s for the region of the window to change from DIGEST; FAILURE says why not.
press_and_expect_change() {
  local region=$1 digest=$2 failure=$3
  shift 3
  xdotool key "$@"
  wait_until 5 wizard_region_changed "$WINDOW" "$region" "$digest" || die "$failure"
}

# From start-up to the answer for business use and "3 Office Rooms" with the
# keyboard alone: the focus must start on the usage list and Tab must lead to
# the rooms list, then to Calculate My Space.
answer_with_keyboard() {
  # A window manager would give a new window the keyboard; there is none, so we do.
  xdotool windowfocus --sync "$WINDOW"
  local usage rooms
  usage=$(wizard_region_digest "$WINDOW" "$WIZARD_USAGE_REGION")
  press_and_expect_change "$WIZARD_USAGE_REGION" "$usage" \
    "Down did not change the usage list: the keyboard focus does not start on it" Down
  rooms=$(wizard_region_digest "$WINDOW" "$WIZARD_ROOMS_REGION")
  press_and_expect_change "$WIZARD_ROOMS_REGION" "$rooms" \
    "Tab and Down did not change the rooms list: Tab does not lead from the usage list to it" Tab Down Down Down
  xdotool key Tab space
  wait_until 10 wizard_shows_result "$WINDOW" ||
    die "Tab and Space after the rooms list did not show the result: Tab does not lead to Calculate My Space"
  echo "ok: the keyboard alone reached the result view"
}

# Start Again must sit where Calculate My Space was, be a different button, and
# bring the welcome view back.
start_again_with_mouse() {
  local welcome_button=$1 result_shot=$2
  local result_button
  result_button=$(region_digest "$result_shot" "$WIZARD_ANSWER_REGION")
  if [ "$result_button" = "$welcome_button" ]; then
    fail "the result view shows the same button as the welcome view where Start Again belongs"
  fi
  click_at "$WINDOW" "$WIZARD_ANSWER_BUTTON"
  wait_until 10 wizard_shows_welcome "$WINDOW" ||
    die "a click where Calculate My Space was did not bring back the welcome view: no Start Again there"
  echo "ok: Start Again in place of Calculate My Space brought back the welcome view"
}

check_result_view() {
  local shot=$1
  local margin_pixel
  for margin_pixel in "$WIZARD_PANEL_MARGIN_PIXEL" "241 17" "472 300" "300 402"; do
    expect_pixel "dark panel margin" "$shot" "$margin_pixel" "$WIZARD_DARK"
  done
  expect_mostly "description" "$shot" "$WIZARD_DESCRIPTION_REGION" "$WIZARD_MEMO"
  expect_at_least "colours in the result picture" 50 "$(colour_variety "$shot" "$WIZARD_PICTURE_REGION")"

  # The answer's size and contents are printed in dark blue on the white band
  # at the foot of the picture.
  local band="228x50+243+224" white dark total
  read -r white total < <(colour_count "$shot" "$band" FFFFFF 0)
  expect_at_least "white pixels in the caption band" "$(((total + 1) / 2))" "$white"
  read -r dark total < <(colour_count "$shot" "$band" "$WIZARD_DARK" 24)
  expect_at_least "dark blue text pixels in the caption band" 300 "$dark"

  expect_pixel "disclaimer panel rim, top left" "$shot" "$WIZARD_DISCLAIMER_RIM_PIXEL" "$WIZARD_DARK"
  expect_pixel "disclaimer panel rim, bottom right" "$shot" "215 402" "$WIZARD_DARK"
  expect_mostly "disclaimer" "$shot" "$WIZARD_DISCLAIMER_MEMO_REGION" "$WIZARD_MEMO"
  expect_at_least "colours of the Start Again button" 5 "$(colour_variety "$shot" "$WIZARD_ANSWER_REGION")"
}

opener_called() {
  [ -f "$WORK/opener-call" ]
}

check_facility_link() {
  rm -f "$WORK/opener-call"
  click_at "$WINDOW" "$WIZARD_FIND_BUTTON"
  if ! wait_until 10 opener_called; then
    fail "Find a Storage Facility did not run the opener (xdg-open) within 10 s"
    return
  fi
  expect_equal "the opener's arguments" "1 argument: [$FACILITY_ADDRESS]" "$(describe_opener_call)"
}

# The recorded call as "N argument(s): [first] [second] ...".
describe_opener_call() {
  awk 'NR == 1 { printf "%s argument%s:", $0, ($0 == 1 ? "" : "s"); next } { printf " [%s]", $0 }' "$WORK/opener-call"
}

run_flow_group() {
  local closer=$1
  local welcome_button
  welcome_button=$(wizard_region_digest "$WINDOW" "$WIZARD_ANSWER_REGION")

  answer_with_keyboard
  screenshot "$WINDOW" "$WORK/result-keyboard.png"
  start_again_with_mouse "$welcome_button" "$WORK/result-keyboard.png"

  wizard_answer_business_three_offices "$APP_PID" "$WINDOW"
  local shot="$WORK/result-mouse.png"
  screenshot "$WINDOW" "$shot"
  echo "ok: the mouse in the drop-down lists reached the result view"
  # The keyboard picked rows by their place in the list; the same picture and
  # text show that the mouse hit the same rows.
  expect_equal "answer panel reached by mouse, against keyboard" \
    "$(region_digest "$WORK/result-keyboard.png" "$WIZARD_PANEL_REGION")" "$(region_digest "$shot" "$WIZARD_PANEL_REGION")"
  check_result_view "$shot"

  check_facility_link
  close_and_expect_clean_exit "$closer"
}

file_has_a_line() {
  grep -q . "$1" 2>/dev/null
}

# Starts a session bus of our own, as a desktop session has, with a runtime
# folder of its own: the accessibility bus it starts on demand (at-spi2-core)
# then is ours alone too. Exports DBUS_SESSION_BUS_ADDRESS for our clients.
session_bus_start() {
  local dir=$1
  mkdir -p "$dir/bus-runtime" "$dir/home"
  chmod 700 "$dir/bus-runtime"
  XDG_RUNTIME_DIR="$dir/bus-runtime" HOME="$dir/home" \
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$dir/bus-address" >"$dir/dbus.log" 2>&1 &
  SESSION_BUS_PID=$!
  wait_until 10 file_has_a_line "$dir/bus-address" ||
    die "the session bus did not start within 10 s: $(cat "$dir/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

# Switches accessibility on as a screen reader does when it starts, then
# starts the program, reads its window as the screen reader would, and
# closes it: the program must end well with a screen reader attached too.
run_screenreader_group() {
  local app=$1 closer=$2
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
    die "could not switch accessibility on: is at-spi2-core installed?"
  PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  start_program "$app"
  local status=0
  /usr/bin/python3 "$here/screen_reader_view.py" "$APP_PID" 10 || status=$?
  if ((status == 2)); then
    die "the window never reached the accessibility bus; program output: $(cat "$WORK/tessaro.log")"
  fi
  if ((status != 0)); then
    FAILURES=$((FAILURES + 1))
  fi
  close_and_expect_clean_exit "$closer"
}

main() {
  [ $# -eq 4 ] || die "usage: wizard_e2e.sh window|flow|screenreader APP CLOSER WORK-DIR"
  local group=$1 app=$2 closer=$3
  WORK=$4
  rm -rf "$WORK"
  mkdir -p "$WORK"
  trap cleanup EXIT
  xvfb_start "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" "$WORK"
  wizard_use_scratch_dir "$WORK"
  case $group in
    window)
      start_program "$app"
      run_window_group "$app" "$closer"
      ;;
    flow)
      start_program "$app"
      run_flow_group "$closer"
      ;;
    screenreader)
      session_bus_start "$WORK"
      run_screenreader_group "$app" "$closer"
      ;;
    *) die "unknown group '$group'" ;;
  esac
  if ((FAILURES > 0)); then
    echo "$FAILURES check(s) failed; screenshots and the program's output are in $WORK"
    exit 1
  fi
  echo "all checks passed"
}

main "$@"
