# SPDX-License-Identifier: GPL-3.0-or-later
# Liberation Sans 2, the layout's font, where fontconfig finds it: the one lookup for the page's
# fonts and their licence, the Windows tests' font folder and the tests of the text's fit.
# Debian 12 has it in fonts-liberation2, Debian 13 in fonts-liberation, each in a folder of
# its own; fonts-liberation before Debian 13 is the older 1.07, whose widths differ.
#   solvendo_find_fonts()
# sets SOLVENDO_FONT_DIR, the folder of LiberationSans-Regular.ttf and LiberationSans-Bold.ttf,
# and SOLVENDO_FONT_LICENSE, the copyright file of the package that holds them; without them,
# configuring stops with the Debian package to install. Also in script mode (cmake -P).

# fc-match and dpkg-query run on the build machine, whatever the target.
find_program(SOLVENDO_FC_MATCH fc-match NO_CMAKE_FIND_ROOT_PATH)
find_program(SOLVENDO_DPKG_QUERY dpkg-query NO_CMAKE_FIND_ROOT_PATH)
find_program(SOLVENDO_APT_CACHE apt-cache NO_CMAKE_FIND_ROOT_PATH)
# Where packages keep their copyright files; another folder only for the lookup's own test.
if(NOT SOLVENDO_PACKAGE_DOC_DIR)
    set(SOLVENDO_PACKAGE_DOC_DIR /usr/share/doc)
endif()

# The Debian package with Liberation Sans 2 on this release: fonts-liberation from version 2 on,
# else fonts-liberation2.
function(_solvendo_font_package out)
    set(package fonts-liberation2)
    set(policy)
    if(SOLVENDO_APT_CACHE)
        execute_process(COMMAND ${SOLVENDO_APT_CACHE} policy fonts-liberation
            OUTPUT_VARIABLE policy ERROR_QUIET)
    endif()
    if( policy MATCHES "Candidate: 1:([0-9]+)" AND CMAKE_MATCH_1 GREATER_EQUAL 2)
        set(package fonts-liberation)
    endif()
    set(${out} ${package} PARENT_SCOPE)
endfunction()

function(_solvendo_font_fail why)
    _solvendo_font_package(package)
    message(FATAL_ERROR "Liberation Sans 2 is not installed: ${why}. Install the Debian "
        "package ${package} (scripts/setup.sh ${package}).")
endfunction()

function(solvendo_find_fonts)
    if(NOT SOLVENDO_FC_MATCH)
        message(FATAL_ERROR "Finding Liberation Sans needs fc-match: install the Debian package "
            "fontconfig.")
    endif()
    set(dir)
    foreach(face Regular Bold)
        string(TOLOWER ${face} style)
        # Family, version (16.16 fixed point, as the font's header has it) and file.
        execute_process(COMMAND ${SOLVENDO_FC_MATCH} -f "%{family}|%{fontversion}|%{file}"
                "Liberation Sans:${style}"
            OUTPUT_VARIABLE match RESULT_VARIABLE failed ERROR_QUIET)
        if(failed OR NOT match MATCHES "^([^|]*)\\|([0-9]*)\\|(.*)$")
            _solvendo_font_fail("fc-match gives no font for Liberation Sans ${face}")
        endif()
        set(family "${CMAKE_MATCH_1}")
        set(version "${CMAKE_MATCH_2}")
        set(file "${CMAKE_MATCH_3}")
        if(NOT family STREQUAL "Liberation Sans")
            _solvendo_font_fail("fontconfig substitutes ${family} (${file})")
        endif()
        if(version LESS 131072)
            math(EXPR major "${version} / 65536")
            _solvendo_font_fail("${file} is Liberation Sans ${major}, whose widths differ")
        endif()
        get_filename_component(name "${file}" NAME)
        get_filename_component(folder "${file}" DIRECTORY)
        if(NOT name STREQUAL "LiberationSans-${face}.ttf")
            _solvendo_font_fail("its ${face} face is ${file}, not LiberationSans-${face}.ttf")
        endif()
        if(dir AND NOT folder STREQUAL dir)
            _solvendo_font_fail("its faces are in two folders, ${dir} and ${folder}")
        endif()
        set(dir "${folder}")
    endforeach()

    # The licence that the package gives with the fonts.
    set(owner)
    if(SOLVENDO_DPKG_QUERY)
        execute_process(COMMAND ${SOLVENDO_DPKG_QUERY} -S "${file}"
            OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
        if(failed OR NOT owner MATCHES "^([^:, ]+)(:[^:]+)?: ")
            set(owner)
        else()
            set(owner ${CMAKE_MATCH_1})
        endif()
    endif()
    set(license ${SOLVENDO_PACKAGE_DOC_DIR}/${owner}/copyright)
    if(NOT owner OR NOT EXISTS ${license})
        _solvendo_font_fail("${file} comes from no Debian package with its licence")
    endif()
    set(SOLVENDO_FONT_DIR "${dir}" PARENT_SCOPE)
    set(SOLVENDO_FONT_LICENSE "${license}" PARENT_SCOPE)
endfunction()

# As a command, for scripts and the tests of the lookup's messages: prints the two paths.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    solvendo_find_fonts()
    message("${SOLVENDO_FONT_DIR}\n${SOLVENDO_FONT_LICENSE}")
endif()
