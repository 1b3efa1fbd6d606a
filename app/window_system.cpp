// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_system.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <string_view>

bool ChoosePlatform(int argc, char* argv[])
{
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    static_cast<void>(argc);
    static_cast<void>(argv);
    return false;
#else
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return false;
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        return false;
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "minimal");
    return true;
#endif
}

bool KeepFixedSize::eventFilter(QObject* watched, QEvent* event)
{
    // Put back once the window system has maximised the window: an X window manager resizes it,
    // Qt's wayland platform keeps the size and reports the state. Any earlier, and Weston places
    // the window anew.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Resize || (type == QEvent::WindowStateChange &&
                                    QGuiApplication::platformName() == QLatin1String("wayland"))) &&
        watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        const QSize fixed = window->minimumSize();
        if (window->isWindow() && fixed == window->maximumSize() &&
            (type == QEvent::Resize ? window->size() != fixed : window->isMaximized())) {
            // Weston's X window manager maximises on a double click on its title bar without
            // saying so in _NET_WM_STATE, so the program says so before it restores.
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        }
    }
    return QObject::eventFilter(watched, event);
}
