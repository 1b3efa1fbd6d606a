# Builds the Debian package of the build in BUILD_DIR with CPACK into OUTPUT_DIR and checks
# its name, its control fields and that it holds exactly the files of an install under /usr.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)

find_program(dpkg_deb dpkg-deb)
find_program(dpkg dpkg)
find_program(dpkg_shlibdeps dpkg-shlibdeps)
if(NOT dpkg_deb OR NOT dpkg OR NOT dpkg_shlibdeps)
    message(FATAL_ERROR "dpkg-deb or dpkg-shlibdeps not found: install the Debian package dpkg-dev")
endif()

file(REMOVE_RECURSE ${OUTPUT_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUTPUT_DIR}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed with status ${status}")
endif()

execute_process(COMMAND ${dpkg} --print-architecture OUTPUT_VARIABLE arch
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(package ${OUTPUT_DIR}/solvendo_${VERSION}_${arch}.deb)
if(NOT EXISTS ${package})
    file(GLOB made ${OUTPUT_DIR}/*.deb)
    message(FATAL_ERROR "No ${package}; cpack made: ${made}")
endif()

function(field name out)
    execute_process(COMMAND ${dpkg_deb} --field ${package} ${name} OUTPUT_VARIABLE value
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

field(Package name)
field(Version version)
field(Section section)
field(Maintainer maintainer)
if(NOT name STREQUAL "solvendo" OR NOT version STREQUAL VERSION OR NOT section STREQUAL
   "education" OR maintainer STREQUAL "")
    message(FATAL_ERROR "Control fields: Package ${name}, Version ${version}, "
        "Section ${section}, Maintainer ${maintainer}")
endif()

# The Qt libraries come from dpkg-shlibdeps, the font from the package's own list.
field(Depends depends)
foreach(needed libqt6widgets6 fonts-liberation2)
    if(NOT depends MATCHES "(^|, )${needed}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${needed}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND ${dpkg_deb} --contents ${package} OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${listing}")
list(TRANSFORM files REPLACE "^\\./usr/(.*)\n$" "\\1")
list(SORT files)
if(NOT files STREQUAL installed_files)
    list(JOIN files "\n  " found_text)
    list(JOIN installed_files "\n  " expected_text)
    message(FATAL_ERROR "The package holds:\n  ${found_text}\nexpected:\n  ${expected_text}")
endif()
