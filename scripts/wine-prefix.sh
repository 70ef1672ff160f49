#!/usr/bin/env bash
# Makes a Wine prefix for running the Windows build, once; does nothing when
# it is already there. Usage: scripts/wine-prefix.sh PREFIX headless|x11 [URL_LOGGER.exe]
#   headless  the null graphics driver: windows, painting and timers with no display
#   x11       real windows on $DISPLAY, unmanaged (no window manager on Xvfb)
# URL_LOGGER, when given, becomes the program that opens http and https
# addresses, so that a test can read which address the shell was asked to open.
set -Eeuo pipefail
prefix=$1
mode=$2
logger=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
stamp="$prefix/.tessaro-$mode"
[ -f "$stamp" ] && exit 0

# Wine's own words go to a log, shown with the failing command should a step
# fail, so that a prefix that cannot be made says why.
mkdir -p "$prefix"
log="$prefix/.tessaro-setup.log"
fail() {
  echo "wine-prefix.sh: $1 failed making $prefix; Wine said:" >&2
  cat "$log" >&2
  exit 1
}
trap 'fail "\"$BASH_COMMAND\" (line $LINENO)"' ERR

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Making the prefix needs no display, whatever DISPLAY the caller has. Wine
# keys its server by the prefix folder's device and inode, so a server left
# running for a deleted prefix can answer for this new one and refuse it:
# that one is stopped and the prefix made once more.
boot() { env -u DISPLAY wineboot -i >>"$log" 2>&1; }
: >"$log"
if ! boot; then
  wineserver -k >>"$log" 2>&1 || true
  boot || fail wineboot
fi
# A new prefix has no fonts of its own: Wine's (MS Sans Serif among them), and
# the bundled Liberation Sans, which Wine puts in Arial's place as Linux does.
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/* "$root"/resources/fonts/*.ttf "$fonts/"

reg() { wine reg add "$@" /f >>"$log" 2>&1; }
if [ "$mode" = headless ]; then
  reg 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null
else
  reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
  reg 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N
fi
if [ -n "$logger" ]; then
  command="\"$(winepath -w "$logger")\" \"%1\""
  for scheme in http https; do
    reg "HKCR\\$scheme\\shell\\open\\command" /ve /t REG_SZ /d "$command"
  done
fi
wineserver -w >>"$log" 2>&1
touch "$stamp"
