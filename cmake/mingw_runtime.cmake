# SPDX-License-Identifier: GPL-3.0-or-later
# MinGW's runtime DLLs that every program it builds needs, found where the compiler keeps them:
# the one list for the packages (packaging/windows.cmake) and for Wine's path in the tests
# (tests/wine/wine.cmake). Sets SOLVENDO_MINGW_RUNTIME to their real paths.
set(SOLVENDO_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime ${dll} is missing (${CMAKE_CXX_COMPILER})")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND SOLVENDO_MINGW_RUNTIME ${path})
endforeach()
