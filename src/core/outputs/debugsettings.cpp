/*
 * Keeps the panel's debug record and a MAC address text in memory and moves the record between the
 * protocol, configuration files and the panel. A received record replaces the stored one and
 * raises settingsUpdated; a flag change stays local until sendToDevice writes it.
 */
#include "debugsettings.h"

#include "panelsession.h"
#include "settingsobject.h"

using namespace settingsobject;

// QObject comes first among the bases, so it is already constructed when ensure receives this;
// m_session is set after ensure has run.
DebugSettings::DebugSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecord<s_ExtMemDataDebug>())
{
    debugLog(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::debugSettings, this, &DebugSettings::settings, Qt::UniqueConnection);
}

void DebugSettings::settings(const s_ExtMemDataDebug &s)
{
    takeRecord(this, m_settings, s);
    emit settingsUpdated();
}

void DebugSettings::setMacAddress(QString address)
{
    macAddress = address;
    emit settingsUpdated();
}

void DebugSettings::enableTestServer(bool on)
{
    m_settings.sett.flags = s_DebugSettings::testServer::set(m_settings.sett.flags, on);
}

bool DebugSettings::testServer() const
{
    return s_DebugSettings::testServer::get(m_settings.sett.flags) != 0;
}

void DebugSettings::sendToDevice()
{
    debugLog(this, QStringLiteral("Saving settings"));
    records::prepareToSend(m_settings);
    if (m_protocol)
        m_protocol->writeDebugData(m_settings);
}

void DebugSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset debug settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultDebugSettings);
}

QString DebugSettings::name() const
{
    return QStringLiteral("Debug");
}

QJsonValue DebugSettings::toJSON() const
{
    QJsonObject o;
    o.insert(QStringLiteral("testServer"), flag01(testServer()));
    return o;
}

bool DebugSettings::fromJSON(const QJsonValue &value, ConfigVersion)
{
    // Only bit 0 counts, whatever the file generation: 1 and 3 switch the flag on, 0 and 2 off.
    enableTestServer((jsonInt(value.toObject(), QStringLiteral("testServer")) & 1) != 0);
    return true;
}
