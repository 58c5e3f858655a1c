#!/usr/bin/env bash
# Builds the window benchmarks and runs them, then prints a summary table.
#
#   bench/ui.sh [build-dir]        (default: the repository's build/)
#
# Needs xvfb-run, taskset and python3. The machine is noisy, so every comparison is made side by
# side in one run: the start-up runs as interleaved pairs (bench/pairs.py: empty window, program,
# program, empty window, ...) and each ratio is printed as the median of the pairs' ratios with
# its spread (p25..p75, min..max); the load average is printed before and after each part.
#   BENCH_RUNS    pairs per start-up comparison (default 30)
#   BENCH_JOBS    build jobs (default 1)
set -euo pipefail

SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m "${1:-$SOURCES/build}")"
JOBS="${BENCH_JOBS:-1}"
RUNS="${BENCH_RUNS:-30}"

if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
    cmake -S "$SOURCES" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$BUILD" --parallel "$JOBS" \
    --target halvenna_world_files bench_start bench_maps bench_scroll bench_list_growth

B="$BUILD/bench"
PAIRS="$SOURCES/bench/pairs.py"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The folder the program starts in: the standard location.map and the icons beside it.
mkdir "$WORK/data"
cp "$BUILD/data/location.map" "$BUILD"/data/icons/ikona-*.bmp "$WORK/data/"
cd "$WORK/data"
export XDG_RUNTIME_DIR="$WORK/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

load() { echo "   load average: $(cut -d' ' -f1-3 /proc/loadavg)"; }

echo "== 1. start-up to the first painted frame, and peak memory ($RUNS interleaved pairs)"
start() { # name, then an optional command prefix (taskset ...)
    local name="$1" log="$WORK/start-$1.log"
    shift
    rm -f "$log"
    echo "-- $name"
    python3 "$PAIRS" --runs "$RUNS" --warmup 3 --json "$WORK/start-$name.json" \
        --env "HALVENNA_START_LOG=$log" \
        empty "$* $B/bench_start --empty" window "$* $B/bench_start --window"
}
export WORK RUNS B PAIRS
QT_QPA_PLATFORM=offscreen start offscreen
# Both commands held to one core: the program's early workers then compete with its main thread,
# as they do when the other core is busy.
QT_QPA_PLATFORM=offscreen start one-core taskset -c 0
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
    bash -c "$(declare -f start); start xvfb"

echo "== 2. switching maps (offscreen)"
load
QT_QPA_PLATFORM=offscreen "$B/bench_maps" 11 | tee "$WORK/maps.txt"
load

echo "== 3. scrolling with 10,000 markers (offscreen)"
load
QT_QPA_PLATFORM=offscreen "$B/bench_scroll" 15 | tee "$WORK/scrolling.txt"
load

echo "== 5. the shown list with 10,000 and 50,000 locations, interleaved (offscreen)"
QT_QPA_PLATFORM=offscreen "$B/bench_list_growth" --rounds 11 10000 50000 | tee "$WORK/list.txt"

python3 - "$WORK" "$RUNS" <<'PY'
import json, statistics, sys, re
work, runs = sys.argv[1], int(sys.argv[2])
med = statistics.median

def spread(v):
    v = sorted(v)
    q = statistics.quantiles(v, n=4, method="inclusive") if len(v) > 1 else [v[0]] * 3
    return f"{med(v):6.2f}  ({q[0]:.2f}..{q[2]:.2f}, {v[0]:.2f}..{v[-1]:.2f})"

print("\n================ summary: medians of interleaved pairs' ratios ================")
print("ratio (p25..p75, min..max), then the target")

def row(name, ratios, target):
    m = med(ratios)
    print(f"{name:46} {spread(ratios):34} <={target:.2f}  {'yes' if m <= target else 'NO'}")

def log(name):
    rows = {"empty": [], "window": []}
    for line in open(f"{work}/start-{name}.log"):
        mode, *vals = line.split()
        rows[mode].append([float(v) for v in vals])
    return {m: v[-runs:] for m, v in rows.items()}  # warm-up runs left out; k-th = k-th pair

world = 3248 * 2633 * 4 / 1024 / 1024  # MiB of decoded world picture
for name, target in (("offscreen", 1.5), ("one-core", 1.6), ("xvfb", 1.5)):
    res = json.load(open(f"{work}/start-{name}.json"))
    lb, la = res["load_before"], res["load_after"]
    print(f"-- {name}: load average {lb[0]:.2f} before, {la[0]:.2f} after")
    row(f"1. process start..exit, {name}", res["ratios"]["wall_ms"], target)
    row(f"1. CPU time, {name}", res["ratios"]["cpu_ms"], 2.0)
    lg = log(name)
    row(f"1. main()..first paint, {name}",
        [w[0] / e[0] for w, e in zip(lg["window"], lg["empty"])], target)
    for m in ("window", "empty"):
        app, win, show = (med(x[i] for x in lg[m]) for i in (3, 4, 5))
        paint = med(x[0] for x in lg[m])
        print(f"   {m:6} phases from main(): application {app:6.1f}  window made {win:6.1f}  "
              f"shown {show:6.1f}  painted {paint:6.1f} ms")
    runs_ = res["runs"]
    row(f"4. max RSS / (empty + world picture), {name}",
        [w["maxrss_mib"] / (e["maxrss_mib"] + world)
         for w, e in zip(runs_["window"], runs_["empty"])], 1.15)
print(f"   (reference: empty window + 3248 x 2633 x 4 B = {world:.1f} MiB of world picture)")

for line in open(f"{work}/maps.txt"):
    if line.startswith("maps within target"):
        print("2. switch and its repaint <= 1.2 x decode + 5 ms: "
              f"{line.split(':')[1].strip()} maps (table above)")
for line in open(f"{work}/scrolling.txt"):
    if line.startswith(("events", "full")):
        kind = line.split()[0]
    m = re.match(r"\s+shown / hidden = ([\d.]+)", line)
    if m:
        r = float(m.group(1))
        print(f"3. scroll x100, {kind:6} shown/hidden markers {'':13} {r:6.2f}"
              f"{'':28} <=1.20  {'yes' if r <= 1.2 else 'NO'}")
# The list: wall time is what a user waits; CPU time is what noise from the other core leaves.
section = None
for line in open(f"{work}/list.txt"):
    if m := re.match(r"n = (\d+):", line):
        section = int(m.group(1))
    if line.startswith("exponent"):
        section = "exponent"
    m = re.match(r"\s+(tick|keystroke)\s+wall\s+([\d.]+) \(([\d.]+)\.\.([\d.]+)\)"
                 r"\s+cpu\s+([\d.]+) \(([\d.]+)\.\.([\d.]+)\)", line)
    if not m or section not in (50000, "exponent"):
        continue
    what, wall, cpu = m.group(1), float(m.group(2)), float(m.group(5))
    target = 50.0 if section == 50000 else 1.2
    name = (f"5. {what}, 50,000 shown, ms" if section == 50000
            else f"5. {what}, exponent 10,000 -> 50,000")
    print(f"{name:46} wall {wall:6.2f} ({m.group(3)}..{m.group(4)}), cpu {cpu:6.2f} "
          f"({m.group(6)}..{m.group(7)})  <={target:.2f}  {'yes' if wall <= target else 'NO'}")
PY
