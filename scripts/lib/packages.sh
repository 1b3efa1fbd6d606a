# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034 # the arrays are for the scripts that source this
# Sourced library, not a command: the Debian packages each command needs beyond the build
# dependencies, which debian/control lists and `scripts/setup.sh --build-depends` installs.

# Liberation Sans 2, the layout's font: fonts-liberation from Debian 13 on, fonts-liberation2
# before, when fonts-liberation was the older 1.07 with other widths.
FONT_PACKAGE=fonts-liberation2
if [[ $(apt-cache policy fonts-liberation 2>/dev/null) =~ Candidate:\ 1:([0-9]+) ]] &&
    [ "${BASH_REMATCH[1]}" -ge 2 ]; then
    FONT_PACKAGE=fonts-liberation
fi

# To build and run the program with the presets, which use Ninja; the font is the layout's.
RUN_PACKAGES=(
    ninja-build "$FONT_PACKAGE"
)

# What the tests of the Linux and the Windows build both use: MinGW's binutils (windres, strip,
# objdump), virtual X servers with xdotool to drive a window by the keyboard, a session bus
# of the tests' own (dbus-daemon), and faketime to build at another time.
SHARED_TEST_PACKAGES=(
    binutils-mingw-w64-x86-64
    xvfb x11-utils xdotool dbus-daemon
    faketime
)

# To build and run every test and benchmark as well, and to build and check the Debian
# package: autopkgtest runs its tests, diffoscope shows how two builds differ, the locales'
# sources vary the second build's locale.
TEST_PACKAGES=(
    "${RUN_PACKAGES[@]}"
    "${SHARED_TEST_PACKAGES[@]}"
    libbenchmark-dev
    # The release's own clang, whose libFuzzer scripts/fuzz.sh builds the fuzzer with.
    clang libclang-rt-dev valgrind
    lintian devscripts
    autopkgtest diffoscope-minimal locales
    # The shell of scripts/ and tests/.
    shellcheck
    # The window under a Wayland compositor, with its X server and without one.
    weston xwayland qt6-wayland
    # What a screen reader hears: the accessibility bus and a listener on it.
    at-spi2-core python3-pyatspi
)

# To cross-build for Windows, build Qt for it from Debian's source, and test it under Wine.
# The host Qt provides moc, rcc and uic, so its version is the one built for Windows. openbox
# is the window manager of one window test; wixl builds the MSI, and msitools' msibuild gives
# it a fixed package code.
WINDOWS_PACKAGES=(
    "${RUN_PACKAGES[@]}"
    "${SHARED_TEST_PACKAGES[@]}"
    cmake perl xz-utils dpkg-dev
    qt6-base-dev qt6-base-dev-tools
    g++-mingw-w64-x86-64-posix
    wine64 fonts-wine
    openbox
    nsis wixl msitools
)

# WebKitGTK's WebDriver: webkitgtk-webdriver from Debian 13 on, webkit2gtk-driver before; unstable
# has only the new name.
WEBKIT_DRIVER_PACKAGE=webkit2gtk-driver
if [[ $(apt-cache policy webkitgtk-webdriver 2>/dev/null) =~ Candidate:\ [0-9] ]]; then
    WEBKIT_DRIVER_PACKAGE=webkitgtk-webdriver
fi

# To build the run and its page for the browser and test them, without Qt or the desktop's
# build dependencies: CMake with Ninja, and emscripten as the compiler; python3-fonttools, with python3-brotli for
# WOFF2, cuts the page's fonts from Liberation Sans; Debian's Python drives Chromium headless
# over the DevTools protocol with python3-websocket and reads the screenshots with python3-pil;
# Node.js runs the run's script as a page would; git packs the site's source. The page's other
# engines: Firefox ESR, over WebDriver BiDi with the same python3-websocket, and WebKitGTK
# through its WebDriver with python3-selenium, on a virtual X server, whose accessibility the
# tests read as Orca does, over AT-SPI (at-spi2-core on a session bus of dbus-daemon, read with
# python3-pyatspi's bindings). axe-core, the tests' auditor, and scorm-again, the SCORM
# packages' platform, come from npm (web-setup.sh).
WEB_PACKAGES=(
    "${RUN_PACKAGES[@]}"
    cmake emscripten python3-fonttools python3-brotli
    chromium python3-websocket python3-pil nodejs git
    firefox-esr "$WEBKIT_DRIVER_PACKAGE" python3-selenium xvfb
    at-spi2-core dbus-daemon python3-pyatspi
)

# To test the Debian package on other Debian releases in chroots that mmdebstrap makes
# (scripts/test-release.sh), and what those chroots hold beyond the build dependencies: the
# package's checks and the test preset's suite.
CHROOT_HOST_PACKAGES=(mmdebstrap)
CHROOT_PACKAGES=(
    lintian devscripts autopkgtest diffoscope-minimal locales faketime xauth dbus-daemon
    ninja-build libbenchmark-dev valgrind xvfb x11-utils xdotool weston xwayland qt6-wayland
    binutils-mingw-w64-x86-64 at-spi2-core python3-pyatspi shellcheck
)
