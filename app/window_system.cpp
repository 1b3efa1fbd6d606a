// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_system.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <string_view>

// Picks Qt's platform through the environment before start-up, and later undoes the maximising of
// fixed-size windows. KeepFixedSize packs an event with the widget's sizes and state into a
// FixedSizeEvent, then applies in order the states PutBackStates returns. That function touches no
// widget, so its decision rests on its argument alone.
bool ChoosePlatform(int argc, char* argv[])
{
#ifdef _WIN32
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
    // An empty variable counts as unset, here and in the other checks.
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

std::vector<Qt::WindowStates> PutBackStates(const FixedSizeEvent& event)
{
    const QSize fixed = event.minimumSize;
    if (!event.isWindow || fixed != event.maximumSize)
        return {};
    // Only the maximised flag is dropped; others, such as minimised, carry over into the states
    // returned.
    const Qt::WindowStates normal = event.state & ~Qt::WindowMaximized;
    const bool maximised = event.state.testFlag(Qt::WindowMaximized);
    // Told of the state first, so that a window manager that did not set it knows what is
    // taken back.
    const std::vector<Qt::WindowStates> announced{normal | Qt::WindowMaximized, normal};
    // With a fixed size of 296x333, a Resize to 1280x1000 gives maximised, then normal, even if
    // the state never said maximised.
    if (event.type == QEvent::Resize && event.size != fixed)
        return announced;
    switch (event.report) {
    case MaximiseReport::Geometry:
        if ((event.type == QEvent::Resize || event.type == QEvent::Move) && maximised)
            return announced;
        return {};
    case MaximiseReport::State:
        if (event.type == QEvent::WindowStateChange && maximised)
            return {normal};
        return {};
    }
    return {};
}

MaximiseReport PlatformMaximiseReport()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
               ? MaximiseReport::State
               : MaximiseReport::Geometry;
}

bool KeepFixedSize::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Resize || type == QEvent::Move || type == QEvent::WindowStateChange) &&
        watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        const FixedSizeEvent seen{PlatformMaximiseReport(), type,
                                  window->isWindow(),       window->size(),
                                  window->minimumSize(),    window->maximumSize(),
                                  window->windowState()};
        // Setting a state can send a WindowStateChange back through this filter; that ends once
        // the maximised flag is gone, as the list is then empty.
        for (const Qt::WindowStates state : PutBackStates(seen))
            window->setWindowState(state);
    }
    return QObject::eventFilter(watched, event);
}
