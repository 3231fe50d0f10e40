#!/usr/bin/env bash
# The demo's tour (host/tour.sh) through the built host and DLL on the real
# player, MediaInfo and ffmpeg: every task's printed record holds what its
# script does, the slideshow's list names its transitions in the host's English,
# each task ends "ok", and each screenshot is a picture of its dialog. The
# records of trim, effects, merge and slideshow, each reopened in a new host on
# its stored entry and confirmed untouched, are saved again byte for byte.
#
#   check-demo-tour.sh BIN_FOLDER SOURCE_FOLDER
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
task=
# The failing task's whole output follows the failure, and its reopened run's.
fail() {
  echo "FAILED: $*"
  local log
  for log in "$task.log" "$task-reopened.log"; do
    [ -n "$task" ] && [ -f "$work/$log" ] && sed "s/^/  $log: /" "$work/$log"
  done
  exit 1
}
kept=(trim effects merge slideshow)

out=$(bash "$src/host/tour.sh" "$bin" "$work")
code=$?
printf '%s\n' "$out"
if [ "$code" != 0 ]; then
  for task in trim effects merge slideshow ringtone; do
    grep -qE "^tour: $task +ok " <<<"$out" || fail "the tour ended with $code, $task not ok"
  done
  for task in "${kept[@]}"; do
    grep -qx "tour: $task reopened ok" <<<"$out" ||
      fail "the tour ended with $code, $task's record did not come back untouched"
  done
  fail "the tour ended with $code"
fi

# Each pattern must match one line of the tour's output (extended grep).
expect() {
  task=$1
  grep -qE -- "$2" <<<"$out" || fail "$1: no line matches: $2"
}

expect trim '^  record: entry [0-9]+ title -1 file .*zelvio-sample-20s\.mp4, 2 segments$'
# The clips' bounds as clip_demo_ok has them (tests/dialogs/clip/CMakeLists.txt).
expect trim '^  record:   segment 10001 begin [2-5] length ([5-9]|10) thumbnail .*clip_[0-9]+\.jpg \(exists\)$'
expect trim '^  record:   segment 10002 begin 1[1-4] length [4-8] thumbnail .*clip_[0-9]+\.jpg \(exists\)$'
expect effects '^  record: 1 crop, 1 watermark, 1 subtitle entries$'
expect effects '^  record: crop [0-9]+ file .*640x360\.mp4: left 80 top 45 right margin 80 bottom margin 45 width 480 height 270$'
expect effects '^  record: watermark [0-9]+ file .*: "Zelvio" at 25% across, 75% down, text x -28$'
expect effects '^  record: subtitle [0-9]+ file .*: .*zelvio-demo\.srt, line at 80%$'
expect merge '^  record: 1 merge items$'
expect merge '^  record: item [0-9]+, 3 files, video yes$'
files=$(grep -E '^  record:   file ' <<<"$out" | sed 's/.*\\//' | tr '\n' ' ')
task=merge
[ "$files" = "two.mp4 one.mp4 three.mp4 " ] || fail "merge: the files in the order $files"
expect merge '^  record:   title "Our summer / in the hills"$'
expect merge '^  record:   credits "Ann / Ben"$'
expect slideshow '^  list: transitions Circle in \| Circle out \| Mosaic \| Slide left \| Slide right \| Slide up \| Slide down \| Vertical blinds \| Horizontal blinds \| \[x\] Fade \| \[x\] Clockwise \| Counter-clockwise$'
expect slideshow '^  record: item [0-9]+, 4 photos, transitions \[9,10\], photo 3000 ms, transition 1000 ms, music .*zelvio-slide-music\.mp3$'
task=slideshow
[ "$(grep -cE '^  record:   photo .*zelvio-slide-[1-4]\.jpg$' <<<"$out")" = 4 ] || fail "slideshow: not its four photos"
expect ringtone '^  row: \| zelvio-tone-40s \| Task Successful \| 00:00:10 \| 00:00:40 \| 320\.00 KB$'
expect ringtone '^  row: \| zelvio-sample-20s \| Task Successful \| 00:00:20 \| 00:00:20 \| 640\.00 KB$'
expect ringtone '^  record: 0 ring-tone jobs left$'

expect trim '^tour: trim +ok +2 clips of zelvio-sample-20s\.mp4: 00:00:0[234] for [789] s and 00:00:1[123] for [5678] s$'
expect effects '^tour: effects +ok +a 480x270 crop from 80,45, the watermark "Zelvio" 25% across and 75% down and the subtitles zelvio-demo\.srt at 80% down$'
expect merge '^tour: merge +ok +a movie of 3 files \(two\.mp4, one\.mp4 and three\.mp4\) with a title and credits$'
expect slideshow '^tour: slideshow +ok +a slideshow of 4 photos, 3 s each, with the transitions Fade and Clockwise \(1 s\) and music$'
expect ringtone '^tour: ringtone +ok +2 ring tones in the device folder: zelvio-tone-40s\.m4r and zelvio-sample-20s\.m4r$'

# Each kept record was reopened on what it holds, without media named, and
# came back the same.
expect_reopened() {
  task=$1
  grep -qE -- "$2" "$work/$task-reopened.log" || fail "$task reopened: no line matches: $2"
}
for task in "${kept[@]}"; do
  expect "$task" "^tour: $task reopened ok$"
  cmp -s "$work/$task.json" "$work/$task-reopened.json" || fail "$task: the record saved again differs"
done
expect_reopened trim '^demo: EditFileClips .*\\zelvio-sample-20s\.mp4$'
expect_reopened trim '^host: record saved to .*trim-reopened\.json$'
expect_reopened effects '^demo: EditFileEffects .*\\zelvio-sample-20s-640x360\.mp4$'
expect_reopened effects '^record: watermark [0-9]+ file .*: "Zelvio" at 25% across, 75% down, text x -28$'
expect_reopened merge '^demo: EditMergeItem: S_OK$'
expect_reopened merge '^host: received OnMergeDlgClose created 1 item 1$'
expect_reopened slideshow '^demo: EditSlideshowItem: S_OK$'
expect_reopened slideshow '^record: item 1, 4 photos, transitions \[9,10\], photo 3000 ms, transition 1000 ms, music .*$'

# Each screenshot has its dialog's size and shows something: dark text and
# light faces, not one flat colour.
for task in trim effects merge slideshow ringtone; do
  shot="$work/$task.png"
  [ -s "$shot" ] || fail "$task: no screenshot"
  size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0:s=x "$shot")
  dialog=$(grep -oE '^script: dialog [0-9]+x[0-9]+' "$work/$task.log" | tail -n 1 | sed 's/.* //')
  [ "$size" = "$dialog" ] || fail "$task: the screenshot is $size, the dialog $dialog"
  range=$(ffmpeg -nostdin -v error -i "$shot" -vf signalstats,metadata=print:file=- -f null - |
    awk -F= '/YMIN/ { lo = $2 } /YMAX/ { hi = $2 } END { print hi - lo }')
  [ "${range:-0}" -ge 120 ] || fail "$task: the screenshot's brightness spans only ${range:-0} levels"
done
echo "tour checked: five tasks ok, five screenshots, four records reopened untouched"
