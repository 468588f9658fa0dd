#!/usr/bin/env bash
# The driver benchmark's scenes drawn by our OpenGL ES driver (headless) and by the published
# engine's desktop OpenGL driver (Debian's libirrlicht, in an Xvfb window), and each scene's
# ratio (published cost over ours). Exits with 1 when a scene is under 1.5x on equal terms.
# Installs what the benchmark needs (tools/setup.sh --bench) and builds both programs.
#
# The game keeps freed heap memory between frames (mallopt in src/Platform/GLView.cpp); the
# published program runs with glibc's defaults, which hand Mesa's per-frame memory back to the
# kernel after every frame. Both are printed: the published program as shipped, and with the
# same allocator settings given through GLIBC_TUNABLES (its code untouched). Only the second is
# a like-for-like comparison and decides the exit status.
#
# Usage: tools/bench_published.sh [--instructions] [frames]
#   default: median process CPU time per frame over `frames` frames (default 300). A single
#   run of either program can be a third off its usual time on a shared host, so the programs
#   take turns over CORTEX_BENCH_ROUNDS rounds (default 3) and each scene's ratio is that of
#   the medians over the rounds; each round's own ratio is printed beside it. Both programs
#   run on the same one CPU (taskset, where the machine allows it): left to the scheduler,
#   the published program (which waits on the X server in every frame) took up to a third
#   longer in some runs than in others, which is no cost of its driver.
#   --instructions: instructions per frame under callgrind instead (repeatable on a loaded
#   machine): each program runs twice, with `frames` (default 20) and twice as many, and the
#   difference of each scene's count is divided by the extra frames, so start-up, scene
#   set-up and warm-up cancel. The buffer swap is left out on both sides, as in the timing.
#   Timing on a busy machine (a load average over half the cores, before or after the rounds)
#   says little: the instruction counts are then taken too and decide the exit status.
# CORTEX_JOBS sets the build jobs. One run at a time per tree: a second waits for the first,
# whose build and programs it would otherwise overwrite under it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mkdir -p build
exec 9>build/.bench_published.lock
if ! flock -n 9; then
  echo "waiting for the other tools/bench_published.sh run in this tree" >&2
  flock 9
fi

mode=time
if [ "${1:-}" = "--instructions" ]; then
  mode=instructions
  shift
fi
if [ $mode = time ]; then frames="${1:-300}"; else frames="${1:-20}"; fi
# Frames of the shorter callgrind run (a timed run on a busy machine counts with 20).
if [ $mode = time ]; then count_frames=20; else count_frames="$frames"; fi
jobs="${CORTEX_JOBS:-$(nproc)}"

bash tools/setup.sh --bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target cortex_driver_bench cortex_valgrind_timer >/dev/null
# A project of its own: none of the game's headers or definitions reach it.
cmake -S bench/published -B build/bench-published -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/bench-published -j"$jobs" >/dev/null

# What the game's mallopt calls set: keep up to 32 MB freed, map blocks of 128 KB or more.
equal_tunables="glibc.malloc.trim_threshold=33554432:glibc.malloc.mmap_threshold=131072"

scenes=("2-D sprites (400, 4 sheets)" "3-D meshes (200 cubes)" "camera scene, culling on" "camera scene, culling off")

# The rasteriser in the drawing thread, as the game draws, unless the caller chose otherwise;
# under callgrind always, so that its work is counted with the frame.
if [ $mode = time ]; then
  export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
else
  export LP_NUM_THREADS=0
fi

xvfb=(xvfb-run -a -s "-screen 0 640x640x24")

