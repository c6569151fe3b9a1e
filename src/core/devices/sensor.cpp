/*
 * Holds one radio device as two records, the live status and the stored settings, and answers
 * questions about it from their bits. Panel data arrives through updateStatus and updateData,
 * which replace a whole record, reset the colour marks, ask for property rows to be refreshed and
 * then signal the change. Edits go into the settings record first and leave through sendToDevice,
 * which writes to the file in viewing mode and to the panel otherwise. The armed state, the lock
 * and the energy-saving question depend on the partition model, where a partition that does not
 * exist is replaced by the last one. Names are stored escaped, with a CRC beside them.
 */
#include "sensor.h"

#include "devicetypenames.h"
#include "eventtexts.h"
#include "firmwarelib.h"
#include "kestrincompatproxy.h"
#include "logger.h"
#include "devicedialogs.h"
#include "panelsession.h"
#include "privatesettingsjson.h"
#include "recordfields.h"

#include <QDebug>
#include <QJsonObject>
#include <QStringList>

#include <array>
#include <initializer_list>

namespace {

// The highest valid device type. Type numbers index the name table and the zone table, so both
// need an entry for each number up to this one.
constexpr int kMaxType = RFDEV_TYPE_COUNT - 1;
// The firmware from which the heat detector keeps its fire class in files.
const QVersionNumber kHektoClassVersion(1, 31);

void logDebug(const QObject *sender, const QString &text)
{
    // With no logger set the message is dropped, so devices can be created and updated before
    // logging is available.
    if (logg)
        logg->debug(sender, text);
}

void logWarning(const QObject *sender, const QString &text)
{
    if (logg)
        logg->warning(sender, text);
}

// A version word of the stored identity as the file writes it: 1 for 0.
int fileVersion(wBytesRev16_t version)
{
    return version.word16bit == 0 ? 1 : int(version.word16bit);
}

bool isOneOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

void registerTypes()
{
    // The initialiser of a function-local static runs once, however many devices are constructed.
    // Qt needs these registrations before a queued signal can carry the types, which is why both
    // constructors call this first.
    static const bool registered = [] {
        records::registerDeviceMetaTypes();
        qRegisterMetaType<Sensor::SPtr>("Sensor::SPtr");
        return true;
    }();
    Q_UNUSED(registered)
}

using ZoneRows = std::array<std::array<bool, ZoneTypeSize>, RFDEV_TYPE_COUNT>;

// Builds the table that tells, by device type and zone type, whether the pair is allowed. Cells
// start as false, so a type named in none of the lists, such as 56, allows no zone at all. The
// index is not range checked: a type number used here must stay below RFDEV_TYPE_COUNT.
ZoneRows makeAllowedZoneTypes()
{
    ZoneRows rows{};
    const auto allow = [&rows](std::initializer_list<int> types, std::initializer_list<e_ZoneType> zones) {
        for (int t : types)
            for (e_ZoneType z : zones)
                rows[std::size_t(t)][z] = true;
    };
    // Both ends are included: range(57, 62) gives the six types 57 to 62.
    const auto range = [](int from, int to) {
        QVector<int> types;
        for (int t = from; t <= to; ++t)
            types.append(t);
        return types;
    };
    allow({2, 3, 5, 63, 64, 67}, {FireZoneType});
    allow({4, 6, 16, 18, 24, 25, 26, 27, 28, 33, 52}, {SecurityZoneType, AlarmingZoneType, EnterZoneType});
    allow({7, 8, 10, 11, 14, 15, 20, 23, 30, 31, 54, 65, 68, 69}, {NoSensorZoneType});
    for (int t : range(35, 51) + range(57, 62))
        rows[std::size_t(t)][NoSensorZoneType] = true;
    allow({9}, {SecurityZoneType, AlarmingZoneType, EnterZoneType, FireZoneType, WaterLeakage});
    allow({12}, {NoSensorZoneType, SecurityZoneType, AlarmingZoneType, EnterZoneType, FireZoneType});
    allow({13, 19, 29, 53, 55, 66}, {WaterLeakage});
    allow({17, 32, 34}, {SecurityZoneType, AlarmingZoneType});
    allow({21, 22}, {AlarmingZoneType, FireZoneType});
    return rows;
}

} // namespace

const ZoneRows Sensor::AllowedZoneType = makeAllowedZoneTypes();
const QList<int> Sensor::retranslatorList = {RFDEV_JUVRO, RFDEV_TYPE_51, RFDEV_WEMBA24,
                                             RFDEV_WEMBA220, RFDEV_PLINTA, RFDEV_BROVA};
const QColor Sensor::s_ColorSettings::red(249, 183, 189);
const QColor Sensor::s_ColorSettings::yellow(255, 234, 173);
const QColor Sensor::s_ColorSettings::gray(210, 210, 210);
const QColor Sensor::s_ColorSettings::blue(200, 200, 250);

