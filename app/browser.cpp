// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/browser.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <emscripten.h>

void PrepareForPage()
{
    for (const char* face :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(face)) < 0)
            qWarning("Cannot load the font %s", face);
    QCoreApplication::setApplicationName(QStringLiteral("solvendo"));

    // Quit closes the last window; on the page the loop never returns to main to end there.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [] { EndOnPage(EXIT_SUCCESS); });
}

namespace {

void Centre(QWidget& window)
{
    const QRect page = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(page.center());
    // The title bar stays on the page, however small it is.
    window.move(std::max(frame.left(), page.left()), std::max(frame.top(), page.top()));
}

} // namespace

void ShowOnPage(QWidget& window)
{
    window.setVisible(true);
    Centre(window);
    QObject::connect(window.screen(), &QScreen::availableGeometryChanged, &window,
                     [&window] { Centre(window); });
}

void EndOnPage(int status)
{
    emscripten_force_exit(status);
    // emscripten_force_exit returns only if the page's exit hook does.
    std::abort();
}
