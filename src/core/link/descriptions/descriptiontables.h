#pragma once

// Every description table of the program: the input hints of the settings
// pages, the event and state texts, the shared input patterns, the assertion
// names of the debug journal and the event lists of the delivery directions.

#include "assertnames.h"
#include "eventsforsend.h"
#include "eventtexts.h"
#include "hinttables.h"
#include "patterns.h"
