#include "commonresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
static void registerCommonWidgetsResources()
{
    Q_INIT_RESOURCE(commonwidgets);
}

void initCommonResources()
{
    static const bool registered = (registerCommonWidgetsResources(), true);
    Q_UNUSED(registered)
}