# Instructions per frame of each scene, one line per scene in the order of `scenes`. Each
# program runs with `frames` and with twice as many; callgrind writes a part after every printf,
# and a scene ends with the printf of its line, so the parts that grew are the scenes, in order.
# The swap (the function named by $1) is taken out of each part as the timing leaves it out.
# No shader cache: both runs must compile the same shaders in the same frames. Names are
# written out in every part: compressed, a part names a function only by a number another
# part defines, and the swap would not be found in it. The search reads the listing to its
# end: stopping early would break the pipe, and under pipefail end the count with no result.
# The codec libraries' start-up timer probe, which valgrind stops on with some CPUs, is
# stood in for (bench/drawcosts/timer_resolution.cpp); no frame reaches it.
timer_standin="$PWD/build/bench/libcortex_valgrind_timer.so"
count() {
  local swap="$1"; shift
  local dir
  dir="$(mktemp -d)"
  local n
  for n in "$count_frames" $((2 * count_frames)); do
    LD_PRELOAD="$timer_standin" LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true valgrind --tool=callgrind --dump-after=printf --compress-strings=no \
      --callgrind-out-file="$dir/cg.$n" "$@" "$n" >"$dir/log.$n" 2>&1
  done
  local k f total s
  for n in "$count_frames" $((2 * count_frames)); do
    for f in "$dir/cg.$n".*; do
      total="$(awk '/^totals:/ { print $2 }' "$f")"
      s="$(callgrind_annotate --inclusive=yes "$f" 2>/dev/null | awk -v swap="$swap" \
        '!found && index($0, swap) && /\[/ { v = $1; gsub(/,/, "", v); print v; found = 1 }')"
      echo "$n ${f##*.} $((total - ${s:-0}))"
    done
  done | awk -v frames="$count_frames" '
    { cost[$1, $2] = $3; if ($2 > parts) parts = $2 }
    END {
      for (k = 1; k <= parts; ++k) {
        d = cost[2 * frames, k] - cost[frames, k]
        if (d > 1000 * frames) printf "%.0f\n", d / frames
      }
    }'
  rm -rf "$dir"
}

# Prints the table of instructions per frame; returns 1 when a scene is under 1.5x or did not run.
instruction_ratios() {
  echo "instructions per frame under callgrind (LP_NUM_THREADS=0, no shader cache, buffer swap left out),"
  echo "from runs of $count_frames and $((2 * count_frames)) frames; both programs with GLIBC_TUNABLES=$equal_tunables"
  mapfile -t ours < <(GLIBC_TUNABLES="$equal_tunables" count "presentFrame(" build/bench/cortex_driver_bench)
  Xvfb_display=":$((100 + RANDOM % 800))"
  Xvfb "$Xvfb_display" -screen 0 640x640x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  sleep 2
  mapfile -t published < <(DISPLAY="$Xvfb_display" GLIBC_TUNABLES="$equal_tunables" \
    count "COpenGLDriver::endScene()" build/bench-published/cortex_published_bench)
  printf '%-30s %14s %14s %8s\n' "scene" "published GL" "ours" "ratio"
  local status=0 i p o ratio
  for i in "${!scenes[@]}"; do
    p="${published[$i]:-}"
    o="${ours[$i]:-}"
    if [ -z "$p" ] || [ -z "$o" ]; then
      printf '%-30s %14s %14s %8s\n' "${scenes[$i]}" "${p:--}" "${o:--}" "-"
      status=1
      continue
    fi
    ratio="$(awk -v p="$p" -v o="$o" 'BEGIN { printf "%.2f", p / o }')"
    printf '%-30s %14s %14s %7sx\n' "${scenes[$i]}" "$p" "$o" "$ratio"
    if awk -v r="$ratio" 'BEGIN { exit !(r < 1.5) }'; then status=1; fi
  done
  kill $xvfb_pid 2>/dev/null || true
  return $status
}

if [ $mode = instructions ]; then
  instruction_ratios && exit 0 || exit 1
fi

rounds="${CORTEX_BENCH_ROUNDS:-3}"
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "CORTEX_BENCH_ROUNDS must be a whole number of rounds, 1 or more" >&2
  exit 2
fi
pin=()
cpu=$(($(nproc) - 1))
if command -v taskset >/dev/null && taskset -c "$cpu" true 2>/dev/null; then
  pin=(taskset -c "$cpu")
fi

# The 1-minute load average, as uptime prints it.
load1() { awk '{ print $1 }' /proc/loadavg; }
load_before="$(load1)"
ours_runs=()
equal_runs=()
for ((r = 0; r < rounds; ++r)); do
  ours_runs+=("$("${pin[@]}" build/bench/cortex_driver_bench "$frames")")
  equal_runs+=("$(GLIBC_TUNABLES="$equal_tunables" "${xvfb[@]}" "${pin[@]}" build/bench-published/cortex_published_bench "$frames")")
done
shipped="$("${xvfb[@]}" "${pin[@]}" build/bench-published/cortex_published_bench "$frames")"
load_after="$(load1)"
# Busy: more runnable work than half the cores, before or after the rounds. Then the pinned
# CPU is shared often enough to move single rounds by a third (one fell to 1.27x while the
# medians passed).
cores="$(nproc)"
busy="$(awk -v a="$load_before" -v b="$load_after" -v n="$cores" 'BEGIN { print (a > n / 2 || b > n / 2) ? 1 : 0 }')"

