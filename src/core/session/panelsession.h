#pragma once

#include "kestrincompatproxy.h"
#include "storablecontext.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class DeviceDialogs;
class DevicePartitions;
class IButtonModel;
class PartitionModel;
class Protocol;
class UserModel;

// What the settings objects and models of one login, or of one viewed
// configuration file, share: the protocol they write with, the limits of the
// panel's edition, whether a file is viewed instead of a panel (the one
// answer to that question), the logged-in user, the viewed file's section
// writer, the take delay and work interval, the names of the output groups,
// the peer models (partitions, users, keys) and the dialogs of radio devices.
//
// Every settings object and model is made with the session it belongs to and
// asks it, never the coordinator. The coordinator owns the program's session
// and fills it in as it logs in, reads a firmware header or shows a file;
// tests and tools make sessions of their own.
class PanelSession : public QObject, public StorableContext
{
    Q_OBJECT
public:
    explicit PanelSession(QObject *parent = nullptr);
    ~PanelSession() override;

    // Makes `session` point to a session and returns it: the given one, or,
    // without one, a new session of the owner's own (a child of `owner`)
    // with no protocol, no viewing mode, no logged-in user and the limits of
    // edition isp0. Constructors take their session through it, so that an
    // object made alone (tools, tests) works as one of a panel never seen.
    static PanelSession *ensure(PanelSession *&session, QObject *owner);

    // The protocol settings objects write with; null without a link.
    Protocol *protocol() const override { return m_protocol; }
    void setProtocol(Protocol *protocol) { m_protocol = protocol; }

    // The limits of the panel (or of the viewed file's panel). The
    // coordinator sets them from a firmware header or a file.
    const KestrinCompatProxy &compatProxy() const { return m_compatProxy; }
    KestrinCompatProxy &compatProxy() { return m_compatProxy; }

    // A configuration file is viewed (and edited) instead of a panel.
    bool isViewingMode() const override { return configViewMode; }
    void setViewingMode(bool on) { configViewMode = on; }

    // The id of the logged-in panel user, -1 when none.
    int currentUser() const { return m_currentUser; }
    void setCurrentUser(int user) { m_currentUser = user; }

    // Whether the user may change the panel's settings; the coordinator
    // answers it. Without an answer set (tools, tests) the user may.
    using WriteAccessSource = std::function<bool()>;
    void setWriteAccessSource(WriteAccessSource source) { m_writeAccess = std::move(source); }
    bool writeAccess() const { return !m_writeAccess || m_writeAccess(); }

    // Whether a radio device of the session works in energy-saving mode;
    // the coordinator answers it. Without an answer set (tools, tests) none
    // does.
    using EnergySavingSource = std::function<bool()>;
    void setEnergySavingSource(EnergySavingSource source) { m_energySaving = std::move(source); }
    bool hasEnergySavingDevices() const { return m_energySaving && m_energySaving(); }

    // How a section reaches the viewed configuration file; without a writer
    // nothing is written.
    using SectionWriter = std::function<bool(const QString &name, const QJsonValue &value)>;
    void setSectionWriter(SectionWriter writer) { m_sectionWriter = std::move(writer); }
    bool writeSection(const QString &name, const QJsonValue &value) override;

    // The radio work interval the wireless settings report.
    void setWorkInterval(quint16 interval) { workInterval = interval; }
    quint16 getWorkInterval() const { return workInterval; }
    // The take delay the object settings report; announced with
    // takeDelayUpdated.
    void setTakeDelay(quint16 delay);
    quint16 getTakeDelay() const { return takeDelay; }
    // The take delay of a viewed file's object settings, kept without the
    // announcement: nothing is relayed to the pages, so viewing writes
    // nothing, while the checks against the work interval see the file's
    // value.
    void keepTakeDelay(quint16 delay) { takeDelay = delay; }

    // Names of the output groups, set by the output groups settings object.
    void initGroupOutputsNames(int count);
    void setGroupOutputsName(int index, const QString &name);
    QString getGroupOutputsName(int index) const;
    int groupOutputsCount() const { return groupOutputsNames.size(); }
    QStringList getGroupOutputsNames() const { return groupOutputsNames; }

    // The peer models of the current set (not owned; the coordinator sets
    // them while it builds the set). Null while there is none.
    PartitionModel *partitionModel() const { return m_partitionModel; }
    void setPartitionModel(PartitionModel *model) { m_partitionModel = model; }
    UserModel *userModel() const { return m_userModel; }
    void setUserModel(UserModel *model) { m_userModel = model; }
    IButtonModel *ibuttonModel() const { return m_ibuttonModel; }
    void setIButtonModel(IButtonModel *model) { m_ibuttonModel = model; }

    // The registry that lists the session's radio devices (the partition
    // model registers itself when it is made and goes when it is deleted);
    // null while there is none.
    DevicePartitions *devicePartitions() const { return m_devicePartitions; }
    void setDevicePartitions(DevicePartitions *registry);
    // Forgets `registry` unless another one has taken its place.
    void forgetDevicePartitions(const DevicePartitions *registry);

    // Set while a device's confirmation question is open, so that nested
    // ones are not asked.
    bool isSkipDialog() const { return skipDialog; }
    void setSkipDialog(bool skip) { skipDialog = skip; }
    // A device asks for the object settings' minimum take delay: the work
    // interval once energy saving went on, or recomputed from the devices
    // that save energy once it went off. The coordinator answers.
    void requestMinimumTakeDelay() { emit minimumTakeDelayRequested(); }
    void requestMinimumTakeDelayReset() { emit minimumTakeDelayResetRequested(); }

    // The dialogs of radio devices (not owned). Without ones set by the
    // widgets layer nothing is opened, the counters come back cancelled and
    // every question is answered No.
    DeviceDialogs &deviceDialogs() const;
    void setDeviceDialogs(DeviceDialogs *dialogs) { m_deviceDialogs = dialogs; }

signals:
    void takeDelayUpdated(quint16 delay);
    // The output groups settings object knows the group names.
    void readyGroupOutputsNames();
    // Every setting of the panel (or of the viewed file) is loaded; the
    // coordinator announces it.
    void ready();
    void minimumTakeDelayRequested();
    void minimumTakeDelayResetRequested();

private:
    Protocol *m_protocol = nullptr;
    KestrinCompatProxy m_compatProxy;
    bool configViewMode = false;
    int m_currentUser = -1;
    WriteAccessSource m_writeAccess;
    EnergySavingSource m_energySaving;
    SectionWriter m_sectionWriter;
    quint16 workInterval = 0;
    quint16 takeDelay = 0;
    QStringList groupOutputsNames;
    PartitionModel *m_partitionModel = nullptr;
    UserModel *m_userModel = nullptr;
    IButtonModel *m_ibuttonModel = nullptr;
    DevicePartitions *m_devicePartitions = nullptr;
    bool skipDialog = false;
    DeviceDialogs *m_deviceDialogs = nullptr;
    std::unique_ptr<DeviceDialogs> m_noDeviceDialogs;
};
