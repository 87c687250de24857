#!/usr/bin/env bash
# Installs what is missing, builds Fenvora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFENVORA_TESTS=OFF -DFENVORA_BENCH=OFF >/dev/null
cmake --build build --target fenvora -j"$(nproc)"
exec ./build/fenvora "$@"
