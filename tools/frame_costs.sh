#!/usr/bin/env bash
# Instructions per frame of bench screens, counted by callgrind: repeatable on a busy machine,
# where times are not. Each screen runs as the game bench runs it (10 warm-up frames, then
# 30), with the counters dumped after every swap; prints the median, least and most of the
# last 20 frames (the rasteriser in the game's thread, the swap included) and, when the empty
# screen is among them, each median over the empty screen's.
# Usage: tools/frame_costs.sh SCREEN...   (e.g. empty mainmenu online:trophies)
#   Screens run three at a time. DRAW_COSTS_PRELOAD names the library loaded first, as for
#   tools/draw_costs.sh. Needs valgrind and build/ built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ $# -lt 1 ]; then
  echo "usage: tools/frame_costs.sh SCREEN..." >&2
  exit 2
fi
source tools/valgrind_preload.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O1 -g -shared -fPIC -o "$work/frame_costs.so" bench/drawcosts/frame_costs.cpp -ldl
mkdir -p "$work/data"
build/tools/cortex_datagen "$work/data" >/dev/null
count() {
  local screen="$1" dir="$work/run.$2"
  mkdir -p "$dir"
  LD_PRELOAD="$preload $work/frame_costs.so" LP_NUM_THREADS=0 SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true \
    valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$dir/cg.out" \
    "$bench" --child "$screen" --data "$work/data" --docs "$dir/docs" --out "$dir/out" --frames 30 --warmup 10 \
    >/dev/null 2>"$dir/valgrind.log" || { echo "$screen: the run failed: $(tail -1 "$dir/valgrind.log")" >"$dir/line"; return; }
  # Parts are numbered from 1 in the order written; the last is the exit's.
  local n
  n=$(find "$dir" -name 'cg.out.*' | wc -l)
  for ((i = n - 20; i < n; ++i)); do
    awk '/^summary:/ { print $2; exit }' "$dir/cg.out.$i"
  done | sort -n | awk -v s="$screen" '{ v[NR] = $1 } END { printf "%s %d %d %d\n", s, v[int((NR + 1) / 2)], v[1], v[NR] }' >"$dir/line"
}
i=0
for screen in "$@"; do
  count "$screen" "$i" &
  i=$((i + 1))
  if ((i % 3 == 0)); then wait; fi
done
wait
printf '%-20s %14s %14s %14s %9s\n' screen "median" "least" "most" "/empty"
for ((k = 0; k < i; ++k)); do cat "$work/run.$k/line"; done | awk '
  { line[NR] = $0; if ($1 == "empty" && $2 ~ /^[0-9]+$/) empty = $2 }
  END {
    for (k = 1; k <= NR; ++k) {
      split(line[k], f, " ")
      if (f[2] !~ /^[0-9]+$/) { print line[k]; continue }
      printf "%-20s %14d %14d %14d %9s\n", f[1], f[2], f[3], f[4], empty ? sprintf("%.2f", f[2] / empty) : "-"
    }
  }'
