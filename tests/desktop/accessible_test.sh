#!/usr/bin/env bash
# Starts the program on a virtual X screen, on a D-Bus session of its own with the accessibility
# bus, and walks its accessible tree as a screen reader would.
#   accessible_test.sh PROGRAM DATA_DIR
set -euo pipefail
program=$1 data=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/icons/*.bmp "$data/location.map" "$work"/
cd "$work"
# Inside the session: the accessibility bus first, then the program, then the reader's walk.
inner='
    /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
    # The program asks for the accessibility bus once, as it starts: the bus must be there.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$0" & pid=$!
    status=0
    /usr/bin/python3 "$1" "Map of Halvenna" || status=$?
    kill $pid $bus 2>/dev/null || true
    wait $pid 2>/dev/null || true
    exit $status'
timeout 120 xvfb-run -a -s "-screen 0 1280x900x24" \
    dbus-run-session -- bash -c "$inner" "$program" "$here/accessible_tree.py"
