// Configuration files and viewing mode of the coordinator: saving the
// current configuration, writing a file into the panel in its timed steps,
// and showing a file without a panel.
#include "dezizave.h"

#include "configfile.h"
#include "configsectioncheck.h"
#include "hidinterface.h"
#include "ibuttonmodel.h"
#include "kestrinconfigwidget.h"
#include "logger.h"
#include "mainwindow.h"
#include "messageboxu.h"
#include "messagedialog.h"
#include "objectsettings.h"
#include "panelsession.h"
#include "partition.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "timersource.h"
#include "usermodel.h"
#include "usersettings.h"
#include "waitform.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QSettings>

const QString Dezizave::DownloadPageKey = QStringLiteral("downloadpage");
const QString Dezizave::DefaultDownloadPage = QStringLiteral("https://varnholt.example/downloads");

namespace {

const QString kUsers = QStringLiteral("Users");
const QString kIButton = QStringLiteral("iButton");
const QString kDirections = QStringLiteral("Directions");
const QString kEthernet = QStringLiteral("Ethernet");
const QString kSensors = QStringLiteral("Sensors");
const QString kLoop = QStringLiteral("Loop");
const QString kOutput = QStringLiteral("Output");
const QString kPartition = QStringLiteral("Partition");

// The end of a file's writing waits this long at most for the link to send
// what the steps queued; a link that takes longer is not restarted under
// them.
constexpr qint64 kWriterDrainLimitMs = 30000;

// Sections that a 2.0 file writes only in the tail step.
bool deferredToTail(const QString &key)
{
    // loadTailFromFile() uses this test without looking at the generation. For a 1.02 file these
    // sections therefore go out in the first pass and once more in the tail step, after
    // loadUsersFromFile() has cleared the keys.
    return key == kIButton || key == kDirections || key == kEthernet;
}

// One entry of the settings map, guarded: pending events run between the
// sections, and a settings object that goes meanwhile is passed over.
struct Section
{
    QString key;
    Storable *object;
    QPointer<QObject> guard;

    bool alive() const { return object && (guard || !dynamic_cast<QObject *>(object)); }
};

// The loops run over this copy, so the map may change while events run. The order is that of the
// map's keys, capitals before small letters: Directions, Ethernet, Users, and iButton after them.
QList<Section> sectionsOf(const QMap<QString, Storable *> &map)
{
    QList<Section> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QObject *qobject = it.value() ? dynamic_cast<QObject *>(it.value()) : nullptr;
        sections.append({it.key(), it.value(), QPointer<QObject>(qobject)});
    }
    return sections;
}

// The first value of the file's sections that this panel refuses; the users
// are checked on their own, with the logged-in user.
QString panelFaultOf(const CoordinatorCore &coordinator, const ConfigFile &file, bool writing)
{
    // The keys of a JSON object come sorted, so with several faults the one of the alphabetically
    // first section is reported. An empty string means no fault was found.
    const QJsonObject content = file.getAllConfig();
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        if (ConfigFile::isFileInformation(it.key()) || it.key() == kUsers)
            continue;
        const QString fault = coordinator.panelFault(file, it.key(), writing);
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

// The panel's radio devices that writing the file deletes: those its device
// list does not hold.
QList<Sensor::SPtr> devicesDeletedBy(const PartitionModel &registry, const ConfigFile &file)
{
    // A 1.02 file keeps its radio devices inside the Partition section, a later one in Sensors.
    // Without that section the list is empty and the user is not asked about deletions.
    const ConfigVersion version = file.getConfigVersion();
    if (version == ConfigVersion::V102)
        return file.contains(kPartition) ? registry.devicesMissingFrom(file[kPartition], version)
                                         : QList<Sensor::SPtr>();
    return file.contains(kSensors) ? registry.devicesMissingFrom(file[kSensors], version) : QList<Sensor::SPtr>();
}

} // namespace

// ---------------------------------------------------------------------------
// Opening files

bool Dezizave::checkOpenFileResult(int code, const QString &reason)
{
    QString text;
    if (code == ConfigFile::OPEN_FAILED)
        text = tr("Failed to open the file.");
    else if (code == ConfigFile::OPEN_BAD_FORMAT)
        text = tr("The configuration file contains errors in Json format.");
    else
        return true;
    if (logg)
        logg->warning(this, QStringLiteral("Configuration file not opened: %1").arg(reason));
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    MessageBoxU::makeWarning(text, tr("Warning"));
    return false;
}

bool Dezizave::openConfigFile(ConfigFile &file, const QString &path)
{
    // The reason is there only once the file was opened.
    const int result = file.openFile(path);
    return checkOpenFileResult(result, file.errorString());
}

