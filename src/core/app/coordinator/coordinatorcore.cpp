/*
 * Sits between a panel session and the rest of the application: most calls are forwarded to the
 * session, which calls back here to save a section, to learn whether writing is allowed and
 * whether a device saves energy. The map from section names to settings objects drives both the
 * description of a new configuration file and the checks of an opened one. Those checks run in two
 * stages, first the form of a section, then whether the connected panel can take it. The session's
 * models are deleted here, each detached from the session and the map first.
 */
#include "coordinatorcore.h"

#include "configsectioncheck.h"
#include "directionsettings.h"
#include "ethernetsettings.h"
#include "hidinterface.h"
#include "ibuttonmodel.h"
#include "journal.h"
#include "kestrincompatproxy.h"
#include "logger.h"
#include "objectsettings.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "powerstatus.h"
#include "protocol.h"
#include "sensor.h"
#include "sensorpropertytree.h"
#include "settingsobject.h"
#include "timersource.h"
#include "usermodel.h"
#include "usersettings.h"
#include "wirelesssettings.h"

#include <QDateTime>
#include <QDebug>
#include <QVersionNumber>

// Set at the end of the constructor, so the coordinator built last is the one found here; null
// before the first is built.
CoordinatorCore *pCoordinator = nullptr;

namespace {

// The first serial number of the panels; their MAC addresses count up from it.
constexpr int kSerialNumberBase = 80000000;
// The least take delay when no energy-saving device asks for more.
constexpr quint16 kDefaultMinimumTakeDelay = 5;
// Channels of the DC-09 kind (DC-09 and Sur-Gard) the panel serves at most.
constexpr int kMaxDc09Channels = 3;

// major.minor of a software version word (major in the high byte).
QVersionNumber versionOf(int softVersion)
{
    // For example 0x0103 gives 1.3. Higher bits are masked away, and a word of 0 gives 0.0, which
    // compares below every real version.
    return QVersionNumber((softVersion >> 8) & 0xFF, softVersion & 0xFF);
}

} // namespace

CoordinatorCore::CoordinatorCore(QObject *parent, TimerSource *timers)
    : QObject(parent), m_session(new PanelSession(this)), m_timers(timers ? timers : TimerSource::system())
{
    qRegisterMetaType<RadioState>("RadioState");
    // The session saves through this callback and so ends up in configFile. It captures this
    // object, which is why the destructor takes it back.
    m_session->setSectionWriter([this](const QString &name, const QJsonValue &value) {
        return writeSection(name, value);
    });
    m_session->setWriteAccessSource([this] { return writeAccess(); });
    m_session->setEnergySavingSource([this] { return hasEnerySaveSensors(); });
    // What the session announces is announced by the coordinator.
    connect(m_session, &PanelSession::takeDelayUpdated, this, &CoordinatorCore::takeDelayUpdated);
    connect(m_session, &PanelSession::readyGroupOutputsNames, this, &CoordinatorCore::readyGroupOutputsNames);
    // The models and devices of the session hear that everything is loaded.
    connect(this, &CoordinatorCore::ready, m_session, &PanelSession::ready);
    // What the devices ask of the object settings.
    connect(m_session, &PanelSession::minimumTakeDelayRequested, this, &CoordinatorCore::setMinimumTakeDelay);
    connect(m_session, &PanelSession::minimumTakeDelayResetRequested, this, &CoordinatorCore::resetMinimumTakeDelay);
    m_KeepAliveTimer = m_timers->createTimer(this);
    m_KeepAliveTimer->setInterval(keepAliveIntervalMs);
    // The protocol is looked up at each tick rather than captured, so a tick without one sends
    // nothing and a later protocol is picked up without reconnecting.
    connect(m_KeepAliveTimer, &SourceTimer::timeout, this, [this] {
        if (Protocol *p = protocol())
            p->sendToDevice(_SendRequestExtendLogout);
    });
    pCoordinator = this;
}

CoordinatorCore::~CoordinatorCore()
{
    // The keep-alive stops first, so that no tick reaches for the protocol while the models and
    // the interface are being deleted.
    m_KeepAliveTimer->stop();
    deleteComponents();
    delete m_interface;
    m_interface = nullptr;
    // The session is not deleted in this body, so the callback into writeSection is dropped before
    // this object's own state goes away. Until this line, a section can still be saved while the
    // components are deleted.
    m_session->setSectionWriter({});
    // A coordinator created later may have taken the pointer over; it must keep it.
    if (pCoordinator == this)
        pCoordinator = nullptr;
}

