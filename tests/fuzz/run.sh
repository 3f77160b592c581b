#!/usr/bin/env bash
# Runs one fuzz target of a fuzz build for a number of seconds on one core, with its seeds and
# dictionary, keeping what it learns in BUILD_DIR/corpus/NAME. Prints libFuzzer's summary.
#   tests/fuzz/run.sh BUILD_DIR NAME SECONDS
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$1"
name="$2"
seconds="$3"
mkdir -p "$build/corpus/$name" "$build/crashes/$name"
dict=()
[ -f "tests/fuzz/$name.dict" ] && dict=("-dict=tests/fuzz/$name.dict")
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/bin/${name}_fuzz" "$build/corpus/$name" "tests/fuzz/corpus/$name" "${dict[@]}" \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/crashes/$name/"
