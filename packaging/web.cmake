# SPDX-License-Identifier: GPL-3.0-or-later
# The browser's build: a static site in build/<preset>/site that any web server can serve as
# it is. The page, an HTML form written from window/tform1.ui, with its style and its two
# fonts; the run (run.js and the WebAssembly module that page/ builds) and the page's view of it
# (view.js, in page/); the icons and the manifest that makes the page an installable app, the service
# worker that keeps it for visits without the network, the licences of all that the site
# carries, and the source it was built from. The package target writes it as
# Solvendo-<version>-web.zip.
set(SOLVENDO_SITE_DIR ${PROJECT_BINARY_DIR}/site CACHE INTERNAL "The browser's site")

# The window's background (the Fusion style's window colour, as make_page.py has it), which
# the browser gives an installed app's title bar; and the page's own around it.
set(SOLVENDO_WEB_THEME_COLOUR "#efefef")
set(SOLVENDO_WEB_PAGE_COLOUR "#d4d4d4")

# Debian's Python, whose fontTools (python3-fonttools, with python3-brotli for WOFF2) cuts the
# fonts; another python3 on PATH may have neither.
set(SOLVENDO_PAGE_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools and brotli")
execute_process(COMMAND ${SOLVENDO_PAGE_PYTHON} -c "import fontTools.subset, brotli"
    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
    message(FATAL_ERROR "${SOLVENDO_PAGE_PYTHON} has no fontTools or brotli: install "
        "python3-fonttools and python3-brotli (scripts/test-web.sh does)")
endif()

# What web_site.cmake writes the site from, at build time; a test writes another version of
# the site from the same settings.
find_program(GIT_EXECUTABLE git REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/fonts.cmake)
solvendo_find_fonts()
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
set(PYTHON \"${SOLVENDO_PAGE_PYTHON}\")
set(RUN_WASM \"$<TARGET_FILE:solvendo_run>\")
set(PAGE_DIR \"${PROJECT_SOURCE_DIR}/page\")
set(UI \"${PROJECT_SOURCE_DIR}/window/tform1.ui\")
set(CONTROLS \"${PROJECT_SOURCE_DIR}/window/controls.cpp\")
set(INTEGER_PARSE \"${PROJECT_SOURCE_DIR}/trainer/integer_parse.h\")
set(FONT_DIR \"${SOLVENDO_FONT_DIR}\")
set(ICON_DIR \"${CMAKE_CURRENT_SOURCE_DIR}/icons\")
set(LICENSE \"${PROJECT_SOURCE_DIR}/LICENSE\")
set(FONT_LICENSE \"${SOLVENDO_FONT_LICENSE}\")
set(GIT \"${GIT_EXECUTABLE}\")
set(SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
")
file(GLOB page_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/page/*
    ${CMAKE_CURRENT_SOURCE_DIR}/web/*)
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSITE=${SOLVENDO_SITE_DIR}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/web_site.cmake
    DEPENDS solvendo_run ${page_sources} ${PROJECT_SOURCE_DIR}/window/tform1.ui
        ${PROJECT_SOURCE_DIR}/window/controls.cpp
    COMMENT "Writing the site to ${SOLVENDO_SITE_DIR}"
    VERBATIM)

# The ZIP has the same bytes in every build of a commit: its entries sorted, each with the
# time of cmake/source_date.cmake and the same permissions, and no owner.
include(${PROJECT_SOURCE_DIR}/cmake/source_date.cmake)
set(SOLVENDO_WEB_PACKAGE ${PROJECT_BINARY_DIR}/Solvendo-${PROJECT_VERSION}-web.zip
    CACHE INTERNAL "The site's ZIP")
add_custom_target(package ALL
    COMMAND ${SOLVENDO_PAGE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/zip_site.py
        ${SOLVENDO_SITE_DIR} solvendo ${SOLVENDO_WEB_PACKAGE} "${SOLVENDO_SOURCE_DATE_EPOCH}"
    DEPENDS site
    COMMENT "Writing ${SOLVENDO_WEB_PACKAGE}"
    VERBATIM)
