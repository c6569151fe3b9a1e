/*
 * Runs the firmware page: it reads the firmware headers of the panel, shows panel and device rows
 * with ticks, and keeps track of what is to be written. After a login onLogin() binds the protocol
 * and empties the page; onReady() then creates the update manager and asks for the first header,
 * and each reply in onFwVersionUpdated() fills a master row and asks for the next. The ticks in
 * column 0 of the two models decide which buttons are usable and which image
 * checkMasterFirmwares() starts. If the link drops during a write, onLinkLost() stores the open
 * work in m_cut before clear() removes the rows, and the end of the next header chain offers it
 * again. The models, m_flow, manager and m_cut are shared by nearly all of these steps, so their
 * order matters.
 */
#include "onlineupdatewidget.h"

#include "comboboxdelegate.h"
#include "coordinatorcore.h"
#include "devicetypenames.h"
#include "downloadfiles.h"
#include "firmwarerules.h"
#include "hidinterface.h"
#include "journal.h"
#include "kestrincompatproxy.h"
#include "logger.h"
#include "networkmanager.h"
#include "pagesizing.h"
#include "partitionmodel.h"
#include "pictures.h"
#include "protocol.h"
#include "recordfields.h"
#include "resourceicon.h"
#include "timersource.h"
#include "updatemanager.h"
#include "xova.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

const QColor OnlineUpdateWidget::writingColor(200, 200, 255);
const QColor OnlineUpdateWidget::writtenColor(200, 255, 200);
const QColor OnlineUpdateWidget::failedColor(255, 200, 200);

namespace {

// Requests of headers without the container magic left in this run.
int g_brokenHeaderBudget = 5;

// A null icon gives a plain button, and a width of 0 leaves the minimum size untouched.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int width, const char *icon)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    if (icon)
        button->setIcon(resourceIcon(QLatin1String(icon)));
    // The width asked for, or what the caption needs in the desktop's font:
    // a narrow window scrolls the page rather than cut a caption.
    if (width > 0)
        setMinimumAtLeast(button, QSize(width, 0));
    return button;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    return label;
}

