# SPDX-License-Identifier: GPL-3.0-or-later
# The browser's build: a static site in build/<preset>/site that any web server can serve as
# it is. The page and its start script, the program (solvendo.js and solvendo.wasm), the icon,
# the licences of all that the site carries, and the source it was built from.
set(SOLVENDO_SITE_DIR ${PROJECT_BINARY_DIR}/site CACHE INTERNAL "The browser's site")
set(site ${SOLVENDO_SITE_DIR})
set(SOURCE_ARCHIVE solvendo-${PROJECT_VERSION}-source.tar.gz)
configure_file(web/index.html.in ${site}/index.html @ONLY)

find_program(GIT_EXECUTABLE git REQUIRED)
set(site_files
    ${CMAKE_CURRENT_SOURCE_DIR}/web/start.js
    $<TARGET_FILE:solvendo> $<TARGET_FILE_DIR:solvendo>/solvendo.wasm)
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${site_files} ${site}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${CMAKE_CURRENT_SOURCE_DIR}/icons/32x32/solvendo.png ${site}/solvendo.png
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${PROJECT_SOURCE_DIR}/LICENSE ${site}/LICENSE.txt
    # Liberation Sans, which the program embeds, under the SIL Open Font License.
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        /usr/share/doc/fonts-liberation2/copyright ${site}/LICENSE-fonts.txt
    # Qt's third-party code and fonts, which scripts/build-qt-wasm.sh gathered.
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${QT6_INSTALL_PREFIX}/licenses/THIRD-PARTY.txt ${site}/LICENSE-third-party.txt
    # The commit checked out, for the GPL's offer of the source beside the program.
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} archive --format=tar.gz
        --prefix=solvendo-${PROJECT_VERSION}/ -o ${site}/${SOURCE_ARCHIVE} HEAD
    DEPENDS solvendo
    COMMENT "Writing the site to ${site}"
    VERBATIM)
