#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: installs the Debian packages named on the command line that are not installed yet,
# and with --build-depends first the build dependencies that debian/control lists; --test
# stands for the build dependencies and everything the test preset's suite needs. apt waits
# for the package lock, with a bound, while another apt holds it (scripts/lib/apt.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/apt.sh

build_depends=no
case ${1:-} in
--build-depends)
    build_depends=yes
    shift
    ;;
--test)
    source scripts/lib/packages.sh
    build_depends=yes
    shift
    set -- "${TEST_PACKAGES[@]}" "$@"
    ;;
esac
if [ "$build_depends" = yes ] && command -v dpkg-checkbuilddeps >/dev/null &&
    dpkg-checkbuilddeps 2>/dev/null; then
    build_depends=no
fi

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && [ "$build_depends" = no ] && exit 0

apt_get update -q
if [ "$build_depends" = yes ]; then
    echo "Installing the build dependencies from debian/control"
    apt_get build-dep -y -q --no-install-recommends ./
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
