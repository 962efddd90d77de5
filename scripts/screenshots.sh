#!/usr/bin/env bash
# Renders every screen and dialog of the program into docs/images/, from the
# real windows, headless, with a fresh home folder (no journals or settings of
# the user's appear). Aufruf: scripts/screenshots.sh [BUILDORDNER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
cmake --build "$BUILD" -j 2 --target bildschirmfotos
# A fixed home folder, so the paths shown in the pictures stay the same.
heim=/tmp/zensomat-bilder/home/lehrerin
rm -rf /tmp/zensomat-bilder
mkdir -p -m 700 "$heim"
trap 'rm -rf /tmp/zensomat-bilder' EXIT
HOME="$heim" XDG_RUNTIME_DIR="$heim" QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/bildschirmfotos" docs/images
ls docs/images
