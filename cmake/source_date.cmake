# SPDX-License-Identifier: GPL-3.0-or-later
# The time that the Windows and the browser builds write where tools would write the time of
# day (rcc, strip, the packages): SOURCE_DATE_EPOCH if set, else the time of the commit checked
# out; with neither, SOLVENDO_SOURCE_DATE_EPOCH stays empty and the tools take the time of day.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SOLVENDO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE SOLVENDO_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    # A new commit or checkout configures the build again, so that its time stays current.
    execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute
            --git-path logs/HEAD
        OUTPUT_VARIABLE head_log
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(EXISTS "${head_log}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
    endif()
endif()
if(NOT SOLVENDO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(SOLVENDO_SOURCE_DATE_EPOCH)
endif()