bool Dezizave::checkViewedGeneration(const ConfigFile &file)
{
    // This test comes first because a file without a usable version counts as old as well; such a
    // file gets the outdated-format warning and does not reach the unknown-format one.
    if (isOldConfigVersion(file)) {
        if (logg)
            logg->warning(this, QStringLiteral("Configuration file of an outdated format not viewed"));
        warnOutdatedFormat();
        return false;
    }
    if (file.getConfigVersion() == ConfigVersion::UNKNOWN) {
        if (logg)
            logg->warning(this, QStringLiteral("Configuration file of an unknown format not viewed"));
        richWarning(tr("<p>The selected configuration file has an unknown format and cannot be opened.</p>"),
                    tr("Configuration loading"));
        return false;
    }
    return true;
}

bool Dezizave::setConfigFilePath(const QString &path)
{
    // The viewed file changes only once the new one is open. Every way of
    // viewing a file (the command line, the open dialog) comes here.
    ConfigFile file;
    if (!openConfigFile(file, path) || !checkViewedGeneration(file))
        return false;
    configFile = file;
    configFilePath = path;
    return true;
}

bool Dezizave::isOldConfigVersion(const ConfigFile &file)
{
    const QJsonObject content = file.getAllConfig();
    const auto version = content.constFind(QStringLiteral("Version"));
    if (version == content.constEnd())
        return true;
    // Only a string holding a plain number can pass: "2.0" gives 2.0 and is current, "1.02" is
    // old. A version stored as a JSON number gives an empty string here, hence 0 and old, and so
    // does a text such as "2.0.1".
    return version.value().toString().toDouble() < 2.0;
}

QJsonObject Dezizave::makeCurrentConfig() const
{
    return ConfigFile::sectionsOf(settingsMap);
}

bool Dezizave::writeSection(const QString &name, const QJsonValue &value)
{
    if (CoordinatorCore::writeSection(name, value))
        return true;
    // The base class does the writing; this override adds the message. Without an open file
    // errorString() has no file to speak of, so that case gets its own text.
    const QString reason = configFile.getFileNameWithPath().isEmpty() ? tr("No configuration file is open.")
                                                                      : configFile.errorString();
    MessageBoxU::makeCritical(tr("The change could not be saved to the configuration file.\n%1").arg(reason),
                              tr("Critical"));
    return false;
}

// ---------------------------------------------------------------------------
// The content dialog

std::optional<ConfigFile> Dezizave::chooseContent(const ConfigFile &file, int mode)
{
    // The dialog has no parent, so this function deletes it. exec() runs a nested event loop in
    // which the dialog may be destroyed, which is why the guarded pointer is tested before the
    // dialog is used again.
    QPointer<KestrinConfigWidget> dialog = new KestrinConfigWidget();
    dialog->setConfigContent(file, KestrinConfigWidget::Mode(mode));
    // Losing the panel closes the dialog, which ends exec() as a rejection: the caller gets
    // nothing, just as after Cancel.
    connect(this, &CoordinatorCore::disconnected, dialog.data(), &QWidget::close, Qt::UniqueConnection);
    const int result = dialog->exec();
    if (!dialog)
        return std::nullopt;
    std::optional<ConfigFile> content;
    // The content is copied out while the dialog still exists; it must stay above the delete.
    if (result == QDialog::Accepted)
        content = dialog->getConfigContent();
    delete dialog;
    return content;
}

// ---------------------------------------------------------------------------
// Saving

bool Dezizave::onSaveSettings(const QString &path)
{
    ConfigFile file;
    // The configuration is gathered before the dialog opens. What gets written is the dialog's
    // choice, not this object.
    createCurrentConfig(file);
    file.setFileName(path);
    const std::optional<ConfigFile> chosen = chooseContent(file, KestrinConfigWidget::SAVE_CONTENT);
    if (!chosen)
        return false;
    // A writable copy, because the reason of a failed write is read back from the same object that
    // writeToFile() was called on.
    ConfigFile content = *chosen;
    if (!content.writeToFile(path)) {
        if (logg)
            logg->warning(this, QStringLiteral("Configuration not saved to %1: %2").arg(path, content.errorString()));
        QString text = tr("Can not write file.");
        if (!content.errorString().isEmpty())
            text += QLatin1Char('\n') + content.errorString();
        MessageBoxU::makeCritical(text, tr("Critical"));
        return false;
    }
    if (logg)
        logg->debug(this, QStringLiteral("Configuration saved to %1").arg(path));
    return true;
}

// ---------------------------------------------------------------------------
// Writing a file into the panel

