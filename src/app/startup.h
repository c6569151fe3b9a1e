#pragma once

#include "dezizave.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>

class Logger;
class QWidget;
class MainWindow;
struct MainWindowOptions;

// The objects that live for the whole run of the program, made in their fixed
// order once the application object exists: the logger, the two translators,
// the device type names, the coordinator, the configuration file named on the
// command line (viewing mode) and the main window. main() makes one and runs
// the event loop; tests make one over the simulated panel.
class Program
{
public:
    struct Options
    {
        Dezizave::Environment environment;
        // A configuration file to view instead of waiting for a panel; empty:
        // none.
        QString configFile;
        // Install the translators (Qt's base translation for the locale and
        // the program's own).
        bool translations = true;
        // Locale whose Qt base translation is loaded; empty: the system's.
        QString localeName;
        // Open the UDP control socket of the window.
        bool controlSocket = true;
        // Run the window's start-up step (viewing-mode offer) a second later.
        bool startupStep = true;
        // The file dialogs of the window's configuration file commands (save
        // to a file, write a file into the panel): each gets the parent, the
        // caption, the starting path and the filter and returns the choice.
        // Empty: the system's file dialogs.
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)> saveFileDialog;
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)> openFileDialog;
    };

    // Exit code of a run whose command-line file could not be opened.
    static constexpr int ExitConfigFileFailed = 1;

    // The configuration file path of the command line: the arguments after
    // the program name joined with one blank each, so that a path with
    // blanks that the shell split is whole again. Empty without arguments.
    static QString configFileArgument(const QStringList &arguments);

    // Settings of the whole process, made before the application object
    // exists (main() calls it first): the program's regular expressions
    // check short inputs, a few times each, so they are not compiled to
    // machine code (that took some 0.2 M instructions per expression, 15 M
    // between start and the end of the first read). An environment that
    // sets QT_ENABLE_REGEXP_JIT keeps its choice.
    static void prepareProcess();

    // Builds everything and shows the window; when the configuration file
    // cannot be opened no window is made (failed() is true, the user was
    // told).
    explicit Program(const Options &options);
    ~Program();

    bool failed() const { return m_failed; }
    Dezizave *coordinator() const { return m_coordinator.get(); }
    MainWindow *window() const { return m_window.get(); }
    const QTranslator &qtTranslator() const { return m_qtTranslator; }
    const QTranslator &programTranslator() const { return m_translator; }

private:
    std::unique_ptr<Logger> m_logger;
    QTranslator m_qtTranslator;
    QTranslator m_translator;
    bool m_translatorsInstalled = false;
    std::unique_ptr<Dezizave> m_coordinator;
    std::unique_ptr<MainWindow> m_window;
    bool m_failed = false;
};
