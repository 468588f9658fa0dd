#!/usr/bin/env bash
# What each draw of one bench frame costs: the game bench runs SCREEN under callgrind with
# bench/drawcosts loaded, which finishes every draw of frame FRAME at once and dumps the
# counters; prints one line per draw, most costly first: instructions, the draw (GL mode,
# vertex count, texture, blending, depth test, window box and area) and where it was drawn.
# The sum is over the frame's own total, as each draw pays for a flush of its own.
# Usage: tools/draw_costs.sh SCREEN [FRAME]   (FRAME counts from 0, default 14: after the
#   bench's 10 warm-up frames; the bench is given frames enough to reach any FRAME).
#   DRAW_COSTS_PRELOAD names the library loaded first, by default the build's
#   cortex_valgrind_timer (valgrind stops on the codec libraries' start-up timer probe on
#   some CPUs); set it empty to load none. Needs build/ built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: tools/draw_costs.sh SCREEN [FRAME]" >&2
  exit 2
fi
screen="$1"; frame="${2:-14}"
if ! [[ "$frame" =~ ^[0-9]+$ ]]; then
  echo "FRAME must be a frame number, 0 or more" >&2
  exit 2
fi
source tools/valgrind_preload.sh
# Start-up draws a few frames before the warm-up; measured frames enough that the run passes
# FRAME, at least the 10 it always ran.
measured=$((frame > 19 ? frame - 9 : 10))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O1 -g -shared -fPIC -o "$work/draw_costs.so" bench/drawcosts/draw_costs.cpp -ldl
mkdir -p "$work/data"
build/tools/cortex_datagen "$work/data" >/dev/null
DRAW_COSTS_FRAME=$frame LD_PRELOAD="$preload $work/draw_costs.so" LP_NUM_THREADS=0 SDL_VIDEODRIVER=offscreen \
  valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$work/cg.out" \
  "$bench" --child "$screen" --data "$work/data" --docs "$work/docs" --out "$work/out" --frames "$measured" --warmup 10 \
  >/dev/null 2>"$work/valgrind.log" || { tail -5 "$work/valgrind.log"; exit 1; }
if ! grep -qs '^desc: Trigger: Client Request: before swap' "$work"/cg.out.*; then
  echo "the run of $screen ended before frame $frame" >&2
  exit 1
fi
for f in "$work"/cg.out.*; do
  what=$(grep -m1 '^desc: Trigger' "$f" | sed 's/^desc: Trigger: Client Request: //')
  case "$what" in D*) ;; *) continue ;; esac
  ir=$(grep -m1 '^summary:' "$f" | awk '{print $2}')
  sites=""
  for a in ${what##* at}; do
    sites+=" < $(addr2line -f -C -e "$bench" "0x$a" | head -1 | sed -E 's/^\(anonymous namespace\):://; s/\(.*//')"
  done
  printf '%10d %s %s\n' "$ir" "${what% at*}" "$sites"
done | sort -rn