bool Dezizave::lockCheck()
{
    // Without a panel, or without a partition model, no partition can stand in the way and the
    // answer is yes.
    if (isViewingMode())
        return true;
    const PartitionModel *registry = partitionModel();
    if (!registry)
        return true;
    const uint32_t partitions = compatProxy().maxPartitions();
    // Partition 0 is looked at too, unlike in the combo boxes. The second bound protects the cast
    // to uint8_t: id 256 would wrap round and read partition 0 again.
    for (uint32_t id = 0; id < partitions && id <= 0xFF; ++id) {
        const Partition::SPtr partition = registry->partition(uint8_t(id));
        if (!partition)
            continue;
        const e_p_event state = partition->status();
        if (state == P_EVENT_TAKEON || state == P_EVENT_NOT_TAKE) {
            MessageBoxU::makeCritical(tr("Configuration cannot be loaded if there are locked partitions."),
                                      tr("Configuration loading"));
            return false;
        }
    }
    return true;
}

bool Dezizave::hasLoggedInUser102(const ConfigFile &file) const
{
    // A negative number means nobody is logged in; no user of the file may match then, and the
    // caller refuses to replace the users.
    if (currentUser() < 0)
        return false;
    for (const QJsonValue &user : file[kUsers].toArray()) {
        // Read as the user model reads it: a user without an id is user 0.
        const QJsonValue id = user.toObject().value(QStringLiteral("Id"));
        // Compared as doubles so that nothing is cut off: an id of 3.5 does not match user 3. An
        // id stored as a string is not a number and is read as 0.
        if ((id.isDouble() ? id.toDouble() : 0.0) == double(currentUser()))
            return true;
    }
    return false;
}

