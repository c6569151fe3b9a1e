/*
 * Builds a working update page inside a test, plays the panel's side of the conversation and reads
 * back what the page sent or shows. The constructor sets up the panel data, the partition model
 * and the clock first, then takes the page through login, settings and ready. After that, replies
 * go in through the protocol, and the messages the page sends in return collect in `sent`, which
 * ops() turns into short text. The remaining helpers find widgets and models by object name, so a
 * test can act on the page and check it without access to its internals.
 */
#include "updatepagefixture.h"

#include "devicetypenames.h"
#include "imagereports.h"
#include "logger.h"
#include "modeltesthelpers.h"
#include "zeroed.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QTableView>
#include <QTextEdit>

// The type travels in the firmware header and the edition in setType, which comes after toISP0 so
// that the edition asked for is the last one applied. The software version 0x0104 is given in both
// places and has to be changed in both.
void UpdatePageFixture::setPanel(KestrinIsp edition, int type)
{
    s_fw_info info = zeroed<s_fw_info>();
    info.header.type = uint16_t(type);
    info.header.swVer = 0x0104;
    KestrinCompatProxy &proxy = coordinator.session()->compatProxy();
    proxy.toISP0();
    proxy.set_fw_info(info);
    proxy.setType(edition, 0, 0x0102, 0x0104);
}

UpdatePageFixture::UpdatePageFixture(KestrinIsp edition, int type)
{
    ensureLogger();
    initNames();
    // Cleared before the page is built, so that settings stored by an earlier test do not reach
    // it.
    TemporarySettings::clear();
    coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    setPanel(edition, type);
    partitions = new PartitionModel(coordinator.session(), nullptr);
    // The model and the page share one clock, so a single step of it by the test moves the timers
    // of both.
    partitions->setTimerSource(&clock);
    coordinator.setPartitionModel(partitions);
    OnlineUpdateWidget::setBrokenHeaderBudget(5);
    page = std::make_unique<OnlineUpdateWidget>();
    page->setTimerSource(&clock);
    page->setDownloadBase(folder.path() + QStringLiteral("/Downloads"));
    // The page must already have its clock and download folder here, because these three calls
    // start its work.
    page->onLogin();
    page->onEndInitSettings();
    page->onReady();
}

UpdatePageFixture::~UpdatePageFixture()
{
    // The page goes first, while the coordinator, the partition model and the clock it was using
    // still exist.
    page.reset();
}

QStringList UpdatePageFixture::ops() const
{
    QStringList out;
    for (const QByteArray &m : sent) {
        // Byte 0 is the operation, bytes 1 and 2 the index with the low byte first: 52, 17, 0
        // becomes "52/17".
        QString line = QStringLiteral("%1/%2").arg(quint8(m.at(0))).arg(quint8(m.at(1)) | (quint8(m.at(2)) << 8));
        const QByteArray payload = m.mid(Protocol::dataOffset);
        // Only a payload of exactly two bytes is shown as a value, so 0x34 0x12 gives "/4660". A
        // longer or one-byte payload gives its size, such as "+64", and an empty one adds nothing.
        if (payload.size() == 2)
            line += QStringLiteral("/%1").arg(quint8(payload.at(0)) | (quint8(payload.at(1)) << 8));
        else if (!payload.isEmpty())
            line += QStringLiteral("+%1").arg(payload.size());
        out << line;
    }
    return out;
}

int UpdatePageFixture::imageReports() const
{
    return ::imageReports(sent);
}

void UpdatePageFixture::allReports()
{
    const int reports = imageReports();
    // Done and total are the same number, which reports the upload as complete.
    page->onPartTransmitted(reports, reports);
}

void UpdatePageFixture::header(unsigned short id, const s_fw_info &header)
{
    protocol.onMessageReceived(records::makeRecordMessage(_MenuConfigReadFwHeader, id, header));
}

void UpdatePageFixture::erased(e_m_err code)
{
    // Narrowed to 16 bits first, because the record is made from the variable's own type and size.
    const quint16 result = code;
    protocol.onMessageReceived(records::makeRecordMessage(_EraseExtFlashFwBlock, 0, result));
}

void UpdatePageFixture::updateStatus(e_FW_UPDATE_STATUS status, uint16_t progress, uint16_t device)
{
    s_FW_UPDATE_STATUS record = zeroed<s_FW_UPDATE_STATUS>();
    record.Status = status;
    record.Progress = progress;
    record.DeviceID = device;
    protocol.onMessageReceived(records::makeRecordMessage(_FwUpdateStatus, 0, record));
}

void UpdatePageFixture::errorPacket(e_ID_OPER failed, e_m_err code)
{
    s_UsbErrorPacket packet = zeroed<s_UsbErrorPacket>();
    packet.operId = failed;
    packet.errorCode = code;
    protocol.onMessageReceived(records::makeRecordMessage(_InternallError, 0, packet));
}

s_fw_info UpdatePageFixture::validHeader(uint16_t type, uint16_t hwVer, uint16_t swVer, uint16_t build)
{
    s_fw_info info = zeroed<s_fw_info>();
    std::memcpy(info.header.desc, "XOVA Kestrin", 12);
    std::memcpy(info.header.date, "Mar  9 2026", 11);
    std::memcpy(info.header.time, "10:20:30", 8);
    info.header.type = type;
    info.header.hwVer = hwVer;
    info.header.swVer = swVer;
    info.header.buildNumber = build;
    info.timeStamp = 1767225600;
    return info;
}

