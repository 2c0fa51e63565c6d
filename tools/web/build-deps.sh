#!/bin/bash
# Builds the libraries the game links for the web (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer,
# freetype, SQLite, pugixml, utf8proc) from Debian's source packages with Debian's emscripten,
# as static libraries, into a cache folder outside the clone keyed by their versions. A
# cache that is there is reused as it is. Prints the cache folder (the install prefix) last.
#
#   tools/web/build-deps.sh [--print-prefix]
#
# --print-prefix only prints where the cache for the current versions lives (built or not).
# PNG and SVG come from SDL2_image's own stb_image and nanosvg, Ogg Vorbis from SDL2_mixer's
# stb_vorbis: libpng, zlib, libogg and libvorbis are not needed.
set -euo pipefail

jobs="${JOBS:-8}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Debian's source package of each library and a binary package built from it, whose version
# is the source's.
sources=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype sqlite3 pugixml utf8proc)
binaries=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev libsqlite3-dev
  libpugixml-dev libutf8proc-dev)

for tool in emcc emcmake emar apt-cache; do
  command -v "$tool" >/dev/null || { echo "build-deps: $tool is missing (apt-get install emscripten)" >&2; exit 1; }
done

versions=()
for i in "${!sources[@]}"; do
  v="$(apt-cache policy "${binaries[$i]}" | awk '/Candidate:/ {print $2}')"
  [ -n "$v" ] && [ "$v" != "(none)" ] || { echo "build-deps: no version known for ${binaries[$i]}" >&2; exit 1; }
  versions+=("${sources[$i]}=$v")
done
key="$( (printf '%s\n' "${versions[@]}"; emcc --version | head -1; cat "$0") | sha256sum | cut -c1-16)"
prefix="${XDG_CACHE_HOME:-$HOME/.cache}/lumbrix-web-deps/$key"
if [ "${1:-}" = "--print-prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/lumbrix-web-deps.XXXXXX")"
src_list=/etc/apt/sources.list.d/lumbrix-web-deps-src.sources
sudo_cmd=()
[ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
cleanup() {
  "${sudo_cmd[@]}" rm -f "$src_list"
  [ -n "${LUMBRIX_WEB_DEPS_KEEP:-}" ] && echo "build-deps: work folder kept: $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

echo "build-deps: fetching the Debian sources of ${versions[*]}" >&2
# The suites of the binary entries, as source entries, for as long as the fetch takes.
"${sudo_cmd[@]}" tee "$src_list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
"${sudo_cmd[@]}" apt-get update -qq >"$work/apt-update.log" 2>&1 || { cat "$work/apt-update.log" >&2; exit 1; }
mkdir -p "$work/src"
(cd "$work/src" && apt-get source -qq "${versions[@]}" >"$work/apt-source.log" 2>&1) ||
  { cat "$work/apt-source.log" >&2; exit 1; }
"${sudo_cmd[@]}" rm -f "$src_list"

srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
# Installed in place (the libraries' CMake files hold absolute paths); a build that stopped
# half way has no .complete and is started again from nothing.
stage="$prefix"
rm -rf "$stage"
mkdir -p "$stage"

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$stage"
  -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)
export PKG_CONFIG_LIBDIR="$stage/lib/pkgconfig"
export PKG_CONFIG_PATH=""

cmake_build() {  # name source-folder cmake-arguments...
  local name="$1" source="$2"
  shift 2
  local build="$work/build/$name"
  mkdir -p "$build"
  {
    emcmake cmake -S "$source" -B "$build" "${common[@]}" "$@" &&
      cmake --build "$build" -j"$jobs" &&
      cmake --install "$build"
  } >"$work/$name.log" 2>&1 || { echo "build-deps: $name failed:" >&2; tail -40 "$work/$name.log" >&2; return 1; }
  echo "build-deps: $name built" >&2
}

build_sqlite() {
  # The amalgamation is made by the source tree's own (host) tools, then compiled for the web.
  local source build="$work/build/sqlite3"
  source="$(srcdir sqlite3)"
  mkdir -p "$build"
  {
    (cd "$build" && "$source/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c) &&
      emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 &&
      emar rcs "$stage/lib/libsqlite3.a" "$build/sqlite3.o" &&
      cp "$build/sqlite3.h" "$source/src/sqlite3ext.h" "$stage/include/"
  } >"$work/sqlite3.log" 2>&1 || { echo "build-deps: sqlite3 failed:" >&2; tail -40 "$work/sqlite3.log" >&2; return 1; }
  echo "build-deps: sqlite3 built" >&2
}

# Waits for every build started, then stops when one of them failed.
wait_all() {
  local failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  pids=()
  [ "$failed" = 0 ] || exit 1
}

mkdir -p "$stage/lib" "$stage/include"
pids=()
cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF & pids+=($!)
cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & pids+=($!)
cmake_build pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF & pids+=($!)
cmake_build utf8proc "$(srcdir utf8proc)" -DUTF8PROC_ENABLE_TESTING=OFF & pids+=($!)
build_sqlite & pids+=($!)
wait_all

sdl=(-DSDL2_DIR="$stage/lib/cmake/SDL2")
pids=()
cmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF & pids+=($!)
cmake_build sdl2_image "$(srcdir libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF & pids+=($!)
cmake_build sdl2_mixer "$(srcdir libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_CMD=OFF & pids+=($!)
wait_all

printf '%s\n' "${versions[@]}" >"$stage/VERSIONS"
touch "$stage/.complete"
echo "$prefix"
