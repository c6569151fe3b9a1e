/*
 * Keeps one wired output's settings record and status record, and turns them into display texts, a
 * JSON object and a settings write. Incoming records replace the held copies through setData() and
 * setStatus(), which signal the change. fromJSON() edits a copy of the settings and passes it
 * through setData(), so listeners see one finished record. Sending is a separate step: neither
 * setName() nor fromJSON() calls sendToDevice().
 */
#include "localout.h"

#include "eventtexts.h"
#include "jsonread.h"
#include "logger.h"
#include "outputprogramjson.h"
#include "recordfields.h"

#include <QJsonArray>
#include <QJsonObject>

LocalOut::LocalOut(PanelSession *session, int num, QObject *parent) : Sensor(session), m_num(num)
{
    setParent(parent);
    // Both records start as zeros, so the getters have defined contents to read before the first
    // setData() or setStatus().
    std::memset(&m_outData, 0, sizeof m_outData);
    std::memset(&m_outStatus, 0, sizeof m_outStatus);
}

void LocalOut::setData(const s_ExtMemDataOutput &record)
{
    m_outData = record;
    emit dataUpdated();
}

void LocalOut::setStatus(const s_OutputStatus &status)
{
    m_outStatus = status;
    emit statusUpdated();
}

QString LocalOut::typeName() const
{
    return tr("LocalOut");
}

QString LocalOut::name() const
{
    return records::nameText(m_outData.name);
}

QString LocalOut::readableName() const
{
    const QString shown = name();
    // The name is substituted last, so a percent sign followed by a digit inside it is not taken
    // for a placeholder. Output 1 without a name gives "159. Local out".
    return QStringLiteral("%1. %2").arg(m_num + firstListNumber).arg(shown.isEmpty() ? tr("Local out") : shown);
}

bool LocalOut::setName(const QString &name)
{
    // records::setName() fills the name field and returns its CRC. The two must be stored
    // together, or the record would carry a checksum of the previous name.
    m_outData.crc32Name = records::setName(m_outData.name, name);
    return true;
}

bool LocalOut::enabled() const
{
    return m_outData.sett.Mode != OutModeDisable;
}

QStringList LocalOut::modeNames()
{
    // The position of each text is its mode number, so the order must follow e_OutMode.
    return {tr("Disable"),      tr("Standard Events Handle"), tr("Ext Control"),
            tr("Temp Control"), tr("Humidity Control"),       tr("CO Control")};
}

QString LocalOut::outStateText() const
{
    // Any state other than OUT_OFF is shown as on.
    return m_outStatus.OutState != OUT_OFF ? tr("On") : tr("Off");
}

QString LocalOut::currentOutputEventText() const
{
    return enabled() ? pEventToString(m_outStatus.CurrentOutputEvent) : QString();
}

QString LocalOut::outFaultStateText() const
{
    return enabled() ? s_Output_eventToString(m_outStatus.OutFaultState) : QString();
}

QString LocalOut::pEventToString(const e_p_event &event)
{
    // The known events are listed one by one, so a number without a case, such as one from newer
    // firmware, reaches the default branch and is shown as a number.
    switch (event) {
    case P_EVENT_NONE:
        return tr("There is no event");
    case P_EVENT_NOT_USED:
    case P_EVENT_NOT_TAKE:
    case P_EVENT_WAIT_KVITANCION:
    case P_EVENT_TAKEOFF:
    case P_EVENT_AUTO_TAKE:
    case P_EVENT_TAKE_DELAY:
    case P_EVENT_FORCE_TAKEON:
    case P_EVENT_KVITANCION_RECEIVE:
    case P_EVENT_TAKEON:
    case P_EVENT_ENTRY_ALARM:
    case P_EVENT_ALARM:
    case P_EVENT_FIRE_NONE:
    case P_EVENT_FIRE:
    case P_EVENT_FIRE2:
    case P_EVENT_QUIET_ALARM:
    case P_EVENT_OUT_ON:
    case P_EVENT_OUT_OFF:
    case P_EVENT_MARK:
    case P_EVENT_WATER_LEAKAGE:
    case P_EVENT_ALARMFIRE_DIS:
    case P_EVENT_OUT_TOGGLE:
    case P_EVENT_NUM:
        return descriptions::pEventText(event);
    default:
        return tr("Unknown event: %1").arg(int(event));
    }
}

QString LocalOut::s_Output_eventToString(const e_OutFaultState &state)
{
    if (state == OUT_FAULT_EVENT_NONE)
        return tr("Check...");
    // The range test relies on the fault states from OUT_NO_FAULT to OUT_FAULT_OPEN_CIRCUIT having
    // consecutive values.
    if (state >= OUT_NO_FAULT && state <= OUT_FAULT_OPEN_CIRCUIT)
        return descriptions::outFaultStateText(state);
    return tr("Unknown event: %1").arg(int(state));
}

void LocalOut::sendToDevice()
{
    if (logg)
        logg->debug(this, QStringLiteral("Writing settings id: %1").arg(m_num));
    // When savedToViewedFile() reports true, the write ends here and no record is sent.
    if (savedToViewedFile())
        return;
    sendSettingsRecord(_MenuConfigWriteOutput, uint16_t(m_num), m_outData);
}

QJsonValue LocalOut::toJSON() const
{
    // The program's keys lie at the top level of the object, beside the output's own id and name,
    // and fromJSON() reads them from the same level.
    QJsonObject object = outputProgramJson::toObject(m_outData.sett);
    object.insert(QStringLiteral("id"), m_num);
    object.insert(QStringLiteral("name"), name());
    // Both masks are written as constant zeros, and fromJSON() does not read them back.
    object.insert(QStringLiteral("WaitKvitanciaMask"), 0);
    object.insert(QStringLiteral("ReceiveKvitanciaMask"), 0);
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_outData.settingsVersion));
    return object;
}

bool LocalOut::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const QJsonObject object = value.toObject();
    if (version != ConfigVersion::V102) {
        // The object's number follows the file, but only ever names one of
        // the panel's two outputs.
        const int id = jsonRead::integer(object, "id");
        if (id == 0 || id == 1)
            m_num = id;
        // Starting from the held record keeps the fields that have no key in the file.
        s_ExtMemDataOutput copy = m_outData;
        copy.crc32Name = records::setName(copy.name, jsonRead::text(object, "name"));
        outputProgramJson::apply(copy.sett, object);
        setData(copy);
        qDebug().noquote() << tr("Local out %1 updating from JSON").arg(readableName());
        return true;
    }

    // A 1.02 file lists both outputs in one "Outs" array; this output takes
    // the element whose "index" is its own number.
    const QJsonValue outs = object.value(QStringLiteral("Outs"));
    // The array alone is not enough: the object must hold at least one more key, otherwise nothing
    // is changed.
    if (!outs.isArray() || object.size() <= 1)
        return false;
    for (const QJsonValue &element : outs.toArray()) {
        const QJsonObject out = element.toObject();
        // There is no break after a match, so with a repeated index the last element wins. A file
        // without a matching element still returns true and leaves the record unchanged.
        if (jsonRead::integer(out, "index") != m_num)
            continue;
        s_ExtMemDataOutput copy = m_outData;
        copy.crc32Name = records::setName(copy.name, jsonRead::text(out, "Name"));
        outputProgramJson::apply(copy.sett, out, outputProgramJson::Keys::V102);
        setData(copy);
        qDebug().noquote() << tr("Local out %1 updating from JSON").arg(readableName());
    }
    return true;
}
