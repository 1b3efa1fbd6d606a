# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=dash
# What the shell tests share, sourced by them: the window scripts under Wine and Weston, the
# window's class, and the Debian package's autopkgtest, which runs it from the source tree.
# Plain POSIX sh with local, as dash and bash both read it.

# Fails unless the command $1 is there, naming the Debian package $2 that has it.
need() {
    if ! command -v "$1" >/dev/null; then
        echo "$1 not found: install the Debian package $2" >&2
        exit 1
    fi
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths="$1"
    shift
    while [ "$tenths" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tenths=$((tenths - 1))
    done
    return 1
}

# Without a login session there is no XDG_RUNTIME_DIR, and Qt would warn of that on standard
# error: a folder of the test's own stands in, autopkgtest's if it gives one.
use_runtime_dir() {
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=${AUTOPKGTEST_TMP:-$(mktemp -d)}
        export XDG_RUNTIME_DIR
        chmod 700 "$XDG_RUNTIME_DIR"
    fi
}

# Starts a session bus of the test's own, with the configuration $1 (session-bus.conf beside
# this file), its socket in the folder $2, and points the programs started after it there;
# sets session_bus_pid, which the caller stops. Without a bus reachable, Qt's xcb platform
# asks the desktop portal anyway and is never answered, and the sanitizers report what the
# unanswered call leaves behind.
use_session_bus() {
    need dbus-daemon dbus-daemon
    dbus-daemon --config-file="$1" --nofork --nopidfile --address="unix:path=$2/bus" \
        >"$2/bus.log" 2>&1 &
    # shellcheck disable=SC2034 # the caller stops it
    session_bus_pid=$!
    wait_for 100 test -S "$2/bus" || return 1
    DBUS_SESSION_BUS_ADDRESS=unix:path=$2/bus
    export DBUS_SESSION_BUS_ADDRESS
}

# Prints the id of a visible window named exactly $1, other than the window $2 if given;
# fails if there is none. xdotool alone would match the name as a pattern, in any case.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        if [ "$id" != "${2:-}" ] && [ "$(xdotool getwindowname "$id")" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Prints the id of the mapped window of the program whose process id is $1, inside whatever
# frame a window manager put around it; fails if there is none. Qt's helper windows are never
# mapped.
program_window() {
    local id
    for id in $(xwininfo -root -tree | awk '$1 ~ /^0x/ {print $1}'); do
        if xwininfo -id "$id" | grep -q "Map State: IsViewable" &&
            xprop -id "$id" _NET_WM_PID | grep -q "= $1\$"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Checks that the WM_CLASS of the window $1 is the StartupWMClass of the desktop entry $2, by
# which X11 shells tie a window to its launcher and icon; prints both, and why they differ.
check_window_class() {
    local expected window_class class
    expected=$(sed -n 's/^StartupWMClass=//p' "$2")
    if [ -z "$expected" ]; then
        echo "$2 has no StartupWMClass" >&2
        return 1
    fi
    window_class=$(xprop -id "$1" WM_CLASS)
    echo "$window_class; StartupWMClass=$expected"
    # WM_CLASS(STRING) = "instance", "class"
    class=$(echo "$window_class" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    if [ "$class" != "$expected" ]; then
        echo "The window's class \"$class\" is not the desktop entry's \"$expected\"" >&2
        return 1
    fi
}
