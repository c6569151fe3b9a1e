#pragma once

#include <QPointer>
#include <QString>

class KestrinCompatProxy;
class PanelSession;
class PartitionModel;
class UserModel;

// What the journal's event texts look up outside the journal: the devices,
// partitions and users of the current login, the limits of the panel's
// edition, the panel's time zone and the names of the delivery directions.
// This one answers from a panel session (its peer models and limits), in
// UTC and without direction names; without a session as a panel never seen
// (no devices, partitions or users, the limits of edition isp0). The program's
// coordinator adds the time zone and the direction names.
class JournalContext
{
public:
    explicit JournalContext(PanelSession *session = nullptr);
    virtual ~JournalContext();

    // The registry of partitions and devices; null while there is none.
    virtual PartitionModel *partitionModel() const;
    // The panel's users; null while there are none.
    virtual UserModel *userModel() const;
    // The limits of the panel's edition.
    virtual const KestrinCompatProxy &compatProxy() const;
    // The panel's offset from UTC in seconds.
    virtual int tzOffset() const;
    // The name of delivery direction `direction`; for the number of
    // directions itself, the name of the managing user.
    virtual QString directionName(int direction) const;

private:
    QPointer<PanelSession> m_session;
};
