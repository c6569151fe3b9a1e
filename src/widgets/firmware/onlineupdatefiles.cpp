// The update page: firmware files opened from disk or downloaded from the
// update server, and how they are offered to the master and device rows.

#include "onlineupdatewidget.h"

#include "coordinatorcore.h"
#include "downloadfiles.h"
#include "firmwarelib.h"
#include "firmwarerules.h"
#include "logger.h"
#include "messageboxu.h"
#include "names.h"
#include "networkmanager.h"
#include "onlineupdatesetup.h"
#include "partitionmodel.h"
#include "devicetypenames.h"
#include "timersource.h"
#include "xova.h"
#include "xova_exception.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

// These are keys in the stored settings; renaming one loses the value saved under the old name.
const QString kLastFirmwarePath = QStringLiteral("lastFirmwarePath");
const QString kDownloadedPath = QStringLiteral("downloadedPath");

// Compares the last five characters regardless of case, so "a.xova" and "A.Xova" both pass. A
// shorter path is compared whole and fails.
bool hasXovaSuffix(const QString &path)
{
    return path.right(5).toUpper() == QLatin1String(".XOVA");
}

// Gives the major and minor part as text, such as "5.12". The server query and the messages to the
// user share this form.
QString versionText(const QVersionNumber &version)
{
    return QStringLiteral("%1.%2").arg(FirmwareRules::versionMajor(version)).arg(FirmwareRules::versionMinor(version));
}

} // namespace

// ---------------------------------------------------------------------------
// Opening files

void OnlineUpdateWidget::rememberSource(const QList<std::shared_ptr<XOVA>> &containers, const QString &path)
{
    // The key is the container's address, so an entry has meaning only while that container lives.
    // All containers read from one file get the same name, without its folder.
    for (const std::shared_ptr<XOVA> &container : containers)
        m_sourceFiles.insert(container.get(), QFileInfo(path).fileName());
}

// Names a container for messages: by its file if that was remembered, otherwise by its version
// line, so that the message is not left without a subject.
QString OnlineUpdateWidget::sourceName(const std::shared_ptr<XOVA> &container) const
{
    const QString name = m_sourceFiles.value(container.get());
    return name.isEmpty() ? versionLine(container) : name;
}

// Reads the chosen files and offers their firmware to the rows. Cancelling the dialog keeps the
// present offer; any selection replaces it, even if no file proves readable.
void OnlineUpdateWidget::openFile()
{
    enableButtons(false);
    const QStringList files = m_openFilesDialog(this, tr("Please, select firmware file"),
                                                NetworkManager::applicationSettings().value(kLastFirmwarePath).toString(),
                                                QStringLiteral("*.xova"));
    if (!files.isEmpty()) {
        // A new offer replaces one kept from a cut update.
        m_cut.reset();
        clearFirmwares();
        // With several files chosen, the first one's path is where the dialog starts next time.
        NetworkManager::applicationSettings().setValue(kLastFirmwarePath, QFileInfo(files.first()).absoluteFilePath());
        lblStatus->setText(tr("File loading..."));
        // Reading blocks the event loop, so the new status text is painted now. Other waiting
        // events run here too, which is why the buttons are switched off at the start.
        QCoreApplication::processEvents();
        QList<std::shared_ptr<XOVA>> containers;
        QStringList emptyFiles;
        for (const QString &path : files) {
            // The dialog's filter does not bind the result, so other files are passed over without
            // a message.
            if (!hasXovaSuffix(path))
                continue;
            try {
                // One file can hold several containers, so each read yields a list. An empty list
                // is not an error here, and its file name is kept for a notice after the loop.
                const QList<std::shared_ptr<XOVA>> read = Firmware::loadMultiXOVA(path, false);
                if (read.isEmpty())
                    emptyFiles << QFileInfo(path).fileName();
                rememberSource(read, path);
                containers.append(read);
            } catch (const xova_exception &e) {
                MessageBoxU::makeCritical(tr("%1:\n%2").arg(QFileInfo(path).fileName(), e.whatHappened()),
                                          tr("Failed to read xova file"));
                // An unreadable file ends the loop, but what was read before it is still offered:
                // of A, a broken B and C, the firmware of A appears and C is not opened.
                break;
            } catch (const std::exception &e) {
                MessageBoxU::makeCritical(tr("%1:\n%2").arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(e.what())),
                                          tr("Failed to read xova file"));
                break;
            }
        }
        pbOnlyCompatible->setEnabled(true);
        pbSelectAll->setEnabled(true);
        pbDeselectAll->setEnabled(true);
        pbOnlyDeprecated->setEnabled(true);
        // The status line first: the refusals of the offer follow it.
        updateStatusLabel(tr("%1 firmwares loaded from file").arg(containers.size()));
        for (const QString &name : qAsConst(emptyFiles))
            Notify(tr("%1: the file holds no firmware").arg(name));
        // Kept so that the current offer is still known after the rows have been filled.
        m_offer = containers;
        addFirmwareTitles(containers);
    }
    // Reached on cancel as well, to undo the disabling at the top.
    resetButtons();
}

