#!/usr/bin/env bash
# Sets up, builds and runs every test headless, then runs them again in an AddressSanitizer +
# UndefinedBehaviorSanitizer build (VEXO_SKIP_SANITIZE=1 skips that second pass).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXO_FATAL_ASSERTS=ON >/dev/null
cmake --build build-tests
(cd build-tests && ctest --output-on-failure -j"$(nproc)")

if [ "${VEXO_SKIP_SANITIZE:-0}" != "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXO_FATAL_ASSERTS=ON \
        -DVEXO_SANITIZE=ON -DVEXO_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
  (cd build-asan && ctest --output-on-failure -j"$(nproc)")
fi
