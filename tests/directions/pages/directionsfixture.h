#pragma once

#include "coordinatorcore.h"
#include "directionrecords.h"
#include "kestrincompatproxy.h"
#include "manualtimersource.h"
#include "panelsession.h"
#include "protocol.h"
#include "recordingsession.h"
#include "settingsrecord.h"
#include "zeroed.h"

#include <QByteArray>
#include <QList>

// A coordinator that takes the direction model a test makes (the one that
// names the directions).
class DirectionsCoordinator : public CoordinatorCore
{
public:
    using CoordinatorCore::CoordinatorCore;
    void setDirections(DirectionSettings *directions) { m_directionSettings = directions; }
    void setWireless(WirelessSettings *wireless) { m_wirelessSettings = wireless; }
};

// The coordinator the direction and radio pages reach through pCoordinator:
// edition isp0, read-write access, a hand-driven clock, and a panel session
// whose protocol records every message it would send.
struct DirectionsFixture
{
    DirectionsFixture()
    {
        coordinator.session()->compatProxy().toISP0();
        coordinator.session()->compatProxy().setSoftwareVersion(0x0200);
        coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    }

    ManualTimerSource timers;
    DirectionsCoordinator coordinator{nullptr, &timers};
    RecordingSession recording{coordinator.session()};
    Protocol &protocol = *recording.protocol();

    PanelSession *session() const { return coordinator.session(); }
    int count(e_ID_OPER operation) const { return recording.withOperation(operation).size(); }
    // The payload of the last message sent with an operation.
    QByteArray lastPayload(e_ID_OPER operation) const
    {
        const QList<QByteArray> messages = recording.withOperation(operation);
        return messages.isEmpty() ? QByteArray() : RecordingSession::payload(messages.last());
    }
    int lastIndex(e_ID_OPER operation) const
    {
        const QList<QByteArray> messages = recording.withOperation(operation);
        return messages.isEmpty() ? -1 : RecordingSession::indexOf(messages.last());
    }
};

template <class R>
R sealedRecord(R r)
{
    records::sealSettings(r);
    return r;
}

// A direction record as the panel sends it, with the given channel types
// (schedule slots unused, no user).
inline s_ExtMemDataGSMDirection panelDirection(const char *name, channelGSMType_t main,
                                               channelGSMType_t reserve1 = CHANNEL_GSM_DISABLE,
                                               channelGSMType_t reserve2 = CHANNEL_GSM_DISABLE)
{
    s_ExtMemDataGSMDirection r = zeroed<s_ExtMemDataGSMDirection>();
    records::setName(r.directionName, QString::fromUtf8(name));
    r.crc32Name = records::nameCrc(r.directionName);
    const channelGSMType_t types[3] = {main, reserve1, reserve2};
    for (int i = 0; i < 3; ++i) {
        s_channelGSMsett &c = r.settings.channelGSM[i];
        c.channelType = types[i];
        c.channelUserId = 255;
        c.DC9.linkChannel = ZephrinLinkAuto;
        c.DC9.port = 7000;
        c.DC9.answerWaitTimeoutSec = 30;
        c.timeoutOnError = 600;
        c.test.additionalSettings.time = 3600;
        for (uint16_t &slot : c.test.testForUser.timeMin)
            slot = records::kUnusedTestTime;
    }
    records::sealSettings(r);
    return r;
}
