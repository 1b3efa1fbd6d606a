# SPDX-License-Identifier: GPL-3.0-or-later
# For the cmake -P checks that compare several files with one source of a fact: expect()
# notes each place that disagrees, and agreement_check() then fails with all of them at once.

set(disagree)
function(expect what actual expected)
    if(NOT actual STREQUAL expected)
        set(disagree ${disagree} "${what} is \"${actual}\", not \"${expected}\"" PARENT_SCOPE)
    endif()
endfunction()

function(agreement_check against)
    if(disagree)
        list(JOIN disagree "\n  " text)
        message(FATAL_ERROR "Against ${against}:\n  ${text}")
    endif()
endfunction()
