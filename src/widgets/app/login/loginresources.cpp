#include "loginresources.h"

#include "dialogsresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
static void registerLoginResources()
{
    Q_INIT_RESOURCE(login);
}

void initLoginResources()
{
    static const bool registered = (registerLoginResources(), initDialogsResources(), true);
    Q_UNUSED(registered)
}
