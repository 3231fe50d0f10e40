#!/usr/bin/env bash
# The Windows ffmpeg.exe that the host's snapshot and conversion services run
# under Wine, from the npm package @ffmpeg-installer/win32-x64. The package says
# it is for win32 only, so npm needs --force on Linux. Kept in the cache folder.
set -euo pipefail
cache=${ZELVIO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvio}
version=4.1.0
dest=$cache/ffmpeg-win
exe=$dest/node_modules/@ffmpeg-installer/win32-x64/ffmpeg.exe
if [ -x "$exe" ] && [ "$(cat "$dest/.version" 2>/dev/null)" = "$version" ]; then
  echo "ffmpeg-win: present ($exe)"
  exit 0
fi
command -v npm >/dev/null || { echo "ffmpeg-win: npm is missing" >&2; exit 1; }
echo "ffmpeg-win: installing @ffmpeg-installer/win32-x64@$version into $dest"
mkdir -p "$dest"
npm install --force --no-save --no-audit --no-fund --prefix "$dest" \
  "@ffmpeg-installer/win32-x64@$version" >/dev/null
[ -x "$exe" ] || { echo "ffmpeg-win: $exe missing after install" >&2; exit 1; }
echo "$version" > "$dest/.version"
echo "ffmpeg-win: installed $exe"
