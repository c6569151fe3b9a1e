#pragma once

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "panelsession.h"
#include "protocol.h"
#include "recordingsession.h"
#include "usermodel.h"
#include "zeroed.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <cstring>
#include <type_traits>

// The coordinator the pages reach through pCoordinator: edition isp0,
// read-write access, and its panel session's protocol records every message
// it would send to the panel. Tests set the rest on the session (viewing
// mode, the logged-in user) or the coordinator (access, the models of the
// set, which it deletes with itself).
struct PanelFixture
{
    PanelFixture()
    {
        coordinator.session()->compatProxy().toISP0();
        coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    }

    CoordinatorCore coordinator;
    RecordingSession recording{coordinator.session()};
    Protocol &protocol = *recording.protocol();
    QList<QByteArray> &sent = recording.sent;

    PanelSession *session() const { return coordinator.session(); }

    // (operation, index) of every message sent so far.
    QList<QPair<int, int>> requests() const { return recording.requests(); }
    int count(int operation) const
    {
        int n = 0;
        for (const auto &request : requests())
            n += request.first == operation ? 1 : 0;
        return n;
    }
};


// Logs in user 0 with these rights (bit 1 may arm, bit 2 may disarm) over the
// partitions of mask; the coordinator keeps the user model.
inline void logInPageUser(PanelFixture &panel, uint64_t rights, uint32_t partitions)
{
    auto *users = new UserModel(panel.session(), nullptr);
    auto record = zeroed<s_ExtMemDataUser>();
    record.user.settings.allSettings = rights;
    record.user.partitions = partitions;
    records::prepareToSend(record);
    users->userSettings(0, record);
    panel.coordinator.setUserModel(users);
    panel.session()->setCurrentUser(0);
}
