/*
 * Forwards each message synchronously to the receiver currently set, if any.
 */
#include "uploadmediator.h"

Sender::~Sender() = default;

void UploadMediator::sendMessageToLog(const QString &message) const
{
    if (m_pSensorList)
        m_pSensorList->Notify(message);
}
