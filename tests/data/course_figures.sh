#!/usr/bin/env bash
# Prints how the simulator's bot fares on every shipped course from level 1: for each course
# and seed, the level reached, lines, score and how the run ended (clear, gameover, or the
# frame budget ran out). A quick look at whether a course's ramp is fair and nothing crashes.
# Usage: tests/data/course_figures.sh [BUILD_DIR] [FRAMES] [SEEDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
frames="${2:-200000}"
seeds="${3:-3}"
# The bot plays in a copy of the game folder, so its records stay out of the real one.
game="$(mktemp -d)/game"
trap 'rm -rf "$(dirname "$game")"' EXIT
cmake -DGAME_DIR="$(cd "$build/game" && pwd)" -DCOPY_DIR="$game" -P tests/support/game_copy.cmake
field() { sed -E "s/.*\"$1\":\"?([a-z0-9-]+)\"?.*/\1/" <<<"$2"; }
printf '%-30s %4s %6s %6s %10s  %s\n' course seed level lines score result
courses=(dat/archive/speed.kvcs dat/archive/chaos.kvcs)
for g in $(seq -w 0 16); do courses+=("dat/archive/grade_$g.kvcs"); done
while IFS= read -r f; do courses+=("$f"); done < <(cd "$game" && find crs -name '*.kvcs' | sort)
for course in "${courses[@]}"; do
  for seed in $(seq 1 "$seeds"); do
    line=$("$build/bin/kelvane-sim" --game-dir "$game" --course "$game/$course" --bot --seed "$seed" \
           --frames "$frames" | tail -1)
    printf '%-30s %4s %6s %6s %10s  %s\n' "$course" "$seed" "$(( $(field level "$line") + 1 ))" \
      "$(field t_line "$line")" "$(field score "$line")" "$(field result "$line")"
  done
done
