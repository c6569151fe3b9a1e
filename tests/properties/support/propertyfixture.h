#pragma once

// Devices of any type on a recording panel session, their property trees, the
// rows as a browser shows them, and the settings records they write.

#include "devicedialogs.h"
#include "modeltesthelpers.h"
#include "sensor.h"
#include "sensorproperty.h"
#include "sensorpropertytree.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

// Device dialogs that open nothing, leave the counters as they are and
// answer every question No; a test overrides what it watches.
class QuietDeviceDialogs : public DeviceDialogs
{
public:
    void setRetranslatorfordevicewidget(unsigned char) override {}
    void setSubscriptionFoltotoBrovaWidget(Sensor &, sensors_t) override {}
    void setBrovaValvesServiceTime(Sensor &, s_Quella_Brova_date) override {}
    s_SetBrovaCounterValue setBrovaCountersValues(unsigned char, const s_ExtMemDataSensor &, s_SetBrovaCounterValue v,
                                                  double, const QString &, const QString &) override
    {
        return v;
    }
    s_SetTemvoCounterValue setTemvoCountersValues(int, s_SetTemvoCounterValue v, uint32_t, uint32_t, uint32_t,
                                                  e_TemvoSensConfig) override
    {
        return v;
    }
    bool confirmEnergySaving(const QString &, const QString &) override { return false; }
};

class PropertyFixture
{
public:
    PropertyFixture();

    RecordingSession panel;

    // A device of `type` in slot `id`, partition 1, zone type Security, from
    // a full record that `edit` may change first.
    Sensor::SPtr device(int type, const std::function<void(s_FullSensorData &)> &edit = {}, uint8_t id = 3);
    static SensorPropertyTree &tree(const Sensor::SPtr &sensor);
    // The record tagged `tag` (the first depth first), or null.
    static SensorProperty *find(const Sensor::SPtr &sensor, const QString &tag);
    // The record `tag` inside the group `group`.
    static SensorProperty *find(const Sensor::SPtr &sensor, const QString &group, const QString &tag);

    // A new live status or settings record, changed by `edit` from the held one.
    static void setStatus(Sensor &sensor, const std::function<void(s_SensorIntData &)> &edit);
    static void setData(Sensor &sensor, const std::function<void(s_ExtMemDataSensor &)> &edit);

    // The settings records sent (operation 110), in order.
    QList<s_ExtMemDataSensor> writes() const;
};

// A row as a browser shows it.
struct ShownRow
{
    QString tag;
    QString name;
    QString text;
    bool enabled = true;
    // Empty for the normal (transparent) state, else "red", "yellow", "gray"
    // or "blue".
    QString color;
};

// The children of a group, shown.
QVector<ShownRow> shownRows(const SensorProperty &group, bool partitionLocked = false);
// "tag=text" of every child, joined by "; " (disabled rows marked "(off)",
// highlighted ones "[colour]").
QString shownText(const SensorProperty &group);
// The tags of the children, joined by blanks.
QString childTags(const SensorProperty &group);
QString colorName(const QColor &color);