// The master rows the header chain reads, in chain order.
struct HeaderRow
{
    unsigned short id;
    const char *title;   // translated with the page's context
    const char *logName; // trace line
    bool timeFromStamp;  // version time from the time stamp, else from the date and time texts
};
// The titles are only marked for translation here; onFwVersionUpdated() translates them. The
// translated text is also the key by which rows are found, so the translations have to differ from
// each other. The order of this table does not drive the chain: the switch in onFwVersionUpdated()
// does, and both need changing together.
const HeaderRow kHeaderRows[] = {
    {RHeaderCurrentMainFw, QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Core"), "Main firmware", false},
    {RHeaderCurrentRfDevFw, QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Radio"), "Radio firmware", false},
    {RHeaderWeb, QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Web"), "Web firmware", true},
    {RHeaderBaseMainFw, QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Core base"), "Base main firmware", false},
    {RHeaderBaseCoordFw, QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Radio base"), "Base radio firmware", true},
    {RHeaderCurrentBlFw, QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Bootloader"), "Bootloader firmware", false},
};

// Null means that the id is no panel header; onFwVersionUpdated() uses this to tell the master
// rows from the header of a device image.
const HeaderRow *headerRow(unsigned short id)
{
    for (const HeaderRow &row : kHeaderRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Pads in decimal: 5 becomes "05" and 18 stays "18". Larger values are not cut.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Takes the log level as a pointer to a Logger method and does nothing when there is no logger, so
// callers need no check of their own.
void logTo(void (Logger::*level)(const QObject *, const QString &), const QObject *sender, const QString &text)
{
    if (logg)
        (logg->*level)(sender, text);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

OnlineUpdateWidget::OnlineUpdateWidget(QWidget *parent)
    : QWidget(parent)
    , sensorModel(std::make_unique<QStandardItemModel>(0, 5))
    , firmwaresModel(std::make_unique<QStandardItemModel>(0, 1))
    , masterModel(std::make_unique<QStandardItemModel>(0, 5))
    , network(std::make_unique<NetworkManager>())
{
    initPictures();
    // Registered by name so that both types can be carried by queued signals.
    qRegisterMetaType<s_fw_info>("s_fw_info");
    qRegisterMetaType<Sensor::SPtr>("Sensor::SPtr");
    setObjectName(QStringLiteral("OnlineUpdateWidget"));
    m_openFilesDialog = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
        return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
    };
    buildForm();

    // The protocol may still be null at this point; onLogin() hands the current one to the flow
    // later. The callback lets the flow switch the update flag, which lives in the coordinator and
    // not here.
    m_flow = new FirmwareWriteFlow(protocol(), timers(), [this](bool on) { setUpdateFlag(on); }, this);
    connectFlow();

    pbOnlyCompatible->setEnabled(false);
    pbUpdate->setEnabled(false);
    pbOpen->setEnabled(false);
    pbCheck->setEnabled(false);
    // resetButtons() and enableButtons() change just the enabled state of the check and setup
    // buttons, so enabling them there does not bring them into view.
    pbStop->hide();
    pbCheck->hide();
    pbOnlineCheckSetup->hide();

    // Ticking a row changes its item, and that signal is what keeps the Update button in step.
    // Code that sets a check state need not refresh the buttons itself.
    connect(sensorModel.get(), &QStandardItemModel::itemChanged, this, &OnlineUpdateWidget::onItemChanged);
    connect(masterModel.get(), &QStandardItemModel::itemChanged, this, &OnlineUpdateWidget::onMasterItemChanged);
    // Rows coming and going change what can be started, too.
    for (QStandardItemModel *rows : {sensorModel.get(), masterModel.get()}) {
        connect(rows, &QStandardItemModel::rowsInserted, this, &OnlineUpdateWidget::updateUpdateButtonState);
        connect(rows, &QStandardItemModel::rowsRemoved, this, &OnlineUpdateWidget::updateUpdateButtonState);
    }
    connect(tvUpdate, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != 0)
            return;
        QStandardItem *item = sensorModel->item(index.row(), 0);
        if (item)
            item->setCheckState(item->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    });
    // The title cell stays enabled while the tick beside it may be disabled, so a double click on
    // the title has to test the tick separately. Base rows have no check box and must not get one
    // by a toggle.
    connect(tvMasters, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != 1)
            return;
        QStandardItem *title = masterModel->item(index.row(), 1);
        QStandardItem *tick = masterModel->item(index.row(), 0);
        if (title && tick && !isBaseTitle(title->text()) && tick->isEnabled())
            tick->setCheckState(tick->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    });
    connect(pbCheck, &QPushButton::clicked, this, &OnlineUpdateWidget::checkUpdates);
    connect(pbOnlineCheckSetup, &QPushButton::clicked, this, &OnlineUpdateWidget::showSetup);
    connect(pbOpen, &QPushButton::clicked, this, &OnlineUpdateWidget::openFile);
    connect(pbUpdate, &QPushButton::clicked, this, &OnlineUpdateWidget::onUpdateClicked);
    connect(pbStop, &QPushButton::clicked, this, &OnlineUpdateWidget::stopUpdate);
    connect(pbOnlyCompatible, &QPushButton::toggled, this, &OnlineUpdateWidget::showCompatible);
    connect(pbSelectAll, &QPushButton::clicked, this, &OnlineUpdateWidget::onSelectAll);
    connect(pbDeselectAll, &QPushButton::clicked, this, &OnlineUpdateWidget::onDeselectAll);
    connect(pbOnlyDeprecated, &QPushButton::clicked, this, &OnlineUpdateWidget::onOnlyDeprecated);

    NetworkManager *client = network.get();
    connect(client, &NetworkManager::replyReceived, this, &OnlineUpdateWidget::onReplyReceived);
    connect(client, &NetworkManager::jsonReceived, this, &OnlineUpdateWidget::onJsonReceived);
    connect(client, &NetworkManager::errorReceived, this, &OnlineUpdateWidget::onErrorReceived);
    connect(client, &NetworkManager::parsingError, this, &OnlineUpdateWidget::onParsingError);
    connect(client, &NetworkManager::xovaReceived, this, &OnlineUpdateWidget::onXovaReceived);
    connect(client, &NetworkManager::downloadFinished, this, &OnlineUpdateWidget::onDownloadFinished);

    // Without a coordinator the page is still built, but no login or device event reaches it. The
    // helpers below return neutral values for that case.
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &OnlineUpdateWidget::onLogin);
        connect(pCoordinator, &CoordinatorCore::ready, this, &OnlineUpdateWidget::onReady);
        connect(pCoordinator, &CoordinatorCore::endInitSettings, this, &OnlineUpdateWidget::onEndInitSettings);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &OnlineUpdateWidget::onLinkLost);
        connect(pCoordinator, &CoordinatorCore::newSensorConnected, this, &OnlineUpdateWidget::onNewSensorConnected);
        connect(pCoordinator, &CoordinatorCore::sensorLost, this, &OnlineUpdateWidget::onSensorLost);
        connect(pCoordinator, &CoordinatorCore::sensorGotInTouch, this, &OnlineUpdateWidget::onSensorGotInTouch);
        connect(pCoordinator, &CoordinatorCore::updateDefaultMacAddress, this, [this](int mac) {
            lblSerial->setText(tr("Serial number: <b>%1</b>").arg(CoordinatorCore::getSerialNumber(mac)));
        });
        connect(pCoordinator, &CoordinatorCore::lockSettingsChanged, this,
                &OnlineUpdateWidget::onLockSettingsChanged);
    }
    uploadMediator.setUpdateSensorList(this);
}

void OnlineUpdateWidget::buildForm()
{
    // The page is the tab itself where the window shows it again after
    // viewing mode, so it carries its own scroll area: it scrolls as a whole
    // in a window smaller than the form. The form is made where the area
    // keeps it.
    QScrollArea *scroll = scrollPage(this, "updateScroll");
    auto *content = new QWidget(scroll->viewport());
    content->setObjectName(QStringLiteral("updateContent"));
    pbOnlyCompatible = makeButton(content, "pbOnlyCompatible", tr("Only compatible"), 120, nullptr);
    pbOnlyCompatible->setCheckable(true);
    pbOnlyCompatible->setMinimumHeight(30);
    pbOpen = makeButton(content, "pbOpen", tr("Open file"), 140, ":/images/black_folder.svg");
    pbOpen->setMinimumHeight(30);
    pbCheck = makeButton(content, "pbCheck", tr("Check"), 140, ":/images/ethernet.svg");
    pbCheck->setMinimumHeight(30);
    pbOnlineCheckSetup = makeButton(content, "pbOnlineCheckSetup", QString(), 0, ":/images/gear.svg");
    pbStop = makeButton(content, "pbStop", tr("Stop"), 160, ":/images/delete.svg");
    pbUpdate = makeButton(content, "pbUpdate", tr("Update"), 160, ":/images/confirm.svg");
    pbSelectAll = makeButton(content, "pbSelectAll", tr("Select all"), 160, ":/images/select_all.svg");
    pbDeselectAll = makeButton(content, "pbDeselectAll", tr("Deselect all"), 160, ":/images/deselect_all.svg");
    pbOnlyDeprecated = makeButton(content, "pbOnlyDeprecated", tr("Only deprecated"), 160, ":/images/select_one.svg");
    lblStatus = makeLabel(content, "lblStatus", tr("No information"));
    lblStatus->setMinimumSize(140, 30);
    lblLoadedFirm = makeLabel(content, "lblLoadedFirm", tr("No information"));
    lblLoadedFirm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblType = makeLabel(content, "lblType", tr("Kestrin GSM"));
    lblVersion = makeLabel(content, "lblVersion", tr("Version:"));
    lblExecution = makeLabel(content, "lblExecution", tr("Execution:"));
    lblModification = makeLabel(content, "lblModification", tr("Modification:"));
    lblSerial = makeLabel(content, "lblSerial", tr("Serial number:"));
    pbProgress = new QProgressBar(content);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setFormat(QStringLiteral("%p%"));

    lvFirmwares = new QListView(content);
    lvFirmwares->setObjectName(QStringLiteral("lvFirmwares"));
    lvFirmwares->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFirmwares->setModel(firmwaresModel.get());

    // Code addresses these columns by number. Column 0 holds the numbered device name, the tick
    // and, under Qt::UserRole, the Sensor pointer; column 3 is the connection state; column 4 is
    // the loaded file, with its data under Qt::UserRole and the role after it.
    sensorModel->setHorizontalHeaderLabels({tr("Device"), tr("hw"), tr("fw"), tr("State"), tr("Loaded")});
    tvUpdate = new QTableView(content);
    tvUpdate->setObjectName(QStringLiteral("tvUpdate"));
    tvUpdate->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Sorting moves rows, so a row number does not identify a device for long; getRow() searches
    // by the number in the name instead.
    tvUpdate->setSortingEnabled(true);
    tvUpdate->horizontalHeader()->setDefaultSectionSize(60);
    tvUpdate->horizontalHeader()->setStretchLastSection(true);
    tvUpdate->setModel(sensorModel.get());
    tvUpdate->setItemDelegateForColumn(4, new ComboBoxDelegate(tvUpdate));
    tvUpdate->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvUpdate->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);

    // Column 0 is the tick and column 1 the title, which carries the header under Qt::UserRole.
    // Column 2 shows the version and keeps the raw number under Qt::UserRole + 1, column 3 is the
    // build number, and column 4 holds the loaded image under Qt::UserRole + 1.
    masterModel->setHorizontalHeaderLabels({QString(), tr("Type"), tr("Current version"), tr("Build"), tr("Loaded")});
    tvMasters = new QTableView(content);
    tvMasters->setObjectName(QStringLiteral("tvMasters"));
    tvMasters->setMinimumHeight(240);
    tvMasters->setMaximumHeight(240);
    tvMasters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMasters->setSelectionMode(QAbstractItemView::NoSelection);
    tvMasters->horizontalHeader()->setMinimumSectionSize(20);
    tvMasters->horizontalHeader()->setStretchLastSection(true);
    tvMasters->verticalHeader()->hide();
    tvMasters->setModel(masterModel.get());
    for (int column : {1, 2, 3})
        tvMasters->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The device table takes the height the window has to spare, and keeps
    // a few rows in sight where it has none: the page scrolls instead.
    tvUpdate->setMinimumHeight(tvUpdate->horizontalHeader()->sizeHint().height()
                               + minimumDeviceRows * tvUpdate->verticalHeader()->defaultSectionSize()
                               + 2 * tvUpdate->frameWidth());

    teNotify = new QTextEdit(content);
    teNotify->setObjectName(QStringLiteral("teNotify"));
    teNotify->setReadOnly(true);
    teNotify->setMinimumHeight(260);

    auto *grid = new QGridLayout(content);
    grid->addWidget(pbOnlyCompatible, 0, 0);
    auto *listLabel = new QLabel(tr("Firmwares:"), content);
    listLabel->setObjectName(QStringLiteral("label"));
    grid->addWidget(listLabel, 0, 1);
    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(pbOpen);
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(pbCheck);
    checkRow->addWidget(pbOnlineCheckSetup);
    fileButtons->addLayout(checkRow);
    grid->addLayout(fileButtons, 0, 2, 2, 1);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(lblStatus, 1);
    statusRow->addWidget(lblLoadedFirm);
    statusRow->addWidget(pbStop);
    statusRow->addWidget(pbUpdate);
    grid->addLayout(statusRow, 0, 3);
    grid->addWidget(lvFirmwares, 1, 0, 2, 2);
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(pbProgress, 1);
    selectRow->addWidget(pbSelectAll);
    selectRow->addWidget(pbDeselectAll);
    selectRow->addWidget(pbOnlyDeprecated);
    grid->addLayout(selectRow, 1, 3);
    grid->addWidget(tvUpdate, 2, 2, 1, 2);
    // Row 2 alone stretches, so spare height goes to the device table and the firmware list beside
    // it rather than to the button rows or the log.
    grid->setRowStretch(2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(teNotify);
    auto *mastersColumn = new QVBoxLayout;
    for (QLabel *label : {lblType, lblVersion, lblExecution, lblModification, lblSerial})
        mastersColumn->addWidget(label);
    mastersColumn->addWidget(tvMasters);
    bottom->addLayout(mastersColumn);
    grid->addLayout(bottom, 3, 0, 1, 4);
    setPageContent(scroll, content);
}

OnlineUpdateWidget::~OnlineUpdateWidget()
{
    // Only files this page downloaded go; the folder may hold others.
    const QString folder = NetworkManager::applicationSettings().value(QStringLiteral("downloadedPath")).toString();
    // Three conditions guard the removal: the stored folder exists, its path ends in "/XOVA" in
    // any letter case, and each file lies directly in it. A path such as "data/xova" passes;
    // "data/xova/" with a closing slash does not, and then the files stay.
    if (!folder.isEmpty() && QDir(folder).exists() && folder.toUpper().endsWith(QLatin1String("/XOVA"))) {
        for (const QString &path : qAsConst(m_createdFiles))
            if (DownloadFiles::isDirectlyInside(folder, path))
                QFile::remove(path);
    }
    // The views go with the page's children; let them drop their models first.
    tvUpdate->setModel(nullptr);
    tvMasters->setModel(nullptr);
    lvFirmwares->setModel(nullptr);
    // The manager was given a callback that captures this page and a pointer to uploadMediator, a
    // member. The page gives up its reference while both still exist.
    manager.reset();
}

// ---------------------------------------------------------------------------
// Surroundings

void OnlineUpdateWidget::setOpenFilesDialog(FilesDialog dialog)
{
    // An empty function is ignored, so the default file dialog stays in place and the member can
    // be called without a check.
    if (dialog)
        m_openFilesDialog = std::move(dialog);
}

void OnlineUpdateWidget::setBootloaderModeQuery(std::function<bool()> query)
{
    // Unlike the file dialog, an empty query is stored as it is, which removes a query set before.
    m_bootloaderMode = std::move(query);
}

void OnlineUpdateWidget::setCredentialStore(CredentialStore *store)
{
    m_store = store;
    network->setCredentialStore(store);
}

// The flow receives its timer source at construction, so a new source needs a new flow. m_flow
// points to the new object before the old one is deleted, and connectFlow() runs last because it
// has to bind the new one. A write under way in the old flow is lost, so call this before an
// update starts. A manager already made by onReady() keeps the source it was built with.
void OnlineUpdateWidget::setTimerSource(TimerSource *source)
{
    m_timers = source;
    network->setTimerSource(timers());
    FirmwareWriteFlow *old = m_flow;
    m_flow = new FirmwareWriteFlow(protocol(), timers(), [this](bool on) { setUpdateFlag(on); }, this);
    delete old;
    connectFlow();
}

// The source set on the page wins, then the one of the coordinator, then the system timers. The
// result can change when a coordinator gets its source later, so it is asked for at each use
// instead of being stored.
TimerSource *OnlineUpdateWidget::timers() const
{
    if (m_timers)
        return m_timers;
    if (pCoordinator && pCoordinator->timerSource())
        return pCoordinator->timerSource();
    return TimerSource::system();
}

// Null without a coordinator, and possibly null with one; callers test the result before use.
Protocol *OnlineUpdateWidget::protocol() const
{
    return pCoordinator ? pCoordinator->protocol() : nullptr;
}

// The flag is kept in the coordinator, and the flow and the manager reach it through callbacks to
// this page. Without a coordinator setting it has no effect, and updateFlag() then reports false.
void OnlineUpdateWidget::setUpdateFlag(bool on) const
{
    if (pCoordinator)
        pCoordinator->setReadyToUpdate(on);
}

bool OnlineUpdateWidget::updateFlag() const
{
    return pCoordinator && pCoordinator->isReadyToUpdate();
}

int OnlineUpdateWidget::panelType() const
{
    return pCoordinator ? pCoordinator->compatProxy().type() : 0;
}

// Without a coordinator this returns isp_none, the same value that makes the header chain go on to
// the bootloader.
KestrinIsp OnlineUpdateWidget::panelEdition() const
{
    return pCoordinator ? pCoordinator->compatProxy().currentIsp() : isp_none;
}

int OnlineUpdateWidget::brokenHeaderBudget()
{
    return g_brokenHeaderBudget;
}

// The budget is one value for the whole process, shared by all pages. Neither a login nor clear()
// refills it.
void OnlineUpdateWidget::setBrokenHeaderBudget(int requests)
{
    g_brokenHeaderBudget = requests;
}

// The comparison is case sensitive and uses the translated word: "Core base" and "Radio base"
// match, "Core" does not. A translation has to keep that word inside both base titles, otherwise
// those rows would get a check box and could be selected for writing.
bool OnlineUpdateWidget::isBaseTitle(const QString &title) const
{
    return title.contains(tr("base"));
}

// ---------------------------------------------------------------------------
// Login, loaded settings, panel labels

void OnlineUpdateWidget::onLogin()
{
    if (!(pCoordinator && pCoordinator->isViewingMode())) {
        pbOpen->setEnabled(true);
        pbCheck->setEnabled(true);
    }
    if (Protocol *p = protocol()) {
        // A repeated login may deliver the same protocol object. All its connections to the page
        // and the flow are dropped first, because the lambda below cannot be connected uniquely
        // and would run once more after each login. The disconnect has to stay ahead of the new
        // connections, or it would cut them as well.
        disconnect(p, nullptr, this, nullptr);
        disconnect(p, nullptr, m_flow, nullptr);
        m_flow->setProtocol(p);
        connect(p, &Protocol::flashErased, m_flow, &FirmwareWriteFlow::onFlashErased);
        connect(p, &Protocol::firmwareVersion, this, &OnlineUpdateWidget::onFwVersionUpdated, Qt::UniqueConnection);
        connect(p, &Protocol::sensorDelete, this, [this](unsigned short id) { onSensorDelete(int(id)); });
        connect(p, &Protocol::updateStatus, this,
                qOverload<const s_FW_UPDATE_STATUS &>(&OnlineUpdateWidget::onUpdateStatus));
    }
    clear();
}

void OnlineUpdateWidget::onReady()
{
    // Each ready signal gets a new manager. The page lets go of the former one first, so it does
    // not hold two that both report into its slots.
    manager.reset();
    manager = std::make_shared<UpdateManager>(loadedFirmware, protocol(), timers(), [this] { return updateFlag(); });
    manager->setMediator(&uploadMediator);
    connect(manager.get(), &UpdateManager::updateStarted, this, &OnlineUpdateWidget::onUpdateStarted);
    connect(manager.get(), &UpdateManager::updateStatus, this,
            qOverload<unsigned int, unsigned int>(&OnlineUpdateWidget::onUpdateStatus));
    connect(manager.get(), &UpdateManager::updateFinished, this, &OnlineUpdateWidget::onUpdateFinished);
    connect(manager.get(), &UpdateManager::sensorErrorCode, this, &OnlineUpdateWidget::onSensorErrorCode);
    if (PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr)
        connect(manager.get(), &UpdateManager::resetSensor, model, &PartitionModel::onResetSensor);

    // Marks that a bootloader header received from now on ends the chain. One that arrives before
    // this point fills its row but must not trigger the offer of a cut update.
    m_headerChain = true;
    requestHeader(RHeaderCurrentMainFw);
    // Restarts the chain once from its first header if too few rows have arrived, for example
    // because a reply was lost. On panel type 47 the chain itself adds just Core and Radio, so the
    // repeat runs there after a complete pass too. That creates no duplicates, since
    // updateMasterRow() finds existing rows by title.
    timers()->singleShot(headerRepeatMs, this, [this] {
        if (masterModel->rowCount() < 4)
            requestHeader(RHeaderCurrentMainFw);
    });
}

void OnlineUpdateWidget::onEndInitSettings()
{
    if (!pCoordinator || pCoordinator->isViewingMode())
        return;
    const KestrinCompatProxy &proxy = pCoordinator->compatProxy();
    const int type = proxy.type();
    const bool lte = type == 47 || type == 48;
    lblType->setText(lte ? tr("Kestrin LTE") : tr("Kestrin GSM"));
    if (lte && pCoordinator->getHIDInterface())
        pCoordinator->getHIDInterface()->setPayloadSize(59);
    // The high byte is printed in decimal and the low byte as two hexadecimal digits: 0x0210 gives
    // "2.10" and 0x020A gives "2.0a". makeVersion() prints the low byte in decimal, so the two are
    // not interchangeable.
    const int v = proxy.firmwareVersion();
    lblVersion->setText(tr("Version: <b>%1.%2</b>").arg(v >> 8).arg(v & 0xFF, 2, 16, QLatin1Char('0')));
    lblExecution->setText(tr("Execution: <b>%1</b>").arg(int(proxy.currentIsp())));
    lblModification->setText(tr("Modification: <b>%1</b>").arg(proxy.modification()));

    // This runs again with each load of the settings. The stored connections are removed first,
    // because lambdas cannot be connected uniquely and would otherwise pile up.
    for (const QMetaObject::Connection &c : qAsConst(m_journalConnections))
        disconnect(c);
    m_journalConnections.clear();
    if (Journal *journal = pCoordinator->getJournal()) {
        m_journalConnections << connect(journal, &Journal::loadingFinished, this, [this] {
            tvUpdate->setEnabled(true);
            // A disabled table counts as having no usable row in hasEnabledRow(), so a refresh of
            // the buttons during journal loading finds nothing to update.
            tvMasters->setEnabled(true);
        }) << connect(journal, &Journal::loadingStarted, this, [this] {
            tvUpdate->setEnabled(false);
            tvMasters->setEnabled(false);
        });
    }
}

// ---------------------------------------------------------------------------
// Header chain and master rows

void OnlineUpdateWidget::requestHeader(unsigned short id)
{
    // Without a protocol the request is dropped silently and no reply follows. Replies come back
    // through onFwVersionUpdated() with the same id.
    if (Protocol *p = protocol())
        p->readFirmwareVersion(id, records::kFwUpdatePanelDeviceId);
}

// Each reply is the trigger for the next request: Core, Radio, Web, Core base, Radio base,
// Bootloader. Type 47 stops after Radio, and a panel with an edition other than isp_none stops
// after Radio base. A header without the magic does not stop the chain, since the switch runs
// whatever updateMasterRow() found; the answer to a later retry then continues from that row
// again.
void OnlineUpdateWidget::onFwVersionUpdated(unsigned short id, const s_fw_info &header)
{
    logTo(&Logger::trace, this, QStringLiteral("Firmware info received, id: %1").arg(id));
    if (const HeaderRow *row = headerRow(id)) {
        logTo(&Logger::trace, this, QLatin1String(row->logName));
        const QString title = tr(row->title);
        updateMasterRow(id, header, title);
        switch (id) {
        case RHeaderCurrentMainFw:
            requestHeader(RHeaderCurrentRfDevFw);
            break;
        case RHeaderCurrentRfDevFw:
            // The row has to be updated first: the colouring compares the header with the values
            // stored in the row.
            colourMasterRow(header, title);
            if (panelType() != 47)
                requestHeader(RHeaderWeb);
            else
                headerChainEnded();
            break;
        case RHeaderWeb:
            colourMasterRow(header, title);
            requestHeader(RHeaderBaseMainFw);
            break;
        case RHeaderBaseMainFw:
            requestHeader(RHeaderBaseCoordFw);
            break;
        case RHeaderBaseCoordFw:
            if (panelEdition() == isp_none)
                requestHeader(RHeaderCurrentBlFw);
            else
                headerChainEnded();
            break;
        case RHeaderCurrentBlFw:
            // Also read by the coordinator at every login, before the chain.
            if (m_headerChain)
                headerChainEnded();
            break;
        default:
            break;
        }
        return;
    }
    // Of the remaining ids just the header of a loaded device image matters, and it needs the
    // manager that onReady() creates.
    if (id != RHeaderNewSensorFw || !manager)
        return;
    loadedFirmware = header;
    // The type is used as an index into DeviceTypeNames below, so the upper bound must not exceed
    // what that table holds.
    if (FirmwareRules::hasMagic(header, false) && header.header.type <= 73) {
        manager->setFirmwareVersion(header);
        const QString sw = QStringLiteral("%1.%2").arg(header.header.swVer >> 8).arg(twoDigits(header.header.swVer & 0xFF));
        QString text = tr("%1 - %2").arg(DeviceTypeNames[header.header.type], sw);
        const QDateTime built = QDateTime::fromSecsSinceEpoch(header.timeStamp);
        if (built.isValid())
            text += QStringLiteral(" (%1)").arg(QLocale().toString(built, QStringLiteral("dd.MM.yyyy [dddd] hh:mm")));
        lblLoadedFirm->setText(text);
        lblLoadedFirm->setProperty("swVer", sw);
        // During an update a valid header is the sign that the device image has arrived in the
        // panel. searchNext() then looks for further work, and a false result ends the whole run.
        if (updateFlag() && !searchNext())
            finishUpdates();
    } else if (updateFlag()) {
        Notify(tr("Firmware not loaded"));
        // The image written for the chosen device did not arrive: the device
        // is given up instead of writing the image again and again.
        if (m_deviceImageWritten && !searchNext())
            finishUpdates();
    }
}

// Finds the row by its translated title and creates it when there is none, so a repeated header
// refreshes the row. The last match would win if a title occurred twice.
void OnlineUpdateWidget::updateMasterRow(unsigned short id, const s_fw_info &header, const QString &title)
{
    int row = -1;
    for (int r = 0; r < masterModel->rowCount(); ++r)
        if (masterModel->item(r, 1) && masterModel->item(r, 1)->text() == title)
            row = r;
    if (row < 0)
        row = addMasterHeader(header, title);
    QStandardItem *version = masterModel->item(row, 2);
    if (!FirmwareRules::hasMagic(header, true)) {
        version->setText(tr("No information"));
        logTo(&Logger::warning, this, QStringLiteral("Broken"));
        // Each retry uses up one request of the shared budget. With 5 left, a header that stays
        // broken is asked for five more times and then keeps the text "No information", which
        // prevents an endless exchange with the panel.
        if (g_brokenHeaderBudget > 0) {
            --g_brokenHeaderBudget;
            timers()->singleShot(brokenHeaderRetryMs, this, [this, id] { requestHeader(id); });
        }
        return;
    }
    firmwareInfo = header;
    // The row matches files by the header it shows.
    masterModel->item(row, 1)->setData(QVariant::fromValue(header), Qt::UserRole);
    // The raw number is kept beside the text because colourMasterRow() compares versions as
    // numbers. A header with the magic but version 0 still stores its header and build number,
    // though the cell shows no version.
    version->setData(uint(header.header.swVer), Qt::UserRole + 1);
    if (header.header.swVer != 0) {
        const bool fromStamp = headerRow(id) && headerRow(id)->timeFromStamp;
        version->setText(QStringLiteral("%1 (%2)").arg(makeVersion(header),
                                                       fromStamp ? makeTimeFromStamp(header) : makeTimeFromArr(header)));
    } else {
        version->setText(tr("No information"));
        logTo(&Logger::warning, this, QStringLiteral("Broken"));
    }
    masterModel->item(row, 3)->setText(QString::number(header.header.buildNumber));
    logTo(&Logger::trace, this, QStringLiteral("Firmware read"));
}

// Paints the result of a write, and does so only for a row whose title is disabled; an enabled
// title returns without colour. After a valid header updateMasterRow() has just stored the same
// version and build, so the row turns to writtenColor. A header without the magic leaves the
// former values in place, and if they differ from it the row gets failedColor.
void OnlineUpdateWidget::colourMasterRow(const s_fw_info &header, const QString &title)
{
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        QStandardItem *titleItem = masterModel->item(row, 1);
        if (!titleItem || titleItem->data(Qt::DisplayRole).toString() != title)
            continue;
        if (titleItem->isEnabled())
            return;
        QColor colour = failedColor;
        const QStandardItem *version = masterModel->item(row, 2);
        const QStandardItem *build = masterModel->item(row, 3);
        if (version && build && version->data(Qt::UserRole + 1).toUInt() == header.header.swVer
            && build->text().toUInt() == header.header.buildNumber)
            colour = writtenColor;
        for (int column = 0; column < masterModel->columnCount(); ++column)
            if (QStandardItem *item = masterModel->item(row, column))
                item->setBackground(colour);
        return;
    }
}

int OnlineUpdateWidget::addMasterHeader(const s_fw_info &header, const QString &title)
{
    QList<QStandardItem *> items;
    auto *tick = new QStandardItem;
    auto *name = new QStandardItem(title);
    name->setData(QVariant::fromValue(header), Qt::UserRole);
    items << tick << name << new QStandardItem(tr("No information"))
          << new QStandardItem(QString::number(header.header.buildNumber)) << new QStandardItem;
    // Base rows get no check state at all, which is how hasEnabledRow() recognises that they
    // cannot be chosen. The other ticks start without the enabled flag, so a row cannot be ticked
    // before something enables it.
    if (!isBaseTitle(title)) {
        tick->setData(Qt::Unchecked, Qt::CheckStateRole);
        tick->setFlags(Qt::ItemIsSelectable);
    }
    for (int column = 1; column < items.size(); ++column)
        items.at(column)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Core is inserted at row 0 even if other rows came first. checkMasterFirmwares() relies on
    // this: it reads the Core tick from row 0 and works from the bottom up, which leaves Core for
    // last.
    const int row = title == tr("Core") ? 0 : masterModel->rowCount();
    masterModel->insertRow(row, items);
    return row;
}

// ---------------------------------------------------------------------------
// Version texts

QString OnlineUpdateWidget::makeVersion(const s_fw_info &header)
{
    // The high byte is the major and the low byte the minor version, both decimal: 0x0312 gives 3
    // and 18, so "3.18", and 0x0105 gives "1.05".
    return QStringLiteral("%1.%2").arg(header.header.swVer >> 8).arg(twoDigits(header.header.swVer & 0xFF));
}

// The header stores its date as text with an English month and a day padded by a blank. "Mar  5
// 2021" becomes "Mar 05 2021" so that it fits the two-digit day pattern, is parsed with the
// English locale, and is shown in the user's locale as 05.03.2021 with the weekday. Text that
// cannot be parsed leaves its part of the result empty.
QString OnlineUpdateWidget::makeTimeFromArr(const s_fw_info &header)
{
    QString dateText = QString::fromLatin1(records::fieldText(header.header.date));
    dateText.replace(QLatin1String("  "), QLatin1String(" 0"));
    const QDate date = QLocale(QLocale::English).toDate(dateText, QStringLiteral("MMM dd yyyy"));
    const QTime time = QTime::fromString(QString::fromLatin1(records::fieldText(header.header.time)),
                                         QStringLiteral("hh:mm:ss"));
    return tr("%1 %2").arg(QLocale().toString(date, QStringLiteral("dd.MM.yyyy [dddd]")),
                          time.toString(QStringLiteral("hh:mm:ss")));
}

QString OnlineUpdateWidget::makeTimeFromStamp(const s_fw_info &header)
{
    // The seconds are converted to local time, so the shown time depends on the time zone of the
    // computer, unlike the texts that makeTimeFromArr() reads.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(header.timeStamp);
    return tr("%1 %2").arg(QLocale().toString(stamp.date(), QStringLiteral("dd.MM.yyyy [dddd]")),
                          stamp.time().toString(QStringLiteral("hh:mm:ss")));
}

// A null container gives an empty line. The hardware part is added in front only when its major
// version is above 0, for example "hw 1.02, fw 3.05" followed by date and time in brackets.
QString OnlineUpdateWidget::versionLine(const std::shared_ptr<XOVA> &container)
{
    if (!container)
        return QString();
    const QVersionNumber fw = container->fwVer();
    const QVersionNumber hw = container->hwVer();
    QString line = tr("fw %1.%2 (%3 %4)")
                       .arg(FirmwareRules::versionMajor(fw))
                       .arg(twoDigits(FirmwareRules::versionMinor(fw)))
                       .arg(QLocale().toString(container->date(), QStringLiteral("dd.MM.yyyy [dddd]")),
                            container->time().toString(QStringLiteral("hh:mm:ss")));
    if (FirmwareRules::versionMajor(hw) > 0)
        line.prepend(tr("hw %1.%2, ").arg(FirmwareRules::versionMajor(hw)).arg(twoDigits(FirmwareRules::versionMinor(hw))));
    return line;
}

QList<int> OnlineUpdateWidget::lomviFirmwaresList()
{
    return FirmwareRules::lomviFirmwaresList();
}

QList<int> OnlineUpdateWidget::kestrinFirmwaresList()
{
    return FirmwareRules::kestrinFirmwaresList();
}

// ---------------------------------------------------------------------------
// Firmware list, clearing, selection

QStandardItem *OnlineUpdateWidget::addTitle(const QString &text)
{
    const QString entry = text + QLatin1Char('\n');
    if (firmwareTitles.contains(entry))
        return nullptr;
    firmwareTitles.append(entry);
    auto *item = new QStandardItem(entry);
    firmwaresModel->appendRow(item);
    return item;
}

void OnlineUpdateWidget::showCompatible(bool on)
{
    for (int row = 0; row < firmwaresModel->rowCount(); ++row) {
        const QStandardItem *item = firmwaresModel->item(row);
        // A disabled list entry is one to hide under the filter. Switching the filter off shows
        // all rows again; nothing is removed from the model.
        lvFirmwares->setRowHidden(row, on && item && !item->isEnabled());
    }
}

// Takes back an offer of files but keeps the device and master rows, whereas clear() removes the
// rows too. Ticks, colours and loaded files go, and the rows return to the state they have before
// a file is offered.
void OnlineUpdateWidget::clearFirmwares()
{
    firmwareTitles.clear();
    firmwaresModel->removeRows(0, firmwaresModel->rowCount());
    lvFirmwares->repaint();
    pbProgress->setValue(0);
    lblStatus->clear();

    for (int row = 0; row < sensorModel->rowCount(); ++row) {
        const Sensor::SPtr sensor = sensorModel->item(row, 0) ? sensorModel->item(row, 0)->data(Qt::UserRole).value<Sensor::SPtr>()
                                                              : Sensor::SPtr();
        for (int column = 0; column < sensorModel->columnCount(); ++column) {
            QStandardItem *item = sensorModel->item(row, column);
            if (!item)
                continue;
            if (column == 0)
                item->setCheckState(Qt::Unchecked);
            if (column == 3)
                item->setText(sensor && sensor->online() ? tr("Connected") : tr("Disconnected"));
            if (column == 4) {
                item->setText(QString());
                item->setData(QVariant(), Qt::UserRole);
                item->setData(QVariant(), Qt::UserRole + 1);
            }
            // The whole device row is disabled, including its file cell, so it can be neither
            // ticked nor edited until it is enabled again.
            item->setEnabled(false);
            item->setBackground(QBrush());
        }
    }
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        for (int column = 0; column < masterModel->columnCount(); ++column) {
            QStandardItem *item = masterModel->item(row, column);
            if (!item)
                continue;
            item->setBackground(QBrush());
            // The title and the other cells become enabled again, which also ends the colouring by
            // colourMasterRow(). The tick itself loses its enabled flag just below.
            if (column >= 1)
                item->setEnabled(true);
        }
        QStandardItem *title = masterModel->item(row, 1);
        QStandardItem *tick = masterModel->item(row, 0);
        if (tick && title && !isBaseTitle(title->text())) {
            tick->setCheckState(Qt::Unchecked);
            tick->setFlags(Qt::ItemIsSelectable);
        }
        if (QStandardItem *loaded = masterModel->item(row, 4)) {
            loaded->setText(QString());
            loaded->setData(QStringList(), Qt::UserRole);
            loaded->setData(QVariant(), Qt::UserRole + 1);
        }
    }
    if (QItemSelectionModel *selection = tvUpdate->selectionModel()) {
        // With its signals blocked the selection changes without the view or other listeners being
        // told, so the view is repainted explicitly afterwards.
        const QSignalBlocker block(selection);
        selection->clear();
    }
    tvUpdate->repaint();
    // Pending events run here, so other slots of the page may run before this call returns.
    // Callers should not carry row numbers or item pointers across it.
    QCoreApplication::processEvents();
}

void OnlineUpdateWidget::clear()
{
    sensors.clear();
    m_deviceRows.clear();
    // From here until onReady() a bootloader header is not taken for the end of a chain.
    m_headerChain = false;
    for (QStandardItemModel *model : {sensorModel.get(), masterModel.get()})
        model->removeRows(0, model->rowCount());
    if (m_cut) {
        // The notes and the files of a cut update stay until it is offered
        // again.
        lblStatus->setText(m_cut->report);
    } else {
        firmwareTitles.clear();
        firmwaresModel->removeRows(0, firmwaresModel->rowCount());
        teNotify->clear();
        lblStatus->clear();
    }
    m_deviceImageWritten = false;
    // The state of the flow is lost with this call, so onLinkLost() has to read state and firmware
    // before it calls clear().
    m_flow->abandon();
    resetButtons();
    QCoreApplication::processEvents();
}

void OnlineUpdateWidget::onLinkLost()
{
    // A panel installing its new image may restart: that is no cut.
    const FirmwareWriteFlow::State state = m_flow->state();
    const bool writing = state == FirmwareWriteFlow::State::Erasing || state == FirmwareWriteFlow::State::Uploading
                         || state == FirmwareWriteFlow::State::Starting;
    const bool devicesRunning = manager && manager->queued() > 0;
    // A second loss before the first cut was offered again keeps the first record, because by then
    // the rows may be missing and a new snapshot would be emptier.
    if (!m_cut && (writing || devicesRunning)) {
        CutUpdate cut;
        cut.offer = m_offer;
        // What was still to be written: ticked and not written already.
        for (int row = 0; row < masterModel->rowCount(); ++row) {
            const QStandardItem *tick = masterModel->item(row, 0);
            const QStandardItem *title = masterModel->item(row, 1);
            if (tick && title && tick->checkState() == Qt::Checked && title->background().color() != writtenColor)
                cut.masterTitles << title->text();
        }
        for (int row = 0; row < sensorModel->rowCount(); ++row) {
            const QStandardItem *tick = sensorModel->item(row, 0);
            const Sensor::SPtr device = tick ? tick->data(Qt::UserRole).value<Sensor::SPtr>() : Sensor::SPtr();
            // The same rule as for the master rows: a device already coloured as written is left
            // out, so it is not written a second time.
            if (device && tick->checkState() == Qt::Checked && tick->background().color() != writtenColor)
                cut.deviceIds << device->id();
        }
        // The image in the flow is preferred, then the one chosen by checkMasterFirmwares(); with
        // neither, the report falls back to a general wording.
        const std::shared_ptr<XOVA> image = m_flow->currentFirmware() ? m_flow->currentFirmware() : currentFirmware;
        const QString name = image ? sourceName(image) : tr("the firmware");
        cut.report = m_flow->state() == FirmwareWriteFlow::State::Uploading
                         ? tr("The upload of %1 was cut at %2 %: the panel was disconnected. Its flash holds an "
                              "incomplete image; write it again once the panel is back.")
                               .arg(name)
                               .arg(m_uploadPercent)
                         : tr("The update of %1 was cut: the panel was disconnected. Write it again once the panel "
                              "is back.")
                               .arg(name);
        logTo(&Logger::warning, this, QStringLiteral("Firmware update cut by the loss of the panel"));
        // m_cut has to be set before clear() runs, which reads it to decide that the file list and
        // the notes stay and that the status shows the report.
        m_cut = cut;
        Notify(cut.report);
    }
    clear();
}

void OnlineUpdateWidget::headerChainEnded()
{
    // The offer waits for this point because the rows were removed at the loss of the link and the
    // chain has to rebuild the master rows before they can be ticked.
    m_headerChain = false;
    if (m_cut)
        offerCutUpdate();
}

void OnlineUpdateWidget::offerCutUpdate()
{
    // The record is copied and reset first. clearFirmwares() processes events, and a nested end of
    // a chain would otherwise find the record and offer it a second time.
    const CutUpdate cut = *m_cut;
    m_cut.reset();
    clearFirmwares();
    m_offer = cut.offer;
    // This has to precede the ticking: clearFirmwares() has disabled the ticks, and the loops
    // below tick just those rows that are enabled again.
    addFirmwareTitles(cut.offer);
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        QStandardItem *tick = masterModel->item(row, 0);
        const QStandardItem *title = masterModel->item(row, 1);
        if (tick && title && tick->isEnabled() && cut.masterTitles.contains(title->text()))
            tick->setCheckState(Qt::Checked);
    }
    for (int id : cut.deviceIds) {
        // For a device that has not come back getRow() returns -1, for which the model yields a
        // null item, and the device is left out of the offer.
        QStandardItem *tick = sensorModel->item(getRow(id), 0);
        if (tick && tick->isEnabled())
            tick->setCheckState(Qt::Checked);
    }
    const QString text = tr("The panel is back: the cut update is offered again. Press Update to write it.");
    lblStatus->setText(text);
    Notify(text);
}

