#pragma once

#include "sensorprivaterecords.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class Sensor;

// The base of the type-specific pages of the device settings dialog. A page
// is bound to one device, fills its inputs from the device's records
// (updateUI) and stores its inputs into the device's private settings in
// memory (saveSettings); it never sends anything itself.
class SensorPrivateSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SensorPrivateSettingsWidget(QWidget *parent = nullptr);
    ~SensorPrivateSettingsWidget() override;

    // Binds the page to a device; a device bound before is released and its
    // live status no longer reaches the page.
    virtual void setSensor(Sensor *device);
    Sensor *sensor() const { return m_sensor; }

public slots:
    virtual void saveSettings() = 0;
    virtual void updateUI() = 0;
    // A new live status of the bound device; pages that show live values
    // override it.
    virtual void onSensorStatusUpdated() {}

protected:
    // The bound device's private settings, zeros without a device.
    u_RFDevPrivateSettings storedSettings() const;
    // Stores the union into the bound device's record in memory.
    void storeSettings(const u_RFDevPrivateSettings &settings);
    // Whether energy saving may be stored: asks the user when the device's
    // partition exists and its arming delay is off; true when nothing was
    // asked or the user agreed.
    bool energySavingConfirmed() const;

    // Selects `index` when the box has such an item; otherwise no item.
    static void setIndex(QComboBox *box, int index);
    // The current index of the box, or `stored` when it has none, so that a
    // blank box keeps the stored value.
    static int indexOr(const QComboBox *box, int stored);
    // A value in hundredths taken from a spin box value: cut to tenths
    // towards zero (23.47 gives 2340).
    static int16_t hundredths(double value);

    QPointer<Sensor> m_sensor;

private:
    QMetaObject::Connection m_statusConnection;
};
