#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Only missing packages are installed; nothing happens when all are present.
set -euo pipefail

PAKETE=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  nlohmann-json3-dev
  libgtest-dev googletest libbenchmark-dev
  clang-format
  zlib1g-dev qpdf poppler-utils openssl locales
  libharfbuzz-dev libdeflate-dev libsodium-dev libfribidi-dev
  fonts-dejavu-core fonts-noto-color-emoji fonts-liberation2
  dpkg-dev file desktop-file-utils appstream xdg-utils lintian
  qt6-translations-l10n
  clang clang-tidy libclang-rt-14-dev
  faketime
)

fehlend=()
for p in "${PAKETE[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    fehlend+=("$p")
  fi
done

[ ${#fehlend[@]} -eq 0 ] && exit 0

# sudo starts apt-get with a clean environment, so the setting goes in through env.
if [ "$(id -u)" -eq 0 ]; then
  als_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1; then
  als_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "Fehlende Pakete (${fehlend[*]}) können nicht installiert werden: weder root noch sudo verfügbar." >&2
  exit 1
fi

echo "Installiere fehlende Pakete: ${fehlend[*]}"
"${als_root[@]}" apt-get update
"${als_root[@]}" apt-get install -y --no-install-recommends "${fehlend[@]}"
