#pragma once

#include "beeperrecords.h"
#include "partitionrecords.h"
#include "storable.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>


// A settings object as the program's settings classes are: a QObject and a
// Storable holding one record, here the 256-byte sounder record (section
// "Beeper", write operation 114).
class BeeperStorable : public QObject, public Storable
{
    Q_OBJECT
public:
    explicit BeeperStorable(Protocol *protocol);
    explicit BeeperStorable(StorableContext &context);

    void sendToDevice() override;
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QString name() const override { return QStringLiteral("Beeper"); }

    // Sends another record the way sendToDevice() sends its own.
    template <class R>
    bool sendOther(e_ID_OPER op, unsigned short index, R &r)
    {
        return sendSettingsRecord(op, index, r);
    }

    s_ExtMemDataBeeper record;
    int marker = 0;
    int sends = 0;
    bool sent = false;
    mutable int jsonCalls = 0;
};

// The panel session's side of Storable, recording what it is asked.
class RecordingContext : public StorableContext
{
public:
    Protocol *protocol() const override { return protocolToWrite; }
    bool isViewingMode() const override { return viewing; }
    bool writeSection(const QString &name, const QJsonValue &value) override
    {
        names.append(name);
        values.append(value);
        return writeResult;
    }

    Protocol *protocolToWrite = nullptr;
    bool viewing = false;
    bool writeResult = true;
    QStringList names;
    QList<QJsonValue> values;
};

