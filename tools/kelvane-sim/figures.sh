#!/usr/bin/env bash
# Prints the simulator's figures: lines the bot clears on the 1G fixture course over five
# seeds (until it tops out or the frame budget ends), and the play engine's speed.
# Usage: tools/kelvane-sim/figures.sh [BUILD_DIR] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
frames="${2:-400000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of the game folder, so the settings the runs save stay out of the real one.
cmake -DGAME_DIR="$(cd "$build/game" && pwd)" -DCOPY_DIR="$work/game" -P tests/support/game_copy.cmake
cp tests/fixtures/play2/bot_1g.kvcs "$work/"
sim="$build/bin/kelvane-sim --game-dir $work/game --course $work/bot_1g.kvcs"
total=0
for seed in 1 2 3 4 5; do
  line=$($sim --bot --seed "$seed" --frames "$frames" | tail -1)
  lines=$(sed -E 's/.*"t_line":([0-9]+).*/\1/' <<<"$line")
  result=$(sed -E 's/.*"result":"([a-z]+)".*/\1/' <<<"$line")
  echo "seed $seed: $lines lines ($result after $(sed -E 's/.*"frame":([0-9]+).*/\1/' <<<"$line") frames)"
  total=$((total + lines))
done
echo "bot average: $((total / 5)) lines over 5 seeds"
$sim --bot --seed 1 --frames "$frames" --bench 2>&1 >/dev/null | tail -1
