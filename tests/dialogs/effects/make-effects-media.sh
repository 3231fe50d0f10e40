#!/usr/bin/env bash
# Makes the files the effects dialog's end-to-end tests play, with Debian's
# ffmpeg, into the folder given: videos whose player output has their source
# size (16:9 at 640x360, 1280x720 and 854x480, 4:3 at 640x480, 4096x2160 at five
# pictures a second, and a 1280x720 one of 3 seconds that ends soon), one whose
# output is scaled (a 720x576 picture shown 16:9, 1024x576), a sound without
# picture and a file that is no media at all.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ff() { /usr/bin/ffmpeg -nostdin -v error -y "$@"; }
[ -s plain640x360.mp4 ] || ff -f lavfi -i testsrc=size=640x360:rate=25 -t 30 -c:v mpeg4 -q:v 8 plain640x360.mp4
[ -s wide720x576.mp4 ] || ff -f lavfi -i testsrc=size=720x576:rate=25 -t 30 -vf setdar=16/9 -c:v mpeg4 -q:v 8 \
  wide720x576.mp4
video() { [ -s "$1" ] || ff -f lavfi -i "testsrc=size=$2:rate=${4:-25}" -t "$3" -c:v mpeg4 -q:v "${5:-8}" "$1"; }
video plain1280x720.mp4 1280x720 20
video short1280x720.mp4 1280x720 3
video plain640x480.mp4 640x480 20
video plain854x480.mp4 854x480 20
video plain4096x2160.mp4 4096x2160 20 5 20
[ -s sound.mp3 ] || ff -f lavfi -i sine=frequency=440:duration=20 -c:a libmp3lame -q:a 6 sound.mp3
[ -s broken.mp4 ] || printf 'not a movie\n' >broken.mp4
echo "effects media ready in $out"
