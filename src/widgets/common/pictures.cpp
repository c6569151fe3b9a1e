#include "pictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

void initPictures()
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered)
}
