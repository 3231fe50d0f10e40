#!/usr/bin/env bash
# Opens each view and dialog through the demo host on the virtual display,
# captures it with ffmpeg's X11 grab and writes docs/screenshots/<name>.png.
#
#   bash scripts/screenshots.sh            every line of the table
#   bash scripts/screenshots.sh NAME...    only those
#
# The table has one line a screenshot:
#   name | demo arguments | preparation
# "demo arguments" follow `ZelvioHost --demo` ("lifecycle --view NAME
# --view-size WxH --show MS" shows a view at its design size for MS
# milliseconds); "preparation"
# names a shell function below, run in the build's bin folder before the host
# starts (sample media, a settings file ...), or "-". The host puts the window
# in its telling state and keeps it so for two seconds or more before it ends;
# the last line of its output that ends in "WxH at X,Y" gives the window's
# place on the screen, and the frame shown a second before the host ended is
# kept. A dialog adds its own line, and its function when it needs one. The
# host's language service reads its English file (host/languages/English.txt)
# as it does in every demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

shots=(
  "subtitle-panel | lifecycle --view SubtitleDialog --view-size 304x216 --show 4000 | -"
  "clip-dialog | trim --script demo-scripts/trim-shot.txt | -"
  "merge-dialog | merge --script demo-scripts/merge-shot.txt | -"
  "ringtone | ringtone --script demo-scripts/ringtone-shot.txt | -"
  "slideshow | slideshow --script demo-scripts/slideshow-shot.txt | -"
  "effects-dialog | effects --script demo-scripts/effects-shot.txt | -"
)

# Preparation functions: run in build/i686/bin before the host starts.
# media_sample() { bash "$root/tests/support/make-media.sh" media-e2e >/dev/null; }

source scripts/lib/session.sh
session_begin
cmake --preset i686 >/dev/null
cmake --build --preset i686 -j "${ZELVIO_JOBS:-$(nproc)}" >/dev/null
out="$root/docs/screenshots"
mkdir -p "$out"
bin="$root/build/i686/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"; session_stop' EXIT

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

shoot() {
  local name=$1 args=$2 prepare=$3
  local frames="$work/$name" log="$work/$name.log" fps=4
  mkdir -p "$frames"
  if [ "$prepare" != "-" ]; then (cd "$bin" && "$prepare"); fi
  ffmpeg -loglevel error -f x11grab -draw_mouse 0 -framerate "$fps" -video_size 1280x1024 -i "$DISPLAY" "$frames/%05d.png" &
  local grabber=$!
  # shellcheck disable=SC2086  # the arguments are words of the table
  (cd "$bin" && "$root/scripts/wine-run" ./ZelvioHost.exe --demo $args) >"$log" 2>&1 || true
  kill -INT "$grabber" 2>/dev/null || true
  wait "$grabber" 2>/dev/null || true
  # The window's place, from the last line of the host's report that gives one.
  local place
  place=$(tr -d '\r' <"$log" | grep -oE '[0-9]+x[0-9]+ at -?[0-9]+,-?[0-9]+$' | tail -n 1 || true)
  if [ -z "$place" ]; then
    echo "screenshots: $name: the host gave no window's place" >&2
    sed 's/^/  /' "$log" >&2
    return 1
  fi
  local w h x y
  read -r w h x y <<<"$(sed -E 's/([0-9]+)x([0-9]+) at (-?[0-9]+),(-?[0-9]+)/\1 \2 \3 \4/' <<<"$place")"
  # The frame a second before the host went: the window in its final state.
  local count pick
  count=$(find "$frames" -name '*.png' | wc -l)
  pick=$((count - fps - 2))
  [ "$pick" -ge 1 ] || pick=1
  ffmpeg -loglevel error -y -i "$(printf '%s/%05d.png' "$frames" "$pick")" \
    -vf "crop=$w:$h:$x:$y" "$out/$name.png"
  echo "screenshots: docs/screenshots/$name.png (${w}x${h})"
}

failed=0
for line in "${shots[@]}"; do
  IFS='|' read -r name args prepare <<<"$line"
  name=$(trim "$name"); args=$(trim "$args"); prepare=$(trim "$prepare")
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  shoot "$name" "$args" "$prepare" || failed=1
done
exit $failed
