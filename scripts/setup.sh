#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on Debian 12.
# Idempotent: packages already present are not fetched again. Fails loudly.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

say() { printf 'setup: %s\n' "$*"; }
die() { printf 'setup: FAILED: %s\n' "$*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@";
  elif command -v sudo >/dev/null; then sudo "$@";
  else die "root rights are needed to install packages (no sudo)"; fi
}

packages=(
  cmake ninja-build
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
  libz-mingw-w64-dev
  wine wine32:i386 wine64 fonts-wine
  xvfb x11-utils
  mplayer ffmpeg
  googletest nlohmann-json3-dev
  python3
)
# The machine's own Node.js may bring npm; Debian's is the fallback.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [ "${status:0:2}" = "ii" ] || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  say "installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    say "enabling the i386 architecture"
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -q || die "apt-get update"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    "${missing[@]}" || die "apt-get install ${missing[*]}"
else
  say "Debian packages present"
fi

for extra in "$here"/setup.d/*.sh; do
  [ -e "$extra" ] || continue
  say "running $(basename "$extra")"
  bash "$extra" || die "$(basename "$extra")"
done
say "done"
