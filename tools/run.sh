#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game
# (for example: ./tools/run.sh --headless --frames 3 --screenshot out.png).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target cortex cortex_datagen

# The demo data folder is made again whenever the generator changed since.
# A run cut short leaves no half-made folder behind.
if [ ! -d build/data ] || [ build/tools/cortex_datagen -nt build/data ]; then
  rm -rf build/data.tmp
  build/tools/cortex_datagen build/data.tmp
  rm -rf build/data
  mv build/data.tmp build/data
  touch build/data
fi

exec build/src/cortex --data build/data "$@"
