# Sourced by the scripts that run the game bench under callgrind: sets `bench` and `preload`,
# the library loaded first (DRAW_COSTS_PRELOAD, by default the build's cortex_valgrind_timer;
# empty for none), and stops when that library is missing.
bench=build/bench/cortex_game_bench
preload="${DRAW_COSTS_PRELOAD-$PWD/build/bench/libcortex_valgrind_timer.so}"
if [ -n "$preload" ] && [ ! -f "$preload" ]; then
  echo "$preload is missing (the default is built by: cmake --build build --target cortex_valgrind_timer)" >&2
  exit 1
fi
