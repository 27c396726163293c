#!/usr/bin/env bash
# Sets up, builds and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXO_FATAL_ASSERTS=ON >/dev/null
cmake --build build-tests
export QT_QPA_PLATFORM=offscreen
cd build-tests && ctest --output-on-failure -j"$(nproc)"
