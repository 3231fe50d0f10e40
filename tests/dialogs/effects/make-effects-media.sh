#!/usr/bin/env bash
# Makes the videos the effects dialog's end-to-end tests play, with Debian's
# ffmpeg, into the folder given: one whose player output has its source size and
# one whose output is scaled (a 720x576 picture shown 16:9, 1024x576).
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ff() { /usr/bin/ffmpeg -nostdin -v error -y "$@"; }
[ -s plain640x360.mp4 ] || ff -f lavfi -i testsrc=size=640x360:rate=25 -t 30 -c:v mpeg4 -q:v 8 plain640x360.mp4
[ -s wide720x576.mp4 ] || ff -f lavfi -i testsrc=size=720x576:rate=25 -t 30 -vf setdar=16/9 -c:v mpeg4 -q:v 8 \
  wide720x576.mp4
echo "effects media ready in $out"
