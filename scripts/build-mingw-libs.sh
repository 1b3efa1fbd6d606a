#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: cross-builds with MinGW-w64 the libraries that the Windows Qt links in place of the
# copies it bundles: zlib, libpng, PCRE2, FreeType and HarfBuzz, each from Debian's own source
# package with Debian's patches applied. Each is the newest version that the machine's
# configured Debian sources hold, so that a security upload reaches the next build. The result
# is kept in the cache, named after the source versions and the options; its debian-sources.txt
# lists each source package, its version and the DLL it made. Prints that folder's path as its
# only line on stdout.
#
# SOLVENDO_CACHE sets the cache folder (~/.cache/solvendo by default).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/lib/debian-source.sh
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=${SOLVENDO_CACHE:-$HOME/.cache/solvendo}
mkdir -p "$cache"

# In build order: libpng and FreeType link zlib. Only what Qt uses: PCRE2's 16-bit library,
# and neither FreeType's nor HarfBuzz's optional dependencies.
packages=(zlib libpng1.6 pcre2 freetype harfbuzz)
declare -A options=(
    [zlib]="-DBUILD_SHARED_LIBS=ON"
    [libpng1.6]="-DPNG_STATIC=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF"
    [pcre2]="-DBUILD_SHARED_LIBS=ON -DBUILD_STATIC_LIBS=OFF -DPCRE2_BUILD_PCRE2_8=OFF
        -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF
        -DPCRE2_BUILD_TESTS=OFF"
    [freetype]="-DBUILD_SHARED_LIBS=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
    [harfbuzz]="-DBUILD_SHARED_LIBS=ON -DHB_BUILD_SUBSET=OFF"
)

# The source lists and the downloaded sources stay in the cache, so that a later run
# downloads only what is new; one run at a time updates them.
sources=$cache/debian-sources
mkdir -p "$sources/pool"
exec 8>"$sources.lock"
flock 8
debian_sources "$sources/apt"
apt-get "${debian_apt[@]}" update >"$sources/update.log" 2>&1 || {
    cat "$sources/update.log" >&2
    echo "apt-get update (deb-src) failed; the lists from before are used." >&2
}
# The newest version whose source downloads; an older one only when the archive does not
# serve the newest, which is said.
declare -A version
for package in "${packages[@]}"; do
    for candidate in $(debian_source_versions "$package"); do
        if (cd "$sources/pool" &&
            apt-get "${debian_apt[@]}" source --download-only --only-source "$package=$candidate") \
            >"$sources/fetch.log" 2>&1; then
            version[$package]=$candidate
            break
        fi
        echo "Cannot download the $package $candidate source; trying an older one." >&2
    done
    [ -n "${version[$package]:-}" ] || {
        cat "$sources/fetch.log" >&2
        echo "No source of $package downloads." >&2
        exit 1
    }
done
flock -u 8

key=$( (for package in "${packages[@]}"; do
    echo "$package ${version[$package]} ${options[$package]}"
done
grep -v '^[[:space:]]*#' "$toolchain"
cat packaging/zlib1.rc
x86_64-w64-mingw32-gcc-posix --version | head -n 1) | sha256sum | cut -c1-12)
prefix=$cache/mingw64-libs-$key

exec 9>"$cache/mingw64-libs-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
work=$prefix.build
rm -rf "$prefix" "$work"
mkdir -p "$work" "$prefix/bin"
log=$work/build.log
started=$SECONDS
echo "Building zlib, libpng, PCRE2, FreeType and HarfBuzz for mingw64 into $prefix (log: $log)" >&2
fail() {
    tail -n 40 "$log" >&2
    echo "Building the libraries failed at: $1 (log: $log)" >&2
    exit 1
}

dlls() { find "$prefix/bin" -maxdepth 1 -name '*.dll' -printf '%f\n' | LC_ALL=C sort; }
# Each finds those built before it through the toolchain.
export SOLVENDO_MINGW_LIBS=$prefix
for package in "${packages[@]}"; do
    # dpkg-source applies Debian's patches, as apt-get source does.
    dsc=$sources/pool/${package}_${version[$package]#*:}.dsc
    dpkg-source --no-check -x "$dsc" "$work/$package" >>"$log" 2>&1 ||
        fail "unpacking $package ${version[$package]}"
    if [ "$package" = zlib ] && [ ! -f "$work/zlib/win32/zlib1.rc" ]; then
        mkdir -p "$work/zlib/win32"
        cp packaging/zlib1.rc "$work/zlib/win32/"
    fi
    # From 1.3.2 on zlib's CMake build always adds contrib/, which Debian's repack leaves out.
    if [ "$package" = zlib ] && grep -q 'add_subdirectory(contrib)' "$work/zlib/CMakeLists.txt" &&
        [ ! -f "$work/zlib/contrib/CMakeLists.txt" ]; then
        mkdir -p "$work/zlib/contrib"
        touch "$work/zlib/contrib/CMakeLists.txt"
    fi
    dlls >"$work/before"
    # shellcheck disable=SC2086 # the options are words
    cmake -S "$work/$package" -B "$work/$package-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" ${options[$package]} >>"$log" 2>&1 ||
        fail "configuring $package"
    cmake --build "$work/$package-build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
        >>"$log" 2>&1 || fail "building $package"
    # zlib 1.3.2 installs documents that Debian's repack leaves out: only the library there.
    components=("")
    if [ "$package" = zlib ] && grep -q 'COMPONENT Docs' "$work/zlib/CMakeLists.txt"; then
        components=(Runtime Development)
    fi
    for component in "${components[@]}"; do
        cmake --install "$work/$package-build" ${component:+--component "$component"} \
            >>"$log" 2>&1 || fail "installing $package"
    done
    dll=$(dlls | comm -13 "$work/before" -)
    [ -n "$dll" ] || fail "finding $package's DLL"
    echo "$package ${version[$package]} $dll" >>"$prefix/debian-sources.txt"
    echo "  $package ${version[$package]}: $dll after $((SECONDS - started)) s" >&2
done

touch "$prefix/.complete"
cp "$log" "$prefix/build.log"
rm -rf "$work"
echo "Built the libraries in $((SECONDS - started)) s" >&2
echo "$prefix"
