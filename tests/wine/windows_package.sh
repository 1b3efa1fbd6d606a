#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the ZIP and the installer from the build and checks them under Wine: the ZIP holds the
# program and exactly the DLLs it needs, stripped; a silent install puts them in Program Files
# with a Start-menu entry and an uninstall entry; the installed program starts and quits with
# nothing but its own folder; the uninstaller removes it all again.
# windows_package.sh <env.sh> <build folder> <cpack> <work folder> <version>
set -uo pipefail
env_file=$1
build=$2
cpack=$3
work=$4
version=$5
source "$env_file"
here=$(dirname "$0")

fail() {
    echo "$1" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed."; }
name=Solvendo-$version-win64
zip=$work/$name.zip
installer=$work/$name.exe
[ -f "$zip" ] || fail "No $name.zip."
[ -f "$installer" ] || fail "No $name.exe."

# The build's list of the packages' files.
[ -f "$build/package_files.txt" ] || fail "No package_files.txt in $build."
expected=$(LC_ALL=C sort -f "$build/package_files.txt")

mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip") || fail "The ZIP does not unpack."
actual=$(cd "$work/zip/$name" && find . -type f | sed 's|^\./||' | LC_ALL=C sort -f)
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2
    fail "The ZIP holds other files than expected (- expected, + found)."
fi
for file in $(echo "$expected" | grep -E '\.(exe|dll)$'); do
    if x86_64-w64-mingw32-objdump -h "$work/zip/$name/$file" | grep -q '\.debug_'; then
        fail "$file in the ZIP is not stripped."
    fi
done

# A leftover of an earlier failed run must not make the checks below pass.
drive_c=$WINEPREFIX/drive_c
folder=$drive_c/Program\ Files/Solvendo
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Solvendo'
rm -rf "$folder"
find "$drive_c" -name Solvendo.lnk -delete 2>/dev/null
"$wine" reg delete "$uninstall_key" /f >/dev/null 2>&1

bash "$here/wine_run.sh" "$env_file" "$installer" /S >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "The silent install failed."; }
for file in $expected Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "The install has no $file in C:\\Program Files\\Solvendo."
done
shortcut=$(find "$drive_c" -path '*/Start Menu/Programs/Solvendo/Solvendo.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "The install made no Start-menu entry Solvendo."
"$wine" reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "The install made no uninstall entry."
# The values Apps & Features and deployment tools read, with the types Windows reads them as.
check_value() { # <key> <name> <type> <data>
    local found
    found=$("$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -nE "s/^ +$2 +(REG_[A-Z_]+) +(.*)$/\1 \2/p")
    [ "$found" = "$3 $4" ] || fail "$1 has $2 = '$found', not '$3 $4'."
}
check_value "$uninstall_key" NoModify REG_DWORD 0x1
check_value "$uninstall_key" NoRepair REG_DWORD 0x1
check_value "$uninstall_key" QuietUninstallString REG_SZ '"C:\Program Files\Solvendo\Uninstall.exe" /S'
# EstimatedSize counts KB, each file rounded up: between the files' total and one KB more
# for each file.
bytes=0
count=0
for file in $expected; do
    bytes=$((bytes + $(stat -c %s "$folder/$file")))
    count=$((count + 1))
done
size=$("$wine" reg query "$uninstall_key" /v EstimatedSize 2>/dev/null | tr -d '\r' |
    sed -nE 's/^ +EstimatedSize +REG_DWORD +(0x[0-9a-f]+)$/\1/p')
[ -n "$size" ] || fail "The uninstall entry has no EstimatedSize as a DWORD."
size=$((size))
if [ $((size * 1024)) -lt "$bytes" ] || [ $((size * 1024)) -gt $((bytes + 1024 * count)) ]; then
    fail "EstimatedSize is $size KB; the installed files take $bytes bytes."
fi

# The installed program, with the build's DLL folders out of its search path.
SOLVENDO_WINE_OWN_DLLS=1 bash "$here/window_smoke.sh" "$env_file" "$folder/solvendo.exe" \
    "$work/installed" || fail "The installed program did not start and quit."

# The uninstaller copies itself elsewhere and returns at once; its copy then removes the
# installation.
bash "$here/wine_run.sh" "$env_file" "$folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log"; fail "The silent uninstall failed."; }
for _ in $(seq 300); do
    [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && break
    sleep 0.1
done
if [ -e "$folder" ]; then
    find "$folder" >&2
    fail "The uninstaller left C:\\Program Files\\Solvendo behind."
fi
[ ! -e "$shortcut" ] || fail "The uninstaller left the Start-menu entry behind."
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "The uninstaller left its uninstall entry behind."
fi
echo "ZIP: the program, its DLLs, stripped, and the licence;" \
    "installer: installs, starts, uninstalls."
