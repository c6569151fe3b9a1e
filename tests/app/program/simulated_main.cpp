// The program over a simulated panel instead of USB, for a person to watch
// (under Xvfb, for example): the panel is found, accepts any login as user 0
// with full rights and answers the read-all with a small example site.

#include "examplepanel.h"
#include "logger.h"
#include "memorycredentialstore.h"
#include "scriptedpanel.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Program::prepareProcess();
    Logger::registerTypes();
    QApplication app(argc, argv);
    std::unique_ptr<ScriptedPanel> panel = ScriptedPanel::plugIn();
    panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
    panel->setSettings(examplePanelSettings());
    MemoryCredentialStore store;
    Program::Options options;
    options.environment.credentialStore = &store;
    Program program(options);
    return app.exec();
}
