#!/usr/bin/env bash
# Reads back, with tesseract, the words of the gallery's title bars, menu cards, unlock
# tiles, profile and result pages, minigame prompts with the numbers they ask about, the
# coach's bubbles, the editor's labels and the charts' titles in each language asked for,
# against the PO texts and numbers the screens show (tools/readback/gallery.txt), and
# prints per language the share of words and, apart, of numbers read back exactly, then
# each word missed with what was read in its place:
#
#   tools/readback.sh [--no-gallery] [LANG...]     (default: en fr de es it ja)
#
# First makes the gallery's runs the list names (tools/gallery.sh, which starts its
# folder afresh); --no-gallery reads the pictures already there. READBACK_KEEP=DIR keeps
# each part of a picture as the screen shows it and as tesseract was given it.
# Japanese is reported; tesseract's reading of its small glyphs is too weak to judge.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
manifest="$here/tools/readback/gallery.txt"
gallery=1
langs=()
for a in "$@"; do
  case "$a" in
    --no-gallery) gallery=0 ;;
    en|fr|es|de|it|ja) langs+=("$a") ;;
    *) echo "usage: tools/readback.sh [--no-gallery] [LANG...] (en fr es de it ja)" >&2; exit 2 ;;
  esac
done
[ ${#langs[@]} -gt 0 ] || langs=(en fr de es it ja)
if ! command -v tesseract >/dev/null 2>&1; then
  echo "readback: tesseract is not installed (tools/setup.sh installs it)" >&2
  exit 2
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${CORTEX_JOBS:-3}" --target cortex_readback >/dev/null
if [ $gallery = 1 ]; then
  # The runs the list reads, once each.
  runs="$(sed 's/#.*//' "$manifest" | awk 'NF { f = $1 ~ /^@/ ? $2 : $1; split(f, p, "/"); print p[1] }' | sort -u | tr '\n' ' ')"
  GALLERY_RUNS="$runs" "$here/tools/gallery.sh" "${langs[@]}"
fi
keep=()
[ -z "${READBACK_KEEP:-}" ] || keep=(--keep "$READBACK_KEEP")
"$build/tools/cortex_readback" --po "$here/po" --manifest "$manifest" --shots "$build/gallery" "${keep[@]}" "${langs[@]}"
