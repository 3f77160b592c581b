#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays from it as a desktop user would:
# tests/install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/home" "$work/xdg"
prefix="$work/prefix"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
[ -x "$prefix/bin/kelvane" ] || fail "no program in bin"
[ -f "$prefix/share/kelvane/dat/archive/default.kvcs" ] || fail "no courses in share/kelvane"
[ -d "$prefix/share/kelvane/crs" ] || fail "no example courses in share/kelvane"
[ ! -e "$prefix/share/kelvane/dat/save" ] || fail "the build's saves were installed"
entry="$prefix/share/applications/kelvane.desktop"
[ -f "$entry" ] || fail "no desktop entry"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry does not validate"
fi
for size in 16 32 48 64 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/kelvane.png"
  [ -f "$icon" ] || fail "no $size px icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "the $size px icon is $(identify -format '%wx%h' "$icon")"
done

# The prefix as installed: nothing in it may change while the game runs from it.
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %T@\n' | sort); }
snapshot > "$work/prefix.before"

export HOME="$work/home" XDG_DATA_HOME="$work/xdg"
player="$work/xdg/kelvane"
game="$prefix/bin/kelvane"

[ "$("$game" --where)" = "$player" ] || fail "--where: $("$game" --where)"
"$game" --version | grep -q '^kelvane [0-9]' || fail "--version: $("$game" --version)"
"$game" --help | grep -q -- '--where' || fail "--help does not list --where"
status=0
"$game" --fullscreen 2> "$work/refused.err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown argument gave exit status $status"
[ "$(wc -l < "$work/refused.err")" -eq 1 ] || fail "the refusal is not one line: $(cat "$work/refused.err")"
[ ! -e "$player" ] || fail "answering an argument made the player's folder"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
fail() { echo "FAIL: $*"; exit 1; }
play_once() {
  "$1" & pid=$!
  trap 'kill -9 "$pid" 2> /dev/null || true' EXIT  # never leave a game behind on a failure
  for _ in $(seq 1 100); do
    xwininfo -root -tree | grep -q '"Kelvane"' && break
    sleep 0.1
  done
  xwininfo -root -tree | grep -q '"Kelvane"' || fail "no window titled Kelvane"
  # The screenshot key, held until its picture lands in the player's folder, proves the game
  # reached its main loop and writes where the player may write.
  xdotool keydown p
  for _ in $(seq 1 200); do
    ls "$2"/ss/*.bmp > /dev/null 2>&1 && break
    sleep 0.1
  done
  xdotool keyup p
  ls "$2"/ss/*.bmp > /dev/null 2>&1 || fail "the screenshot key wrote no picture into the player's folder"
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
}
play_once "$1" "$2"
INSIDE

bash "$(dirname "$0")/support/xvfb_session.sh" "-screen 0 1024x768x24" bash "$work/inside.sh" "$game" "$player"
[ "$(stat -c %s "$player/dat/save/system.save")" -eq 256 ] || fail "no system save in the player's folder"
[ -s "$player/key.txt" ] || fail "no key.txt in the player's folder"
[ -s "$player/pad.txt" ] || fail "no pad.txt in the player's folder"
[ -d "$player/crs" ] || fail "the example courses were not copied"
[ -L "$player/dat/archive" ] || fail "the courses are not linked from the installed copy"
snapshot > "$work/prefix.after"
diff "$work/prefix.before" "$work/prefix.after" > /dev/null || fail "the prefix changed: $(diff "$work/prefix.before" "$work/prefix.after" | head -5)"

# A second start reuses the player's folder: their keys, records and courses survive.
echo "45,44,200,205,208,203,44,46,45,47,42,200,57,1,25" > "$player/key.txt"
cp "$player/dat/save/system.save" "$work/system.save.first"
printf 'mine' > "$player/crs/mine.kvcs"
rm -f "$player"/ss/*.bmp
bash "$(dirname "$0")/support/xvfb_session.sh" "-screen 0 1024x768x24" bash "$work/inside.sh" "$game" "$player"
[ "$(cat "$player/key.txt")" = "45,44,200,205,208,203,44,46,45,47,42,200,57,1,25" ] || fail "key.txt was replaced"
cmp -s "$player/dat/save/system.save" "$work/system.save.first" || fail "the system save changed"
[ "$(cat "$player/crs/mine.kvcs")" = "mine" ] || fail "the player's course was lost"

# A damaged save in the player's folder: the game's message, exit -1, the file untouched.
printf '\x55' | dd of="$player/dat/save/system.save" bs=1 seek=17 conv=notrunc status=none
cp "$player/dat/save/system.save" "$work/damaged.save"
status=0
env -u DISPLAY timeout 10 "$game" 2> "$work/damaged.err" || status=$?
[ "$status" -eq 255 ] || fail "damaged save exit status $status"
grep -q "システムセーブデータに異常があります。" "$work/damaged.err" || fail "no message: $(cat "$work/damaged.err")"
cmp -s "$player/dat/save/system.save" "$work/damaged.save" || fail "the damaged save was changed"
echo "install: all checks passed"
