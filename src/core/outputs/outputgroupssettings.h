#pragma once

#include "storable.h"

#include <QObject>
#include <QString>
#include <QVector>

class PanelSession;

// The panel's sixteen output groups (0 to 15): their records, of which the
// program uses the names; written back with operation 129, one message per
// group; section "OutputGroups" of configuration files (an array).
//
// The panel session keeps a list of the sixteen names for the rest of the
// program: the constructor gives it sixteen empty names, every name set here
// is passed on, and every group record the panel sends (operation 63) is
// announced with the session's readyGroupOutputsNames (which the coordinator
// relays) once its name is in place.
class OutputGroupsSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    static constexpr int groupCount = 16;

    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit OutputGroupsSettings(PanelSession *session, QObject *parent = nullptr);

    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QJsonValue toJSON() const override;
    QString name() const override;
    // Sends the sixteen records as they are held (their checksums are kept
    // current whenever a name changes).
    void sendToDevice() override;

    // Asks the panel for the record of a group (0 to 15; others send nothing).
    void readName(int group);

    // The name of a group: UTF-8 up to the first zero byte; empty outside 0..15.
    QString getGroupName(int group) const;
    // Rebuilds the group's record around a new name (version 1/1, reserved
    // bytes zero, name and record checksums) and passes the name to the
    // session; the schedule is kept. A name of more than 63 UTF-8 bytes
    // is cut at a character boundary. Groups outside 0..15 change nothing.
    void setGroupName(int group, const QString &name);

    // The record of a group as held; a zero record outside 0..15.
    s_ExtMemDataOutGroup record(int group) const;

public slots:
    // A group record from the panel: the whole record is kept and its name
    // set as by setGroupName; then the session's readyGroupOutputsNames is
    // emitted. Groups outside 0..15 are ignored.
    void groupSettingsReceived(int group, const s_ExtMemDataOutGroup &record);

signals:
    void memEmptyError(QString err);
    void settingsUpdated();

private:
    PanelSession *m_session;
    QVector<s_ExtMemDataOutGroup> listSettings;
};
