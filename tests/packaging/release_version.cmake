# SPDX-License-Identifier: GPL-3.0-or-later
# debian/changelog names the release; the project's VERSION, the newest release of the
# metainfo in METAINFO and the manual page in MANUAL_PAGE carry the same version and date.
# dpkg reads the changelog here, so that the project's own reading of it is checked too.
cmake_minimum_required(VERSION 3.25)
find_program(dpkg_parsechangelog dpkg-parsechangelog)
if(NOT dpkg_parsechangelog)
    message(FATAL_ERROR "dpkg-parsechangelog not found: install the Debian package dpkg-dev")
endif()

function(changelog field out)
    execute_process(COMMAND ${dpkg_parsechangelog} -l ${SOURCE_DIR}/debian/changelog -S ${field}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
changelog(Version version)
changelog(Timestamp timestamp)
execute_process(COMMAND date -u -d @${timestamp} +%F OUTPUT_VARIABLE date
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
message("debian/changelog: ${version} of ${date}")

include(${CMAKE_CURRENT_LIST_DIR}/../support/agreement.cmake)

expect("The project's version" "${VERSION}" "${version}")

# Releases are listed newest first.
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" _ "${metainfo}")
expect("The metainfo's newest release" "${CMAKE_MATCH_1} of ${CMAKE_MATCH_2}" "${version} of ${date}")

file(READ ${MANUAL_PAGE} manual)
string(REGEX MATCH "\n\\.TH SOLVENDO 1 \"([^\"]*)\" \"([^\"]*)\"" _ "${manual}")
expect("The manual page's date and source" "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}"
    "${date}, Solvendo ${version}")

agreement_check("debian/changelog")
