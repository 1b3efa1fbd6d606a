# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the tracked files of SOURCE_DIR as they are in the work tree, uncommitted changes
# included, into the gzipped tar ARCHIVE, each path below PREFIX; ARCHIVE is written only when
# its bytes change. A clean tree is packed as its commit, HEAD. Otherwise the tree is committed
# on top of HEAD, with HEAD's time and a fixed author, so that the same changes give the same
# commit, and so the same bytes, in every build; the commit is in no branch.
#   cmake -DGIT=<git> -DSOURCE_DIR=<dir> -DPREFIX=<name>/ -DARCHIVE=<file> -P source_archive.cmake
function(git)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ${ARGN} OUTPUT_VARIABLE output
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(output "${output}" PARENT_SCOPE)
endfunction()

# An index of its own, so that the work tree's (which a fresh clone may not have yet) is left
# alone: HEAD's files, each updated from the work tree.
get_filename_component(index ${ARCHIVE}.index ABSOLUTE)
set(ENV{GIT_INDEX_FILE} ${index})
git(read-tree HEAD)
git(add --update)
git(write-tree)
set(tree ${output})
file(REMOVE ${index})
unset(ENV{GIT_INDEX_FILE})

git(rev-parse HEAD^{tree})
if(tree STREQUAL output)
    set(commit HEAD)
else()
    git(log -1 --format=%ct HEAD)
    set(ENV{GIT_AUTHOR_DATE} "@${output} +0000")
    set(ENV{GIT_COMMITTER_DATE} "@${output} +0000")
    set(ENV{GIT_AUTHOR_NAME} "Solvendo build")
    set(ENV{GIT_AUTHOR_EMAIL} "build@solvendo.invalid")
    set(ENV{GIT_COMMITTER_NAME} "Solvendo build")
    set(ENV{GIT_COMMITTER_EMAIL} "build@solvendo.invalid")
    git(commit-tree ${tree} -p HEAD -m "The work tree as it was built")
    set(commit ${output})
endif()

git(archive --format=tar.gz --prefix=${PREFIX} -o ${ARCHIVE}.new ${commit})
file(COPY_FILE ${ARCHIVE}.new ${ARCHIVE} ONLY_IF_DIFFERENT)
file(REMOVE ${ARCHIVE}.new)
