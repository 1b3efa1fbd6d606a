#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries in the ZIP are those built from Debian's sources, and no Qt DLL holds a copy
# of its own: each library's DLL carries the upstream version of the Debian source that the
# build's list names, some DLL in the ZIP imports it, and no other file carries that library's
# mark. The Qt it came from has none of Qt's bundled copies either.
# windows_libraries.sh <build folder> <work folder> <version> <Qt prefix> <cmake> <cpack>
set -uo pipefail
build=$1
work=$2
version=$3
qt_prefix=$4
cmake=$5
cpack=$6
# shellcheck source=scripts/lib/debian-source.sh
source "$(dirname "$0")/../../scripts/lib/debian-source.sh"

# What each library's copy carries wherever it is linked (an extended regular expression on
# the lines of `strings`), and the line that carries its version, VERSION standing for it:
# zlib's and libpng's copyright lines, PCRE2's version and date, FreeType's DLL version
# information and its variable, HarfBuzz's version string and variable.
declare -A mark=(
    [zlib]='deflate [0-9.]+ Copyright'
    [libpng1.6]='libpng version [0-9.]+'
    [pcre2]='^[0-9]+\.[0-9]+ 20[0-9]{2}-[0-9]{2}-[0-9]{2}$'
    [freetype]='^FREETYPE_PROPERTIES$'
    [harfbuzz]='^HB_OPTIONS$'
)
declare -A version_line=(
    [zlib]='deflate VERSION Copyright'
    [libpng1.6]='libpng version VERSION( |$)'
    [pcre2]='^VERSION 20[0-9]{2}-[0-9]{2}-[0-9]{2}$'
    [freetype]='^VERSION$'
    [harfbuzz]='^VERSION$'
)

failures=()
fail() {
    echo "$1" >&2
    exit 1
}

list=$qt_prefix/debian-sources.txt
[ -f "$list" ] || fail "No debian-sources.txt in $qt_prefix: a Qt built with its bundled libraries."
for module in Zlib Png Freetype Harfbuzz; do
    [ ! -e "$qt_prefix/lib/cmake/Qt6${module}Private" ] ||
        failures+=("$qt_prefix has Qt's bundled ${module} (Qt6${module}Private).")
done
for library in "$qt_prefix"/lib/libQt6Bundled*; do
    [ ! -e "$library" ] || failures+=("$qt_prefix has Qt's bundled copy $(basename "$library").")
done

rm -rf "$work"
mkdir -p "$work"
"$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed."; }
name=Solvendo-$version-win64
(cd "$work" && "$cmake" -E tar xf "$name.zip") || fail "The ZIP does not unpack."
zip=$work/$name
mapfile -t files < <(cd "$zip" && find . -type f -name '*.dll' -o -type f -name '*.exe' | sort)
# Each file's strings, in 8-bit and in UTF-16 (the version information), one file at a time.
for file in "${files[@]}"; do
    mkdir -p "$work/strings/$(dirname "$file")"
    { x86_64-w64-mingw32-strings -a "$zip/$file"; x86_64-w64-mingw32-strings -a -el "$zip/$file"; } >"$work/strings/$file"
done
imports=$(for file in "${files[@]}"; do
    x86_64-w64-mingw32-objdump -p "$zip/$file" | sed -n 's/^[[:space:]]*DLL Name: //p'
done | sort -u)

while read -r package debian_version dll; do
    [ -n "${mark[$package]:-}" ] || { failures+=("No mark of $package known here."); continue; }
    upstream=$(debian_upstream_version "$debian_version")
    expected=${version_line[$package]//VERSION/${upstream//./\\.}}
    if [ ! -f "$zip/$dll" ]; then
        failures+=("$package: $dll is not in the ZIP.")
    elif ! grep -Eq "$expected" "$work/strings/$dll"; then
        failures+=("$package: $dll does not carry version $upstream of the source $debian_version; it carries: $(grep -Em 3 "${mark[$package]}" "$work/strings/$dll" | tr '\n' ' ')")
    else
        echo "$package $debian_version: $dll carries $upstream"
    fi
    grep -qixF "$dll" <<<"$imports" || failures+=("$package: no file in the ZIP imports $dll.")
    for file in "${files[@]}"; do
        [ "$file" != "./$dll" ] || continue
        if grep -Eq "${mark[$package]}" "$work/strings/$file"; then
            failures+=("$package: ${file#./} holds a copy of its own: $(grep -Em 1 "${mark[$package]}" "$work/strings/$file")")
        fi
    done
done <"$list"

[ ${#failures[@]} -eq 0 ] || {
    printf '%s\n' "${failures[@]}" >&2
    fail "The ZIP's libraries are not all those built from Debian's sources ($list)."
}
echo "The ZIP's libraries are the Debian sources' of $list, and no copy of Qt's own."
