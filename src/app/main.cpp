#include "logger.h"
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Program::prepareProcess();
    Logger::registerTypes();
    QApplication app(argc, argv);
    // The arguments as the local 8-bit encoding gives them (Qt's own options
    // were taken out by the application object).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Program::Options options;
    options.configFile = Program::configFileArgument(arguments);
    Program program(options);
    if (program.failed())
        return Program::ExitConfigFileFailed;
    QObject::connect(program.window(), &QObject::destroyed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
