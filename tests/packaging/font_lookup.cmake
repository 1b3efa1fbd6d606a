# SPDX-License-Identifier: GPL-3.0-or-later
# cmake/fonts.cmake against the answers fontconfig, dpkg and apt give on Debian 12 and 13 and
# on machines without the font: the folder and licence it finds, or the message naming the
# package to install. fc-match, dpkg-query and apt-cache are stand-ins that give each row's
# answers.
#   cmake -DSOURCE_DIR=<source> -DWORK=<folder> -P font_lookup.cmake
cmake_policy(VERSION 3.25)
set(fonts ${SOURCE_DIR}/cmake/fonts.cmake)
set(v2 137625)
set(v1 67174)
# name | fc-match for the regular face | for the bold face | owner (dpkg-query -S) |
# fonts-liberation's candidate (apt-cache policy) | what is printed (a regular expression)
set(rows
    "Debian 12|Liberation Sans|${v2}|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf|Liberation Sans|${v2}|/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf|fonts-liberation2|1:1.07.4-11|^/usr/share/fonts/truetype/liberation2 ${WORK}/doc/fonts-liberation2/copyright $"
    "Debian 13|Liberation Sans|${v2}|/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf|Liberation Sans|${v2}|/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf|fonts-liberation|1:2.1.5-3|^/usr/share/fonts/truetype/liberation ${WORK}/doc/fonts-liberation/copyright $"
    "no font, Debian 12|DejaVu Sans|${v2}|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|DejaVu Sans|${v2}|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|fonts-dejavu-core|1:1.07.4-11|fontconfig substitutes DejaVu Sans \\(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\\)\\. Install the Debian package fonts-liberation2 "
    "no font, Debian 13|DejaVu Sans|${v2}|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|DejaVu Sans|${v2}|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|fonts-dejavu-core|1:2.1.5-3|Install the Debian package fonts-liberation \\(scripts/setup.sh fonts-liberation\\)"
    "version 1 only|Liberation Sans|${v1}|/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf|Liberation Sans|${v1}|/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf|fonts-liberation|1:1.07.4-11|LiberationSans-Regular.ttf is Liberation Sans 1, whose widths differ\\. Install the Debian package fonts-liberation2"
    "no bold face|Liberation Sans|${v2}|/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf|Liberation Sans|${v2}|/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf|fonts-liberation|1:2.1.5-3|its Bold face is /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf, not LiberationSans-Bold.ttf"
    "two folders|Liberation Sans|${v2}|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf|Liberation Sans|${v2}|/home/me/.fonts/LiberationSans-Bold.ttf|fonts-liberation2|1:1.07.4-11|its faces are in two folders, /usr/share/fonts/truetype/liberation2 and /home/me/.fonts"
    "not from a package|Liberation Sans|${v2}|/home/me/.fonts/LiberationSans-Regular.ttf|Liberation Sans|${v2}|/home/me/.fonts/LiberationSans-Bold.ttf||1:2.1.5-3|/home/me/.fonts/LiberationSans-Bold.ttf comes from no Debian package with its licence\\. Install the Debian package fonts-liberation "
    "no fontconfig|||||||fonts-liberation2|1:1.07.4-11|Finding Liberation Sans needs fc-match: install the Debian package fontconfig\\."
)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/doc/fonts-liberation ${WORK}/doc/fonts-liberation2)
file(TOUCH ${WORK}/doc/fonts-liberation/copyright ${WORK}/doc/fonts-liberation2/copyright)
set(failures 0)
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    list(SUBLIST fields 1 3 regular)
    list(SUBLIST fields 4 3 bold)
    list(GET fields 7 owner)
    list(GET fields 8 candidate)
    list(GET fields 9 expected)
    string(MAKE_C_IDENTIFIER "${name}" id)
    set(bin ${WORK}/${id})
    file(MAKE_DIRECTORY ${bin})
    list(JOIN regular "|" regular)
    list(JOIN bold "|" bold)
    set(fc_match ${bin}/fc-match)
    if(name STREQUAL "no fontconfig")
        set(fc_match SOLVENDO_FC_MATCH-NOTFOUND)
    endif()
    file(WRITE ${bin}/fc-match "#!/bin/sh\ncase $3 in\n*:bold) printf '%s' '${bold}' ;;\n*) printf '%s' '${regular}' ;;\nesac\n")
    set(answer "exit 1")
    if(owner)
        set(answer "echo '${owner}: '\"$2\"")
    endif()
    file(WRITE ${bin}/dpkg-query "#!/bin/sh\n${answer}\n")
    file(WRITE ${bin}/apt-cache "#!/bin/sh\nprintf 'fonts-liberation:\\n  Installed: (none)\\n  Candidate: ${candidate}\\n'\n")
    file(CHMOD ${bin}/fc-match ${bin}/dpkg-query ${bin}/apt-cache
        PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOLVENDO_FC_MATCH=${fc_match}
            -DSOLVENDO_DPKG_QUERY=${bin}/dpkg-query -DSOLVENDO_APT_CACHE=${bin}/apt-cache
            -DSOLVENDO_PACKAGE_DOC_DIR=${WORK}/doc -P ${fonts}
        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    # CMake wraps a message's lines: compared with every run of blanks as one space.
    string(REGEX REPLACE "[ \n]+" " " flat "${out}")
    if(NOT flat MATCHES "${expected}")
        message(SEND_ERROR "${name}: expected\n  ${expected}\nbut got (status ${status}):\n${out}")
        math(EXPR failures "${failures} + 1")
    elseif(name MATCHES "^Debian" AND NOT status EQUAL 0)
        message(SEND_ERROR "${name}: the lookup failed: ${out}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
list(LENGTH rows count)
if(failures EQUAL 0)
    message("The font lookup gives the folder, the licence or the package to install in all ${count} cases.")
endif()