void Dezizave::onLoadSettings(const QString &path)
{
    // The order is: open, check the whole file, let the user choose the content, check that
    // content against this panel, and only then start writing. Every return before the sequence
    // number is raised leaves the panel unchanged. The first pass runs at once, the later steps
    // run from timers and find out by the sequence number whether they are still wanted.
    ConfigFile file;
    if (!openConfigFile(file, path))
        return;
    const ConfigVersion version = file.getConfigVersion();
    if (version == ConfigVersion::UNKNOWN) {
        richWarning(tr("<p>The selected configuration file has an unknown format and cannot be downloaded.</p>"),
                    tr("Configuration loading"));
        return;
    }
    // A refused file is logged with its reason and the box says so.
    const auto refuse = [this](const QString &reason, const QString &text) {
        if (logg)
            logg->warning(this, QStringLiteral("Configuration file refused: %1").arg(reason));
        MessageBoxU::makeWarning(text.arg(reason), tr("Configuration loading"));
    };
    // The whole file is proven readable before any of it reaches the panel.
    QString fault;
    // The checker puts its own detail into fault, while errorString() holds the file's message;
    // the box shows both, the detail on a second line.
    if (!file.validate(ConfigSectionCheck::check(&fault))) {
        QString reason = file.errorString();
        if (!fault.isEmpty())
            reason += QLatin1Char('\n') + fault;
        refuse(reason, tr("The configuration file contains errors and cannot be loaded into the device. "
                          "Nothing was written.\n%1"));
        return;
    }
    if (isSettingsLoad) {
        MessageBoxU::makeWarning(tr("A configuration is being loaded into the device already."),
                                 tr("Configuration loading"));
        return;
    }

    const std::optional<ConfigFile> chosen = chooseContent(file, KestrinConfigWidget::LOAD_CONTENT);
    if (!chosen)
        return;
    // The checks below and the writing itself use the chosen content, not the file as it was
    // opened.
    const ConfigFile content = *chosen;

    // Every section is proven whole for this panel before anything is
    // written (its limits, the types of its radio devices); the panel's
    // devices the file lacks are deleted only when the user agrees.
    const QString panelFault = panelFaultOf(*this, content, !isViewingMode());
    if (!panelFault.isEmpty()) {
        refuse(panelFault, tr("The configuration file cannot be loaded into this device. Nothing was "
                              "written.\n%1"));
        return;
    }
    // Nothing is deleted from a panel in viewing mode, so the list stays empty and no question is
    // asked; the same goes for a missing partition model.
    if (const QPointer<PartitionModel> registry = partitionModel()) {
        const QList<Sensor::SPtr> deleted = isViewingMode() ? QList<Sensor::SPtr>()
                                                            : devicesDeletedBy(*registry, content);
        if (!deleted.isEmpty()) {
            // A long list is cut so that the box fits the screen.
            constexpr int listed = 10;
            // With 13 devices to delete the box names ten of them and ends with "... and 3 more";
            // the count in the text above the list stays 13.
            QStringList names;
            for (const Sensor::SPtr &device : deleted.mid(0, listed))
                names.append(device->readableName());
            if (deleted.size() > listed)
                names.append(tr("... and %1 more").arg(deleted.size() - listed));
            const QMessageBox::StandardButton answer = MessageBoxU::makeQuestion(
                tr("The device has %1 radio devices that are not in the configuration file:\n%2\n"
                   "Loading the file deletes them from the device. Continue?")
                    .arg(deleted.size())
                    .arg(names.join(QLatin1Char('\n'))),
                tr("Configuration loading"), QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                if (logg)
                    logg->debug(this, QStringLiteral("Configuration not written: deleting devices refused"));
                return;
            }
        }
    }

    // Users are replaced only when the file's whole user list is sound for
    // this panel and keeps the logged-in user (for a 2.0 file also one the
    // panel has listed); otherwise nothing is written at all. The content
    // dialog above was the one question.
    if (!isViewingMode() && content.contains(kUsers)) {
        QString usersFault;
        // The generation is that of the opened file and decides how the list is read. The
        // logged-in user is passed along because a list without that user must not count as sound.
        bool sound = UserModel::checkSection(content[kUsers], version, compatProxy().maxUsers(), currentUser(),
                                             &usersFault);
        // loadSettingsFromFile() tests the same condition and ends with Failed, but by then other
        // sections may already be in the panel. Here nothing has been written yet.
        if (sound && version != ConfigVersion::V102
            && !(userModel() && currentUser() >= 0 && userModel()->user(uchar(currentUser())))) {
            sound = false;
            usersFault = QStringLiteral("the logged-in user is not among the panel's users");
        }
        if (!sound) {
            qDebug() << "Configuration loading";
            if (logg)
                logg->warning(this, QStringLiteral("Configuration not written: %1").arg(usersFault));
            MessageBoxU::makeWarning(tr("The configuration cannot be loaded: the users of the file are not valid "
                                        "for this device or the logged-in user is missing from them. Nothing was "
                                        "written into the device."),
                                     tr("Configuration loading"));
            return;
        }
    }

    // The number marks this writing. If it is 5 and the writing fails, the counter goes to 6, and
    // a timer step still holding 5 returns without doing anything.
    const quint64 sequence = ++m_loadSequence;
    isSettingsLoad = true;
    m_sectionsSent.clear();
    emit writingFileStarted();
    if (!waitForm)
        waitForm = new WaitForm();
    // The form must be visible before the first pass: finishLoadingFromFile() takes a hidden form
    // as the sign that the writing has ended and does not restart the panel.
    waitForm->show();
    QCoreApplication::processEvents();
    if (logg)
        logg->trace(this, QStringLiteral("Writing settings"));

    const FirstPass pass = loadSettingsFromFile(content);
    // Events ran during the first pass, so the writing may have been cut or abandoned meanwhile.
    // Whoever raised the number has already cleaned up, and a second message here would be wrong.
    if (sequence != m_loadSequence)
        return;
    switch (pass) {
    case FirstPass::Failed:
        failLoading(tr("the logged-in user is missing from the users."));
        return;
    // With nothing left for a later step there is no reason to wait for the timers; the panel is
    // restarted as soon as the link has sent everything.
    case FirstPass::Complete:
        finishLoadingFromFile();
        return;
    case FirstPass::Deferred:
        break;
    }

    // Both timers start now, so for a 1.02 file the users go out at 1000 ms and the tail at 2000
    // ms, one second after them. If the users step fails, failLoading() raises the number and the
    // tail does nothing.
    if (version == ConfigVersion::V102) {
        m_timers->singleShot(usersStepDelayMs, this, [this, sequence, content] {
            if (sequence != m_loadSequence)
                return;
            if (!loadUsersFromFile(content))
                failLoading(tr("the logged-in user is missing from the users of the file."));
        });
    }
    // The content is captured by value, since this function has long returned when the step runs.
    m_timers->singleShot(tailStepDelayMs, this, [this, sequence, content] {
        if (sequence != m_loadSequence)
            return;
        // Checked again here because this part may run much later than the timer, when the user
        // model reports that it has finished.
        const auto tail = [this, sequence, content](bool usersWritten) {
            if (sequence != m_loadSequence)
                return;
            if (!usersWritten) {
                failLoading(tr("the device refused a user of the file."));
                return;
            }
            if (!loadTailFromFile(content)) {
                failLoading(tr("the keys, directions or Ethernet settings could not be written."));
                return;
            }
            finishLoadingFromFile();
        };
        // The keys and the rest follow the users once all of them are
        // written.
        UserModel *users = userModel();
        if (users && users->isPopulating()) {
            // The connection is kept in shared memory so that the slot can cut it on its first
            // call. Otherwise the next time the users are written, the tail of this file would run
            // again.
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = connect(users, &UserModel::populateFinished, this, [once, tail](bool complete) {
                QObject::disconnect(*once);
                tail(complete);
            });
        } else
            tail(true);
    });
}