// Disabled ticks are skipped, so rows without a matching file or with a finished result stay as
// they are.
void OnlineUpdateWidget::onSelectAll()
{
    for (int row = 0; row < sensorModel->rowCount(); ++row)
        if (QStandardItem *tick = sensorModel->item(row, 0); tick && tick->isEnabled())
            tick->setCheckState(Qt::Checked);
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        QStandardItem *tick = masterModel->item(row, 0);
        QStandardItem *title = masterModel->item(row, 1);
        if (tick && title && tick->isEnabled() && !isBaseTitle(title->text()))
            tick->setCheckState(Qt::Checked);
    }
}

// Unticks every row that has a check box. Rows without a result colour keep their enabled state,
// so a row for which no file was offered does not become selectable here.
void OnlineUpdateWidget::onDeselectAll()
{
    const auto untick = [](QStandardItem *tick) {
        tick->setCheckState(Qt::Unchecked);
        // A row coloured by an update result can be ticked again.
        if (tick->background() != QBrush())
            tick->setEnabled(true);
    };
    for (int row = 0; row < sensorModel->rowCount(); ++row)
        if (QStandardItem *tick = sensorModel->item(row, 0))
            untick(tick);
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        QStandardItem *tick = masterModel->item(row, 0);
        QStandardItem *title = masterModel->item(row, 1);
        if (tick && title && !isBaseTitle(title->text()))
            untick(tick);
    }
}

