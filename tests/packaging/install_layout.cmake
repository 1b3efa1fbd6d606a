# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build in BUILD_DIR under PREFIX and checks the result: exactly the expected
# files, each icon of the size its folder names, and a desktop entry, metainfo, icon and
# program that name each other. Past the list of files, every disagreement is listed at once.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/agreement.cmake)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with status ${status}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT found)
if(NOT found STREQUAL installed_files)
    list(JOIN found "\n  " found_text)
    list(JOIN installed_files "\n  " expected_text)
    message(FATAL_ERROR "Installed:\n  ${found_text}\nexpected:\n  ${expected_text}")
endif()

# Icon themes pick a PNG by its folder's size; the size itself is in the PNG's IHDR chunk.
foreach(size ${icon_sizes})
    set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
    file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 width)
    string(SUBSTRING ${header} 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    expect("The size of ${icon}" "${width}x${height}" "${size}x${size}")
endforeach()

file(STRINGS ${PREFIX}/share/applications/${app_id}.desktop entry)
list(FILTER entry INCLUDE REGEX "^(Comment|Exec|Icon)=")
list(SORT entry)
expect("The desktop entry's keys" "${entry}"
    "Comment=${description};Exec=solvendo;Icon=${app_id}")

file(READ ${PREFIX}/share/metainfo/${app_id}.metainfo.xml metainfo)
string(REGEX MATCH "<id>([^<]*)</id>" _ "${metainfo}")
expect("The metainfo's id" "${CMAKE_MATCH_1}" ${app_id})
string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]*)</launchable>" _ "${metainfo}")
expect("The metainfo's launchable" "${CMAKE_MATCH_1}" ${app_id}.desktop)
string(REGEX MATCH "<binary>([^<]*)</binary>" _ "${metainfo}")
expect("The metainfo's binary" "${CMAKE_MATCH_1}" solvendo)
string(REGEX MATCH "<summary>([^<]*)</summary>" _ "${metainfo}")
expect("The metainfo's summary" "${CMAKE_MATCH_1}" "${description}")
string(REGEX MATCH "<developer id=\"[^\"]*\">[ \n]*<name>([^<]*)</name>" _ "${metainfo}")
expect("The metainfo's developer" "${CMAKE_MATCH_1}" "${vendor}")

file(STRINGS ${PREFIX}/share/man/man1/solvendo.1 name_line REGEX "^solvendo \\\\- ")
expect("The manual page's NAME line" "${name_line}" "solvendo \\- ${synopsis}")

agreement_check("installed_files.cmake")
