#!/usr/bin/env bash
# Sets up the machine, builds the 32-bit module and its host, and runs the demo
# host under Wine on a virtual display (DISPLAY=:0 ZELVIO_DEMO_DISPLAY=1 uses a
# real one instead).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
source scripts/lib/session.sh
trap session_stop EXIT INT TERM
if [ -n "${ZELVIO_DEMO_DISPLAY:-}" ]; then
  session_prefix && session_wineserver && session_window_manager on
else
  session_start
fi

cmake --preset i686 >/dev/null
cmake --build --preset i686 -j "${ZELVIO_JOBS:-$(nproc)}"
cd build/i686/bin
scripts_wine="$root/scripts/wine-run"
"$scripts_wine" ./ZelvioHost.exe --demo "$@"