Protocol *CoordinatorCore::protocol() const
{
    return m_session->protocol();
}

const KestrinCompatProxy &CoordinatorCore::compatProxy() const
{
    return m_session->compatProxy();
}

PartitionModel *CoordinatorCore::partitionModel() const
{
    return m_session->partitionModel();
}

UserModel *CoordinatorCore::userModel() const
{
    return m_session->userModel();
}

IButtonModel *CoordinatorCore::ibuttonModel() const
{
    return m_session->ibuttonModel();
}

int CoordinatorCore::currentUser() const
{
    return m_session->currentUser();
}

bool CoordinatorCore::isViewingMode() const
{
    return m_session->isViewingMode();
}

void CoordinatorCore::setPartitionModel(PartitionModel *model)
{
    m_session->setPartitionModel(model);
    // A null model only detaches the old one from the session; there is nothing to connect.
    if (!model)
        return;
    connect(this, &CoordinatorCore::disconnected, model, &PartitionModel::onDisconnect);
    connect(model, &PartitionModel::sensorGotInTouch, this, &CoordinatorCore::sensorGotInTouch);
    connect(model, &PartitionModel::sensorLost, this, &CoordinatorCore::sensorLost);
    connect(model, &PartitionModel::newSensorConnected, this, &CoordinatorCore::newSensorConnected);
    // Every device carries its property tree from the start: the tree's
    // refreshes follow each record the device takes.
    connect(model, &PartitionModel::deviceAdopted, this, [](Sensor *device) { SensorPropertyTree::of(device); });
    // The connection above covers devices adopted from now on; those already in the model get
    // their tree here.
    for (const Sensor::SPtr &device : model->getSensorList())
        SensorPropertyTree::of(device.data());
}

void CoordinatorCore::setUserModel(UserModel *model)
{
    m_session->setUserModel(model);
}

void CoordinatorCore::setIButtonModel(IButtonModel *model)
{
    m_session->setIButtonModel(model);
}

bool CoordinatorCore::writeAccess() const
{
    // Viewing mode grants writing whatever the login; otherwise the login must rank strictly above
    // read access.
    return isViewingMode() || loginAccess() > USER_ACCESS_READ;
}

bool CoordinatorCore::isDeviceFound() const
{
    return m_interface && m_interface->isDeviceFound();
}

bool CoordinatorCore::isVersion101() const
{
    // True for every version below 1.2, not just 1.1: 0x0101 and 0x0100 both pass, as does a
    // version word of 0.
    return versionOf(compatProxy().softVersion()) < QVersionNumber(1, 2);
}

bool CoordinatorCore::isVersionLess104() const
{
    return versionOf(compatProxy().softVersion()) < QVersionNumber(1, 4);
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
    // The interface is put in its lock state for either value of the argument, and before the flag
    // changes.
    if (m_interface)
        m_interface->toLockState();
    m_is_closed_process = closing;
}

void CoordinatorCore::setWorkInterval(quint16 interval)
{
    m_session->setWorkInterval(interval);
}

quint16 CoordinatorCore::getWorkInterval() const
{
    return m_session->getWorkInterval();
}

void CoordinatorCore::setTakeDelay(quint16 delay)
{
    m_session->setTakeDelay(delay);
}

quint16 CoordinatorCore::getTakeDelay() const
{
    return m_session->getTakeDelay();
}

void CoordinatorCore::setSkipDialog(bool skip)
{
    m_session->setSkipDialog(skip);
}

bool CoordinatorCore::isSkipDialog() const
{
    return m_session->isSkipDialog();
}

void CoordinatorCore::setRadioState(RadioState state)
{
    // Stored before the signal, so a slot that reads the state back sees the new one. The signal
    // goes out even when the value is the same.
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
    return settingsobject::nameRoom(name);
}

QString CoordinatorCore::getPhoneNumber(const QString &number)
{
    // Up to four characters, such as 112 or an empty text, pass unchanged. Of the longer ones,
    // 8123456 becomes +7123456, a number with a plus stays, and 7123456 becomes +7123456.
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
    // A negative size means the text ends at its zero byte, so the data must have one. Otherwise
    // size counts UTF-8 bytes, not characters.
    if (size < 0)
        return QString::fromUtf8(data);
    return QString::fromUtf8(data, size);
}

