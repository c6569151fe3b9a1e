#include "dialogsresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
static void registerDialogsResources()
{
    Q_INIT_RESOURCE(dialogs);
}

void initDialogsResources()
{
    static const bool registered = (registerDialogsResources(), true);
    Q_UNUSED(registered)
}