Dezizave::FirstPass Dezizave::loadSettingsFromFile(const ConfigFile &file)
{
    // Lowered for the time of the pass; both ways out of this function raise it again.
    loaderFinished = false;
    // The object record the panel sends back while the file is written must
    // not overwrite what the file holds.
    const QPointer<ObjectSettings> objectSettings = m_objectSettings;
    Protocol *p = protocol();
    // disconnect() tells whether the connection was there. Only then is it restored, so that a
    // record is not delivered to an object that was not listening before.
    const bool detached = p && objectSettings
                          && QObject::disconnect(p, &Protocol::objectData, objectSettings,
                                                 &ObjectSettings::objectDataReceived);
    // The protocol and the object settings are looked up anew, because either may have gone while
    // events ran between the sections.
    const auto reattach = [&] {
        if (detached && protocol() && objectSettings)
            connect(protocol(), &Protocol::objectData, objectSettings.data(), &ObjectSettings::objectDataReceived);
    };

    const ConfigVersion version = file.getConfigVersion();
    bool deferred = false;
    for (const Section &section : sectionsOf(settingsMap)) {
        const QString &key = section.key;
        if (!file.contains(key))
            continue;
        // Users of a 1.02 file wait for their own step, and the keys, directions and Ethernet of a
        // 2.0 file wait for the tail. Deferring a single section is enough to make the pass end as
        // Deferred.
        if ((version == ConfigVersion::V102 && key == kUsers)
            || (version == ConfigVersion::V200 && deferredToTail(key))) {
            deferred = true;
            continue;
        }
        if (!section.alive())
            continue;
        if (key == kUsers && !isViewingMode()) {
            const QPointer<UserModel> users = userModel();
            // Replacing the users without the logged-in one would take away the user this session
            // works as, so the pass stops before the list is touched. Sections earlier in the key
            // order have been sent by then.
            if (!users || currentUser() < 0 || !users->user(uchar(currentUser()))) {
                qDebug() << "Configuration loading";
                reattach();
                loaderFinished = true;
                return FirstPass::Failed;
            }
            // The set returned by the replacement goes straight into populate(), so the two calls
            // belong together and in this order.
            const QSet<int> absent = users->replaceFromJSON(file[key], version);
            users->populate(absent);
            noteSectionSent(key);
            // Set even when the file has no keys, directions or Ethernet section. The sending of
            // users goes on after this function returns, and only the tail step waits for its end;
            // with Complete the panel could be restarted in the middle of it.
            deferred = true;
            continue;
        }
        // In viewing mode the users take this way too: they are just read into the model, without
        // populate() and without a logged-in user.
        section.object->fromJSON(file[key], version);
        noteSectionSent(key);
    }
    reattach();

    // In a file later than 1.02 the devices, loops and outputs are sections of their own, read by
    // the partition model and not by an object of the map. They follow after the map's sections.
    if (version != ConfigVersion::V102 && partitionModel()) {
        const QPointer<PartitionModel> registry = partitionModel();
        if (file.contains(kSensors)) {
            const QJsonValue sensors = file[kSensors];
            // The delay is settled before the devices are read: one device in energy-saving mode
            // is enough to ask for the minimum, and a file without such a device resets it.
            if (registry->hasEnergySaveMode(sensors))
                setMinimumTakeDelay();
            else
                resetMinimumTakeDelay();
            QCoreApplication::processEvents();
            // The events just processed may have removed the model, so the guarded pointer is
            // tested again here and before the loops and outputs.
            if (registry) {
                registry->sensorsFromJSON(sensors);
                noteSectionSent(kSensors);
            }
        }
        if (registry && file.contains(kLoop)) {
            registry->loopFromJSON(file[kLoop]);
            noteSectionSent(kLoop);
        }
        if (registry && file.contains(kOutput)) {
            registry->outputFromJSON(file[kOutput]);
            noteSectionSent(kOutput);
        }
    }
    loaderFinished = true;
    return deferred ? FirstPass::Deferred : FirstPass::Complete;
}

bool Dezizave::loadUsersFromFile(const ConfigFile &file)
{
    // Nothing to write counts as success: a content without users must not stop the whole loading.
    // The same holds when the user model is missing.
    if (!file.contains(kUsers) || !settingsMap.contains(kUsers))
        return true;
    const QPointer<UserModel> users = userModel();
    if (!users)
        return true;
    // Replacing deletes the panel users the file lacks: only when the file
    // keeps the logged-in user.
    if (!isViewingMode() && !hasLoggedInUser102(file)) {
        qDebug() << "Configuration loading";
        return false;
    }
    const QPointer<IButtonModel> keys = ibuttonModel();
    if (isViewingMode()) {
        users->fromJSON(file[kUsers], file.getConfigVersion());
        return true;
    }
    // The whole list is sound for this panel.
    if (!UserModel::checkSection(file[kUsers], file.getConfigVersion(), compatProxy().maxUsers(), currentUser(),
                                 nullptr)) {
        qDebug() << "Configuration loading";
        return false;
    }
    // The keys are cleared only after both checks have passed, so a refused list leaves them in
    // place. The tail step writes the file's keys once the users are done.
    if (keys)
        keys->clear();
    if (!users)
        return true;
    const QSet<int> absent = users->replaceFromJSON(file[kUsers], file.getConfigVersion());
    // True from this function means that sending the users has begun. Whether the panel took them
    // is told later by populateFinished, which the tail step waits for.
    users->populate(absent);
    noteSectionSent(kUsers);
    return true;
}

