# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages each command needs; sourced by the scripts beside it.

# To build and run the program; dpkg-dev gives the release build Debian's flags.
RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config dpkg-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-liberation2
)

# To build and run every test and benchmark as well.
TEST_PACKAGES=(
    "${RUN_PACKAGES[@]}"
    libbenchmark-dev
    qt6-base-private-dev
    binutils-mingw-w64-x86-64
    clang-14 libclang-rt-14-dev valgrind
    desktop-file-utils appstream lintian devscripts groff-base
    xvfb x11-utils
)

# To cross-build for Windows, build Qt for it from Debian's source, and test it under Wine.
# The host Qt provides moc, rcc and uic, so its version is the one built for Windows.
WINDOWS_PACKAGES=(
    cmake ninja-build perl xz-utils dpkg-dev
    qt6-base-dev qt6-base-dev-tools
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine64 fonts-wine fonts-liberation2
    xvfb x11-utils xdotool
    nsis
)
