#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up the Wine prefix for the Windows tests and starts what they share: an Xvfb for the
# windows platform and a persistent wineserver. wine_start.sh <env.sh>
set -euo pipefail
# shellcheck source=tests/wine/env.sh.in
source "$1"
# shellcheck source=tests/support/shell.sh
source "$(dirname "$0")/../support/shell.sh"

mkdir -p "$wine_dir" "$HOME" "$WINEPREFIX"

# A wineserver left over from an earlier run may belong to a desktop without a display, which
# would never show a window.
bash "$(dirname "$0")/wine_stop.sh" "$1"
"$wineserver" -w >/dev/null 2>&1 || true

# SOLVENDO_XVFB_DISPLAY picks the display number; otherwise Xvfb takes a free one.
rm -f "$wine_dir/display"
if [ -n "${SOLVENDO_XVFB_DISPLAY:-}" ]; then
    echo "${SOLVENDO_XVFB_DISPLAY#:}" >"$wine_dir/display.new"
    setsid Xvfb ":${SOLVENDO_XVFB_DISPLAY#:}" -screen 0 1280x1024x24 -nolisten tcp \
        </dev/null >"$wine_dir/xvfb.log" 2>&1 &
else
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$wine_dir/display.new" </dev/null >"$wine_dir/xvfb.log" 2>&1 &
fi
echo $! >"$wine_dir/xvfb.pid"
xvfb_ready() {
    [ -s "$wine_dir/display.new" ] &&
        xdpyinfo -display ":$(cat "$wine_dir/display.new")" >/dev/null 2>&1
}
if ! wait_for 100 xvfb_ready; then
    cat "$wine_dir/xvfb.log" >&2
    echo "Xvfb did not start." >&2
    exit 1
fi
mv "$wine_dir/display.new" "$wine_dir/display"
DISPLAY=:$(cat "$wine_dir/display")
export DISPLAY

# The server and the services it starts get no ctest pipe to hold open.
"$wineserver" -p </dev/null >"$wine_dir/wineserver.log" 2>&1
"$wine" wineboot --init </dev/null >"$wine_dir/wineboot.log" 2>&1 || {
    cat "$wine_dir/wineboot.log" >&2
    echo "wineboot failed." >&2
    exit 1
}

# With no window manager to withdraw them, Wine waits 2 s for every window hidden; the windows
# of tst_text_fit, one per case, are left unmanaged.
"$wine" reg add 'HKCU\Software\Wine\AppDefaults\tst_text_fit.exe\X11 Driver' \
    /v Managed /d N /f </dev/null >>"$wine_dir/wineboot.log" 2>&1

# Wine draws caption buttons and scroll-bar arrows with its own Marlett font.
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp -u "$wine_fonts"/*.ttf "$fonts"/
echo "Wine $("$wine" --version) in $WINEPREFIX, display $DISPLAY"