// ---------------------------------------------------------------------------
// The update server

QJsonDocument OnlineUpdateWidget::makeRequset() const
{
    // The body has the form {"firmwares": [{"type", "hardware", "firmware"}]}, with one entry per
    // device and equal devices not merged. Without a coordinator or partition model the list is
    // sent empty.
    QJsonArray firmwares;
    PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (model) {
        for (const Sensor::SPtr &sensor : model->getSensorList()) {
            const QString name = Names::eng(sensor->type());
            // A device whose type has no valid name is left out of the query.
            if (name == Names::invalidType())
                continue;
            QJsonObject entry;
            entry.insert(QStringLiteral("type"), name);
            entry.insert(QStringLiteral("hardware"), versionText(sensor->hwVersion()));
            entry.insert(QStringLiteral("firmware"), versionText(sensor->fwVersion()));
            firmwares.append(entry);
        }
    }
    QJsonObject body;
    body.insert(QStringLiteral("firmwares"), firmwares);
    return QJsonDocument(body);
}

// Starts a query. Its answer arrives in onJsonReceived(), which requests the files;
// onXovaReceived() stores and reads each one, and onDownloadFinished() calls for showDownloads()
// after the last.
void OnlineUpdateWidget::checkUpdates()
{
    enableButtons(false);
    teNotify->clear();
    Notify(network->setupProxy() ? QStringLiteral("Proxy ON") : QStringLiteral("No proxy"));
    const QString server = NetworkManager::applicationSettings().value(NetworkManager::ServerKey).toString();
    // Each query gets a new number, passed along with its downloads. Files of an earlier query
    // that finish late carry the old number and are not counted.
    ++m_queryGeneration;
    m_downloadsArrived = 0;
    m_downloadProblems.clear();
    pendingDownloadCounter = 0;
    // Only the files of this query's answer are offered and counted.
    downloads.clear();
    // The flag is true only if the request was really started, and it is what lets
    // onJsonReceived() accept a list.
    m_queryPending = network->post(server + QStringLiteral("/api/firmwares"), makeRequset());
    if (m_queryPending) {
        // The earlier offer is given up only now that a request is running; if it could not start,
        // the rows keep what they had.
        m_cut.reset();
        clearFirmwares();
        lblStatus->setText(tr("Waiting for the update server's answer..."));
    } else {
        lblStatus->setText(tr("Reply not running"));
    }
    Notify(lblStatus->text());
}