bool Dezizave::loadTailFromFile(const ConfigFile &file)
{
    const ConfigVersion version = file.getConfigVersion();
    // A refused section does not end the loop: the remaining ones are still written and the result
    // turns false at the end. onLoadSettings() then stops without a restart, while
    // showConfiguration() merely logs it.
    bool written = true;
    for (const Section &section : sectionsOf(settingsMap)) {
        const QString &key = section.key;
        if (!deferredToTail(key) || !file.contains(key) || !section.alive())
            continue;
        // A panel without directions saves an empty list: nothing to write.
        if (key == kDirections && file[key].isArray() && file[key].toArray().isEmpty())
            continue;
        // The old keys go first, so that only those of the file remain. Clearing may let the
        // section's object disappear, hence the second look at it.
        if (key == kIButton) {
            const QPointer<IButtonModel> keys = ibuttonModel();
            if (keys)
                keys->clear();
            if (!section.alive())
                continue;
        }
        if (!section.object->fromJSON(file[key], version)) {
            if (logg)
                logg->warning(this, QStringLiteral("Section %1 not written").arg(key));
            written = false;
        }
        noteSectionSent(key);
    }
    return written;
}

void Dezizave::finishLoadingFromFile()
{
    // failLoading() and stopLoadingCut() hide the wait form, which is how an ended writing is
    // recognised here. The form is therefore more than decoration: hiding it elsewhere during a
    // writing also prevents the restart.
    if (!waitForm || !waitForm->isVisible()) {
        // A failed step or a failed automatic login ended the writing: the
        // panel is not restarted under it.
        isSettingsLoad = false;
        if (logg)
            logg->debug(this, QStringLiteral("Writing settings ended without a restart"));
        return;
    }
    if (!m_interface || !m_interface->isOpen()) {
        // The panel went meanwhile: there is nothing to restart.
        stopLoadingCut(tr("the device was disconnected."));
        return;
    }
    // The time is taken once, so the limit covers the whole drain and not a single round. Started
    // at 1000 ms on the coordinator's clock, the loop gives up at the first look from 31000 ms on,
    // looking about every 10 ms.
    const qint64 start = m_timers->nowMs();
    const quint64 sequence = m_loadSequence;
    // waiting() runs events in each round, and the link object may go with them, so its pointer is
    // tested every time.
    while (m_interface && m_interface->isWriterBusy()) {
        if (m_timers->nowMs() - start >= kWriterDrainLimitMs) {
            failLoading(tr("the device did not take all settings in time."));
            return;
        }
        if (!waiting(writerPollMs)) {
            // The panel went: there is nothing left to restart.
            stopLoadingCut(tr("the device was disconnected."));
            return;
        }
        // The panel cut the writing meanwhile (it ended the session): it is
        // not restarted under a partial configuration.
        if (sequence != m_loadSequence)
            return;
    }
    // Lowered before the restart, because the restart itself takes the link down. With the flag
    // still up, stopLoadingCut() would report that expected loss as a cut writing.
    isSettingsLoad = false;
    if (logg)
        logg->trace(this, QStringLiteral("Writing settings done. Restarting"));
    qDebug() << "Writing settings done. Restarting";
    // Waits until the link reports the command as transmitted, or until the wait ends otherwise;
    // the form is hidden in either case. The pointers are tested since events run meanwhile.
    execSynchronously([this] {
        if (Protocol *p = protocol())
            p->reboot();
    });
    if (waitForm)
        waitForm->hide();
}

void Dezizave::failLoading(const QString &reason)
{
    // Raised before the signal and the box, during which events may run: a pending users or tail
    // step must find its number outdated by then.
    ++m_loadSequence;
    isSettingsLoad = false;
    if (waitForm)
        waitForm->hide();
    if (logg)
        logg->warning(this, QStringLiteral("Writing settings stopped: %1").arg(reason));
    // The panel stays logged in: the window works with it again.
    if (m_ready && !isViewingMode())
        emit panelWorkResumed();
    MessageBoxU::makeWarning(tr("Loading the configuration stopped: %1\nThe device was not restarted; its "
                                "settings may be incomplete.")
                                 .arg(reason),
                             tr("Configuration loading"));
    emit reloadConfigFile();
}

