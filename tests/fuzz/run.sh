#!/usr/bin/env bash
# Runs one fuzz target of a fuzz build for a number of seconds on one core, with its seeds and
# dictionary, keeping what it learns in BUILD_DIR/corpus/NAME. Prints libFuzzer's summary.
#   tests/fuzz/run.sh BUILD_DIR NAME SECONDS
# Every path handed to libFuzzer is absolute: the targets that run the whole game work inside
# a private game folder, and libFuzzer reads seeds and writes what it finds after they moved.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(realpath "$1")"
name="$2"
seconds="$3"
source_dir="$PWD"
mkdir -p "$build/corpus/$name" "$build/crashes/$name"
dict=()
[ -f "tests/fuzz/$name.dict" ] && dict=("-dict=$source_dir/tests/fuzz/$name.dict")
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/bin/${name}_fuzz" "$build/corpus/$name" "$source_dir/tests/fuzz/corpus/$name" "${dict[@]}" \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/crashes/$name/"
