// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/command_line.h"
#include "app/window_system.h"
#include "window/tform1.h"

// Chooses the platform before the application object reads it, and ends with ReadCommandLine's
// status, if it returns one, before the window is built.
int main(int argc, char* argv[])
{
    const bool withoutDisplay = ChoosePlatform(argc, argv);
    Application application(argc, argv);
    if (const std::optional<int> status =
            ReadCommandLine(QCoreApplication::arguments(), withoutDisplay))
        return *status;
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
