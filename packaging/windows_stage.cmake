# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS). With
# SOURCE_DATE_EPOCH set, every file and folder takes that time, which the ZIP's entries and
# the MSI's cabinet record: a second build of one commit gives the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}"
        "${CPACK_TEMPORARY_DIRECTORY}" ${entries}
        COMMAND_ERROR_IS_FATAL ANY)
endif()
