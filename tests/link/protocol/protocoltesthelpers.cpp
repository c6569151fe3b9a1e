/*
 * Turns the signals of a protocol under test into values that compare as text, and builds the
 * binary messages fed to it. SignalRecorder connects itself to the object's signals; an emission
 * enters through qt_metacall, where argument() copies the arguments into an Emission, and
 * describe() later renders the list. ProtocolHarness joins a recorder, a log capture and a list of
 * sent messages around one protocol. The byte builders at the end are plain functions without
 * shared state.
 */
#include "protocoltesthelpers.h"

#include "crc.h"

#include <QHash>
#include <cstring>

namespace {

// Argument types that the meta-type system may not know, by their name in
// the signal's signature: their size and whether they are integers.
struct ArgType
{
    int size;
    bool integer;
};

// The key is the type's spelling, which has to match the parameter type in the signal's signature
// letter for letter. A type missing here is left to the meta-type system in argument().
const QHash<QByteArray, ArgType> &argTypes()
{
#define RECORD(T) {QByteArrayLiteral(#T), ArgType{int(sizeof(T)), false}}
#define INTEGER(T) {QByteArrayLiteral(#T), ArgType{int(sizeof(T)), true}}
    static const QHash<QByteArray, ArgType> types{
        INTEGER(LoginStatus_t),
        INTEGER(userAccessType_t),
        INTEGER(e_m_err),
        RECORD(s_FullDebugJournalEvent),
        RECORD(s_SensorIntData),
        RECORD(s_PartitionStatus),
        RECORD(s_OutputStatus),
        RECORD(s_WirelessStatus),
        RECORD(s_SupplyAndChargerIsp0),
        RECORD(s_SupplyAndChargerIsp1),
        RECORD(s_SupplyAndChargerIsp2),
        RECORD(s_DeviceStatus),
        RECORD(u_DateSTM32F4xx),
        RECORD(u_TimeSTM32F4xx),
        RECORD(s_FullSensorData),
        RECORD(s_LoopStatus_GSM),
        RECORD(s_FullLoopData),
        RECORD(GSMStatus_t),
        RECORD(GSMStatusOld_t),
        RECORD(s_GSMSimCard),
        RECORD(s_GSMSimCardOld),
        RECORD(EventSenderStatus),
        RECORD(s_FullVantorDevData),
        RECORD(s_ExtMemDataSensor),
        RECORD(s_ExtMemDataPartition),
        RECORD(s_ExtMemDataOutput),
        RECORD(s_ExtMemDataIButton),
        RECORD(s_ExtMemDataBeeper),
        RECORD(s_ExtMemDataLeds),
        RECORD(s_ExtMemDataObject),
        RECORD(s_ExtMemDataDevice),
        RECORD(s_ExtMemDataWireless),
        RECORD(s_ExtMemDataLoop),
        RECORD(s_ExtMemDataGSM),
        RECORD(s_ExtMemDataUser),
        RECORD(s_ExtMemDataGSMDirection),
        RECORD(s_FullJournalEventIsp0),
        RECORD(s_ExtMemDataIButtonConfig),
        RECORD(s_fw_info),
        RECORD(s_DeviceLoadProgress),
        RECORD(s_UsbRealtimeDataRead),
        RECORD(s_UsbTxRtmTitles),
        RECORD(s_UsbTxRtmDataTypesTable),
        RECORD(s_ExtMemDataEth),
        RECORD(s_ExtMemDataDebug),
        RECORD(s_ExtMemDataOutGroup),
        RECORD(s_OutGroups),
        RECORD(s_SettingsVersions),
        RECORD(MacAddr),
        RECORD(s_FW_UPDATE_STATUS),
        RECORD(s_SensEEPromData),
        RECORD(s_rssiTestAnswer),
        RECORD(s_SimcardStatus),
        RECORD(s_EventsOutMode),
    };
#undef RECORD
#undef INTEGER
    return types;
}

QVariant argument(const QMetaMethod &method, int i, const void *value)
{
    const QByteArray typeName = method.parameterTypes().at(i);
    const auto known = argTypes().constFind(typeName);
    if (known != argTypes().constEnd()) {
        // A deep copy, since the signal's argument may be gone by the time the test looks.
        if (!known->integer)
            return QByteArray(static_cast<const char *>(value), known->size);
        // Zeroed first because the copy fills only the type's own size: on a little-endian host a
        // 4-byte 3 lands in the low bytes and reads as 3.
        quint64 number = 0;
        std::memcpy(&number, value, std::size_t(known->size));
        return qlonglong(number);
    }
    const int type = method.parameterType(i);
    if (type == QMetaType::UnknownType)
        return QStringLiteral("<unknown type %1>").arg(QString::fromLatin1(typeName));
    QVariant v(type, value);
    // Texts and byte arrays can convert to a number too, so they are kept out: "12" would
    // otherwise turn into 12.
    if (type != QMetaType::QString && type != QMetaType::QByteArray && v.canConvert<qlonglong>())
        return v.toLongLong();
    return v;
}

QString describeValue(const QVariant &value)
{
    if (value.type() == QVariant::ByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() <= 16)
            return QStringLiteral("[%1]").arg(QString::fromLatin1(bytes.toHex(' ')));
        // Shows a zeroed record at a glance, as "[512 zero bytes]"; one of up to 16 bytes has
        // already been written as hex.
        if (bytes.count('\0') == bytes.size())
            return QStringLiteral("[%1 zero bytes]").arg(bytes.size());
        return QStringLiteral("[%1 bytes, crc %2]")
            .arg(bytes.size())
            .arg(crc32(bytes.constData(), uint64_t(bytes.size())), 8, 16, QLatin1Char('0'));
    }
    // The quotes tell the text "5" from the number 5.
    if (value.type() == QVariant::String)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return value.toString();
}

} // namespace

