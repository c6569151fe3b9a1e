#pragma once

// A coordinator as the dialogs reach it through pCoordinator (edition isp0,
// read-write access) with a partition model and a user model; its panel
// session records every message it would send, and the device dialogs it
// hands to devices answer the energy-saving question as a test says.

#include "coordinatorcore.h"
#include "devicedialogs.h"
#include "partitionmodel.h"
#include "propertyfixture.h"
#include "recordingsession.h"
#include "sensor.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

// Device dialogs that open nothing and answer the energy-saving question
// as the test sets it, noting each question.
class AnsweringDeviceDialogs : public QuietDeviceDialogs
{
public:
    bool energySavingAnswer = false;
    QStringList asked;

    bool confirmEnergySaving(const QString &, const QString &text) override
    {
        asked << text;
        return energySavingAnswer;
    }
};

class DialogFixture
{
public:
    DialogFixture();
    ~DialogFixture();

    CoordinatorCore coordinator;
    RecordingSession recording{coordinator.session()};
    PartitionModel *model;
    AnsweringDeviceDialogs dialogs;

    PanelSession *session() const { return coordinator.session(); }
    Protocol *protocol() const { return recording.protocol(); }

    // A device of `type` in slot `id`, partition 1, from a full record that
    // `edit` may change first; online unless `edit` says otherwise.
    Sensor::SPtr enrol(int type, const std::function<void(s_FullSensorData &)> &edit = {}, uint8_t id = 3);
    // Partition `number` with or without its arming delay.
    void setPartition(uint16_t number, bool takeDelay);
    // A panel user in slot `id`.
    void addUser(uint8_t id, const QString &name);

    // The device records sent (operation 110), in order, with their slots.
    QList<s_ExtMemDataSensor> writes() const;
    QList<int> writtenSlots() const;
    // Messages of an operation, and their payloads.
    QList<QByteArray> payloads(e_ID_OPER op) const;
    int count(e_ID_OPER op) const { return recording.withOperation(op).size(); }

    // The panel sends back the last device record written (operation 36),
    // as it does once it has stored it.
    void confirmLastWrite();

    // The record as Save must send it: the held one, sealed.
    static QByteArray sealedBytes(s_ExtMemDataSensor record);
    static QByteArray bytesOf(const s_ExtMemDataSensor &record);
};
