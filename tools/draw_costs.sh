#!/usr/bin/env bash
# What each draw of one bench frame costs: the game bench runs SCREEN under callgrind with
# bench/drawcosts loaded, which finishes every draw of frame FRAME at once and dumps the
# counters; prints one line per draw, most costly first: instructions, the draw (GL mode,
# vertex count, texture, blending, depth test, window box and area) and where it was drawn.
# The sum is over the frame's own total, as each draw pays for a flush of its own.
# Usage: tools/draw_costs.sh SCREEN [FRAME]   (FRAME counts from 0, default 14: after the
#   bench's 10 warm-up frames). DRAW_COSTS_PRELOAD names a library to load first (where
#   valgrind stops at instructions of the CPU it does not know). Needs build/ built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
screen="$1"; frame="${2:-14}"
bench=build/bench/cortex_game_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O1 -g -shared -fPIC -o "$work/draw_costs.so" bench/drawcosts/draw_costs.cpp -ldl
mkdir -p "$work/data"
build/tools/cortex_datagen "$work/data" >/dev/null
DRAW_COSTS_FRAME=$frame LD_PRELOAD="${DRAW_COSTS_PRELOAD:-} $work/draw_costs.so" LP_NUM_THREADS=0 SDL_VIDEODRIVER=offscreen \
  valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$work/cg.out" \
  "$bench" --child "$screen" --data "$work/data" --docs "$work/docs" --out "$work/out" --frames 10 --warmup 10 \
  >/dev/null 2>"$work/valgrind.log" || { tail -5 "$work/valgrind.log"; exit 1; }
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