void OnlineUpdateWidget::onItemChanged(QStandardItem *item)
{
    itemChanged(item, tvUpdate);
}

void OnlineUpdateWidget::onMasterItemChanged(QStandardItem *item)
{
    itemChanged(item, tvMasters);
}

// Text and colour changes in other columns are ignored. The current cell moves to the changed tick
// with NoUpdate, so the selection itself stays the same.
void OnlineUpdateWidget::itemChanged(QStandardItem *item, QTableView *view)
{
    if (!item || item->column() != 0)
        return;
    if (QItemSelectionModel *selection = view->selectionModel())
        selection->setCurrentIndex(item->index(), QItemSelectionModel::NoUpdate);
    updateUpdateButtonState();
}

// ---------------------------------------------------------------------------
// Status texts

void OnlineUpdateWidget::updateStatusLabel(const QString &text)
{
    // The log is emptied first, so it begins again with this message. Notify() alone appends and
    // keeps what is there.
    teNotify->clear();
    lblStatus->setText(text);
    Notify(text);
}

void OnlineUpdateWidget::onLockSettingsChanged()
{
    const bool free = !pCoordinator || pCoordinator->canChangeSettings();
    setEnabled(free);
    // The lock takes back only its own text: a partition record arriving
    // after a cut upload would otherwise wipe the report of the cut.
    const QString locked = tr("Changing settings is only available when all sections are untaken");
    if (!free)
        lblStatus->setText(locked);
    else if (lblStatus->text() == locked)
        lblStatus->clear();
}

