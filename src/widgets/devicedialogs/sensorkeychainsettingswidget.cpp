/*
 * Loads a keyfob record into combo boxes, check boxes and a partition selector, and writes them
 * back through a copy of the stored union. The output group lists are filled once in the
 * constructor, while updateUI rebuilds the user list each time from the user model. Box positions
 * differ from stored values: groups are shifted by one to make room for "Off", and users are
 * matched by the id kept as item data. Saving does nothing until a user is selected.
 */
#include "sensorkeychainsettingswidget.h"

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "panelsession.h"
#include "partitionselectionwidget.h"
#include "sensor.h"
#include "usermodel.h"
#include "usersettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {

constexpr int outputGroups = 16;

// Puts "Off" at index 0 and group n at index n, while the coordinator and the record count groups
// from 0. Without a coordinator the entries still appear, with a number and no name.
void fillOutputGroups(QComboBox *box)
{
    box->addItem(SensorKeychainSettingsWidget::tr("Off"));
    for (int group = 1; group <= outputGroups; ++group) {
        const QString name = pCoordinator ? pCoordinator->getGroupOutputsName(group - 1) : QString();
        box->addItem(QStringLiteral("%1. %2").arg(group).arg(name));
    }
    // Qt shows 10 entries by default; this raises the limit to all 17.
    box->setMaxVisibleItems(box->count());
}

} // namespace

SensorKeychainSettingsWidget::SensorKeychainSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorKeychainSettings"));
    setMinimumSize(350, 400);
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    partitions = new PartitionSelectionWidget(this);
    partitions->setObjectName(QStringLiteral("partitions"));
    partitions->setMinimumSize(400, 40);
    partitions->setName(tr("Controlled partitions"));
    cbUser = combo("cbUser");
    cbSilentAlarmMode = combo("cbSilentAlarmMode");
    cbSilentAlarmMode->addItems({tr("Hold 3 sec, press 1 time"), tr("Hold 3 - 10sec")});
    cbButton1OutputGroup = combo("cbButton1OutputGroup");
    cbButton2OutputGroup = combo("cbButton2OutputGroup");
    fillOutputGroups(cbButton1OutputGroup);
    fillOutputGroups(cbButton2OutputGroup);
    cbTakeOff = check("cbTakeOff", tr("Take off"));
    cbTakeOn = check("cbTakeOn", tr("Take on"));
    cbDisableSiren = check("cbDisableSiren", tr("Disable siren"));

    auto *form = new QFormLayout(this);
    form->addRow(partitions);
    form->addRow(new QLabel(tr("User"), this));
    form->addRow(cbUser);
    form->addRow(new QLabel(tr("Silent alarm (button *) mode:"), this));
    form->addRow(cbSilentAlarmMode);
    form->addRow(new QLabel(tr("Button 1 output group:"), this));
    form->addRow(cbButton1OutputGroup);
    form->addRow(new QLabel(tr("Button 2 output group:"), this));
    form->addRow(cbButton2OutputGroup);
    form->addRow(tr("Access law:"), cbTakeOff);
    form->addRow(QString(), cbTakeOn);
    form->addRow(QString(), cbDisableSiren);
    QWidget *order[] = {cbUser, cbSilentAlarmMode, cbButton1OutputGroup, cbButton2OutputGroup,
                        cbTakeOff, cbTakeOn, cbDisableSiren};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The siren right needs the disarming right.
    connect(cbTakeOff, &QCheckBox::toggled, this, [this](bool on) {
        // Clearing the box before it is disabled keeps saveSettings from writing a siren right
        // that the user can no longer see as active.
        if (!on)
            cbDisableSiren->setChecked(false);
        cbDisableSiren->setEnabled(on);
    });
}

bool SensorKeychainSettingsWidget::canSave() const
{
    return cbUser->currentIndex() != -1;
}

