#!/usr/bin/env bash
# The tour's comparison of two record files (host/record-diff.py) names every
# field that changed, with its value before and after, and nothing when the
# records are the same.
#
#   check-record-diff.sh SOURCE_FOLDER
set -uo pipefail
diff_py="$1/host/record-diff.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/before.json" <<'JSON'
{"version": 1, "clipFlag": 0,
 "clips": [{"id": 10000, "file": "a.mp4", "segments": [{"id": 10001, "begin": 3, "length": 8}]}],
 "watermarks": [{"id": 20001, "text": "Zelvio", "x": -28}],
 "mergeItems": [{"id": 1, "files": ["a.jpg", "b.jpg"], "movie": {"effects": [9, 10], "hasVideo": false}}]}
JSON
cat >"$work/after.json" <<'JSON'
{"version": 1, "clipFlag": 0,
 "clips": [{"id": 10000, "file": "a.mp4", "segments": [{"id": 10001, "begin": 3, "length": 9},
                                                       {"id": 10002, "begin": 12, "length": 0}]}],
 "watermarks": [{"id": 20001, "text": "zelvio", "x": -28}],
 "mergeItems": [{"id": 1, "files": ["a.jpg"], "movie": {"effects": [10, 9], "hasVideo": 0}}]}
JSON
expected='clips[0].segments: 1 entries -> 2 entries
clips[0].segments[0].length: 8 -> 9
clips[0].segments[1]: (none) -> {"id": 10002, "begin": 12, "length": 0}
watermarks[0].text: "Zelvio" -> "zelvio"
mergeItems[0].files: 2 entries -> 1 entries
mergeItems[0].files[1]: "b.jpg" -> (none)
mergeItems[0].movie.effects: [9, 10] -> [10, 9]
mergeItems[0].movie.hasVideo: false -> 0'
failed=0
out=$(python3 "$diff_py" "$work/before.json" "$work/after.json")
code=$?
[ "$code" = 1 ] || { echo "FAILED: changed records gave exit code $code, not 1"; failed=1; }
[ "$out" = "$expected" ] || { printf 'FAILED: the changes listed were\n%s\n' "$out"; failed=1; }
out=$(python3 "$diff_py" "$work/before.json" "$work/before.json")
code=$?
[ "$code" = 0 ] && [ -z "$out" ] || { echo "FAILED: the same record gave $code: $out"; failed=1; }
echo '{' >"$work/broken.json"
python3 "$diff_py" "$work/before.json" "$work/broken.json" >/dev/null
code=$?
[ "$code" = 2 ] || { echo "FAILED: a file that is not JSON gave $code, not 2"; failed=1; }
[ "$failed" = 0 ] && echo "record-diff checked: changes named, same records quiet, broken file refused"
exit $failed
