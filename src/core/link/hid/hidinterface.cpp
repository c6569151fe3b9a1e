/*
 * Turns the finder's reports into a list of open connections, at most one of them current, and
 * forwards the current one's signals as its own. The finder emits on its scan thread and Qt queues
 * the call to this object's thread, so the list needs no lock, but that thread needs a running
 * event loop. A panel enters through onNewDeviceConnected() and, in normal running, leaves through
 * onReaderStopped() or letGoUnopened(); both exits release its serial number in the finder,
 * without which it would not be reported again.
 */
#include "hidinterface.h"

#include "hidconnection.h"
#include "hiddevicefinder.h"
#include "hidtrace.h"
#include "hidwriter.h"

#include <cerrno>
#include <cstring>

HIDInterface::HIDInterface(QObject *parent, const LinkTiming &timing) : QObject(parent), m_timing(timing)
{
    qRegisterMetaType<HIDDeviceInfo>("HIDDeviceInfo");
    qRegisterMetaType<connect_info>("connect_info");
    qRegisterMetaType<QList<connect_info>>("QList<connect_info>");
    m_finder = new HIDDeviceFinder(nullptr, timing.scanPeriodMs, false);
    connect(m_finder, &HIDDeviceFinder::newDeviceConnected, this, &HIDInterface::onNewDeviceConnected);
    connect(this, &HIDInterface::disconnected, m_finder, &HIDDeviceFinder::onEnableFindTimer);
    connect(this, &HIDInterface::connected, m_finder, &HIDDeviceFinder::onDisableFindTimer);
    m_finder->start();
}

HIDInterface::~HIDInterface()
{
    // Deleting the finder first waits for its scan thread, so no new report is made during the
    // teardown.
    delete m_finder;
    m_finder = nullptr;
    const QVector<HIDConnection *> connections = m_device_list;
    // With the list empty, a late onReaderStopped() returns before it reaches m_finder, which is
    // null by now.
    m_device_list.clear();
    m_pCurrentConnect = nullptr;
    for (HIDConnection *c : connections) {
        c->disconnect(this);
        c->toLockState();
        c->toDisconnect();
        delete c;
    }
}

// Keeps the receiver and a copy of the slot's name for panels found later, and gives them to the
// connections that exist already.
void HIDInterface::setMessageReceiver(QObject *receiver, const char *member)
{
    m_receiver = receiver;
    m_receiverMember = member ? QByteArray(member) : QByteArray();
    for (HIDConnection *c : qAsConst(m_device_list))
        c->setMessageReceiver(receiver, member);
}

HIDConnection *HIDInterface::findConnection(const QString &serial) const
{
    for (HIDConnection *c : m_device_list)
        if (*c == serial)
            return c;
    return nullptr;
}

void HIDInterface::send(const QByteArray &message)
{
    if (m_pCurrentConnect)
        m_pCurrentConnect->pushPacket(message);
}

void HIDInterface::toListening()
{
    if (m_pCurrentConnect)
        m_pCurrentConnect->toListening();
}

void HIDInterface::toLockState()
{
    if (m_pCurrentConnect)
        m_pCurrentConnect->toLockState();
}

bool HIDInterface::isOpen() const
{
    return m_pCurrentConnect && m_pCurrentConnect->getState() == hid_state::active;
}

bool HIDInterface::isDeviceFound() const
{
    return !m_device_list.isEmpty();
}

bool HIDInterface::isWriterBusy() const
{
    return m_pCurrentConnect && m_pCurrentConnect->isWriterBusy();
}

// More than a query: with no current connection it makes the first listed one current and opens
// it. One failed open ends the attempt; a further call tries the next listed panel. An existing
// current connection gives true whatever its state.
bool HIDInterface::canOpenCurrentDevice()
{
    if (m_pCurrentConnect)
        return true;
    if (m_device_list.isEmpty())
        return false;
    HIDConnection *first = m_device_list.first();
    if (setCurrentConnection(first))
        return true;
    letGoUnopened(first, true);
    return false;
}

bool HIDInterface::setDevice(const QString &serial)
{
    HIDConnection *found = findConnection(serial);
    if (!found)
        return false;
    // Just the current connection may feed connected() and partTransmitted(), so the old one is
    // unhooked. It stays listed and its disconnected signal stays hooked, so its loss is still
    // noticed.
    if (m_pCurrentConnect) {
        disconnect(m_pCurrentConnect, &HIDConnection::connected, this, &HIDInterface::connected);
        disconnect(m_pCurrentConnect, &HIDConnection::partTransmitted, this, &HIDInterface::partTransmitted);
    }
    if (setCurrentConnection(found))
        return true;
    letGoUnopened(found, true);
    return false;
}

QList<connect_info> HIDInterface::getDevicesSerial() const
{
    QList<connect_info> list;
    for (HIDConnection *c : m_device_list)
        list.append(c->info());
    return list;
}

void HIDInterface::setPayloadSize(unsigned char payloadSize)
{
    if (m_pCurrentConnect)
        m_pCurrentConnect->setPayloadSize(payloadSize);
}