// Names begin with a number counted from 1, while ids count from 0: "12. Hall" belongs to id 11.
// Text without a leading number does not convert and is passed over. The result is -1 when no row
// fits, and callers have to expect that.
int OnlineUpdateWidget::getRow(int sensorId) const
{
    for (int row = 0; row < sensorModel->rowCount(); ++row) {
        const QStandardItem *item = sensorModel->item(row, 0);
        if (!item)
            continue;
        const QString text = item->text();
        bool ok = false;
        const int number = text.left(text.indexOf(QLatin1String(". "))).toInt(&ok);
        if (ok && number == sensorId + 1)
            return row;
    }
    return -1;
}

// Starts at most one image per call and returns true once its erase has been requested. The rows
// are searched from the bottom, so with Core, Radio and Web in rows 0 to 2 all ticked, Web goes
// first and Core last. To move on, the tick of a finished row must be unchecked or disabled before
// the next call, or the same row is chosen again.
bool OnlineUpdateWidget::checkMasterFirmwares()
{
    currentFirmware.reset();
    const QStandardItem *firstTick = masterModel->item(0, 0);
    const bool coreTicked = firstTick && firstTick->data(Qt::CheckStateRole).toInt() == Qt::Checked
                            && firstTick->isEnabled();
    for (int row = masterModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem *tick = masterModel->item(row, 0);
        const QStandardItem *title = masterModel->item(row, 1);
        const QStandardItem *loaded = masterModel->item(row, 4);
        if (!tick || !title || !loaded || tick->data(Qt::CheckStateRole).toInt() != Qt::Checked || !tick->isEnabled())
            continue;
        // The bootloader row is passed over while Core is ticked too, or once
        // coreAndBootloaderChecked is set; it gets its own write only when it was chosen alone.
        if (title->text() == tr("Bootloader") && (coreAndBootloaderChecked || coreTicked))
            continue;
        const auto container = loaded->data(Qt::UserRole + 1).value<std::shared_ptr<XOVA>>();
        if (!container)
            continue;
        Notify(tr("Will be updated: %1").arg(title->text()));
        // The image is stored before the erase is requested, so that the later steps find it in
        // currentFirmware.
        currentFirmware = container;
        eraseFlash(container->type());
        return true;
    }
    return false;
}

