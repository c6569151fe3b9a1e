#include "devicepictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
static void registerDevicePictures()
{
    Q_INIT_RESOURCE(devicepictures);
}

void initDevicePictures()
{
    static const bool registered = (registerDevicePictures(), true);
    Q_UNUSED(registered)
}
