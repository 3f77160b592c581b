#!/usr/bin/env bash
# Starts the real game in a fresh copy of the game folder under a virtual X server and checks
# what a player would see: tests/xvfb_smoke.sh GAME_DIR WORK_DIR
set -euo pipefail
game_dir="$1"
work="$2"
rm -rf "$work"
cmake -DGAME_DIR="$game_dir" -DCOPY_DIR="$work/game" -P "$(dirname "$0")/support/game_copy.cmake"
cp "$game_dir/kelvane" "$work/game/"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
g="$1"
fail() { echo "FAIL: $*"; exit 1; }

# Waits (up to 30 s: a loaded machine and the sanitizer build start slowly) until a window
# titled Kelvane exists.
wait_window() {
  for _ in $(seq 1 300); do
    if xwininfo -root -tree | grep -q '"Kelvane"'; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Ends a running copy the way closing its window does and returns its exit status.
close_game() {
  kill -TERM "$1"
  local status=0
  wait "$1" || status=$?
  return $status
}

"$g/kelvane" & pid=$!
wait_window || fail "no window titled Kelvane"
windows=$(xwininfo -root -tree | grep '"Kelvane"')
[ "$(echo "$windows" | wc -l)" -eq 1 ] || fail "more than one window: $windows"
echo "$windows" | grep -q ' 640x480+' || fail "window is not 640x480: $windows"
# The screenshot key (P) goes through the scan-code table and writes ss/*.bmp. The key is
# held until the picture appears (at most 20 s): input is read once per frame, so a tap
# shorter than one frame is missed, and a held key captures only once.
xdotool mousemove 320 240 keydown p
for _ in $(seq 1 200); do ls "$g"/ss/*_1.bmp >/dev/null 2>&1 && break; sleep 0.1; done
xdotool keyup p
shot=$(ls "$g"/ss/*_1.bmp 2>/dev/null | head -1 || true)
[ -n "$shot" ] || fail "the screenshot key wrote no picture"
[ "$(stat -c %s "$shot")" -eq $((54 + 640 * 480 * 3)) ] || fail "screenshot size"
# The picture proves the main loop runs: the game is past the loading picture, and no
# error box stands in its way.
if xwininfo -root -tree | grep -q '"エラー"'; then fail "an error message box is open"; fi
import -window root "$WORK/screen.png"
[ -s "$WORK/screen.png" ] || fail "no screenshot of the screen"

# A second copy ends with -1 at once and opens no window.
status=0
timeout 10 "$g/kelvane" || status=$?
[ "$status" -eq 255 ] || fail "second copy exit status $status"
[ "$(xwininfo -root -tree | grep -c '"Kelvane"')" -eq 1 ] || fail "second copy opened a window"

status=0
close_game "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing"
[ "$(stat -c %s "$g/dat/save/system.save")" -eq 256 ] || fail "system.save is not 256 bytes"
[ "$(cat "$g/key.txt")" = "44,45,200,205,208,203,44,46,45,47,42,200,57,1,25" ] || fail "key.txt: $(cat "$g/key.txt")"

# Deleting key.txt: the next start writes the default line again; the saved file is accepted.
rm "$g/key.txt"
"$g/kelvane" & pid=$!
wait_window || fail "no window on the second start"
status=0
close_game "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status on the second start"
[ "$(cat "$g/key.txt")" = "44,45,200,205,208,203,44,46,45,47,42,200,57,1,25" ] || fail "key.txt not recreated"

# No display to show the window on: the game says so and ends with -1 at once, rather
# than running unseen on a driver that draws nowhere.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$g/kelvane" 2> "$WORK/no_display.err" || status=$?
[ "$status" -eq 255 ] || fail "no display: exit status $status"
grep -q "kelvane: cannot open the window" "$WORK/no_display.err" || fail "no display: $(cat "$WORK/no_display.err")"

# One changed byte: the message (on the error output without a display), exit -1, file kept.
printf '\x55' | dd of="$g/dat/save/system.save" bs=1 seek=17 conv=notrunc status=none
cp "$g/dat/save/system.save" "$WORK/damaged.save"
status=0
env -u DISPLAY timeout 10 "$g/kelvane" 2> "$WORK/damaged.err" || status=$?
[ "$status" -eq 255 ] || fail "damaged save exit status $status"
grep -q "システムセーブデータに異常があります。" "$WORK/damaged.err" || fail "no message: $(cat "$WORK/damaged.err")"
cmp -s "$g/dat/save/system.save" "$WORK/damaged.save" || fail "the damaged save was changed"
echo "xvfb smoke: all checks passed"
INSIDE

WORK="$work" bash "$(dirname "$0")/support/xvfb_session.sh" "-screen 0 1024x768x24" bash ${SMOKE_TRACE:+-x} "$work/inside.sh" "$work/game"
