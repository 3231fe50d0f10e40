#!/usr/bin/env bash
# Makes the media the MediaInfo and end-to-end player tests use, with Debian's
# ffmpeg, into the folder given (bin/media-e2e of the build). Short files keep
# the run quick.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ff() { /usr/bin/ffmpeg -nostdin -v error -y "$@"; }
[ -s av.mp4 ] || ff -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=frequency=440:sample_rate=44100 \
  -t 6 -c:v mpeg4 -q:v 5 -c:a aac -shortest av.mp4
[ -s clip.avi ] || ff -f lavfi -i testsrc=size=160x120:rate=25 -t 2.5 -c:v mpeg4 clip.avi
[ -s sound.mp3 ] || ff -f lavfi -i sine=frequency=660:sample_rate=44100 -t 2 -c:a libmp3lame -b:a 64k sound.mp3
[ -s sound.wav ] || ff -f lavfi -i sine=frequency=660:sample_rate=8000 -t 1.5 -c:a pcm_s16le sound.wav
name=$'vid\xc3\xa9o \xc3\xbc.mp4'
[ -s "$name" ] || ff -f lavfi -i testsrc=size=176x144:rate=25 -f lavfi -i sine=frequency=330:sample_rate=22050 \
  -t 2 -c:v mpeg4 -c:a aac -shortest "$name"
# A 40-second tone for the ring-tone cuts.
[ -s tone40.mp3 ] || ff -f lavfi -i sine=frequency=440:sample_rate=44100 -t 40 -c:a libmp3lame -b:a 96k tone40.mp3
# A 40-second ring tone as a phone holds one (AAC in an iPod file).
[ -s tone40.m4a ] || ff -f lavfi -i sine=frequency=880:sample_rate=44100 -t 40 -c:a aac -b:a 96k -f ipod tone40.m4a
# One photo, for the slideshow that needs two.
[ -s photo.jpg ] || ff -f lavfi -i testsrc=size=640x480 -frames:v 1 photo.jpg
printf 'not a media file\n' > text.txt
: > empty.bin
echo "media ready in $out"