void OnlineUpdateWidget::onJsonReceived(const QJsonArray &array)
{
    // Only the query's own answer lists files; a list that comes back for a
    // download would start downloads of its own.
    if (!m_queryPending) {
        if (logg)
            logg->warning(this, QStringLiteral("A file list arrived without a query; ignored"));
        return;
    }
    // Cleared before the list is worked through, so one query accepts one list.
    m_queryPending = false;
    teNotify->clear();
    lblStatus->setText(tr("%1 firmwares found in online").arg(array.size()));
    Notify(lblStatus->text());
    const QString server = NetworkManager::applicationSettings().value(NetworkManager::ServerKey).toString();
    // requested counts the downloads asked for, while entry counts every element from 1, so that a
    // message can name the place in the answer.
    int requested = 0;
    int entry = 0;
    for (const QJsonValue &value : array) {
        ++entry;
        const QJsonValue path = value.toObject().value(QStringLiteral("url"));
        // toObject() on something that is not an object gives an empty one, so reading "url" above
        // is harmless for any element and the tests follow here.
        if (!value.isObject() || !path.isString() || path.toString().isEmpty()) {
            reportDownloadProblem(tr("Entry %1 of the server's answer names no firmware file; it is skipped").arg(entry));
            continue;
        }
        // Checked after the entry has proved valid, so skipped entries do not use up the limit.
        // The notice appears only if a further usable entry exists.
        if (requested == maxFilesPerQuery) {
            Notify(tr("The server listed more than %1 files; the rest are not downloaded").arg(maxFilesPerQuery));
            break;
        }
        const QJsonObject element = value.toObject();
        const QString url = server + QLatin1Char('/') + path.toString();
        qDebug().noquote() << "GET host=" << url;
        // Counted before the request is made, because one that does not run is also reported as
        // finished and has to be part of the total.
        ++requested;
        if (!network->get(url, m_queryGeneration)) {
            Notify(tr("Reply not running"));
            continue;
        }
        // Three of the server's type names are replaced by the names this program shows; any other
        // name is listed as it came.
        QString type = element.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("Quella-MANUVO"))
            type = DeviceTypeNames[3];
        else if (type == QLatin1String("Quella-SMERKA"))
            type = DeviceTypeNames[5];
        else if (type == QLatin1String("Quella-PRANTO"))
            type = DeviceTypeNames[18];
        // Splits a time such as YYYY-MM-DDThh:mm at the T into YYYY.MM.DD and hh:mm. Without a T,
        // value(1) gives an empty string instead of reading past the list.
        const QStringList time = element.value(QStringLiteral("time")).toString().split(QLatin1Char('T'));
        // The title rests on the server's description alone; showDownloads() clears it and lists
        // what the files really hold. Passing all texts in one arg() call keeps a percent sign in
        // the server's text from being taken as a placeholder.
        addTitle(tr("%1: hw: %2, fw: %3 (%4 %5)")
                     .arg(type, element.value(QStringLiteral("hardware")).toString(),
                          element.value(QStringLiteral("firmware")).toString(),
                          time.value(0).replace(QLatin1Char('-'), QLatin1Char('.')), time.value(1)));
    }
    // Every request, running or not, finishes once: that is what is counted.
    pendingDownloadCounter = requested;
    if (requested > 0)
        lblStatus->setText(tr("Downloading firmware files: %1 of %2 received").arg(0).arg(requested));
    else if (logg)
        logg->warning(this, QStringLiteral("The file list named no file"));
}

// Gives the folder for downloads; a set m_downloadBase takes precedence over the system's download
// location. An empty result means there is no such place, and the caller must check for it.
QString OnlineUpdateWidget::downloadFolder() const
{
    const QString base = m_downloadBase.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                                  : m_downloadBase;
    return base.isEmpty() ? QString() : base + QStringLiteral("/XOVA");
}

// Stores one downloaded file and reads its firmware back from disk. A failure concerns this file
// alone: the others still arrive, and the finished count is kept elsewhere.
void OnlineUpdateWidget::onXovaReceived(const QString &name, const QByteArray &data)
{
    const QString folder = downloadFolder();
    if (folder.isEmpty()) {
        MessageBoxU::makeWarning(tr("The folder for downloading XOVA files was not found"), tr("Downloading warning"));
        return;
    }
    QDir().mkpath(folder);
    QSettings settings = NetworkManager::applicationSettings();
    settings.setValue(kDownloadedPath, QFileInfo(folder).absoluteFilePath());
    // Writes the settings out at once instead of leaving it to a later moment.
    settings.sync();

    // The name comes from the server, so it is reduced to a plain file name before it becomes part
    // of a path. An empty result means that nothing usable was left.
    const QString plain = DownloadFiles::plainFileName(name);
    if (plain.isEmpty()) {
        reportDownloadProblem(tr("The server named a file \"%1\" that cannot be stored; it is dropped").arg(name.left(80)));
        return;
    }
    const QString path = DownloadFiles::freePath(folder, plain);
    QFile file(path);
    // NewOnly makes opening fail if the file exists, so a file that appears after freePath() has
    // chosen the name is not overwritten.
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        MessageBoxU::makeWarning(tr("Failed to open file"), tr("File writting"));
        return;
    }
    // Noted as soon as the file exists, before writing, so a partly written one is on the list
    // too.
    m_createdFiles.append(path);
    // write() returns the number of bytes taken, or -1 on error, so a short write shows as a
    // difference. Closing comes before the reading below, which opens the file by its path.
    const bool written = file.write(data) == data.size();
    file.close();
    if (!written) {
        reportDownloadProblem(tr("%1: the file could not be written completely").arg(QFileInfo(path).fileName()));
        return;
    }
    Notify(tr("File downloaded"));
    // Files of another kind stay in the folder but are not read.
    if (!hasXovaSuffix(path))
        return;
    try {
        const QList<std::shared_ptr<XOVA>> read = Firmware::loadMultiXOVA(path, false);
        if (read.isEmpty())
            reportDownloadProblem(tr("%1: the file holds no firmware").arg(QFileInfo(path).fileName()));
        rememberSource(read, path);
        // Only collected here; the rows see nothing until showDownloads() offers all files of the
        // query together.
        downloads.append(read);
    } catch (const xova_exception &e) {
        lblStatus->setText(tr("%1: %2").arg(QFileInfo(path).fileName(), e.whatHappened()));
        reportDownloadProblem(lblStatus->text());
    } catch (const std::exception &e) {
        lblStatus->setText(tr("%1: %2").arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(e.what())));
        reportDownloadProblem(lblStatus->text());
    }
}

