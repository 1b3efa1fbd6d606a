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
