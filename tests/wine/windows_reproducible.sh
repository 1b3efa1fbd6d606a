#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and its packages a second time, from a copy of the source tree in another
# folder, later, and compares what ships byte for byte with the packages of this build: the
# ZIP, the installer, the MSI, and solvendo.exe and each DLL in the ZIP. Both builds take the
# same SOURCE_DATE_EPOCH, by default the commit's time.
# windows_reproducible.sh <source> <build folder> <work folder> <version> <cmake> <cpack>
set -uo pipefail
source_dir=$1
build=$2
work=$3
version=$4
cmake=$5
cpack=$6

# This build's cpack runs in the background, in a process group of its own: whatever way the
# script ends, it ends cpack and the packagers cpack started.
first_cpack=
end_first_cpack() {
    [ -n "$first_cpack" ] || return 0
    kill -- -"$first_cpack" 2>/dev/null
    wait "$first_cpack" 2>/dev/null
    first_cpack=
}
trap end_first_cpack EXIT
fail() {
    echo "$1" >&2
    exit 1
}

# The first build's time (cmake/source_date.cmake); the copy has no git history.
epoch=$(sed -n 's/^set(CPACK_SOLVENDO_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$epoch" ] ||
    fail "The build has no SOURCE_DATE_EPOCH nor a git commit: it takes the time of day."
name=Solvendo-$version-win64
rm -rf "$work"
mkdir -p "$work/source"
# This build's packages, made while the second build runs.
packages=$work/packages
setsid "$cpack" --config "$build/CPackConfig.cmake" -B "$packages" >"$work/first_cpack.log" 2>&1 &
first_cpack=$!

# The tracked files as they are in the work tree, so that uncommitted changes are in both.
(cd "$source_dir" && git ls-files -z | xargs -0 tar cf - --no-recursion) |
    (cd "$work/source" && tar xf - --touch) || fail "Cannot copy the source tree."
[ -z "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ] ||
    echo "The work tree has uncommitted changes; both builds have them."

qt_prefix=$(sed -n 's/^SOLVENDO_QT_PREFIX:PATH=//p' "$build/CMakeCache.txt")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
wixl=$(sed -n 's/^SOLVENDO_WIXL:FILEPATH=//p' "$build/CMakeCache.txt")
# The second build is slow on purpose where a build's timing could reach the bytes: its wixl
# starts seconds later than the clock it is given, after the staged files got their times.
# The pause runs on the real clock.
cat >"$work/slow-wixl" <<SLOW
#!/bin/sh
env -u LD_PRELOAD sleep 3
exec '$wixl' "\$@"
SLOW
chmod +x "$work/slow-wixl"
# Only the program and the packages: the tests do not change solvendo.exe.
(cd "$work/source" && SOURCE_DATE_EPOCH=$epoch SOLVENDO_QT_PREFIX=$qt_prefix \
    "$cmake" --preset windows -B "$work/build" -DCMAKE_BUILD_TYPE="$build_type" \
    -DSOLVENDO_BUILD_TESTS=OFF -DSOLVENDO_WIXL="$work/slow-wixl") >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "The second configure failed."; }
"$cmake" --build "$work/build" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "The second build failed."; }
"$cpack" --config "$work/build/CPackConfig.cmake" -B "$work/build/packages" \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "The second cpack failed."; }
wait "$first_cpack" || { cat "$work/first_cpack.log"; fail "cpack failed in $build."; }
first_cpack=

# Prints how two files differ: the number of bytes and the first offsets.
differs=0
compare() { # <what> <first> <second>
    if cmp -s "$2" "$3"; then
        echo "same: $1"
        return
    fi
    differs=1
    if [ "$(stat -c %s "$2")" != "$(stat -c %s "$3")" ]; then
        echo "DIFFERS: $1, $(stat -c %s "$2") and $(stat -c %s "$3") bytes"
    else
        echo "DIFFERS: $1, $(cmp -l "$2" "$3" | wc -l) bytes; first offsets (decimal), bytes (octal):"
        cmp -l "$2" "$3" | head -n 5
    fi
}

mkdir -p "$work/first" "$work/second"
(cd "$work/first" && "$cmake" -E tar xf "$packages/$name.zip") || fail "The first ZIP does not unpack."
(cd "$work/second" && "$cmake" -E tar xf "$work/build/packages/$name.zip") ||
    fail "The second ZIP does not unpack."
for file in $(cat "$build/package_files.txt"); do
    compare "$file" "$work/first/$name/$file" "$work/second/$name/$file"
done
for package in "$name.zip" "$name.exe" "$name.msi"; do
    compare "$package" "$packages/$package" "$work/build/packages/$package"
done
[ "$differs" = 0 ] ||
    fail "The second build differs from the first; diffoscope shows how, on the files above."
echo "Two builds, in $build and $work/build, give the same bytes."
