#include "coordinatorcore.h"

#include "directionsettings.h"
#include "ethernetsettings.h"
#include "hidinterface.h"
#include "ibuttonmodel.h"
#include "journal.h"
#include "logger.h"
#include "objectsettings.h"
#include "partitionmodel.h"
#include "powerstatus.h"
#include "protocol.h"
#include "sensor.h"
#include "timersource.h"
#include "usermodel.h"
#include "usersettings.h"
#include "wirelesssettings.h"

#include <QDebug>
#include <QVersionNumber>

#include <cstring>

CoordinatorCore *pCoordinator = nullptr;

namespace {

// The longest name a 64-byte name field holds (its last byte stays zero).
constexpr int kNameFieldBytes = 63;
// The first serial number of the panels; their MAC addresses count up from it.
constexpr int kSerialNumberBase = 80000000;
// The least take delay when no energy-saving device asks for more.
constexpr quint16 kDefaultMinimumTakeDelay = 5;
// Channels of the DC-09 kind (DC-09 and Sur-Gard) the panel serves at most.
constexpr int kMaxDc09Channels = 3;

// major.minor of a software version word (major in the high byte).
QVersionNumber versionOf(int softVersion)
{
    return QVersionNumber((softVersion >> 8) & 0xFF, softVersion & 0xFF);
}

} // namespace

CoordinatorCore::CoordinatorCore(QObject *parent, TimerSource *timers)
    : QObject(parent), m_timers(timers ? timers : TimerSource::system())
{
    qRegisterMetaType<RadioState>("RadioState");
    m_KeepAliveTimer = m_timers->createTimer(this);
    m_KeepAliveTimer->setInterval(keepAliveIntervalMs);
    connect(m_KeepAliveTimer, &SourceTimer::timeout, this, [this] {
        if (m_protocol)
            m_protocol->sendToDevice(_SendRequestExtendLogout);
    });
    pCoordinator = this;
    Storable::setContext(this);
}

CoordinatorCore::~CoordinatorCore()
{
    m_KeepAliveTimer->stop();
    deleteComponents();
    delete m_interface;
    m_interface = nullptr;
    if (Storable::context() == this)
        Storable::setContext(nullptr);
    if (pCoordinator == this)
        pCoordinator = nullptr;
}

bool CoordinatorCore::writeAccess() const
{
    return configViewMode || loginAccess() > USER_ACCESS_READ;
}

bool CoordinatorCore::isDeviceFound() const
{
    return m_interface && m_interface->isDeviceFound();
}

bool CoordinatorCore::isVersion101() const
{
    return versionOf(m_compatProxy.softVersion()) < QVersionNumber(1, 2);
}

bool CoordinatorCore::isVersionLess104() const
{
    return versionOf(m_compatProxy.softVersion()) < QVersionNumber(1, 4);
}

void CoordinatorCore::startPing(bool on)
{
    if (on)
        m_KeepAliveTimer->start(keepAliveIntervalMs);
    else
        m_KeepAliveTimer->stop();
}

bool CoordinatorCore::isPinging() const
{
    return m_KeepAliveTimer->isActive();
}

void CoordinatorCore::setCloseProcess(bool closing)
{
    if (m_interface)
        m_interface->toLockState();
    m_is_closed_process = closing;
}

void CoordinatorCore::setTakeDelay(quint16 delay)
{
    takeDelay = delay;
    emit takeDelayUpdated(delay);
}

void CoordinatorCore::setRadioState(RadioState state)
{
    radioState = state;
    emit radioStateChanged(state);
}

void CoordinatorCore::setLockSettings(bool locked)
{
    lockSettings = locked;
    emit lockSettingsChanged();
}

void CoordinatorCore::setThreeBytesMacAddress(int mac)
{
    ThreeBytesMac = mac;
    emit updateDefaultMacAddress(mac);
}

int CoordinatorCore::checkName(const QString &name)
{
    const int bytes = name.toUtf8().size();
    if (bytes == kNameFieldBytes)
        return 1;
    if (bytes > kNameFieldBytes)
        return 0;
    return kNameFieldBytes - bytes;
}

QString CoordinatorCore::getPhoneNumber(const QString &number)
{
    if (number.size() <= 4)
        return number;
    if (number.startsWith(QLatin1Char('8')))
        return QStringLiteral("+7") + number.mid(1);
    if (number.startsWith(QLatin1Char('+')))
        return number;
    return QLatin1Char('+') + number;
}

QString CoordinatorCore::getString(const char *data, int size)
{
    if (!data)
        return QString();
    if (size < 0)
        return QString::fromUtf8(data);
    return QString::fromUtf8(data, size);
}

QStringList CoordinatorCore::getPhoneNumbersList() const
{
    QStringList phones;
    if (!m_userModel)
        return phones;
    for (const UserSettings *user : m_userModel->users())
        if (user)
            phones << user->phone();
    return phones;
}

void CoordinatorCore::initGroupOutputsNames(int count)
{
    groupOutputsNames = QStringList();
    for (int i = 0; i < count; ++i)
        groupOutputsNames << QString();
}

void CoordinatorCore::setGroupOutputsName(int index, const QString &name)
{
    if (index >= 0 && index < groupOutputsNames.size())
        groupOutputsNames[index] = name;
}

QString CoordinatorCore::getGroupOutputsName(int index) const
{
    return groupOutputsNames.value(index);
}