void Dezizave::noteSectionSent(const QString &key)
{
    // The same passes also show a viewed file, and there nothing is sent, so nothing is noted. A
    // section sent twice, such as the keys of a 1.02 file, keeps its first place in the list.
    if (isSettingsLoad && !isViewingMode() && !m_sectionsSent.contains(key))
        m_sectionsSent.append(key);
}

void Dezizave::stopLoadingCut(const QString &cause)
{
    // The flag makes the message appear once: the first call lowers it, and a second notice of the
    // same loss returns here.
    if (!isSettingsLoad)
        return;
    ++m_loadSequence;
    isSettingsLoad = false;
    if (waitForm)
        waitForm->hide();
    // The text is built now and captured by value, because the next writing clears the list and
    // may start before the box is shown.
    const QString sent = m_sectionsSent.isEmpty() ? tr("none") : m_sectionsSent.join(QStringLiteral(", "));
    if (logg)
        logg->warning(this, QStringLiteral("Writing settings cut: %1 Sections sent: %2").arg(cause, sent));
    // Told once the handling of the loss is over, not inside it.
    m_timers->singleShot(0, this, [cause, sent] {
        MessageBoxU::makeWarning(tr("Loading the configuration stopped: %1\nThe file was only partly written; the "
                                    "device was not restarted and its settings may be incomplete.\nSections sent "
                                    "to the device (the last one may be incomplete): %2")
                                     .arg(cause, sent),
                                 tr("Configuration loading"));
    });
}

// ---------------------------------------------------------------------------
// Viewing mode

QUrl Dezizave::downloadPage()
{
    // Strict mode marks a malformed address as invalid instead of repairing it. The default is
    // used as well for an address without a host and for another scheme, such as file.
    const QUrl page(applicationSettings().value(DownloadPageKey, DefaultDownloadPage).toString(), QUrl::StrictMode);
    const QString scheme = page.scheme().toLower();
    if (!page.isValid() || page.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        if (logg)
            logg->warning(nullptr, QStringLiteral("Setting %1 is not an http or https address; the default is used")
                                       .arg(DownloadPageKey));
        return QUrl(DefaultDownloadPage);
    }
    return page;
}

void Dezizave::richWarning(const QString &text, const QString &title)
{
    // The main window is the parent and may take the box with it while exec() runs its event loop.
    // The guarded pointer is null then, and deleting null does nothing.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, mainWindow,
                                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // The text is read as HTML, so callers must escape whatever they insert, as
    // warnOutdatedFormat() does.
    box->setTextFormat(Qt::RichText);
    box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    addMessageBox(box);
    box->exec();
    delete box;
}

void Dezizave::warnOutdatedFormat()
{
    // Both values go in with one arg() call: an encoded address may contain "%2", as in "%2F", and
    // a second separate call would put the link text there. Escaping turns "&" into "&amp;" and
    // keeps a quote from ending the attribute.
    const QString link = QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(downloadPage().toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                  tr("Download.").toHtmlEscaped());
    richWarning(tr("<p>The selected configuration file has an outdated format and cannot be opened. To view the "
                   "configuration from this file, install the configurator version 1.03.4167.</p>")
                    + tr("<p>Configurator version 1.03.4167: ") + link + QStringLiteral("</p>"),
                tr("Configuration loading"));
}

void Dezizave::viewConfigFile(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (paths.size() > 1) {
        int first = 0;
        // The first file takes this window unless a panel is in use here. Three files thus give
        // this window and two new instances, or three new instances while a panel is logged in.
        if (isViewingMode() || !m_ready) {
            initViewingMode(paths.first());
            first = 1;
        }
        for (int i = first; i < paths.size(); ++i)
            ctreateNewProcess(paths.at(i));
        return;
    }

    const QString &path = paths.first();
    ConfigFile file;
    // Checked before the question, so that the user is not asked to give up the panel for a file
    // that cannot be shown.
    if (!openConfigFile(file, path) || !checkViewedGeneration(file))
        return;
    // The flag is also up while a file is being viewed, since showConfiguration() raises it; the
    // question comes then too.
    if (m_ready) {
        MessageDialog question;
        question.setTitle(tr("Viewing cofiguration file"));
        question.setText(tr("Do you want to continue in this window and disconnect from the device?"));
        question.addButton(tr("In the current window"));
        question.addButton(tr("In a new window"));
        question.addButton(tr("Cancel"));
        addMessageBox(&question);
        // The numbers follow the order in which the buttons were added, so the two must be changed
        // together. Cancel, and whatever else ends the dialog, falls to the default.
        switch (question.exec()) {
        case 0:
            initViewingMode(path);
            break;
        case 1:
            ctreateNewProcess(path);
            break;
        default:
            // In viewing mode configFile is the file on screen, which edits are written into, so a
            // cancelled question must not clear it.
            if (!isViewingMode())
                configFile.clear();
            break;
        }
        return;
    }
    if (setConfigFilePath(path)) {
        // The viewing flag goes up before the configuration is shown: the loading passes look at
        // it to read the sections without sending them to a panel.
        m_session->setViewingMode(true);
        showConfiguration();
    }
}

