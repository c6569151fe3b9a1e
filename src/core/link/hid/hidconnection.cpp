/*
 * Carries one panel's link through its states and moves its messages both ways. The transition
 * methods check the current state and hand a freshly built state object to setNextState(); the
 * states do their work with the private steps further down, which create and tear down pinger,
 * reader and writer. Incoming reports pass through m_input_packets into m_reassembler and leave as
 * complete messages, while outgoing ones go straight to the writer. Pinger, reader and writer are
 * all given the raw m_pHandle, so they must be gone before close().
 */
#include "hidconnection.h"

#include "hidping.h"
#include "hidreader.h"
#include "hidstate.h"
#include "hidtrace.h"
#include "hidwriter.h"

#include <QThread>

#include <hidapi/hidapi.h>

HIDConnection::HIDConnection(const HIDDeviceInfo &device, quint16 pid, quint16 vid, const LinkTiming &timing,
                             QObject *parent)
    : QObject(parent), m_pid(pid), m_vid(vid), m_timing(timing), m_pDevice(device), m_reassembler(this)
{
}

HIDConnection::~HIDConnection()
{
    // Each step tolerates objects that are already gone, so this sequence also works after
    // toDisconnect().
    stopPing();
    closeIO();
    close();
    delete m_pState;
}

QString HIDConnection::getSerial() const
{
    return m_pDevice.serialNumber;
}

QString HIDConnection::getStringName() const
{
    return m_pDevice.product;
}

hid_state HIDConnection::getState() const
{
    return m_pState ? m_pState->state() : hid_state::none;
}

void HIDConnection::toOpenState()
{
    const hid_state s = getState();
    // In the active state the call is silently ignored: the link has to pass through toLockState()
    // first.
    if (s == hid_state::none || s == hid_state::open || s == hid_state::lock)
        setNextState(new HIDOpenState(this));
}

void HIDConnection::toListening()
{
    const hid_state s = getState();
    if (s == hid_state::open || s == hid_state::lock)
        setNextState(new HIDActiveState(this));
}

void HIDConnection::toLockState()
{
    if (getState() == hid_state::active)
        setNextState(new HIDLockState(this));
}

void HIDConnection::toDisconnect()
{
    setNextState(new HIDDisconectState(this));
}

void HIDConnection::setNextState(HIDState *next)
{
    // The constructor of next has already run, and during it getState() still reported the
    // previous state.
    HIDState *previous = m_pState;
    m_pState = next;
    delete previous;
    // Announced once the connection is fully open: state set, pinger running.
    if (m_connectPending) {
        // Cleared before the emit, so a slot that starts another transition does not announce the
        // connection twice.
        m_connectPending = false;
        emit connected();
    }
}

void HIDConnection::pushPacket(const QByteArray &message)
{
    if (m_pWriter && getState() == hid_state::active)
        m_pWriter->push_packet(message);
}

unsigned char HIDConnection::payloadSize() const
{
    return m_pWriter ? m_pWriter->payloadSize() : HIDWriter::DEFAULT_PAYLOAD_SIZE;
}

bool HIDConnection::isWriterBusy() const
{
    return m_pWriter && m_pWriter->isWriterBusy();
}

void HIDConnection::setPayloadSize(unsigned char payloadSize)
{
    // Without a writer the size is not remembered; a writer created later starts from its default.
    if (m_pWriter)
        m_pWriter->setPayloadSize(payloadSize);
}

void HIDConnection::stopRunning()
{
    delete m_pWriter;
    m_pWriter = nullptr;
}

void HIDConnection::returnRunning()
{
    if (!m_pHandle || getState() != hid_state::active)
        return;
    // Covers a call without a preceding stopRunning(), which would otherwise leak the old writer.
    stopRunning();
    createWriter();
}

void HIDConnection::setMessageReceiver(QObject *receiver, const char *member)
{
    // Has to come first, because it disconnects by the old receiver and member.
    disconnectReceiver();
    m_receiver = receiver;
    m_receiverMember = member ? QByteArray(member) : QByteArray();
    if (getState() == hid_state::active)
        connectReceiver();
}

