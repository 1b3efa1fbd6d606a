#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds a minimal shared Qt (Core, Gui, Widgets, Test) for 64-bit Windows from
# Debian's own qt6-base source, the same version as the Linux Qt, with MinGW-w64. It links zlib,
# libpng, PCRE2, FreeType and HarfBuzz built from Debian's sources (build-mingw-libs.sh) in
# place of its own bundled copies, and holds their DLLs and debian-sources.txt, which lists
# them. The result is kept in a cache folder outside the work tree, named after the Qt version,
# the libraries and the configure options, so that later runs reuse it. Prints that folder's
# path as its only line on stdout.
#
# SOLVENDO_CACHE sets the cache folder (~/.cache/solvendo by default); see lib/qt-from-source.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

source scripts/lib/qt-from-source.sh
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
libs=$(bash scripts/build-mingw-libs.sh)
# Qt finds them through the toolchain, and PCRE2 through its pkg-config file.
export SOLVENDO_MINGW_LIBS=$libs PKG_CONFIG_LIBDIR=$libs/lib/pkgconfig

# Direct2D is only a paint engine here, left out where Qt builds without it: from 6.8 on, the
# DirectWrite font database's file loader is compiled only with both on.
direct2d=()
if dpkg --compare-versions "$qt_upstream" lt 6.8; then
    direct2d=(-no-feature-direct2d)
fi
options=(
    -release -shared -nomake examples -nomake tests
    -xplatform win32-g++ -qt-host-path /usr
    -no-opengl -no-dbus -no-icu -no-glib -no-feature-vulkan
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml "${direct2d[@]}" -no-feature-directwrite3 -no-feature-tabletevent
    -system-zlib -system-libpng -no-libjpeg -system-freetype -system-harfbuzz -system-pcre
)
# Debian keeps the host Qt's CMake packages under the multiarch folder, the machine's own;
# the package's file list names it without asking a C compiler, which may not be installed.
host_cmake_dir=$(dpkg-query -L qt6-base-dev | sed -n 's|/Qt6/Qt6Config\.cmake$||p')
[ -n "$host_cmake_dir" ] || { echo "qt6-base-dev has no Qt6Config.cmake" >&2; exit 1; }
cmake_options=(
    "-DQT_HOST_PATH_CMAKE_DIR=$host_cmake_dir"
    -DFEATURE_directwrite3=OFF
)
# The libraries' folder is named after their versions: a new one builds Qt again.
key=$( (echo "$qt_version" "${libs##*/}"; printf '%s\n' "${options[@]}" "${cmake_options[@]}"
    grep -v '^[[:space:]]*#' "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -n 1) | sha256sum | cut -c1-12)

qt_cache_open mingw64 "$key"
qt_fetch_source
qt_configure "${options[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${cmake_options[@]}"
# The libraries' DLLs beside Qt's, where the program's build and Wine find them.
mkdir -p "$prefix/bin"
cp "$libs/debian-sources.txt" "$prefix/"
while read -r _ _ dll; do cp "$libs/bin/$dll" "$prefix/bin/"; done <"$libs/debian-sources.txt"
qt_build_install
