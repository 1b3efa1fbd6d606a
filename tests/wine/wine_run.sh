#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine: wine_run.sh <env.sh> <program.exe> [arguments].
# ctest's emulator for the Windows build. Ending this script ends the program too.
set -uo pipefail
# shellcheck source=tests/wine/env.sh.in
source "$1"
shift

# QtTest writes to the debugger on Windows unless told otherwise; the offscreen platform
# reads its fonts from one folder.
export QT_FORCE_STDERR_LOGGING=1
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-$qt_font_dir}
# An installed program must find its DLLs in its own folder.
[ -z "${SOLVENDO_WINE_OWN_DLLS:-}" ] || unset WINEPATH
# Wine passes QT_ variables on to the program only when they are named WINEQT_.
while IFS= read -r name; do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done < <(compgen -e)

# Wine's services inherit the output of the program that starts them and would keep ctest's
# pipes open: the program writes to a file, which is then passed on.
output=$(mktemp)
"$wine" "$@" >"$output" 2>&1 </dev/null &
program_pid=$!
# A test that gives up on the program ends this script; the program, Wine's process of its
# own, would run on without it.
trap 'kill "$program_pid" 2>/dev/null' TERM INT HUP
# A signal ends the first wait early; the second one waits for the program's end.
wait "$program_pid"
status=$?
if kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    status=$?
fi
cat "$output"
rm -f "$output"
exit $status
