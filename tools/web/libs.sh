#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's own source packages, into a
# cache folder outside the clone, and prints that folder's install prefix. The folder is
# named after the source versions, the compiler's version and this script, so a build
# reuses it until one of them changes. Emscripten's ports would download their sources
# from the internet, which these machines cannot reach.
#   tools/web/libs.sh            prints the prefix, building what is not cached yet
# Environment: SWORDBOW_WEB_CACHE (default ~/.cache/swordbow-web), SWORDBOW_WEB_JOBS.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${SWORDBOW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/swordbow-web}
jobs=${SWORDBOW_WEB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's node does not look there itself

sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 libphysfs
  zlib nlohmann-json3 pugixml libzstd)

version_of() { apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'; }

# deb-src entries made from the machine's own deb entries, so apt-get source asks the
# mirror the machine already uses.
ensure_source_entries() {
  [ -n "$(version_of libsdl2)" ] && return 0
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  local list=/etc/apt/sources.list.d/swordbow-web-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo_cmd[@]}" tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/swordbow-web-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  [ -n "$(version_of libsdl2)" ] || { echo "libs.sh: no source packages after adding deb-src entries" >&2; exit 1; }
}

ensure_source_entries
key_text="$(emcc --version | sed -n 1p)"
for s in "${sources[@]}"; do key_text+=" $s=$(version_of "$s")"; done
key=$( (echo "$key_text"; cat "$0") | sha256sum | cut -c1-16)
root=$cache/libs-$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi

log=$root/build.log
rm -rf "$root" && mkdir -p "$root/src" "$prefix/lib" "$prefix/include"
echo "libs.sh: building the libraries into $root (log: $log)" >&2
exec 3>&2 4>&1 >"$log" 2>&1
trap 'echo "libs.sh: failed; the end of $log:" >&3; tail -30 "$log" >&3' ERR

cd "$root/src"
apt-get source --download-only "${sources[@]}"
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc"; done
src() {  # the folder a source package unpacked to: NAME-UPSTREAMVERSION
  local v
  v=$(version_of "$1")
  v=${v#*:}
  echo "$root/src/$1-${v%-*}"
}

flags="-O2"
cm() {  # cm SOURCE_DIR [cmake options]: configure, build and install one CMake project
  local dir=$1 build
  shift
  build=$dir/build-web
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# zlib's CMake file does not configure under emcmake; its sources are plain C.
z=$(src zlib)
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc $flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$z/$c.c" -o "$z/$c.o"
done
emar rcs "$prefix/lib/libz.a" "$z"/*.o
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"

# SQLite from its amalgamation, which its own build makes on the host (needs tclsh).
s=$(src sqlite3)
(cd "$s" && mkdir -p host && cd host && ../configure >/dev/null && make sqlite3.c >/dev/null &&
  emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")

cm "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cm "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON
cm "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cm "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cm "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF
cm "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cm "$(src libphysfs)" -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_TEST=OFF -DPHYSFS_BUILD_DOCS=OFF
cm "$(src nlohmann-json3)" -DJSON_BuildTests=OFF
cm "$(src pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cm "$(src libzstd)/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF \
  -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF

rm -rf "$root/src"
touch "$root/done"
exec >&4 2>&3
echo "$prefix"
