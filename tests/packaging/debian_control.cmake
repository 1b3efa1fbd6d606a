# SPDX-License-Identifier: GPL-3.0-or-later
# debian/control keeps its own copy of the program's description and vendor, since dpkg reads
# it before any build: its synopsis is the build's DESCRIPTION, starting in lower case as
# Debian's synopses do, and its maintainer, like debian/copyright's upstream contact, is the
# build's VENDOR.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/agreement.cmake)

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

agreement_check("the build")
message("debian/control: \"${synopsis}\", by ${maintainer}")
