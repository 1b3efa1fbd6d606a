// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_system.h"

#include <QEvent>
#include <QWidget>

#include <string_view>

void PreferX11(int argc, char* argv[])
{
#ifdef _WIN32
    static_cast<void>(argc);
    static_cast<void>(argv);
#else
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "-platform" || argument == "--platform")
            return;
    }
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

bool KeepFixedSize::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowStateChange || type == QEvent::Resize) && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        const QSize fixed = window->minimumSize();
        if (window->isWindow() && fixed == window->maximumSize()) {
            if (window->isMaximized())
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
            else if (type == QEvent::Resize && window->size() != fixed)
                // Weston's X window manager maximises on a double click on the title bar without
                // saying so in _NET_WM_STATE; a maximise and restore of our own takes it back.
                window->showMaximized();
        }
    }
    return QObject::eventFilter(watched, event);
}
