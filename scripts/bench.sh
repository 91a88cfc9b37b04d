#!/bin/sh
# Installs what is missing, builds the benchmark program and what it starts
# (the program itself and the floor of its start), and runs it on the
# generated data set (made once in $TORVEN_BENCH_DIR, default /tmp, and
# reused while the generator and the schema are unchanged).  Prints a table
# of medians, SQLite floors, ratios and peak memory; exits 1 when a figure
# misses its target.  Extra arguments go to the program, e.g.
#   sh scripts/bench.sh --regenerate
#   sh scripts/bench.sh --show-sql --benchmark_filter=asignar
#   sh scripts/bench.sh --cold     (also the cold starts: empties the file cache)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
sh "$ROOT/scripts/setup.sh" --packages
BUILD="${TORVEN_BENCH_BUILD_DIR:-$ROOT/build-bench}"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEN_BENCHMARKS=ON >/dev/null
# The target depends on everything the benchmark starts.
cmake --build "$BUILD" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target torven_bench
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export LANG="${LANG:-C.UTF-8}"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
exec "$BUILD/bench/torven_bench" "$@"
