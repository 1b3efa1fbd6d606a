# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced library, not a command: what the scripts that build a Qt from Debian's own qt6-base
# source share: the cache folder and its lock, the source through apt, and the build with a line
# a minute. Sourced from the repository's top folder; the version is that of the Linux Qt,
# qt6-base-dev.
#
# SOLVENDO_CACHE sets the cache folder (~/.cache/solvendo by default).

source scripts/lib/debian-source.sh

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_upstream=${qt_version%%+*}

# qt_cache_open NAME KEY: the prefix $cache/qt-<version>-NAME-KEY and its work folder, the
# one build at a time that its lock gives, and the log. A Qt built before is printed, and the
# script ends there.
qt_cache_open() {
    local name=$1 key=$2
    cache=${SOLVENDO_CACHE:-$HOME/.cache/solvendo}
    prefix=$cache/qt-$qt_upstream-$name-$key
    mkdir -p "$cache"

    # One build at a time per cache; a second run waits and then reuses the first one's Qt.
    exec 9>"$cache/qt-$key.lock"
    flock 9

    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        exit 0
    fi

    work=$prefix.build
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    log=$work/build.log
    qt_started=$SECONDS
    qt_name=$name
    echo "Building Qt $qt_upstream for $name into $prefix (log: $log)" >&2
}

# The log's tail, or for a parallel build the steps that failed with their output, which later
# steps' lines push out of the tail; the message names the first error.
fail() {
    if grep -q '^FAILED: ' "$log"; then
        awk '/^FAILED: /{ show = 1 } /^\[[0-9]+\/[0-9]+\] /{ show = 0 } show' "$log" |
            head -n 60 >&2
    else
        tail -n 40 "$log" >&2
    fi
    local error
    error=$(grep -m 1 -E '^E: |(^|[: ])([Ee]rror|ERROR)[: ]' "$log" || true)
    echo "Building Qt $qt_upstream for $qt_name failed at: $1${error:+, first error: $error} (log: $log)" >&2
    exit 1
}

# qt_fetch_source: the source comes through apt from the deb-src twins of the machine's own
# Debian sources (debian-source.sh), with apt's lists kept in the work folder. Sets source_dir.
qt_fetch_source() {
    debian_sources "$work/apt"
    echo "Fetching the qt6-base $qt_version source" >&2
    apt-get "${debian_apt[@]}" update >>"$log" 2>&1 || fail "apt-get update (deb-src)"
    # Only this version will do: the Linux Qt's moc, rcc and uic build the program.
    (cd "$work" && apt-get "${debian_apt[@]}" source --only-source "qt6-base=$qt_version") \
        >>"$log" 2>&1 ||
        fail "apt-get source qt6-base=$qt_version (the source of the installed qt6-base-dev, which the archive may no longer or not yet serve)"
    source_dir=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
    [ -n "$source_dir" ] || fail "unpacking the source"
}

# qt_configure OPTION...: Qt's configure in $work/build; options after "--" go to CMake.
qt_configure() {
    echo "Configuring" >&2
    mkdir -p "$work/build"
    (cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "$@") >>"$log" 2>&1 ||
        fail "configure"
    echo "  configured after $((SECONDS - qt_started)) s" >&2
}

# qt_build_install: compiles, installs and marks the prefix complete, then prints it.
qt_build_install() {
    local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
    echo "Compiling with $jobs jobs" >&2
    cmake --build "$work/build" --parallel "$jobs" >>"$log" 2>&1 &
    local build_pid=$! step
    # A line a minute, so that a long build on a small machine shows that it moves on.
    while kill -0 "$build_pid" 2>/dev/null; do
        for _ in $(seq 60); do
            kill -0 "$build_pid" 2>/dev/null || break
            sleep 1
        done
        step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1)
        [ -z "$step" ] || echo "  step ${step//[][]/} after $((SECONDS - qt_started)) s" >&2
    done
    wait "$build_pid" || fail "build"
    cmake --install "$work/build" >>"$log" 2>&1 || fail "install"

    touch "$prefix/.complete"
    cp "$log" "$prefix/build.log"
    rm -rf "$work"
    echo "Built Qt for $qt_name in $((SECONDS - qt_started)) s" >&2
    echo "$prefix"
}
