# SPDX-License-Identifier: GPL-3.0-or-later
# What the scripts that use the program's real window under Wine share; sourced by them with
# their arguments <env.sh> <solvendo.exe> <work folder>. The program's output goes to $output.
env_file=$1
program=$2
work=$3
source "$env_file"
mkdir -p "$work"
output=$work/output.txt

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: wine_start.sh has not run." >&2
    exit 1
fi

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Reports a failure with the program's output; the program, if it still runs, is ended.
fail() {
    echo "$1" >&2
    [ -z "${program_pid:-}" ] || kill "$program_pid" 2>/dev/null
    echo "--- the program's output:" >&2
    cat "$output" >&2
    exit 1
}

ended() { ! kill -0 "$program_pid" 2>/dev/null; }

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