QByteArray OnlineUpdateWidget::prepareWebData() const
{
    if (!currentFirmware)
        return QByteArray();
    // No chosen firmware and a failed preparation both give an empty array, so callers should
    // treat empty data as nothing to write.
    return FirmwareRules::prepareWebData(currentFirmware->rawBlocks()).value_or(QByteArray());
}

// ---------------------------------------------------------------------------
// Buttons and notification log

void OnlineUpdateWidget::blockUpdateButton(bool block)
{
    // Unblocking does not simply enable the buttons; it works out their state from the rows, so
    // Update stays disabled when nothing is ticked.
    if (!block) {
        updateUpdateButtonState();
        return;
    }
    pbUpdate->setEnabled(false);
    pbSelectAll->setEnabled(false);
    pbDeselectAll->setEnabled(false);
    pbOnlyDeprecated->setEnabled(false);
}

void OnlineUpdateWidget::enableButtons(bool state)
{
    pbUpdate->setEnabled(state);
    pbOpen->setEnabled(state);
    pbCheck->setEnabled(state);
    pbOnlineCheckSetup->setEnabled(state);
    // Changing the check state emits toggled, which runs showCompatible(). Enabling the buttons
    // therefore also filters the list to the compatible files, and disabling them shows all
    // entries.
    pbOnlyCompatible->setChecked(state);
    pbOnlyCompatible->setEnabled(state);
}