void SensorKeychainSettingsWidget::updateUI()
{
    using K = s_KeychainSettings;
    const K stored = storedSettings().Keychain;
    // Set here directly because toggled fires only on a change: if cbTakeOff already has the
    // stored state, its handler does not run.
    cbDisableSiren->setEnabled(K::LawTakeOff::get(stored.flags) != 0);
    cbDisableSiren->setChecked(K::PermitDisSirenInUsedPart::get(stored.flags) != 0);
    setIndex(cbSilentAlarmMode, int(stored.SilentAlarmMode));
    cbTakeOff->setChecked(K::LawTakeOff::get(stored.flags) != 0);
    cbTakeOn->setChecked(K::LawTakeOn::get(stored.flags) != 0);
    partitions->initPartitionList();
    partitions->setPartitions(stored.ControlledPartitions);
    // Emptied first, so that a repeated updateUI does not list the users twice.
    cbUser->clear();

    // The silent alarm gesture exists from firmware 1.2 on; a keyfob not
    // heard from yet reports 0.0.
    const s_SensorIntData live = m_sensor ? m_sensor->status() : s_SensorIntData{};
    const QVersionNumber firmware(records::versionMajor(live.FirmwareVersion),
                                  records::versionMinor(live.FirmwareVersion));
    // Versions are compared number by number, so 1.10 counts as newer than 1.2, and 0.0 leaves the
    // box disabled.
    cbSilentAlarmMode->setEnabled(firmware >= QVersionNumber(1, 2));
    // Stored groups 0 to 15 select index 1 to 16, and larger values show as "Off". A stored 4, for
    // example, selects index 5, labelled "5.".
    cbButton1OutputGroup->setCurrentIndex(stored.Button1SecondModeOutGroup < outputGroups
                                              ? stored.Button1SecondModeOutGroup + 1 : 0);
    cbButton2OutputGroup->setCurrentIndex(stored.Button2SecondModeOutGroup < outputGroups
                                              ? stored.Button2SecondModeOutGroup + 1 : 0);

    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    const int maxUsers = m_sensor && m_sensor->session() ? m_sensor->session()->compatProxy().maxUsers() : 64;
    // Ids without a user are skipped, so an item's position can differ from its user id; the id
    // travels as item data for that reason. Without a user model the list stays empty.
    for (int id = 0; users && id < maxUsers; ++id) {
        if (const UserSettings *user = users->user(uchar(id)))
            cbUser->addItem(user->name(), id);
    }
    // The user is found by id: two users may show the same name.
    cbUser->setCurrentIndex(cbUser->findData(int(stored.UserID)));
}

void SensorKeychainSettingsWidget::saveSettings()
{
    using K = s_KeychainSettings;
    // With no user selected, currentData would convert to 0 and the keyfob would be assigned to
    // user 0.
    if (!canSave())
        return;
    u_RFDevPrivateSettings settings = storedSettings();
    K &k = settings.Keychain;
    k.ControlledPartitions = partitions->partitions();
    // "Off" is index 0, and 0 - 1 becomes 255 in the unsigned byte, which updateUI shows as "Off"
    // again. Index 5 is stored as 4.
    k.Button1SecondModeOutGroup = uint8_t(cbButton1OutputGroup->currentIndex() - 1);
    k.Button2SecondModeOutGroup = uint8_t(cbButton2OutputGroup->currentIndex() - 1);
    // Starts from the stored byte, so bits that have no input on this page are carried over.
    uint8_t flags = k.flags;
    flags = K::LawTakeOn::set(flags, cbTakeOn->isChecked());
    flags = K::LawTakeOff::set(flags, cbTakeOff->isChecked());
    flags = K::PermitDisSirenInUsedPart::set(flags, cbDisableSiren->isChecked());
    k.flags = flags;
    k.UserID = uint8_t(cbUser->currentData().toInt());
    // A stored mode outside the two entries leaves the box blank, and indexOr then hands the
    // stored value back.
    k.SilentAlarmMode = static_cast<decltype(k.SilentAlarmMode)>(indexOr(cbSilentAlarmMode, int(k.SilentAlarmMode)));
    storeSettings(settings);
}
