#!/usr/bin/env bash
# Runs each fuzz target for SECONDS on a working copy of its seed corpus.
# Usage: tools/fuzz/run.sh BUILD_DIR SECONDS
# New inputs gather in BUILD_DIR/corpus/<target>; a crash, hang or sanitizer
# report leaves its input in BUILD_DIR/artifacts/ and fails the run.
set -euo pipefail
build="$1"
seconds="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$build/artifacts"
status=0
for name in script store; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  cp -n "$here/corpus/$name"/* "$corpus"/
  echo "== fuzz_$name for ${seconds}s"
  if ! "$build/tools/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$corpus" 2> "$build/fuzz_$name.log"; then
    tail -n 40 "$build/fuzz_$name.log"
    echo "fuzz_$name found a fault: see $build/artifacts/" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz_$name.log" || true
  fi
done
exit $status
