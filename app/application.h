// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Start-up and shutdown: the application object, then the one window, then the loop.

#include <QApplication>

// The application object: it carries the program's font and icon and reports errors that end
// a handler in its error dialog.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    ~Application() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
