# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for WebAssembly with Debian's emscripten, through the toolchain file it installs; an
# emscripten elsewhere is named by EMSCRIPTEN_ROOT_PATH, as that file itself reads it. Without
# one, CMake would only say that it could not find the toolchain file.
if(NOT EMSCRIPTEN_ROOT_PATH)
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
endif()
set(_emscripten_toolchain ${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${_emscripten_toolchain})
    message(FATAL_ERROR "No emscripten in ${EMSCRIPTEN_ROOT_PATH} (no ${_emscripten_toolchain}): "
        "install Debian's, with apt install emscripten, or run scripts/test-web.sh, which "
        "installs it with the page's other packages; or set EMSCRIPTEN_ROOT_PATH to the folder "
        "of another emscripten")
endif()
# The compiler checks read this file again, in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EMSCRIPTEN_ROOT_PATH)
include(${_emscripten_toolchain})
