# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced library, not a command: Debian source packages through apt, from the deb-src twins of
# the machine's own Debian sources, with apt's lists in a folder of their own, so that the
# system's apt setup stays as it is.

# debian_sources DIR: apt's folders under DIR, and in debian_apt the options that point apt
# there; apt-get "${debian_apt[@]}" update then reads the source lists.
debian_sources() {
    local apt_dir=$1 sources list
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/cache/archives/partial"
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
    done
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
    done
    if [ -f "$apt_dir/sources.list.d/sources.list" ]; then
        mv "$apt_dir/sources.list.d/sources.list" "$apt_dir/sources.list.d/main.list"
    fi
    debian_apt=(
        -o "Dir::Etc::SourceList=/dev/null"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o "APT::Sandbox::User=$(id -un)"
    )
}

# debian_source_versions PACKAGE: the versions of a source package that the lists hold,
# newest first.
debian_source_versions() {
    apt-cache "${debian_apt[@]}" showsrc --only-source "$1" | sed -n 's/^Version: //p' |
        sort -u | sort_debian_versions
}

# Sorts Debian versions, one a line, newest first, in dpkg's order (epochs, ~ and +), which
# sort does not know.
sort_debian_versions() {
    local versions=() version i j
    while read -r version; do versions+=("$version"); done
    for ((i = 0; i < ${#versions[@]}; i++)); do
        for ((j = i + 1; j < ${#versions[@]}; j++)); do
            if dpkg --compare-versions "${versions[j]}" gt "${versions[i]}"; then
                version=${versions[i]}
                versions[i]=${versions[j]}
                versions[j]=$version
            fi
        done
    done
    [ ${#versions[@]} -eq 0 ] || printf '%s\n' "${versions[@]}"
}

# debian_upstream_version VERSION: the upstream version that a Debian version packages, as the
# source's own files carry it: without the epoch and Debian's revision, after the +really of a
# version that went back, and without the mark of a repacked source (+dfsg, .dfsg, +ds).
debian_upstream_version() {
    local version=${1#*:}
    [[ $version != *-* ]] || version=${version%-*}
    version=${version##*+really}
    version=${version%%[+.~]dfsg*}
    version=${version%%[+~]ds*}
    echo "$version"
}
