#!/usr/bin/env bash
# The game's own message box in the real game under a virtual X server: a damaged system save
# shows the box with its text exactly as drawn by the kit (compared with the golden picture),
# Return, Escape, a click on OK and SIGTERM each close it and the game ends with -1 leaving the
# file as it was; a damaged course record shows the box over the game window (both carrying the
# game's icon), is kept aside, and the game goes on with the defaults in its place.
#   tests/xvfb_message_box.sh GAME_DIR WORK_DIR GOLDEN_PNG
set -euo pipefail
game_dir="$1"
work="$2"
golden="$3"
rm -rf "$work"
cmake -DGAME_DIR="$game_dir" -DCOPY_DIR="$work/game" -P "$(dirname "$0")/support/game_copy.cmake"
cp "$game_dir/kelvane" "$work/game/"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
g="$1"
golden="$2"
fail() { echo "FAIL: $*"; exit 1; }
# The window tree; a window closing while it is read makes that one reading empty, not fatal.
tree() { xwininfo -root -tree 2>/dev/null || true; }

# Waits (up to 30 s: a loaded machine starts slowly) until a window with this title exists and
# prints its id.
wait_window() {
  for _ in $(seq 1 300); do
    local id
    id=$(tree | awk -v t="\"$1\":" '$2 == t { print $1; exit }')
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}
# Waits (up to 30 s) for a process of this shell to end; its exit status lands in $status.
wait_exit() {
  status="still running"
  for _ in $(seq 1 300); do
    if ! kill -0 "$1" 2>/dev/null; then
      status=0
      wait "$1" || status=$?
      return 0
    fi
    sleep 0.1
  done
  kill -KILL "$1"
}
geometry() { xwininfo -id "$1" | awk -v k="$2" '$0 ~ k { print $NF }'; }
# Waits (up to 30 s) until a window is shown on screen.
wait_shown() {
  for _ in $(seq 1 300); do
    if [[ "$(xwininfo -id "$1" 2>/dev/null)" == *IsViewable* ]]; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Waits (up to 30 s: the first picture may come late on a loaded machine) until the screen at
# the box's place shows exactly the golden picture; the last screenshot stays in box.png and
# the count of differing pixels in $differ.
wait_picture() {
  convert "$golden" -crop "${3}x${4}+0+0" +repage "$WORK/expected.png"
  for _ in $(seq 1 60); do
    import -window root -crop "${3}x${4}+${1}+${2}" +repage "$WORK/box.png"
    differ=$(compare -metric AE "$WORK/box.png" "$WORK/expected.png" null: 2>&1 || true)
    [ "$differ" = 0 ] && return 0
    sleep 0.5
  done
  return 1
}

save="$g/dat/save/system.save"
head -c 256 /dev/zero | tr '\0' 'x' > "$save"
cp "$save" "$WORK/damaged.save"

# Each way of closing the box, on its own start of the game.
for way in Return Escape click SIGTERM; do
  "$g/kelvane" 2> "$WORK/$way.err" & pid=$!
  box=$(wait_window "エラー") || fail "$way: no message box window"
  wait_shown "$box" || fail "$way: the message box is never shown"
  tree | grep -q '"Kelvane"' && fail "$way: the game window opened with a damaged save"
  x=$(geometry "$box" "Absolute upper-left X"); y=$(geometry "$box" "Absolute upper-left Y")
  w=$(geometry "$box" "Width"); h=$(geometry "$box" "Height")
  # Every way closes a box that is on screen with its picture, not one still being drawn.
  wait_picture "$x" "$y" "$w" "$h" || fail "$way: the box on screen differs from the golden picture in $differ pixels"
  if [ "$way" = Return ]; then
    import -window root "$WORK/screen.png"  # the whole screen, for a person to look at
    icon=$(xprop -id "$box" _NET_WM_ICON | sed -n 1p)
    [[ "$icon" == *"Icon (64 x 64)"* ]] || fail "the box carries no icon: $icon"
  fi
  xdotool mousemove $((x + 10)) $((y + 10))
  case "$way" in
    click) xdotool mousemove $((x + w / 2)) $((y + h - 33)) click 1 ;;
    SIGTERM) kill -TERM "$pid" ;;
    *) xdotool key "$way" ;;
  esac
  wait_exit "$pid"
  [ "$status" = 255 ] || fail "$way: exit status $status"
  cmp -s "$save" "$WORK/damaged.save" || fail "$way: the damaged save was changed"
  [ ! -s "$WORK/$way.err" ] || fail "$way: the message went to the error output: $(cat "$WORK/$way.err")"
done

# Without any display the message goes to the error output.
status=0
env -u DISPLAY timeout 10 "$g/kelvane" 2> "$WORK/nodisplay.err" || status=$?
[ "$status" -eq 255 ] || fail "without a display: exit status $status"
grep -q "システムセーブデータに異常があります。" "$WORK/nodisplay.err" || fail "without a display: no message"

# A damaged record of SPEED ROAD, read for the title's summary: the box comes over the game
# window, and after it the game goes on with the record's defaults, the damaged file kept.
rm "$save"
head -c 64 /dev/zero | tr '\0' 'y' > "$g/dat/save/speed.save"
cp "$g/dat/save/speed.save" "$WORK/speed.damaged"
"$g/kelvane" 2> "$WORK/record.err" & pid=$!
box=$(wait_window "エラー") || fail "no message box for the damaged record"
wait_shown "$box" || fail "the record's message box is never shown"
game=$(wait_window Kelvane) || fail "no game window behind the record's box"
icon=$(xprop -id "$game" _NET_WM_ICON | sed -n 1p)
[[ "$icon" == *"Icon (64 x 64)"* ]] || fail "the game window carries no icon: $icon"
x=$(geometry "$box" "Absolute upper-left X"); y=$(geometry "$box" "Absolute upper-left Y")
xdotool mousemove $((x + 10)) $((y + 10)) key Return
for _ in $(seq 1 300); do tree | grep -q '"エラー"' || break; sleep 0.1; done
tree | grep -q '"エラー"' && fail "the record's box stayed open"
# The title reads the grade records after SPEED ROAD's: the first one, missing, is made with
# the defaults, so once it is there the damaged record has been dealt with.
for _ in $(seq 1 300); do [ -s "$g/dat/save/grade_00.save" ] && break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null || fail "the game ended after the record's box"
cmp -s "$g/dat/save/speed.save.damaged" "$WORK/speed.damaged" || fail "the damaged record was not kept"
# In its place are the defaults, byte for byte those of a record made afresh; nothing else.
cmp -s "$g/dat/save/speed.save" "$g/dat/save/grade_00.save" || fail "the record in place of the damaged one is not the defaults"
leftovers=$(find "$g/dat/save" -name '*.partial')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
kill -TERM "$pid"
wait_exit "$pid"
[ "$status" = 0 ] || fail "exit status $status after the record's box"
echo "xvfb message box: all checks passed"
INSIDE

WORK="$work" bash "$(dirname "$0")/support/xvfb_session.sh" "-screen 0 1024x768x24" bash ${SMOKE_TRACE:+-x} "$work/inside.sh" "$work/game" "$golden"
