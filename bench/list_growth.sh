#!/usr/bin/env bash
# The growth table of the shown list: for 1,000, 10,000, 50,000 and 100,000 locations of one
# category, the tick, one search keystroke and the close (final save), each size in a process of
# its own so that its peak resident memory is its own, and the start-up with that location.map
# beside an empty window, as interleaved pairs.
#
#   bench/list_growth.sh [build-dir]     (default: the repository's build/)
#   BENCH_SIZES   the sizes (default "1000 10000 50000 100000")
#   BENCH_RUNS    start-up pairs per size (default 10)
set -euo pipefail

SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m "${1:-$SOURCES/build}")"
SIZES="${BENCH_SIZES:-1000 10000 50000 100000}"
RUNS="${BENCH_RUNS:-10}"
cmake --build "$BUILD" --parallel 1 --target halvenna_world_files bench_start bench_list_growth

B="$BUILD/bench"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="$WORK/xdg" QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for n in $SIZES; do
    echo "== $n locations"
    (cd "$WORK" && "$B/bench_list_growth" --rounds 9 "$n") | tee "$WORK/list-$n.txt"
    mkdir "$WORK/data-$n"
    "$B/bench_list_growth" --lay-out "$WORK/data-$n" "$n"
    (cd "$WORK/data-$n" && python3 "$SOURCES/bench/pairs.py" --runs "$RUNS" --warmup 1 \
        --json "$WORK/start-$n.json" empty "$B/bench_start --empty" \
        window "$B/bench_start --window") | tee "$WORK/start-$n.txt"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$WORK" $SIZES <<'PY'
import json, re, statistics, sys
work, sizes = sys.argv[1], sys.argv[2:]
print("\n=========== growth table: medians, wall ms (CPU ms); start-up as process start..exit")
print(f"{'locations':>10} {'start-up':>16} {'/ empty':>8} {'tick':>16} {'keystroke':>16} "
      f"{'close':>16} {'peak RSS':>10}")
for n in sizes:
    text = open(f"{work}/list-{n}.txt").read()
    def step(name):
        m = re.search(rf"^\s+{name}\s+wall\s+([\d.]+) \S+\s+cpu\s+([\d.]+)", text, re.M)
        return f"{float(m.group(1)):7.1f} ({float(m.group(2)):5.1f})"
    peak = float(re.search(r"peak ([\d.]+) MiB", text).group(1))
    start = json.load(open(f"{work}/start-{n}.json"))
    w = statistics.median(r["wall_ms"] for r in start["runs"]["window"])
    c = statistics.median(r["cpu_ms"] for r in start["runs"]["window"])
    ratio = statistics.median(start["ratios"]["wall_ms"])
    print(f"{int(n):>10,} {w:7.1f} ({c:6.1f}) {ratio:8.2f} {step('tick'):>16} "
          f"{step('keystroke'):>16} {step('close'):>16} {peak:6.1f} MiB")
PY
