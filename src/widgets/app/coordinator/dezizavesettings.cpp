// The settings objects and models of one login (or of one shown file): built
// anew as a whole set on the coordinator's panel session, each registered
// under its section name and handed to its page.

#include "dezizave.h"

#include "beepersettings.h"
#include "datetimesettings.h"
#include "debugsettings.h"
#include "devicesettings.h"
#include "directionsettings.h"
#include "ethernetsettings.h"
#include "gsmsettings.h"
#include "ibuttonconfig.h"
#include "ibuttonmodel.h"
#include "journal.h"
#include "ledssettings.h"
#include "mainwindow.h"
#include "objectsettings.h"
#include "outputgroupssettings.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "powerstatus.h"
#include "usermodel.h"
#include "wirelesssettings.h"

#include <QPointer>

namespace {

// What the journal's texts look up: the session's devices, partitions, users
// and limits, and from the coordinator the panel's time zone and the names of
// the delivery directions, asked at each call (the objects are rebuilt at
// every login).
class CoordinatorJournalContext : public JournalContext
{
public:
    explicit CoordinatorJournalContext(CoordinatorCore *coordinator)
        : JournalContext(coordinator->session()), m_coordinator(coordinator)
    {
    }

    int tzOffset() const override
    {
        DeviceSettings *device = m_coordinator ? m_coordinator->deviceSettings() : nullptr;
        return device ? device->tzOffset() : 0;
    }
    QString directionName(int direction) const override
    {
        return m_coordinator ? m_coordinator->getDirectionName(direction) : QString();
    }

private:
    QPointer<CoordinatorCore> m_coordinator;
};

// Releases a replaced object when control next returns to the event loop.
template <class T>
void release(T *&member)
{
    if (member)
        member->deleteLater();
    member = nullptr;
}

} // namespace

void Dezizave::registerSettings(Storable *object)
{
    if (object)
        settingsMap.insert(object->name(), object);
}

template <class T>
void Dezizave::buildStep(T *&member, QObject *parent, void (MainWindow::*setter)(T *),
                         const std::function<void(T *)> &prepare)
{
    release(member);
    member = new T(m_session, parent);
    if (prepare)
        prepare(member);
    registerSettings(member);
    if (mainWindow)
        (mainWindow->*setter)(member);
}

void Dezizave::initSettings(bool withPartitions)
{
    settingsMap.clear();
    initIButtons();
    initUsers();
    if (withPartitions)
        initPartitions();
    initBeeperSettings();
    initObjectSettings();
    initEthernetSettings();
    initDeviceSettings();
    initLedsSettings();
    initIButtonConfig();
    initWirelessSettings();
    initDateTime();
    initGSMSettings();
    initDebugSettings();
    initOutputGroupsSettings();
    initDirections();
    if (!isViewingMode()) {
        initPowerStatus();
        initRTMview();
        initJournal();
        developFeatures = false;
    }
}

void Dezizave::initIButtons()
{
    IButtonModel *previous = ibuttonModel();
    release(previous);
    auto *keys = new IButtonModel(m_session, nullptr);
    setIButtonModel(keys);
    registerSettings(keys);
    if (mainWindow)
        mainWindow->setIButtonModel(keys);
}

void Dezizave::initUsers()
{
    UserModel *previous = userModel();
    release(previous);
    auto *users = new UserModel(m_session, this);
    // The users written from a file follow the coordinator's clock.
    users->setTimerSource(m_timers);
    setUserModel(users);
    registerSettings(users);
    if (mainWindow)
        mainWindow->setUserModel(users);
}

void Dezizave::initPartitions()
{
    PartitionModel *previous = partitionModel();
    release(previous);
    auto *partitions = new PartitionModel(m_session, nullptr);
    partitions->setTimerSource(m_timers);
    setPartitionModel(partitions);
    registerSettings(partitions);
    if (mainWindow)
        mainWindow->setPartitionModel(partitions);
}

void Dezizave::initBeeperSettings()
{
    buildStep<BeeperSettings>(m_beeperSettings, this, &MainWindow::setBeeperSettings);
}

void Dezizave::initObjectSettings()
{
    buildStep<ObjectSettings>(m_objectSettings, this, &MainWindow::setObjectSettings);
}