void UpdatePageFixture::readMasterRows(uint16_t hwVer)
{
    const uint16_t panelType = coordinator.compatProxy().type();
    // Ten answers at most, so a page that keeps asking cannot hang the test.
    for (int answered = 0; answered < 10; ++answered) {
        const QStringList all = ops();
        if (all.isEmpty() || !all.last().startsWith(QStringLiteral("52/")))
            return;
        // The index is the part after the first slash: "52/17" gives 17.
        const unsigned short id = all.last().section(QLatin1Char('/'), 1, 1).toUShort();
        const int before = sent.size();
        // Each index needs a header of a type that suits it: 23 gets type 0, 17 and 11 get 37, 16
        // gets 46, and the others get the panel's own type.
        const uint16_t type = id == 23 ? 0 : (id == 17 || id == 11 ? 37 : (id == 16 ? 46 : panelType));
        header(id, validHeader(type, hwVer, 0x0105));
        // Without a new message the last entry is still the request just answered, and the loop
        // would answer it again.
        if (sent.size() == before)
            return;
    }
}

Sensor::SPtr UpdatePageFixture::addDevice(uint8_t id, uint8_t type, uint16_t hw, uint16_t fw, bool lost)
{
    s_FullSensorData full = testRecords::fullSensor(type, 1);
    full.data.IntData.HardwareVersion.UI16 = hw;
    full.data.IntData.FirmwareVersion.UI16 = fw;
    full.data.IntData.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(uint32_t(0), lost ? 1 : 0);
    // Computed last, since it has to cover the versions and flags set above.
    full.crc32 = records::computedTrailingCrc(full);
    partitions->setFullSensorData(id, full);
    return partitions->sensor(id);
}

void UpdatePageFixture::deviceStatus(uint8_t id, uint16_t hw, uint16_t fw, bool lost)
{
    Sensor::SPtr device = partitions->sensor(id);
    // Starts from the current status, so fields not set here keep their values. The flags word is
    // the exception: it is rebuilt from 0 with only the lost flag. The device must have been added
    // before.
    s_SensorIntData status = device->status();
    status.HardwareVersion.UI16 = hw;
    status.FirmwareVersion.UI16 = fw;
    status.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(uint32_t(0), lost ? 1 : 0);
    partitions->setSensorStatus(id, status);
}

QPushButton *UpdatePageFixture::button(const char *name) const
{
    return page->findChild<QPushButton *>(QLatin1String(name));
}

QLabel *UpdatePageFixture::label(const char *name) const
{
    return page->findChild<QLabel *>(QLatin1String(name));
}

QProgressBar *UpdatePageFixture::progress() const
{
    return page->findChild<QProgressBar *>(QStringLiteral("pbProgress"));
}

QStringList UpdatePageFixture::notifications() const
{
    QStringList lines;
    // Splitting an empty text still gives one empty line, which is skipped so that no
    // notifications means an empty list.
    for (const QString &line : page->findChild<QTextEdit *>(QStringLiteral("teNotify"))->toPlainText().split('\n'))
        if (!line.isEmpty())
            lines << line.mid(15); // after "hh:mm:ss.zzz   "
    return lines;
}

QStandardItemModel *UpdatePageFixture::masters() const
{
    return qobject_cast<QStandardItemModel *>(page->findChild<QTableView *>(QStringLiteral("tvMasters"))->model());
}

QStandardItemModel *UpdatePageFixture::devices() const
{
    return qobject_cast<QStandardItemModel *>(page->findChild<QTableView *>(QStringLiteral("tvUpdate"))->model());
}

QStandardItemModel *UpdatePageFixture::firmwares() const
{
    return qobject_cast<QStandardItemModel *>(page->findChild<QListView *>(QStringLiteral("lvFirmwares"))->model());
}

int UpdatePageFixture::masterRow(const QString &title) const
{
    // Titles are in column 1, as column 0 holds the check box. The first match wins, and -1 means
    // there is none.
    for (int row = 0; row < masters()->rowCount(); ++row)
        if (masters()->item(row, 1)->text() == title)
            return row;
    return -1;
}

QStringList UpdatePageFixture::firmwareEntries() const
{
    QStringList out;
    for (int row = 0; row < firmwares()->rowCount(); ++row)
        out << firmwares()->item(row)->text().trimmed();
    return out;
}

// Disabled rows are left out, so a position in this list need not be the row number in the model.
QStringList UpdatePageFixture::enabledFirmwareEntries() const
{
    QStringList out;
    for (int row = 0; row < firmwares()->rowCount(); ++row)
        if (firmwares()->item(row)->isEnabled())
            out << firmwares()->item(row)->text().trimmed();
    return out;
}

void UpdatePageFixture::tick(QStandardItemModel *model, int row, bool on)
{
    model->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QString UpdatePageFixture::writeFile(const QString &name, const QByteArray &text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
    return path;
}

void UpdatePageFixture::openFiles(const QStringList &paths)
{
    page->setOpenFilesDialog([paths](QWidget *, const QString &, const QString &, const QString &) { return paths; });
    page->openFile();
}
