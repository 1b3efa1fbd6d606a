# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package PACKAGE that dpkg-buildpackage made from the tree SOURCE_DIR:
# its control fields, that it holds exactly the files of an install under /usr plus what
# debhelper adds, that lintian finds nothing to report on CHANGES (the source and binary
# packages) and that the program is hardened as Debian's are. UNPACK_DIR is scratch space.
# scripts/test-package.sh runs it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)

find_program(dpkg_deb dpkg-deb)
find_program(dpkg_parsechangelog dpkg-parsechangelog)
if(NOT dpkg_deb OR NOT dpkg_parsechangelog)
    message(FATAL_ERROR "dpkg-deb or dpkg-parsechangelog not found: install the Debian package dpkg-dev")
endif()
execute_process(COMMAND ${dpkg_parsechangelog} -l ${SOURCE_DIR}/debian/changelog -S Version
    OUTPUT_VARIABLE VERSION OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(package ${PACKAGE})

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

# The Qt libraries come from dpkg-shlibdeps, the font from the package's own list: Liberation
# Sans 2, in fonts-liberation since Debian 13 and in fonts-liberation2 before, whose
# fonts-liberation has the older 1.07 with other widths.
field(Depends depends)
foreach(needed "libqt6widgets6( |,|$)" "fonts-liberation \\(>= 1:2\\) \\| fonts-liberation2(,|$)")
    if(NOT depends MATCHES "(^|, )${needed}")
        message(FATAL_ERROR "Depends lacks ${needed}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND ${dpkg_deb} --contents ${package} OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${listing}")
list(TRANSFORM files REPLACE "^\\./usr/(.*)\n$" "\\1")
list(SORT files)
if(NOT files STREQUAL package_files)
    list(JOIN files "\n  " found_text)
    list(JOIN package_files "\n  " expected_text)
    message(FATAL_ERROR "The package holds:\n  ${found_text}\nexpected:\n  ${expected_text}")
endif()

# lintian fails the packages on any error or warning. Its informational, pedantic and
# experimental tags fail them too, unless they are listed here, each with the reason it may
# stay.
# - out-of-date-standards-version (Debian 13 and later): the newer Standards-Version 4.7 is
#   unknown to Debian 12's lintian, which warns newer-standards-version on it.
# - package-uses-old-debhelper-compat-version (unstable): compat 14 is only experimental in
#   Debian 12's and 13's debhelper.
# - redundant-priority-optional-field (unstable): Debian 12's and 13's lintian warn
#   recommended-field without it.
# - redundant-rules-requires-root-no-field (unstable): Debian 12's dpkg defaults to
#   binary-targets without it, and its lintian asks for the field.
set(lintian_notes_explained
    out-of-date-standards-version
    package-uses-old-debhelper-compat-version
    redundant-priority-optional-field
    redundant-rules-requires-root-no-field)
find_program(lintian lintian)
if(NOT lintian)
    message(FATAL_ERROR "lintian not found: install the Debian package lintian")
endif()
execute_process(COMMAND ${lintian} --display-info --pedantic --display-experimental
        --tag-display-limit 0 ${CHANGES}
    OUTPUT_VARIABLE report ERROR_VARIABLE lintian_errors RESULT_VARIABLE status)
if(report STREQUAL "")
    message("lintian --pedantic --display-info --display-experimental: no tags")
else()
    message("lintian:\n${report}")
endif()
if(NOT status EQUAL 0 AND report STREQUAL "")
    message(FATAL_ERROR "lintian failed with status ${status}: ${lintian_errors}")
endif()
string(REGEX MATCHALL "(^|\n)[EWIPX]: [^\n]*" tags "${report}")
foreach(line ${tags})
    string(STRIP "${line}" line)
    string(REGEX MATCH "^([EWIPX]): solvendo[^:]*: ([^ ]+)" _ "${line}")
    # Copied first: the MATCHES below sets CMAKE_MATCH_<n> anew.
    set(severity "${CMAKE_MATCH_1}")
    set(tag "${CMAKE_MATCH_2}")
    if(severity MATCHES "[EW]" OR NOT tag IN_LIST lintian_notes_explained)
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
file(REMOVE_RECURSE ${UNPACK_DIR})
execute_process(COMMAND ${dpkg_deb} --extract ${package} ${UNPACK_DIR} COMMAND_ERROR_IS_FATAL ANY)
# Control-flow protection cannot show in the program: Debian 12's flags have none, and
# Debian 13's -fcf-protection marks the program's own objects, but glibc's start files are
# built without it, so the linker leaves the mark off the program. The fortify check counts
# fortified calls, and the program has none whose size the compiler could check (its only
# candidates are memcpy and memmove inside Qt's and the standard library's containers and
# strings): a false alarm that hardening-check's manual page names. The compile commands
# show both flags instead, where dpkg-buildflags gives them. Branch protection, which
# Debian 13's hardening-check knows and Debian 12's does not, is AArch64's BTI and PAC, so it
# is checked on arm64 alone.
set(hardening_options --verbose --nocfprotection --nofortify)
execute_process(COMMAND ${hardening_check} --help OUTPUT_VARIABLE hardening_help
    ERROR_VARIABLE hardening_help)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(hardening_help MATCHES "--nobranchprotection" AND NOT architecture STREQUAL "arm64")
    list(APPEND hardening_options --nobranchprotection)
endif()
execute_process(COMMAND ${hardening_check} ${hardening_options} ${UNPACK_DIR}/usr/bin/solvendo
    OUTPUT_VARIABLE hardening ERROR_VARIABLE hardening RESULT_VARIABLE status)
message("${hardening}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hardening-check failed with status ${status}")
endif()
# The flags as debian/rules asks for them.
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
execute_process(COMMAND dpkg-buildflags --get CPPFLAGS OUTPUT_VARIABLE cppflags
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-buildflags --get CXXFLAGS OUTPUT_VARIABLE cxxflags
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "-D_FORTIFY_SOURCE=[0-9]+|-fcf-protection[^ \n]*" flags "${cppflags} ${cxxflags}")
if(NOT flags MATCHES "-D_FORTIFY_SOURCE=")
    message(FATAL_ERROR "dpkg-buildflags gives no -D_FORTIFY_SOURCE: ${cppflags}")
endif()
# debhelper builds in obj-<GNU triplet>.
file(GLOB compile_commands ${SOURCE_DIR}/obj-*/compile_commands.json)
file(READ ${compile_commands} commands)
string(REGEX MATCHALL "\"command\": \"[^\n]*/(app|window|trainer|generator)/[^/\n]*\\.cpp\"" program_commands "${commands}")
if(NOT program_commands)
    message(FATAL_ERROR "No compile commands for the program's sources")
endif()
foreach(command ${program_commands})
    foreach(flag ${flags})
        if(NOT command MATCHES " ${flag} ")
            message(FATAL_ERROR "Compiled without ${flag}: ${command}")
        endif()
    endforeach()
endforeach()
message("The program's sources are compiled with ${flags}.")
