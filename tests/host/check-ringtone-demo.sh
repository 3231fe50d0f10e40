#!/usr/bin/env bash
# The ring-tone demo through the built DLL and the host, on the real player,
# MediaInfo and ffmpeg.
#
# Without files: the demo's script converts the generated tone (a 10-second
# segment with fades) and the sample video into the device folder; the ring
# tones are then checked with Debian's ffprobe (AAC, their lengths) and the
# tone's first samples with ffmpeg (quiet: the fade in).
#
# "named": files made here with Debian's ffmpeg, two in one folder (one with a
# blank in its name), one in another and an unreadable one, are named on the
# command line; every readable one becomes a row and an AAC ring tone.
#
# "device": the device already holds a 40-second tone "zbar-song.m4r" and a
# 16-second song of that name is made into a ring tone: the 40-second tone
# stays as it was and the new one stands beside it as "zbar-song (2).m4r",
# which its row and the host's record name.
#
#   check-ringtone-demo.sh BIN_FOLDER SOURCE_FOLDER [named|device]
set -euo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/device"
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }
printf 'RingtoneDeviceFolder=%s\n' "$(winpath "$work/device")" > "$work/settings.txt"
fail() { echo "FAILED: $*"; exit 1; }
# Runs the demo with the arguments given; its output in $out.
demo() {
  set +e
  out=$(cd "$bin" && "$src/scripts/wine-run" ./ZelvioHost.exe --demo ringtone \
    --settings "$(winpath "$work/settings.txt")" "$@" 2>&1)
  local code=$?
  set -e
  printf '%s\n' "$out"
  [ "$code" = 0 ] || fail "the demo ended with $code"
}
probe() { ffprobe -v error -select_streams a:0 -show_entries "$1" -of default=nw=1:nk=1 "$2"; }

if [ "${3:-}" = named ]; then
  mkdir -p "$work/one" "$work/two"
  ff() { /usr/bin/ffmpeg -nostdin -v error -y "$@"; }
  ff -f lavfi -i sine=frequency=440:sample_rate=44100 -t 12 -c:a libmp3lame -b:a 96k "$work/one/beep tone.mp3"
  ff -f lavfi -i sine=frequency=660:sample_rate=22050 -t 6 -c:a pcm_s16le "$work/one/hum.wav"
  ff -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=frequency=330:sample_rate=44100 -t 5 \
    -c:v mpeg4 -q:v 5 -c:a aac -shortest "$work/two/clip.mp4"
  printf 'not a media file\n' > "$work/one/notes.txt"
  demo --script "$(winpath "$src/tests/host/ringtone-named.txt")" "$(winpath "$work/one/beep tone.mp3")" \
    "$(winpath "$work/one/hum.wav")" "$(winpath "$work/two/clip.mp4")" "$(winpath "$work/one/notes.txt")"
  rows=$(grep -c '^row: ' <<<"$out" || true)
  [ "$rows" = 3 ] || fail "$rows rows, not the three readable files"
  grep -q '^row: | beep tone | Task Successful | 00:00:12 | 00:00:12 | 384.00 KB' <<<"$out" || fail "the mp3's row"
  grep -q '^row: | hum | Task Successful | 00:00:06 | 00:00:06 | 192.00 KB' <<<"$out" || fail "the wav's row"
  grep -q '^row: | clip | Task Successful | 00:00:0[45] | 00:00:0[45] | 1[26]0.00 KB' <<<"$out" || fail "the video's row"
  for name in "beep tone" hum clip; do
    [ "$(probe stream=codec_name "$work/device/$name.m4r")" = aac ] || fail "$name.m4r is not an AAC ring tone"
  done
  [ "$(ls "$work/device" | wc -l)" = 3 ] || fail "the device folder holds $(ls "$work/device")"
  echo "ring tones checked: $(ls "$work/device")"
  exit 0
fi

if [ "${3:-}" = device ]; then
  ff() { /usr/bin/ffmpeg -nostdin -v error -y "$@"; }
  ff -f lavfi -i sine=frequency=440:sample_rate=44100 -t 40 -c:a aac -f ipod "$work/device/zbar-song.m4r"
  mkdir -p "$work/songs"
  ff -f lavfi -i sine=frequency=550:sample_rate=44100 -t 16 -c:a libmp3lame -b:a 96k "$work/songs/zbar-song.mp3"
  before=$(sha256sum < "$work/device/zbar-song.m4r")
  demo --script "$(winpath "$src/tests/host/ringtone-named.txt")" "$(winpath "$work/songs/zbar-song.mp3")"
  grep -q '^row: | zbar-song | Task Successful: zbar-song (2).m4r | 00:00:16 | 00:00:16 | 512.00 KB' <<<"$out" ||
    fail "the row does not name the tone it made"
  grep -q '^delivered: zbar-song (2).m4r' <<<"$out" || fail "the host's record does not name the new tone"
  grep -q '^left: .*1 ring tone in the device folder: zbar-song (2).m4r' <<<"$out" || fail "the left line"
  [ "$(sha256sum < "$work/device/zbar-song.m4r")" = "$before" ] || fail "the 40-second tone on the device was replaced"
  [ "$(ls "$work/device" | wc -l)" = 2 ] || fail "the device folder holds $(ls "$work/device")"
  between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
  d=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$work/device/zbar-song (2).m4r")
  between "$d" 15.7 16.4 || fail "the new tone lasts $d s"
  [ "$(probe stream=codec_name "$work/device/zbar-song (2).m4r")" = aac ] || fail "the new tone is not AAC"
  echo "ring tones checked: $(ls "$work/device")"
  exit 0
fi

demo --script demo-scripts/ringtone.txt
grep -q '^row: | zelvio-tone-40s | Task Successful | 00:00:10 | 00:00:40 | 320.00 KB' <<<"$out" || fail "the tone's row"
grep -q '^row: | zelvio-sample-20s | Task Successful | 00:00:20 | 00:00:20 | 640.00 KB' <<<"$out" || fail "the video's row"
grep -q '^record: 0 ring-tone jobs left' <<<"$out" || fail "jobs left in the record"
grep -q '^device: zelvio-tone-40s.m4r' <<<"$out" || fail "the tone is not listed in the device folder"
tone="$work/device/zelvio-tone-40s.m4r"
video="$work/device/zelvio-sample-20s.m4r"
[ -s "$tone" ] && [ -s "$video" ] || fail "the device folder holds $(ls "$work/device")"
[ "$(probe stream=codec_name "$tone")" = aac ] || fail "the tone is not AAC"
[ "$(probe stream=codec_name "$video")" = aac ] || fail "the video's ring tone is not AAC"
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
d=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$tone")
between "$d" 9.7 10.4 || fail "the tone lasts $d s"
d=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$video")
between "$d" 19.7 20.4 || fail "the video's ring tone lasts $d s"
# Loudness (RMS, dB) of the first 0.2 s against the middle.
level() { ffmpeg -nostdin -v info -ss "$2" -t 0.2 -i "$1" -af astats=metadata=0 -f null - 2>&1 |
  awk '/RMS level dB/ { v = $NF } END { print v }'; }
first=$(level "$tone" 0)
middle=$(level "$tone" 5)
awk -v a="$first" -v b="$middle" 'BEGIN { exit !(a == "-inf" || a + 12 < b) }' ||
  fail "the tone starts at $first dB against $middle dB in the middle: no fade in"
echo "ring tones checked: $(ls "$work/device")"
