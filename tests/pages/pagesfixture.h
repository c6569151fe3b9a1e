#pragma once

#include "coordinatorcore.h"
#include "protocol.h"
#include "zeroed.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <cstring>
#include <type_traits>

// A coordinator whose state the tests set directly: viewing mode, the login's
// access, the developer flag, the partition model and the edition limits.
class PagesCoordinator : public CoordinatorCore
{
public:
    explicit PagesCoordinator(Protocol *protocol)
    {
        m_protocol = protocol;
        m_compatProxy.toISP0();
        setLoginAccess(USER_ACCESS_READ_WRITE);
    }
    ~PagesCoordinator() override { m_protocol = nullptr; }

    void setViewing(bool on) { configViewMode = on; }
    void setAccess(int access) { setLoginAccess(access); }
    // The coordinator deletes the model with itself.
    void setPartitionModel(PartitionModel *model) { m_partitionModel = model; }
    void setJournal(Journal *journal) { m_journal = journal; }
    void setUserModel(UserModel *model) { m_userModel = model; }
    void setCurrentUser(int user) { m_currentUser = user; }
};

// The coordinator of a test with a protocol that records every message it
// would send to the panel.
struct PanelFixture
{
    QList<QByteArray> sent;
    Protocol protocol{[this](const QByteArray &message) { sent.append(message); }};
    PagesCoordinator coordinator{&protocol};

    // (operation, index) of every message sent so far.
    QList<QPair<int, int>> requests() const
    {
        QList<QPair<int, int>> result;
        for (const QByteArray &message : sent) {
            if (message.size() < Protocol::dataOffset)
                continue;
            const int index = quint8(message.at(Protocol::indexOffset))
                              | (quint8(message.at(Protocol::indexOffset + 1)) << 8);
            result.append({quint8(message.at(Protocol::packetIdOffset)), index});
        }
        return result;
    }
    int count(int operation) const
    {
        int n = 0;
        for (const auto &request : requests())
            n += request.first == operation ? 1 : 0;
        return n;
    }
};