QStringList CoordinatorCore::getPhoneNumbersList() const
{
    QStringList phones;
    const UserModel *users = userModel();
    if (!users)
        return phones;
    // Null users are skipped, so a position in the list need not match the user's position in the
    // model.
    for (const UserSettings *user : users->users())
        if (user)
            phones << user->phone();
    return phones;
}

void CoordinatorCore::initGroupOutputsNames(int count)
{
    m_session->initGroupOutputsNames(count);
}

void CoordinatorCore::setGroupOutputsName(int index, const QString &name)
{
    m_session->setGroupOutputsName(index, name);
}

QString CoordinatorCore::getGroupOutputsName(int index) const
{
    return m_session->getGroupOutputsName(index);
}

int CoordinatorCore::groupOutputsCount() const
{
    return m_session->groupOutputsCount();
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
    // Only the low three bytes count: 0x000005 and 0x01000005 both give 80000005. The highest
    // result is 96777215, which fits an int.
    return QString::number((mac & 0xFFFFFF) + kSerialNumberBase);
}

void CoordinatorCore::setMinimumTakeDelay()
{
    // Takes the interval from the wireless settings, whereas resetMinimumTakeDelay takes the
    // session's.
    if (m_objectSettings && m_wirelessSettings)
        m_objectSettings->setMinimumTakeDelay(m_wirelessSettings->workInterval());
}

// Searches for one device that still justifies the longer minimum and falls back to the default
// when there is none. Without a partition model the minimum is left as it is.
void CoordinatorCore::resetMinimumTakeDelay()
{
    const PartitionModel *partitions = partitionModel();
    if (!partitions)
        return;
    const uint32_t devices = compatProxy().maxRadioDevices();
    // Slots are passed on as uint8_t, so the second bound stops at 255; slot 256 would wrap round
    // to 0.
    for (uint32_t slot = 0; slot < devices && slot <= 0xFF; ++slot) {
        const Sensor::SPtr device = partitions->sensor(uint8_t(slot));
        if (!device)
            continue;
        const Partition::SPtr partition = partitions->partition(device->partition());
        // Only a partition with its take delay switched off rules a device out; a device whose
        // partition is not found still counts.
        if (partition && !partition->takeDelayEnabled())
            continue;
        if (Partition::hasEnergySaveMode(device->type()) && device->energySaveMode() == 1) {
            qDebug() << "Energy save mode enabled in" << device->readableName();
            if (m_objectSettings)
                m_objectSettings->setMinimumTakeDelay(getWorkInterval());
            // One device is enough, since the interval applied does not depend on which device was
            // found.
            return;
        }
    }
    if (m_objectSettings)
        m_objectSettings->setMinimumTakeDelay(kDefaultMinimumTakeDelay);
}

// Wider than the search in resetMinimumTakeDelay: neither the device's type nor its partition's
// take delay is considered.
bool CoordinatorCore::hasEnerySaveSensors() const
{
    const PartitionModel *partitions = partitionModel();
    if (!partitions)
        return false;
    for (const Sensor::SPtr &device : partitions->getSensorList())
        if (device && device->energySaveMode() == 1)
            return true;
    return false;
}

bool CoordinatorCore::isDC09Available() const
{
    int channels = 0;
    for (int count : dc09CountMap)
        channels += count;
    // The limit itself passes: counts of 2 and 1 give true, 2 and 2 give false.
    return channels <= kMaxDc09Channels;
}

float CoordinatorCore::temperature() const
{
    // Only the object of the connected edition receives records.
    switch (compatProxy().currentIsp()) {
    // The numbers in the member names do not follow the edition names: isp2 reads the Isp1 object
    // and LTE the Isp2 one. A missing object gives 0, which a caller cannot tell from a measured
    // 0.
    case isp0:
        return m_powerStatusIsp0 ? m_powerStatusIsp0->temperature() : 0;
    case isp2:
        return m_powerStatusIsp1 ? m_powerStatusIsp1->temperature() : 0;
    case LTE:
        return m_powerStatusIsp2 ? m_powerStatusIsp2->temperature() : 0;
    default:
        return 0;
    }
}

