#pragma once

// Fixtures of the protocol tests: a protocol whose messages go to a list, a
// recorder of every signal it emits, and builders of panel messages.

#include "hidtesthelpers.h"
#include "manualtimersource.h"
#include "protocol.h"

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// One signal emission: the signal's name and its arguments. Integers (and
// enumerations) are qlonglong, texts QString, records QByteArray images.
struct Emission
{
    QByteArray name;
    QVariantList args;
};
Q_DECLARE_METATYPE(Emission)

// "name(arg, arg)" with each record as its size and CRC-32, or as hex when
// it is short, so that two lists can be compared as text.
QString describe(const Emission &emission);
QString describe(const QList<Emission> &emissions);

// Records every signal of an object, with its arguments, in order.
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject *source);

    QList<Emission> emissions;
    QList<Emission> named(const QByteArray &name) const;

    int qt_metacall(QMetaObject::Call call, int id, void **args) override;

private:
    QVector<QMetaMethod> m_signals;
};

// A protocol whose messages go to `sent`, with a hand-driven timer source, a
// panel layout the test sets, and its log and signals recorded. The lines the
// constructor writes are not kept.
class ProtocolHarness
{
public:
    ProtocolHarness();

    void receive(const QByteArray &message) { protocol.onMessageReceived(message); }
    void clear();
    // Log lines that contain part.
    QStringList logLines(const QString &part) const;

    ManualTimerSource timers; // before the protocol, which owns its timers
    LogCapture log;
    QList<QByteArray> sent;
    PanelLayout layout{PanelLayout::Isp0, 0x0200};
    Protocol protocol;
    SignalRecorder recorder;
};

Emission emission(const char *name, QVariantList args = QVariantList());

// Bytes from hexadecimal text, and n zero bytes.
QByteArray hex(const char *text);
QByteArray zeros(int n);

// A message: operation, index (little-endian), data.
QByteArray message(e_ID_OPER op, quint16 index, const QByteArray &data = QByteArray());
// size bytes that differ from one another and from zero.
QByteArray pattern(int size, quint8 seed = 1);
// The image with the CRC-32 of its first crcAt bytes stored at crcAt (by
// default in its last four bytes).
QByteArray sealed(QByteArray image, int crcAt = -1);
// The 16-bit little-endian bytes of a value.
QByteArray le16(quint16 value);

template <class R>
QByteArray bytesOf(const R &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

// A record holding the first sizeof(R) bytes of image (the rest zero).
template <class R>
R recordFrom(const QByteArray &image)
{
    R record;
    records::readRecord(image, record, 0);
    return record;
}
