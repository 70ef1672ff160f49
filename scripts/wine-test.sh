#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest (the Windows toolchain's
# emulator), through scripts/wine-run.sh. Now and then, about one start in
# 800 on a two-core machine, Wine ends a program with status 1 before any of
# it has run: no output at all, some 30 ms after the start. Such a start is
# made once more. A program that wrote anything keeps its status, as does one
# that ran for a second or more. Its output and errors reach CTest as one.
# TESSARO_WINE_RUN names another runner in place of wine-run.sh (its test).
set -uo pipefail
runner=${TESSARO_WINE_RUN:-$(dirname "$0")/wine-run.sh}
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
  started=$(date +%s%N)
  "$runner" "$@" 2>&1 | tee "$output"
  status=${PIPESTATUS[0]}
  elapsed_ms=$((($(date +%s%N) - started) / 1000000))
  if [ "$status" -eq 0 ] || [ -s "$output" ] || [ "$elapsed_ms" -ge 1000 ] || [ "$attempt" -eq 2 ]; then
    exit "$status"
  fi
  echo "wine-test.sh: Wine ended $1 with status $status after $elapsed_ms ms, before it wrote anything;" \
    "starting it once more"
done
