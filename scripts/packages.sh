# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages each command needs beyond the build dependencies, which debian/control
# lists and `scripts/setup.sh --build-depends` installs; sourced by the scripts beside it.

# To build and run the program with the presets, which use Ninja; the font is the layout's.
RUN_PACKAGES=(
    ninja-build fonts-liberation2
)

# To build and run every test and benchmark as well, and to build and check the Debian
# package: autopkgtest runs its tests, diffoscope shows how two builds differ, faketime and
# the locales' sources vary the second build's time and locale.
TEST_PACKAGES=(
    "${RUN_PACKAGES[@]}"
    libbenchmark-dev
    binutils-mingw-w64-x86-64
    clang-14 libclang-rt-14-dev valgrind
    lintian devscripts
    # Virtual X servers for the window's class and for a start that the keyboard ends.
    xvfb x11-utils xdotool
    autopkgtest diffoscope-minimal faketime locales
    # The window under a Wayland compositor, with its X server and without one.
    weston xwayland qt6-wayland
)

# To cross-build for Windows, build Qt for it from Debian's source, and test it under Wine.
# The host Qt provides moc, rcc and uic, so its version is the one built for Windows. wixl
# builds the MSI; msitools' msibuild and faketime give it a fixed package code and date.
WINDOWS_PACKAGES=(
    cmake ninja-build perl xz-utils dpkg-dev
    qt6-base-dev qt6-base-dev-tools
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine64 fonts-wine fonts-liberation2
    xvfb x11-utils xdotool openbox
    nsis wixl msitools faketime
)
