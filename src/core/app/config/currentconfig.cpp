// The one part of the configuration file container that needs the
// coordinator: building a content from its current settings objects.
#include "configfile.h"

#include "coordinatorcore.h"

#include <QDateTime>

void ConfigFile::createCurrentConfig()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (!pCoordinator) {
        createCurrentConfig(QJsonObject(), isp_none, 0, CoordinatorCore::getSerialNumber(0), now);
        return;
    }
    const KestrinCompatProxy &proxy = pCoordinator->compatProxy();
    createCurrentConfig(sectionsOf(pCoordinator->settings()), int(proxy.currentIsp()), proxy.modification(),
                        CoordinatorCore::getSerialNumber(pCoordinator->getThreeBytesMacAddress()), now);
}