void Dezizave::initEthernetSettings()
{
    if (compatProxy().currentIsp() == isp2) {
        // No Ethernet in this edition. The page lets go of the previous
        // object, released here, instead of keeping a pointer to it.
        release(m_ethernetSettings);
        if (mainWindow)
            mainWindow->setEthernetSettings(nullptr);
        return;
    }
    buildStep<EthernetSettings>(m_ethernetSettings, this, &MainWindow::setEthernetSettings);
}

void Dezizave::initDeviceSettings()
{
    buildStep<DeviceSettings>(m_deviceSettings, this, &MainWindow::setDeviceSettings, [this](DeviceSettings *device) {
        // The date/time object of the previous set computes local times with
        // the device record until it is replaced too.
        if (m_dateTimeSettings)
            m_dateTimeSettings->setDeviceSettings(device->getSettings());
    });
}

void Dezizave::initLedsSettings()
{
    buildStep<LedsSettings>(m_ledsSettings, this, &MainWindow::setLedsSettings);
}

void Dezizave::initIButtonConfig()
{
    buildStep<IButtonConfig>(m_ibuttonConfig, this, &MainWindow::setIButtonConfig);
}

void Dezizave::initWirelessSettings()
{
    buildStep<WirelessSettings>(m_wirelessSettings, this, &MainWindow::setWirelessSettings);
}

void Dezizave::initDateTime()
{
    buildStep<DateTimeSettings>(m_dateTimeSettings, this, &MainWindow::setDateTimeSettings,
                                [this](DateTimeSettings *dateTime) {
                                    if (m_deviceSettings)
                                        dateTime->setDeviceSettings(m_deviceSettings->getSettings());
                                });
}

void Dezizave::initGSMSettings()
{
    buildStep<GSMSettings>(m_gsmSettings, this, &MainWindow::setGSMSettings);
}

void Dezizave::initDebugSettings()
{
    buildStep<DebugSettings>(m_debugSettings, this, &MainWindow::setDebugSettings, [this](DebugSettings *debug) {
        if (m_ethernetSettings)
            connect(m_ethernetSettings, &EthernetSettings::macAddressUpdated, debug, &DebugSettings::setMacAddress);
    });
}

void Dezizave::initOutputGroupsSettings()
{
    // Its constructor gives the coordinator sixteen empty group names.
    buildStep<OutputGroupsSettings>(m_outputGroupsSettings, this, &MainWindow::setOutputGroupsSettings);
}

void Dezizave::initDirections()
{
    for (uint32_t i = 0; i < compatProxy().maxDirections(); ++i)
        dc09CountMap[i] = 0;
    // The directions read so far are carried over into the new object.
    QMap<int, s_ExtMemDataGSMDirection> directions;
    if (m_directionSettings) {
        if (mainWindow)
            mainWindow->setDirectionsSettings(nullptr);
        directions = m_directionSettings->getAllDirection();
        delete m_directionSettings;
        m_directionSettings = nullptr;
    }
    m_directionSettings = new DirectionSettings(m_session, this);
    m_directionSettings->setAllDirections(directions);
    registerSettings(m_directionSettings);
    if (mainWindow)
        mainWindow->setDirectionsSettings(m_directionSettings);
}

void Dezizave::initPowerStatus()
{
    release(m_powerStatusIsp0);
    release(m_powerStatusIsp1);
    release(m_powerStatusIsp2);
    // All three, whatever the edition: the window shows the matching one.
    m_powerStatusIsp0 = new PowerStatusIsp0(m_session, this);
    m_powerStatusIsp1 = new PowerStatusIsp1(m_session, this);
    m_powerStatusIsp2 = new PowerStatusIsp2(m_session, this);
    if (mainWindow) {
        mainWindow->setPowerStatusIsp0(m_powerStatusIsp0);
        mainWindow->setPowerStatusIsp1(m_powerStatusIsp1);
        mainWindow->setPowerStatusIsp2(m_powerStatusIsp2);
    }
}

void Dezizave::initRTMview()
{
    if (mainWindow)
        mainWindow->setRTMSettings(protocol());
}

void Dezizave::initJournal()
{
    release(m_journal);
    m_journal = new Journal(m_session, std::make_shared<CoordinatorJournalContext>(this));
    m_journal->setTimerSource(m_timers);
    connect(this, &CoordinatorCore::disconnected, m_journal, &Journal::linkLost);
    if (mainWindow)
        mainWindow->setJournalModel(m_journal);
}
