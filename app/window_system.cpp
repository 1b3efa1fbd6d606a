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
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isMaximized() &&
            window->minimumSize() == window->maximumSize())
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    }
    return QObject::eventFilter(watched, event);
}
