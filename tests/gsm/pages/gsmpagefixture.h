#pragma once

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "panelsession.h"
#include "protocol.h"
#include "recordingsession.h"
#include "zeroed.h"

#include <QByteArray>
#include <QList>

// The coordinator the GSM pages reach through pCoordinator: edition isp0,
// read-write access; its session's protocol records every message it would
// send to the panel.
struct GsmPanelFixture
{
    GsmPanelFixture()
    {
        coordinator.session()->compatProxy().toISP0();
        coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    }

    CoordinatorCore coordinator;
    RecordingSession recording{coordinator.session()};
    Protocol &protocol = *recording.protocol();

    PanelSession *session() const { return coordinator.session(); }

    // The payloads of the messages sent with one operation, in order.
    QList<QByteArray> payloads(e_ID_OPER op) const
    {
        QList<QByteArray> out;
        for (const QByteArray &m : recording.withOperation(op))
            out << RecordingSession::payload(m);
        return out;
    }
    int count(e_ID_OPER op) const { return recording.withOperation(op).size(); }
    void clear() { recording.sent.clear(); }
};

// A SIM control answer of the panel.
inline s_SimcardStatus simStatus(e_LteGmsStatusEvent event, int sim, int pinTries = 0, int pukTries = 0)
{
    auto s = zeroed<s_SimcardStatus>();
    s.event = event;
    s.NumberSIM = sim == 1 ? GSM_SIM2 : GSM_SIM1;
    s.PINAttempts.PIN = uint8_t(pinTries);
    s.PINAttempts.PUK = uint8_t(pukTries);
    return s;
}
