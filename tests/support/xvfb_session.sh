#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and stops the server afterwards:
#   tests/support/xvfb_session.sh "SERVER ARGS" COMMAND [ARG...]
# The server picks a free display number itself (-displayfd) and tells it once it accepts
# clients, so tests may start servers side by side. Picking the number outside the server
# (looking for lock files, as xvfb-run -a does) lets two tests starting together pick the same
# one; the loser's clients then find no server at all, or the other test's. The server takes
# local clients only, and never resets, so a game started just as the previous one closed its
# connection still finds it.
set -euo pipefail
server_args="$1"
shift
folder=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-xvfb.XXXXXX")
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap stop_server EXIT

# shellcheck disable=SC2086  # the server arguments are separate words
Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3> "$folder/display" 2> "$folder/server.log" &
server=$!
# The number arrives as one line; a loaded machine may take a while to start the server.
for _ in $(seq 1 600); do
  [ "$(wc -l < "$folder/display")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || { echo "the X server did not start: $(tail -5 "$folder/server.log")" >&2; exit 1; }
  sleep 0.05
done
number=$(head -n 1 "$folder/display")
[ -n "$number" ] || { echo "the X server gave no display number within 30 s" >&2; exit 1; }

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
