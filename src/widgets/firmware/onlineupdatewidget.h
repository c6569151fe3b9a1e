#pragma once

#include "firmwarewriteflow.h"
#include "fwupdaterecords.h"
#include "kestrincompatproxy.h"
#include "linkrecords.h"
#include "sensor.h"
#include "uploadmediator.h"

#include <QBrush>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CredentialStore;
class NetworkManager;
class QLabel;
class QListView;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class TimerSource;
class UpdateManager;
class XOVA;

Q_DECLARE_METATYPE(std::shared_ptr<XOVA>)
Q_DECLARE_METATYPE(QList<std::shared_ptr<XOVA>>)

// The update page on the Update tab. It shows the panel's own firmware
// images with the versions the panel reports (master rows), the enrolled
// radio devices (device rows) and the firmware files on offer; files are
// opened by the user or downloaded from the update server, checked against
// the panel's edition and hardware and matched to the rows they fit. The user
// ticks what is to be written; "Update" writes the ticked images into the
// panel one after another (FirmwareWriteFlow) and updates the ticked radio
// devices one after another (UpdateManager). A notification log tells what
// happens.
//
// The page follows the coordinator (logins, loaded settings, devices, the
// firmware-update flag) and the panel protocol; everything runs on the GUI
// thread.
//
// A panel lost while an image is written or devices are updated leaves a cut
// update behind: the page says so and keeps its notes and its files; once the
// panel is back and its firmware parts are read again, the files are offered
// again with the rows that were to be written ticked, ready for Update.
class OnlineUpdateWidget : public QWidget, public Sender
{
    Q_OBJECT
public:
    explicit OnlineUpdateWidget(QWidget *parent = nullptr);
    ~OnlineUpdateWidget() override;

    // Row colours.
    static const QColor writingColor;   // being written or updated
    static const QColor writtenColor;   // written or updated
    static const QColor failedColor;    // stopped, failed or in error

    // Delays of the page.
    static constexpr int headerRepeatMs = 2000;  // header 15 again after onReady
    static constexpr int brokenHeaderRetryMs = 1000;
    static constexpr int headerAfterUpdateMs = 1000;
    static constexpr int resetAfterStopMs = 100;
    // Files one server query may list; further ones are not downloaded.
    static constexpr int maxFilesPerQuery = 100;
    // Device rows the device table keeps in sight however small the window.
    static constexpr int minimumDeviceRows = 5;

    // --- Surroundings (the main window sets them; tests replace them) ---
    using FilesDialog = std::function<QStringList(QWidget *parent, const QString &caption, const QString &dir,
                                                  const QString &filter)>;
    void setOpenFilesDialog(FilesDialog dialog);
    void setBootloaderModeQuery(std::function<bool()> query);
    void setCredentialStore(CredentialStore *store);
    // Clock of the page's timers, the writing and the device sequence; null:
    // the coordinator's.
    void setTimerSource(TimerSource *timers);
    // The folder the "XOVA" download folder is made in; empty: the user's
    // download folder.
    void setDownloadBase(const QString &folder) { m_downloadBase = folder; }
    NetworkManager *networkManager() const { return network.get(); }
    FirmwareWriteFlow *writeFlow() const { return m_flow; }
    UpdateManager *updateManager() const { return manager.get(); }
    // Requests left for headers without the container magic (5 per run).
    static int brokenHeaderBudget();
    static void setBrokenHeaderBudget(int requests);

    // --- Buttons and notification log ---
    // true disables the start and selection controls (while the event journal
    // loads); false gives them back their normal state.
    void blockUpdateButton(bool block);
    void enableButtons(bool state);
    void resetButtons();
    void Notify(const QString &message) override;

    // --- Firmware inventory ---
    int addMasterHeader(const s_fw_info &header, const QString &title);
    static QString makeVersion(const s_fw_info &header);
    static QString makeTimeFromArr(const s_fw_info &header);
    static QString makeTimeFromStamp(const s_fw_info &header);
    static QString versionLine(const std::shared_ptr<XOVA> &container);
    QStandardItem *addTitle(const QString &text);
    static QList<int> lomviFirmwaresList();
    static QList<int> kestrinFirmwaresList();
    void clearFirmwares();
    void updateStatusLabel(const QString &text);
    int getRow(int sensorId) const;
    bool checkMasterFirmwares();
    QByteArray prepareWebData() const;

