#include "app/application.h"

#include "app/error_dialog.h"
#include "window/handler_guard.h"

#include <QIcon>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    SetErrorReport(&ShowErrorDialog);

    // Every size, so that no title bar or task bar has to scale one down.
    QIcon icon;
    for (int size : {256, 128, 64, 48, 32, 16})
        icon.addFile(QStringLiteral(":/icons/%1x%1/org.solvendo.Solvendo.png").arg(size),
                     QSize(size, size));
    setWindowIcon(icon);

    // Wayland and X11 shells match the window to its desktop entry, and so to its icon.
    setDesktopFileName(QStringLiteral("org.solvendo.Solvendo"));
}

Application::~Application()
{
    SetErrorReport(nullptr);
}