# The median of a scene's line; our driver writes its extension names without a line break,
# so the label may follow other text on its line.
median() {
  awk -v label="$2" '{ i = index($0, label); if (i) { s = substr($0, i + length(label));
    if (match(s, /median CPU +[0-9.]+/)) { n = substr(s, RSTART, RLENGTH); sub(/median CPU +/, "", n); print n; exit } } }' <<<"$1"
}

# The middle of the numbers given (the mean of the two middle ones for an even count); empty
# when one is missing.
middle() {
  local v
  for v in "$@"; do [ -n "$v" ] || return 0; done
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

show() {
  for s in "${scenes[@]}"; do
    awk -v label="$s" '{ i = index($0, label); if (i) print substr($0, i); else if (seen && /nodes drawn/) print; seen = i > 0 }' <<<"$1"
  done
}

# Prints the ratio table against published runs given after the separator "--" (ours before
# it); returns 1 when a scene is under 1.5x or did not run.
ratios() {
  local mine=() theirs=() status=0 s p o ratio each i
  while [ "$1" != "--" ]; do mine+=("$1"); shift; done
  shift
  theirs=("$@")
  printf '%-30s %14s %10s %8s   %s\n' "scene" "published GL" "ours" "ratio" "each round"
  for s in "${scenes[@]}"; do
    local ps=() os=()
    for i in "${!theirs[@]}"; do ps+=("$(median "${theirs[$i]}" "$s")"); done
    for i in "${!mine[@]}"; do os+=("$(median "${mine[$i]}" "$s")"); done
    p="$(middle "${ps[@]}")"
    o="$(middle "${os[@]}")"
    if [ -z "$p" ] || [ -z "$o" ]; then
      printf '%-30s %14s %10s %8s\n' "$s" "${p:--}" "${o:--}" "-"
      status=1
      continue
    fi
    ratio="$(awk -v p="$p" -v o="$o" 'BEGIN { printf "%.2f", (o > 0 ? p / o : 0) }')"
    each=""
    if [ ${#ps[@]} -eq ${#os[@]} ] && [ ${#os[@]} -gt 1 ]; then
      for i in "${!os[@]}"; do
        each+="$(awk -v p="${ps[$i]}" -v o="${os[$i]}" 'BEGIN { printf "%.2f", (o > 0 ? p / o : 0) }') "
      done
    fi
    printf '%-30s %11.2f ms %7.2f ms %7sx   %s\n' "$s" "$p" "$o" "$ratio" "$each"
    # the exact ratio decides, not the printed one: 1.496 is under 1.5
    if awk -v p="$p" -v o="$o" 'BEGIN { exit !(o <= 0 || p / o < 1.5) }'; then status=1; fi
  done
  return $status
}

echo "LP_NUM_THREADS=$LP_NUM_THREADS, $frames frames per scene after 10 warm-up frames; medians of process CPU per frame"
if [ ${#pin[@]} -gt 0 ]; then
  echo "both programs on CPU $cpu; $rounds round(s), each our program then the published one with equal settings"
else
  echo "programs not pinned to a CPU (taskset unavailable); $rounds round(s), each our program then the published one with equal settings"
fi
echo
echo "ours (OpenGL ES driver, headless), first round:"
show "${ours_runs[0]}"
echo
echo "published (desktop OpenGL driver, Xvfb; buffer swap not timed), as shipped, one run:"
show "$shipped"
echo
echo "published, with the game's allocator settings (GLIBC_TUNABLES=$equal_tunables), first round:"
show "${equal_runs[0]}"
echo
echo "ratios against the published program as shipped (glibc's default allocator settings):"
ratios "${ours_runs[@]}" -- "$shipped" || true
echo
echo "ratios on equal terms (both with the game's allocator settings), medians over $rounds round(s);"
echo "load average (1 min) $load_before before the rounds, $load_after after, on $cores cores:"
status=0
ratios "${ours_runs[@]}" -- "${equal_runs[@]}" || status=1
echo
if [ "$busy" = 1 ]; then
  echo "the machine is busy (load over $cores / 2): the times above are indicative, the instruction counts decide"
  echo
  status=0
  instruction_ratios || status=1
  echo
  if [ $status = 0 ]; then
    echo "counted on equal terms, every scene at least 1.5x the published driver"
  else
    echo "counted on equal terms, a scene is under 1.5x the published driver (or did not run)"
  fi
  exit $status
fi
if [ $status = 0 ]; then
  echo "on equal terms, every scene at least 1.5x the published driver"
else
  echo "on equal terms, a scene is under 1.5x the published driver (or did not run)"
fi
exit $status