void CoordinatorCore::saveMacAddress(const QString &mac)
{
    if (!m_ethernetSettings)
        return;
    m_ethernetSettings->setMACadr(mac);
    m_ethernetSettings->saveSettings();
}

QString CoordinatorCore::getSerialNumber(int mac)
{
    return QString::number((mac & 0xFFFFFF) + kSerialNumberBase);
}

void CoordinatorCore::setMinimumTakeDelay()
{
    if (m_objectSettings && m_wirelessSettings)
        m_objectSettings->setMinimumTakeDelay(m_wirelessSettings->workInterval());
}

void CoordinatorCore::resetMinimumTakeDelay()
{
    if (!m_partitionModel)
        return;
    const uint32_t devices = m_compatProxy.maxRadioDevices();
    for (uint32_t slot = 0; slot < devices && slot <= 0xFF; ++slot) {
        const Sensor::SPtr device = m_partitionModel->sensor(uint8_t(slot));
        if (!device)
            continue;
        const Partition::SPtr partition = m_partitionModel->partition(device->partition());
        if (partition && !partition->takeDelayEnabled())
            continue;
        if (Partition::hasEnergySaveMode(device->type()) && device->energySaveMode() == 1) {
            qDebug() << "Energy save mode enabled in" << device->readableName();
            if (m_objectSettings)
                m_objectSettings->setMinimumTakeDelay(workInterval);
            return;
        }
    }
    if (m_objectSettings)
        m_objectSettings->setMinimumTakeDelay(kDefaultMinimumTakeDelay);
}

bool CoordinatorCore::hasEnerySaveSensors() const
{
    if (!m_partitionModel)
        return false;
    for (const Sensor::SPtr &device : m_partitionModel->getSensorList())
        if (device && device->energySaveMode() == 1)
            return true;
    return false;
}

bool CoordinatorCore::isDC09Available() const
{
    int channels = 0;
    for (int count : dc09CountMap)
        channels += count;
    return channels <= kMaxDc09Channels;
}

float CoordinatorCore::temperature() const
{
    if (m_powerStatusIsp0)
        return m_powerStatusIsp0->temperature();
    if (m_powerStatusIsp1)
        return m_powerStatusIsp1->temperature();
    if (m_powerStatusIsp2)
        return m_powerStatusIsp2->temperature();
    return 0;
}

QString CoordinatorCore::getDirectionName(int index) const
{
    if (index >= 0 && uint32_t(index) == m_compatProxy.maxDirections())
        return tr("Managing user");
    if (!m_directionSettings)
        return QString();
    return m_directionSettings->directionName(index);
}

void CoordinatorCore::checkDeviceTime()
{
    if (m_protocol)
        m_protocol->readDateTime();
}

void CoordinatorCore::setRetranslatorfordevicewidget(unsigned char deviceId)
{
    if (logg)
        logg->debug(this, QStringLiteral("No route dialog here (device %1)").arg(deviceId));
}

void CoordinatorCore::setSubscriptionFoltotoBrovaWidget(Sensor &, sensors_t)
{
    if (logg)
        logg->debug(this, QStringLiteral("No water-leak sensor dialog here"));
}

void CoordinatorCore::setBrovaValvesServiceTime(Sensor &, s_Quella_Brova_date)
{
    if (logg)
        logg->debug(this, QStringLiteral("No valve service-time dialog here"));
}

s_SetBrovaCounterValue CoordinatorCore::setBrovaCountersValues(unsigned char, const s_ExtMemDataSensor &,
                                                               s_SetBrovaCounterValue values, double,
                                                               const QString &, const QString &)
{
    std::memset(values.dummy, 0xFF, sizeof values.dummy);
    return values;
}

s_SetTemvoCounterValue CoordinatorCore::setTemvoCountersValues(int, s_SetTemvoCounterValue, uint32_t, uint32_t,
                                                               uint32_t, e_TemvoSensConfig)
{
    s_SetTemvoCounterValue result;
    std::memset(&result, 0, sizeof result);
    std::memset(&result.dummy, 0xFF, sizeof result.dummy);
    return result;
}

bool CoordinatorCore::writeSection(const QString &name, const QJsonValue &value)
{
    if (configFile.getFileNameWithPath().isEmpty()) {
        if (logg)
            logg->warning(this, QStringLiteral("Section %1 not saved: no configuration file is open").arg(name));
        return false;
    }
    if (!configFile.writeSection(name, value)) {
        if (logg)
            logg->error(this, QStringLiteral("Section %1 not saved to %2: %3")
                                  .arg(name, configFile.getFileNameWithPath(), configFile.errorString()));
        return false;
    }
    return true;
}

void CoordinatorCore::deleteComponents()
{
    // The map must not keep pointers to the objects deleted here.
    auto forget = [this](Storable *object) {
        for (auto it = settingsMap.begin(); it != settingsMap.end();) {
            if (it.value() == object)
                it = settingsMap.erase(it);
            else
                ++it;
        }
    };
    delete m_journal;
    m_journal = nullptr;
    forget(m_ibuttonModel);
    delete m_ibuttonModel;
    m_ibuttonModel = nullptr;
    forget(m_userModel);
    delete m_userModel;
    m_userModel = nullptr;
    forget(m_partitionModel);
    delete m_partitionModel;
    m_partitionModel = nullptr;
}