// Builds a device from a full panel record. The records are zeroed first, so that fields not
// copied from the record start from a known value, and the settings must be in place before the
// partition calls at the end, which read the partition number from them.
Sensor::Sensor(PanelSession *session, uint8_t id, const s_FullSensorData &full, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session), m_id(id)
{
    registerTypes();
    std::memset(&m_status, 0, sizeof m_status);
    std::memset(&m_data, 0, sizeof m_data);
    m_data.settingsVersion.compatible = 1;
    m_data.settingsVersion.critical = 1;
    std::memcpy(m_data.name, full.name, sizeof m_data.name);
    // The name's CRC always matches the name, so that a device edited before
    // its first settings record arrives is not sent with a CRC of zero.
    m_data.crc32Name = records::nameCrc(m_data.name);
    m_data.sett = full.data.Settings;
    m_status = full.data.IntData;
    // A type beyond the tables becomes the test device, so that later lookups by type stay inside
    // their arrays.
    if (m_data.sett.CoordData.bType > kMaxType)
        m_data.sett.CoordData.bType = RFDEV_TEST_DEV;
    // Sets the first armed state directly, so that it does not depend on the partition changing
    // later. The signal this emits reaches nobody yet, since no one can have connected to a device
    // still under construction.
    partitionStatusChange();
    watchPartition();
    logDebug(this, QStringLiteral("New device created: ") + toString());
}

// Makes a blank device with zeroed records and no partition watch. Its type is 0, which toJSON
// writes as "used": 0.
Sensor::Sensor(PanelSession *session)
    : QObject(nullptr), Storable(*PanelSession::ensure(session, this)), m_session(session)
{
    registerTypes();
    std::memset(&m_status, 0, sizeof m_status);
    std::memset(&m_data, 0, sizeof m_data);
}

Sensor::~Sensor() = default;

// ---------------------------------------------------------------------------
// Records and identity

void Sensor::setPrivateSettings(const u_RFDevPrivateSettings &settings)
{
    m_data.sett.PrivateSettings = settings;
}

QString Sensor::serial_s() const
{
    // Pads to ten decimal digits with leading zeros: serial 1234 becomes "0000001234".
    return QStringLiteral("%1").arg(serial(), 10, 10, QLatin1Char('0'));
}

int Sensor::type() const
{
    return m_data.sett.CoordData.bType;
}

QString Sensor::typeName() const
{
    const int t = type();
    // The range is tested here as well as in the constructor, because updateData stores the type
    // of a new record as it comes.
    if (t < 0 || t > kMaxType)
        return QStringLiteral("Invalid type");
    return DeviceTypeNames[t];
}

bool Sensor::bellMode() const
{
    return s_SensorCommonSettings::BellEnable::get(m_data.sett.Common.flags) != 0;
}

void Sensor::setBellMode(bool on)
{
    m_data.sett.Common.flags = s_SensorCommonSettings::BellEnable::set(m_data.sett.Common.flags, on);
}

QString Sensor::name() const
{
    // The record holds the name in its escaped form; callers get the plain text, the same form
    // that setName takes.
    return removeBackslashes(records::nameText(m_data.name));
}

QString Sensor::readableName() const
{
    const QString shown = name();
    // Numbers shown to the user start at 1: id 4 with the name "Hall" gives "5. Hall". toString
    // prints the raw id instead and gives "4. Hall". A device without a name shows its type name.
    return QStringLiteral("%1. %2").arg(int(m_id) + 1).arg(shown.isEmpty() ? typeName() : shown);
}

bool Sensor::setName(const QString &name)
{
    // The CRC must change together with the name bytes, so the function that stores the name also
    // returns the CRC of what it stored.
    m_data.crc32Name = storeDeviceName(m_data.name, name);
    return true;
}

e_ZoneType Sensor::zoneType() const
{
    return m_data.sett.Common.ZoneType;
}

void Sensor::setZoneType(e_ZoneType type)
{
    m_data.sett.Common.ZoneType = type;
}

// Tells whether the device's partition refuses configuration. Viewing mode has no locks, and a
// partition number that does not exist takes the lock of the last partition.
bool Sensor::lockedPartition() const
{
    if (m_session->isViewingMode())
        return false;
    // A copy, because partitionOrLast may replace the number; the record keeps its own value.
    uint8_t number = partition();
    const DevicePartitions::PartitionFacts p = partitionOrLast(number, "locked partition");
    return p.exists && !p.configAllowed;
}

bool Sensor::online() const
{
    // Only the Lost bit decides. A status record that is still all zeros therefore counts as
    // online, and fwVersionString also tests for a zero version word.
    return !m_status.WebIndicationInBits.test<u_WebIndicationInBits::Lost>();
}

uint8_t Sensor::partition() const
{
    return uint8_t(m_data.sett.Common.Partition & 0xFF);
}

bool Sensor::enabled() const
{
    return s_SensorCommonSettings::Enable::get(m_data.sett.Common.flags) != 0;
}

void Sensor::enable(bool on)
{
    m_data.sett.Common.flags = s_SensorCommonSettings::Enable::set(m_data.sett.Common.flags, on);
}

bool Sensor::alarm() const
{
    const u_WebIndicationInBits &bits = m_status.WebIndicationInBits;
    if (bits.test<u_WebIndicationInBits::Alarm>())
        return true;
    // For these three types a water leak is an alarm in itself, even when the Alarm bit is clear.
    // For other types a leak shows through waterLeakage alone.
    return isOneOf(type(), {RFDEV_FOLTO, RFDEV_FOLTO_SER01, RFDEV_FOLTO_ISP01})
           && bits.test<u_WebIndicationInBits::WaterLeakage>();
}

