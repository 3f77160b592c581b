#!/usr/bin/env bash
# Takes the README's screenshots from the real game: a copy of build/game runs under Xvfb on a
# 640 x 480 screen, and key presses start a course from the title and play it, or open the
# configuration; the screen is captured at five moments into docs/screenshots/. Needs a build
# (scripts/play.sh makes one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -DGAME_DIR="$root/build/game" -DCOPY_DIR="$work/game" -P "$root/tests/support/game_copy.cmake"
cp "$root/build/game/kelvane" "$work/game/"

cat > "$work/play.sh" <<'INSIDE'
set -euo pipefail
g="$1"; out="$2"
# A key held for a few frames (less than the menus' auto-repeat), so the game's once-a-frame
# input sees it once.
press() { xdotool keydown "$1" sleep 0.12 keyup "$1"; sleep 0.15; }
# A menu key, then time for the scene it leads to (reading a course, loading pictures).
nav() { press "$1"; sleep 1; }
# Piece i: turned now and then, moved 0..4 columns left or right, then dropped.
place() {
  local i=$1 n=$(( $1 % 5 )) dir=Left
  (( i % 2 )) && dir=Right
  (( i % 3 == 0 )) && press x
  for _ in $(seq 1 "$n"); do press "$dir"; done
  press space
  sleep 0.3
}
# One run of the game from its title: the menu keys, then the countdown and `pieces` pieces
# (none: the picture is taken during the countdown), then the picture.
run() {
  local picture=$1 pieces=$2; shift 2
  "$g/kelvane" & local pid=$!
  for _ in $(seq 1 100); do xwininfo -root -tree | grep -q '"Kelvane"' && break; sleep 0.1; done
  sleep 5  # the loading picture, then the title (a busy machine starts slowly)
  for key in "$@"; do nav "$key"; done
  if [ "$pieces" -eq 0 ]; then
    sleep 0.2
  else
    sleep 3.5
    for i in $(seq 1 "$pieces"); do place "$i"; done
    sleep 0.4
  fi
  import -window root "$out/$picture"
  kill "$pid"; wait "$pid" || true
}
run countdown.png 0 z z                              # SPEED ROAD's title card
run crossroads.png 6 Down Down Down z Down z z       # OTHER COURSE, the second course
run chaos-road.png 14 Down z z                       # CHAOS ROAD, level 1
run title-menu.png 0                                 # the title menu and its record summary
run configuration.png 0 Down Down Down Down z Down Down Down z  # WINDOW being changed
INSIDE

mkdir -p "$root/docs/screenshots"
# The server repeats no held key (its auto-repeat would read as extra presses).
xvfb-run -a -s "-screen 0 640x480x24 -ardelay 60000" bash "$work/play.sh" "$work/game" "$root/docs/screenshots"
ls -l "$root/docs/screenshots"
