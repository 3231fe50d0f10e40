#!/usr/bin/env bash
# Sets up the machine, builds the 32-bit module and its host, and runs the demo
# under Wine on a virtual display (ZELVIO_DEMO_DISPLAY=1 with a real DISPLAY
# uses that one instead, where a person can watch or drive it).
#
#   bash scripts/demo.sh                 the tour: trim, effects, merge, slideshow
#                                        and ring tone, each on its samples with its
#                                        script, then one line a task (host/tour.sh)
#   bash scripts/demo.sh MODE [ARGS...]  one demo of the host (ZelvioHost --demo MODE
#                                        ARGS): trim, effects, merge, slideshow,
#                                        ringtone or lifecycle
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
if [ $# -eq 0 ]; then
  bash host/tour.sh build/i686/bin build/demo-tour
  exit
fi
cd build/i686/bin
"$root/scripts/wine-run" ./ZelvioHost.exe --demo "$@"
