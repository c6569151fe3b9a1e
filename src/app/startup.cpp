#include "startup.h"

#include "devicepictures.h"
#include "devicetypenames.h"
#include "logger.h"
#include "mainwindow.h"
#include "pictures.h"

#include <QApplication>
#include <QLocale>

// Resources of a static library are registered by hand, outside any
// namespace.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

QString Program::configFileArgument(const QStringList &arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

void Program::prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
}

Program::Program(const Options &options)
{
    if (!logg)
        m_logger = std::make_unique<Logger>();
    logg->trace(qApp, QStringLiteral("Application start"));

    if (options.translations) {
        initTranslationResources();
        // Qt's own texts in the locale's language where a translation exists
        // ("ru_RU" falls back to "ru"); the program's texts always from its
        // own translation. A missing file is not an error.
        const QString locale = options.localeName.isEmpty() ? QLocale::system().name() : options.localeName;
        m_qtTranslator.load(QStringLiteral(":/tr/translations/qtbase_") + locale);
        QCoreApplication::installTranslator(&m_qtTranslator);
        m_translator.load(QStringLiteral(":/tr/translations/morvane.qm"));
        QCoreApplication::installTranslator(&m_translator);
        m_translatorsInstalled = true;
    }

    initNames();
    // The program's pictures, registered before any window names one. On a
    // scaled display (a device pixel ratio of 2) icons are drawn at the
    // screen's own resolution, so the drawn pictures stay sharp.
    initPictures();
    initDevicePictures();
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3"));
    QGuiApplication::setApplicationDisplayName(QApplication::translate("QApplication", "Kestrin-GSM Configurator"));

    m_coordinator = std::make_unique<Dezizave>(options.environment);

    // A file named on the command line is shown in viewing mode once the
    // window exists; one that cannot be opened ends the run (the coordinator
    // has told the user why).
    if (!options.configFile.isEmpty()) {
        if (!m_coordinator->setConfigFilePath(options.configFile)) {
            m_failed = true;
            return;
        }
        m_coordinator->toViewingMode(true);
    }

    MainWindowOptions windowOptions;
    windowOptions.timers = options.environment.timers;
    windowOptions.controlSocket = options.controlSocket;
    windowOptions.startupStep = options.startupStep;
    windowOptions.saveFileDialog = options.saveFileDialog;
    windowOptions.openFileDialog = options.openFileDialog;
    m_window = std::make_unique<MainWindow>(nullptr, windowOptions);
    m_coordinator->start(m_window.get());
    m_window->show();
}

Program::~Program()
{
    m_window.reset();
    m_coordinator.reset();
    if (m_translatorsInstalled) {
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::removeTranslator(&m_qtTranslator);
    }
}
