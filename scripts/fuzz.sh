#!/usr/bin/env bash
# Runs every fuzz target in BIN for SEKUNDEN seconds each, one after the
# other, on a scratch copy of its seed corpus (fuzz/corpus/<target>/ stays as
# it is). An input that finds a fault is kept in FUNDE and ends the run with
# an error; add it to the target's seed corpus once the fault is mended.
set -euo pipefail
bin=$1
sekunden=${2:-20}
wurzel=$(cd "$(dirname "$0")/.." && pwd)
arbeit=$(dirname "$bin")/fuzz-lauf
funde=$(dirname "$bin")/fuzz-funde
mkdir -p "$funde"
status=0
for ziel in "$bin"/fuzz_*; do
  name=$(basename "$ziel")
  mkdir -p "$arbeit/$name"
  if "$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$funde/$name-" "$arbeit/$name" "$wurzel/fuzz/corpus/$name" \
      >"$arbeit/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$arbeit/$name.log" | grep -o '[0-9]*$') Eingaben in $sekunden s, nichts gefunden"
  else
    echo "$name: FEHLER gefunden, Eingabe in $funde/, Ausgabe:" >&2
    tail -n 40 "$arbeit/$name.log" >&2
    status=1
  fi
done
exit $status