// Logs a problem at once and also keeps it, so that showDownloads() can list it again beside the
// final result.
void OnlineUpdateWidget::reportDownloadProblem(const QString &text)
{
    Notify(text);
    m_downloadProblems.append(text);
}

void OnlineUpdateWidget::onDownloadFinished(int tag)
{
    // A download of an earlier query ends here: with the generation at 3, tag 2 is ignored.
    if (tag != m_queryGeneration)
        return;
    ++m_downloadsArrived;
    // The last file makes both counts equal, for example 3 and 3. The queued call lets the handler
    // that reported it return first, because showDownloads() rebuilds the lists and processes
    // events.
    if (m_downloadsArrived == pendingDownloadCounter)
        QMetaObject::invokeMethod(this, &OnlineUpdateWidget::showDownloads, Qt::QueuedConnection);
    else
        lblStatus->setText(
            tr("Downloading firmware files: %1 of %2 received").arg(m_downloadsArrived).arg(pendingDownloadCounter));
}

void OnlineUpdateWidget::showDownloads()
{
    enableButtons(false);
    // Removes the titles made from the server's list before those of the files actually read take
    // their place.
    clearFirmwares();
    lblStatus->setText(tr("File loading..."));
    QCoreApplication::processEvents();
    // As when opening files, the count comes first, so that problems and refusals follow it in the
    // log.
    updateStatusLabel(tr("%1 firmwares downloaded from online service").arg(downloads.size()));
    // What went wrong with the files of the query stays in the log.
    for (const QString &problem : qAsConst(m_downloadProblems))
        Notify(problem);
    m_downloadProblems.clear();
    m_cut.reset();
    // From here a downloaded offer is treated like one opened from disk.
    m_offer = downloads;
    addFirmwareTitles(downloads);
    resetButtons();
}

// A silent reply leaves status line and log untouched, but the buttons are released either way.
void OnlineUpdateWidget::onReplyReceived(bool silent)
{
    if (!silent) {
        lblStatus->setText(tr("Reply recieved"));
        Notify(lblStatus->text());
    }
    pbCheck->setEnabled(true);
    pbOnlineCheckSetup->setEnabled(true);
    pbOpen->setEnabled(true);
}

// Shows a failed connection, with tls choosing the wording, and releases the buttons so that the
// user can try again or open a file instead.
void OnlineUpdateWidget::onErrorReceived(const QString &errorString, bool tls)
{
    lblStatus->setText(tls ? tr("SSL error: %1").arg(errorString) : tr("Network error: %1").arg(errorString));
    Notify(lblStatus->text());
    pbCheck->setEnabled(true);
    pbOnlineCheckSetup->setEnabled(true);
    pbOpen->setEnabled(true);
}

void OnlineUpdateWidget::onParsingError(int code)
{
    // The answer could not be used, so the query is over; a list arriving after this is ignored
    // until a new query starts.
    m_queryPending = false;
    QString text;
    switch (code) {
    case NetworkManager::NOT_DOCUMENT:
        text = tr("Reply parsing error: NOT_DOCUMENT");
        break;
    case NetworkManager::NOT_ARRAY:
        text = tr("Reply parsing error: NOT_ARRAY");
        break;
    case NetworkManager::NOT_FIRMWARES:
        text = tr("Reply parsing error: NO_FIRMWARES");
        break;
    case NetworkManager::ERROR_OCURRED:
        text = tr("Reply error: ERROR_OCURRED");
        break;
    // A code without a text of its own is shown as its number, so the message still tells the
    // cases apart.
    default:
        text = tr("Reply parsing error: %1").arg(code);
        break;
    }
    lblStatus->setText(text);
    Notify(text);
    MessageBoxU::makeWarning(text, tr("Parsing error"));
}

