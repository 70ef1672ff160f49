#!/usr/bin/env bash
# Starts (start) or stops (stop) a lasting wineserver for a prefix, so that the
# Windows tests do not each pay Wine's 3 to 5 s cold start.
# Usage: scripts/wine-server.sh start|stop PREFIX [DESKTOP_HOLDER.exe]
# DESKTOP_HOLDER, when given, is started too and holds the desktop until the
# server stops (see tests/win32/DesktopHolder.cpp).
set -euo pipefail
export WINEPREFIX=$2 WINEDEBUG=-all
holder=${3:-}
case $1 in
  # Wine's background services start with the first program and live as long
  # as the server; booting them here, with their output going nowhere, keeps
  # them from holding a test's pipes, on which the test runner would wait.
  start)
    # A server left from an earlier run would refuse a second one: end it first.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
    if [ -n "$holder" ]; then
      # The desktop's explorer.exe is the one service that ends while the
      # server lives; the holder keeps it, and is waited for until it has it.
      ready="$WINEPREFIX/.desktop-held"
      rm -f "$ready"
      setsid wine "$holder" "Z:$ready" </dev/null >/dev/null 2>&1 &
      for _ in $(seq 600); do
        [ -f "$ready" ] && exit 0
        kill -0 $! 2>/dev/null || break
        sleep 0.05
      done
      echo "wine-server.sh: $holder did not take the desktop" >&2
      exit 1
    fi
    ;;
  stop) wineserver -k >/dev/null 2>&1 || true ;;
esac
