# SPDX-License-Identifier: GPL-3.0-or-later
# Finds Wine (64-bit: Debian has no 32-bit Wine on amd64) and checks that it runs on this
# machine, the one place that does: wine.cmake includes this when the Windows build
# configures its tests, and scripts/test-windows.sh runs it with cmake -P first, before it
# spends minutes on building Qt for Windows.
# Debian 12 and 13 keep it in /usr/lib/wine as wine64; unstable's Wine, 64-bit with 32-bit
# support inside it, is wine in the multiarch folder.
file(GLOB wine_dirs /usr/lib/wine /usr/lib/*-linux-gnu*/wine)
find_program(SOLVENDO_WINE NAMES wine64 wine PATHS ${wine_dirs} NO_DEFAULT_PATH)
find_program(SOLVENDO_WINESERVER NAMES wineserver64 wineserver PATHS ${wine_dirs} NO_DEFAULT_PATH)
if(NOT SOLVENDO_WINE OR NOT SOLVENDO_WINESERVER)
    message(FATAL_ERROR "The Windows tests need Wine: install the Debian package wine64")
endif()
execute_process(COMMAND ${SOLVENDO_WINE} --version
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Wine (${SOLVENDO_WINE}) cannot run on this machine: the Windows tests "
        "need it")
endif()
