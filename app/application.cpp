#include "app/application.h"

#include "app/error_dialog.h"
#include "window/handler_guard.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    SetErrorReport(&ShowErrorDialog);
}

Application::~Application()
{
    SetErrorReport(nullptr);
}
