#!/usr/bin/env bash
# Opens the Tessaro window. With a usable X display the program runs there in
# the foreground. Without one it runs on a virtual display (Xvfb) instead,
# where nobody can see it, so it is driven to one answer and photographed:
# the welcome view and the result view land in screenshots/ in the repository.
# Usage: scripts/run.sh [BUILD-FOLDER]   (make run passes its build folder)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=SCRIPTDIR/xvfb-session.sh
source "$repo/scripts/xvfb-session.sh"
# shellcheck source=SCRIPTDIR/wizard-drive.sh
source "$repo/scripts/wizard-drive.sh"

APP_PID=""
WORK_DIR=""

display_usable() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

cleanup() {
  stop_process "$APP_PID"
  xvfb_stop
  if [ -n "$WORK_DIR" ]; then
    rm -rf "$WORK_DIR"
  fi
}

# Closes the window as a person would; make run builds the tool (target
# tessaro_run) unless the tests are switched off. Without it the program is
# asked to stop with a signal instead.
close_program() {
  local closer=$1 window=$2
  if [ -x "$closer" ]; then
    close_window "$closer" "$window" || die "could not send the window a close request"
  else
    echo "note: $closer is not built (tests switched off?); stopping Tessaro with a signal instead"
    kill -TERM "$APP_PID"
  fi
  wait_for_exit "$APP_PID" 10 || die "Tessaro did not end within 10 s of being closed"
  APP_PID=""
  if [ "$EXIT_STATUS" -ne 0 ]; then
    echo "warning: Tessaro ended with exit code $EXIT_STATUS" >&2
  fi
}

run_on_virtual_display() {
  local app=$1 closer=$2 out=$3
  WORK_DIR=$(mktemp -d)
  trap cleanup EXIT
  xvfb_start 1280x1024x24 "$WORK_DIR"
  wizard_use_scratch_dir "$WORK_DIR"
  echo "Virtual display $DISPLAY is up; starting Tessaro."

  mkdir -p "$WORK_DIR/runtime" && chmod 700 "$WORK_DIR/runtime"
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK_DIR/runtime" "$app" >"$WORK_DIR/tessaro.log" 2>&1 &
  APP_PID=$!
  local window
  window=$(find_window "$APP_PID" "$WIZARD_TITLE" 20) ||
    die "no window titled '$WIZARD_TITLE' appeared within 20 s; program output: $(cat "$WORK_DIR/tessaro.log")"
  wait_until 10 wizard_painted "$window" || die "the window did not paint its panel within 10 s"

  mkdir -p "$out"
  screenshot "$window" "$out/welcome.png"
  wizard_answer_business_three_offices "$APP_PID" "$window"
  screenshot "$window" "$out/result.png"
  close_program "$closer" "$window"
  xvfb_stop
}

main() {
  local build=${1:-build}
  case $build in
    /*) ;;
    *) build="$repo/$build" ;;
  esac
  local app="$build/app/tessaro"
  [ -x "$app" ] || die "$app is not built; run make run (or make build) first"

  if display_usable; then
    exec "$app"
  fi

  echo "No usable X display (DISPLAY='${DISPLAY:-}')."
  echo "Running Tessaro on a virtual display (Xvfb) instead: it shows the welcome view,"
  echo "answers business use with 3 office rooms, and takes a screenshot of each view."
  local out="$repo/screenshots"
  run_on_virtual_display "$app" "$build/tests/e2e/tessaro_wm_close" "$out"
  echo "Screenshots are in $out/:"
  echo "  $out/welcome.png"
  echo "  $out/result.png"
}

main "$@"
