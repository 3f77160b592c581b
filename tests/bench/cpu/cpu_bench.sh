#!/usr/bin/env bash
# CPU benchmark: the real game against a bare SDL2 program (sdl_reference) that only shows a
# 640 x 480 streaming texture at 60 fps through SDL's default renderer. Each runs on its own
# virtual X server, side by side in the same rounds, so the machine's noise hits both. Prints
# per round and as min / median / max: start-up time to the first picture, CPU % of each
# program and of its X server, memory, and the game's share of the reference's CPU.
#   tests/bench/cpu/cpu_bench.sh [BUILD_DIR] [ROUNDS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../../.."
build="${1:-build}"
rounds="${2:-5}"
seconds="${3:-10}"
game_dir="$build/game"
reference="$build/bin/sdl_reference"
probe="$build/bin/first_picture"
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }; done
for file in "$game_dir/kelvane" "$reference" "$probe"; do
  [ -x "$file" ] || { echo "missing $file (build with -DKELVANE_BENCH=ON)" >&2; exit 2; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  sleep 0.5
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The game runs from a copy of its folder, so its saves never land in the build's folder.
mkdir -p "$work/game/dat/save"
cp "$game_dir/kelvane" "$work/game/"
for entry in "$game_dir"/dat/*; do [ "$(basename "$entry")" = save ] || ln -s "$(realpath "$entry")" "$work/game/dat/"; done
[ -e "$game_dir/crs" ] && ln -s "$(realpath "$game_dir/crs")" "$work/game/crs"

tick="$(getconf CLK_TCK)"
# Starts a virtual X server whose whole screen is one 640 x 480 window, black before it;
# sets the variables named $1 (display) and $2 (process id).
start_x() {
  local fifo="$work/display.$1"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 640x480x24 -br -nolisten tcp 3>"$fifo" 2>/dev/null &
  local xpid=$!
  pids+=("$xpid")
  local number
  read -r number <"$fifo"
  printf -v "$1" ':%s' "$number"
  printf -v "$2" '%s' "$xpid"
}
# CPU ticks used so far by a process.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# Starts a program on a display through the first-picture probe; sets $3 (pid) and $4 (ms).
start_program() {
  local display="$1" program="$2" out="$work/probe.$RANDOM"
  DISPLAY="$display" "$probe" "$program" >"$out" 2>>"$work/programs.err" &
  local probe_pid=$!
  for _ in $(seq 1 200); do [ -s "$out" ] && break; sleep 0.05; done
  local pid
  pid="$(head -1 "$out")"
  pids+=("$pid")
  wait "$probe_pid" || true
  printf -v "$3" '%s' "$pid"
  printf -v "$4" '%s' "$(sed -n 2p "$out")"
}
# Holds a key on a display for a few frames (input is read once a frame).
press() { DISPLAY="$1" xdotool keydown "$2"; sleep 0.1; DISPLAY="$1" xdotool keyup "$2"; sleep 0.3; }
# Measures CPU % of the four processes over $seconds; appends a line to $1.
measure() {
  local out="$1" t0 t1 a0 b0 c0 d0
  t0="$(date +%s.%N)"; a0="$(ticks "$game")"; b0="$(ticks "$game_x")"; c0="$(ticks "$ref")"; d0="$(ticks "$ref_x")"
  sleep "$seconds"
  t1="$(date +%s.%N)"
  awk -v t="$tick" -v s="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v a="$(( $(ticks "$game") - a0 ))" -v b="$(( $(ticks "$game_x") - b0 ))" \
      -v c="$(( $(ticks "$ref") - c0 ))" -v d="$(( $(ticks "$ref_x") - d0 ))" \
      -v gm="$(rss_mb "$game")" -v gx="$(rss_mb "$game_x")" -v rm="$(rss_mb "$ref")" -v rx="$(rss_mb "$ref_x")" \
      'BEGIN { g = a / t / s * 100; gX = b / t / s * 100; r = c / t / s * 100; rX = d / t / s * 100;
               printf "%.2f %.2f %.2f %.2f %.3f %s %s %s %s\n", g, gX, r, rX, (g + gX) / (r + rX), gm, gx, rm, rx }' >>"$out"
}

: >"$work/title" ; : >"$work/play" ; : >"$work/startup"
for round in $(seq 1 "$rounds"); do
  start_x game_display game_x
  start_x ref_display ref_x
  # Who starts first alternates, so that neither always starts on a busier machine.
  if [ $((round % 2)) -eq 1 ]; then
    start_program "$game_display" "$work/game/kelvane" game game_ms; sleep 3
    start_program "$ref_display" "$reference" ref ref_ms; sleep 2
  else
    start_program "$ref_display" "$reference" ref ref_ms; sleep 2
    start_program "$game_display" "$work/game/kelvane" game game_ms; sleep 3
  fi
  echo "$game_ms $ref_ms" >>"$work/startup"
  measure "$work/title"
  # Into play: SPEED ROAD is the title menu's first row; decide (Z) chooses it, decide again
  # starts at the first level, and the countdown runs three seconds.
  press "$game_display" z; press "$game_display" z; sleep 3.5
  measure "$work/play"
  kill -TERM "$game" "$ref" 2>/dev/null || true
  sleep 1
  kill -TERM "$game_x" "$ref_x" 2>/dev/null || true
  wait "$game_x" "$ref_x" 2>/dev/null || true
  rm -f "$work"/display.*
  echo "round $round: start-up game $game_ms ms, reference $ref_ms ms; title $(tail -1 "$work/title"); play $(tail -1 "$work/play")" >&2
done

# min / median / max of column $2 of file $1.
stats() { sort -g -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { printf "%8.2f %8.2f %8.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
echo
echo "Kelvane against a bare SDL2 program ($rounds rounds of ${seconds} s, side by side; $(nproc) cores)"
printf '%-44s %8s %8s %8s\n' "" min median max
printf '%-44s %s\n' "start-up to first picture, game (ms)" "$(stats "$work/startup" 1)"
printf '%-44s %s\n' "start-up to first picture, reference (ms)" "$(stats "$work/startup" 2)"
for phase in title play; do
  printf '%-44s %s\n' "$phase: game CPU %" "$(stats "$work/$phase" 1)"
  printf '%-44s %s\n' "$phase: game's X server CPU %" "$(stats "$work/$phase" 2)"
  printf '%-44s %s\n' "$phase: reference CPU %" "$(stats "$work/$phase" 3)"
  printf '%-44s %s\n' "$phase: reference's X server CPU %" "$(stats "$work/$phase" 4)"
  printf '%-44s %s\n' "$phase: (game + X) / (reference + X)" "$(stats "$work/$phase" 5)"
  printf '%-44s %s\n' "$phase: game memory (RSS MB)" "$(stats "$work/$phase" 6)"
  printf '%-44s %s\n' "$phase: reference memory (RSS MB)" "$(stats "$work/$phase" 8)"
done
