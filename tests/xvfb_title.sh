#!/usr/bin/env bash
# Plays the real game from the title with key presses under a virtual X server, in a fresh copy of the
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

# Nothing here waits a fixed time for the game: every step waits for something the game
# writes, so a slow or loaded machine only makes the run longer.
alive() { kill -0 "$pid" 2>/dev/null; }
ended() { ! alive; }
# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tenths"); do "$@" && return 0; sleep 0.1; done
  "$@"
}
has_window() { xwininfo -root -tree | grep -q '"Kelvane"'; }
shots() { find "$g/ss" -name '*.bmp' 2>/dev/null | wc -l; }
more_shots_than() { [ "$(shots)" -gt "$1" ]; }
# The game has run a frame since this was called: the screenshot key (P) is tapped until a new
# picture appears. A tap the game did not see is tried again; an extra picture does no harm.
frame_passed() {
  local before
  before=$(shots)
  for _ in $(seq 1 30); do
    xdotool keydown p
    if wait_for 2 more_shots_than "$before"; then
      xdotool keyup p
      return 0
    fi
    xdotool keyup p
    sleep 0.1
  done
  return 1
}
# One press of a key the menus act on when it goes down: the key stays down until a frame has
# seen it, and the next step begins only once a frame has seen it up again, so a press is
# neither lost nor merged with the next one, however long a frame takes.
press() {
  xdotool keydown "$1"
  frame_passed || fail "no frame saw $1 down"
  xdotool keyup "$1"
  frame_passed || fail "no frame saw $1 up"
}
shot() { import -window root "$WORK/$1.png"; }
# The four bytes of a 32-bit word of a file, as hex.
word() { od -An -tx1 -j $(($2 * 4)) -N4 "$1" 2>/dev/null | tr -d ' \n'; }
stamp() { date -r "$1" +%s%N; }
record_rewritten() { [ "$(stamp "$g/dat/save/speed.save")" != "$speed_record_before" ]; }
# The title entry reads every record summary, creating a missing record file on the way.
title_entered() { test -s "$g/dat/save/chaos.save"; }

"$g/kelvane" & pid=$!
wait_for 60 has_window || fail "no window titled Kelvane"
xdotool mousemove 320 240
# The title entry writes the system save, then reads the SPEED ROAD, CHAOS ROAD and grade
# records (creating them); grade 0's is the last one read while no grade is cleared.
wait_for 60 test -s "$g/dat/save/grade_00.save" || fail "the title entry read no grade record"
cp "$g/dat/save/system.save" "$WORK/system-before.save"
rm "$g/dat/save/chaos.save"  # comes back at the next title entry
speed_record_before=$(stamp "$g/dat/save/speed.save")
shot 1-title

press z       # SPEED ROAD
shot 2-start-level
press z       # start at the first level: the countdown begins
shot 3-countdown
press Escape  # the pause key opens the pause menu in the countdown as in play
alive || fail "the pause key ended the game in a course"
shot 4-paused
press z       # "ゲーム再開": every pause decision writes the course record
wait_for 30 record_rewritten || fail "the pause decision wrote no course record"

# Hard drop held: every piece falls straight down in the middle until the well is full. On the
# result screen cancel returns to the title once its 60 frames have passed; before that, and
# in play, cancel does nothing the run depends on.
xdotool keydown space
for _ in $(seq 1 300); do
  title_entered && break
  alive || fail "the game ended during play"
  press x
done
xdotool keyup space
title_entered || fail "the game never came back to the title"
shot 5-title-again
# The title entry wrote the career totals: SPEED ROAD's pieces (word 30) changed, CHAOS
# ROAD's (word 36) did not.
[ "$(word "$g/dat/save/system.save" 30)" != "$(word "$WORK/system-before.save" 30)" ] || fail "no SPEED ROAD pieces counted"
[ "$(word "$g/dat/save/system.save" 36)" = "$(word "$WORK/system-before.save" 36)" ] || fail "CHAOS ROAD totals changed"

xdotool keydown Escape  # on the title menu the pause key quits
wait_for 30 ended || fail "the pause key on the title menu did not quit"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
cp "$g"/ss/*.bmp "$WORK/" 2>/dev/null || true
echo "xvfb title: all checks passed"
INSIDE

WORK="$work" bash "$(dirname "$0")/support/xvfb_session.sh" "-screen 0 1024x768x24" bash ${SMOKE_TRACE:+-x} "$work/inside.sh" "$work/game"
