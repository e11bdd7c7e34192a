// Start-up: the application object, then the main window, then the hidden
// formulas window, then the event loop until the main window is closed.
#include "KOd.h"
#include "platform/application.h"
#include "wzor.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The program takes no arguments; Qt is not handed any either.
    char fallbackName[] = "nity";
    char* programArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int programArgc = 1;
    QApplication app(programArgc, programArgv);
    platform::startApplication(app);

    // The grade tables are constant data, complete before this point.
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    app.exec();

    delete Form2;
    delete Form1;
    return 0;
}
