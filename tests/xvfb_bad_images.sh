#!/usr/bin/env bash
# Starts the real game with each hostile picture in place of dat/img/loading.png and checks
# that the window opens at once, SIGTERM ends the game with status 0 and the error output
# stays quiet: tests/xvfb_bad_images.sh GAME_DIR WORK_DIR FIXTURE_DIR
set -euo pipefail
game_dir="$1"
work="$2"
fixtures="$3"
rm -rf "$work"
mkdir -p "$work/game/dat/save" "$work/game/dat/img"
cp "$game_dir/kelvane" "$work/game/"
# The data is shared read-only; dat/save and the picture folder are the copy's own.
for entry in "$game_dir"/dat/*; do
  case "$(basename "$entry")" in save | img) ;; *) ln -s "$entry" "$work/game/dat/" ;; esac
done
for entry in "$game_dir"/dat/img/*; do
  [ "$(basename "$entry")" = loading.png ] || ln -s "$entry" "$work/game/dat/img/"
done
[ -e "$game_dir/crs" ] && ln -s "$game_dir/crs" "$work/game/crs"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
g="$1"
fixtures="$2"
fail() { echo "FAIL ($picture): $*"; exit 1; }
for picture in trns_huge_length.png huge_16384.png svg_renamed.png; do
  cp "$fixtures/$picture" "$g/dat/img/loading.png"
  started=$(date +%s%N)
  "$g/kelvane" 2> "$WORK/stderr.txt" & pid=$!
  # A sound start shows its window in a fraction of a second; allow for a very busy machine.
  shown=0
  for _ in $(seq 1 300); do
    if xwininfo -root -tree | grep -q '"Kelvane"'; then shown=1; shown_at=$(date +%s%N); break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ "$shown" -eq 1 ] || { kill -KILL "$pid" 2>/dev/null || true; fail "no window within 30 s"; }
  kill -TERM "$pid"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "still running 10 s after SIGTERM"; fi
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
  [ "$(stat -c %s "$WORK/stderr.txt")" -lt 4096 ] || fail "error output flooded: $(head -c 300 "$WORK/stderr.txt")"
  echo "ok: $picture (window after $(( (shown_at - started) / 1000000 )) ms, ended $(( ($(date +%s%N) - started) / 1000000 )) ms after start)"
done
echo "xvfb bad images: all checks passed"
INSIDE

WORK="$work" bash "$(dirname "$0")/support/xvfb_session.sh" "-screen 0 1024x768x24" bash ${SMOKE_TRACE:+-x} "$work/inside.sh" "$work/game" "$fixtures"
