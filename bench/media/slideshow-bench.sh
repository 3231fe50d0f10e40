#!/usr/bin/env bash
# Slideshow transitions at 640x480: our frames per second (render + JPEG files,
# one thread) beside ffmpeg writing the same number of JPEG frames from the same
# two photos, one thread, with the Windows ffmpeg.exe under Wine and with the
# machine's own ffmpeg; beside the JPEG encoding of our frames alone. Then the
# slideshow preview of 10 camera-size photos without EXIF thumbnails against
# its 41 ms clock: the time it plays in and the longest a frame stays, with the
# pictures the frame engine makes ready ahead beside the baseline of each
# picture decoded in the tick. Last, the memory that Quick Play and Stop given
# again and again on 27-megapixel photos commits, beside one run played as long.
#
# ffmpeg's xfade filter has a close match for most transitions; the Windows
# ffmpeg.exe predates xfade, so both ffmpegs also run each transition as an
# expression of the two pictures (blend, or a moving crop of the two side by
# side), which gives the like-for-like figure under Wine.
#
# Usage: slideshow-bench.sh BIN_FOLDER   (bench.sh passes the build's bin)
set -euo pipefail
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run=$root/scripts/wine-run
ffmpeg_exe=$bin/ffmpeg/ffmpeg.exe
work=$(mktemp -d /tmp/zelvio-slideshow-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Two detailed photos (JPEG, as a camera writes them) and ten camera-size ones.
ffmpeg -v error -f lavfi -i "mandelbrot=s=640x480" -frames:v 1 -q:v 2 a.jpg
ffmpeg -v error -f lavfi -i "testsrc2=s=640x480" -frames:v 1 -q:v 2 b.jpg
ffmpeg -v error -f lavfi -i "testsrc2=s=4000x3000:r=1" -frames:v 10 -q:v 3 show_%02d.jpg
ffmpeg -v error -f lavfi -i "testsrc2=s=6000x4500:r=1" -frames:v 4 -q:v 3 large_%02d.jpg

"$wine_run" "$bin/slideshow_frames.exe" transitions a.jpg b.jpg . 640 480 | tr -d '\r' > ours.txt

# name  xfade  expression (p = progress 0..1 over the transition's second)
p='min(T,1)'
declare -A xfade=(
  [EFFECT_IN_CIRCLE]=circleopen [EFFECT_OUT_CIRCLE]=circleclose [EFFECT_MASCO]=dissolve
  [EFFECT_MOVE_LEFT]=slideleft [EFFECT_MOVE_RIGHT]=slideright [EFFECT_MOVE_UP]=slideup
  [EFFECT_MOVE_DOWN]=slidedown [EFFECT_FADE_IN_OUT]=fade [EFFECT_DEASIL]=radial
  [EFFECT_ANTI_CLOCK_WISE]=radial)
declare -A blend=(
  [EFFECT_IN_CIRCLE]="if(lte(hypot(X-W/2,Y-H/2),$p*hypot(W/2,H/2)),B,A)"
  [EFFECT_OUT_CIRCLE]="if(gte(hypot(X-W/2,Y-H/2),(1-$p)*hypot(W/2,H/2)),B,A)"
  [EFFECT_MASCO]="if(lt(random(0),$p),B,A)"
  [EFFECT_SHUTTER_VERT]="if(lt(mod(X,60),$p*60),B,A)"
  [EFFECT_SHUTTER_HORI]="if(lt(mod(Y,60),$p*60),B,A)"
  [EFFECT_FADE_IN_OUT]="A*(1-$p)+B*$p"
  [EFFECT_DEASIL]="if(lt(mod(atan2(X-W/2,H/2-Y)+2*PI,2*PI),$p*2*PI),B,A)"
  [EFFECT_ANTI_CLOCK_WISE]="if(lt(mod(atan2(W/2-X,H/2-Y)+2*PI,2*PI),$p*2*PI),B,A)")
declare -A slide=(
  [EFFECT_MOVE_LEFT]="[0][1]hstack,crop=640:480:'min(t,1)*640':0"
  [EFFECT_MOVE_RIGHT]="[1][0]hstack,crop=640:480:'(1-min(t,1))*640':0"
  [EFFECT_MOVE_UP]="[0][1]vstack,crop=640:480:0:'min(t,1)*480'"
  [EFFECT_MOVE_DOWN]="[1][0]vstack,crop=640:480:0:'(1-min(t,1))*480'")

# frames/s of one ffmpeg run from its own clock (-benchmark rtime: the
# transcoding itself, the program's start-up left out); "-" when it failed.
run_ffmpeg() {  # program frames filter
  local program=$1 frames=$2 filter=$3 out rtime
  out=$($program -nostdin -hide_banner -nostats -benchmark -threads 1 -filter_threads 1 -filter_complex_threads 1 \
      -loop 1 -framerate 24 -t 3 -threads 1 -i a.jpg -loop 1 -framerate 24 -t 3 -threads 1 -i b.jpg \
      -filter_complex "$filter" -frames:v "$frames" -threads 1 -q:v 5 -y xf_%02d.jpg 2>&1 </dev/null | tr -d '\r') || true
  rm -f xf_*.jpg
  rtime=$(sed -n 's/.*rtime=\([0-9.]*\)s.*/\1/p' <<<"$out" | tail -1)
  if [ -z "$rtime" ]; then echo "-"; else awk -v n="$frames" -v t="$rtime" 'BEGIN { printf "%.1f", n / t }'; fi
}
native() { run_ffmpeg ffmpeg "$@"; }
windows() { run_ffmpeg "$wine_run $ffmpeg_exe" "$@"; }

expression_filter() {  # name
  if [ -n "${slide[$1]:-}" ]; then echo "${slide[$1]},format=yuvj420p"
  else echo "[0]format=gbrp[a];[1]format=gbrp[b];[a][b]blend=all_expr='${blend[$1]}',format=yuvj420p"; fi
}

echo "Transitions at 640x480, frames per second (higher is better), one thread each"
printf '%-24s %6s | %8s %8s %8s | %8s %8s %8s | %8s\n' transition frames ours render encode \
  "exe-expr" "nat-expr" "nat-xf" "ours/enc"
printf '%s\n' "--------------------------------------------------------------------------------------------------------"
while read -r _ id name _ frames _ ours _ render _ encode; do
  filter=$(expression_filter "$name")
  exe=$(windows "$frames" "$filter")
  nat=$(native "$frames" "$filter")
  if [ -n "${xfade[$name]:-}" ]; then
    xf=$(native "$frames" "[0][1]xfade=transition=${xfade[$name]}:duration=1:offset=0,format=yuvj420p")
  else
    xf="(none)"
  fi
  ratio=$(awk -v o="$ours" -v e="$encode" 'BEGIN { printf "%.2fx", e / o }')
  printf '%-24s %6s | %8s %8s %8s | %8s %8s %8s | %8s\n' "$name" "$frames" "$ours" "$render" "$encode" \
    "$exe" "$nat" "$xf" "$ratio"
done < ours.txt
cat <<'EOF'
ours: render + JPEG files, the two photos' decoding included; render: the same
without writing; encode: GDI+ JPEG encoding of the same frames alone; ours/enc:
our time over the encode-only time. exe-expr: ffmpeg.exe under Wine, nat-expr:
the machine's ffmpeg, both with the transition as an expression; nat-xf: the
machine's ffmpeg with xfade's closest transition (the shutters have none).
ffmpeg decodes both looped photos for every frame and encodes at -q:v 5.
EOF

echo
echo "The slideshow preview against its 41 ms clock, 10 photos of 4000x3000 without EXIF thumbnails, 1 s transitions"
echo "(played: from the first frame on screen to the end of the last; longest frame: the longest a frame stayed)"
photos=(show_*.jpg)
"$wine_run" "$bin/slideshow_frames.exe" preview 3000 320x240 "${photos[@]}" | tr -d '\r'
"$wine_run" "$bin/slideshow_frames.exe" preview 3000 640x480 "${photos[@]}" | tr -d '\r'
"$wine_run" "$bin/slideshow_frames.exe" preview 1000 320x240 "${photos[@]}" | tr -d '\r'

echo
large=(large_*.jpg)
"$wine_run" "$bin/slideshow_frames.exe" memory 320x240 "${large[@]}" | tr -d '\r'
