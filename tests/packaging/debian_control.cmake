# SPDX-License-Identifier: GPL-3.0-or-later
# debian/control keeps its own copy of the program's description and vendor, since dpkg reads
# it before any build: its synopsis is the build's DESCRIPTION, starting in lower case as
# Debian's synopses do, and its maintainer, like debian/copyright's upstream contact, is the
# build's VENDOR.
cmake_minimum_required(VERSION 3.25)

set(disagree)
function(expect what actual expected)
    if(NOT actual STREQUAL expected)
        set(disagree ${disagree} "${what} is \"${actual}\", not \"${expected}\"" PARENT_SCOPE)
    endif()
endfunction()

file(STRINGS ${SOURCE_DIR}/debian/control synopsis REGEX "^Description: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Description: " "" synopsis "${synopsis}")
string(SUBSTRING "${DESCRIPTION}" 0 1 first)
string(SUBSTRING "${DESCRIPTION}" 1 -1 rest)
string(TOLOWER "${first}" first)
expect("debian/control's synopsis" "${synopsis}" "${first}${rest}")

file(STRINGS ${SOURCE_DIR}/debian/control maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Maintainer: (.*) <[^>]*>$" "\\1" maintainer "${maintainer}")
expect("debian/control's maintainer" "${maintainer}" "${VENDOR}")
file(STRINGS ${SOURCE_DIR}/debian/copyright contact REGEX "^Upstream-Contact: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Upstream-Contact: (.*) <[^>]*>$" "\\1" contact "${contact}")
expect("debian/copyright's upstream contact" "${contact}" "${VENDOR}")

if(disagree)
    list(JOIN disagree "\n  " text)
    message(FATAL_ERROR "Against the build:\n  ${text}")
endif()
message("debian/control: \"${synopsis}\", by ${maintainer}")
