# SPDX-License-Identifier: GPL-3.0-or-later
# The browser's build: a static site in build/<preset>/site that any web server can serve as
# it is. The page and its start script, the program (solvendo.js and solvendo.wasm), the icons
# and the manifest that makes the page an installable app, the service worker that keeps it
# for visits without the network, the licences of all that the site carries, and the source it
# was built from. The package target writes it as Solvendo-<version>-web.zip.
set(SOLVENDO_SITE_DIR ${PROJECT_BINARY_DIR}/site CACHE INTERNAL "The browser's site")

# The window's background as the page draws it (the Fusion style's window colour), which the
# browser gives an installed app's title bar; and the page's own around it.
set(SOLVENDO_WEB_THEME_COLOUR "#efefef")
set(SOLVENDO_WEB_PAGE_COLOUR "#d4d4d4")

# What web_site.cmake writes the site from, at build time; a test writes another version of
# the site from the same settings.
find_program(GIT_EXECUTABLE git REQUIRED)
set(settings ${PROJECT_BINARY_DIR}/site_settings.cmake)
file(GENERATE OUTPUT ${settings} CONTENT "# Written by packaging/web.cmake.
set(PROJECT_NAME \"${PROJECT_NAME}\")
set(PROJECT_DESCRIPTION \"${PROJECT_DESCRIPTION}\")
if(NOT DEFINED PROJECT_VERSION)
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
endif()
set(SOLVENDO_ICON_SIZES \"${SOLVENDO_ICON_SIZES}\")
set(SOLVENDO_WEB_THEME_COLOUR \"${SOLVENDO_WEB_THEME_COLOUR}\")
set(SOLVENDO_WEB_PAGE_COLOUR \"${SOLVENDO_WEB_PAGE_COLOUR}\")
set(PROGRAM_JS \"$<TARGET_FILE:solvendo>\")
set(PROGRAM_WASM \"$<TARGET_FILE_DIR:solvendo>/solvendo.wasm\")
set(ICON_DIR \"${CMAKE_CURRENT_SOURCE_DIR}/icons\")
set(LICENSE \"${PROJECT_SOURCE_DIR}/LICENSE\")
set(FONT_LICENSE \"/usr/share/doc/fonts-liberation2/copyright\")
set(QT_LICENSE \"${QT6_INSTALL_PREFIX}/licenses/THIRD-PARTY.txt\")
set(GIT \"${GIT_EXECUTABLE}\")
set(SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
")
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSITE=${SOLVENDO_SITE_DIR}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/web_site.cmake
    DEPENDS solvendo
    COMMENT "Writing the site to ${SOLVENDO_SITE_DIR}"
    VERBATIM)

# The ZIP has the same bytes in every build of a commit: its entries sorted, each with the
# time of cmake/source_date.cmake and the same permissions, and no owner.
include(${PROJECT_SOURCE_DIR}/cmake/source_date.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SOLVENDO_WEB_PACKAGE ${PROJECT_BINARY_DIR}/Solvendo-${PROJECT_VERSION}-web.zip
    CACHE INTERNAL "The site's ZIP")
add_custom_target(package ALL
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/zip_site.py
        ${SOLVENDO_SITE_DIR} solvendo ${SOLVENDO_WEB_PACKAGE} "${SOLVENDO_SOURCE_DATE_EPOCH}"
    DEPENDS site
    COMMENT "Writing ${SOLVENDO_WEB_PACKAGE}"
    VERBATIM)
