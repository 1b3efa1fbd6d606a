# SPDX-License-Identifier: GPL-3.0-or-later
# Finds Wine (wine64: Debian has no 32-bit Wine on amd64) and checks that it runs on this
# machine, the one place that does: wine.cmake includes this when the Windows build
# configures its tests, and scripts/test-windows.sh runs it with cmake -P first, before it
# spends minutes on building Qt for Windows.
find_program(SOLVENDO_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(SOLVENDO_WINESERVER wineserver64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT SOLVENDO_WINE OR NOT SOLVENDO_WINESERVER)
    message(FATAL_ERROR "The Windows tests need Wine: install the Debian package wine64")
endif()
execute_process(COMMAND ${SOLVENDO_WINE} --version
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Wine (${SOLVENDO_WINE}) cannot run on this machine: the Windows tests "
        "need it")
endif()
