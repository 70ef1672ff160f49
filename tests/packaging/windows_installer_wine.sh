#!/usr/bin/env bash
# The 64-bit installer as Windows Installer runs it: Wine's own msiexec, in a
# prefix of this test's own. A silent install; the installed program starts
# from its installed place and shows its window (tests/e2e/wizard_e2e_wine.sh,
# the welcome view only); the Start menu entry and the installed programs
# entry; a newer version replaces it, leaving one entry and one copy; the
# older one is then refused; a silent uninstall leaves the prefix's files and
# registry values as they were before the install.
# Usage: windows_installer_wine.sh MSI PROBE PREFIX WORK BRAND NAME VENDOR VERSION SCRIPT DEFINE...
#   PROBE          tessaro_window_probe.exe (see wizard_e2e_wine.sh)
#   BRAND          the brand folder the program was built with
#   SCRIPT DEFINE  cmake/BuildInstaller.cmake and the build's -D settings for it
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scripts=$(cd "$here/../../scripts" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/xvfb-session.sh
source "$scripts/xvfb-session.sh"
# shellcheck source=SCRIPTDIR/../e2e/wizard-checks.sh
source "$here/../e2e/wizard-checks.sh"
# shellcheck source=SCRIPTDIR/windows-installer.sh
source "$here/windows-installer.sh"

# Windows Installer's exit code for a refused or failed install (1603), as a
# Unix exit status keeps it.
readonly INSTALL_FAILURE=$((1603 % 256))
readonly UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

FAILURES=0
PREFIX=""
WORK=""

# Wine in our prefix only, with nothing of the person running the tests, and
# without its menu builder, which would copy Start menu entries to this
# machine's own desktop menus.
wine_in_prefix() {
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$WORK/home" LANG=C.UTF-8 WINEPREFIX="$PREFIX" WINEDEBUG=-all \
    WINEDLLOVERRIDES="winemenubuilder.exe=d" "$@"
}

msiexec() {
  wine_in_prefix wine msiexec "$@" /qn </dev/null >>"$WORK/msiexec.log" 2>&1
}

# Every file of the prefix's drive C: and every registry value under the
# machine's and the user's Software keys, one a line.
snapshot() {
  local output=$1
  (cd "$PREFIX/drive_c" && find . ! -type d | sort) >"$output.files"
  : >"$output.registry"
  local key
  for key in 'HKLM\Software' 'HKCU\Software'; do
    wine_in_prefix wine reg export "$key" "$(windows_path "$output.reg")" /y >/dev/null 2>&1 ||
      die "could not export $key"
    # One line a value, after the key it is in; continued lines joined.
    iconv -f UTF-16 -t UTF-8 "$output.reg" | tr -d '\r' | sed -e ':a' -e '/\\$/N; s/\\\n *//; ta' |
      awk '/^\[/ { key = $0; next } /^(@|")/ { print key " " $0 }' >>"$output.registry"
  done
  sort -o "$output.registry" "$output.registry"
}

windows_path() {
  local path=$1
  echo "Z:${path//\//\\}"
}

# The uninstall entries whose display name is the program's, one line each: "VERSION PUBLISHER".
uninstall_entries() {
  wine_in_prefix wine reg query "$UNINSTALL_KEY" /s 2>/dev/null | tr -d '\r' | awk -v name="$NAME" '
    /^HKEY/ { if (shown == name) print version " " publisher; shown = version = publisher = ""; next }
    $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); shown = $0 }
    $1 == "DisplayVersion" { version = $3 }
    $1 == "Publisher" { sub(/^ *Publisher +REG_SZ +/, ""); publisher = $0 }
    END { if (shown == name) print version " " publisher }'
}

# The copies of the program anywhere under the program files folders.
installed_copies() {
  find "$PREFIX/drive_c" -path "$PREFIX/drive_c/Program Files*" -iname tessaro.exe | wc -l
}