int HIDInterface::reportsFor(int messageBytes) const
{
    return HIDWriter::reportCount(messageBytes, m_pCurrentConnect ? m_pCurrentConnect->payloadSize()
                                                                  : HIDWriter::DEFAULT_PAYLOAD_SIZE);
}

void HIDInterface::stopUpdating()
{
    if (m_pCurrentConnect)
        m_pCurrentConnect->stopRunning();
}

void HIDInterface::returnRunning()
{
    if (m_pCurrentConnect)
        m_pCurrentConnect->returnRunning();
}

bool HIDInterface::setCurrentConnection(HIDConnection *connection)
{
    // Made current and hooked up before it opens, so that a connected signal sent during the
    // opening is forwarded and its handlers find the connection current. Qt::UniqueConnection
    // keeps a connection chosen twice from forwarding its signals twice.
    m_pCurrentConnect = connection;
    connect(connection, &HIDConnection::connected, this, &HIDInterface::connected, Qt::UniqueConnection);
    connect(connection, &HIDConnection::partTransmitted, this, &HIDInterface::partTransmitted,
            Qt::UniqueConnection);
    connection->toOpenState();
    return connection->getState() != hid_state::disconected;
}

void HIDInterface::letGoUnopened(HIDConnection *connection, bool announced)
{
    const QString serial = connection->getSerial();
    const QString reason = connection->openError();
    HIDTrace::warning(this, QStringLiteral("Device %1 not opened; it is tried again when it is found next")
                                .arg(serial));
    // An announced panel goes out like a lost one, with listUpdated(), lostDeviceConnect() and, if
    // it was current, disconnected(). An unannounced one leaves with openFailed() alone.
    if (announced) {
        onReaderStopped(connection);
    } else {
        m_finder->release(serial);
        m_device_list.removeOne(connection);
        if (m_pCurrentConnect == connection)
            m_pCurrentConnect = nullptr;
        connection->disconnect(this);
        connection->deleteLater();
    }
    emit openFailed(serial, reason);
}

bool HIDInterface::isAccessDenied(const QString &reason)
{
    // hidapi words the error of open() with strerror, in the locale of the
    // program (Russian on a Russian desktop) or, before a locale is set, in
    // English.
    for (const int code : {EACCES, EPERM}) {
        const QString text = QString::fromLocal8Bit(std::strerror(code));
        // The empty test matters, since contains() is true for an empty text.
        if (!text.isEmpty() && reason.contains(text, Qt::CaseInsensitive))
            return true;
    }
    // Covers a reason worded in English while strerror answers in another language: "Permission
    // denied" under a Russian locale is matched here, not above.
    return reason.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive)
           || reason.contains(QLatin1String("Operation not permitted"), Qt::CaseInsensitive);
}

void HIDInterface::onNewDeviceConnected(HIDDeviceInfo in_pDevice, quint16 in_pid, quint16 in_vid)
{
    if (findConnection(in_pDevice.serialNumber))
        return;
    auto *connection = new HIDConnection(in_pDevice, in_pid, in_vid, m_timing, this);
    connection->setMessageReceiver(m_receiver, m_receiverMember.isEmpty() ? nullptr : m_receiverMember.constData());
    connect(connection, &HIDConnection::disconnected, this, &HIDInterface::onReaderStopped);
    // Listed before it is opened, so that the handlers of connected() see it.
    const bool first = m_device_list.isEmpty();
    m_device_list.append(connection);
    bool opened;
    if (first) {
        opened = setCurrentConnection(connection);
    } else {
        // Later panels are opened too, but they do not become current and do not forward
        // connected() or partTransmitted().
        connection->toOpenState();
        opened = connection->getState() != hid_state::disconected;
    }
    // A panel that did not open is not kept: kept, it would stay listed (and
    // current) for good and never be reported again.
    if (!opened) {
        letGoUnopened(connection, false);
        return;
    }
    if (m_device_list.size() >= 2)
        emit findAnyDevices();
}

void HIDInterface::onReaderStopped(HIDConnection *in_pConnection)
{
    // A connection already let go is no longer listed, so a second call does nothing.
    const int index = m_device_list.indexOf(in_pConnection);
    if (index < 0)
        return;
    const QString serial = in_pConnection->getSerial();
    m_finder->release(serial);
    m_device_list.remove(index);
    emit listUpdated(getDevicesSerial());
    // The connection is still inside its own signal: it goes once that returns.
    in_pConnection->disconnect(this);
    in_pConnection->deleteLater();
    // With A current and B listed, losing B sends no disconnected(). Losing A first sends it and
    // leaves none current until canOpenCurrentDevice() or setDevice() picks B; losing B after that
    // empties the list and sends it again.
    if (in_pConnection == m_pCurrentConnect) {
        m_pCurrentConnect = nullptr;
        emit disconnected();
    } else if (m_device_list.isEmpty()) {
        emit disconnected();
    }
    emit lostDeviceConnect(serial);
}