    // --- Files and downloads ---
    void openFile();
    void checkUpdates();
    QJsonDocument makeRequset() const;
    void showDownloads();
    void showSetup();
    void addFirmwareTitles(const QList<std::shared_ptr<XOVA>> &containers);
    void addMasterFirmwareTitle(const std::shared_ptr<XOVA> &container);
    void findFirmware(const std::shared_ptr<XOVA> &container);

    // --- Writing ---
    void onUpdateClicked();
    static int getWriteCommand(int type);
    void eraseFlash(int type);
    void startUpdate();
    void stopUpdate();

    // --- Radio devices ---
    void addSensor(Sensor::SPtr sensor);
    int rowSensor(const Sensor::SPtr &sensor) const;
    // The device row whose first cell reads `text` ("<number>. <type>"),
    // -1 when none.
    int deviceRow(const QString &text) const;
    QString getState(const Sensor *sensor) const;
    QString getState(const Sensor::SPtr &sensor) const { return getState(sensor.data()); }
    void addSensorFirmwareTitle(const std::shared_ptr<XOVA> &container);
    bool updateSensorItems(int row, const std::shared_ptr<XOVA> &container);
    std::vector<Sensor::SPtr> suitableSensors();

public slots:
    void onLogin();
    void onReady();
    void onEndInitSettings();
    void clear();
    // The panel link went away (the coordinator's disconnected).
    void onLinkLost();
    void onFwVersionUpdated(unsigned short id, const s_fw_info &header);
    void onSelectAll();
    void onDeselectAll();
    void onItemChanged(QStandardItem *item);
    void onMasterItemChanged(QStandardItem *item);
    void showCompatible(bool on);
    void onLockSettingsChanged();
    void updateUpdateButtonState();

    void onJsonReceived(const QJsonArray &array);
    void onXovaReceived(const QString &name, const QByteArray &data);
    void onReplyReceived(bool silent);
    void onErrorReceived(const QString &errorString, bool tls);
    void onParsingError(int code);

    void onPartTransmitted(int part, int total);
    void onUpdateStatus(const s_FW_UPDATE_STATUS &status);
    void setInProgress(const QString &title, bool enable);
    void setStopped(const QString &title);
    void setRowEnabled(int row, bool state);
    void onSensorErrorCode(int id, e_m_err code);

    void onNewSensorConnected(Sensor::SPtr sensor);
    void onSensorStatusUpdated();
    void onSensorLost(Sensor::SPtr sensor);
    void onSensorGotInTouch(Sensor::SPtr sensor);
    void onSensorDelete(int id);
    void onOnlyDeprecated();
    bool searchNext();
    void onUpdateStarted(unsigned int id);
    void onUpdateStatus(unsigned int id, unsigned int value);
    void onUpdateFinished();
    void setRowColor(int row, const QBrush &brush);

signals:
    // The event journal's read-all button: true disables it.
    void blockReadAllJornal(bool block);
    // A text for the main window's status bar.
    void statusBarMessage(QString text);

private:
    static bool hasEnabledRow(const QTableView *view, const QStandardItemModel *model, bool tickedOnly);
    void buildForm();
    void connectFlow();
    TimerSource *timers() const;
    Protocol *protocol() const;
    void setUpdateFlag(bool on) const;
    bool updateFlag() const;
    void itemChanged(QStandardItem *item, QTableView *view);
    void updateMasterRow(unsigned short id, const s_fw_info &header, const QString &title);
    void colourMasterRow(const s_fw_info &header, const QString &title);
    void requestHeader(unsigned short id);
    bool isBaseTitle(const QString &title) const;
    // The name of the file a container came from, for messages.
    QString sourceName(const std::shared_ptr<XOVA> &container) const;
    void rememberSource(const QList<std::shared_ptr<XOVA>> &containers, const QString &path);
    QString downloadFolder() const;
    void onDownloadFinished(int tag);
    // A downloaded file that was dropped: logged now and again after the
    // downloads are listed (listing them empties the log).
    void reportDownloadProblem(const QString &text);
    void followStatus(Sensor *sensor, bool on);
    // Enables or disables every cell of the master rows of this title and
    // gives them the colour; a stopped row (failedColor) loses its tick.
    void markRows(const QString &title, bool enabled, const QColor &colour);
    // The end of an update run: nothing more to write or update.
    void finishUpdates();
    int panelType() const;
    KestrinIsp panelEdition() const;
    // The header chain read the last firmware part of this panel.
    void headerChainEnded();
    // Offers the files of a cut update again, the rows that were to be
    // written ticked.
    void offerCutUpdate();

