#!/usr/bin/env bash
# Regenerates the golden images on purpose after an intended change of look: builds, runs the
# golden tests with the regeneration switch, and lists what changed so the diff gets looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
KELVANE_REGEN_GOLDENS=1 build/kelvane_tests --gtest_filter='*Golden*'
git status --short tests/golden
