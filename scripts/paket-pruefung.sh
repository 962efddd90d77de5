#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (any error fails), installs it with apt-get, starts the installed
# program headless with an empty home folder and waits until it has created
# its application folder and config.ini; then ends it. A package that was not
# installed before is removed again afterwards.
# Aufruf: scripts/paket-pruefung.sh [BUILDORDNER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}

cmake --build "$BUILD" -j 2 --target package
paket=$(ls -t "$BUILD"/zensomat_*.deb | head -n 1)
echo "Paket: $paket"
dpkg-deb --info "$paket" | grep -E '^ (Package|Version|Depends|Recommends):'
# Warnings are shown; an error of Debian's policy fails the check.
lintian --fail-on error --tag-display-limit 0 "$paket"

if [ "$(id -u)" -eq 0 ]; then
  als_root=(env DEBIAN_FRONTEND=noninteractive)
else
  als_root=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
vorher_da=0
dpkg-query -W -f='${Status}' zensomat 2>/dev/null | grep -q 'install ok installed' && vorher_da=1

heim=$(mktemp -d)
programm=
beende() {
  if [ -n "$programm" ]; then
    kill "$programm" 2>/dev/null || true
    wait "$programm" 2>/dev/null || true
    programm=
  fi
}
aufraeumen() {
  beende
  rm -rf "$heim"
  if [ "$vorher_da" -eq 0 ]; then
    "${als_root[@]}" apt-get remove -y zensomat >/dev/null || true
  fi
}
trap aufraeumen EXIT

"${als_root[@]}" apt-get install -y --no-install-recommends "./$paket"
for datei in /usr/bin/zensomat /usr/share/zensomat/logo.png /usr/share/zensomat/changelog.txt \
  /usr/share/doc/zensomat/copyright /usr/share/doc/zensomat/changelog.gz \
  /usr/share/man/man1/zensomat.1.gz \
  /usr/share/applications/de.kreidora.zensomat.desktop \
  /usr/share/metainfo/de.kreidora.zensomat.metainfo.xml \
  /usr/share/icons/hicolor/48x48/apps/de.kreidora.zensomat.png; do
  [ -e "$datei" ] || { echo "Fehlt nach der Installation: $datei" >&2; exit 1; }
done

env -i PATH=/usr/bin:/bin HOME="$heim" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$heim" \
  /usr/bin/zensomat >"$heim/ausgabe.txt" 2>&1 &
programm=$!
for _ in $(seq 1 100); do
  [ -s "$heim/.zensomat/config.ini" ] && break
  kill -0 "$programm" 2>/dev/null || break
  sleep 0.2
done
if [ ! -s "$heim/.zensomat/config.ini" ]; then
  echo "Das installierte Programm hat ~/.zensomat/config.ini nicht angelegt." >&2
  cat "$heim/ausgabe.txt" >&2
  exit 1
fi
if ! kill -0 "$programm" 2>/dev/null; then
  echo "Das installierte Programm hat sich vorzeitig beendet." >&2
  cat "$heim/ausgabe.txt" >&2
  exit 1
fi
beende
# The installed program finds its resources beside bin/ without any setting.
if grep -q "Logo konnte nicht geladen werden" "$heim/ausgabe.txt"; then
  echo "Das installierte Programm findet sein Logo nicht." >&2
  exit 1
fi
echo "Installiertes Programm gestartet; $heim/.zensomat/config.ini angelegt."
