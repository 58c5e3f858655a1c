#!/usr/bin/env bash
# Zooming and dragging the world map with 10,000 markers shown, offscreen: the repaint of the
# visible map at every level beside 100 %, a Ctrl+wheel step to its first frame, the frames of a
# drag and the memory of the picture's reduced copies (bench/bench_zoom.cpp says how each is
# measured). The levels run in turn within every round.
#
#   bench/zoom.sh [build-dir]     (default: the repository's build/)
#   BENCH_ROUNDS   rounds (default 11)
set -euo pipefail

SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m "${1:-$SOURCES/build}")"
cmake --build "$BUILD" --parallel 1 --target halvenna_world_files bench_zoom

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="$WORK/xdg" QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$WORK"
echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
"$BUILD/bench/bench_zoom" "${BENCH_ROUNDS:-11}"
