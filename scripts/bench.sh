#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; each prints its numbers and
# whether it met its target.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DFENVORA_TESTS=OFF -DFENVORA_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"
# Every benchmark runs, also after one misses its target; the misses are named at the end.
missed=()
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" || missed+=("$(basename "$b")")
done
if [ ${#missed[@]} -gt 0 ]; then
  echo "missed: ${missed[*]}"
  exit 1
fi
echo "every benchmark met its targets"
