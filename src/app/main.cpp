#include "logger.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Logger::registerTypes();
    QApplication app(argc, argv);
    Program program;
    return app.exec();
}
