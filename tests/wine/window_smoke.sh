#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts solvendo.exe on the windows platform under Wine and uses it as a user would, through
# the X server's keyboard: the window appears with its icon, an empty count shows the error
# dialog over it, OK closes it, and Quit ends the program with 0.
# window_smoke.sh <env.sh> <solvendo.exe> <work folder>
set -uo pipefail
# shellcheck source=tests/wine/window_test.sh
source "$(dirname "$0")/window_test.sh"

start_program
wait_for 600 main_window || fail "The window did not appear within 60 s."

wait_for 100 has_icon || fail "The window has no 32 x 32 icon."

# The count's text is selected on start: deleting it and pressing Return (Start) reports it.
xdotool windowfocus --sync "$window"
xdotool key --delay 100 ctrl+a BackSpace Return
wait_for 100 dialog_window || fail "An empty count showed no error dialog."

# Prints a window's left, top, right and bottom edges on the screen.
edges() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, x + w, y + h }'
}
# The dialog belongs to the window: its centre lies within the window's frame, which a window
# manager, if any, draws around it.
dialog_over_window() {
    local left top right bottom x y x2 y2 extents frame_left frame_right frame_top frame_bottom
    read -r left top right bottom < <(edges "$window")
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS |
        awk -F' = ' 'NF == 2 { gsub(",", ""); print $2 }')
    if [ -n "$extents" ]; then
        read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
        left=$((left - frame_left)) right=$((right + frame_right))
        top=$((top - frame_top)) bottom=$((bottom + frame_bottom))
    fi
    read -r x y x2 y2 < <(edges "$dialog")
    x=$(((x + x2) / 2)) y=$(((y + y2) / 2))
    dialog_place="centre $x,$y, window $left,$top to $right,$bottom"
    [ "$x" -ge "$left" ] && [ "$x" -lt "$right" ] && [ "$y" -ge "$top" ] && [ "$y" -lt "$bottom" ]
}
# A window manager may still move the dialog right after showing it.
wait_for 50 dialog_over_window ||
    fail "The error dialog opened away from the window ($dialog_place)."

# OK, the default button, closes the dialog and the run goes on.
xdotool windowfocus --sync "$dialog"
xdotool key Return
wait_for 100 dialog_gone || fail "Return did not close the error dialog."
kill -0 "$program_pid" 2>/dev/null || fail "The program ended with the dialog."

quit_by_keyboard
echo "The window appeared with its icon, showed the error dialog over it, and Quit ended it with 0."
