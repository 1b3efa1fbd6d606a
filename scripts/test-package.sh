#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds the Debian source and binary packages of the commit checked out, with
# dpkg-buildpackage in a clean copy of it, and checks them: lintian, the package's fields
# and files, the program's hardening, and the package's autopkgtest against the built .deb.
# Then builds the binary packages again in another folder, later, with another umask,
# locale and time zone, and compares the .deb files byte for byte; diffoscope shows any
# difference. Everything lands in build/package.
#
# The autopkgtest installs the package and its tests' dependencies, so all this runs in a
# clean chroot of this machine's own Debian release (scripts/test-release.sh), never on the
# machine itself, where it would change the installed packages and fail whenever another
# install holds dpkg.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${SOLVENDO_RELEASE_CHROOT:-}" ]; then
    exec bash scripts/test-release.sh "$(. /etc/os-release && echo "$VERSION_CODENAME")"
fi
# Also sets sudo.
source scripts/lib/apt.sh
work=$PWD/build/package
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

fail() {
    echo "$1" >&2
    exit 1
}

commit=$(git rev-parse HEAD)
git diff --quiet HEAD || echo "Packaging $commit; the uncommitted changes are not in it."
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
rm -rf "$work"
mkdir -p "$work"

# build <folder> <command>... -- <option>...: the commit's files, as a checkout has them,
# with the time of the copy and permissions after the umask, built in
# <folder>/solvendo-<version> by dpkg-buildpackage with the options, run through the
# command (such as env with variables); the packages land in <folder>. The build has no
# network where this user may take it away.
netless=()
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
    netless=(unshare --net)
fi
build() {
    local folder=$1
    shift
    local through=()
    while [ "$1" != "--" ]; do
        through+=("$1")
        shift
    done
    shift
    local tree=$folder/solvendo-$version
    mkdir -p "$tree"
    git archive "$commit" | tar -x -m --no-same-permissions -C "$tree"
    local start=$SECONDS
    if ! (cd "$tree" && "${netless[@]}" "${through[@]}" dpkg-buildpackage -us -uc -j"$jobs" "$@") \
        >"$folder/build.log" 2>&1; then
        tail -n 80 "$folder/build.log"
        fail "dpkg-buildpackage failed in $tree (log: $folder/build.log)."
    fi
    echo "Built $(cd "$folder" && echo *.deb) in $((SECONDS - start)) s (log: $folder/build.log)."
}

# The first build, the source package with it; its tests run in dh_auto_test.
first=$work/first
(umask 022 && build "$first" env LC_ALL=C.UTF-8 TZ=UTC --)
changes=$first/solvendo_${version}_$arch.changes
deb=$first/solvendo_${version}_$arch.deb
[ -f "$changes" ] && [ -f "$deb" ] || fail "No $changes or $deb."

cmake -DSOURCE_DIR="$first/solvendo-$version" -DPACKAGE="$deb" -DCHANGES="$changes" \
    -DUNPACK_DIR="$work/unpacked" -P tests/packaging/debian_package.cmake

# The null runner tests in this chroot: it installs the package and the tests' dependencies
# here with apt, as a user would.
start=$SECONDS
status=0
# autopkgtest's own apt-get waits for the package lock as apt_get does: APT_CONFIG adds a file
# to apt's configuration.
echo "DPkg::Lock::Timeout \"$APT_LOCK_TIMEOUT\";" >"$work/apt-lock.conf"
apt_lock_notice
"${sudo[@]}" env APT_CONFIG="$work/apt-lock.conf" \
    autopkgtest --output-dir "$work/autopkgtest" "$changes" -- null \
    >"$work/autopkgtest.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/autopkgtest.log"
    fail "autopkgtest failed with status $status (log: $work/autopkgtest.log)."
fi
echo "autopkgtest passed in $((SECONDS - start)) s:"
cat "$work/autopkgtest/summary"

# The second build varies what reprotest varies most often: the folder and its depth, the
# time, the umask, the locale and the time zone. It skips the tests, which the first build
# ran; nocheck must not change the package, and the comparison checks that too.
second=$work/second/elsewhere
locales=$work/locales
mkdir -p "$locales"
localedef -i fr_CH -f UTF-8 "$locales/fr_CH.UTF-8"
(umask 002 && build "$second" env LOCPATH="$locales" LC_ALL=fr_CH.UTF-8 LANG=fr_CH.UTF-8 \
    LANGUAGE=fr_CH:fr TZ=Etc/GMT-14 DEB_BUILD_OPTIONS=nocheck faketime -f +398d -- -b)

differ=0
for package in "$first"/*.deb; do
    name=$(basename "$package")
    if ! cmp -s "$package" "$second/$name"; then
        differ=1
        echo "$name differs between the two builds:"
        diffoscope --text - "$package" "$second/$name" || true
    fi
done
[ "$differ" -eq 0 ] || fail "The two builds gave different packages."
echo "Both builds gave the same bytes:"
(cd "$first" && sha256sum *.deb)
