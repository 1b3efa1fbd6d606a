// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The window system platform, chosen before the application exists; the user's own
// QT_QPA_PLATFORM or -platform always wins.
// - Where the compositor draws no title bar, Qt's wayland platform draws its own, and its
//   maximise button ends the program on compositors that hold a window to the maximised size:
//   Qt 6.4 commits the fixed size anyway. Where an X server is reachable, as XWayland is on
//   Wayland desktops, the program runs on it instead, under the desktop's own title bar;
//   wayland stays the fallback.
// - Without any display, Qt's window system platforms cannot start, and Qt would abort before
//   the program could answer --help or refuse an option. Qt then starts on its platform
//   without a display, and true is returned: no window can open.
// Windows always has its desktop to start on, and the browser its page.
bool ChoosePlatform(int argc, char* argv[]);

// Puts a fixed-size window that was maximised back to normal, since nothing in it would follow
// the larger size. Some window managers maximise a window whatever its size hints say.
class KeepFixedSize : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
