#include "panelsession.h"

#include "devicedialogs.h"
#include "logger.h"
#include "sensorprivaterecords.h"

#include <cstring>

namespace {

// The dialogs of a session the widgets layer gave none: nothing is opened
// and every counter dialog counts as cancelled.
class NoDeviceDialogs : public DeviceDialogs
{
public:
    explicit NoDeviceDialogs(const QObject *sender) : m_sender(sender) {}

    void setRetranslatorfordevicewidget(unsigned char deviceId) override
    {
        debug(QStringLiteral("No route dialog here (device %1)").arg(deviceId));
    }
    void setSubscriptionFoltotoBrovaWidget(Sensor &, sensors_t) override
    {
        debug(QStringLiteral("No water-leak sensor dialog here"));
    }
    void setBrovaValvesServiceTime(Sensor &, s_Quella_Brova_date) override
    {
        debug(QStringLiteral("No valve service-time dialog here"));
    }
    s_SetBrovaCounterValue setBrovaCountersValues(unsigned char, const s_ExtMemDataSensor &,
                                                  s_SetBrovaCounterValue values, double, const QString &,
                                                  const QString &) override
    {
        // Callers look at the first dummy byte and send nothing when it is 255, so filling the
        // field with 0xFF marks the dialog as cancelled. The other values go back as they came.
        std::memset(values.dummy, 0xFF, sizeof values.dummy);
        return values;
    }
    s_SetTemvoCounterValue setTemvoCountersValues(int, s_SetTemvoCounterValue, uint32_t, uint32_t, uint32_t,
                                                  e_TemvoSensConfig) override
    {
        s_SetTemvoCounterValue result;
        // The caller's values are not handed back here: the result is all zero except for the
        // cancel mark in dummy.
        std::memset(&result, 0, sizeof result);
        std::memset(&result.dummy, 0xFF, sizeof result.dummy);
        return result;
    }
    bool confirmEnergySaving(const QString &title, const QString &) override
    {
        debug(QStringLiteral("No question box here: \"%1\" answered No").arg(title));
        return false;
    }

private:
    void debug(const QString &text) const
    {
        if (logg)
            logg->debug(m_sender, text);
    }

    const QObject *m_sender;
};

} // namespace

// The fallback dialogs keep only the pointer to this session, as the sender of their log lines, so
// passing it before the session is fully built does no harm.
PanelSession::PanelSession(QObject *parent)
    : QObject(parent), m_noDeviceDialogs(std::make_unique<NoDeviceDialogs>(this))
{
}

// Defined here because the header only forward-declares DeviceDialogs, and the unique_ptr needs
// the complete type to delete it.
PanelSession::~PanelSession() = default;

// Changes the caller's own pointer. A constructor can therefore call it while it initialises a
// base class and afterwards copy the same pointer into its member.
PanelSession *PanelSession::ensure(PanelSession *&session, QObject *owner)
{
    if (!session) {
        session = new PanelSession(owner);
        session->m_compatProxy.toISP0();
    }
    return session;
}

bool PanelSession::writeSection(const QString &name, const QJsonValue &value)
{
    return m_sectionWriter ? m_sectionWriter(name, value) : false;
}

void PanelSession::setTakeDelay(quint16 delay)
{
    // Stored before the signal, so a slot that calls getTakeDelay() already reads the new value.
    // The signal goes out even when the value is unchanged.
    takeDelay = delay;
    emit takeDelayUpdated(delay);
}

void PanelSession::initGroupOutputsNames(int count)
{
    groupOutputsNames = QStringList();
    for (int i = 0; i < count; ++i)
        groupOutputsNames << QString();
}

void PanelSession::setGroupOutputsName(int index, const QString &name)
{
    // The list never grows here: initGroupOutputsNames() must have set its size, and an index
    // outside it is ignored.
    if (index >= 0 && index < groupOutputsNames.size())
        groupOutputsNames[index] = name;
}

QString PanelSession::getGroupOutputsName(int index) const
{
    return groupOutputsNames.value(index);
}

void PanelSession::setDevicePartitions(DevicePartitions *registry)
{
    m_devicePartitions = registry;
}

void PanelSession::forgetDevicePartitions(const DevicePartitions *registry)
{
    // A new registry may register before the old one is deleted; the comparison keeps the old one
    // from clearing its successor.
    if (m_devicePartitions == registry)
        m_devicePartitions = nullptr;
}

DeviceDialogs &PanelSession::deviceDialogs() const
{
    return m_deviceDialogs ? *m_deviceDialogs : *m_noDeviceDialogs;
}
