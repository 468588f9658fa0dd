#!/usr/bin/env bash
# Installs what the build needs and unpacks the published engine source into a
# cache outside the repository. Safe to run again: it only does what is missing.
# Usage: tools/setup.sh [--bench]
#   --bench  also install what the benchmark against the published driver needs
#            (tools/bench_published.sh); the game, the tests and CI need none of it.
set -euo pipefail

with_bench=0
for arg in "$@"; do
  case "$arg" in
    --bench) with_bench=1 ;;
    *) echo "usage: tools/setup.sh [--bench]" >&2; exit 2 ;;
  esac
done

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${CORTEX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cortex}"
engine_version="1.8.5+ds2"
engine_sha256="$(cat "$here/tools/irrlicht.sha256")"
engine_dir="$cache/irrlicht-$engine_version"

sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi

packages=(
  build-essential cmake pkg-config dpkg-dev xz-utils ccache
  # The linker: several times quicker than the default one on the big test programs.
  lld
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  zlib1g-dev libpng-dev libjpeg-dev
  liblua5.1-0-dev libgloox-dev prosody
  libgtest-dev libgmock-dev googletest
  libopenal-dev libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libssl-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra fonts-vlgothic gettext
  libcurl4-openssl-dev libsecret-1-dev
  # The gallery's online run speaks to the demo chat server as a second player.
  openssl
  # Reading the screens' words back (tools/readback.sh and its test), in the game's languages.
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-fra tesseract-ocr-deu tesseract-ocr-spa tesseract-ocr-ita tesseract-ocr-jpn
)
# The published engine's desktop driver as Debian ships it, and a virtual X display for it.
if [ $with_bench = 1 ]; then
  packages+=(libirrlicht-dev xvfb xauth valgrind)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f "$engine_dir/.unpacked" ]; then
  exit 0
fi

# The engine source comes from Debian's source package; only the upstream tarball is used.
have_src=0
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  if grep -Eq '^(deb-src|Types:.*deb-src)' "$f"; then have_src=1; fi
done
if [ $have_src = 0 ]; then
  echo "setup: adding Debian's source index"
  echo "deb-src http://deb.debian.org/debian bookworm main" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/cortex-src.list >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$cache/download"
tarball="$cache/download/irrlicht_${engine_version}.orig.tar.xz"
if [ ! -f "$tarball" ]; then
  (cd "$cache/download" && apt-get source --download-only irrlicht >/dev/null)
fi
echo "$engine_sha256  $tarball" | sha256sum -c --quiet -
rm -rf "$engine_dir.tmp"
mkdir -p "$engine_dir.tmp"
tar -xJf "$tarball" -C "$engine_dir.tmp" --strip-components=1
rm -rf "$engine_dir"
mv "$engine_dir.tmp" "$engine_dir"
touch "$engine_dir/.unpacked"
echo "setup: engine source in $engine_dir"
