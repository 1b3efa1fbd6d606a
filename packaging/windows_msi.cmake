# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Solvendo-<version>-win64.msi with wixl from packaging/solvendo.wxs and the files that
# the build's package_files.txt names. cpack runs it after the ZIP (CPACK_POST_BUILD_SCRIPTS),
# on the ZIP's staged files, and writes the MSI beside the other packages. The package test
# runs it to build the same files as another version:
#   cmake -DCPACK_CONFIG=<build>/CPackConfig.cmake -DSOURCE_DIR=<files> -DVERSION=<x.y.z>
#         -DOUTPUT_DIR=<folder> -P windows_msi.cmake
if(CPACK_CONFIG)
    include(${CPACK_CONFIG})
    include(${CMAKE_CURRENT_LIST_DIR}/windows_cpack.cmake)
    set(files_dir ${SOURCE_DIR})
    set(version ${VERSION})
    set(output_dir ${OUTPUT_DIR})
else()
    if(NOT CPACK_GENERATOR STREQUAL "ZIP")
        return()
    endif()
    set(files_dir ${CPACK_TEMPORARY_DIRECTORY})
    set(version ${CPACK_PACKAGE_VERSION})
    set(output_dir ${CPACK_PACKAGE_DIRECTORY})
endif()
set(name ${CPACK_PACKAGE_NAME}-${version}-win64)
set(work ${output_dir}/_msi/${name})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# wixl finds the files only by paths relative to where it runs: it gets a link to them and a
# copy of the icon.
file(CREATE_LINK ${files_dir} ${work}/files SYMBOLIC)
file(COPY_FILE ${CPACK_SOLVENDO_ICON} ${work}/solvendo.ico)

# The ProgramFiles group: a component for each file of the list, in INSTALLDIR or the
# subfolder the list names. Ids come from the paths, and each component's GUID too, so that
# it stays the same in every version, as Windows Installer wants.
set(namespace 5A3F7C2E-9B14-4D6E-8A05-C71E2B9D4F38)
file(STRINGS ${CPACK_SOLVENDO_FILE_LIST} files)
set(hashes)
set(folders)
set(components)
set(refs)
foreach(file ${files})
    if(NOT EXISTS ${files_dir}/${file})
        message(FATAL_ERROR "${files_dir} has no ${file}")
    endif()
    file(SHA256 ${files_dir}/${file} hash)
    list(APPEND hashes ${hash})
    string(MAKE_C_IDENTIFIER ${file} id)
    string(UUID guid NAMESPACE ${namespace} NAME "component ${file}" TYPE SHA1 UPPER)
    cmake_path(GET file PARENT_PATH folder)
    set(folder_id INSTALLDIR)
    if(folder)
        string(MAKE_C_IDENTIFIER ${folder} folder_id)
        set(folder_id folder_${folder_id})
        list(APPEND folders ${folder})
    endif()
    string(APPEND components
        "    <DirectoryRef Id=\"${folder_id}\">\n"
        "      <Component Id=\"component_${id}\" Guid=\"${guid}\" Win64=\"yes\">\n"
        "        <File Id=\"file_${id}\" Source=\"files/${file}\" KeyPath=\"yes\"/>\n"
        "      </Component>\n"
        "    </DirectoryRef>\n")
    string(APPEND refs "      <ComponentRef Id=\"component_${id}\"/>\n")
endforeach()
# Each subfolder inside its parent.
list(REMOVE_DUPLICATES folders)
set(directories)
foreach(folder ${folders})
    cmake_path(GET folder PARENT_PATH parent)
    cmake_path(GET folder FILENAME folder_name)
    set(parent_id INSTALLDIR)
    if(parent)
        if(NOT parent IN_LIST folders)
            message(FATAL_ERROR "${folder} is in a folder without files of its own")
        endif()
        string(MAKE_C_IDENTIFIER ${parent} parent_id)
        set(parent_id folder_${parent_id})
    endif()
    string(MAKE_C_IDENTIFIER ${folder} folder_id)
    string(APPEND directories
        "    <DirectoryRef Id=\"${parent_id}\">\n"
        "      <Directory Id=\"folder_${folder_id}\" Name=\"${folder_name}\"/>\n"
        "    </DirectoryRef>\n")
endforeach()
file(WRITE ${work}/files.wxs
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
    "  <Fragment>\n"
    "${directories}${components}"
    "    <ComponentGroup Id=\"ProgramFiles\">\n"
    "${refs}"
    "    </ComponentGroup>\n"
    "  </Fragment>\n"
    "</Wix>\n")

# Windows tells products by their ProductCode, which a major upgrade changes with each
# version, and packages by their PackageCode, which differs for other contents. Both are
# derived, not drawn, so that the same files give the same package.
string(UUID product_code NAMESPACE ${namespace} NAME "ProductCode ${version}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${namespace} NAME "PackageCode ${version} ${hashes}"
    TYPE SHA1 UPPER)

# wixl dates the package with the clock and draws its PackageCode at random: with
# SOURCE_DATE_EPOCH set it sees that time instead, stopped, however long it runs, and msibuild
# writes the derived code. The cabinet records the files' own times, which the staging set
# (windows_stage.cmake): libfaketime would shift those too, by the real time since the build
# began, unless told to leave stat alone.
set(clock)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP date "%Y-%m-%d %H:%M:%S" UTC)
    set(clock ${CMAKE_COMMAND} -E env TZ=UTC NO_FAKE_STAT=1 ${CPACK_SOLVENDO_FAKETIME} -f ${date})
endif()
execute_process(
    COMMAND ${clock} ${CPACK_SOLVENDO_WIXL} -a x64 -D "Name=${CPACK_PACKAGE_NAME}" -D Version=${version}
        -D "Vendor=${CPACK_PACKAGE_VENDOR}"
        -D "Description=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
        -D ProductCode=${product_code} -D Icon=solvendo.ico
        -o ${name}.msi ${CPACK_SOLVENDO_WXS} files.wxs
    WORKING_DIRECTORY ${work}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${clock} ${CPACK_SOLVENDO_MSIBUILD} ${name}.msi
        -s "${CPACK_PACKAGE_NAME} ${version}" "${CPACK_PACKAGE_VENDOR}" "x64;1033" "{${package_code}}"
    WORKING_DIRECTORY ${work}
    COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${work}/${name}.msi ${output_dir}/${name}.msi)
file(REMOVE_RECURSE ${output_dir}/_msi)
message(STATUS "MSI: ${output_dir}/${name}.msi generated.")
