#!/usr/bin/env bash
# Builds the window benchmarks and runs all four, then prints a summary table.
#
#   bench/ui.sh [build-dir]        (default: the repository's build/)
#
# Needs hyperfine, xvfb-run, GNU time (/usr/bin/time) and python3. The machine is noisy, so
# every comparison is made side by side in one run and reported as medians and ratios.
set -euo pipefail

SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$SOURCES/build}"
JOBS="${BENCH_JOBS:-1}"
RUNS="${BENCH_RUNS:-30}"

if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
    cmake -S "$SOURCES" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$BUILD" --parallel "$JOBS" \
    --target halvenna_world_files bench_start bench_maps bench_scroll

B="$BUILD/bench"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The folder the program starts in: the standard location.map and the icons beside it.
mkdir "$WORK/data"
cp "$BUILD/data/location.map" "$BUILD"/data/icons/ikona-*.bmp "$WORK/data/"
cd "$WORK/data"
export XDG_RUNTIME_DIR="$WORK/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "== 1. start-up to the first painted frame (hyperfine, $RUNS runs after 3 warm-ups)"
start() { # platform-name
    local log="$WORK/start-$1.log"
    rm -f "$log"
    HALVENNA_START_LOG="$log" hyperfine -N --warmup 3 --runs "$RUNS" --style basic \
        --export-json "$WORK/start-$1.json" \
        -n empty "$B/bench_start --empty" -n window "$B/bench_start --window"
}
export WORK RUNS B
QT_QPA_PLATFORM=offscreen start offscreen
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
    bash -c "$(declare -f start); start xvfb"

echo "== 4. resident memory (GNU time -v, 7 runs each, offscreen)"
for mode in empty window; do
    for _ in 1 2 3 4 5 6 7; do
        QT_QPA_PLATFORM=offscreen /usr/bin/time -v "$B/bench_start" --$mode 2>&1 >/dev/null |
            sed -n 's/.*Maximum resident set size (kbytes): //p' >>"$WORK/maxrss-$mode"
    done
done

echo "== 2. switching maps (offscreen)"
QT_QPA_PLATFORM=offscreen "$B/bench_maps" 11 | tee "$WORK/mapy.txt"

echo "== 3. scrolling with 10,000 markers (offscreen)"
QT_QPA_PLATFORM=offscreen "$B/bench_scroll" 15 | tee "$WORK/scrolling.txt"

python3 - "$WORK" "$RUNS" <<'PY'
import json, statistics, sys, re
work, runs = sys.argv[1], int(sys.argv[2])
med = statistics.median
print("\n================ summary (medians; ratios measured side by side) ================")
print(f"{'benchmark':44} {'measured':>16} {'reference':>16} {'ratio':>6} {'target':>7}  met")

def row(name, a, b, unit, target):
    r = a / b
    print(f"{name:44} {a:13.1f} {unit:2} {b:13.1f} {unit:2} {r:6.2f} {'<=%.2f' % target:>7}  "
          f"{'yes' if r <= target else 'NO'}")

def log(platform):
    rows = {"empty": [], "window": []}
    for line in open(f"{work}/start-{platform}.log"):
        mode, *vals = line.split()
        rows[mode].append([float(v) for v in vals])
    return {m: v[-runs:] for m, v in rows.items()}  # warm-up runs left out

start_logs = {}
for platform in ("offscreen", "xvfb"):
    res = {r["command"]: r for r in json.load(open(f"{work}/start-{platform}.json"))["results"]}
    row(f"1. process start..exit, {platform}", res["window"]["median"] * 1e3,
        res["empty"]["median"] * 1e3, "ms", 1.8)
    lg = start_logs[platform] = log(platform)
    row(f"1. main()..first paint, {platform}", med(x[0] for x in lg["window"]),
        med(x[0] for x in lg["empty"]), "ms", 1.8)
    for m in ("window", "empty"):
        app, win, show = (med(x[i] for x in lg[m]) for i in (3, 4, 5))
        paint = med(x[0] for x in lg[m])
        print(f"   {m:5} phases from main(): application {app:6.1f}  window made {win:6.1f}  "
              f"shown {show:6.1f}  painted {paint:6.1f} ms")

world = 3248 * 2633 * 4 / 1024  # kB
for platform in ("offscreen", "xvfb"):
    lg = start_logs[platform]
    row(f"4. VmRSS at first paint, {platform}", med(x[1] for x in lg["window"]) / 1024,
        (med(x[1] for x in lg["empty"]) + world) / 1024, "MB", 1.25)
for m in ("window", "empty"):
    lg = start_logs["offscreen"]
    print(f"   {m:5} offscreen: RssAnon {med(x[6] for x in lg[m]) / 1024:6.1f} MiB, "
          f"RssFile {med(x[7] for x in lg[m]) / 1024:6.1f} MiB")
mx = {m: [float(v) for v in open(f"{work}/maxrss-{m}")] for m in ("empty", "window")}
row("4. max RSS (time -v), offscreen", med(mx["window"]) / 1024, (med(mx["empty"]) + world) / 1024,
    "MB", 1.25)
print("   (MB here are MiB; reference = empty window + 3248 x 2633 x 4 B = 32.6 MiB of world picture)")

for line in open(f"{work}/mapy.txt"):
    if line.startswith("maps within target"):
        print(f"2. switch <= 1.2 x decode + 10 ms: {line.split(':')[1].strip()} maps "
              "(table above)")
for line in open(f"{work}/scrolling.txt"):
    if line.startswith(("events", "full")):
        kind = line.split()[0]
    m = re.match(r"\s+shown / hidden = ([\d.]+)", line)
    if m:
        r = float(m.group(1))
        print(f"3. scroll x100, {kind:6} shown/hidden markers {'':17} {r:6.2f} {'<=1.20':>7}  "
              f"{'yes' if r <= 1.2 else 'NO'}")
PY
