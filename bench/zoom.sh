#!/usr/bin/env bash
# Builds the zoom benchmark and runs it offscreen: the repaint of the visible world map at every
# level, a Ctrl+wheel step to its first frame, the frames of a drag, and the memory of the
# picture's reduced copies, all with 10,000 markers shown (bench/bench_zoom.cpp says how each is
# measured).
#
#   bench/zoom.sh [build-dir]        (default: the repository's build/)
#
#   BENCH_ROUNDS  rounds, the levels interleaved within each (default 11)
#   BENCH_JOBS    build jobs (default 1)
set -euo pipefail

SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m "${1:-$SOURCES/build}")"
JOBS="${BENCH_JOBS:-1}"
ROUNDS="${BENCH_ROUNDS:-11}"

if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
    cmake -S "$SOURCES" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$BUILD" --parallel "$JOBS" --target halvenna_world_files bench_zoom

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="$WORK/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
cd "$WORK"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_zoom" "$ROUNDS"
