#!/usr/bin/env bash
# Renders every screen and dialog of the program into docs/images/, from the
# real windows, headless, with a fresh home folder (no journals or settings of
# the user's appear). Aufruf: scripts/screenshots.sh [BUILDORDNER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
cmake --build "$BUILD" -j 2 --target bildschirmfotos
heim=$(mktemp -d)
trap 'rm -rf "$heim"' EXIT
HOME="$heim" XDG_RUNTIME_DIR="$heim" QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/bildschirmfotos" docs/images
ls docs/images
