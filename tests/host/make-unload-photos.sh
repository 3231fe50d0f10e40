#!/usr/bin/env bash
# Makes the unload test's photos into the folder given, as ffmpeg writes JPEG:
# no EXIF block, so no embedded thumbnail. Twenty camera-size ones (4000 x 3000)
# and three of a large camera (6000 x 4500), each decode of which takes long
# enough to be under way when the host frees the module.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ff() { /usr/bin/ffmpeg -nostdin -v error -y "$@"; }
[ -s photo_20.jpg ] || ff -f lavfi -i "testsrc2=s=4000x3000:r=1" -frames:v 20 -q:v 4 photo_%02d.jpg
[ -s large_3.jpg ] || ff -f lavfi -i "testsrc2=s=6000x4500:r=1" -frames:v 3 -q:v 4 large_%d.jpg
echo "photos ready in $out"
