# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's tests run under Wine. Included before any test target, so that each
# one takes the emulator.
include(${CMAKE_CURRENT_LIST_DIR}/find_wine.cmake)
# Qt under Wine reads the layout's font from the folder where this machine has it.
include(${PROJECT_SOURCE_DIR}/cmake/fonts.cmake)
solvendo_find_fonts()
find_path(SOLVENDO_WINE_FONTS marlett.ttf
    PATHS /usr/share/wine/fonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT SOLVENDO_WINE_FONTS)
    message(FATAL_ERROR "The Windows tests need Wine's own fonts: install the Debian package "
        "fonts-wine")
endif()

# The DLLs come from where they were built: Qt's bin folder and MinGW's runtime folders.
set(wine_path "Z:${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
include(${PROJECT_SOURCE_DIR}/cmake/mingw_runtime.cmake)
foreach(path IN LISTS SOLVENDO_MINGW_RUNTIME)
    get_filename_component(path "${path}" DIRECTORY)
    string(APPEND wine_path ";Z:${path}")
endforeach()
list(REMOVE_DUPLICATES wine_path)

set(SOLVENDO_WINE_DIR ${PROJECT_BINARY_DIR}/wine)
set(SOLVENDO_WINE_PATH "${wine_path}")
set(SOLVENDO_QT_FONT_DIR "Z:${SOLVENDO_FONT_DIR}")
set(SOLVENDO_WINE_ENV ${SOLVENDO_WINE_DIR}/env.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/env.sh.in ${SOLVENDO_WINE_ENV} @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${SOLVENDO_WINE_ENV})
