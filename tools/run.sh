#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game
# (for example: ./tools/run.sh --headless --frames 3 --screenshot out.png).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target cortex

# The demo data generator runs here once it exists, filling the data folder.

exec build/src/cortex "$@"
