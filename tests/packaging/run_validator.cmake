# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the validator TOOL, from the Debian package PACKAGE, with the arguments that follow
# "--" on the command line (cmake -DTOOL=... -P run_validator.cmake -- args...). A missing
# tool is a failure, not a skip. With SILENT_WHEN_CLEAN any output fails as well, for tools
# such as desktop-file-validate that print warnings yet exit with 0. With NOTES_EXPLAINED,
# a list of tags, every note the tool prints ("X: file:line: tag ...", X one of E, W, I
# or P, as appstreamcli prints them) must name one of those tags, or a tag with its first
# word ("unknown-tag developer").
cmake_minimum_required(VERSION 3.25)
find_program(tool ${TOOL})
if(NOT tool)
    message(FATAL_ERROR "${TOOL} not found: install the Debian package ${PACKAGE}")
endif()

set(args)
set(after_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_dashes)
        list(APPEND args "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_dashes ON)
    endif()
endforeach()

execute_process(COMMAND ${tool} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed with status ${status}")
endif()
if(SILENT_WHEN_CLEAN AND NOT output STREQUAL "")
    message(FATAL_ERROR "${TOOL} found problems")
endif()
if(DEFINED NOTES_EXPLAINED)
    string(REGEX MATCHALL "(^|\n)[EWIP]: [^\n]*" notes "${output}")
    set(unexplained)
    foreach(note ${notes})
        string(STRIP "${note}" note)
        string(REGEX MATCH "^[EWIP]: [^ ]+ ([^ ]+)( [^ ]+)?" _ "${note}")
        if(NOT CMAKE_MATCH_1 IN_LIST NOTES_EXPLAINED AND
           NOT "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" IN_LIST NOTES_EXPLAINED)
            list(APPEND unexplained "${note}")
        endif()
    endforeach()
    if(unexplained)
        message(FATAL_ERROR "${TOOL} notes that are not explained: ${unexplained}")
    endif()
endif()
