#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds our code
# again with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and runs every
# test there as well: a finding in our code fails the run (cmake/Sanitize.cmake).
# CORTEX_JOBS sets how many jobs build and test at once (default: one a core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="${CORTEX_JOBS:-$(nproc)}"

bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORTEX_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
