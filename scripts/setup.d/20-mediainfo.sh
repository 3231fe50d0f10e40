#!/usr/bin/env bash
# Builds MediaInfo.dll for both Windows targets from Debian's source packages of
# the MediaInfo library (libmediainfo) and ZenLib (libzen), into the cache:
#   ${ZELVIO_CACHE}/mediainfo/<i686|x86_64>/MediaInfo.dll
# Idempotent: nothing is done when both DLLs are cached. The sources come through
# apt's ordinary client with a deb-src entry in a temporary folder handed over by
# -o options; the machine's apt configuration is left as it is.
set -euo pipefail
say() { printf 'mediainfo: %s\n' "$*"; }
die() { printf 'mediainfo: FAILED: %s\n' "$*" >&2; exit 1; }

cache=${ZELVIO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvio}/mediainfo
targets=(i686 x86_64)

todo=()
for t in "${targets[@]}"; do
  [ -s "$cache/$t/MediaInfo.dll" ] || todo+=("$t")
done
if [ "${#todo[@]}" -eq 0 ]; then
  say "cached in $cache"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvio-mediainfo.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A private apt state: its own source list, lists and archive cache.
apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$apt_dir/sources.list" <<SRC
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${ZELVIO_DEBIAN_MIRROR:-http://deb.debian.org/debian} $suite main
SRC
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root"
)
say "fetching the source index of $suite"
apt-get -q "${apt_opts[@]}" update >"$work/apt-update.log" 2>&1 \
  || { cat "$work/apt-update.log" >&2; die "apt-get update of the deb-src entry"; }

src=$work/src
mkdir -p "$src"
for pkg in libzen libmediainfo; do
  say "downloading the source package $pkg"
  # A Debian part of the package can be missing on a mirror while the upstream
  # tarball is there; the build needs only the latter.
  (cd "$src" && apt-get -q "${apt_opts[@]}" source --download-only "$pkg") \
    >"$work/$pkg.log" 2>&1 || say "(apt-get source $pkg reported a failure; using what arrived)"
  orig=$(ls "$src"/"$pkg"_*.orig.tar.* 2>/dev/null | head -n1 || true)
  [ -n "$orig" ] || { cat "$work/$pkg.log" >&2; die "no upstream tarball of $pkg"; }
  mkdir -p "$src/$pkg"
  tar -xf "$orig" -C "$src/$pkg" --strip-components=1
done

# MediaInfoLib's CMake project finds ZenLib beside it under this name.
mv "$src/libzen" "$src/ZenLib"
mv "$src/libmediainfo" "$src/MediaInfoLib"
def=$src/MediaInfoLib/Source/MediaInfoDLL/MediaInfoDLL.def
if [ -f "$def" ]; then
  # GNU ld reads ordinals such as @08 as octal and rejects 08 and 09.
  sed -i -E 's/@0+([0-9])/@\1/g' "$def"
fi

for t in "${todo[@]}"; do
  case $t in
    i686) triplet=i686-w64-mingw32 ;;
    x86_64) triplet=x86_64-w64-mingw32 ;;
  esac
  say "building MediaInfo.dll for $t"
  b=$work/build-$t
  cmake -S "$src/MediaInfoLib/Project/CMake" -B "$b" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER=$triplet-gcc-posix -DCMAKE_CXX_COMPILER=$triplet-g++-posix \
    -DCMAKE_RC_COMPILER=$triplet-windres \
    -DCMAKE_FIND_ROOT_PATH=/usr/$triplet \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=ON \
    -DBUILD_ZENLIB=ON -DBUILD_ZLIB=OFF -DBUILD_CURL=OFF -DBUILD_TINYXML=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_CURL=ON -DCMAKE_DISABLE_FIND_PACKAGE_TinyXML=ON \
    -DCMAKE_LINK_SEARCH_END_STATIC=ON \
    -DCMAKE_SHARED_LINKER_FLAGS="-static -static-libgcc -static-libstdc++" \
    >"$work/cmake-$t.log" 2>&1 || { tail -n 40 "$work/cmake-$t.log" >&2; die "configure for $t"; }
  cmake --build "$b" -j "$(nproc)" >"$work/build-$t.log" 2>&1 \
    || { tail -n 40 "$work/build-$t.log" >&2; die "build for $t"; }
  dll=$(find "$b" -iname 'libmediainfo*.dll' -o -iname 'mediainfo.dll' | head -n1)
  [ -n "$dll" ] || die "no DLL came out of the build for $t"
  if $triplet-objdump -p "$dll" | grep -qiE 'DLL Name: (libstdc|libgcc|libwinpthread|zlib1)'; then
    die "MediaInfo.dll for $t still needs a runtime DLL"
  fi
  mkdir -p "$cache/$t"
  cp "$dll" "$cache/$t/MediaInfo.dll.part"
  $triplet-strip --strip-unneeded "$cache/$t/MediaInfo.dll.part"
  mv "$cache/$t/MediaInfo.dll.part" "$cache/$t/MediaInfo.dll"
  say "cached $cache/$t/MediaInfo.dll"
done
