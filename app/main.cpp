// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#ifdef __EMSCRIPTEN__
#include "app/browser.h"
#endif
#include "app/command_line.h"
#include "app/window_system.h"
#include "window/tform1.h"

// Settles platform and command line before the window is built, so a refused start returns its
// status without entering the event loop.
int main(int argc, char* argv[])
{
    const bool withoutDisplay = ChoosePlatform(argc, argv);
    Application application(argc, argv);
    if (const std::optional<int> status =
            ReadCommandLine(QCoreApplication::arguments(), withoutDisplay))
        return *status;
    // Declared after the application and so destroyed before it: no widget may outlive its
    // QApplication.
    TForm1 Form1;
#ifdef __EMSCRIPTEN__
    ShowOnPage(Form1);
#else
    Form1.show();
#endif
    return application.exec();
}
