# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it installs the files to pack (CPACK_PROJECT_CONFIG_FILE): strip, the
# scripts before and after packing and wixl take the build's time in place of the time of day.
if(CPACK_SOLVENDO_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SOLVENDO_SOURCE_DATE_EPOCH})
endif()
