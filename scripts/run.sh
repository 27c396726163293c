#!/usr/bin/env bash
# Sets up, builds and starts the application. Extra arguments go to vexo (e.g. --phone).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vexo
exec ./build/src/app/vexo "$@"
