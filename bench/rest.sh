#!/usr/bin/env bash
# What a window at rest costs: the program's and the X server's CPU while the pointer rests on the
# map, on the list, or outside the window, measured on a virtual X screen.
#
#   bench/rest.sh [build-dir] [reference-build-dir]
#
# With a reference build (another checkout built the same way), the two programs run in turns:
# reference, program, program, reference, ... so that a drift of the machine touches both alike.
# Each run starts the program on its own Xvfb, rests the pointer for 2 s, then reads the CPU time
# of both processes from /proc over BENCH_SECONDS (default 10). Printed per place: the medians
# with their spread (p25..p75, min..max) in % of one core, the load average, and the CPU model.
#   BENCH_RUNS     runs per place and program (default 3)
#   BENCH_SECONDS  seconds measured per run (default 10)
# Needs Xvfb, xdotool and python3.
set -euo pipefail

SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m "${1:-$SOURCES/build}")"
REF="${2:+$(realpath -m "$2")}"
RUNS="${BENCH_RUNS:-3}"
SECONDS_MEASURED="${BENCH_SECONDS:-10}"

cmake --build "$BUILD" --target halvenna-map halvenna_world_files >/dev/null
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT
mkdir "$WORK/data"
cp "$BUILD/data/location.map" "$BUILD"/data/icons/ikona-*.bmp "$WORK/data/"
export XDG_RUNTIME_DIR="$WORK/xdg" XDG_CONFIG_HOME="$WORK/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"

ticks() { # CPU ticks (user + system) of a process so far
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# One run: program, place; prints "program% server%".
measure() {
    local program="$1" place="$2" display=""
    # A display number of the server's own choosing, free whatever else runs here.
    Xvfb -displayfd 1 -screen 0 1280x900x24 -nolisten tcp >"$WORK/display" 2>/dev/null &
    local server=$!
    for _ in $(seq 50); do
        display=":$(cat "$WORK/display")"
        [[ "$display" != ":" ]] && DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 &&
            break
        sleep 0.1
    done
    (cd "$WORK/data" && DISPLAY="$display" QT_QPA_PLATFORM=xcb exec "$program") >/dev/null 2>&1 &
    local app=$!
    # The main window: the program's visible window of the program's size (not a tooltip or a
    # window being made).
    local window="" X=0 Y=0 WIDTH=0 HEIGHT=0
    for _ in $(seq 100); do
        for window in $(DISPLAY="$display" xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
            eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
            ((WIDTH >= 600)) && break 2
        done
        sleep 0.1
    done
    if ((WIDTH < 600)); then
        echo "bench/rest.sh: $program showed no window" >&2
        exit 1
    fi
    case "$place" in
    map) DISPLAY="$display" xdotool mousemove $((X + 300)) $((Y + 300)) ;;
    list) DISPLAY="$display" xdotool mousemove $((X + WIDTH - 80)) $((Y + HEIGHT - 180)) ;;
    outside) DISPLAY="$display" xdotool mousemove 1270 890 ;;
    esac
    sleep 2
    local a0 s0 a1 s1 hz
    hz=$(getconf CLK_TCK)
    a0=$(ticks "$app") s0=$(ticks "$server")
    sleep "$SECONDS_MEASURED"
    a1=$(ticks "$app") s1=$(ticks "$server")
    kill "$app" "$server" 2>/dev/null || true
    wait "$app" "$server" 2>/dev/null || true
    python3 -c "import sys; hz, t = float($hz), float($SECONDS_MEASURED)
print(f'{100 * ($a1 - $a0) / hz / t:.2f} {100 * ($s1 - $s0) / hz / t:.2f}')"
}

echo "CPU: $(lscpu | sed -n 's/^Model name: *//p')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
names=(program)
programs=("$BUILD/halvenna-map")
if [[ -n "$REF" ]]; then
    cmake --build "$REF" --target halvenna-map >/dev/null
    names=(reference program)
    programs=("$REF/halvenna-map" "$BUILD/halvenna-map")
fi
for place in ${BENCH_PLACES:-map list outside}; do
    : >"$WORK/$place"
    for ((r = 0; r < RUNS; r++)); do
        order=("${!programs[@]}")
        ((r % 2)) && order=($(printf '%s\n' "${order[@]}" | tac))
        for k in "${order[@]}"; do
            echo "${names[$k]} $(measure "${programs[$k]}" "$place")" >>"$WORK/$place"
        done
    done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$WORK" <<'PY'
import statistics, sys
work = sys.argv[1]

def spread(v):
    v = sorted(v)
    q = statistics.quantiles(v, n=4, method="inclusive") if len(v) > 1 else [v[0]] * 3
    return f"{statistics.median(v):5.2f} ({q[0]:.2f}..{q[2]:.2f}, {v[0]:.2f}..{v[-1]:.2f})"

print(f"{'pointer resting':16} {'who':10} {'program, % of a core':32} {'X server, % of a core':32}")
for place in ("map", "list", "outside"):
    rows = {}
    for line in open(f"{work}/{place}"):
        name, app, server = line.split()
        rows.setdefault(name, ([], []))
        rows[name][0].append(float(app))
        rows[name][1].append(float(server))
    for name, (app, server) in rows.items():
        mark = "" if name == "reference" else ("  <= 0.5: yes" if statistics.median(app) <= 0.5
                                               else "  <= 0.5: NO")
        print(f"{place:16} {name:10} {spread(app):32} {spread(server):32}{mark}")
PY
