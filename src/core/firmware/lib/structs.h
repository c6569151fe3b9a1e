#pragma once

// Byte layouts of the firmware formats: the format flags (FormatOptions_t),
// the firmware header a build embeds in its image (hexHeader_t) and the boot
// header of a container file (Lomvi32BootSectionHeader_t). The panel reports
// and receives the same layouts, so they are defined once, with the panel's
// records.

#include "fwupdaterecords.h"
