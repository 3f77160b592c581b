#!/usr/bin/env bash
# Installs the Debian packages Kelvane needs to build, run and test. Idempotent.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev
  libpixman-1-dev libfontconfig-dev libvorbis-dev
  libcairo2-dev libfluidsynth-dev fluid-soundfont-gm libespeak-ng-dev
  libspng-dev
  fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra espeak-ng
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick desktop-file-utils
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