void OnlineUpdateWidget::showSetup()
{
    OnlineUpdateSetup dialog(this, m_store);
    // Leaving the dialog without accepting changes neither the proxy nor the status line.
    if (dialog.exec() != QDialog::Accepted)
        return;
    lblStatus->setText(network->setupProxy() ? tr("Proxy installed. Try again") : tr("No proxy"));
    Notify(lblStatus->text());
}

// ---------------------------------------------------------------------------
// Offering files to the rows

void OnlineUpdateWidget::addFirmwareTitles(const QList<std::shared_ptr<XOVA>> &containers)
{
    // Sends each container to the master part or the device rows. Null entries and expander types
    // are passed over without a message.
    for (const std::shared_ptr<XOVA> &container : containers) {
        if (!container || FirmwareRules::isExpanderType(container->type()))
            continue;
        QString types;
        for (int t : kestrinFirmwaresList())
            types += QLatin1Char(' ') + QString::number(t);
        qDebug().noquote() << "kestrinFirmwaresList() =" << types;
        if (FirmwareRules::isMasterType(container->type()))
            addMasterFirmwareTitle(container);
        else
            addSensorFirmwareTitle(container);
    }
}

void OnlineUpdateWidget::addMasterFirmwareTitle(const std::shared_ptr<XOVA> &container)
{
    FirmwareRules::PanelState panel;
    // The callable may be unset; testing it first makes that count as not being in bootloader
    // mode.
    panel.bootloaderMode = m_bootloaderMode && m_bootloaderMode();
    panel.panelType = panelType();
    panel.edition = panelEdition();
    const std::optional<QList<int>> accepted = FirmwareRules::acceptedMasterTypes(panel);
    // No value means the panel itself could not be recognised, which calls for a message box. A
    // list without this type means a known panel and a file for another one, which is only logged.
    if (!accepted) {
        MessageBoxU::makeCritical(tr("Unknown execution."), tr("Warning"));
        return;
    }
    if (!accepted->contains(container->type())) {
        Notify(tr("%1: firmware of type %2 is not for this panel").arg(sourceName(container)).arg(container->type()));
        return;
    }
    findFirmware(container);
}

// Attaches a container to every matching master row, then adds its title to the list. The title is
// usable only if at least one row matched.
void OnlineUpdateWidget::findFirmware(const std::shared_ptr<XOVA> &container)
{
    int count = 0;
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        QStandardItem *title = masterModel->item(row, 1);
        if (!title || isBaseTitle(title->text()))
            continue;
        const QVariant header = title->data(Qt::UserRole);
        // A row without firmware header data cannot be compared and is passed over.
        if (!header.canConvert<s_fw_info>())
            continue;
        if (!FirmwareRules::masterRowMatches(header.value<s_fw_info>().header, container->type(), container->hwVer()))
            continue;
        ++count;
        for (int column = 0; column < masterModel->columnCount(); ++column) {
            QStandardItem *item = masterModel->item(row, column);
            if (!item)
                continue;
            Qt::ItemFlags flags = item->flags() | Qt::ItemIsEnabled;
            // Only column 0 carries a tick; the other cells are merely enabled.
            if (column == 0)
                flags |= Qt::ItemIsUserCheckable;
            item->setFlags(flags);
        }
        if (QStandardItem *loaded = masterModel->item(row, 4)) {
            // A master row holds a single container under this role, where a device row holds a
            // list, so a later fitting file replaces the earlier one. Readers must ask for exactly
            // this type, or they get an empty value.
            loaded->setData(QVariant::fromValue(container), Qt::UserRole + 1);
            loaded->setText(versionLine(container));
        }
    }
    if (count == 0)
        Notify(tr("%1: fits no firmware part of this panel (hardware %2)")
                   .arg(sourceName(container), versionText(container->hwVer())));
    QString prefix;
    // The kind of image decides the prefix of the title. A kind without a prefix gets no title,
    // though rows that matched above keep the container.
    switch (FirmwareRules::imageKind(container->type())) {
    case FirmwareRules::ImageKind::Core:
        prefix = tr("Core: %1");
        break;
    case FirmwareRules::ImageKind::Radio:
        prefix = tr("Radio: %1");
        break;
    case FirmwareRules::ImageKind::Bootloader:
        prefix = tr("Bootloader: %1");
        break;
    case FirmwareRules::ImageKind::Flash:
        prefix = tr("Flash: %1");
        break;
    case FirmwareRules::ImageKind::Web:
        prefix = tr("Web: %1");
        break;
    default:
        return;
    }
    if (QStandardItem *entry = addTitle(prefix.arg(versionLine(container))))
        entry->setEnabled(count > 0);
}
