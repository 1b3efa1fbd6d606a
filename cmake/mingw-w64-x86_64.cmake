# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, which Qt's
# std::thread use needs). Used for the program and for the Qt it links against.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_STRIP ${_mingw}-strip CACHE FILEPATH "")
# Without them CMake would only say that the compiler is not in the PATH.
foreach(_tool ${CMAKE_CXX_COMPILER} ${CMAKE_RC_COMPILER})
    unset(_found)
    find_program(_found ${_tool} NO_CACHE)
    if(NOT _found)
        message(FATAL_ERROR "${_tool} not found: install Debian's MinGW-w64, with apt install "
            "g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64, or run "
            "scripts/test-windows.sh, which installs it")
    endif()
endforeach()

# Libraries and packages come from the MinGW sysroot and from the Qt prefix (SOLVENDO_QT_PREFIX,
# which the windows preset takes from the environment, or CMAKE_PREFIX_PATH); programs run
# during the build from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_mingw})
# The libraries Qt links (scripts/build-mingw-libs.sh), for Qt's own build and theirs.
if(DEFINED ENV{SOLVENDO_MINGW_LIBS})
    list(APPEND CMAKE_FIND_ROOT_PATH $ENV{SOLVENDO_MINGW_LIBS})
    list(APPEND CMAKE_PREFIX_PATH $ENV{SOLVENDO_MINGW_LIBS})
endif()
if(SOLVENDO_QT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${SOLVENDO_QT_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${SOLVENDO_QT_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