    std::shared_ptr<UpdateManager> manager;
    s_fw_info loadedFirmware{};
    FirmwareWriteFlow *m_flow = nullptr;
    std::shared_ptr<XOVA> currentFirmware;
    QList<std::shared_ptr<XOVA>> downloads;
    // The containers on offer (opened or downloaded).
    QList<std::shared_ptr<XOVA>> m_offer;
    // An update the loss of the panel cut: its offer, the master rows and
    // devices that were to be written, and what the user was told.
    struct CutUpdate
    {
        QList<std::shared_ptr<XOVA>> offer;
        QStringList masterTitles;
        QList<int> deviceIds;
        QString report;
    };
    std::optional<CutUpdate> m_cut;
    // Percent of the running upload.
    int m_uploadPercent = 0;
    // The header chain of a login is running.
    bool m_headerChain = false;
    UploadMediator uploadMediator;
    s_fw_info firmwareInfo{};
    QList<Sensor::SPtr> sensors;
    QStringList firmwareTitles;
    std::unique_ptr<QStandardItemModel> sensorModel;
    // Every device row by its first cell's text, which never changes: a
    // device's status updates find their row without reading every row.
    QHash<QString, QPersistentModelIndex> m_deviceRows;
    std::unique_ptr<QStandardItemModel> firmwaresModel;
    std::unique_ptr<QStandardItemModel> masterModel;
    std::unique_ptr<NetworkManager> network;
    bool mUpdateStopped = false;
    int pendingDownloadCounter = 0;
    bool coreAndBootloaderChecked = false;

    // Server queries: each one raises the generation; downloads of earlier
    // queries do not count for the current one.
    int m_queryGeneration = 0;
    int m_downloadsArrived = 0;
    bool m_queryPending = false;
    // The radio device image was written for the device now chosen; if the
    // panel's header still does not show it, the device is not tried again.
    bool m_deviceImageWritten = false;
    QHash<const XOVA *, QString> m_sourceFiles;
    QStringList m_createdFiles;
    QStringList m_downloadProblems;
    QString m_downloadBase;
    FilesDialog m_openFilesDialog;
    std::function<bool()> m_bootloaderMode;
    CredentialStore *m_store = nullptr;
    TimerSource *m_timers = nullptr;
    QList<QMetaObject::Connection> m_journalConnections;

    QPushButton *pbOnlyCompatible;
    QPushButton *pbOpen;
    QPushButton *pbCheck;
    QPushButton *pbOnlineCheckSetup;
    QPushButton *pbStop;
    QPushButton *pbUpdate;
    QPushButton *pbSelectAll;
    QPushButton *pbDeselectAll;
    QPushButton *pbOnlyDeprecated;
    QLabel *lblStatus;
    QLabel *lblLoadedFirm;
    QLabel *lblType;
    QLabel *lblVersion;
    QLabel *lblExecution;
    QLabel *lblModification;
    QLabel *lblSerial;
    QProgressBar *pbProgress;
    QListView *lvFirmwares;
    QTableView *tvUpdate;
    QTableView *tvMasters;
    QTextEdit *teNotify;
};
