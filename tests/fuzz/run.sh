#!/usr/bin/env bash
# Builds the fuzz targets with clang (tests/fuzz/project) and runs each for a few seconds.
#   run.sh <source root> <build folder> [seconds per target] [targets...]
# Without targets every one runs (every tests/fuzz/fuzz_*.cpp). From `make test` it runs briefly; by hand, give it more time,
# e.g. 600. Exit 77: skipped.
set -euo pipefail
src=$1
out=$2
secs=${3:-3}
shift $(( $# < 3 ? $# : 3 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$src"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "fuzz: clang++ not found; skipping the fuzz targets"
  exit 77
fi
mkdir -p "$out"
if [ ! -f "$out/build.ninja" ]; then
  cmake -S "$src/tests/fuzz/project" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
fi
cmake --build "$out" -j 3 > "$out/build.log" 2>&1 || { tail -n 40 "$out/build.log"; exit 1; }
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  cp -n "$src/tests/fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null || true
  echo "fuzz: $target for ${secs}s"
  "$out/$target" -max_total_time="$secs" -max_len=4096 -rss_limit_mb=2048 -timeout=10 \
    "$corpus" > "$out/$target.log" 2>&1 || { tail -n 60 "$out/$target.log"; exit 1; }
  grep -E "^(Done|#[0-9]+.*DONE)" "$out/$target.log" | tail -n 1 || true
done
