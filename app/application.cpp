// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "app/error_dialog.h"
#include "app/window_system.h"
#include "window/handler_guard.h"
#include "window/tform1.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

// Every size, so that no title bar or task bar has to scale one down.
void SetIcon()
{
    QIcon icon;
    for (int size : {SOLVENDO_ICON_SIZES}) {
        // Named as PNG, so that Qt loads no image format plugin to find out what they are.
        QImageReader reader(QStringLiteral(":/icons/%1x%1/solvendo.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    SetErrorReport(&ShowErrorDialog);

    // Before any widget exists, so that none loads the default font on the way.
    setFont(LayoutFont());

    // Wayland and X11 shells match the window to its desktop entry, and so to its icon.
    setDesktopFileName(QStringLiteral(SOLVENDO_APP_ID));

    // For the window and the error dialog.
    installEventFilter(new KeepFixedSize(this));

    // Decoding the icon images and handing them to the window system would hold back the
    // first frame; the icon follows right after it (see eventFilter).
    installEventFilter(this);
}

Application::~Application()
{
    SetErrorReport(nullptr);
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // A window that starts minimised paints only once restored, but its task bar entry needs
    // the icon before that.
    const auto* window = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (window && window->isWindow() &&
        (event->type() == QEvent::Paint ||
         (event->type() == QEvent::WindowStateChange && window->isMinimized()))) {
        removeEventFilter(this);
        // Queued, so that the paint pass reaches the screen first.
        QTimer::singleShot(0, this, &SetIcon);
    }
    return QApplication::eventFilter(watched, event);
}
