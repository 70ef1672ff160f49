#!/usr/bin/env bash
# Runs a Windows program under Wine, in the prefix WINEPREFIX names. Wine would
# silently make ~/.wine without one, so a missing WINEPREFIX is an error here.
# The build's test runner (CMAKE_CROSSCOMPILING_EMULATOR) comes through here.
set -euo pipefail
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set (see scripts/wine-prefix.sh)" >&2
  exit 2
fi
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
