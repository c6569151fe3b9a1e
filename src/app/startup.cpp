#include "startup.h"

#include "devicetypenames.h"
#include "logger.h"
#include "mainwindow.h"

#include <QApplication>
#include <QLocale>

Program::Program() : Program(Options()) {}

Program::Program(const Options &options)
{
    if (!logg)
        m_logger = std::make_unique<Logger>();
    logg->trace(qApp, QStringLiteral("Application start"));

    // Qt's own texts in the system's language where a translation exists,
    // the program's texts always from its own translation.
    m_qtTranslator.load(QStringLiteral(":/tr/translations/qtbase_") + QLocale::system().name());
    QCoreApplication::installTranslator(&m_qtTranslator);
    m_translator.load(QStringLiteral(":/tr/translations/morvane.qm"));
    QCoreApplication::installTranslator(&m_translator);

    initNames();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3"));
    QGuiApplication::setApplicationDisplayName(QApplication::translate("QApplication", "Kestrin-GSM Configurator"));

    m_coordinator = std::make_unique<Dezizave>(options.environment);

    MainWindowOptions windowOptions;
    windowOptions.timers = options.environment.timers;
    windowOptions.controlSocket = options.controlSocket;
    windowOptions.startupStep = options.startupStep;
    m_window = std::make_unique<MainWindow>(nullptr, windowOptions);
    m_coordinator->start(m_window.get());
    m_window->show();
}

Program::~Program()
{
    m_window.reset();
    m_coordinator.reset();
    QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::removeTranslator(&m_qtTranslator);
}
