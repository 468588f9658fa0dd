#!/usr/bin/env bash
# The driver benchmark's scenes drawn by our OpenGL ES driver (headless) and by the published
# engine's desktop OpenGL driver (Debian's libirrlicht, in an Xvfb window), one run each, and
# each scene's ratio (published time over ours). Exits with 1 when a scene is under 1.5x.
# Installs what the benchmark needs (tools/setup.sh --bench) and builds both programs.
# Usage: tools/bench_published.sh [frames]   (default 300; CORTEX_JOBS sets the build jobs)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

frames="${1:-300}"
jobs="${CORTEX_JOBS:-$(nproc)}"

bash tools/setup.sh --bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target cortex_driver_bench >/dev/null
# A project of its own: none of the game's headers or definitions reach it.
cmake -S bench/published -B build/bench-published -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/bench-published -j"$jobs" >/dev/null

# One rasteriser thread each, as the game draws, unless the caller chose otherwise.
export LP_NUM_THREADS="${LP_NUM_THREADS:-1}"
ours="$(build/bench/cortex_driver_bench "$frames")"
published="$(xvfb-run -a -s "-screen 0 640x640x24" build/bench-published/cortex_published_bench "$frames")"

scenes=("2-D sprites (400, 4 sheets)" "3-D meshes (200 cubes)" "camera scene, culling on" "camera scene, culling off")

# The median of a scene's line; our driver writes its extension names without a line break,
# so the label may follow other text on its line.
median() {
  awk -v label="$2" '{ i = index($0, label); if (i) { s = substr($0, i + length(label));
    if (match(s, /median CPU +[0-9.]+/)) { n = substr(s, RSTART, RLENGTH); sub(/median CPU +/, "", n); print n; exit } } }' <<<"$1"
}

show() {
  for s in "${scenes[@]}"; do
    awk -v label="$s" '{ i = index($0, label); if (i) print substr($0, i); else if (seen && /nodes drawn/) print; seen = i > 0 }' <<<"$1"
  done
}

echo "LP_NUM_THREADS=$LP_NUM_THREADS, $frames frames per scene after 10 warm-up frames; medians of process CPU per frame"
echo
echo "ours (OpenGL ES driver, headless):"
show "$ours"
echo
echo "published (desktop OpenGL driver, Xvfb; buffer swap not timed):"
show "$published"
echo
printf '%-30s %14s %10s %8s\n' "scene" "published GL" "ours" "ratio"
status=0
for s in "${scenes[@]}"; do
  p="$(median "$published" "$s")"
  o="$(median "$ours" "$s")"
  if [ -z "$p" ] || [ -z "$o" ]; then
    printf '%-30s %14s %10s %8s\n' "$s" "${p:--}" "${o:--}" "-"
    status=1
    continue
  fi
  ratio="$(awk -v p="$p" -v o="$o" 'BEGIN { printf "%.1f", (o > 0 ? p / o : 0) }')"
  printf '%-30s %11.1f ms %7.1f ms %7sx\n' "$s" "$p" "$o" "$ratio"
  if awk -v r="$ratio" 'BEGIN { exit !(r < 1.5) }'; then status=1; fi
done
echo
if [ $status = 0 ]; then
  echo "every scene at least 1.5x the published driver"
else
  echo "a scene is under 1.5x the published driver (or did not run)"
fi
exit $status
