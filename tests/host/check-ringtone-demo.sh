#!/usr/bin/env bash
# The ring-tone demo through the built DLL and the host: the demo's script
# converts the generated tone (a 10-second segment with fades) and the sample
# video into the device folder; the ring tones are then checked with Debian's
# ffprobe (AAC, their lengths) and the tone's first samples with ffmpeg (quiet:
# the fade in).
#
#   check-ringtone-demo.sh BIN_FOLDER SOURCE_FOLDER
set -euo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/device"
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }
printf 'RingtoneDeviceFolder=%s\n' "$(winpath "$work/device")" > "$work/settings.txt"
cd "$bin"
set +e
out=$("$src/scripts/wine-run" ./ZelvioHost.exe --demo ringtone --settings "$(winpath "$work/settings.txt")" \
  --script demo-scripts/ringtone.txt 2>&1)
code=$?
set -e
printf '%s\n' "$out"
fail() { echo "FAILED: $*"; exit 1; }
[ "$code" = 0 ] || fail "the demo ended with $code"
grep -q '^row: | zelvio-tone-40s | Task Successful | 00:00:10 | 00:00:40 | 320.00 KB' <<<"$out" || fail "the tone's row"
grep -q '^row: | zelvio-sample-20s | Task Successful | 00:00:20 | 00:00:20 | 640.00 KB' <<<"$out" || fail "the video's row"
grep -q '^record: 0 ring-tone jobs left' <<<"$out" || fail "jobs left in the record"
grep -q '^device: zelvio-tone-40s.m4r' <<<"$out" || fail "the tone is not listed in the device folder"
tone="$work/device/zelvio-tone-40s.m4r"
video="$work/device/zelvio-sample-20s.m4r"
[ -s "$tone" ] && [ -s "$video" ] || fail "the device folder holds $(ls "$work/device")"
probe() { ffprobe -v error -select_streams a:0 -show_entries "$1" -of default=nw=1:nk=1 "$2"; }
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
