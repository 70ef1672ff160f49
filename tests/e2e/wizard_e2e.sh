#!/usr/bin/env bash
# End-to-end test of the real Tessaro program: its own Xvfb, the built binary,
# and xdotool clicking and typing from outside as a person would.
# Usage: wizard_e2e.sh GROUP APP CLOSER WORK-DIR [BRAND [LOCALE LANGUAGE]]
#   GROUP  window: what the window tells the desktop, where it opens, its first
#                  paint, and a clean close; then all of it again with Qt's own
#                  command-line options, which must change nothing
#          flow:   keyboard and mouse to one answer, the answer's colours, the
#                  two link buttons, and a clean close
#          screenreader: the window as a screen reader reads it through AT-SPI
#                  (screen_reader_view.py) on a private session bus, and a
#                  clean close
#   CLOSER the tool that sends WM_DELETE_WINDOW (tessaro_wm_close)
#   BRAND  the brand folder the program was built with (default: the shipped
#          brand/), whose names, words and addresses the checks expect
#          (brand_words.py)
#   LOCALE the program's LANG (default: C.UTF-8, the base language)
#   LANGUAGE the brand's language (its tag, or "en" for the base) whose words
#          the checks expect the program to show in LOCALE; with the base
#          language in another locale than C.UTF-8, the window group also
#          expects the very pixels the program shows in C.UTF-8
# With TESSARO_WELCOME_REFERENCE naming a reference picture of the welcome
# view (tests/references/, for a program built with the shipped brand), the
# window group expects its pixels too.
# Screenshots stay in WORK-DIR to look at after a failure.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/xvfb-session.sh
source "$here/../../scripts/xvfb-session.sh"
# shellcheck source=SCRIPTDIR/../../scripts/wizard-drive.sh
source "$here/../../scripts/wizard-drive.sh"
# shellcheck source=SCRIPTDIR/wizard-checks.sh
source "$here/wizard-checks.sh"

readonly SCREEN_WIDTH=1280 SCREEN_HEIGHT=1024
readonly CLIENT_WIDTH=490 CLIENT_HEIGHT=420
# What two pictures of the welcome view must share: the facts rotate every 5 s,
# so their panel is left out.
readonly WELCOME_REGIONS=("240x420+0+0" "$WIZARD_PICTURE_REGION")

APP_PID=""
BRAND=""
WINDOW=""
WORK=""
FAILURES=0
SESSION_BUS_PID=""
# Further VARIABLE=value settings the program starts with.
PROGRAM_ENV=()
# The locale the program starts in, and the brand's language expected in it.
readonly BASE_LOCALE=C.UTF-8 BASE_LANGUAGE=en
PROGRAM_LOCALE=$BASE_LOCALE
LANGUAGE_TAG=$BASE_LANGUAGE

cleanup() {
  stop_process "$APP_PID"
  # The accessibility bus and its registry end with the session bus that started them.
  stop_process "$SESSION_BUS_PID"
  xvfb_stop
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
  env -i PATH="$WORK/bin:/usr/local/bin:/usr/bin:/bin" HOME="$WORK/home" LANG="$PROGRAM_LOCALE" \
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
  expect_equal "WM_CLASS (instance, class)" "\"tessaro\", \"$BRAND_DISPLAY_NAME\"" "$(xprop_value WM_CLASS)"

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

# Options every Qt program takes from its command line: mirror the window,
# retitle it, draw it in another style, rename it for the desktop, resize it.
readonly QT_OPTIONS=(-reverse -qwindowtitle Hacked -style windows -name hacked -qwindowgeometry 200x100+0+0)

run_window_group() {
  local app=$1 closer=$2
  check_window_properties
  check_welcome_view "$WORK/welcome.png"
  if [ -n "${TESSARO_WELCOME_REFERENCE:-}" ]; then
    expect_same_welcome_view "$TESSARO_WELCOME_REFERENCE" "$WORK/welcome.png" \
      "against $(basename "$TESSARO_WELCOME_REFERENCE")"
  fi
  close_and_expect_clean_exit "$closer"

  # The program takes nothing from its command line: started with Qt's own
  # options it opens the very window it opened without them.
  start_program "$app" "${QT_OPTIONS[@]}"
  echo "started again with: ${QT_OPTIONS[*]}"
  check_window_properties
  screenshot "$WINDOW" "$WORK/welcome-with-options.png"
  expect_same_welcome_view "$WORK/welcome.png" "$WORK/welcome-with-options.png" "with the options, against without"
  close_and_expect_clean_exit "$closer"

  # A locale whose language the brand lacks shows the base window, as in C.UTF-8.
  if [ "$LANGUAGE_TAG" = "$BASE_LANGUAGE" ] && [ "$PROGRAM_LOCALE" != "$BASE_LOCALE" ]; then
    local locale=$PROGRAM_LOCALE
    PROGRAM_LOCALE=$BASE_LOCALE
    start_program "$app"
    echo "started again with LANG=$BASE_LOCALE"
    screenshot "$WINDOW" "$WORK/welcome-base-locale.png"
    expect_same_welcome_view "$WORK/welcome.png" "$WORK/welcome-base-locale.png" "in $BASE_LOCALE, against $locale"
    close_and_expect_clean_exit "$closer"
    PROGRAM_LOCALE=$locale
  fi
}

# expect_same_welcome_view EXPECTED ACTUAL HOW: two pictures of the welcome
# view show the same. The left column shows a mirrored layout, another style
# or other words; the picture a shifted one or another question.
expect_same_welcome_view() {
  local expected=$1 actual=$2 how=$3 region
  for region in "${WELCOME_REGIONS[@]}"; do
    expect_equal "pixels of $region $how" \
      "$(region_digest "$expected" "$region")" "$(region_digest "$actual" "$region")"
  done
}

run_flow_group() {
  local closer=$1
  answer_by_keyboard_and_mouse
  check_link_button "$BRAND_FIND_STORAGE" "$WIZARD_FIND_BUTTON" "$BRAND_FACILITY_ADDRESS" xdg-open
  check_link_button "$BRAND_FAQ" "$WIZARD_FAQ_BUTTON" "$BRAND_FAQ_ADDRESS" xdg-open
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
  /usr/bin/python3 "$here/screen_reader_view.py" "$APP_PID" 10 "$BRAND" "$LANGUAGE_TAG" || status=$?
  if ((status == 2)); then
    die "the window never reached the accessibility bus; program output: $(cat "$WORK/tessaro.log")"
  fi
  if ((status != 0)); then
    FAILURES=$((FAILURES + 1))
  fi
  close_and_expect_clean_exit "$closer"
}

main() {
  [ $# -eq 4 ] || [ $# -eq 5 ] || [ $# -eq 7 ] ||
    die "usage: wizard_e2e.sh window|flow|screenreader APP CLOSER WORK-DIR [BRAND [LOCALE LANGUAGE]]"
  local group=$1 app=$2 closer=$3
  WORK=$4
  BRAND=${5:-$here/../../brand}
  PROGRAM_LOCALE=${6:-$BASE_LOCALE}
  LANGUAGE_TAG=${7:-$BASE_LANGUAGE}
  local words
  words=$(/usr/bin/python3 "$here/brand_words.py" "$BRAND" "$LANGUAGE_TAG") ||
    die "cannot read the brand folder $BRAND in the language $LANGUAGE_TAG"
  eval "$words"
  WIZARD_TITLE=$BRAND_WINDOW_TITLE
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
