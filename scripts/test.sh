#!/usr/bin/env bash
# Sets up the machine, builds both targets and runs every test under Wine.
# Both runs are complete; ZELVIO_X64_NO_PLAYER=1 leaves the tests that need the
# real player out of the 64-bit run. ZELVIO_PRESETS=i686 limits the run to one
# target while developing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

source scripts/lib/session.sh
session_begin

jobs=${ZELVIO_JOBS:-$(nproc)}
status=0
for preset in ${ZELVIO_PRESETS:-i686 x86_64}; do
  echo "== build $preset"
  cmake --preset "$preset" -DZELVIO_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  exclude=()
  if [ "$preset" = x86_64 ] && [ -n "${ZELVIO_X64_NO_PLAYER:-}" ]; then exclude=(-LE player); fi
  echo "== test $preset"
  ctest --preset "$preset" -j "$jobs" "${exclude[@]}" || status=1
done
exit $status
