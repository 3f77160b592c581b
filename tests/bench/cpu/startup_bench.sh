#!/usr/bin/env bash
# Start-up benchmark: time from exec to the first picture on screen (the loading picture) of
# the game, of any other builds of it named on the command line (an older kelvane copied
# aside, say) and of the bare SDL2 reference, taken in turns in the same rounds on one virtual
# X server so that the machine's noise hits all of them. Prints min / median / max per
# program, each program's median over the game's, and the load average before and after.
#   tests/bench/cpu/startup_bench.sh [BUILD_DIR] [ROUNDS] [OTHER_KELVANE...]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build="${1:-build}"
rounds="${2:-10}"
shift $(($# < 2 ? $# : 2))
game_dir="$build/game"
probe="$build/bin/first_picture"
reference="$build/bin/sdl_reference"
command -v Xvfb >/dev/null || { echo "needs Xvfb" >&2; exit 2; }
for file in "$game_dir/kelvane" "$probe" "$reference" "$@"; do
  [ -x "$file" ] || { echo "missing $file (build with -DKELVANE_BENCH=ON)" >&2; exit 2; }
done

work="$(mktemp -d)"
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill -TERM "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Each build runs from a copy of the game folder of its own (its saves and lock stay there);
# the data is linked, the program copied. names[i] labels programs[i].
programs=() names=()
add_game() {
  local dir="$work/game$1"
  mkdir -p "$dir/dat/save"
  cp "$2" "$dir/kelvane"
  for entry in "$game_dir"/dat/*; do [ "$(basename "$entry")" = save ] || ln -s "$(realpath "$entry")" "$dir/dat/"; done
  [ -e "$game_dir/crs" ] && ln -s "$(realpath "$game_dir/crs")" "$dir/crs"
  programs+=("$dir/kelvane")
  names+=("$3")
}
add_game 0 "$game_dir/kelvane" "game ($game_dir/kelvane)"
n=1
for other in "$@"; do add_game "$n" "$other" "other ($other)"; n=$((n + 1)); done
programs+=("$reference")
names+=("reference (bare SDL2)")
count=${#programs[@]}

fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x480x24 -br -nolisten tcp 3>"$fifo" 2>/dev/null &
xpid=$!
read -r number <"$fifo"
export DISPLAY=":$number"

# Runs program $1 through the probe; prints the milliseconds to its first picture (-1 when
# none came), then ends it and waits until it is gone, so the screen is black again.
first_picture_ms() {
  local out="$work/probe"
  "$probe" "$1" >"$out" 2>>"$work/programs.err" || true
  local pid ms
  pid="$(sed -n 1p "$out")"
  ms="$(sed -n 2p "$out")"
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  sleep 0.2
  echo "$ms"
}

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
# A first start of every program, not counted: each game copy writes its first save here.
for program in "${programs[@]}"; do first_picture_ms "$program" >/dev/null; done
for round in $(seq 1 "$rounds"); do
  line="round $round:"
  # Who goes first turns with the rounds.
  for k in $(seq 0 $((count - 1))); do
    i=$(((k + round) % count))
    ms="$(first_picture_ms "${programs[$i]}")"
    echo "$ms" >>"$work/times.$i"
    line+=" ${names[$i]%% *} $ms"
  done
  echo "$line" >&2
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

stats() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%8.1f %8.1f %8.1f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo
echo "Start-up to the first picture, ms ($rounds rounds in turns; $(nproc) cores; load average $load_before before, $load_after after)"
printf '%-60s %8s %8s %8s %8s\n' "" min median max "/ game"
game_median="$(median "$work/times.0")"
for i in $(seq 0 $((count - 1))); do
  printf '%-60s %s %8.2f\n' "${names[$i]}" "$(stats "$work/times.$i")" \
    "$(awk -v a="$(median "$work/times.$i")" -v b="$game_median" 'BEGIN { print a / b }')"
done
