#!/usr/bin/env bash
# Runs the libFuzzer targets for a bounded time each.
# Usage: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]   (targets: content jpeg bmp form)
# The working corpus grows in BUILD_DIR/fuzz-corpus; it starts from the shipped
# resources, fuzz/seeds and the kept regression inputs. A crash, hang, leak or
# sanitizer report ends the run with a non-zero status and leaves the input in
# BUILD_DIR/fuzz-artifacts/TARGET/.
set -euo pipefail

build=$(realpath "$1")
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content jpeg bmp form)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# The program's own files a target starts from.
shipped_seeds() {
  case $1 in
  content) echo "$source_dir"/brand/content/options.txt ;;
  jpeg) echo "$source_dir"/brand/pictures/*.jpg ;;
  bmp) echo "$source_dir"/brand/pictures/*.bmp ;;
  form) echo "$source_dir"/brand/window/storageform.txt ;;
  esac
}

# Every sanitizer report is fatal.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  artifacts=$build/fuzz-artifacts/$target
  regressions=$source_dir/tests/fuzz-regressions/$target
  mkdir -p "$corpus" "$artifacts" "$regressions"
  # shellcheck disable=SC2046 # one word per seed file
  cp -n $(shipped_seeds "$target") "$corpus"/
  echo "== fuzzing $target for ${seconds}s"
  "$build/fuzz/tessaro_fuzz_$target" "$corpus" "$source_dir/fuzz/seeds/$target" "$regressions" \
    -dict="$source_dir/fuzz/dict/$target.dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 2>"$build/fuzz-$target.log" || {
    tail -n 60 "$build/fuzz-$target.log"
    echo "fuzz/run.sh: $target failed; the input is in $artifacts/." >&2
    echo "Fix the cause, then keep the input in tests/fuzz-regressions/$target/." >&2
    exit 1
  }
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ +DONE)' "$build/fuzz-$target.log" || true
done
