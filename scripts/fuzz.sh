#!/usr/bin/env bash
# Runs every fuzz target in BIN for SEKUNDEN seconds each, two at a time, on a
# scratch copy of its seed corpus (fuzz/corpus/<target>/ stays as it is). An
# input that finds a fault is kept in FUNDE and ends the run with an error;
# add it to the target's seed corpus once the fault is mended.
set -euo pipefail
bin=$1
sekunden=${2:-20}
gleichzeitig=${FUZZ_GLEICHZEITIG:-2}
wurzel=$(cd "$(dirname "$0")/.." && pwd)
arbeit=$(dirname "$bin")/fuzz-lauf
funde=$(dirname "$bin")/fuzz-funde
mkdir -p "$funde"

# One target; its verdict goes to standard output or standard error.
fuzze() {
  local ziel=$1 name
  name=$(basename "$ziel")
  mkdir -p "$arbeit/$name"
  if "$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$funde/$name-" "$arbeit/$name" "$wurzel/fuzz/corpus/$name" \
      >"$arbeit/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$arbeit/$name.log" | grep -o '[0-9]*$') Eingaben in $sekunden s, nichts gefunden"
  else
    echo "$name: FEHLER gefunden, Eingabe in $funde/, Ausgabe:" >&2
    tail -n 40 "$arbeit/$name.log" >&2
    return 1
  fi
}

status=0
laufend=0
for ziel in "$bin"/fuzz_*; do
  if [ "$laufend" -ge "$gleichzeitig" ]; then
    wait -n || status=1
    laufend=$((laufend - 1))
  fi
  fuzze "$ziel" &
  laufend=$((laufend + 1))
done
while [ "$laufend" -gt 0 ]; do
  wait -n || status=1
  laufend=$((laufend - 1))
done
exit $status
