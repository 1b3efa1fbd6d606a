# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the scripts that use the program's real window under Wine share; sourced by them with
# their arguments <env.sh> <solvendo.exe> <work folder>. The program's output goes to $output.
# A script starts the program in the background, by start_program or itself, its process id
# in $program_pid: whatever way the script ends, the program ends with it.
env_file=$1
program=$2
work=$3
# shellcheck source=tests/wine/env.sh.in
source "$env_file"
# shellcheck source=tests/support/shell.sh
source "$(dirname "$0")/../support/shell.sh"
mkdir -p "$work"
output=$work/output.txt

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: wine_start.sh has not run." >&2
    exit 1
fi

# Starts the program in the background on its own platform, not the tests' offscreen one.
start_program() {
    env -u QT_QPA_PLATFORM bash "$(dirname "$0")/wine_run.sh" "$env_file" "$program" \
        >"$output" 2>&1 &
    program_pid=$!
}

# Ends the program if it still runs. wine_run.sh ends the Windows program it started when it
# is ended itself.
program_pid=
end_program() {
    [ -n "$program_pid" ] || return 0
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=
}
trap end_program EXIT

# Reports a failure with the program's output and ends the script, and so the program.
fail() {
    echo "$1" >&2
    end_program
    echo "--- the program's output:" >&2
    cat "$output" >&2
    exit 1
}

ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# The program's window is "Solvendo", in $window once found; its error dialog is named after
# the program file, "solvendo", in $dialog.
window=
dialog=
main_window() { window=$(window_named Solvendo); }
# shellcheck disable=SC2034 # read by the scripts that source this one
dialog_window() { dialog=$(window_named solvendo "$window"); }
dialog_gone() { ! dialog_window; }
# The icon a window manager shows in the title bar, which the program sets after the first
# frame.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)"; }

# Shift+Tab from the count reaches Quit in $window; Space presses it, which must end the
# program with 0.
quit_by_keyboard() {
    local status
    xdotool windowfocus --sync "$window"
    xdotool key --delay 100 shift+Tab space
    wait_for 300 ended || fail "Quit did not end the program within 30 s."
    wait "$program_pid"
    status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "The program ended with $status after Quit."
}
