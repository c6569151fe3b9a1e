#pragma once

// Device dialogs that answer as a test says and remember what they were
// asked: the questions, the service windows opened and the counter dialogs
// with what they were handed; and a property fixture that uses them.

#include "devicedialogs.h"
#include "propertyfixture.h"
#include "sensorprivaterecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstring>

struct AnsweringDialogs : DeviceDialogs
{
    // Yes or OK to every question.
    bool answer = false;
    // What the counter dialogs return (a first dummy byte of 255 cancels
    // the valve controller's, all 0xFF the meter expander's).
    s_SetBrovaCounterValue brovaResult{};
    s_SetTemvoCounterValue temvoResult{};

    QStringList questions;
    QStringList titles;
    int subscriptions = 0;
    sensors_t subscribed{};
    int serviceWindows = 0;
    s_Quella_Brova_date serviceMoment{};

    struct BrovaCall
    {
        unsigned char id;
        s_SetBrovaCounterValue values;
        double price;
        QString serial1;
        QString serial2;
    };
    QList<BrovaCall> brovaCalls;

    struct TemvoCall
    {
        int type;
        s_SetTemvoCounterValue values;
        uint32_t price1;
        uint32_t price2;
        uint32_t price3;
        e_TemvoSensConfig config;
    };
    QList<TemvoCall> temvoCalls;

    void setRetranslatorfordevicewidget(unsigned char) override { }
    void setSubscriptionFoltotoBrovaWidget(Sensor &, sensors_t sensors) override
    {
        ++subscriptions;
        subscribed = sensors;
    }
    void setBrovaValvesServiceTime(Sensor &, s_Quella_Brova_date date) override
    {
        ++serviceWindows;
        serviceMoment = date;
    }
    s_SetBrovaCounterValue setBrovaCountersValues(unsigned char id, const s_ExtMemDataSensor &,
                                                  s_SetBrovaCounterValue values, double price, const QString &serial1,
                                                  const QString &serial2) override
    {
        brovaCalls.append(BrovaCall{id, values, price, serial1, serial2});
        return brovaResult;
    }
    s_SetTemvoCounterValue setTemvoCountersValues(int type, s_SetTemvoCounterValue values, uint32_t price1,
                                                  uint32_t price2, uint32_t price3, e_TemvoSensConfig config) override
    {
        temvoCalls.append(TemvoCall{type, values, price1, price2, price3, config});
        return temvoResult;
    }
    bool confirmEnergySaving(const QString &title, const QString &text) override
    {
        titles << title;
        questions << text;
        return answer;
    }
    bool confirmSettingChange(const QString &title, const QString &text) override
    {
        titles << title;
        questions << text;
        return answer;
    }
};

// A property fixture whose session's device dialogs answer as the test says.
struct DialogFixture : PropertyFixture
{
    AnsweringDialogs dialogs;

    DialogFixture() { panel.session()->setDeviceDialogs(&dialogs); }
    ~DialogFixture() { panel.session()->setDeviceDialogs(nullptr); }

    // The payloads sent with `op`, as hexadecimal bytes; a message to
    // another index than `index` shows as "index N".
    QStringList sentPayloads(e_ID_OPER op, int index) const
    {
        QStringList sent;
        for (const QByteArray &message : panel.withOperation(op)) {
            const int to = RecordingSession::indexOf(message);
            sent << (to == index ? QString::fromLatin1(RecordingSession::payload(message).toHex(' '))
                                 : QStringLiteral("index %1").arg(to));
        }
        return sent;
    }
};
