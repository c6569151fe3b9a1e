#pragma once

#include "hidreassembler.h"
#include "hidtypes.h"
#include "threadsafequeue.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

typedef struct hid_device_ hid_device;

class HIDPing;
class HIDReader;
class HIDState;
class HIDWriter;

// The link to one attached panel: its hidapi handle, its state, its workers
// and the reassembly of its messages.
//
// States: open and lock (handle open, only the pinger runs), active (reader
// and writer run, messages flow), disconected (handle closed; final). Every
// operation is called on the GUI thread. A transition builds the new state
// object, whose constructor performs it, then replaces the old one.
//
// Complete messages are emitted as messageReceived on the reader thread. In
// the active state that signal is connected (automatic, unique, so queued to
// the GUI thread) to the receiver given to setMessageReceiver().
class HIDConnection : public QObject
{
    Q_OBJECT
public:
    HIDConnection(const HIDDeviceInfo &device, quint16 pid, quint16 vid,
                  const LinkTiming &timing = LinkTiming(), QObject *parent = nullptr);
    ~HIDConnection() override;

    QString getSerial() const;
    QString getStringName() const;
    const HIDDeviceInfo &deviceInfo() const { return m_pDevice; }
    connect_info info() const { return {getStringName(), getSerial()}; }
    bool operator==(const QString &serial) const { return getSerial() == serial; }

    // The state object's state, or none before the first transition.
    hid_state getState() const;

    void toOpenState();  // from none, open or lock
    void toListening();  // from open or lock
    void toLockState();  // from active
    void toDisconnect(); // from any state

    // Queues a message for the writer; dropped unless the state is active.
    void pushPacket(const QByteArray &message);
    bool isWriterBusy() const;
    void setPayloadSize(unsigned char payloadSize);
    // The writer's payload size (the default one without a writer).
    unsigned char payloadSize() const;
    // Stops and deletes the writer, dropping what it still holds;
    // returnRunning() then starts a fresh one (payload size 60, empty queue).
    void stopRunning();
    void returnRunning();
    bool canOpen() const { return true; }
    // Why the last open failed (empty after a successful one).
    QString openError() const { return m_openError; }

    // Where complete messages go: receiver's member, given with SLOT() or
    // SIGNAL() and taking a QByteArray, for example
    //   setMessageReceiver(protocol, SLOT(onMessageReceived(QByteArray)));
    // Connected while the connection is active; null receiver: nowhere.
    void setMessageReceiver(QObject *receiver, const char *member);

    const LinkTiming &timing() const { return m_timing; }

signals:
    void connected();
    void disconnected(HIDConnection *in_pConnection);
    void partTransmitted(int partId, int total);
    void messageReceived(QByteArray in_data);

public slots:
    // Drains the queue of reports and reassembles them (reader thread).
    void onDataReceived();
    // The reader or the pinger lost the panel.
    void onReaderStopped();

private:
    friend class HIDState;
    friend class HIDOpenState;
    friend class HIDActiveState;
    friend class HIDLockState;
    friend class HIDDisconectState;

    void setNextState(HIDState *next);
    // Steps shared by the states.
    void startPing();
    void stopPing();
    void pauseReading();
    void createIO();
    void closeIO();
    void createWriter();
    void close();
    bool connectReceiver();
    void disconnectReceiver();

    const quint16 m_pid;
    const quint16 m_vid;
    const LinkTiming m_timing;
    HIDDeviceInfo m_pDevice;
    HIDReassembler m_reassembler; // reader thread only
    hid_device *m_pHandle = nullptr;
    HIDState *m_pState = nullptr;
    HIDPing *m_pPinger = nullptr;
    HIDReader *m_pReader = nullptr;
    HIDWriter *m_pWriter = nullptr;
    threadsafequeue<QByteArray> m_input_packets;
    QPointer<QObject> m_receiver;
    QByteArray m_receiverMember;
    bool m_receiverConnected = false;
    bool m_connectPending = false;
    QString m_openError;
};