bool Sensor::fail() const
{
    return m_status.WebIndicationInBits.test<u_WebIndicationInBits::SomeTrouble>();
}

bool Sensor::fire() const
{
    return m_status.WebIndicationInBits.test<u_WebIndicationInBits::Fire>();
}

bool Sensor::fire2() const
{
    return m_status.WebIndicationInBits.test<u_WebIndicationInBits::FireTwo>();
}

bool Sensor::caseOpen() const
{
    return m_status.WebIndicationInBits.test<u_WebIndicationInBits::CaseOpen>();
}

bool Sensor::waterLeakage() const
{
    return m_status.WebIndicationInBits.test<u_WebIndicationInBits::WaterLeakage>();
}

QString Sensor::iconText() const
{
    return tr("id: %1\nsw: %2  hw: %3\n\n%4").arg(serial_s(), fwVersionString(), hwVersionString(), mainStatus_s());
}

e_z_event Sensor::mainStatus() const
{
    return m_status.MainStatus;
}

QString Sensor::mainStatus_s() const
{
    // These events get short texts of their own; both fire stages read the same. The remaining
    // codes go through eventDescription.
    switch (mainStatus()) {
    case Z_EVENT_FIRE:
    case Z_EVENT_FIRE2:
        return tr("Fire!");
    case Z_EVENT_LOOP_LOW_RESISTANCE:
        return tr("Loop low res.");
    case Z_EVENT_LOOP_HIGH_RESISTANCE:
        return tr("Loop high res.");
    case Z_EVENT_TEMVO2_SH_FAIL:
        return tr("Break in the water sensor loop");
    default:
        return eventDescription(mainStatus());
    }
}

// ---------------------------------------------------------------------------
// Texts and states

QString Sensor::toString() const
{
    const QString shown = name();
    return tr("%1. %2\nСтатус: %3").arg(QString::number(m_id), shown.isEmpty() ? typeName() : shown, mainStatus_s());
}

int8_t Sensor::rssi() const
{
    // The level is a signed number in the low byte of the word. For 0x00B5 the byte is 181, which
    // reads as 181 - 256 = -75 dBm.
    return int8_t(uint8_t(uint16_t(m_status.SignalLevel) & 0xFF));
}

QString Sensor::rssi_s() const
{
    return tr("%1 dBm").arg(int(rssi()));
}

QString Sensor::mainVoltage_s() const
{
    return tr("%1 V").arg(mainVoltage() / 1000.0, 0, 'f', 2);
}

Sensor::MainPowerState Sensor::mainPowerState() const
{
    const double volts = mainVoltage() / 1000.0;
    // The voltage is tested before the battery bit, so a missing supply is reported as absent and
    // not as low. 2099 mV gives 2.099 V and ABSENCE; 2100 mV goes on to the MainBattLow bit.
    if (volts < 2.1)
        return MainPowerState::ABSENCE;
    return m_status.WebIndicationInBits.test<u_WebIndicationInBits::MainBattLow>() ? MainPowerState::FAIL
                                                                                     : MainPowerState::OK;
}

Sensor::ReservePowerState Sensor::reservePowerState() const
{
    // The type is tested first, since the ReserveBattLow bit says nothing about a device that is
    // not in this list: it would read as a good battery where none is supported.
    if (!isOneOf(type(), {2, 3, 5, 14, 15, 20, 23, 27, 28, 29, 49, 50, 57, 67, 69}))
        return ReservePowerState::NOT_SUPPORTED;
    return m_status.WebIndicationInBits.test<u_WebIndicationInBits::ReserveBattLow>() ? ReservePowerState::FAIL
                                                                                        : ReservePowerState::OK;
}

QString Sensor::reservePowerState_s() const
{
    switch (reservePowerState()) {
    case ReservePowerState::FAIL:
        return tr("fail");
    case ReservePowerState::OK:
        return tr("good");
    case ReservePowerState::NOT_SUPPORTED:
        return tr("not supported");
    }
    return tr("unknown");
}

QVersionNumber Sensor::fwVersion() const
{
    // While the device is online its live version word is used as it is, zero included; a lost
    // device falls back on the version kept in its settings. The file writer compares this value
    // with the heat detector's threshold version.
    if (online())
        return QVersionNumber(records::versionMajor(m_status.FirmwareVersion),
                              records::versionMinor(m_status.FirmwareVersion));
    const wBytesRev16_t stored = m_data.sett.CoordData.bSWVer;
    return QVersionNumber(records::versionMajor(stored), records::versionMinor(stored));
}

QVersionNumber Sensor::hwVersion() const
{
    return QVersionNumber(records::versionMajor(m_status.HardwareVersion),
                          records::versionMinor(m_status.HardwareVersion));
}

