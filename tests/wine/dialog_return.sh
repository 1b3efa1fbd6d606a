#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Return after the error dialog, under a window manager as on a desktop: Return on an empty
# count opens the dialog, Return closes it, and the next Return in the window must open it
# again. A dialog that closed as the key went down left the key's release to a window that was
# gone; Qt then took the next Return for a key still held, and the window ignored it. Each round
# lets the key up after another time, down to the 2 ms in which that release was always lost.
# dialog_return.sh <env.sh> <solvendo.exe> <work folder>
set -uo pipefail
# shellcheck source=tests/wine/window_test.sh
source "$(dirname "$0")/window_test.sh"

# The shared display has no window manager; this test brings its own and ends it again.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager_pid=$!
finish() {
    end_program
    kill "$manager_pid" 2>/dev/null
    wait "$manager_pid" 2>/dev/null
}
trap finish EXIT

manager_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{ print $NF }')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q Openbox
}
wait_for 100 manager_running || fail "openbox did not start: $(cat "$work/openbox.log")"

start_program
wait_for 600 main_window || fail "The window did not appear within 60 s."
# The icon comes after the first frame: the window then takes keys.
wait_for 100 has_icon || fail "The window has no icon."
xdotool windowfocus --sync "$window"
xdotool key --delay 100 ctrl+a BackSpace Return
wait_for 100 dialog_window || fail "An empty count showed no error dialog."

round=0
for up_after in 0 0.002 0.002 0.01 0.08; do
    round=$((round + 1))
    xdotool windowfocus --sync "$dialog"
    xdotool keydown Return sleep "$up_after" keyup Return
    wait_for 100 dialog_gone || fail "Round $round: Return did not close the error dialog."
    xdotool windowfocus --sync "$window"
    xdotool key Return
    wait_for 100 dialog_window ||
        fail "Round $round: the Return after the dialog (let up after $up_after s) was lost."
done

xdotool windowfocus --sync "$dialog"
xdotool key space
wait_for 100 dialog_gone || fail "Space did not close the error dialog."
quit_by_keyboard
echo "Under a window manager, the Return after the error dialog was acted on in all $round rounds."
