# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build in BUILD_DIR with CPACK into OUTPUT_DIR and checks
# its name, its control fields, that it holds exactly the files of an install under /usr,
# that lintian finds nothing to report and that the program is hardened as Debian's are.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)

find_program(dpkg_deb dpkg-deb)
find_program(dpkg dpkg)
find_program(dpkg_shlibdeps dpkg-shlibdeps)
if(NOT dpkg_deb OR NOT dpkg OR NOT dpkg_shlibdeps)
    message(FATAL_ERROR "dpkg-deb or dpkg-shlibdeps not found: install the Debian package dpkg-dev")
endif()

file(REMOVE_RECURSE ${OUTPUT_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUTPUT_DIR}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed with status ${status}")
endif()

execute_process(COMMAND ${dpkg} --print-architecture OUTPUT_VARIABLE arch
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(package ${OUTPUT_DIR}/solvendo_${VERSION}_${arch}.deb)
if(NOT EXISTS ${package})
    file(GLOB made ${OUTPUT_DIR}/*.deb)
    message(FATAL_ERROR "No ${package}; cpack made: ${made}")
endif()

function(field name out)
    execute_process(COMMAND ${dpkg_deb} --field ${package} ${name} OUTPUT_VARIABLE value
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

field(Package name)
field(Version version)
field(Section section)
field(Maintainer maintainer)
if(NOT name STREQUAL "solvendo" OR NOT version STREQUAL VERSION OR NOT section STREQUAL
   "education" OR maintainer STREQUAL "")
    message(FATAL_ERROR "Control fields: Package ${name}, Version ${version}, "
        "Section ${section}, Maintainer ${maintainer}")
endif()

# The Qt libraries come from dpkg-shlibdeps, the font from the package's own list.
field(Depends depends)
foreach(needed libqt6widgets6 fonts-liberation2)
    if(NOT depends MATCHES "(^|, )${needed}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${needed}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND ${dpkg_deb} --contents ${package} OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${listing}")
list(TRANSFORM files REPLACE "^\\./usr/(.*)\n$" "\\1")
list(SORT files)
if(NOT files STREQUAL installed_files)
    list(JOIN files "\n  " found_text)
    list(JOIN installed_files "\n  " expected_text)
    message(FATAL_ERROR "The package holds:\n  ${found_text}\nexpected:\n  ${expected_text}")
endif()

# lintian fails the package on any error or warning. Its informational and pedantic tags
# fail it too, unless they are listed here with the reason they stay (none stays now).
set(lintian_notes_explained)
find_program(lintian lintian)
if(NOT lintian)
    message(FATAL_ERROR "lintian not found: install the Debian package lintian")
endif()
execute_process(COMMAND ${lintian} --display-info --pedantic --display-experimental
        --tag-display-limit 0 ${package}
    OUTPUT_VARIABLE report ERROR_VARIABLE lintian_errors RESULT_VARIABLE status)
message("lintian: ${report}")
if(NOT status EQUAL 0 AND report STREQUAL "")
    message(FATAL_ERROR "lintian failed with status ${status}: ${lintian_errors}")
endif()
string(REGEX MATCHALL "(^|\n)[EWIPX]: [^\n]*" tags "${report}")
foreach(line ${tags})
    string(STRIP "${line}" line)
    string(REGEX MATCH "^([EWIPX]): solvendo[^:]*: ([^ ]+)" _ "${line}")
    if(CMAKE_MATCH_1 MATCHES "[EW]" OR NOT CMAKE_MATCH_2 IN_LIST lintian_notes_explained)
        list(APPEND unexplained "${line}")
    endif()
endforeach()
if(unexplained)
    list(JOIN unexplained "\n  " unexplained_text)
    message(FATAL_ERROR "lintian reports:\n  ${unexplained_text}")
endif()

# The program as the package installs it: PIE, stack protector, full RELRO, BIND_NOW.
find_program(hardening_check hardening-check)
if(NOT hardening_check)
    message(FATAL_ERROR "hardening-check not found: install the Debian package devscripts")
endif()
set(unpacked ${OUTPUT_DIR}/unpacked)
execute_process(COMMAND ${dpkg_deb} --extract ${package} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
# Debian 12's flags have no control-flow protection, so that check cannot pass. The fortify
# check counts fortified calls, and the program has none whose size the compiler could
# check (its only candidates are memcpy and memmove inside Qt's and the standard library's
# containers and strings): a false alarm that hardening-check's manual page names. The
# compile commands show the flag instead.
execute_process(COMMAND ${hardening_check} --verbose --nocfprotection --nofortify
        ${unpacked}/usr/bin/solvendo
    OUTPUT_VARIABLE hardening ERROR_VARIABLE hardening RESULT_VARIABLE status)
message("${hardening}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hardening-check failed with status ${status}")
endif()
file(READ ${BUILD_DIR}/compile_commands.json commands)
string(REGEX MATCHALL "\"command\": \"[^\n]*/(app|window|trainer|generator)/[^/\n]*\\.cpp\"" program_commands "${commands}")
if(NOT program_commands)
    message(FATAL_ERROR "No compile commands for the program's sources")
endif()
foreach(command ${program_commands})
    if(NOT command MATCHES " -D_FORTIFY_SOURCE=2 ")
        message(FATAL_ERROR "Compiled without -D_FORTIFY_SOURCE=2: ${command}")
    endif()
endforeach()
