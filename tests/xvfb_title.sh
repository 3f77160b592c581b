#!/usr/bin/env bash
# Plays the real game from the title with key presses under xvfb-run, in a fresh copy of the
# game folder: tests/xvfb_title.sh GAME_DIR WORK_DIR. Screenshots of each step are left in
# WORK_DIR for looking at.
set -euo pipefail
game_dir="$1"
work="$2"
rm -rf "$work"
cmake -DGAME_DIR="$game_dir" -DCOPY_DIR="$work/game" -P "$(dirname "$0")/support/game_copy.cmake"
cp "$game_dir/kelvane" "$work/game/"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
g="$1"
fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# A key held for several frames: input is read once a frame, and a loaded machine may take
# longer over a frame than a short tap lasts. Menus act on the press alone.
press() {
  xdotool keydown "$1"
  sleep 0.25
  xdotool keyup "$1"
  sleep 0.15
}
shot() { import -window root "$WORK/$1.png"; }
# The four bytes of a 32-bit word of a file, as hex.
word() { od -An -tx1 -j $(($2 * 4)) -N4 "$1" 2>/dev/null | tr -d ' \n'; }
alive() { kill -0 "$pid" 2>/dev/null; }
# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tenths"); do "$@" && return 0; sleep 0.1; done
  "$@"
}
has_window() { xwininfo -root -tree | grep -q '"Kelvane"'; }
ended() { ! alive; }
pieces_counted() { [ "$(word "$g/dat/save/system.save" 30)" != "$(word "$WORK/system-before.save" 30)" ]; }
record_rewritten() { [ "$(date -r "$g/dat/save/speed.save" +%s%N)" != "$speed_record_before" ]; }

"$g/kelvane" & pid=$!
wait_for 20 has_window || fail "no window titled Kelvane"
xdotool mousemove 320 240
# The title entry writes the system save and reads the SPEED ROAD record (creating it).
wait_for 30 test -s "$g/dat/save/speed.save" || fail "the title entry read no SPEED ROAD record"
sleep 0.5
cp "$g/dat/save/system.save" "$WORK/system-before.save"
speed_record_before=$(date -r "$g/dat/save/speed.save" +%s%N)
shot 1-title

press z       # SPEED ROAD
sleep 0.3
shot 2-start-level
press z       # start at level 1: the countdown of 180 frames
sleep 5
shot 3-play
for _ in 1 2 3 4; do press space; sleep 0.6; done
shot 4-played
press Escape  # in play the pause key opens the pause menu; the game goes on running
sleep 0.3
alive || fail "the pause key ended the game during play"
shot 5-paused
press Down
press Down    # "メニューに戻る"
press z
# The decision wrote the course record, and the title entry the career totals: SPEED ROAD's
# pieces (word 30) changed, CHAOS ROAD's (word 36) did not.
wait_for 10 record_rewritten || fail "the pause decision wrote no course record"
wait_for 10 pieces_counted || fail "no SPEED ROAD pieces counted"
[ "$(word "$g/dat/save/system.save" 36)" = "$(word "$WORK/system-before.save" 36)" ] || fail "CHAOS ROAD totals changed"
alive || fail "the game ended on the way back to the title"
sleep 0.3
shot 6-title-again

press Escape  # on the title menu the pause key quits
wait_for 10 ended || fail "the pause key on the title menu did not quit"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "xvfb title: all checks passed"
INSIDE

WORK="$work" xvfb-run -a -s "-screen 0 1024x768x24" bash ${SMOKE_TRACE:+-x} "$work/inside.sh" "$work/game"
