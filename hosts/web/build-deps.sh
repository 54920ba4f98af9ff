#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages:
# jansson, freetype, SDL2, SDL2_image (PNG through its own stb_image),
# SDL2_mixer (OGG through its own stb_vorbis) and SDL2_ttf, as static
# WebAssembly archives installed under PREFIX. Each library is built once; a
# stamp file per library makes a second run a no-op.
#   hosts/web/build-deps.sh OUT_DIR     (OUT_DIR/src, OUT_DIR/build, OUT_DIR/prefix)
set -euo pipefail

out=$(realpath -m "${1:?usage: build-deps.sh OUT_DIR}")
jobs=${JOBS:-2}
src=$out/src
work=$out/build
prefix=$out/prefix
mkdir -p "$src" "$work" "$prefix"

log() { printf '[web deps %s] %s\n' "$(date +%T)" "$*"; }

# apt-get source needs a deb-src entry; this one mirrors the machine's own
# Debian entry, so it reaches the same archive for source packages.
ensure_deb_src() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    local binary=/etc/apt/sources.list.d/debian.sources
    local entry=/etc/apt/sources.list.d/loorush-deb-src.sources
    [ -f "$binary" ] || { echo "build-deps: no $binary to derive a deb-src entry from" >&2; exit 1; }
    if [ "$(id -u)" != 0 ]; then
        echo "build-deps: apt-get source needs a deb-src entry; as root run:" >&2
        echo "  sed 's/^Types: deb\$/Types: deb-src/' $binary > $entry && apt-get update" >&2
        exit 1
    fi
    log "adding $entry"
    sed 's/^Types: deb$/Types: deb-src/' "$binary" > "$entry"
    apt-get update -qq
}

# Unpacks Debian's source package PACKAGE (without its Debian patches'
# build) into src/PACKAGE and prints that folder.
fetch() {
    local package=$1 dir=$src/$1
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq --only-source "$package" >/dev/null)
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Configures, builds and installs one CMake project for the browser.
cmake_install() {
    local name=$1 source=$2; shift 2
    local stamp=$prefix/.built-$name
    [ -f "$stamp" ] && { log "$name: already built"; return; }
    log "$name: configuring"
    rm -rf "$work/$name"
    emcmake cmake -S "$source" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" > "$work/$name.configure.log" 2>&1 \
        || { tail -n 40 "$work/$name.configure.log" >&2; exit 1; }
    log "$name: building"
    cmake --build "$work/$name" -j "$jobs" > "$work/$name.build.log" 2>&1 \
        || { tail -n 40 "$work/$name.build.log" >&2; exit 1; }
    cmake --install "$work/$name" > "$work/$name.install.log" 2>&1 \
        || { tail -n 40 "$work/$name.install.log" >&2; exit 1; }
    touch "$stamp"
    log "$name: done"
}

ensure_deb_src

cmake_install jansson "$(fetch jansson)" \
    -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF -DJANSSON_WITHOUT_TESTS=ON

cmake_install freetype "$(fetch freetype)" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_install sdl2 "$(fetch libsdl2)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF

cmake_install sdl2_image "$(fetch libsdl2-image)" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

cmake_install sdl2_mixer "$(fetch libsdl2-mixer)" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

cmake_install sdl2_ttf "$(fetch libsdl2-ttf)" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

log "all libraries in $prefix"
