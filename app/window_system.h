// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QSize>

#include <vector>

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

// Which of the window system's two ways of maximising a window the platform has.
enum class MaximiseReport
{
    // An X window manager moves the window, and may resize it, and may or may not say so in
    // the window's state (Qt's xcb platform, and the platforms without a window manager).
    Geometry,
    // The compositor keeps the size and only reports the maximised state (Qt's wayland).
    State,
};

// What a fixed-size window was told by the window system.
struct FixedSizeEvent
{
    MaximiseReport report = MaximiseReport::Geometry;
    QEvent::Type type = QEvent::None;
    bool isWindow = true;
    QSize size;
    QSize minimumSize;
    QSize maximumSize;
    Qt::WindowStates state;
};

// The window states to give the window, one after the other, to put it back to normal after
// it was maximised; none where it stays as it is. Only a top-level window of one size counts.
// - A size other than the fixed one, on any platform. A window manager that maximises without
//   setting the window's state (Weston's, on a double click on its title bar) is seen by that
//   alone, so it is told of the state before it is taken back.
// - Geometry: a maximised window once the window manager has moved or resized it, so that it
//   has a place to put it back to. Qt 6.4 reports a Resize there; Qt 6.8 only a Move where the
//   window manager keeps the size hints.
// - State: once the maximised state is reported. Any earlier, and Weston places the window
//   anew.
std::vector<Qt::WindowStates> PutBackStates(const FixedSizeEvent& event);

// MaximiseReport of the running application's platform.
MaximiseReport PlatformMaximiseReport();

// Puts a fixed-size window that was maximised back to normal, since nothing in it would follow
// the larger size. Some window managers maximise a window whatever its size hints say.
class KeepFixedSize : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
