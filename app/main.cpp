#include "app/application.h"
#include "window/tform1.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
