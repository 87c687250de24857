#include "shell/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startup::nameApplication();
    if (!startup::run())
        return 1;
    return app.exec();
}
