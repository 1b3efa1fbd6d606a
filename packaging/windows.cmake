# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages: `cpack` in the build folder writes a ZIP to unpack anywhere, an NSIS
# installer with a Start-menu entry and an uninstaller, and a Windows Installer package (MSI)
# for Group Policy, Intune and msiexec. All hold solvendo.exe beside the DLLs it needs, so that
# it starts without any Qt or MinGW installed.

# strip writes the time of day into a PE header, or SOURCE_DATE_EPOCH if set.
include(${PROJECT_SOURCE_DIR}/cmake/source_date.cmake)
set(strip ${CMAKE_STRIP})
if(SOLVENDO_SOURCE_DATE_EPOCH)
    set(strip ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SOLVENDO_SOURCE_DATE_EPOCH} ${CMAKE_STRIP})
endif()

# Stripped copies of the DLLs: with its symbols, MinGW's libstdc++ alone is over 20 MB.
set(runtime_dir ${PROJECT_BINARY_DIR}/runtime)
set(runtime_files)
# Every file the packages hold, relative to the installation's folder: the one list the
# package checks compare the ZIP and the installation with.
set(package_files solvendo.exe LICENSE.txt)
function(solvendo_runtime_dll source destination)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "The Windows packages need ${source}, which the Qt for Windows "
            "does not have")
    endif()
    get_filename_component(name ${source} NAME)
    set(stripped ${runtime_dir}/${destination}/${name})
    add_custom_command(OUTPUT ${stripped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${runtime_dir}/${destination}
        COMMAND ${strip} --strip-unneeded -o ${stripped} ${source}
        DEPENDS ${source}
        VERBATIM)
    # Normalised, "./platforms" as "platforms": CMake 3.31 warns of a destination left as it is.
    set(install_dir ${CMAKE_INSTALL_BINDIR}/${destination})
    cmake_path(NORMAL_PATH install_dir)
    string(REGEX REPLACE "(.)/$" "\\1" install_dir "${install_dir}")
    install(FILES ${stripped} DESTINATION ${install_dir})
    set(runtime_files ${runtime_files} ${stripped} PARENT_SCOPE)
    cmake_path(APPEND destination ${name} OUTPUT_VARIABLE file)
    cmake_path(NORMAL_PATH file)
    set(package_files ${package_files} ${file} PARENT_SCOPE)
endfunction()

include(${PROJECT_SOURCE_DIR}/cmake/mingw_runtime.cmake)
foreach(path IN LISTS SOLVENDO_MINGW_RUNTIME)
    solvendo_runtime_dll(${path} .)
endforeach()

foreach(module Core Gui Widgets)
    get_target_property(path Qt6::${module} IMPORTED_LOCATION_RELEASE)
    solvendo_runtime_dll(${path} .)
endforeach()
# The libraries Qt links in place of its bundled copies, built from Debian's sources
# (scripts/build-mingw-libs.sh); their list names each one's DLL.
set(SOLVENDO_DEBIAN_SOURCES ${QT6_INSTALL_PREFIX}/debian-sources.txt)
if(NOT EXISTS ${SOLVENDO_DEBIAN_SOURCES})
    message(FATAL_ERROR "${QT6_INSTALL_PREFIX} has no debian-sources.txt: build the Qt for "
        "Windows with scripts/build-qt-mingw.sh")
endif()
file(STRINGS ${SOLVENDO_DEBIAN_SOURCES} libraries)
foreach(library IN LISTS libraries)
    string(REGEX REPLACE ".* " "" dll "${library}")
    solvendo_runtime_dll(${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/${dll} .)
endforeach()
# Only the plugins the program loads: the platform and the native style, whose plugin Qt 6.7
# renamed when it added the Windows 11 style beside the Vista one.
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
solvendo_runtime_dll(${qt_plugins}/platforms/qwindows.dll platforms)
if(Qt6_VERSION VERSION_LESS 6.7)
    solvendo_runtime_dll(${qt_plugins}/styles/qwindowsvistastyle.dll styles)
else()
    solvendo_runtime_dll(${qt_plugins}/styles/qmodernwindowsstyle.dll styles)
endif()
add_custom_target(windows_runtime ALL DEPENDS ${runtime_files})
# The GPL goes with the program; Notepad wants the .txt.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME LICENSE.txt)
list(JOIN package_files "\n" package_list)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/package_files.txt CONTENT "${package_list}\n" @ONLY)

set(CPACK_GENERATOR ZIP NSIS)
# The values reach CPack as written here, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
# The MSI takes the vendor and the summary from here too (windows_msi.cmake).
set(CPACK_PACKAGE_VENDOR ${SOLVENDO_VENDOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_PACKAGE_EXECUTABLES solvendo ${PROJECT_NAME})
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_STRIP_FILES ON)

# A 64-bit installer: the default 32-bit one cannot write to the 64-bit Program Files. No
# file times in it: CPack's own files for its pages are written at each run, and would make
# two builds differ.
string(JOIN "\n" CPACK_NSIS_DEFINES "Target amd64-unicode" "SetDateSave off")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME ${PROJECT_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/solvendo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/solvendo.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME solvendo.exe)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

# What Apps & Features and deployment tools read besides CPack's own values: the size in KB
# (of the one section that holds the files), the silent uninstall, and NoModify and NoRepair
# as the DWORDs Windows reads in place of CPack's strings.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${PROJECT_NAME}")
set(quiet_uninstall "$\\\"$INSTDIR\\Uninstall.exe$\\\" /S")
string(JOIN "\n  " CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "SectionGetSize 0 $0"
    "WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" $0"
    "WriteRegStr SHCTX \"${uninstall_key}\" \"QuietUninstallString\" \"${quiet_uninstall}\""
    "WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoModify\" 1"
    "WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoRepair\" 1")

# The MSI, from the ZIP's files (windows_msi.cmake).
find_program(SOLVENDO_WIXL wixl REQUIRED)
find_program(SOLVENDO_MSIBUILD msibuild REQUIRED)
find_program(SOLVENDO_FAKETIME faketime REQUIRED)
set(CPACK_SOLVENDO_WIXL ${SOLVENDO_WIXL})
set(CPACK_SOLVENDO_MSIBUILD ${SOLVENDO_MSIBUILD})
set(CPACK_SOLVENDO_FAKETIME ${SOLVENDO_FAKETIME})
set(CPACK_SOLVENDO_WXS ${CMAKE_CURRENT_LIST_DIR}/solvendo.wxs)
set(CPACK_SOLVENDO_ICON ${PROJECT_SOURCE_DIR}/app/solvendo.ico)
set(CPACK_SOLVENDO_FILE_LIST ${PROJECT_BINARY_DIR}/package_files.txt)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows_stage.cmake)
# The build's time for everything cpack runs (cmake/source_date.cmake).
set(CPACK_SOLVENDO_SOURCE_DATE_EPOCH ${SOLVENDO_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows_cpack.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows_msi.cmake)
include(CPack)
