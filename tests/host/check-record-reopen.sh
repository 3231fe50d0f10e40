#!/usr/bin/env bash
# A stored record of odd entries, reopened in the demo host and confirmed
# untouched, comes back the same field for field: the task's demo leaves its
# record on its samples, the record gets odd values of every kind (texts with
# line breaks, quotes, tabs and characters beyond the first plane, reserved
# texts, numbers the dialog does not show, a file that is not there, entries
# of other kinds and files), then a new host reopens it through --record with
# the task's reopen script (demo-scripts/reopen-*.txt) and saves it again.
#
#   check-record-reopen.sh BIN_FOLDER SOURCE_FOLDER TASK
#
# TASK is trim, effects, merge or slideshow; effects-long is effects with a
# watermark text longer than the 20 characters a person can type. Runs in the
# caller's session.
set -uo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
task=$3
variant=$task
[ "$task" = effects-long ] && task=effects
wine_run="$src/scripts/wine-run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }
declare -A reopen=([trim]=reopen-clip.txt [effects]=reopen-effects.txt [merge]=reopen-list.txt
  [slideshow]=reopen-list.txt)
[ -n "${reopen[$task]:-}" ] || { echo "FAILED: no task $task"; exit 1; }

fail() {
  echo "FAILED: $variant: $*"
  for log in first reopened; do
    [ -f "$work/$log.log" ] && sed "s/^/  $log.log: /" "$work/$log.log"
  done
  exit 1
}
host() {
  local log=$1
  shift
  (cd "$bin" && timeout 300 "$wine_run" ./ZelvioHost.exe --demo "$task" "$@") 2>&1 | tr -d '\r' >"$work/$log.log"
  return "${PIPESTATUS[0]}"
}

host first --script "demo-scripts/$task.txt" --save-record "$(winpath "$work/first.json")" ||
  fail "the demo ended with $?"
[ -s "$work/first.json" ] || fail "the demo left no record"

python3 - "$variant" "$work/first.json" "$work/odd.json" <<'PY' || fail "the odd record could not be made"
import json, sys

variant, source, target = sys.argv[1:4]
task = "effects" if variant == "effects-long" else variant
record = json.load(open(source, encoding="utf-8"))
odd_text = 'Two\r\nlines, "quoted"\tand \u00fc\u65e5\U0001F600'
# A watermark as a person can type it: 20 characters at most.
mark_text = odd_text if variant == "effects-long" else 'Two\r\n"q"\t\u00fc\u65e5\U0001F600'
elsewhere = "C:\\nowhere\\Ferien \u00e9t\u00e9\\film \U0001F3AC.mp4"
movie = {"hasVideo": True, "title": "", "credits": "", "reserved": "", "music": "", "random": False,
         "effects": [], "photoTime": 0, "transitionTime": 0}

# Entries of the other kinds, which no dialog of this task may touch.
record["clipFlag"] = 7
record["ringTones"].append({"reserved": 3, "start": -5, "length": 60, "fadeIn": 2, "fadeOut": 40,
                            "source": elsewhere})
record["slideItems"].append({"id": 1, "name": odd_text, "values": [0, 100, -5],
                             "movie": dict(movie, reserved=odd_text, photoTime=-1)})
if task != "trim":
    record["clips"].append({"id": 10000, "title": -1, "reserved": 0, "file": elsewhere, "segments": [
        {"id": 10001, "begin": 4000000000, "length": 4294967295, "thumbnail": odd_text}]})
if task != "effects":
    record["watermarks"].append({"id": 20001, "file": elsewhere, "title": 0, "text": odd_text,
                                 "reserved": odd_text, "horzPos": -20, "vertPos": 300, "x": -300})

if task == "trim":
    clip = record["clips"][0]
    clip["reserved"] = 7
    clip["segments"].append({"id": 10003, "begin": 15, "length": 3,
                             "thumbnail": "C:\\nowhere\\thumb \u00e9.jpg"})
    record["clips"].append({"id": 10004, "title": -1, "reserved": -1, "file": elsewhere, "segments": []})
elif task == "effects":
    crop = record["crops"][0]
    crop.update(left=81, top=43, right=77, bottom=48, width=482, height=269)
    mark = record["watermarks"][0]
    mark.update(text=mark_text, reserved=odd_text, horzPos=33, vertPos=61)
    # The x the module derives after OK from the text's length, its place and
    # the source width (640): the value a record confirmed untouched keeps.
    units = len(mark_text.encode("utf-16-le")) // 2
    trunc = lambda a, b: int(a / b)
    width = 640
    mark["x"] = 2 * trunc(trunc(33 * width, 100) - trunc(width - 9 * units, 2), 9)
    record["subtitles"][0]["vertPos"] = 67
    record["subtitles"].append({"id": 20005, "file": elsewhere, "title": 2, "subtitle": odd_text,
                                "vertPos": -1})
else:
    item = record["mergeItems"][0]
    item["files"].append("C:\\nowhere\\gone \u00e9.%s" % ("jpg" if task == "slideshow" else "mp4"))
    item["movie"].update(title=odd_text, credits="Ann\r\nBen \U0001F600", reserved=odd_text,
                         music=item["movie"]["music"] or elsewhere, random=True,
                         effects=[11, 0, 5], photoTime=5000, transitionTime=2000)
json.dump(record, open(target, "w", encoding="utf-8"), indent=2, ensure_ascii=False)
PY

host reopened --script "demo-scripts/${reopen[$task]}" --record "$(winpath "$work/odd.json")" \
  --save-record "$(winpath "$work/reopened.json")"
code=$?
[ -s "$work/reopened.json" ] || fail "the reopened demo ended with $code and saved no record"
changes=$(python3 "$src/host/record-diff.py" "$work/odd.json" "$work/reopened.json")
ended=
[ "$code" = 0 ] || ended="the reopened demo ended with $code; "
[ -z "$changes" ] || fail "${ended}the record came back changed:
$(printf '%s\n' "$changes" | sed 's/^/  /')"
[ -z "$ended" ] || fail "${ended%; }"
echo "$variant: a record of odd entries reopened and came back untouched"
