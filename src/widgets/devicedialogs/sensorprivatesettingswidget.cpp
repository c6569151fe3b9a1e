/*
 * Links a page to one device and gives it the device's settings union to read and write. A page
 * takes a copy, changes its own fields and stores the copy whole, so bytes it does not touch
 * survive. Without a device, reads give zeros and writes are dropped.
 */
#include "sensorprivatesettingswidget.h"

#include "devicepartitions.h"
#include "panelsession.h"
#include "sensor.h"

#include <QComboBox>

#include <cmath>
#include <cstring>

SensorPrivateSettingsWidget::SensorPrivateSettingsWidget(QWidget *parent)
    : QWidget(parent)
{
}

SensorPrivateSettingsWidget::~SensorPrivateSettingsWidget() = default;

void SensorPrivateSettingsWidget::setSensor(Sensor *device)
{
    // Dropped before connecting again; binding the same device twice would otherwise deliver each
    // status twice.
    if (m_statusConnection)
        disconnect(m_statusConnection);
    m_statusConnection = {};
    m_sensor = device;
    if (device)
        m_statusConnection = connect(device, &Sensor::statusUpdated, this,
                                     [this] { onSensorStatusUpdated(); });
}

u_RFDevPrivateSettings SensorPrivateSettingsWidget::storedSettings() const
{
    // The QPointer turns null when the device is destroyed, so a page that outlives its device
    // reads zeros.
    if (m_sensor)
        return m_sensor->privateSettings();
    u_RFDevPrivateSettings zero;
    std::memset(&zero, 0, sizeof zero);
    return zero;
}

void SensorPrivateSettingsWidget::storeSettings(const u_RFDevPrivateSettings &settings)
{
    if (m_sensor)
        m_sensor->setPrivateSettings(settings);
}

bool SensorPrivateSettingsWidget::energySavingConfirmed() const
{
    if (!m_sensor || !m_sensor->session())
        return true;
    const DevicePartitions *registry = m_sensor->session()->devicePartitions();
    if (!registry)
        return true;
    const DevicePartitions::PartitionFacts facts = registry->partitionFacts(m_sensor->partition());
    if (!facts.exists || facts.takeDelayEnabled)
        return true;
    return m_sensor->confirmEnergySavingMode();
}

void SensorPrivateSettingsWidget::setIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

int SensorPrivateSettingsWidget::indexOr(const QComboBox *box, int stored)
{
    const int index = box->currentIndex();
    return index < 0 ? stored : index;
}

int16_t SensorPrivateSettingsWidget::hundredths(double value)
{
    // The spin boxes hold two decimals at most; rounding to them first keeps
    // 23.4 from turning into 23.399999 and so into 2330.
    const double tenths = std::trunc(std::round(value * 100.0) / 10.0);
    // 23.47 becomes 2347, then 234.7, is cut to 234 and returned as 2340; -23.47 gives -2340.
    return int16_t(tenths * 10.0);
}