QString Sensor::fwVersionString() const
{
    const u_UI16byts live = m_status.FirmwareVersion;
    // A live word of zero means no version has been received, so the stored one is shown. The
    // online test comes on top of that: a lost device shows its stored version even when an old
    // live word remains.
    if (online() && live.UI16 != 0)
        return Firmware::versionToString(records::versionMajor(live), records::versionMinor(live));
    const wBytesRev16_t stored = m_data.sett.CoordData.bSWVer;
    return Firmware::versionToString(records::versionMajor(stored), records::versionMinor(stored));
}

QString Sensor::hwVersionString() const
{
    const u_UI16byts live = m_status.HardwareVersion;
    // Unlike the firmware text, this does not ask whether the device is online: a live hardware
    // version is preferred as long as it is not zero.
    if (live.UI16 != 0)
        return Firmware::versionToString(records::versionMajor(live), records::versionMinor(live));
    const wBytesRev16_t stored = m_data.sett.CoordData.bHWVer;
    return Firmware::versionToString(records::versionMajor(stored), records::versionMinor(stored));
}

namespace {

// Where a device type keeps its energy-saving mode in its private settings.
enum class EnergySaving
{
    None,
    WholeByte0, // 1 on, 0 off
    ShiftBit,   // EnergySaveMode of the tilt detectors' settings
    LumoxBit,   // EnergySaveMode of the two-zone infrared detectors' settings
};

// Whether the type's property tree shows its energy-saving mode (the row a
// move reads, and through which a refusal switches the mode off). Types 17,
// 33 and 52 keep the mode in their settings without showing it.
bool energySavingShownOf(int type)
{
    return type != RFDEV_TYPE_17 && type != RFDEV_TYPE_33 && type != RFDEV_TYPE_52;
}

// The single place that maps a type to the location of its mode. energySaveMode and
// clearEnergySaveMode both go through it, so a new type needs one entry here, plus one in
// energySavingShownOf if its property tree hides the mode.
EnergySaving energySavingOf(int type)
{
    switch (type) {
    case RFDEV_VAROK:
    case RFDEV_TYPE_17:
    case RFDEV_PRANTO:
    case RFDEV_VAROK_ISP02:
    case RFDEV_TYPE_33:
    case RFDEV_FESKEL_ISP01:
    case RFDEV_TYPE_52:
        return EnergySaving::WholeByte0;
    case RFDEV_ROLVEK:
    case RFDEV_ROLVEK_ISP01:
        return EnergySaving::ShiftBit;
    case RFDEV_LUMOX:
    case RFDEV_LUMOX_SH:
        return EnergySaving::LumoxBit;
    default:
        return EnergySaving::None;
    }
}

} // namespace

uint8_t Sensor::energySaveMode() const
{
    const u_RFDevPrivateSettings &p = m_data.sett.PrivateSettings;
    switch (energySavingOf(type())) {
    case EnergySaving::WholeByte0:
        // The mode is the first byte of the settings union, read through its raw byte view, so one
        // case serves all the families that start with it.
        return p.not_use_me[0];
    case EnergySaving::ShiftBit:
        return uint8_t(s_Quella_SHIFT_Settings::EnergySaveMode::get(p.Zozir.flags));
    case EnergySaving::LumoxBit:
        return uint8_t(s_Quella_Lumox_Settings::EnergySaveMode::get(p.LUMOX.flags));
    case EnergySaving::None:
        break;
    }
    // Stands for "no such mode". It is not 0, so a test for "not 0" takes it as on; callers must
    // rule out types without the mode first, as moveToPartition does with energySavingOf.
    return 255;
}

// Changes the record in memory only. The caller has to send it, as moveToPartition does.
void Sensor::clearEnergySaveMode()
{
    u_RFDevPrivateSettings &p = m_data.sett.PrivateSettings;
    switch (energySavingOf(type())) {
    case EnergySaving::WholeByte0:
        p.not_use_me[0] = 0;
        break;
    case EnergySaving::ShiftBit:
        p.Zozir.flags = s_Quella_SHIFT_Settings::EnergySaveMode::set(p.Zozir.flags, 0);
        break;
    case EnergySaving::LumoxBit:
        p.LUMOX.flags = s_Quella_Lumox_Settings::EnergySaveMode::set(p.LUMOX.flags, 0);
        break;
    case EnergySaving::None:
        break;
    }
}

bool Sensor::Kalvo_break_cable_state() const
{
    return m_status.DevPrivateData.KALVO.OutData.TrainState == BREAK_CABLE_STATE;
}

// Finds the row of a value in an enumeration list. The last match wins, and a value not in the
// list gives row 0: in {5, 7, 7} the value 7 gives 2 and 9 gives 0.
int Sensor::returnEnumPropIndex(const QVector<int> &list, const int &value)
{
    const int position = list.lastIndexOf(value);
    return position < 0 ? 0 : position;
}

// Marks which of the three known colours have been used. Marks add up until the next status or
// settings record clears them, and any other colour, blue among them, changes nothing.
void Sensor::setSensorColor(const QColor &color)
{
    if (color == s_ColorSettings::red)
        mColorSet.red_is_set = true;
    else if (color == s_ColorSettings::yellow)
        mColorSet.yellow_is_set = true;
    else if (color == s_ColorSettings::gray)
        mColorSet.gray_is_set = true;
}

// ---------------------------------------------------------------------------
// Partition