check_start_menu_entry() {
  local shortcuts
  shortcuts=$(cd "$PREFIX/drive_c" && find . -path "*/Start Menu/Programs/$NAME.lnk")
  expect_equal "Start menu entries named $NAME" 1 "$(echo "$shortcuts" | grep -c .)"
  [ -n "$shortcuts" ] || return 0
  local target="C:\\Program Files\\$NAME\\tessaro.exe"
  if strings -a "$PREFIX/drive_c/$shortcuts" | grep -qxF "$target"; then
    echo "ok: the Start menu entry points at $target"
  else
    fail "the Start menu entry does not point at $target"
  fi
  expect_equal "shortcuts on a desktop" 0 "$(cd "$PREFIX/drive_c" && find . -path "*/Desktop/*.lnk" | wc -l)"
}

expect_same_snapshot() {
  local what=$1 before=$2 after=$3
  if diff -u "$before" "$after" >"$after.diff"; then
    echo "ok: $what as before the install"
  else
    fail "$what not as before the install: $(cat "$after.diff")"
  fi
}

main() {
  [ $# -ge 10 ] || die "usage: windows_installer_wine.sh MSI PROBE PREFIX WORK BRAND NAME VENDOR VERSION SCRIPT DEFINE..."
  local msi=$1 probe=$2 brand=$5
  PREFIX=$(realpath -m "$3")
  WORK=$4
  NAME=$6
  local vendor=$7 version=$8
  shift 8
  rm -rf "$WORK" "$PREFIX"
  mkdir -p "$WORK/home"
  "$scripts/wine-prefix.sh" "$PREFIX" x11
  trap 'wine_in_prefix "$scripts/wine-server.sh" stop "$PREFIX"' EXIT
  # One lasting server for the many short Wine commands.
  wine_in_prefix "$scripts/wine-server.sh" start "$PREFIX"
  snapshot "$WORK/before"

  msiexec /i "$msi" || die "the silent install failed: $(cat "$WORK/msiexec.log")"
  local installed="$PREFIX/drive_c/Program Files/$NAME/tessaro.exe"
  [ -f "$installed" ] || die "no $installed after the install"
  expect_equal "the installed programs entry (version, publisher)" "$version $vendor" "$(uninstall_entries)"
  check_start_menu_entry
  # The window's run has a server of its own, on its own display.
  wine_in_prefix "$scripts/wine-server.sh" stop "$PREFIX"
  bash "$here/../e2e/wizard_e2e_wine.sh" "$installed" "$probe" "$PREFIX" "$WORK/run" "$brand" welcome ||
    fail "the installed program did not start and show its window (see above)"
  wine_in_prefix "$scripts/wine-server.sh" start "$PREFIX"

  local newer_version newer=$WORK/newer.msi
  newer_version=$(next_version "$version")
  make_installer "$newer_version" "$newer" "$@"
  expect_same_program "$msi" "$newer"
  msiexec /i "$newer" || fail "the newer version's silent install failed"
  expect_equal "the installed programs entry after the upgrade" "$newer_version $vendor" "$(uninstall_entries)"
  expect_equal "copies of tessaro.exe after the upgrade" 1 "$(installed_copies)"

  local status=0
  msiexec /i "$msi" || status=$?
  expect_equal "msiexec's exit status for the older version over the newer" "$INSTALL_FAILURE" "$status"
  expect_equal "the installed programs entry after the refusal" "$newer_version $vendor" "$(uninstall_entries)"

  msiexec /x "$newer" || fail "the silent uninstall failed"
  snapshot "$WORK/after"
  expect_same_snapshot "the prefix's files" "$WORK/before.files" "$WORK/after.files"
  expect_same_snapshot "the registry's values" "$WORK/before.registry" "$WORK/after.registry"
  [ ! -e "$PREFIX/drive_c/Program Files/$NAME" ] || fail "the install folder is still there"

  if ((FAILURES > 0)); then
    echo "$FAILURES check(s) failed; msiexec's output and the snapshots are in $WORK"
    exit 1
  fi
  echo "all checks passed"
}

main "$@"
