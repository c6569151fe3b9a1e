#pragma once

#include "hidtypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class HIDConnection;
class HIDDeviceFinder;

// The one entry point of the panel link. It owns the device finder and one
// connection per attached panel, makes one of them current, passes messages
// to it and reports panels that appear and disappear.
//
// Complete messages from the panel go to the receiver given to
// setMessageReceiver(): the protocol object registers itself once, with
//   hid->setMessageReceiver(this, SLOT(onMessageReceived(QByteArray)));
// and from then on every active connection delivers each message to that
// slot on the GUI thread (queued, one connection per receiver). Without a
// receiver messages are reassembled, checked and dropped.
class HIDInterface : public QObject
{
    Q_OBJECT
public:
    explicit HIDInterface(QObject *parent = nullptr, const LinkTiming &timing = LinkTiming());
    ~HIDInterface() override;

    void setMessageReceiver(QObject *receiver, const char *member);

    void send(const QByteArray &message);
    void toListening();
    void toLockState();
    bool isOpen() const;
    bool isDeviceFound() const;
    bool isWriterBusy() const;
    bool canOpenCurrentDevice();
    bool setDevice(const QString &serial);
    QList<connect_info> getDevicesSerial() const;
    void setPayloadSize(unsigned char payloadSize);
    // How many reports the current connection cuts a message of
    // messageBytes into: the total its partTransmitted progress counts to.
    int reportsFor(int messageBytes) const;
    void stopUpdating();
    void returnRunning();

    HIDConnection *currentConnection() const { return m_pCurrentConnect; }
    HIDDeviceFinder *finder() const { return m_finder; }
    const LinkTiming &timing() const { return m_timing; }

    // Whether the reason of a failed open (openFailed) is the system's
    // refusal to let this user open the device node: the user lacks the
    // access rights that a udev rule gives. The reason is hidapi's text,
    // which ends in the system's error text in the program's locale.
    static bool isAccessDenied(const QString &reason);

signals:
    void connected();
    void disconnected();
    void findAnyDevices();
    void lostDeviceConnect(QString in_serial);
    void listUpdated(QList<connect_info> in_list);
    void partTransmitted(int part, int total);
    // A panel could not be opened (a node the system has not handed over
    // yet, a busy device, no access rights); `reason` says why as far as the
    // link knows. The panel is let go: it is not listed, and the next scan
    // that finds it tries again.
    void openFailed(QString in_serial, QString reason);

public slots:
    void onNewDeviceConnected(HIDDeviceInfo in_pDevice, quint16 in_pid, quint16 in_vid);
    void onReaderStopped(HIDConnection *in_pConnection);

private:
    // Makes the connection current and opens it; false when the open
    // failed (the connection is then still listed and current).
    bool setCurrentConnection(HIDConnection *connection);
    // Lets go of a connection whose open failed: off the list, its serial
    // number released in the finder, openFailed emitted. A connection the
    // program has been told of goes as a lost panel does.
    void letGoUnopened(HIDConnection *connection, bool announced);
    HIDConnection *findConnection(const QString &serial) const;

    const LinkTiming m_timing;
    HIDDeviceFinder *m_finder = nullptr;
    QVector<HIDConnection *> m_device_list;
    HIDConnection *m_pCurrentConnect = nullptr;
    QPointer<QObject> m_receiver;
    QByteArray m_receiverMember;
};
