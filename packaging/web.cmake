# SPDX-License-Identifier: GPL-3.0-or-later
# The browser's build: a static site in build/<preset>/site that any web server can serve as
# it is. The page, an HTML form written from window/tform1.ui, with its style and its two
# fonts; the run (run.js and the WebAssembly module that page/ builds) and the page's view of it
# (view.js, with load.js, its start, and ended.js, the page once Solvendo has ended, in page/);
# the icons and the manifest that makes the page an installable app, the service
# worker that keeps it for visits without the network, the licences of all that the site
# carries, and the source it was built from. The package target writes it as
# Solvendo-<version>-web.zip.
set(SOLVENDO_SITE_DIR ${PROJECT_BINARY_DIR}/site CACHE INTERNAL "The browser's site")

# The window's background (the Fusion style's window colour), which the browser gives an
# installed app's title bar; and the page's own around it: from the facts of the controls that
# both views read.
set(controls_facts ${PROJECT_SOURCE_DIR}/window/controls.json)
file(READ ${controls_facts} controls)
string(JSON SOLVENDO_WEB_THEME_COLOUR GET "${controls}" fusion window)
string(JSON SOLVENDO_WEB_PAGE_COLOUR GET "${controls}" page)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${controls_facts})

# Debian's Python, whose fontTools (python3-fonttools, with python3-brotli for WOFF2) cuts the
# fonts; another python3 on PATH may have neither.
set(SOLVENDO_PAGE_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools and brotli")
execute_process(COMMAND ${SOLVENDO_PAGE_PYTHON} -c "import fontTools.subset, brotli"
    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
    message(FATAL_ERROR "${SOLVENDO_PAGE_PYTHON} has no fontTools or brotli: install "
        "python3-fonttools and python3-brotli (scripts/test-web.sh does)")
endif()

# The source of the tree being built, uncommitted changes of its tracked files included, for
# the GPL's offer of the source beside the program. Made on every build, which git does fast,
# and written only when its bytes change, so that the site is written again only then.
find_program(GIT_EXECUTABLE git REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/source_date.cmake)
set(source_archive ${PROJECT_BINARY_DIR}/${SOLVENDO_PROGRAM_FILE}-${PROJECT_VERSION}-source.tar.gz)
add_custom_target(source_archive
    COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DPREFIX=${SOLVENDO_PROGRAM_FILE}-${PROJECT_VERSION}/ -DARCHIVE=${source_archive}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/source_archive.cmake
    BYPRODUCTS ${source_archive}
    COMMENT "Packing the source being built"
    VERBATIM)

# Debian's Liberation Sans, whose two faces the page carries, and their licence.
set(font_dir /usr/share/fonts/truetype/liberation2)
set(font_license /usr/share/doc/fonts-liberation2/copyright)

# What web_site.cmake writes the site from, at build time; a test writes another version of
# the site from the same settings.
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
set(CONTROLS \"${controls_facts}\")
set(SOLVENDO_PROGRAM_FILE \"${SOLVENDO_PROGRAM_FILE}\")
set(FONT_DIR \"${font_dir}\")
set(ICON_DIR \"${CMAKE_CURRENT_SOURCE_DIR}/icons\")
set(LICENSE \"${PROJECT_SOURCE_DIR}/LICENSE\")
set(FONT_LICENSE \"${font_license}\")
set(SOURCE_ARCHIVE \"${source_archive}\")
")
# The site is written again when one of the files it is made from changes, and only then: the
# fonts take a while to cut.
file(GLOB page_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/page/*
    ${CMAKE_CURRENT_SOURCE_DIR}/web/*)
set(icons)
foreach(size ${SOLVENDO_ICON_SIZES})
    list(APPEND icons ${CMAKE_CURRENT_SOURCE_DIR}/icons/${size}x${size}/solvendo.png)
endforeach()
set(site_stamp ${PROJECT_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${site_stamp}
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSITE=${SOLVENDO_SITE_DIR}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/web_site.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${site_stamp}
    DEPENDS $<TARGET_FILE:solvendo_run> ${page_sources} ${PROJECT_SOURCE_DIR}/window/tform1.ui
        ${controls_facts} ${CMAKE_CURRENT_SOURCE_DIR}/web_site.cmake ${settings} ${icons}
        ${PROJECT_SOURCE_DIR}/LICENSE ${font_dir}/LiberationSans-Regular.ttf
        ${font_dir}/LiberationSans-Bold.ttf ${font_license} ${source_archive}
    COMMENT "Writing the site to ${SOLVENDO_SITE_DIR}"
    VERBATIM)
add_custom_target(site ALL DEPENDS ${site_stamp})
add_dependencies(site solvendo_run source_archive)

# The ZIP has the same bytes in every build of a commit: its entries sorted, each with the
# time of cmake/source_date.cmake and the same permissions, and no owner.
set(SOLVENDO_WEB_PACKAGE ${PROJECT_BINARY_DIR}/Solvendo-${PROJECT_VERSION}-web.zip
    CACHE INTERNAL "The site's ZIP")
add_custom_command(OUTPUT ${SOLVENDO_WEB_PACKAGE}
    COMMAND ${SOLVENDO_PAGE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/web/zip_site.py
        ${SOLVENDO_SITE_DIR} ${SOLVENDO_PROGRAM_FILE} ${SOLVENDO_WEB_PACKAGE}
        "${SOLVENDO_SOURCE_DATE_EPOCH}"
    DEPENDS ${site_stamp} ${CMAKE_CURRENT_SOURCE_DIR}/web/zip_site.py
    COMMENT "Writing ${SOLVENDO_WEB_PACKAGE}"
    VERBATIM)
add_custom_target(package ALL DEPENDS ${SOLVENDO_WEB_PACKAGE})
add_dependencies(package site)
