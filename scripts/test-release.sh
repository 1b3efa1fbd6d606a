#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command. Usage: scripts/test-release.sh RELEASE [--suite] [--web] [--windows] [-- COMMAND...]
# Runs scripts/test-package.sh for the commit checked out in a clean chroot of a Debian
# release (bookworm, trixie, sid, ...): the build with its tests, lintian, hardening-check, the
# autopkgtest and the second build compared byte for byte. With --suite, the test preset's
# suite (Xvfb, Weston with and without its X server, valgrind) runs there as well; with --web,
# scripts/test-web.sh, the page in the release's browsers; with --windows,
# scripts/test-windows.sh, the Windows build on the release's Qt, under its Wine. After --, the
# command runs there instead, in the copy of the commit (bash for a shell).
#
# The chroot comes from mmdebstrap --variant=buildd, from the machine's own Debian archive,
# with the build dependencies and the tests' packages installed (the page's and the Windows
# build's too, for --web and --windows). Its tarball is kept in SOLVENDO_CACHE
# (~/.cache/solvendo by default), keyed by the release, the archive and the package lists, and
# made again when it is older than a week. The host's apt lists, cache and installed packages
# are never changed: mmdebstrap keeps its own apt state, and the chroot is unpacked anew for
# each run into build/release-RELEASE, which stays after a failure. What the scripts in there
# keep in their cache, such as the Qt for Windows built from the release's sources, stays in
# SOLVENDO_CACHE/in-RELEASE for the next run. Its mounts live in a mount and PID namespace of
# their own, so they go, with every process in there, however the run ends.
#
# On sid, a chroot that cannot be made (a package that cannot be installed, as unstable has
# at times) is unstable's fault: it is reported, an older tarball is used if there is one,
# and otherwise the run ends with status 0. A failure of the build or the tests fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

usage="Usage: scripts/test-release.sh RELEASE [--suite] [--web] [--windows] [-- COMMAND...]"
release=${1:?$usage}
suite=no web=no windows=no
command=()
for ((i = 2; i <= $#; i++)); do
    case ${!i} in
    --suite) suite=yes ;;
    --web) web=yes ;;
    --windows) windows=yes ;;
    --)
        command=("${@:i+1}")
        break
        ;;
    *)
        echo "$usage" >&2
        exit 2
        ;;
    esac
done
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=SOLVENDO_CACHE,CMAKE_BUILD_PARALLEL_LEVEL \
    -- "$0" "$@"
command -v mmdebstrap >/dev/null || bash scripts/setup.sh "${CHROOT_HOST_PACKAGES[@]}"

fail() {
    echo "$1" >&2
    exit 1
}

# The chroot's sources: the machine's Debian sources with its release's name replaced, in
# sources.list lines; unstable has only the main suite, no -updates or -security.
host_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]+(.*)$/\2 \3 \4/p' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/)
                    for (u = 1; u <= nuris; u++)
                        for (s = 1; s <= nsuites; s++)
                            print uris[u], suites[s], components
                types = ""; nuris = 0; nsuites = 0; components = ""
            }
            /^[[:space:]]*$/ { flush(); next }
            /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
            /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); nuris = split($0, uris, /[[:space:]]+/) }
            /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); nsuites = split($0, suites, /[[:space:]]+/) }
            /^Components:/ { sub(/^Components:[[:space:]]*/, ""); components = $0 }
            END { flush() }' "$file"
    done
}
mirrors=()
while read -r uri dist components; do
    case $dist in
    "$host_release") mirrors+=("deb $uri $release $components") ;;
    "$host_release"-*) [ "$release" = sid ] || mirrors+=("deb $uri $release-${dist#*-} $components") ;;
    esac
