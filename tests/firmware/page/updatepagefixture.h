#pragma once

#include "containers.h"
#include "coordinatorcore.h"
#include "loginfixture.h"
#include "manualtimersource.h"
#include "onlineupdatewidget.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "recordingsession.h"

#include <QList>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QLabel;
class QProgressBar;
class QTextEdit;

// The update page over a protocol that records what it would send, on a
// hand-driven clock, logged in and with its settings loaded. Application
// settings and the download folder live in a temporary folder.
class UpdatePageFixture
{
public:
    // type: the panel's firmware header type (8: a GSM panel).
    explicit UpdatePageFixture(KestrinIsp edition = isp0, int type = 8);
    ~UpdatePageFixture();

    TemporarySettings settingsFolder;
    // Outlives the coordinator, which deletes the partition model and its timers.
    ManualTimerSource clock;
    CoordinatorCore coordinator;
    RecordingSession recording{coordinator.session()};
    Protocol &protocol = *recording.protocol();
    QList<QByteArray> &sent = recording.sent;
    // Owned by the coordinator.
    PartitionModel *partitions = nullptr;
    QTemporaryDir folder;
    std::unique_ptr<OnlineUpdateWidget> page;

    // The panel's edition and the type of its firmware header.
    void setPanel(KestrinIsp edition, int type);

    // "operation/index" of every message sent, "/<word>" with the first
    // payload word when there is one.
    QStringList ops() const;
    QStringList opsFrom(int first) const { return ops().mid(first); }
    void clearSent() { sent.clear(); }

    // Panel replies through the protocol.
    void header(unsigned short id, const s_fw_info &header);
    void erased(e_m_err code = FLASH_OK);
    void updateStatus(e_FW_UPDATE_STATUS status, uint16_t progress, uint16_t device);
    void errorPacket(e_ID_OPER failed, e_m_err code);
    // The reports the link cuts the last image message sent into, and the
    // link's word that all of them are written.
    int imageReports() const;
    void allReports();
    // Answers every header request of the chain with a valid header of this
    // hardware version until the page asks for no more.
    void readMasterRows(uint16_t hwVer = 0x0102);

    // A radio device enrolled in partition 1.
    Sensor::SPtr addDevice(uint8_t id, uint8_t type, uint16_t hw, uint16_t fw, bool lost = false);
    void deviceStatus(uint8_t id, uint16_t hw, uint16_t fw, bool lost = false);

    static s_fw_info validHeader(uint16_t type, uint16_t hwVer, uint16_t swVer, uint16_t build = 17);

    // Widgets and models of the page.
    QPushButton *button(const char *name) const;
    QLabel *label(const char *name) const;
    QProgressBar *progress() const;
    QStringList notifications() const;
    QStandardItemModel *masters() const;
    QStandardItemModel *devices() const;
    QStandardItemModel *firmwares() const;
    int masterRow(const QString &title) const;
    QStringList firmwareEntries() const;
    QStringList enabledFirmwareEntries() const;
    // Ticks column 0 of a row (master or device).
    static void tick(QStandardItemModel *model, int row, bool on = true);

    // Writes container texts into files and opens them through the page's
    // file dialog.
    QString writeFile(const QString &name, const QByteArray &text);
    void openFiles(const QStringList &paths);
};
