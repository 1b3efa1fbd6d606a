#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts solvendo.exe with an unknown option as Explorer or a shortcut would, with no console
# and no redirected output: the refusal shows in a message box, which Return closes, and the
# program ends with 1 without writing to its output.
# refusal_box.sh <env.sh> <solvendo.exe> <work folder>
set -uo pipefail
# shellcheck source=tests/wine/window_test.sh
source "$(dirname "$0")/window_test.sh"

# Wine gives a program started from here neither a console nor standard handles of its own.
env -u QT_QPA_PLATFORM "$wine" "$program" --no-such >"$output" 2>&1 </dev/null &
program_pid=$!

box=
message_box() { box=$(window_named solvendo); }
box_or_end() { message_box || ended; }
wait_for 300 box_or_end
[ -n "$box" ] || fail "The refused option showed no message box."

xdotool windowfocus --sync "$box"
xdotool key Return
wait_for 100 ended || fail "Return did not close the message box."
wait "$program_pid"
status=$?
[ "$status" -eq 1 ] || fail "The program ended with $status, not 1."
grep -q "Unknown option" "$output" && fail "The refusal went to the output as well."
echo "The refused option showed in a message box; Return closed it, and the program ended with 1."