done < <(sources)
[ ${#mirrors[@]} -gt 0 ] || fail "No Debian source for $host_release in /etc/apt: no archive to take $release from."

# Everything installed in the chroot: the build dependencies from debian/control, through
# apt-get build-dep so that alternatives and profiles count as dpkg-buildpackage counts them,
# and the packages the checks and the suite use.
packages=(git "${CHROOT_PACKAGES[@]}")
# The page's and the Windows build's lists are read in the chroot, since some of their names
# depend on the release (lib/packages.sh asks apt there).
lists=()
# shellcheck disable=SC2016 # expanded in the chroot
[ "$web" = no ] || lists+=('"${WEB_PACKAGES[@]}"')
# shellcheck disable=SC2016 # expanded in the chroot
[ "$windows" = no ] || lists+=('"${WINDOWS_PACKAGES[@]}"')
options=()
[ "$release" = sid ] && options+=(--aptopt='Acquire::Check-Valid-Until "false"')
key=$( (printf '%s\n' "$release" "${mirrors[@]}" "${packages[@]}" "${options[@]}"
    sed -n '/^Build-Depends/,/^$/p' debian/control
    [ ${#lists[@]} -eq 0 ] || { echo "${lists[*]}"; cat scripts/lib/packages.sh; }) |
    sha256sum | cut -c1-12)
cache=${SOLVENDO_CACHE:-$HOME/.cache/solvendo}
tarball=$cache/chroot-$release-$key.tar
mkdir -p "$cache"
exec 8>"$cache/chroot-$release-$key.lock"
flock 8

if [ -f "$tarball" ] && [ -z "$(find "$tarball" -mmin +$((7 * 24 * 60)))" ]; then
    echo "Debian $release: the chroot of $(date -r "$tarball" +%F) ($tarball)."
else
    echo "Debian $release: making its chroot from ${mirrors[0]#deb } (log: $tarball.log)"
    start=$SECONDS
    control=$(mktemp -d)
    trap 'rm -rf "$control"' EXIT
    mkdir "$control/debian"
    cp debian/control "$control/debian/"
    cp scripts/lib/packages.sh "$control/"
    install_lists=true
    [ ${#lists[@]} -eq 0 ] ||
        install_lists="source /tmp/solvendo/packages.sh; apt-get install -y -q --no-install-recommends ${lists[*]}"
    # apt's lists stay, so that autopkgtest's apt finds the installed packages' sources.
    if mmdebstrap --variant=buildd --format=tar --skip=cleanup/apt/lists "${options[@]}" \
        --include="$(IFS=,; echo "${packages[*]}")" \
        --customize-hook='mkdir "$1/tmp/solvendo"' \
        --customize-hook="copy-in $control/debian $control/packages.sh /tmp/solvendo" \
        --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends /tmp/solvendo' \
        --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive bash -euc '$install_lists'" \
        --customize-hook='rm -rf "$1/tmp/solvendo"' \
        "$release" "$tarball.new" "${mirrors[@]}" >"$tarball.log" 2>&1; then
        mv "$tarball.new" "$tarball"
        echo "Debian $release: chroot made in $((SECONDS - start)) s."
        # Chroots of this release made for other package lists, once they are out of date.
        find "$cache" -maxdepth 1 -name "chroot-$release-*.tar" ! -name "$(basename "$tarball")" \
            -mmin +$((7 * 24 * 60)) -delete
    else
        rm -rf "$tarball.new"
        tail -n 30 "$tarball.log"
        [ "$release" = sid ] || fail "Debian $release: mmdebstrap failed (log: $tarball.log)."
        if [ ! -f "$tarball" ]; then
            echo "Debian sid: unstable's archive gave no chroot today (log: $tarball.log); not tested."
            exit 0
        fi
        echo "Debian sid: unstable's archive gave no new chroot today; the one of $(date -r "$tarball" +%F) is used."
    fi
    rm -rf "$control"
    trap - EXIT
fi
flock -u 8

# One run of a release at a time in this clone.
root=$PWD/build/release-$release
mkdir -p build
exec 7>"$root.lock"
flock 7
rm -rf "$root"
mkdir -p "$root"
tar -x -C "$root" -f "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
kept=$cache/in-$release
mkdir -p "$kept" "$root/root/.cache/solvendo"
# The commit checked out, as a repository of its own, for test-package.sh.
commit=$(git rev-parse HEAD)
git diff --quiet HEAD || echo "Testing $commit; the uncommitted changes are not in it."
git init -q "$root/src"
git -C "$root/src" fetch -q "$PWD" "$commit"
git -C "$root/src" -c advice.detachedHead=false checkout -q "$commit"

versions='dpkg-query -W -f "\${Package} \${Version}\n" qt6-base-dev g++ lintian debhelper'
# Each part says how long it took, for the time a run on another machine will take.
# A part that fails ends the steps: in a list of commands joined by &&, bash -e stops at none
# but the last.
timed="timed() { local start=\$SECONDS; \"\$@\" || return; echo \"Debian $release: \$* passed in \$((SECONDS - start)) s.\"; }"
steps="$timed; echo 'Debian $release:' \$(cat /etc/debian_version); $versions; timed bash scripts/test-package.sh"
[ "$suite" = no ] || steps+=" && timed cmake --workflow --preset test"
[ "$web" = no ] || steps+=" && timed bash scripts/test-web.sh"
[ "$windows" = no ] || steps+=" && timed bash scripts/test-windows.sh"
[ ${#command[@]} -eq 0 ] || steps=$(printf '%q ' "${command[@]}")
# The namespaces end with their first process, and their mounts with them; that process ends
# with unshare, which ends with this script.
inside() {
    unshare --mount --pid --fork --kill-child --propagation private -- bash -euc '
        root=$1
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/dev/shm"
        mount -t sysfs -o ro sysfs "$root/sys"
        mount -t tmpfs tmpfs "$root/tmp"
        mount --bind "$3" "$root/root/.cache/solvendo"
        # The certificate authorities that the administrator of this machine added (for a proxy),
        # trusted in the chroot as on the machine, for npm, which fetches the test tools.
        if [ -d /usr/local/share/ca-certificates ]; then
            mkdir -p "$root/usr/local/share/ca-certificates"
            cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
            # Its output, a warning of the bundle among the certificates, only if it fails.
            if [ -x "$root/usr/sbin/update-ca-certificates" ] &&
                ! chroot "$root" update-ca-certificates >"$root/tmp/ca.log" 2>&1; then
                cat "$root/tmp/ca.log" >&2
                exit 1
            fi
        fi
        # As a booted system has it, for the X servers sockets.
        mkdir -m 1777 "$root/tmp/.X11-unix"
        exec chroot "$root" env -i ${TERM:+TERM=$TERM} PATH=/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 SOLVENDO_RELEASE_CHROOT=1 \
            ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
            bash -euc "cd /src && $2"
    ' bash "$root" "$steps" "$kept"
}
if [ ${#command[@]} -gt 0 ]; then
    # In the foreground, with the terminal.
    inside
    exit
fi
inside &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
wait "$pid" || fail "Debian $release: the package or its tests failed (tree: $root)."
trap - EXIT
# Kept only to look into a failure.
rm -rf "$root"
echo "Debian $release: passed."
