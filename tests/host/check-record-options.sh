#!/usr/bin/env bash
# The host refuses an editing record it cannot open a dialog on: a file that is
# missing, not JSON, holds a kind of entry or a field it does not know or a
# value of the wrong type, or holds nothing for the demo named; and the record
# options where no demo keeps a record. Each time one line that names the file
# and what is wrong, exit code 2, the module not even loaded (so no dialog
# opens), and no record file written.
#
#   check-record-options.sh BIN_FOLDER SOURCE_FOLDER
set -uo pipefail
bin=$(cd "$1" && pwd)
wine_run="$(cd "$2" && pwd)/scripts/wine-run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }
failed=0

# refused NAME CONTENT|- PATTERN HOST-ARGS...: the host run on the file NAME (made
# with CONTENT unless -) must print exactly one line matching PATTERN, end with 2
# and write no record.
refused() {
  local name=$1 content=$2 pattern=$3
  shift 3
  local file="$work/$name" saved="$work/saved-$name"
  [ "$content" = - ] || printf '%s' "$content" >"$file"
  local out code
  (cd "$bin" && timeout 60 "$wine_run" ./ZelvioHost.exe "$@" --record "$(winpath "$file")" \
    --save-record "$(winpath "$saved")") >"$work/output" 2>&1
  code=$?
  out=$(tr -d '\r' <"$work/output")
  local why=
  [ "$code" = 2 ] || why="exit code $code, not 2"
  [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || why="$why; not one line"
  grep -qE -- "$pattern" <<<"$out" || why="$why; no line matches: $pattern"
  [ ! -e "$saved" ] && [ ! -e "$saved.new" ] || why="$why; a record was written"
  if [ -n "$why" ]; then
    echo "FAILED: $name ($*): ${why#; }"
    printf '%s\n' "$out" | sed 's/^/  /'
    failed=1
  else
    echo "ok: $name: $out"
  fi
}

file_re() { printf '%s' "$(winpath "$work/$1")" | sed 's/[\\.]/\\&/g'; }

refused not-json.json 'this is { no JSON' "^host: record $(file_re not-json.json): not JSON: parse error at line 1, column 2: " --demo trim
refused empty.json '' "^host: record $(file_re empty.json): not JSON: " --demo effects
refused unknown-kind.json '{"clips": [], "transitions": [{"id": 1}]}' \
  "^host: record $(file_re unknown-kind.json): unknown kind of entry \"transitions\"$" --demo merge
refused wrong-type.json '{"clips": [{"file": "a.mp4", "segments": [{"begin": "3"}]}]}' \
  "^host: record $(file_re wrong-type.json): clips\[0\]\.segments\[0\]\.begin is a text, not a whole number$" --demo trim
refused out-of-range.json '{"mergeItems": [{"id": 1, "files": ["a.mp4"], "movie": {"photoTime": 2147483648}}]}' \
  "^host: record $(file_re out-of-range.json): mergeItems\[0\]\.movie\.photoTime: 2147483648 is outside " --demo merge
refused missing.json - "^host: record $(file_re missing.json): no such file$" --demo slideshow
refused no-clip.json '{"crops": [{"file": "a.mp4", "width": 10, "height": 10}]}' \
  "^host: record $(file_re no-clip.json): holds no clip entry for the trim demo$" --demo trim
refused no-show.json '{"mergeItems": [{"id": 1, "files": ["a.mp4", "b.avi"]}]}' \
  "^host: record $(file_re no-show.json): holds no slideshow item for the slideshow demo$" --demo slideshow
refused ringtone.json '{}' '^host: --record and --save-record go with a demo that keeps an editing record: --demo ' \
  --demo ringtone
refused lifecycle.json '{}' '^host: --record and --save-record go with a demo that keeps an editing record: ' --demo

exit $failed
