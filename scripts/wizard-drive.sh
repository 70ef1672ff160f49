# shellcheck shell=bash
# The constants are read by the scripts that source this file.
# shellcheck disable=SC2034

# What we know of the Tessaro window from outside, and how to drive it with
# the mouse: where its controls are, in client coordinates, and how to tell its
# two views apart by colour. Sourced after scripts/xvfb-session.sh by
# scripts/run.sh and the end-to-end tests.

WIZARD_TITLE="Storage Unit Size Wizard"

# Centres of the controls, "X Y".
WIZARD_USAGE_LIST="116 48"
WIZARD_ROOMS_LIST="116 124"
# Calculate My Space in the welcome view; Start Again in its place in the result view.
WIZARD_ANSWER_BUTTON="116 164"
WIZARD_FIND_BUTTON="116 248"
WIZARD_FAQ_BUTTON="116 288"

# Regions, WxH+X+Y.
WIZARD_USAGE_REGION="201x24+16+36"
WIZARD_ROOMS_REGION="201x24+16+112"
WIZARD_ANSWER_REGION="155x25+39+152"
WIZARD_PANEL_REGION="234x388+240+16"
WIZARD_PICTURE_REGION="228x255+243+19"
WIZARD_DESCRIPTION_REGION="228x124+243+277"
WIZARD_DISCLAIMER_REGION="201x68+16+336"
WIZARD_DISCLAIMER_MEMO_REGION="195x62+19+339"

# The dark blue of the panels and captions, and the blue of the text boxes.
WIZARD_DARK="1C2953"
WIZARD_MEMO="0066A4"

# A pixel of the dark panel's margin beside the picture, and one of the
# disclaimer panel's rim, which shows only in the result view.
WIZARD_PANEL_MARGIN_PIXEL="241 200"
WIZARD_DISCLAIMER_RIM_PIXEL="17 337"

# The scratch screenshot the polling conditions below look at.
WIZARD_SHOT=""

wizard_use_scratch_dir() {
  WIZARD_SHOT="$1/poll.png"
}

wizard_shot() {
  screenshot "$1" "$WIZARD_SHOT"
}

# pixel_is FILE "X Y" RRGGBB
pixel_is() {
  local file=$1 point=$2 colour=$3
  # shellcheck disable=SC2086 # the point is two words on purpose
  [ "$(pixel "$file" $point)" = "$colour" ]
}

# True once WINDOW has painted: its dark panel shows.
wizard_painted() {
  wizard_shot "$1" && pixel_is "$WIZARD_SHOT" "$WIZARD_PANEL_MARGIN_PIXEL" "$WIZARD_DARK"
}

wizard_shows_result() {
  wizard_shot "$1" && pixel_is "$WIZARD_SHOT" "$WIZARD_DISCLAIMER_RIM_PIXEL" "$WIZARD_DARK"
}

wizard_shows_welcome() {
  wizard_shot "$1" && pixel_is "$WIZARD_SHOT" "$WIZARD_PANEL_MARGIN_PIXEL" "$WIZARD_DARK" &&
    ! pixel_is "$WIZARD_SHOT" "$WIZARD_DISCLAIMER_RIM_PIXEL" "$WIZARD_DARK"
}

# True when the region of WINDOW no longer has the fingerprint DIGEST.
wizard_region_changed() {
  local window=$1 geometry=$2 digest=$3
  wizard_shot "$window" && [ "$(region_digest "$WIZARD_SHOT" "$geometry")" != "$digest" ]
}

wizard_region_digest() {
  local window=$1 geometry=$2
  wizard_shot "$window" && region_digest "$WIZARD_SHOT" "$geometry"
}

# click_at WINDOW "X Y": a real left click (XTEST) at a client point.
click_at() {
  local window=$1 point=$2
  local x y dx dy
  read -r x y <<<"$point"
  read -r dx dy < <(client_offset "$window")
  xdotool mousemove --window "$window" "$((x + dx))" "$((y + dy))" click 1
}

# list_open PID KNOWN: a window of the process beyond those KNOWN shows.
list_open() {
  [ -n "$(new_visible_windows "$1" "$2")" ]
}

list_closed() {
  ! list_open "$1" "$2"
}

# choose_from_list PID WINDOW "X Y" INDEX COUNT: opens the drop-down list at
# the point with a click and clicks its row INDEX (from 0) of COUNT rows.
# The list is the one window that shows up; whatever else of the program was
# visible before (a toolkit may keep a window of its own mapped) is not it.
choose_from_list() {
  local pid=$1 window=$2 point=$3 index=$4 count=$5
  local known
  known=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
  known=$(printf '%s\n%s' "$window" "$known")
  click_at "$window" "$point"
  wait_until 5 list_open "$pid" "$known" || die "the drop-down list at client point $point did not open"
  local popups
  popups=$(new_visible_windows "$pid" "$known")
  [ "$(wc -l <<<"$popups")" -eq 1 ] || die "expected one open drop-down list, found windows: $popups"
  local x y width height
  read -r x y width height < <(window_geometry "$popups")
  # The rows share the list's height (its frame is a pixel thin): aim at the
  # middle of the row.
  xdotool mousemove "$((x + width / 2))" "$((y + (2 * index + 1) * height / (2 * count)))" click 1
  wait_until 5 list_closed "$pid" "$known" || die "the drop-down list at client point $point stayed open after a click on row $index"
}

# From the welcome view to the answer for business use and "3 Office Rooms",
# with the mouse in the real drop-down lists, as a person would.
wizard_answer_business_three_offices() {
  local pid=$1 window=$2
  choose_from_list "$pid" "$window" "$WIZARD_USAGE_LIST" 1 2
  choose_from_list "$pid" "$window" "$WIZARD_ROOMS_LIST" 3 6
  click_at "$window" "$WIZARD_ANSWER_BUTTON"
  wait_until 10 wizard_shows_result "$window" || die "Calculate My Space did not show the result view within 10 s"
}
