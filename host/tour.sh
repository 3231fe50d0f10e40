#!/usr/bin/env bash
# The demo's tour: the five tasks a person does with the module, one after the
# other, each in a host of its own on the samples its demo makes, driven by its
# script (demo-scripts/<task>.txt). A line as each task starts, the record its
# dialog left as the demo prints it, and at the end one line a task: ok or
# failed, and what it left in words. Each script takes its task's screenshot
# (<task>.png) into the folder named at the end, beside each task's whole
# output (<task>.log).
#
# Trim, effects, merge and slideshow leave their editing record (<task>.json).
# Each is then reopened in a new host on that record and confirmed as it is
# (OK, or "Create" for the media lists: demo-scripts/reopen-*.txt), and the
# record it saves again (<task>-reopened.json, its output <task>-reopened.log)
# is compared with the first: "tour: TASK reopened ok" when the two are the
# same byte for byte, otherwise one "tour: TASK reopened changed: ..." line a
# field that changed (host/record-diff.py), or "tour: TASK reopened failed: ...".
#
#   tour.sh BIN_FOLDER FOLDER
#
# BIN_FOLDER holds the built host and module; FOLDER receives the screenshots,
# logs and records. Runs in the caller's session (Wine prefix and display).
# Exits 0 when every task is ok and every record reopened ok.
set -uo pipefail
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
wine_run="$here/../scripts/wine-run"

tasks=(
  "trim | marking two clips on a 20-second video, then OK"
  "effects | cropping a 640x360 video, stamping a watermark on it and moving its subtitle line, then OK"
  "merge | putting the second of three videos first, typing a title and credits, making the movie"
  "slideshow | four photos with two transitions and music: a short preview, then the show"
  "ringtone | a 40-second tone and the video's sound: fades, a listen, both ring tones made"
)

# The tasks whose dialog keeps an editing record, and the script that confirms
# a reopened one untouched.
declare -A reopen_script=([trim]=reopen-clip.txt [effects]=reopen-effects.txt [merge]=reopen-list.txt
  [slideshow]=reopen-list.txt)

winpath() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's|/|\\|g')"; }
trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

names=() verdicts=() lefts=()
for line in "${tasks[@]}"; do
  IFS='|' read -r task what <<<"$line"
  task=$(trim "$task"); what=$(trim "$what")
  echo "$task: $what ..."
  log="$out/$task.log" shot="$out/$task.png" record="$out/$task.json"
  rm -f "$log" "$shot" "$record" "$out/$task-reopened.json" "$out/$task-reopened.log"
  keep=()
  [ -n "${reopen_script[$task]:-}" ] && keep=(--save-record "$(winpath "$record")")
  (cd "$bin" && timeout 300 "$wine_run" ./ZelvioHost.exe --demo "$task" --script "demo-scripts/$task.txt" \
    --shot "$(winpath "$shot")" "${keep[@]}") 2>&1 | tr -d '\r' >"$log"
  code=${PIPESTATUS[0]}
  # The record as the demo prints it, and whatever went wrong.
  grep -E '^(record|row|device|list): |FAILED' "$log" | sed 's/^/  /'
  left=$(grep -m 1 '^left: ' "$log" | sed 's/^left: //')
  verdict=ok
  if [ "$code" != 0 ] || [ -z "$left" ] || [ "$left" = nothing ] || grep -q FAILED "$log" || [ ! -s "$shot" ]; then
    verdict=failed
    [ "$code" = 0 ] || echo "  $task: the demo ended with $code"
    [ -s "$shot" ] || echo "  $task: no screenshot"
  fi
  names+=("$task") verdicts+=("$verdict") lefts+=("${left:-nothing}")
done

# Each record reopened in a host of its own, confirmed, saved again and compared.
reopened=()
for task in "${names[@]}"; do
  script=${reopen_script[$task]:-}
  [ -n "$script" ] || continue
  record="$out/$task.json" again="$out/$task-reopened.json" log="$out/$task-reopened.log"
  if [ ! -s "$record" ]; then
    reopened+=("tour: $task reopened failed: the first run left no record")
    continue
  fi
  echo "$task: reopened on its record and confirmed untouched ..."
  (cd "$bin" && timeout 300 "$wine_run" ./ZelvioHost.exe --demo "$task" --script "demo-scripts/$script" \
    --record "$(winpath "$record")" --save-record "$(winpath "$again")") 2>&1 | tr -d '\r' >"$log"
  code=${PIPESTATUS[0]}
  grep -E 'FAILED' "$log" | sed 's/^/  /'
  if [ "$code" != 0 ] || [ ! -s "$again" ]; then
    reopened+=("tour: $task reopened failed: the demo ended with $code$([ -s "$again" ] || echo ', no record saved')")
  elif cmp -s "$record" "$again"; then
    reopened+=("tour: $task reopened ok")
  else
    changes=$(python3 "$here/record-diff.py" "$record" "$again")
    [ -n "$changes" ] || changes="the same fields, written otherwise"
    while IFS= read -r change; do reopened+=("tour: $task reopened changed: $change"); done <<<"$changes"
  fi
done

echo
failed=0
for i in "${!names[@]}"; do
  printf 'tour: %-10s %-7s %s\n' "${names[$i]}" "${verdicts[$i]}" "${lefts[$i]}"
  [ "${verdicts[$i]}" = ok ] || failed=1
done
for line in "${reopened[@]}"; do
  echo "$line"
  [[ "$line" =~ \ reopened\ ok$ ]] || failed=1
done
echo "tour: the screenshots ($(printf '%s.png ' "${names[@]}" | sed 's/ $//')) and each task's output are in $out"
exit $failed
