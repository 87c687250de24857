#include "shell/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The database opens, and the list on screen is read, while the windows are built.
    const startup::Preabertura preabertura;
    QApplication app(argc, argv);
    startup::nameApplication();
    if (!startup::run())
        return 1;
    return app.exec();
}
