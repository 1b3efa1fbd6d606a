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
