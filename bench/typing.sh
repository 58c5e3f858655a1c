#!/usr/bin/env bash
# Typing in the note box, two builds side by side: the time from a key to the box painted again
# (standard data, 10,000 and 50,000 locations) and from a key to location.map holding it (50,000
# locations, a key every 100 ms), with each process's peak resident memory.
#
#   bench/typing.sh REFERENCE-BUILD [BUILD]      (BUILD defaults to the repository's build/)
#
# Both builds need the target bench_typing (the same source builds against older versions of the
# window; copy bench_typing.cpp and its lines of bench/CMakeLists.txt into the reference tree).
# Rounds alternate the order A B / B A so that a drift of the machine touches both alike; printed
# per measure: the median over the rounds of each run's p50, p99 and max, with the spread
# (lowest..highest), the median of the ratios B / A, and the load average before and after.
#   BENCH_RUNS   rounds (default 5)
set -euo pipefail
SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
A="$(realpath "$1")/bench/bench_typing"
B="$(realpath "${2:-$SOURCES/build}")/bench/bench_typing"
RUNS="${BENCH_RUNS:-5}"
OUT="$(mktemp)"
trap 'rm -f "$OUT"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 0; round < RUNS; ++round)); do
    for measure in "answer standard 200" "answer 10000 200" "answer 50000 200" "kept 50000 100 100"; do
        if ((round % 2)); then order="B A"; else order="A B"; fi
        for side in $order; do
            program=$A
            [[ $side == B ]] && program=$B
            # shellcheck disable=SC2086
            "$program" $measure 2>/dev/null | sed "s/^/$side $round /" >>"$OUT"
        done
    done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$OUT" <<'PY'
import statistics, sys, collections
runs = collections.defaultdict(dict)   # (what, size, round) -> side -> (p50, p99, max, kib)
pending = {}
for line in open(sys.argv[1]):
    side, rnd, *rest = line.split()
    if rest[0] == "RESULT":
        what, size, p50, p90, p99, mx = rest[1:]
        pending[side] = (what, size, rnd, float(p50), float(p99), float(mx))
    elif rest[0] == "peak":
        what, size, rnd, p50, p99, mx = pending.pop(side)
        runs[(what, size, rnd)][side] = (p50, p99, mx, int(rest[3]))
def show(name, a, b):
    r = [y / x for x, y in zip(a, b) if x > 0]
    fmt = lambda v: f"{statistics.median(v):8.2f} ({min(v):.2f}..{max(v):.2f})"
    print(f"  {name:<16} A {fmt(a)}   B {fmt(b)}   B/A {statistics.median(r):.3f} "
          f"({min(r):.3f}..{max(r):.3f})")
for what, size in sorted({(w, s) for w, s, _ in runs}):
    rounds = [v for (w, s, _), v in sorted(runs.items()) if (w, s) == (what, size) and len(v) == 2]
    print(f"{what} {size}: {len(rounds)} rounds, milliseconds per key")
    for i, name in enumerate(["p50", "p99", "max"]):
        show(name, [r["A"][i] for r in rounds], [r["B"][i] for r in rounds])
    a = [r["A"][3] / 1024 for r in rounds]; b = [r["B"][3] / 1024 for r in rounds]
    show("peak MiB", a, b)
PY
