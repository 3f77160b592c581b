#!/usr/bin/env bash
# Installs what the project needs, builds it twice (plain, and with the address and
# undefined-behaviour sanitizers) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"
# The sanitizer build reuses the images and sounds the plain build generated.
scripts/build.sh build-asan -DKELVANE_SANITIZE=ON -DKELVANE_BENCH=OFF -DKELVANE_ASSETS_FROM="$PWD/build/game"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
