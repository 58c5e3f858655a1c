#!/bin/sh
# The program as a player installs and starts it.
#
#   install_test.sh install BUILD PREFIX   installs the build into PREFIX (emptied first) and
#                                          checks that every file is where the desktop looks
#   install_test.sh launch PREFIX          runs the command of the installed menu entry offscreen on
#                                          a fresh data folder, again on the same one, on folders
#                                          named in every way the environment can name them, and
#                                          on read-only ones, and checks the folders and what the
#                                          player is told when it cannot start
#   install_test.sh package BUILD OUT      makes the Debian package of the build in OUT (emptied
#                                          first) and checks its files, its dependencies and
#                                          lintian's verdict
set -eu

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

id=org.example.HalvennaMap

# Every installed file where the desktop and the launcher look for it, under PREFIX.
check_files() {
    prefix=$1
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

install_into() {
    build=$1
    prefix=$2
    rm -rf "$prefix"
    "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
    check_files "$prefix"
}

launch() {
    prefix=$(readlink -f "$1")
    work=$(mktemp -d)
    # The read-only cases run the launcher as another user, who must reach the files.
    chmod 755 "$work"
    pid=
    first=
    trap 'for p in $pid $first; do kill "$p" 2>/dev/null || true; done
          chmod -R u+w "$work"; rm -rf "$work"' EXIT
    # Relative names in the cases below are relative to the scratch folder; and no failing case
    # may open a real dialog on the tester's screen.
    cd "$work"
    unset DISPLAY WAYLAND_DISPLAY
    export XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
    mkdir "$XDG_DATA_HOME"
    home="$XDG_DATA_HOME/halvenna-map"
    files="$prefix/share/halvenna-map"
    program=$(readlink -f "$prefix/libexec/halvenna-map/halvenna-map")

    # What the menu runs: the Exec line of the installed entry, quotes taken off.
    command=$(sed -n 's/^Exec="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$prefix/share/applications/$id.desktop")
    [ "$command" = "$prefix/bin/halvenna-map" ] || fail "the menu entry runs '$command'"

    # Started when the launcher has become the program, running in the data folder; still
    # running a moment later, so that it did not fall over reading its files. Runs the command
    # line given, or else the menu's command.
    start() {
        [ $# -gt 0 ] || set -- "$command"
        "$@" >"$work/log" 2>&1 </dev/null &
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
    # Inode, modification time and name of every icon in the data folder: a file written again
    # gets a new time, one renamed into place a new inode.
    icon_stamps() {
        stat -c '%i %y %n' "$home"/*.bmp
    }

    start
    stop
    cmp "$files/location.map" "$home/location.map" || fail "no standard location.map"
    for icon in "$files"/icons/*.bmp; do
        cmp "$icon" "$home/$(basename "$icon")" || fail "icon $(basename "$icon") not placed"
    done

    # A second start while the first window is open, which the program refuses (its box stays up
    # offscreen until it is killed): by then the launcher has prepared the folder, and it must
    # have left every unchanged icon alone, since the open window may be reading them.
    start
    first=$pid
    icon_stamps >"$work/stamps-before"
    start
    icon_stamps >"$work/stamps-after"
    stop
    pid=$first
    first=
    stop
    cmp -s "$work/stamps-before" "$work/stamps-after" || {
        diff "$work/stamps-before" "$work/stamps-after" >&2 || true
        fail "a second start wrote icons that had not changed"
    }

    # The player's own file (here: one location left) survives the next start; our icons,
    # one spoilt in place and one lost, are put right, the spoilt one as a new file renamed over
    # it, so that a window reading the old one never sees it half written.
    head -c 1552 "$files/location.map" >"$home/location.map"
    cp "$home/location.map" "$work/players.map"
    : >"$home/ikona-city-v.bmp"
    spoilt=$(stat -c %i "$home/ikona-city-v.bmp")
    rm "$home/ikona-cave-uv.bmp"
    start
    stop
    cmp "$work/players.map" "$home/location.map" || fail "the player's location.map was replaced"
    cmp "$files/icons/ikona-city-v.bmp" "$home/ikona-city-v.bmp" || fail "icon not refreshed"
    [ "$(stat -c %i "$home/ikona-city-v.bmp")" != "$spoilt" ] ||
        fail "the changed icon was written over in place, not renamed into place"
    cmp "$files/icons/ikona-cave-uv.bmp" "$home/ikona-cave-uv.bmp" || fail "icon not restored"
    leftovers=$(ls -A "$home" | grep -v '\.bmp$' | grep -vx location.map || true)
    [ -z "$leftovers" ] || fail "stray files in the data folder: $leftovers"

    # Where the data folder is, each case on a folder of its own. A row: the case, XDG_DATA_HOME
    # and HOME ("unset" for unset), the launcher's arguments, the folder the program must run in,
    # and a path that must not appear. An empty or relative XDG_DATA_HOME means ~/.local/share;
    # names starting with "-" are names, not options; without HOME the account's home folder
    # stands in, and the program is given it.
    passwd_home=$(getent passwd "$(id -u)" | cut -d: -f6)
    ln -s "$program" "$work/-program"
    cp -r "$files" "$work/-files"
    while IFS='|' read -r case xdg user_home args folder stray; do
        # shellcheck disable=SC2086 # the arguments are words
        set -- "$command" $args
        # env takes its -u options before the settings.
        for variable in "XDG_DATA_HOME=$xdg" "HOME=$user_home"; do
            [ "${variable#*=}" = unset ] || set -- "$variable" "$@"
        done
        for variable in "XDG_DATA_HOME=$xdg" "HOME=$user_home"; do
            [ "${variable#*=}" != unset ] || set -- -u "${variable%%=*}" "$@"
        done
        set -- env "$@"
        home=$folder
        start "$@"
        if [ "$user_home" = unset ]; then
            tr '\0' '\n' <"/proc/$pid/environ" | grep -qx "HOME=$passwd_home" ||
                fail "$case: the program was not given HOME=$passwd_home"
        fi
        stop
        cmp "$files/location.map" "$home/location.map" || fail "$case: no standard location.map"
        [ -z "$stray" ] || [ ! -e "$stray" ] || fail "$case: made $stray"
    done <<ROWS
empty XDG_DATA_HOME||$work/home1||$work/home1/.local/share/halvenna-map|
relative XDG_DATA_HOME|rel|$work/home2||$work/home2/.local/share/halvenna-map|$work/rel
relative XDG_DATA_HOME starting with -|-rel|$work/home3||$work/home3/.local/share/halvenna-map|$work/-rel
relative HOME starting with -|unset|-home||$work/-home/.local/share/halvenna-map|
program and files named -...|$work/-xdg|$work/home4|-program -files|$work/-xdg/halvenna-map|
HOME unset|$work/no-home|unset||$work/no-home/halvenna-map|
ROWS

    # HOME and XDG_DATA_HOME both unset: the data folder is under the account's home folder. A
    # passwd file of our own, mounted over /etc/passwd in a mount namespace of the launcher's
    # own, makes that a scratch folder; where no such namespace can be made, or the account is
    # not read from that file, the case is skipped rather than write into the real home.
    awk -F: -v OFS=: -v uid="$(id -u)" -v home="$work/account" '$3 == uid { $6 = home } 1' \
        /etc/passwd >"$work/passwd"
    # shellcheck disable=SC2016 # expanded by the inner shell
    with_passwd='mount --bind "$0" /etc/passwd && exec "$@"'
    if [ "$(unshare --mount sh -c "$with_passwd" "$work/passwd" getent passwd "$(id -u)" \
        2>/dev/null | cut -d: -f6)" = "$work/account" ]; then
        home="$work/account/.local/share/halvenna-map"
        start unshare --mount sh -c "$with_passwd" "$work/passwd" \
            env -u HOME -u XDG_DATA_HOME "$command"
        stop
        cmp "$files/location.map" "$home/location.map" ||
            fail "no standard location.map in the account's home folder"
    else
        echo "SKIP: HOME and XDG_DATA_HOME unset: cannot give the account a scratch home here"
    fi

    # Starts that must fail, and how the player hears of it. Fakes of the notifiers record their
    # arguments: notify-send, or a broken notify-send and then zenity, which is only tried on a
    # display; with no notifier at all (a PATH of bare tools) stderr alone says it.
    mkdir "$work/notify" "$work/broken" "$work/bare"
    recorder='#!/bin/sh
printf "%s\n" "${0##*/} $*" >>"'"$work/told"'"'
    printf '%s\n' "$recorder" >"$work/notify/notify-send"
    printf '%s\n' "$recorder" >"$work/broken/zenity"
    printf '#!/bin/sh\nexit 1\n' >"$work/broken/notify-send"
    chmod 755 "$work"/notify/* "$work"/broken/*
    for tool in sed cmp cp mv mkdir mktemp rm getent id cut readlink dirname; do
        ln -s "$(command -v "$tool")" "$work/bare/$tool"
    done
    # refused CASE TOOL WORDS COMMAND...: COMMAND ends with an error, its stderr holds WORDS, and
    # TOOL (or nothing, for "none") was called with them.
    refused() {
        case=$1 tool=$2 words=$3
        shift 3
        : >"$work/told"
        chmod 666 "$work/told"
        rc=0
        timeout 30 "$@" >"$work/log" 2>&1 </dev/null || rc=$?
        [ $rc -ne 0 ] || fail "$case: the launcher succeeded"
        [ $rc -ne 124 ] || fail "$case: the launcher did not end"
        grep -qF "$words" "$work/log" || {
            cat "$work/log" >&2
            fail "$case: stderr does not name $words"
        }
        if [ "$tool" = none ]; then
            [ ! -s "$work/told" ] || fail "$case: told through $(cat "$work/told")"
        else
            grep "^$tool " "$work/told" | grep -qF "$words" ||
                fail "$case: $tool was not told about $words: $(cat "$work/told")"
        fi
    }
    : >"$work/a-file"
    while IFS='|' read -r case tool path display; do
        refused "data folder under a file: $case" "$tool" "$work/a-file/halvenna-map" \
            env PATH="$path" DISPLAY="$display" XDG_DATA_HOME="$work/a-file" "$command"
    done <<ROWS
notify-send|notify-send|$work/notify:$PATH|
a failing notify-send, then a dialog|zenity|$work/broken:$PATH|:99
no notifier|none|$work/bare|
ROWS

    # A location.map that links to nowhere, and a folder given as the program: each is told,
    # with its reason, where the player looks.
    mkdir -p "$work/dangling/halvenna-map" "$work/a-folder"
    ln -s "$work/unplugged/location.map" "$work/dangling/halvenna-map/location.map"
    refused "location.map links to nowhere" notify-send "$work/unplugged/location.map, which is not there" \
        env PATH="$work/notify:$PATH" XDG_DATA_HOME="$work/dangling" "$command"
    [ -L "$work/dangling/halvenna-map/location.map" ] && [ ! -e "$work/unplugged" ] ||
        fail "the dangling link was changed or followed"
    refused "a folder as the program" notify-send "The program $work/a-folder is missing" \
        env PATH="$work/notify:$PATH" XDG_DATA_HOME="$work/data-for-folder" "$command" \
        "$work/a-folder" "$files"

    # Read-only data folders. Root writes anywhere, whatever the modes say, so as root the
    # launcher runs as nobody; another user is kept out by the modes alone.
    if [ "$(id -u)" -ne 0 ]; then
        as_other=
    elif setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        as_other="setpriv --reuid=65534 --regid=65534 --clear-groups"
    else
        echo "SKIP: read-only data folders: cannot run as another user here"
        return 0
    fi
    ro="$work/read-only"
    mkdir -p "$ro/with-data/halvenna-map" "$ro/one-icon-lost/halvenna-map" \
        "$ro/empty/halvenna-map" "$ro/no-folder"
    cp "$files/location.map" "$files"/icons/*.bmp "$ro/with-data/halvenna-map"
    cp "$files/location.map" "$files"/icons/*.bmp "$ro/one-icon-lost/halvenna-map"
    rm "$ro/one-icon-lost/halvenna-map/ikona-way-uv.bmp"
    # An icon older than the installed one cannot be refreshed there, and does meanwhile.
    printf 'old' >"$ro/with-data/halvenna-map/ikona-inn-v.bmp"
    chmod a-w "$ro/with-data/halvenna-map" "$ro/one-icon-lost/halvenna-map" \
        "$ro/empty/halvenna-map" "$ro/no-folder"
    home="$ro/with-data/halvenna-map"
    # shellcheck disable=SC2086 # as_other is words
    start env XDG_DATA_HOME="$ro/with-data" HOME="$work/home" $as_other "$command"
    stop
    [ "$(cat "$home/ikona-inn-v.bmp")" = old ] || fail "an icon changed in a read-only folder"
    for dir in one-icon-lost empty no-folder; do
        # shellcheck disable=SC2086 # as_other is words
        refused "read-only $dir" notify-send "$ro/$dir/halvenna-map" env PATH="$work/notify:$PATH" \
            XDG_DATA_HOME="$ro/$dir" HOME="$work/home" $as_other "$command"
    done
}

# The package as `cmake --build build --target package` makes it, but in OUT, so that the test
# leaves the build's own package alone.
package() {
    build=$(readlink -f "$1")
    out=$2
    rm -rf "$out"
    mkdir -p "$out"
    out=$(readlink -f "$out")
    (cd "$build" && "${CPACK:-cpack}" -G DEB -B "$out" >"$out/cpack.log" 2>&1) || {
        cat "$out/cpack.log" >&2
        fail "cpack made no package"
    }
    set -- "$out"/halvenna-map_*.deb
    if [ $# -ne 1 ] || [ ! -f "$1" ]; then fail "not one halvenna-map_*.deb: $*"; fi
    deb=$1

    dpkg -x "$deb" "$out/root"
    check_files "$out/root/usr"
    exec_line=$(grep '^Exec=' "$out/root/usr/share/applications/$id.desktop")
    [ "$exec_line" = 'Exec="/usr/bin/halvenna-map"' ] || fail "the menu entry says $exec_line"

    # What dpkg-shlibdeps found the program linked against, by package name.
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
        printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$lib\( \|$\)" ||
            fail "Depends does not name $lib: $depends"
    done

    # Warnings are shown, not failed on (the README says which remain and why).
    rc=0
    lintian --info "$deb" >"$out/lintian.log" 2>&1 || rc=$?
    cat "$out/lintian.log"
    ! grep -q '^E:' "$out/lintian.log" || fail "lintian finds errors in the package"
    [ $rc -eq 0 ] || fail "lintian did not finish its checks"
}

case "${1:-}" in
install) install_into "$2" "$3" ;;
launch) launch "$2" ;;
package) package "$2" "$3" ;;
*)
    echo "usage: install_test.sh install BUILD PREFIX | launch PREFIX | package BUILD OUT" >&2
    exit 2
    ;;
esac
