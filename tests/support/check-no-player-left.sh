#!/usr/bin/env bash
# Fails when a player started on this build's test media is still running after
# the tests that used them: neither the bridge nor MPlayer may be left behind.
set -euo pipefail
media=$1
sleep 1
left=$(pgrep -af -- "$media" | grep -v "check-no-player-left" || true)
if [ -n "$left" ]; then
  echo "processes left behind:"; echo "$left"
  exit 1
fi
echo "no player left"
