#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The upstream version that the Windows libraries' check expects each DLL to carry, from the
# Debian versions of their sources as Debian 12, 13 and unstable write them.
set -uo pipefail
# shellcheck source=scripts/lib/debian-source.sh
source "$(dirname "$0")/../../scripts/lib/debian-source.sh"

# Debian version, upstream version.
cases=(
    # zlib: an epoch, a repacked source, and on Debian 13 and unstable a version that went
    # back.
    "1:1.2.13.dfsg-1 1.2.13"
    "1:1.3.dfsg+really1.3.1-1+deb13u1 1.3.1"
    "1:1.3.dfsg+really1.3.2-3 1.3.2"
    # freetype and harfbuzz: +dfsg with a stable update.
    "2.12.1+dfsg-5+deb12u3 2.12.1"
    "10.2.0-1 10.2.0"
    "6.0.0+dfsg-3 6.0.0"
    # A repack marked +ds or ~dfsg, a version with a hyphen of its own, a native package.
    "2.13.3+ds-1 2.13.3"
    "1.6.48~dfsg-1 1.6.48"
    "10.46-2-1 10.46-2"
    "1.0 1.0"
)
failures=0
for row in "${cases[@]}"; do
    read -r debian expected <<<"$row"
    actual=$(debian_upstream_version "$debian")
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: $debian gives $actual, not $expected"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "${#cases[@]} Debian versions read as their upstream versions."
