#include "shell/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startup::nameApplication();
    startup::run();
    return app.exec();
}
