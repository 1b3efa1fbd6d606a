#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a minimal shared Qt (Core, Gui, Widgets, Test) for 64-bit Windows from Debian's own
# qt6-base source, the same version as the Linux Qt, with MinGW-w64. The result is kept in a
# cache folder outside the work tree, named after the Qt version and the configure options,
# so that later runs reuse it. Prints that folder's path as its only line on stdout.
#
# SOLVENDO_CACHE sets the cache folder (~/.cache/solvendo by default).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
toolchain=$repo/cmake/mingw-w64-x86_64.cmake

options=(
    -release -shared -nomake examples -nomake tests
    -xplatform win32-g++ -qt-host-path /usr
    -no-opengl -no-dbus -no-icu -no-glib -no-feature-vulkan
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-direct2d -no-feature-directwrite3 -no-feature-tabletevent
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
)
# Debian keeps the host Qt's CMake packages under the multiarch folder.
cmake_options=(
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_directwrite3=OFF
)
key=$( (echo "$version"; printf '%s\n' "${options[@]}" "${cmake_options[@]}"
    grep -v '^[[:space:]]*#' "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -n 1) | sha256sum | cut -c1-12)

cache=${SOLVENDO_CACHE:-$HOME/.cache/solvendo}
prefix=$cache/qt-$upstream-mingw64-$key
mkdir -p "$cache"

# One build at a time per cache; a second run waits and then reuses the first one's Qt.
exec 9>"$cache/qt-$key.lock"
flock 9

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-$upstream-mingw64-$key.build
rm -rf "$prefix" "$work"
mkdir -p "$work"
log=$work/build.log
started=$SECONDS
echo "Building Qt $upstream for MinGW-w64 into $prefix (log: $log)" >&2

fail() {
    tail -n 40 "$log" >&2
    echo "Building Qt for MinGW-w64 failed at: $1 (log: $log)" >&2
    exit 1
}

# The source comes through apt from the deb-src twins of the machine's own Debian sources,
# with apt's lists kept in the work folder, so that the system's apt setup stays as it is.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/cache/archives/partial"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
done
[ -f "$apt_dir/sources.list.d/sources.list" ] &&
    mv "$apt_dir/sources.list.d/sources.list" "$apt_dir/sources.list.d/main.list"
apt_options=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=$(id -un)"
)
echo "Fetching the qt6-base $version source" >&2
apt-get "${apt_options[@]}" update >>"$log" 2>&1 || fail "apt-get update (deb-src)"
(cd "$work" && apt-get "${apt_options[@]}" source --only-source "qt6-base=$version") \
    >>"$log" 2>&1 || fail "apt-get source qt6-base=$version"
source_dir=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
[ -n "$source_dir" ] || fail "unpacking the source"

echo "Configuring" >&2
mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "${options[@]}" -- \
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${cmake_options[@]}") >>"$log" 2>&1 ||
    fail "configure"

echo "Compiling on $(nproc) cores" >&2
cmake --build "$work/build" --parallel "$(nproc)" >>"$log" 2>&1 &
build_pid=$!
# A line a minute, so that a long build on a small machine shows that it moves on.
while kill -0 "$build_pid" 2>/dev/null; do
    for _ in $(seq 60); do
        kill -0 "$build_pid" 2>/dev/null || break
        sleep 1
    done
    step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1)
    [ -z "$step" ] || echo "  step ${step//[][]/} after $((SECONDS - started)) s" >&2
done
wait "$build_pid" || fail "build"
cmake --install "$work/build" >>"$log" 2>&1 || fail "install"

touch "$prefix/.complete"
cp "$log" "$prefix/build.log"
rm -rf "$work"
echo "Built Qt for MinGW-w64 in $((SECONDS - started)) s" >&2
echo "$prefix"