void OnlineUpdateWidget::resetButtons()
{
    pbUpdate->show();
    pbUpdate->setEnabled(false);
    pbStop->hide();
    pbOpen->setEnabled(true);
    pbCheck->setEnabled(true);
    pbOnlineCheckSetup->setEnabled(true);
    pbProgress->setValue(0);
    // This comes last because it overrides the disabled Update button above when a usable row is
    // still ticked.
    updateUpdateButtonState();
}

// With tickedOnly a row must be checked, without it a check box is enough. A disabled view has no
// usable rows; this covers the journal loading as well as a locked page, since a widget counts as
// disabled together with its parent. Cells without a check state, as in base rows, do not count.
bool OnlineUpdateWidget::hasEnabledRow(const QTableView *view, const QStandardItemModel *model, bool tickedOnly)
{
    if (!view->isEnabled())
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, 0);
        if (!item || !item->isEnabled())
            continue;
        const QVariant state = item->data(Qt::CheckStateRole);
        if (!state.isValid())
            continue;
        if (!tickedOnly || state.toInt() == Qt::Checked)
            return true;
    }
    return false;
}

void OnlineUpdateWidget::updateUpdateButtonState()
{
    // Update needs at least one enabled row that is ticked, while the three selection buttons need
    // just one that could be ticked. Either table is enough for both.
    pbUpdate->setEnabled(hasEnabledRow(tvMasters, masterModel.get(), true)
                         || hasEnabledRow(tvUpdate, sensorModel.get(), true));
    const bool selectable = hasEnabledRow(tvMasters, masterModel.get(), false)
                            || hasEnabledRow(tvUpdate, sensorModel.get(), false);
    pbSelectAll->setEnabled(selectable);
    pbDeselectAll->setEnabled(selectable);
    pbOnlyDeprecated->setEnabled(selectable);
}

void OnlineUpdateWidget::Notify(const QString &message)
{
    if (message.isEmpty())
        return;
    // Text is inserted at the cursor, which the user may have moved by clicking into the log.
    // Going to the end first keeps the messages in order of time.
    teNotify->moveCursor(QTextCursor::End);
    teNotify->insertPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                              + QStringLiteral("   ") + message + QLatin1Char('\n'));
}
