#!/usr/bin/env bash
# Builds the 32-bit target and runs every benchmark under Wine; each prints its
# figures beside the baseline it measured in the same run. The media the tests
# use are made first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/lib/session.sh
session_begin
cmake --preset i686 >/dev/null
cmake --build --preset i686 -j "${ZELVIO_JOBS:-$(nproc)}"
bin=build/i686/bin
bash tests/support/make-media.sh "$bin/media-e2e" >/dev/null
for exe in "$bin"/bench_*.exe "$bin"/*_bench.exe; do
  [ -e "$exe" ] || continue
  echo "== $(basename "$exe")"
  (cd "$bin" && "$root/scripts/wine-run" "./$(basename "$exe")") || echo "($(basename "$exe") failed)"
done
# Benchmarks that also run programs of the machine (bench/<room>/*-bench.sh),
# each given the bin folder.
for script in bench/*/*-bench.sh bench/*/*/*-bench.sh; do
  [ -e "$script" ] || continue
  echo "== $(basename "$script")"
  bash "$script" "$bin" || echo "($(basename "$script") failed)"
done
