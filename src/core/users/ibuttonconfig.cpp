/*
 * Keeps one copy of the reader's indication record, which the protocol replaces, the setters edit
 * and sendToDevice() writes as a whole. The setters neither send nor announce anything, so a
 * caller edits first and then saves. JSON carries the same record field by field.
 */
#include "ibuttonconfig.h"

#include "panelsession.h"
#include "jsonread.h"
#include "logger.h"
#include "protocol.h"

#include <QJsonObject>

IButtonConfig::ResetQuestion IButtonConfig::s_resetQuestion;

void IButtonConfig::setResetQuestion(ResetQuestion question)
{
    s_resetQuestion = std::move(question);
}

// ensure() runs in the base class initialiser and may replace a null session, so m_session,
// initialised after it, receives the valid pointer.
IButtonConfig::IButtonConfig(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session)
{
    std::memset(&m_settings, 0, sizeof m_settings);
    if (logg)
        logg->debug(this, QStringLiteral("Created"));
    m_settings.settingsVersion.compatible = 1;
    m_settings.settingsVersion.critical = 1;
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::ibuttonConfigData, this, &IButtonConfig::ibuttonConfigData);
}

unsigned int IButtonConfig::partitions() const
{
    // The record uses bit n for partition n and leaves bit 0 out of the page mask: partitions 1
    // and 2 are binary 110 in the record and 11 on the page.
    return m_settings.sett.IndicationPartitions >> 1;
}

void IButtonConfig::setPartitions(unsigned int mask)
{
    m_settings.sett.IndicationPartitions = mask << 1;
}

bool IButtonConfig::invertIbuttonLed() const
{
    return s_iButtonConfig::iButtLedInversion::get(m_settings.sett.flags) != 0;
}

void IButtonConfig::setInvertIbuttonLed(bool on)
{
    m_settings.sett.flags = s_iButtonConfig::iButtLedInversion::set(m_settings.sett.flags, on);
}

void IButtonConfig::ibuttonConfigData(const s_ExtMemDataIButtonConfig &record)
{
    if (logg)
        logg->debug(this, QStringLiteral("Settings updated"));
    // The whole record is replaced, so edits that were not sent are lost.
    m_settings = record;
    emit settingsUpdated();
}

void IButtonConfig::sendToDevice()
{
    sendSettingsRecord(_MenuConfigWriteIButtonIndication, m_settings);
}

void IButtonConfig::resetSettings()
{
    if (logg)
        logg->debug(this, QStringLiteral("Reset ibutton config settings to default"));
    // Without an installed question the answer counts as No. After a Yes only the request goes
    // out; the held record stays as it is until the panel's data arrives.
    if (!s_resetQuestion
        || !s_resetQuestion(tr("Reset settings"), tr("Are you sure you want to reset the settings?")))
        return;
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultIButtonIndicationSettings);
}

QString IButtonConfig::name() const
{
    return QStringLiteral("iButtonConfig");
}

QJsonValue IButtonConfig::toJSON() const
{
    QJsonObject object;
    // This is the record's own mask, not shifted as in partitions(). A double holds each 32-bit
    // value exactly.
    object.insert(QStringLiteral("IndicationPartitions"), double(m_settings.sett.IndicationPartitions));
    object.insert(QStringLiteral("iButtonLedMode"), int(m_settings.sett.iButtonLedMode));
    object.insert(QStringLiteral("iButtLedInversion"), invertIbuttonLed() ? 1 : 0);
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return object;
}

bool IButtonConfig::fromJSON(const QJsonValue &value, ConfigVersion)
{
    const QJsonObject o = value.toObject();
    m_settings.sett.IndicationPartitions = jsonRead::low32(jsonRead::number(o, "IndicationPartitions"));
    m_settings.sett.iButtonLedMode = e_iButtonLedMode(uint8_t(jsonRead::integer(o, "iButtonLedMode")));
    setInvertIbuttonLed(jsonRead::flag(o, "iButtLedInversion"));
    emit settingsUpdated();
    // A viewed file only fills the record and tells the pages; with a panel the loaded values are
    // saved at once.
    if (!m_session->isViewingMode())
        saveSettings();
    return true;
}
