/*
 * Keeps one record per output group and moves its name between the panel, configuration files and
 * the session's list. Names from the panel and from JSON both go through setGroupName, which
 * rewrites the record and tells the session, so the two stay in step. Outgoing messages take the
 * held records as they are, so every change must leave its record ready to send.
 */
#include "outputgroupssettings.h"

#include "panelsession.h"
#include "recordfields.h"
#include "settingsobject.h"

#include <QDebug>
#include <QJsonArray>

using namespace settingsobject;

namespace {

bool validGroup(int group)
{
    return group >= 0 && group < OutputGroupsSettings::groupCount;
}

s_ExtMemDataOutGroup emptyGroup()
{
    s_ExtMemDataOutGroup record = zeroRecordVersion11<s_ExtMemDataOutGroup>();
    // Computed last, over the finished version fields, so that a group nobody has named is still
    // sent with a matching record checksum.
    record.crc32 = records::computedTrailingCrc(record);
    return record;
}

} // namespace

// Base classes are initialised before members, so ensure() has dealt with a null session by the
// time m_session copies the pointer; the body uses it without a check.
OutputGroupsSettings::OutputGroupsSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      listSettings(groupCount, emptyGroup())
{
    m_session->initGroupOutputsNames(groupCount);
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::outGroupSettings, this, &OutputGroupsSettings::groupSettingsReceived,
                Qt::UniqueConnection);
}

void OutputGroupsSettings::readName(int group)
{
    if (!validGroup(group) || !m_protocol)
        return;
    const s_ExtMemDataOutGroup &record = listSettings[group];
    m_protocol->sendToDevice(_MenuConfigReadOutGroup, static_cast<unsigned short>(group),
                             reinterpret_cast<const unsigned char *>(&record), int(sizeof record));
}

QString OutputGroupsSettings::getGroupName(int group) const
{
    return validGroup(group) ? records::nameText(listSettings[group].groupName) : QString();
}

s_ExtMemDataOutGroup OutputGroupsSettings::record(int group) const
{
    return validGroup(group) ? listSettings[group] : zeroRecord<s_ExtMemDataOutGroup>();
}

void OutputGroupsSettings::setGroupName(int group, const QString &name)
{
    if (!validGroup(group))
        return;
    s_ExtMemDataOutGroup &record = listSettings[group];
    record.crc32Name = records::setName(record.groupName, name);
    records::prepareToSend(record);
    // Read back from the record instead of passing on the argument, so the session gets the name
    // as stored: one cut to 63 bytes reaches it cut.
    m_session->setGroupOutputsName(group, getGroupName(group));
}

void OutputGroupsSettings::groupSettingsReceived(int group, const s_ExtMemDataOutGroup &record)
{
    if (!validGroup(group))
        return;
    takeRecord(this, listSettings[group], record);
    // The copy above already holds the name; this call renews the checksums and gives the name to
    // the session, which must happen before the signal below.
    setGroupName(group, records::nameText(record.groupName));
    emit m_session->readyGroupOutputsNames();
}

void OutputGroupsSettings::sendToDevice()
{
    debugLog(this, QStringLiteral("Saving settings"));
    if (!m_protocol)
        return;
    for (int group = 0; group < groupCount; ++group)
        sendSettingsRecord(_MenuConfigWriteOutGroup, static_cast<unsigned short>(group), listSettings[group]);
}

QString OutputGroupsSettings::name() const
{
    return QStringLiteral("OutputGroups");
}

QJsonValue OutputGroupsSettings::toJSON() const
{
    QJsonArray groups;
    for (int group = 0; group < groupCount; ++group) {
        QJsonObject o;
        o.insert(QStringLiteral("id"), group);
        o.insert(QStringLiteral("used"), 1);
        o.insert(QStringLiteral("name"), getGroupName(group));
        o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(listSettings[group].settingsVersion));
        groups.append(o);
    }
    return groups;
}

bool OutputGroupsSettings::fromJSON(const QJsonValue &value, ConfigVersion)
{
    // A value that is not an array gives an empty list, and groups the file leaves out keep their
    // names. An id such as 16 is dropped inside setGroupName.
    const QJsonArray groups = value.toArray();
    for (const QJsonValue &element : groups) {
        // Anything but an object names no group.
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        setGroupName(jsonInt(o, QStringLiteral("id")), jsonString(o, QStringLiteral("name")));
    }
    emit settingsUpdated();
    if (!m_session->isViewingMode())
        saveSettings();
    qDebug() << QStringLiteral("%1 output groups added from JSON").arg(listSettings.size());
    return true;
}
