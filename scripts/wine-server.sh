#!/usr/bin/env bash
# Starts (start) or stops (stop) a lasting wineserver for a prefix, so that the
# Windows tests do not each pay Wine's 3 to 5 s cold start.
# Usage: scripts/wine-server.sh start|stop PREFIX
set -euo pipefail
export WINEPREFIX=$2 WINEDEBUG=-all
case $1 in
  # Wine's background services start with the first program and live as long
  # as the server; booting them here, with their output going nowhere, keeps
  # them from holding a test's pipes, on which the test runner would wait.
  start)
    # A server left from an earlier run would refuse a second one: end it first.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
    ;;
  stop) wineserver -k >/dev/null 2>&1 || true ;;
esac
