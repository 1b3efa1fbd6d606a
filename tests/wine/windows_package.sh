#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the ZIP, the installer and the MSI from the build and checks them under Wine: the ZIP
# holds the program and exactly the DLLs it needs, stripped; a silent install puts them in
# Program Files with a Start-menu entry and an uninstall entry; the installed program starts
# and quits with nothing but its own folder; the uninstaller removes it all again. The MSI does
# the same through msiexec, and a package of a higher version replaces it.
# windows_package.sh <env.sh> <build folder> <work folder> <version> <cmake> <cpack>
set -uo pipefail
env_file=$1
build=$2
work=$3
version=$4
cmake=$5
cpack=$6
# shellcheck source=tests/wine/env.sh.in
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
msi=$work/$name.msi
[ -f "$zip" ] || fail "No $name.zip."
[ -f "$installer" ] || fail "No $name.exe."
[ -f "$msi" ] || fail "No $name.msi."

# The build's list of the packages' files.
[ -f "$build/package_files.txt" ] || fail "No package_files.txt in $build."
expected=$(LC_ALL=C sort -f "$build/package_files.txt")

mkdir -p "$work/zip"
(cd "$work/zip" && "$cmake" -E tar xf "$zip") || fail "The ZIP does not unpack."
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

drive_c=$WINEPREFIX/drive_c
folder=$drive_c/Program\ Files/Solvendo
uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
uninstall_key=$uninstall_root'\Solvendo'

# The uninstall entries named Solvendo, one key a line.
entries() {
    "$wine" reg query "$uninstall_root" /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { key = $0 } /^ +DisplayName +REG_SZ +Solvendo$/ { print key }'
}
# The path of a file as Windows programs under Wine see it.
windows_path() {
    echo "Z:${1//\//\\}"
}
msiexec() { # <log> <arguments>
    local log=$1
    shift
    bash "$here/wine_run.sh" "$env_file" msiexec "$@" /qn >"$log" 2>&1 ||
        { cat "$log"; fail "msiexec $* /qn failed."; }
}

# A leftover of an earlier failed run must not make the checks below pass.
for key in $(entries | grep -o '{[0-9A-F-]*}$'); do
    msiexec "$work/leftover.log" /x "$key"
done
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

# The MSI, as msiexec /qn installs it for every user of the machine.
msiexec "$work/msi_install.log" /i "$(windows_path "$msi")"
for file in $expected; do
    [ -f "$folder/$file" ] || fail "The MSI installed no $file in C:\\Program Files\\Solvendo."
done
installed=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort -f)
[ "$installed" = "$expected" ] || fail "The MSI installed other files: $installed"
# Wine puts the shortcuts of a per-machine MSI in the user's Start menu, Windows in the
# common one.
shortcut=$(find "$drive_c" -path '*/Start Menu/Programs/Solvendo/Solvendo.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "The MSI made no Start-menu entry Solvendo."
key=$(entries)
[ "$(echo "$key" | grep -c .)" = 1 ] || fail "After the MSI, the uninstall entries are: $key"
check_value "$key" DisplayVersion REG_SZ "$version"
check_value "$key" Publisher REG_SZ "Solvendo developers"
check_value "$key" WindowsInstaller REG_DWORD 0x1
# Apps & Features takes an MSI product's icon from its Installer key.
icon=$("$wine" reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { key = $0; name = ""; icon = "" }
        /^ +ProductName +REG_SZ +Solvendo$/ { name = 1 }
        /^ +ProductIcon +REG_SZ / { sub(/^ +ProductIcon +REG_SZ +/, ""); icon = $0 }
        name && icon { print icon; exit }')
[ -n "$icon" ] || fail "The MSI registered no product icon."
icon_file=$drive_c/${icon#C:\\}
icon_file=${icon_file//\\//}
cmp -s "$icon_file" "$here/../../app/solvendo.ico" || fail "The product icon $icon is not the program's."
SOLVENDO_WINE_OWN_DLLS=1 bash "$here/window_smoke.sh" "$env_file" "$folder/solvendo.exe" \
    "$work/msi_installed" || fail "The program that the MSI installed did not start and quit."

# A package of the next version, of the same files, replaces it: one entry, the new version.
IFS=. read -r major minor patch <<<"$version"
higher=$major.$minor.$((${patch:-0} + 1))
"$cmake" -DCPACK_CONFIG="$build/CPackConfig.cmake" -DSOURCE_DIR="$work/zip/$name" \
    -DVERSION="$higher" -DOUTPUT_DIR="$work/upgrade" -P "$here/../../packaging/windows_msi.cmake" \
    >"$work/upgrade.log" 2>&1 || { cat "$work/upgrade.log"; fail "The MSI of $higher failed."; }
upgrade=$work/upgrade/Solvendo-$higher-win64.msi
msiexec "$work/msi_upgrade.log" /i "$(windows_path "$upgrade")"
key=$(entries)
[ "$(echo "$key" | grep -c .)" = 1 ] || fail "After the upgrade, the uninstall entries are: $key"
check_value "$key" DisplayVersion REG_SZ "$higher"
[ -f "$folder/solvendo.exe" ] || fail "The upgrade left no solvendo.exe."
[ -n "$(find "$drive_c" -path '*/Start Menu/Programs/Solvendo/Solvendo.lnk')" ] ||
    fail "The upgrade left no Start-menu entry."

msiexec "$work/msi_uninstall.log" /x "$(windows_path "$upgrade")"
if [ -e "$folder" ]; then
    find "$folder" >&2
    fail "msiexec /x left C:\\Program Files\\Solvendo behind."
fi
left=$(find "$drive_c" -path '*/Start Menu/Programs/Solvendo*')
[ -z "$left" ] || fail "msiexec /x left the Start-menu entry behind: $left"
[ -z "$(entries)" ] || fail "msiexec /x left the uninstall entry behind: $(entries)"

echo "ZIP: the program, its DLLs, stripped, and the licence;" \
    "installer: installs, starts, uninstalls;" \
    "MSI ($(stat -c %s "$msi") bytes): installs, starts, upgrades to $higher, uninstalls."
