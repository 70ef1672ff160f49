#!/usr/bin/env bash
# scripts/wine-test.sh with stand-in runners: a start Wine ends silently at
# once is made again, and nothing else is.
# Usage: wine_test_retry.sh SCRIPTS-DIR
set -uo pipefail
runner_under_test=$1/wine-test.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A stand-in runner: each start appends to the log, then does what the
# behaviour's line for that start says: a status, then words to print, "-"
# for none, or "slow" for none after more than a second.
make_runner() {
  local name=$1
  shift
  printf '%s\n' "$@" >"$work/$name.plan"
  cat >"$work/$name" <<RUNNER
#!/usr/bin/env bash
echo start >>"$work/$name.log"
line=\$(sed -n "\$(wc -l <"$work/$name.log")p" "$work/$name.plan")
status=\${line%% *}
words=\${line#* }
case \$words in
  -) ;;
  slow) sleep 1.1 ;;
  *) echo "\$words" ;;
esac
exit "\$status"
RUNNER
  chmod +x "$work/$name"
}

# name, expected status, expected starts, then one plan line per start.
check() {
  local name=$1 want_status=$2 want_starts=$3
  shift 3
  make_runner "$name" "$@"
  TESSARO_WINE_RUN="$work/$name" "$runner_under_test" program.exe >"$work/$name.out" 2>&1
  local status=$? starts
  starts=$(wc -l <"$work/$name.log")
  if [ "$status" = "$want_status" ] && [ "$starts" = "$want_starts" ]; then
    echo "ok: $name (status $status, $starts start(s))"
  else
    echo "FAIL: $name: status $status after $starts start(s), expected $want_status after $want_starts"
    sed 's/^/  /' "$work/$name.out"
    failures=$((failures + 1))
  fi
}

check passes 0 1 "0 [  PASSED  ] 1 test."
check silent-start-made-again 0 2 "1 -" "0 [  PASSED  ] 1 test."
check silent-twice-keeps-its-status 1 2 "1 -" "1 -"
check failure-with-output-is-the-programs 1 1 "1 [  FAILED  ] 1 test." "0 -"
check silent-success-runs-once 0 1 "0 -"
check slow-silent-failure-is-the-programs 1 1 "1 slow" "0 -"
exit $((failures > 0))
