# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles and links with Debian's flags for packages, as dpkg-buildflags gives them, with
# every hardening feature on: fortified libc calls, the stack protector, format-string
# checks and full RELRO with BIND_NOW. Debian's compiler builds PIE by default. CMake reads
# no CPPFLAGS, so they join the compile options, as debhelper does.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags not found: install the Debian package dpkg-dev")
endif()

function(debian_buildflags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
        # The debugging information then names the sources relative to the tree.
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

debian_buildflags(CPPFLAGS cppflags)
debian_buildflags(CXXFLAGS cxxflags)
debian_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
message(STATUS "Debian build flags: ${cppflags} ${cxxflags}; linking: ${ldflags}")
