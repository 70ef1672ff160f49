# shellcheck shell=bash
# Helpers for running a program on a private virtual X display (Xvfb):
# starting and stopping the server, waiting for a window, screenshots, pixels,
# and closing a window as a person would. Sourced by scripts/run.sh and the
# end-to-end tests, which set -euo pipefail themselves. Every wait has a deadline.

XVFB_PID=""

# Prints a message on stderr and stops the calling script; its EXIT trap tidies up.
die() {
  echo "error: $*" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds or the seconds
# have passed. The short sleep only paces the polling; the condition is what we
# wait for.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS > deadline)); then
      return 1
    fi
    sleep 0.05
  done
}

# A cookie only our own clients hold, so nothing else on the machine can use
# (or read) the display.
new_cookie() {
  od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
}

display_number_written() {
  grep -qx '[0-9][0-9]*' "$1" 2>/dev/null
}

display_answers() {
  xdpyinfo >/dev/null 2>&1
}

# Stops with one clear message when a tool these helpers run is missing.
require_tools() {
  local missing=() tool
  for tool in Xvfb xauth xdpyinfo xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    die "missing ${missing[*]}; scripts/install-deps.sh installs them"
  fi
}

# Starts Xvfb with one screen of GEOMETRY (e.g. 1280x1024x24), keeping its files
# in DIR. The server picks a free display number itself (-displayfd), so runs
# side by side never collide. Exports DISPLAY and XAUTHORITY for our clients.
xvfb_start() {
  local geometry=$1 dir=$2
  require_tools
  local cookie
  cookie=$(new_cookie)
  # The server accepts every cookie in its file, whatever display it names.
  xauth -q -f "$dir/server.xauth" add :0 . "$cookie" 2>/dev/null
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -auth "$dir/server.xauth" \
    3>"$dir/display-number" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  if ! wait_until 15 display_number_written "$dir/display-number"; then
    cat "$dir/xvfb.log" >&2 || true
    die "Xvfb did not start within 15 s (log above)"
  fi
  DISPLAY=":$(cat "$dir/display-number")"
  export DISPLAY
  export XAUTHORITY="$dir/client.xauth"
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie" 2>/dev/null
  wait_until 10 display_answers || die "Xvfb on $DISPLAY does not answer"
}

# Ends the process PID: first politely, then, after a deadline, for good.
stop_process() {
  local pid=$1
  if [ -z "$pid" ] || process_gone "$pid"; then
    wait "$pid" 2>/dev/null || true
    return 0
  fi
  kill -TERM "$pid" 2>/dev/null || true
  if ! wait_until 5 process_gone "$pid"; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

# True once process PID has ended, reaped or not (an unreaped child still
# answers kill -0, so its state is read instead).
process_gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

# Waits up to SECONDS seconds for our child PID to end and puts its exit
# status in EXIT_STATUS (a variable: only this shell, not a subshell, can wait for it).
EXIT_STATUS=""
wait_for_exit() {
  local pid=$1 seconds=$2
  wait_until "$seconds" process_gone "$pid" || return 1
  local status=0
  wait "$pid" || status=$?
  # shellcheck disable=SC2034 # read by the scripts that source this file
  EXIT_STATUS=$status
}

xvfb_stop() {
  stop_process "$XVFB_PID"
  XVFB_PID=""
}

# Prints the id of the visible top-level window of process PID whose title is
# exactly TITLE, waiting up to SECONDS seconds for it to be mapped.
find_window() {
  local pid=$1 title=$2 seconds=$3
  local found
  found=$(timeout "$seconds" xdotool search --sync --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null) ||
    return 1
  echo "${found%%$'\n'*}"
}

# Prints the visible windows of process PID other than those listed in KNOWN
# (window ids, one a line): pop-ups such as an open drop-down list.
new_visible_windows() {
  local pid=$1 known=$2
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vxF -e "$known" || true
}

# A program that draws its own frame inside its X window (Wine does when no
# window manager is there) has its client area somewhere inside it: the
# window and the client area's WxH+X+Y within it. Unset, a window is all
# client area, as it is for a program on Xvfb with no window manager.
FRAMED_WINDOW=""
FRAMED_CLIENT_AREA=""

# set_client_area WINDOW WxH+X+Y
set_client_area() {
  FRAMED_WINDOW=$1
  FRAMED_CLIENT_AREA=$2
}

# Prints "X Y": where the client area of WINDOW starts inside it.
client_offset() {
  local window=$1
  if [ -n "$FRAMED_WINDOW" ] && [ "$window" = "$FRAMED_WINDOW" ]; then
    local position=${FRAMED_CLIENT_AREA#*+}
    echo "${position%%+*} ${position#*+}"
  else
    echo "0 0"
  fi
}

# Saves what WINDOW shows in its client area, as a PNG: the whole window when
# it has no frame of its own (there is no window manager).
screenshot() {
  local window=$1 file=$2
  if [ -n "$FRAMED_WINDOW" ] && [ "$window" = "$FRAMED_WINDOW" ]; then
    import -window "$window" -crop "$FRAMED_CLIENT_AREA" +repage "$file"
  else
    import -window "$window" "$file"
  fi
}

# Prints the colour of pixel X,Y of an image as RRGGBB.
pixel() {
  local file=$1 x=$2 y=$3
  convert "$file" -format "%[hex:p{$x,$y}]" info:
}

# Prints a fingerprint of the pixels of the region WxH+X+Y of an image.
region_digest() {
  local file=$1 geometry=$2
  convert "$file" -crop "$geometry" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# Asks WINDOW to close as a window manager's close button does (WM_DELETE_WINDOW),
# with the tool CLOSER built by tests/e2e.
close_window() {
  local closer=$1 window=$2
  "$closer" "$window"
}

# Prints "X Y WIDTH HEIGHT" of WINDOW: its absolute position and its size.
window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# Prints the pixels of the region WxH+X+Y of an image, one "R G B" line each.
region_pixels() {
  local file=$1 geometry=$2
  convert "$file" -crop "$geometry" +repage -depth 8 txt:- | awk -F'[(),]' 'NR > 1 { print $3, $4, $5 }'
}

# Prints how many pixels of the region lie within DISTANCE (Euclidean, in RGB
# steps) of colour RRGGBB, and how many the region has: "MATCHING TOTAL".
colour_count() {
  local file=$1 geometry=$2 colour=$3 distance=$4
  region_pixels "$file" "$geometry" |
    awk -v r0=$((16#${colour:0:2})) -v g0=$((16#${colour:2:2})) -v b0=$((16#${colour:4:2})) -v limit="$distance" '
      { total++; if (($1 - r0) ^ 2 + ($2 - g0) ^ 2 + ($3 - b0) ^ 2 <= limit ^ 2) matching++ }
      END { print matching + 0, total + 0 }'
}

# Prints how many different colours the region WxH+X+Y of an image has.
colour_variety() {
  local file=$1 geometry=$2
  convert "$file" -crop "$geometry" +repage -format '%k\n' info:
}
