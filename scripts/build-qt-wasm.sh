#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a small static Qt (Core, Gui, Widgets) for WebAssembly from Debian's own qt6-base
# source, the same version as the Linux Qt, with Debian's emscripten. Everything the program
# does not use is left out, and the code is optimised for size, since the browser downloads
# all of it. The result is kept in a cache folder outside the work tree, named after the Qt
# version and the configure options, so that later runs reuse it. Prints that folder's path as
# its only line on stdout; its emsdk folder is what EMSDK names when building against it.
#
# SOLVENDO_CACHE sets the cache folder (~/.cache/solvendo by default); see qt-from-source.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/qt-from-source.sh

options=(
    -release -static -optimize-size -nomake examples -nomake tests
    -platform wasm-emscripten -qt-host-path /usr
    -no-feature-thread -no-dbus -no-icu -no-fontconfig
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
    # Modules and graphics the program does not use. The wasm platform draws through WebGL,
    # so OpenGL stays; WebGL 1 is enough.
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-testlib -no-feature-vulkan -no-feature-opengles3
    # The icons are PNG files; Qt's own pixmaps (the window frame's buttons) are XPM.
    -no-feature-imageformatplugin -no-feature-jpeg -no-feature-gif -no-feature-ico
    -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-movie -no-feature-pdf -no-feature-picture
    # Text: plain labels and fields, no style sheets, documents, HTML or markdown.
    -no-feature-style-stylesheet -no-feature-cssparser -no-feature-textodfwriter
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-syntaxhighlighter
    -no-feature-texthtmlparser
    # Painting: 8 bits a colour channel, as the page's canvas has.
    -no-feature-raster-64bit -no-feature-raster-fp
    # Core services nothing calls. The platform's drag and drop needs QMimeDatabase, but not
    # its database.
    -no-feature-mimetype-database -no-feature-sharedmemory -no-feature-systemsemaphore
    -no-feature-filesystemwatcher -no-feature-timezone -no-feature-jalalicalendar
    -no-feature-islamiccivilcalendar -no-feature-sha3-fast -no-feature-gestures
    -no-feature-sortfilterproxymodel -no-feature-identityproxymodel
    -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
    -no-feature-stringlistmodel -no-feature-standarditemmodel
    -no-feature-undocommand -no-feature-undostack -no-feature-undogroup
    -no-feature-sessionmanager -no-feature-tabletevent -no-feature-systemtrayicon
    -no-feature-desktopservices -no-feature-whatsthis -no-feature-settings -no-feature-animation
    # Widgets: the window has labels, line edits, radio buttons and push buttons, the error
    # dialog is a QMessageBox (which needs QCheckBox); the fields keep their context menu.
    # Qt 6.4 does not build without QToolBar and QMenuBar (its compatibility code names them),
    # nor without the base classes of the item views and QGroupBox, which other classes'
    # headers and sources take their includes from.
    -no-feature-style-windows -no-feature-listview -no-feature-tableview -no-feature-treeview
    -no-feature-columnview -no-feature-graphicsview -no-feature-textedit -no-feature-mdiarea
    -no-feature-dockwidget -no-feature-toolbox -no-feature-combobox -no-feature-spinbox
    -no-feature-datetimeedit -no-feature-calendarwidget -no-feature-tabbar -no-feature-tabwidget
    -no-feature-splitter -no-feature-splashscreen -no-feature-stackedwidget
    -no-feature-lcdnumber -no-feature-progressbar -no-feature-dial -no-feature-scroller
    -no-feature-statusbar -no-feature-statustip -no-feature-sizegrip -no-feature-rubberband
    -no-feature-commandlinkbutton -no-feature-keysequenceedit -no-feature-completer
    -no-feature-fscompleter -no-feature-formlayout -no-feature-effects
    -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
    -no-feature-progressdialog -no-feature-inputdialog -no-feature-errormessage
    -no-feature-wizard -no-feature-tooltip
)
# Debian keeps the host Qt's CMake packages under the multiarch folder.
cmake_options=(
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
# What Qt has no option for, changed in its source before configure: each a file and a sed
# script, which must change the file.
source_edits=(
    # The wasm platform embeds fonts of its own (DejaVu Sans, DejaVu Sans Mono and Vera, 1 MB)
    # as every page's default and fallback; the program embeds the Liberation Sans that it
    # draws with, and sets it before any text is drawn.
    src/plugins/platforms/wasm/CMakeLists.txt
    '/^qt_internal_add_resource(QWasmIntegrationPlugin "wasmfonts"$/,/^)$/d'
    # The styles' images (350 kB of PNG): the icons of file dialogs, dock widgets, tool bars,
    # title bars of subwindows and group boxes. The window and its dialog draw none of them:
    # the message box's icon is an XPM, and the page's title bars are the platform's own.
    src/widgets/CMakeLists.txt
    '/^qt_internal_add_resource(Widgets "qstyle1\?"$/,/^)$/d'
    src/widgets/kernel/qapplication.cpp
    '/^    Q_INIT_RESOURCE(qstyle);$/d'
    # -optimize-size compiles for wasm with -Os; clang's -Oz is smaller still.
    cmake/QtCompilerOptimization.cmake
    '/^if(WASM)$/,/^endif()$/s/set(QT_CFLAGS_OPTIMIZE_SIZE "-Os")/set(QT_CFLAGS_OPTIMIZE_SIZE "-Oz")/'
)
key=$( (echo "$qt_version"
    printf '%s\n' "${options[@]}" "${cmake_options[@]}" "${source_edits[@]}"
    emcc --version | head -n 1) | sha256sum | cut -c1-12)

qt_cache_open wasm "$key"

# Qt finds emscripten through an emsdk folder whose .emscripten names the emscripten folder
# inside it. Debian's emscripten lives in /usr/share/emscripten with its compilers in /usr/bin.
emsdk=$prefix/emsdk
mkdir -p "$emsdk/emscripten"
ln -s /usr/share/emscripten/* "$emsdk/emscripten/"
ln -sf /usr/bin/emcc /usr/bin/em++ "$emsdk/emscripten/"
echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$emsdk/.emscripten"
export EMSDK=$emsdk
# The machine's node may not be Debian's, which alone looks for emscripten's acorn there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

qt_fetch_source

for ((i = 0; i < ${#source_edits[@]}; i += 2)); do
    file=$source_dir/${source_edits[i]}
    before=$(sha256sum <"$file")
    sed -i -e "${source_edits[i + 1]}" "$file"
    [ "$(sha256sum <"$file")" != "$before" ] || fail "editing ${source_edits[i]}: no change"
done

# The licences of what this Qt builds in, its third-party code, for the site to carry beside
# the program; the fonts of the wasm platform are not built in.
mkdir -p "$prefix/licenses"
(
    echo "Qt $qt_upstream (Debian's qt6-base $qt_version source) is used under the GNU General"
    echo "Public License, version 3 (LICENSE.txt). Its source holds the following third-party code"
    echo "under these licences; this build uses some of it."
    cd "$source_dir/src/3rdparty"
    find . -maxdepth 2 -type f \( -iname '*licen[cs]e*' -o -iname 'copying*' -o -name FTL.TXT \) \
        -not -path './wasm/*' | sort | while read -r file; do
        printf '\n==== %s ====\n\n' "${file#./}"
        cat "$file"
    done
) >"$prefix/licenses/THIRD-PARTY.txt"

qt_configure "${options[@]}" -- -G Ninja "${cmake_options[@]}"
qt_build_install
