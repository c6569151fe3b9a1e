#pragma once

#include "dezizave.h"

#include <QTranslator>

#include <memory>

class Logger;
class MainWindow;
struct MainWindowOptions;

// The objects that live for the whole run of the program, made in their fixed
// order once the application object exists: the logger, the two translators,
// the device type names, the coordinator and the main window. main() makes one
// and runs the event loop; tests make one over the simulated panel.
class Program
{
public:
    struct Options
    {
        Dezizave::Environment environment;
        // Open the UDP control socket of the window.
        bool controlSocket = true;
        // Run the window's start-up step (viewing-mode offer) a second later.
        bool startupStep = true;
    };

    // Builds everything and shows the window.
    Program();
    explicit Program(const Options &options);
    ~Program();

    Dezizave *coordinator() const { return m_coordinator.get(); }
    MainWindow *window() const { return m_window.get(); }

private:
    std::unique_ptr<Logger> m_logger;
    QTranslator m_qtTranslator;
    QTranslator m_translator;
    std::unique_ptr<Dezizave> m_coordinator;
    std::unique_ptr<MainWindow> m_window;
};