bool HIDConnection::connectReceiver()
{
    if (!m_receiver || m_receiverMember.isEmpty())
        return false;
    const QMetaObject::Connection c = QObject::connect(this, SIGNAL(messageReceived(QByteArray)), m_receiver,
                                                       m_receiverMember.constData(), Qt::UniqueConnection);
    // Qt::UniqueConnection gives an invalid connection for a duplicate as well as for a failure;
    // m_receiverConnected tells them apart, so repeated calls log no error.
    if (c)
        m_receiverConnected = true;
    else if (!m_receiverConnected)
        HIDTrace::error(this, QStringLiteral("Cannot deliver messages to %1")
                                  .arg(QString::fromLatin1(m_receiverMember.mid(1))));
    return m_receiverConnected;
}

void HIDConnection::disconnectReceiver()
{
    if (m_receiverConnected && m_receiver)
        QObject::disconnect(this, SIGNAL(messageReceived(QByteArray)), m_receiver, m_receiverMember.constData());
    m_receiverConnected = false;
}

void HIDConnection::onDataReceived()
{
    QByteArray report;
    for (;;) {
        if (m_input_packets.empty() || !m_input_packets.try_pop(report))
            return;
        QByteArray message;
        // If two reports are queued and the first gives Pending and the second Complete, one
        // message is emitted.
        switch (m_reassembler.feed(report, &message)) {
        case HIDReassembler::Complete:
            // After the message's lines, at once or with the others of a burst.
            HIDTrace::handOver([this, message] { emit messageReceived(message); });
            break;
        case HIDReassembler::Refused:
            return; // what is still queued waits for the next call
        case HIDReassembler::Pending:
        case HIDReassembler::BrokenCrc:
            break;
        }
    }
}

void HIDConnection::onReaderStopped()
{
    // Reader and pinger can both report the same loss; the later report ends here.
    if (getState() == hid_state::disconected)
        return;
    toLockState();
    toDisconnect();
    emit disconnected(this);
}

void HIDConnection::startPing()
{
    if (m_pPinger || !m_pHandle)
        return;
    m_pPinger = new HIDPing(m_pHandle, m_timing.pingPeriodMs, this);
    connect(m_pPinger, &HIDPing::disconnected, this, &HIDConnection::onReaderStopped);
}

void HIDConnection::stopPing()
{
    if (!m_pPinger)
        return;
    m_pPinger->stopPing();
    delete m_pPinger;
    m_pPinger = nullptr;
}

void HIDConnection::pauseReading()
{
    if (!m_pReader)
        return;
    m_pReader->stopRead();
    // Blocks the calling thread. The test also keeps a negative value from becoming a huge
    // unsigned sleep.
    if (m_timing.lockPauseMs > 0)
        QThread::msleep(ulong(m_timing.lockPauseMs));
}

void HIDConnection::createWriter()
{
    m_pWriter = new HIDWriter(m_pHandle, this);
    connect(m_pWriter, &HIDWriter::partTransmitted, this, &HIDConnection::partTransmitted);
}

void HIDConnection::createIO()
{
    connectReceiver();
    // A new session starts from a clean reassembly.
    m_input_packets.clear();
    m_reassembler.reset();
    m_pReader = new HIDReader(m_pHandle, m_input_packets, this, m_timing.readTimeoutMs, m_timing.pausePollMs,
                              m_timing.holdQuietMs, m_timing.holdMaxMs);
    createWriter();
    connect(m_pReader, &HIDReader::stopped, this, &HIDConnection::onReaderStopped);
    // Direct, so reassembly runs on the thread that emits; a queued call would move
    // m_reassembler's work to this object's thread.
    connect(m_pReader, &HIDReader::dataReceived, this, &HIDConnection::onDataReceived, Qt::DirectConnection);
    // Started last, since the first report may arrive at once and needs the receiver, queue and
    // connections ready.
    m_pReader->listen();
}

void HIDConnection::closeIO()
{
    // The reader hands on what it holds as it stops, while the protocol
    // still listens.
    if (m_pReader)
        m_pReader->stop();
    disconnectReceiver();
    delete m_pReader;
    m_pReader = nullptr;
    delete m_pWriter;
    m_pWriter = nullptr;
}

void HIDConnection::close()
{
    if (!m_pHandle)
        return;
    hid_close(m_pHandle);
    m_pHandle = nullptr;
}