void Dezizave::initViewingMode(const QString &path)
{
    // A file that cannot be opened returns here, before anything is taken down, and the work with
    // the panel goes on.
    if (!setConfigFilePath(path))
        return;
    // A file being written into the panel is left where it is: its later
    // steps must not reach the viewed file's settings objects.
    if (isSettingsLoad) {
        ++m_loadSequence;
        isSettingsLoad = false;
        if (waitForm)
            waitForm->hide();
        if (logg)
            logg->warning(this, QStringLiteral("Writing settings abandoned for viewing a file"));
    }
    // The link is locked and the window told before the components are deleted, and m_ready is
    // lowered before anything is built again. The viewing flag follows after onInitOvermid() and
    // has to be up when showConfiguration() runs its passes.
    if (m_interface)
        m_interface->toLockState();
    if (mainWindow)
        mainWindow->onDisconnect();
    deleteComponents();
    m_ready = false;
    onInitOvermid();
    m_session->setViewingMode(true);
    showConfiguration();
}

void Dezizave::showConfiguration()
{
    const QJsonObject content = configFile.getAllConfig();
    const int execution = content.value(QStringLiteral("Execution")).toInt(0);
    // A file without these two values, or with values that are not whole numbers, is shown as type
    // 0 and modification 0. The type is set before initSettings(), since the compatibility proxy
    // also gives limits such as the number of partitions.
    const int modification = content.value(QStringLiteral("Modification")).toInt(0);
    // Version 1.0 for firmware and software (major in the high byte).
    m_session->compatProxy().setType(KestrinIsp(execution), modification, 256, 256);
    emit setKestrinType();
    initSettings(true);
    emit endInitSettings();

    // A copy, because events run while the sections are read and an edit may write into configFile
    // meanwhile; both passes and the check of refused values must see the same content.
    const ConfigFile file = configFile;
    const FirstPass pass = loadSettingsFromFile(file);
    if (pass == FirstPass::Failed) {
        if (logg)
            logg->warning(this, QStringLiteral("Configuration file not shown"));
        return;
    }
    // A file without sections for the tail step is shown all the same.
    if (pass == FirstPass::Deferred && !loadTailFromFile(file) && logg)
        logg->warning(this, QStringLiteral("Configuration file shown without some of its sections"));
    // Values that writing the file into a panel refuses are shown as read,
    // but the user is told which sections hold them and why (partitions
    // and devices with a fault are not shown at all).
    const QStringList refused = refusedValues(file);
    if (!refused.isEmpty()) {
        if (logg)
            logg->warning(this, QStringLiteral("Viewed file holds refused values: %1").arg(refused.join(QStringLiteral("; "))));
        MessageBoxU::makeWarning(tr("These sections of the configuration file hold values that File > Load "
                                    "settings refuses; the file cannot be loaded into a device as it is:\n%1")
                                     .arg(refused.join(QLatin1Char('\n'))),
                                 tr("Configuration loading"));
    }
    // Connection and login are announced without a panel, so that their receivers open the pages
    // as after a real login. m_ready is raised before ready(), so a slot that asks for it finds it
    // set.
    emit connected();
    emit loginSuccessful();
    m_ready = true;
    emit ready();
    setLockSettings(false);
    emit configurationShown();
}

void Dezizave::setProcessStarter(ProcessStarter starter)
{
    // An empty function brings the default back, because ctreateNewProcess() tests the starter
    // before calling it and otherwise uses QProcess.
    m_processStarter = std::move(starter);
}

QString Dezizave::programFile()
{
    return QCoreApplication::applicationFilePath();
}

void Dezizave::ctreateNewProcess(const QString &path)
{
    const QString program = programFile();
    // Absolute, so that the new instance can never take it for an option.
    const QStringList arguments{QFileInfo(path).absoluteFilePath()};
    const bool started =
        m_processStarter ? m_processStarter(program, arguments) : QProcess::startDetached(program, arguments);
    if (started) {
        if (logg)
            logg->debug(this, QStringLiteral("New instance started for %1").arg(arguments.first()));
        return;
    }
    if (logg)
        logg->warning(this, QStringLiteral("New instance not started: %1 %2").arg(program, arguments.first()));
    MessageBoxU::makeWarning(tr("A new window for the file could not be started:\n%1").arg(arguments.first()),
                             tr("Warning"));
}
