#!/usr/bin/env bash
# Start-up and memory of the program beside an empty Qt window, as interleaved A/B pairs
# (bench/pairs.py).
# The program as installed (build/halvenna-map), from exec to the first frame of its map, against a
# plain Qt window that links only Qt (bench_empty_window); a preload (bench_first_paint) ends
# either at its first frame:
#   0. offscreen, under Xvfb, with the second core busy, and on one core.
# The program's own main built into the benchmark (bench_start) against an empty window built the
# same way, offscreen:
#   1. start-up to the first painted frame: wall and CPU time, both cores free to use;
#   2. the same with the second core kept busy by a spinning process;
#   3. the same with both commands held to one core (taskset);
#   4. peak memory with the whole world picture decoded (bench_memory world);
#   5. peak memory after visiting all fourteen maps (bench_memory maps).
# Memory is judged against the empty window's peak plus the world picture as Qt holds a photograph
# (3248 x 2633 x 4 bytes; also the largest picture), and against a real process that is just that:
# the empty window showing the world picture, decoded by the program's decoder into a QImage of
# Format_RGB32 (bench_start --picture). The program itself holds its maps at 3 bytes a pixel.
#
#   bench/start.sh [build-dir]     BENCH_RUNS pairs per comparison (default 30);
#                                  BENCH_INSTALLED_ONLY=1 runs part 0 alone
set -euo pipefail

SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m "${1:-$SOURCES/build}")"
RUNS="${BENCH_RUNS:-30}"
PAIRS="${BENCH_PAIRS:-$SOURCES/bench/pairs.py}"

cmake --build "$BUILD" --parallel 1 --target halvenna_world_files halvenna-map bench_start \
    bench_memory bench_first_paint bench_empty_window

B="$BUILD/bench"
echo "CPU: $(lscpu | sed -n 's/^Model name: *//p')"
WORK="$(mktemp -d)"
SPIN=""
cleanup() {
    [[ -n "$SPIN" ]] && kill "$SPIN" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir "$WORK/data"
cp "$BUILD/data/location.map" "$BUILD"/data/icons/ikona-*.bmp "$WORK/data/"
cd "$WORK/data"
export XDG_RUNTIME_DIR="$WORK/xdg" QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"

pairs() { # name, command A, command B
    echo "-- $1"
    python3 "$PAIRS" --runs "$RUNS" --warmup 3 --json "$WORK/$1.json" empty "$2" window "$3"
}

installed() { # name, then an optional command prefix (taskset ...)
    local name="$1"
    shift
    echo "-- installed-$name"
    python3 "$PAIRS" --runs "$RUNS" --warmup 3 --json "$WORK/installed-$name.json" \
        --env "LD_PRELOAD=$B/libbench_first_paint.so" \
        floor "$* $B/bench_empty_window" program "$* $BUILD/halvenna-map"
}
export WORK RUNS B PAIRS BUILD
installed offscreen
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
    bash -c "$(declare -f installed); installed xvfb"
taskset -c 1 bash -c 'while :; do :; done' &
SPIN=$!
installed second-core-busy
kill "$SPIN"
SPIN=""
installed one-core taskset -c 0
installed_summary() {
    python3 - "$WORK" <<'PY'
import json, statistics, sys
work = sys.argv[1]
def spread(v):
    v = sorted(v)
    q = statistics.quantiles(v, n=4, method="inclusive")
    return f"{statistics.median(v):5.2f} ({q[0]:.2f}..{q[2]:.2f}, {v[0]:.2f}..{v[-1]:.2f})"
print("\n=== the installed program against a plain Qt window: median of the pairs' ratios "
      "(p25..p75, min..max); target")
for name, target in (("offscreen", 1.5), ("xvfb", 1.5), ("second-core-busy", 1.6),
                     ("one-core", 1.6)):
    d = json.load(open(f"{work}/installed-{name}.json"))
    print(f"{name:18} wall {spread(d['ratios']['wall_ms'])} <= {target}   "
          f"cpu {spread(d['ratios']['cpu_ms'])}   load {d['load_before'][0]:.1f}")
PY
}
if [[ -n "${BENCH_INSTALLED_ONLY:-}" ]]; then
    installed_summary
    exit 0
fi

pairs start "$B/bench_start --empty" "$B/bench_start --window"
taskset -c 1 bash -c 'while :; do :; done' &
SPIN=$!
pairs second-core-busy "$B/bench_start --empty" "$B/bench_start --window"
kill "$SPIN"
SPIN=""
pairs one-core "taskset -c 0 $B/bench_start --empty" "taskset -c 0 $B/bench_start --window"
pairs memory-world "$B/bench_start --empty" "$B/bench_memory world"
pairs memory-maps "$B/bench_start --empty" "$B/bench_memory maps"
pairs memory-world-picture "$B/bench_start --picture" "$B/bench_memory world"
pairs memory-maps-picture "$B/bench_start --picture" "$B/bench_memory maps"

python3 - "$WORK" <<'PY'
import json, statistics, sys
work = sys.argv[1]
world = 3248 * 2633 * 4 / 2**20  # MiB

def spread(v):
    v = sorted(v)
    q = statistics.quantiles(v, n=4, method="inclusive")
    return f"{statistics.median(v):5.2f} ({q[0]:.2f}..{q[2]:.2f}, {v[0]:.2f}..{v[-1]:.2f})"

print("\n=== summary: median of the pairs' ratios (p25..p75, min..max); target")
for name, target in (("start", 1.5), ("second-core-busy", 1.6), ("one-core", 1.6)):
    d = json.load(open(f"{work}/{name}.json"))
    print(f"{name:18} wall {spread(d['ratios']['wall_ms'])} <= {target}   "
          f"cpu {spread(d['ratios']['cpu_ms'])} <= 2.0   load {d['load_before'][0]:.1f}")
for name, target in (("memory-world", 1.15), ("memory-maps", 1.2)):
    d = json.load(open(f"{work}/{name}.json"))
    r = [w["maxrss_mib"] / (e["maxrss_mib"] + world)
         for e, w in zip(d["runs"]["empty"], d["runs"]["window"])]
    print(f"{name:18} max RSS / (empty + world picture) {spread(r)} <= {target}   "
          f"load {d['load_before'][0]:.1f}")
    d = json.load(open(f"{work}/{name}-picture.json"))
    print(f"{name:18} max RSS / (empty window showing the world) "
          f"{spread(d['ratios']['maxrss_mib'])} <= {target}   load {d['load_before'][0]:.1f}")
PY
installed_summary