QString CoordinatorCore::getDirectionName(int index) const
{
    // The index one past the last direction stands for the managing user: with 4 directions, 0 to
    // 3 are looked up in the settings and 4 gets this name. The sign is tested first because a
    // negative index would turn into a large unsigned number.
    if (index >= 0 && uint32_t(index) == compatProxy().maxDirections())
        return tr("Managing user");
    if (!m_directionSettings)
        return QString();
    return m_directionSettings->directionName(index);
}

void CoordinatorCore::checkDeviceTime()
{
    if (Protocol *p = protocol())
        p->readDateTime();
}

void CoordinatorCore::createCurrentConfig(ConfigFile &file) const
{
    const KestrinCompatProxy &proxy = compatProxy();
    file.createCurrentConfig(ConfigFile::sectionsOf(settingsMap), int(proxy.currentIsp()), proxy.modification(),
                             getSerialNumber(getThreeBytesMacAddress()), QDateTime::currentSecsSinceEpoch());
}

// Returns the first fault found, or an empty text. For generations other than V102 the partition
// model judges three sections by key; the rest, and all sections of V102, go to the object
// registered in settingsMap. With `writing` set, the device types are checked as well.
QString CoordinatorCore::panelFault(const ConfigFile &file, const QString &key, bool writing) const
{
    const ConfigVersion version = file.getConfigVersion();
    const QJsonValue value = file[key];
    const PartitionModel *registry = partitionModel();
    if (registry && version != ConfigVersion::V102) {
        if (key == QLatin1String("Sensors")) {
            const QString fault = registry->sensorsFault(value);
            // The device types are looked at only once the section itself has passed, so an
            // earlier fault is the one reported.
            return fault.isEmpty() && writing ? registry->deviceTypesFault(value, version) : fault;
        }
        if (key == QLatin1String("Loop"))
            return registry->loopFault(value);
        if (key == QLatin1String("Output"))
            return registry->outputsFault(value);
    }
    const Storable *object = settingsMap.value(key);
    // A section without a registered object cannot be judged here and counts as having no fault.
    if (!object)
        return QString();
    const QString fault = object->panelFault(value, version);
    // In V102 the partition model is reached through the map, so comparing the pointers picks out
    // its section for the device type check.
    if (fault.isEmpty() && writing && registry && version == ConfigVersion::V102 && object == registry)
        return registry->deviceTypesFault(value, version);
    return fault;
}

QStringList CoordinatorCore::refusedValues(const ConfigFile &file) const
{
    QStringList faults;
    const QJsonObject content = file.getAllConfig();
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        if (ConfigFile::isFileInformation(it.key()))
            continue;
        // The form is checked first, and panelFault sees only sections that passed it. Each
        // section therefore adds one fault at most. As `writing` is false, device types are not
        // compared here.
        QString fault = ConfigSectionCheck::fault(it.key(), it.value(), file.getConfigVersion());
        if (fault.isEmpty())
            fault = panelFault(file, it.key(), false);
        if (!fault.isEmpty())
            faults.append(fault);
    }
    return faults;
}

bool CoordinatorCore::writeSection(const QString &name, const QJsonValue &value)
{
    // An empty path means no file is open; the section is then refused with a warning, while a
    // failed write is logged as an error. Both return false to the session.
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
        // Walks the whole map, as one object may be registered under several keys. erase() returns
        // the next iterator, so the step forward is taken only when nothing was removed.
        for (auto it = settingsMap.begin(); it != settingsMap.end();) {
            if (it.value() == object)
                it = settingsMap.erase(it);
            else
                ++it;
        }
    };
    delete m_journal;
    m_journal = nullptr;
    // The pointer is fetched before the session is cleared, because the accessor reads it from the
    // session. Detaching comes before deletion, so nothing that asks the session meanwhile gets a
    // model being destroyed. The users and partitions below follow the same order.
    IButtonModel *keys = ibuttonModel();
    m_session->setIButtonModel(nullptr);
    forget(keys);
    delete keys;
    UserModel *users = userModel();
    m_session->setUserModel(nullptr);
    forget(users);
    delete users;
    PartitionModel *partitions = partitionModel();
    m_session->setPartitionModel(nullptr);
    forget(partitions);
    delete partitions;
}
