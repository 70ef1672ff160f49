# shellcheck shell=bash
# What the end-to-end runs of the wizard check, whichever build they drive
# (tests/e2e/wizard_e2e.sh the Linux program, wizard_e2e_wine.sh the Windows
# one under Wine): expectations that count failures and go on, the two views,
# the way to one answer by keyboard and by mouse, and the link buttons.
# Sourced after scripts/xvfb-session.sh and scripts/wizard-drive.sh; works on
# the caller's WINDOW (the wizard's top-level window), APP_PID, WORK (its
# scratch folder) and FAILURES.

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

# check_welcome_view SCREENSHOT: takes the screenshot and checks it.
check_welcome_view() {
  local shot=$1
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


# Before the checks that need the result view in a screenshot: from the
# welcome view to the answer by keyboard, back with Start Again, and to the
# same answer with the mouse in the real drop-down lists. Leaves the result
# view on screen and its screenshot in $WORK/result-mouse.png, which it checks.
answer_by_keyboard_and_mouse() {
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
}

# The program that opens web addresses is replaced by one that writes how it
# was called to $WORK/opener-call: the argument count, then one argument a line.
opener_called() {
  [ -f "$WORK/opener-call" ]
}

# The recorded call as "N argument(s): [first] [second] ...".
describe_opener_call() {
  awk 'NR == 1 { printf "%s argument%s:", $0, ($0 == 1 ? "" : "s"); next } { printf " [%s]", $0 }' "$WORK/opener-call"
}

# check_link_button NAME "X Y" ADDRESS OPENER: a click on the button must have
# the opener called with exactly the address as its one argument.
check_link_button() {
  local name=$1 point=$2 address=$3 opener=$4
  rm -f "$WORK/opener-call"
  click_at "$WINDOW" "$point"
  if ! wait_until 10 opener_called; then
    fail "$name did not run the opener ($opener) within 10 s"
    return
  fi
  expect_equal "the opener's arguments for $name" "1 argument: [$address]" "$(describe_opener_call)"
}
