#pragma once

#include "hidtypes.h"
#include "logcapture.h"
#include "logger.h"
#include "simulatedpanel.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QStringList>

class QThread;

// Link timing for tests: every wait a few milliseconds; the finder scans only
// when a test calls scan().
LinkTiming fastTiming();

// The enumeration entry the finder would copy for a simulated panel.
HIDDeviceInfo deviceInfoOf(const SimulatedPanel::Ptr &panel);

// Receives complete messages as the protocol will.
class MessageSink : public QObject
{
    Q_OBJECT
public:
    QList<QByteArray> messages;
    QList<QThread *> threads;

public slots:
    void onMessageReceived(const QByteArray &message);
};

// A 65-byte report of a panel message as the link reads it.
QByteArray panelReport(quint8 messageId, quint16 partId, const QByteArray &payload);