DevicePartitions::PartitionFacts Sensor::partitionOrLast(uint8_t &number, const char *purpose) const
{
    const DevicePartitions *registry = m_session->devicePartitions();
    if (!registry)
        return {};
    const DevicePartitions::PartitionFacts p = registry->partitionFacts(number);
    if (p.exists)
        return p;
    const uint8_t last = lastPartition();
    // Once per device and number: the lock is asked for at every redraw.
    if (m_reportedMissingPartition != number) {
        // One number is remembered: asking about the same missing partition again stays silent,
        // while a different missing number is reported and takes its place.
        m_reportedMissingPartition = number;
        logWarning(this, QStringLiteral("%1: partition %2 of device %3 does not exist; the last partition %4 is used")
                             .arg(QLatin1String(purpose))
                             .arg(number)
                             .arg(m_id)
                             .arg(last));
    }
    number = last;
    return registry->partitionFacts(last);
}

uint8_t Sensor::lastPartition() const
{
    // Partitions are numbered from 0: with 16 partitions the last is 15.
    return uint8_t(m_session->compatProxy().maxPartitions() - 1);
}

void Sensor::partitionStatusChange()
{
    uint8_t number = partition();
    const DevicePartitions::PartitionFacts p = partitionOrLast(number, "armed state");
    // A partition that cannot be found counts as having no event, which the next line reads as not
    // armed. Any event other than none and take-off counts as armed.
    const e_p_event state = p.exists ? p.status : P_EVENT_NONE;
    m_partitionState = (state == P_EVENT_NONE || state == P_EVENT_TAKEOFF) ? NotTaken : TakeOn;
    emit statusUpdated();
}

// Makes status changes of the device's partition reach partitionStatusChange. It must be called
// after each change of the partition number, as the constructor, updateData and moveToPartition
// do.
void Sensor::watchPartition()
{
    DevicePartitions *registry = m_session->devicePartitions();
    uint8_t number = partition();
    // The same replacement as in partitionOrLast, so that the partition watched is the one whose
    // state is read.
    if (registry && !registry->partitionFacts(number).exists)
        number = lastPartition();
    // The connection is tested as well as the number: without a partition model no connection was
    // made, and the next call has to try again.
    if (number == m_watchedPartition && m_partitionWatch)
        return;
    // The old watch has to go before the new one is made; otherwise changes of the former
    // partition would still update this device.
    QObject::disconnect(m_partitionWatch);
    m_partitionWatch = QMetaObject::Connection();
    m_watchedPartition = number;
    if (registry)
        m_partitionWatch = registry->watchPartitionStatus(number, this, [this] { partitionStatusChange(); });
}

// Stores a new partition for the device, after the energy-saving question where one is due. A
// refusal does not stop the move: it only switches the mode off. In viewing mode no question is
// asked, and moveRequested goes out even if the partition stays the same.
void Sensor::moveToPartition(uchar partId)
{
    const bool viewing = m_session->isViewingMode();
    const bool moving = partition() != partId;
    // Only a real move asks, and about the partition the device goes to: a
    // device that the partition model lists in its own partition (while the
    // panel's records are read, for one) asks nothing. A type that shows its
    // energy-saving mode asks while the mode reads on (any value but 0); one
    // that does not show it cannot tell and always asks.
    const bool shown = energySavingShownOf(type());
    const bool mayBeOn = !shown || energySaveMode() != 0;
    // The order matters, since confirmEnergySavingMode opens a dialog and may change the take
    // delay: the cheap tests come first and keep it from running. `shown` is last, so a type that
    // hides its mode is asked about, but a refusal leaves its settings untouched.
    if (moving && energySavingOf(type()) != EnergySaving::None && mayBeOn && !viewing && !m_session->isSkipDialog()
        && !confirmEnergySavingMode(partId) && shown) {
        // Refused: energy saving goes off (where it is shown) before the
        // move is stored.
        clearEnergySaveMode();
        m_session->requestMinimumTakeDelayReset();
        // Goes out while the record still names the old partition, so the device loses energy
        // saving before the move itself is saved below.
        sendToDevice();
    }
    if (moving) {
        const QString line = QStringLiteral("Sensor %2. Moving to partition: %1").arg(partId).arg(m_id);
        logDebug(this, line);
        qDebug().noquote() << line;
        m_data.sett.Common.Partition = partId;
        saveSettings();
        // Follows the assignment above because watchPartition reads the new number from the
        // record.
        watchPartition();
    }
    if (viewing)
        emit moveRequested(partId);
}

bool Sensor::confirmEnergySavingMode()
{
    return confirmEnergySavingMode(partition());
}

