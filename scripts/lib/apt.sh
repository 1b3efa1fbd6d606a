# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced library, not a command: apt_get, apt-get on the machine's own package state that
# waits for the package lock, with a bound, when another apt holds it, as unattended-upgrades
# or a software centre often does on a freshly started desktop. Sets sudo, the prefix for what
# needs root.

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# How long apt-get waits for the lock, in seconds.
APT_LOCK_TIMEOUT=${APT_LOCK_TIMEOUT:-900}

# apt_lock_holders: the processes that hold apt's or dpkg's locks, one "pid (name)" a line.
apt_lock_holders() {
    local lock pid
    command -v fuser >/dev/null || return 0
    for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock \
        /var/cache/apt/archives/lock; do
        [ -e "$lock" ] || continue
        for pid in $("${sudo[@]}" fuser "$lock" 2>/dev/null); do
            echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo gone)) holds $lock"
        done
    done | sort -u
}

# apt_lock_notice: says which processes apt-get will wait for, if any.
apt_lock_notice() {
    local holders
    holders=$(apt_lock_holders)
    [ -n "$holders" ] || return 0
    echo "apt-get waits up to $APT_LOCK_TIMEOUT s for the package lock, which another program" \
        "holds:" >&2
    printf '  %s\n' "$holders" >&2
}

# apt_get ARGS...: apt-get ARGS, waiting for the lock. apt's own timeout covers dpkg's lock
# but not that of apt-get update's lists, which this waits for itself.
apt_get() {
    local waited=0
    apt_lock_notice
    if [ "$1" = update ] && command -v fuser >/dev/null; then
        while "${sudo[@]}" fuser /var/lib/apt/lists/lock >/dev/null 2>&1 &&
            [ "$waited" -lt "$APT_LOCK_TIMEOUT" ]; do
            sleep 5
            waited=$((waited + 5))
        done
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o "DPkg::Lock::Timeout=$APT_LOCK_TIMEOUT" "$@"
}
