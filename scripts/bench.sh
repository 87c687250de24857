#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; each prints its numbers and
# whether it met its targets.
#   scripts/bench.sh [--1m] [NAME...]
#   --1m   also the runs at 1,000,000 rows (start-up and reports; minutes each)
#   --1m-only  only those
#   FENVORA_BENCH_N=100000  (environment) only that number of rows
#   NAME   only these benchmarks (bench_startup, startup, ...); all by default
# The start-up is compared with HomeBank on an Xvfb display: both are
# installed here, not with the test build's packages.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
bench_packages=(homebank xvfb)
missing=()
for p in "${bench_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

names=()
for a in "$@"; do
  case "$a" in
    --1m) export FENVORA_BENCH_1M=1 ;;
    --1m-only) export FENVORA_BENCH_1M=only ;;
    *) names+=("bench_${a#bench_}") ;;
  esac
done

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DFENVORA_TESTS=OFF -DFENVORA_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build-bench -j"$(nproc)"
if [ ${#names[@]} -eq 0 ]; then
  for b in build-bench/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] && names+=("$(basename "$b")")
  done
fi
# Every benchmark runs, also after one misses its target; the misses are named at the end.
missed=()
for name in "${names[@]}"; do
  b=build-bench/bench/$name
  [ -f "$b" ] && [ -x "$b" ] || { echo "no benchmark $name"; missed+=("$name"); continue; }
  echo "== $name"
  QT_QPA_PLATFORM=offscreen "$b" || missed+=("$name")
done
if [ ${#missed[@]} -gt 0 ]; then
  echo "missed: ${missed[*]}"
  exit 1
fi
echo "every benchmark met its targets"