// Asks whether energy saving may be on in the given partition and, on yes, adjusts the take delay
// to suit it. No dialog opens, and the answer is yes, when the delay covers the work interval and
// is enabled. With a delay of 30 and an interval of 60, accepting raises the delay to 60.
bool Sensor::confirmEnergySavingMode(uint8_t partitionNumber)
{
    const DevicePartitions::PartitionFacts p = partitionOrLast(partitionNumber, "energy saving");
    const quint16 workInterval = m_session->getWorkInterval();
    // An equal delay is long enough: 60 against an interval of 60 raises no question.
    const bool tooShort = m_session->getTakeDelay() < workInterval;
    const bool delayOff = p.exists && !p.takeDelayEnabled;

    QStringList lines;
    if (tooShort)
        lines << tr("Take delay less than work interval. For correct device work need install take delay bigger or "
                    "equal work interval.\nDo you really want to enable energy saving mode?\n");
    else if (delayOff)
        lines << tr("Do you really want to enable energy saving mode?\n");
    else if (!p.exists)
        return true;
    // Added to the question above, not in place of it. If the delay is both off and too short, the
    // text says that it will be turned on and increased.
    if (delayOff)
        lines << tr("Take delay will be turned on%1.").arg(tooShort ? tr(" and its value will be increased") : QString());
    if (lines.isEmpty())
        return true;

    // Set while the dialog is open, because its event loop can deliver another move:
    // moveToPartition checks this flag and then does not open a second question. It must be
    // cleared before any return below.
    m_session->setSkipDialog(true);
    const bool yes = m_session->deviceDialogs().confirmEnergySaving(tr("Take delay"), lines.join(QLatin1Char('\n')));
    m_session->setSkipDialog(false);
    if (!yes)
        return false;
    // From here on the user has agreed; a refusal has returned above without changing the delay or
    // the partition.
    if (tooShort)
        m_session->setTakeDelay(workInterval);
    m_session->requestMinimumTakeDelay();
    if (p.exists) {
        // The number may have been replaced by the last partition above, so the delay is enabled
        // in the partition that the question was about.
        if (DevicePartitions *registry = m_session->devicePartitions())
            registry->enableTakeDelay(partitionNumber);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Valve controller

void Sensor::sendBrovaValveControlCmd(int num, int valveState)
{
    // The command is the opposite of the valve's state: an open valve is told to close. A valve
    // that failed while closing is told to close again, and any other state gives the open
    // command.
    const bool close = valveState == BrovaValveStateOpen || valveState == BrovaValveStateFailBreakOnClosing
                       || valveState == BrovaValveStateFailJammingOnClosing;
    const s_BrovaControl command =
        records::brovaValveCommand(uint8_t(num), close ? BrovaValveControlClose : BrovaValveControlOpen);
    qDebug().nospace().noquote() << (close ? "CLOSE" : "OPEN") << " command to valve " << num;
    if (m_session->isViewingMode()) {
        logDebug(this, QStringLiteral("Valve command not sent: no panel in viewing mode"));
        return;
    }
    // The command is passed as raw bytes together with its size, so the layout of s_BrovaControl
    // is what goes to the protocol.
    if (m_protocol)
        m_protocol->sendToDevice(_MenuConfigBrovaControl, m_id, reinterpret_cast<const unsigned char *>(&command),
                                 int(sizeof command));
}

void Sensor::setBrovaUsedFoltoSensors(const sensors_t &sensors)
{
    m_data.sett.PrivateSettings.BROVA.usedFoltoSensors = sensors;
}

void Sensor::setBrovaValvesServiceTime(const s_Quella_Brova_date &serviceTime)
{
    m_data.sett.PrivateSettings.BROVA.serviceTime = serviceTime;
}

// ---------------------------------------------------------------------------
// Writing and records from the panel

bool Sensor::savedToViewedFile()
{
    // The result tells the caller whether viewing mode has taken over the write. When it is true,
    // nothing may go to the panel.
    if (!m_session->isViewingMode())
        return false;
    logDebug(this, QStringLiteral("Viewing mode: %1 saved into the file, not sent").arg(readableName()));
    writeConfigToFile();
    return true;
}

void Sensor::sendToDevice()
{
    logDebug(this, QStringLiteral("Writing settings id: %1").arg(m_id));
    if (savedToViewedFile())
        return;
    const bool sent = sendSettingsRecord(_MenuConfigWriteSensor, m_id, m_data);
    // A tilt detector fixes its position once per request: the request
    // does not go out again with the next change.
    if (sent && isOneOf(type(), {RFDEV_ROLVEK, RFDEV_ROLVEK_ISP01, RFDEV_ROLVEK_ISP02})) {
        s_Quella_SHIFT_Settings &shift = m_data.sett.PrivateSettings.Zozir;
        shift.flags = s_Quella_SHIFT_Settings::FixateCurrentState::set(shift.flags, 0);
    }
}

bool Sensor::writeConfigToFile()
{
    DevicePartitions *registry = m_session->devicePartitions();
    if (!registry) {
        logWarning(this, QStringLiteral("Device %1 not saved: no partition model").arg(readableName()));
        return false;
    }
    return registry->saveDevicesToFile();
}

namespace {

// The refreshes of the property tree by device type: those a new live status
// asks for and those a new settings record asks for after the bell row's.
struct Refreshes
{
    QVector<int> types;
    QVector<Sensor::PropertyRefresh> onStatus;
    QVector<Sensor::PropertyRefresh> onData;
};

const QVector<Refreshes> &refreshTable()
{
    using R = Sensor::PropertyRefresh;
    // Built on first use and kept until the program ends, so the row pointers returned by
    // refreshesOf stay valid.
    static const QVector<Refreshes> table = {
        {{RFDEV_HEKTO}, {R::Hekto}, {R::Hekto}},
        {{RFDEV_KALVO}, {}, {R::Kalvo}},
        {{RFDEV_SMERKA}, {R::Smerka}, {R::Smerka}},
        {{RFDEV_VAROK, RFDEV_PRANTO, RFDEV_VAROK_ISP02}, {}, {R::Varok}},
        {{RFDEV_GESKO}, {R::KeychainStatus}, {R::Keychain}},
        {{RFDEV_TEMVO2, RFDEV_PELKA1, RFDEV_TEMVO1_ISP01}, {}, {R::Temvo}},
        {{RFDEV_TISKA}, {R::Tiska}, {R::Tiska}},
        {{RFDEV_ROLVEK}, {}, {R::ShiftAccelerometer}},
        {{RFDEV_ROLVEK_ISP01}, {}, {R::ShiftIsp1Accelerometer}},
        {{RFDEV_LUMOX, RFDEV_LUMOX_SH}, {}, {R::Lumox}},
        {{RFDEV_RUVAN_ISP01}, {}, {R::RuvanCO, R::RuvanTemperature, R::RuvanHumidity}},
        {{RFDEV_RUVAN}, {}, {R::RuvanTemperature, R::RuvanHumidity}},
        {{RFDEV_FESKEL_ISP01}, {R::Feskel}, {R::Feskel}},
        {{RFDEV_BROVA}, {R::Brova}, {}},
    };
    return table;
}

const Refreshes *refreshesOf(int type)
{
    // The first row that holds the type is used, so a type has to stand in one row only; a second
    // entry would have no effect.
    for (const Refreshes &row : refreshTable())
        if (row.types.contains(type))
            return &row;
    return nullptr;
}

} // namespace

QVector<Sensor::PropertyRefresh> Sensor::statusRefreshes(int type)
{
    const Refreshes *row = refreshesOf(type);
    return row ? row->onStatus : QVector<PropertyRefresh>();
}

QVector<Sensor::PropertyRefresh> Sensor::dataRefreshes(int type)
{
    const Refreshes *row = refreshesOf(type);
    // The bell row comes first for each type. RFDEV_RUVAN_ISP01 gives Bell, RuvanCO,
    // RuvanTemperature, RuvanHumidity; a type without a row in the table gives Bell alone.
    return QVector<PropertyRefresh>{PropertyRefresh::Bell} + (row ? row->onData : QVector<PropertyRefresh>());
}

void Sensor::updateStatus(const s_SensorIntData &status)
{
    m_status = status;
    // The colour marks belong to the previous status. They are cleared before any signal, so that
    // whoever handles the signals can set them anew.
    mColorSet = ColorSet();
    logDebug(this, QStringLiteral("Status updated id: %1").arg(m_id));
    for (PropertyRefresh refresh : statusRefreshes(type()))
        emit propertyRefresh(refresh);
    emit statusUpdated();
}

void Sensor::updateData(const s_ExtMemDataSensor &record)
{
    m_data = record;
    mColorSet = ColorSet();
    // The new record may name another partition. The watch moves before the signals go out, so
    // their receivers find the device already following the right one.
    watchPartition();
    for (PropertyRefresh refresh : dataRefreshes(type()))
        emit propertyRefresh(refresh);
    emit dataUpdated();
    logDebug(this, QStringLiteral("Data updated id: %1").arg(m_id));
}

void Sensor::setTactic(const s_EventsOutMode &tactic)
{
    emit tacticUpdated(tactic);
}

// ---------------------------------------------------------------------------
// Configuration files

QJsonValue Sensor::toJSON() const
{
    const s_CoordData &coord = m_data.sett.CoordData;
    const s_SensorCommonSettings &common = m_data.sett.Common;
    QJsonObject object;
    u_settVersion version;
    version.compatible = 1;
    version.critical = 1;
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(version));
    object.insert(QStringLiteral("id"), int(m_id));
    object.insert(QStringLiteral("name"), name());
    // Derived from the type, since type 0 stands for an empty place.
    object.insert(QStringLiteral("used"), type() != 0 ? 1 : 0);
    // Written through fileVersion, so a device whose stored version is 0 appears in the file with
    // version 1.
    object.insert(QStringLiteral("HardwareVersion"), fileVersion(coord.bHWVer));
    object.insert(QStringLiteral("FirmwareVersion"), fileVersion(coord.bSWVer));
    object.insert(QStringLiteral("Partition"), int(common.Partition));
    object.insert(QStringLiteral("ZoneType"), int(common.ZoneType));
    object.insert(QStringLiteral("LedMode"), int(common.LedMode));
    object.insert(QStringLiteral("BellEnable"), int(s_SensorCommonSettings::BellEnable::get(common.flags)));
    object.insert(QStringLiteral("Enable"), int(s_SensorCommonSettings::Enable::get(common.flags)));
    object.insert(QStringLiteral("dwSerial"), double(coord.dwSerial));
    object.insert(QStringLiteral("bType"), int(coord.bType));
    object.insert(QStringLiteral("networkDeviceType"), int(coord.networkDeviceType));
    object.insert(QStringLiteral("sensor"), privateSettingsObject());
    return object;
}

QJsonObject Sensor::privateSettingsObject() const
{
    privateSettingsJson::WriteContext context;
    // Versions compare part by part as numbers, so 1.4 is older than 1.31, since 4 is less than
    // 31.
    context.hektoBefore131 = fwVersion() < kHektoClassVersion;
    context.reference = [this](const s_OutputModeSett &program) {
        return intRef(program.TempHumidCo.RefSensAddr, program);
    };
    QJsonObject object = privateSettingsJson::toObject(type(), m_data.sett.PrivateSettings, context);
    // This type keeps part of its settings in the common record, where the table of private keys
    // does not reach, so these keys are added here.
    if (type() == RFDEV_TISKA) {
        const s_SensorCommonSettings &common = m_data.sett.Common;
        object.insert(QStringLiteral("kcMode"), int(common.ZoneType));
        object.insert(QStringLiteral("kcPartition"), int(common.Partition));
        object.insert(QStringLiteral("inputOperatingMode"), int(common.addPrivateSett.TISKA.inputOperatingMode));
        object.insert(QStringLiteral("mainPowerSupply"), int(common.addPrivateSett.TISKA.mainPowerSupply));
    }
    return object;
}

// Gives the set point an output program works to: that of the meter it refers to, or its own. Its
// own is used when the address is 255 or wider than a byte, when there is no partition model, or
// when the address does not lead to an RFDEV_RUVAN_ISP01. For address 12 holding such a meter, a
// humidity program gets the meter's HumidityRef.
int Sensor::intRef(uint16_t sensorAddr, const s_OutputModeSett &program) const
{
    const int own = program.TempHumidCo.Ref;
    const DevicePartitions *registry = m_session->devicePartitions();
    // The width must be tested before the cast below: address 0x0105 would otherwise be cut to 5
    // and name an unrelated device.
    if (sensorAddr == 255 || sensorAddr > 0xFF || !registry)
        return own;
    const Sensor *meter = registry->device(uint8_t(sensorAddr));
    if (!meter || meter->type() != RFDEV_RUVAN_ISP01)
        return own;
    const s_Quella_Ruvan_Settings &ruvan = meter->m_data.sett.PrivateSettings.RUVAN;
    switch (program.Mode) {
    case OutModeTempControl:
        return ruvan.TemperatureRef;
    case OutModeHumidityControl:
        return ruvan.HumidityRef;
    case OutModeCoControl:
        return ruvan.CORef;
    default:
        return own;
    }
}

bool Sensor::fromJSON(const QJsonValue &, ConfigVersion)
{
    return true;
}

// ---------------------------------------------------------------------------
// Names

uint32_t Sensor::storeDeviceName(uint8_t (&field)[64], const QString &name)
{
    constexpr int room = int(records::kNameSize) - 1;
    QString plain;
    int bytes = 0;
    for (int i = 0; i < name.size();) {
        // A character outside the basic plane takes two QChars. They are measured and copied as a
        // pair, since half a pair has no valid UTF-8 form.
        const bool pair = name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const QString character = name.mid(i, pair ? 2 : 1);
        const int size = setBackslashes(character).toUtf8().size();
        // Stops at the first character that does not fit and does not try shorter ones after it,
        // so the result is a true beginning of the name.
        if (bytes + size > room)
            break;
        bytes += size;
        plain += character;
        i += character.size();
    }
    return storeEscapedName(field, plain, std::size_t(room));
}

uint32_t Sensor::storeEscapedName(uint8_t (&field)[64], const QString &name, std::size_t maxBytes)
{
    const QByteArray utf8 = setBackslashes(name).toUtf8();
    // The limit is at most 63 whatever the caller passes, which leaves room in the 64-byte field
    // for the closing zero.
    const std::size_t length = records::utf8FittingLength(utf8, std::min(maxBytes, sizeof field - 1));
    // The bytes after the closing zero are filled with 0xFF, so no part of a longer former name
    // stays in the record.
    std::memset(field, 0xFF, sizeof field);
    std::memcpy(field, utf8.constData(), length);
    field[length] = 0;
    return records::nameCrc(field);
}

QString Sensor::setBackslashes(const QString &text)
{
    QString escaped;
    // Room for the worst case, in which every character needs a backslash.
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

QString Sensor::eventDescription(unsigned code)
{
    // The upper bound is excluded: Z_EVENT_NUM itself already reads as "Unknown".
    if (code >= Z_EVENT_NO_PARTITION && code < Z_EVENT_NUM)
        return descriptions::zEventText(code);
    return tr("Unknown");
}

QString Sensor::removeBackslashes(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash is dropped only before a quotation mark or another backslash. Before any
        // other character, or at the end of the text, it stays, so a name stored without escaping
        // keeps its backslashes.
        if (c == QLatin1Char('\\') && i + 1 < text.size()
            && (text.at(i + 1) == QLatin1Char('"') || text.at(i + 1) == QLatin1Char('\\'))) {
            plain.append(text.at(i + 1));
            // Steps over the escaped character, so that it is not taken as the start of the next
            // escape: two backslashes followed by a backslash and a quotation mark become one
            // backslash and a quotation mark.
            ++i;
            continue;
        }
        plain.append(c);
    }
    return plain;
}
