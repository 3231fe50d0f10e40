#!/usr/bin/env bash
# Makes the 20-second video the clip dialog's end-to-end tests play, with
# Debian's ffmpeg, into the folder given.
set -euo pipefail
out=$1
mkdir -p "$out"
[ -s "$out/clip20.mp4" ] || /usr/bin/ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x240:rate=25 \
  -f lavfi -i sine=frequency=440:sample_rate=44100 -t 20 -c:v mpeg4 -q:v 5 -c:a aac -shortest "$out/clip20.mp4"
echo "clip media ready in $out"
