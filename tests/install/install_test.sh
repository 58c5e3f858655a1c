#!/bin/sh
# The program as a player installs and starts it.
#
#   install_test.sh install BUILD PREFIX   installs the build into PREFIX (emptied first) and
#                                          checks that every file is where the desktop looks
#   install_test.sh launch PREFIX          runs the command of the installed menu entry offscreen on
#                                          a fresh data folder, again on the same one, and once
#                                          with the default folder, and checks the folders
set -eu

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

id=org.example.HalvennaMap

install_into() {
    build=$1
    prefix=$2
    rm -rf "$prefix"
    "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
    for f in bin/halvenna-map libexec/halvenna-map/halvenna-map; do
        [ -x "$prefix/$f" ] || fail "$f is not an installed program"
    done
    for f in share/halvenna-map/location.map share/applications/$id.desktop \
        share/metainfo/$id.metainfo.xml share/icons/hicolor/48x48/apps/$id.png \
        share/icons/hicolor/128x128/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
        share/icons/hicolor/scalable/apps/$id.svg; do
        [ -s "$prefix/$f" ] || fail "$f is not installed"
    done
    for size in 48 128 256; do
        got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png")
        [ "$got" = "${size}x$size" ] || fail "the ${size}px program icon is $got"
    done
    icons=$(ls "$prefix"/share/halvenna-map/icons/*.bmp | wc -l)
    [ "$icons" -eq 26 ] || fail "$icons marker icons installed, not 26"
}

launch() {
    prefix=$(readlink -f "$1")
    work=$(mktemp -d)
    pid=
    trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
    export XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
    mkdir "$XDG_DATA_HOME"
    home="$XDG_DATA_HOME/halvenna-map"
    files="$prefix/share/halvenna-map"
    program=$(readlink -f "$prefix/libexec/halvenna-map/halvenna-map")

    # What the menu runs: the Exec line of the installed entry, quotes taken off.
    command=$(sed -n 's/^Exec="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$prefix/share/applications/$id.desktop")
    [ "$command" = "$prefix/bin/halvenna-map" ] || fail "the menu entry runs '$command'"

    # Started when the launcher has become the program, running in the data folder; still
    # running a moment later, so that it did not fall over reading its files.
    start() {
        "$command" >"$work/log" 2>&1 &
        pid=$!
        tries=0
        until [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] &&
            [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$home" ]; do
            kill -0 "$pid" 2>/dev/null || { cat "$work/log" >&2; fail "the launcher ended"; }
            tries=$((tries + 1))
            [ $tries -lt 300 ] || fail "the program did not start in $home"
            sleep 0.1
        done
        sleep 1
        kill -0 "$pid" 2>/dev/null || { cat "$work/log" >&2; fail "the program ended"; }
    }
    stop() {
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        pid=
    }

    start
    stop
    cmp "$files/location.map" "$home/location.map" || fail "no standard location.map"
    for icon in "$files"/icons/*.bmp; do
        cmp "$icon" "$home/$(basename "$icon")" || fail "icon $(basename "$icon") not placed"
    done

    # The player's own file (here: one location left) survives the next start; our icons,
    # one spoilt and one lost, are put right.
    head -c 1552 "$files/location.map" >"$home/location.map"
    cp "$home/location.map" "$work/players.map"
    : >"$home/ikona-city-v.bmp"
    rm "$home/ikona-cave-uv.bmp"
    start
    stop
    cmp "$work/players.map" "$home/location.map" || fail "the player's location.map was replaced"
    cmp "$files/icons/ikona-city-v.bmp" "$home/ikona-city-v.bmp" || fail "icon not refreshed"
    cmp "$files/icons/ikona-cave-uv.bmp" "$home/ikona-cave-uv.bmp" || fail "icon not restored"
    leftovers=$(ls -A "$home" | grep -v '\.bmp$' | grep -vx location.map || true)
    [ -z "$leftovers" ] || fail "stray files in the data folder: $leftovers"

    # An empty XDG_DATA_HOME means the default, ~/.local/share.
    export XDG_DATA_HOME= HOME="$work/home"
    home="$HOME/.local/share/halvenna-map"
    start
    stop
    cmp "$files/location.map" "$home/location.map" || fail "no standard location.map under ~/.local"
}

case "${1:-}" in
install) install_into "$2" "$3" ;;
launch) launch "$2" ;;
*)
    echo "usage: install_test.sh install BUILD PREFIX | launch PREFIX" >&2
    exit 2
    ;;
esac
