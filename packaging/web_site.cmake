# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the browser's site afresh into SITE: the run and the files beside it, the window's
# form, style and fonts from tform1.ui (page/make_page.py), then the page, its manifest and its
# service worker, which name those files by the hashes of their contents. The build runs it
# with the settings that web.cmake wrote; so does the test of an update, with another version:
# With PLATFORM_SITE it also writes there the page for learning platforms, which
# packaging/web/scorm_package.py packs:
#   cmake -DSETTINGS=<build>/site_settings.cmake -DSITE=<folder> [-DPROJECT_VERSION=<x.y.z>]
#         [-DPLATFORM_SITE=<folder>] -P web_site.cmake
include(${SETTINGS})
set(templates ${CMAKE_CURRENT_LIST_DIR}/web)
set(page ${PAGE_DIR})

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)

# The page's scripts, in the order it runs them: the run, the end, the view, the
# learning platform's adapter, the start.
set(scripts run ended view platform load)
foreach(script ${scripts})
    file(COPY_FILE ${page}/${script}.js ${SITE}/${script}.js)
endforeach()
file(COPY_FILE ${RUN_WASM} ${SITE}/run.wasm)
foreach(size ${SOLVENDO_ICON_SIZES})
    file(COPY_FILE ${ICON_DIR}/${size}x${size}/solvendo.png ${SITE}/icons/solvendo-${size}.png)
endforeach()
file(COPY_FILE ${LICENSE} ${SITE}/LICENSE.txt)
# Liberation Sans, whose two faces the page carries, under the SIL Open Font License.
file(COPY_FILE ${FONT_LICENSE} ${SITE}/LICENSE-fonts.txt)
# The source being built, for the GPL's offer of the source beside the program.
cmake_path(GET SOURCE_ARCHIVE FILENAME source_archive)
file(COPY_FILE ${SOURCE_ARCHIVE} ${SITE}/${source_archive})

# The window: its form's markup (taken into index.html below), page.css, the fonts and the
# module as a script for file://.
set(made ${SITE}/.page)
execute_process(COMMAND ${PYTHON} ${page}/make_page.py ${UI} ${CONTROLS} ${SOLVENDO_PROGRAM_FILE}
        ${FONT_DIR} ${page}/page.css ${SITE}/run.wasm ${made}
    COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${made}/fonts ${SITE}/fonts)
file(RENAME ${made}/page.css ${SITE}/page.css)
file(RENAME ${made}/run-wasm.js ${SITE}/run-wasm.js)
file(READ ${made}/form.html SOLVENDO_FORM)
file(READ ${made}/title.txt SOLVENDO_WINDOW_TITLE)
file(REMOVE_RECURSE ${made})
# The error dialog's title is the desktop program's file name, SOLVENDO_PROGRAM_FILE.

# A file as the page names it: its path with the start of its hash as the query.
function(hashed_url name variable)
    file(SHA256 ${SITE}/${name} hash)
    string(SUBSTRING ${hash} 0 16 short)
    set(${variable} "${name}?h=${short}" PARENT_SCOPE)
endfunction()

set(manifest_icons)
foreach(size ${SOLVENDO_ICON_SIZES})
    hashed_url(icons/solvendo-${size}.png url)
    list(APPEND manifest_icons
        "    { \"src\": \"${url}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\" }")
    set(icon_url_${size} ${url})
endforeach()
list(JOIN manifest_icons ",\n" manifest_icons)
configure_file(${templates}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)

hashed_url(manifest.webmanifest manifest_url)
hashed_url(page.css style_url)
hashed_url(fonts/LiberationSans-Regular.woff2 font_regular_url)
hashed_url(fonts/LiberationSans-Bold.woff2 font_bold_url)
foreach(script ${scripts})
    hashed_url(${script}.js ${script}_url)
endforeach()
hashed_url(run.wasm wasm_url)
hashed_url(run-wasm.js wasm_script_url)
set(favicon_url ${icon_url_32})
# What makes the page an app to install that starts offline, which load.js takes from its
# script's element.
set(install_attributes
    "\n  data-worker=\"service-worker.js\" data-manifest=\"${manifest_url}\"")
configure_file(${page}/index.html.in ${SITE}/index.html @ONLY)

# The page for learning platforms: the same page and files, less what makes the site an app
# to install that starts offline, as the platform serves the page and owns its origin. Of the
# icons only the page's own stays.
if(DEFINED PLATFORM_SITE)
    file(REMOVE_RECURSE ${PLATFORM_SITE})
    file(COPY ${SITE}/ DESTINATION ${PLATFORM_SITE}
        PATTERN manifest.webmanifest EXCLUDE PATTERN icons EXCLUDE)
    file(MAKE_DIRECTORY ${PLATFORM_SITE}/icons)
    file(COPY_FILE ${SITE}/icons/solvendo-32.png ${PLATFORM_SITE}/icons/solvendo-32.png)
    set(install_attributes "")
    configure_file(${page}/index.html.in ${PLATFORM_SITE}/index.html @ONLY)
endif()

# The worker keeps the page (as the site's own address, "./"), what it loads and the licences;
# the source archive only comes from the server, and the module as a script only serves pages
# from file://, which have no worker.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(all)
set(worker_files)
foreach(name ${files})
    file(SHA256 ${SITE}/${name} hash)
    list(APPEND all "${hash}  ${name}")
    if(name STREQUAL "index.html")
        set(key "./")
    elseif(name MATCHES "^LICENSE")
        set(key ${name})
    elseif(name STREQUAL source_archive OR name STREQUAL "run-wasm.js")
        continue()
    else()
        hashed_url(${name} key)
    endif()
    list(APPEND worker_files "  \"${key}\": \"${hash}\"")
endforeach()
# The worker's own code is part of the version too.
file(SHA256 ${templates}/service-worker.js.in hash)
list(APPEND all "${hash}  service-worker.js")
list(JOIN all "\n" all)
string(SHA256 site_version "${all}\n")
string(SUBSTRING ${site_version} 0 16 site_version)
list(JOIN worker_files ",\n" worker_files)
configure_file(${templates}/service-worker.js.in ${SITE}/service-worker.js @ONLY)

# The same permissions for every file and folder, whatever the umask and the sources' own, for
# the ZIPs.
file(CHMOD_RECURSE ${SITE} ${PLATFORM_SITE} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