QString describe(const Emission &emission)
{
    QStringList args;
    for (const QVariant &v : emission.args)
        args << describeValue(v);
    return QString::fromLatin1(emission.name) + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString describe(const QList<Emission> &emissions)
{
    QStringList all;
    for (const Emission &e : emissions)
        all << describe(e);
    return all.join(QStringLiteral("; "));
}

// The recorder has no slots of its own. It connects the signals to method ids just past QObject's,
// which exist in no meta-object and arrive in qt_metacall.
SignalRecorder::SignalRecorder(QObject *source)
{
    const QMetaObject *meta = source->metaObject();
    const int slotBase = QObject::staticMetaObject.methodCount();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // The id uses the list's size before the append, so the third signal gets slotBase + 2 and
        // finds itself at m_signals[2]. The connection is direct because the argument pointers are
        // valid only during the emission.
        QMetaObject::connect(source, i, this, slotBase + m_signals.size(), Qt::DirectConnection);
        m_signals.append(method);
    }
}

QList<Emission> SignalRecorder::named(const QByteArray &name) const
{
    QList<Emission> found;
    for (const Emission &e : emissions)
        if (e.name == name)
            found << e;
    return found;
}

int SignalRecorder::qt_metacall(QMetaObject::Call call, int id, void **args)
{
    // QObject takes its own ids and returns the others less its method count, which turns slotBase
    // + 2 back into 2.
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < m_signals.size()) {
        const QMetaMethod &method = m_signals.at(id);
        Emission e;
        e.name = method.name();
        // args[0] is the place of the return value, so parameter i is at i + 1.
        for (int i = 0; i < method.parameterCount(); ++i)
            e.args << argument(method, i, args[i + 1]);
        emissions << e;
    }
    return -1;
}

ProtocolHarness::ProtocolHarness()
    : protocol([this](const QByteArray &m) { sent << m; })
    , recorder(&protocol)
{
    protocol.setTimerSource(&timers);
    // Read through the lambda at each call, so a test may change layout after construction.
    protocol.setLayoutSource([this] { return layout; });
    clear();
}

void ProtocolHarness::clear()
{
    sent.clear();
    log.clear();
    recorder.emissions.clear();
}

QStringList ProtocolHarness::logLines(const QString &part) const
{
    QStringList found;
    for (const QString &line : log.lines())
        if (line.contains(part))
            found << line;
    return found;
}

Emission emission(const char *name, QVariantList args)
{
    return Emission{QByteArray(name), std::move(args)};
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

QByteArray message(e_ID_OPER op, quint16 index, const QByteArray &data)
{
    return records::makeMessage(op, index, data.constData(), data.size());
}

// Setting the lowest bit keeps zero out, and the step of 7 makes neighbours differ, so a record
// read one byte off shows. Seed 1 gives 01 09 0f 17.
QByteArray pattern(int size, quint8 seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(quint8(seed + i * 7) | 1);
    return bytes;
}

// Works on its own copy of the image, which must hold crcAt + 4 bytes. Bytes behind the checksum
// are neither covered nor changed.
QByteArray sealed(QByteArray image, int crcAt)
{
    if (crcAt < 0)
        crcAt = image.size() - 4;
    records::writeLe32(reinterpret_cast<uint8_t *>(image.data()) + crcAt, crc32(image.constData(), uint64_t(crcAt)));
    return image;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
    return bytes;
}
