#!/usr/bin/env bash
# Installs what the game needs, builds it, assembles the game folder and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/game/kelvane
