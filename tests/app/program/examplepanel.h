#pragma once

#include "scriptedpanel.h"

// The configuration the simulated panel of the program's tests (and of
// morvane_simulated) reads out: a small site with a named object, two named
// partitions and an installer with full rights and a phone number as user 0,
// so that the configuration can be saved as the installer would.
QList<ScriptedPanel::Message> examplePanelSettings();
