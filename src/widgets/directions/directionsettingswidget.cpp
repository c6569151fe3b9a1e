/*
 * Lets the user edit one direction: its name, a main and two reserve channels, and the partitions
 * and events reported through it. setChannel() attaches a DirectionSettings object and fills the
 * inputs from it; later edits go straight back into that object, and saveSettings() checks the
 * channels before asking it to save. The event tree and partition list are built by onInitWidget()
 * when the coordinator announces the panel type, so they are empty until then. Channel types form
 * a chain: a disabled main channel closes reserve 1, and a disabled reserve 1 closes reserve 2.
 * m_settings is the shared state: null means no direction is attached, and the editing slots then
 * return without writing.
 */
#include "directionsettingswidget.h"

#include "channelsettings.h"
#include "channelsettingswidget.h"
#include "contentawarelineedit.h"
#include "coordinatorcore.h"
#include "formnames.h"
#include "directionsettings.h"
#include "journal.h"
#include "kestrincompatproxy.h"
#include "logger.h"
#include "messageboxu.h"
#include "pagesizing.h"
#include "partition.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "recordfields.h"
#include "resourceicon.h"
#include "restyle.h"
#include "sensor.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using directionsform::named;

namespace {

// Shared by setChannel() and logUnloaded(), so loading and unloading write the same line.
const QString kSettingsLine = QStringLiteral("Channel settings updated");
constexpr int kNameBytes = 64;
constexpr int kShortScreenWidth = 1299;
// Indexed by event group, in the same order as the titles in createEventFilter(). Codes run from 0
// to the count minus one, so 44 sensor events are codes 0 to 43. A count must not exceed 64, the
// number of bits groupMask() can return.
const int kEventCounts[DirectionSettingsWidget::EventGroupCount] = {42, 44, 24, 19, 6};

// Limits characters, not bytes: 63 Cyrillic letters pass here but take 126 bytes in UTF-8. The
// byte limit is kept by checkName().
const QString regExpName63bytes =
    QStringLiteral("^[0-9a-zA-Zа-яА-ЯёЁ№_ ~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\/\\-]{0,%1}$").arg(63);

// The code is cast to the event type of its group, so the same number means a different event in
// each group. Out events take the default branch.
QString eventText(int group, int code)
{
    switch (group) {
    case DirectionSettingsWidget::PartitionEvents:
        return Journal::getPEventDescription(e_p_event(code));
    case DirectionSettingsWidget::SensorEvents:
        return Sensor::eventDescription(unsigned(code));
    case DirectionSettingsWidget::PowerEvents:
        return Journal::powerStatusDescription(e_Power_event(code));
    case DirectionSettingsWidget::SystemEvents:
        return Journal::getSystemEventDescription(e_SysEventID(code));
    default:
        return Journal::getOutEventDescription(e_OutEventType(code));
    }
}

// Picks the filter field that belongs to a group. The pairing of groups and fields must match
// setGroupBit(), or a box would show one field and change another.
uint64_t groupMask(const eventFilter_t &f, int group)
{
    switch (group) {
    case DirectionSettingsWidget::PartitionEvents:
        return f.eventFilterPartitionEventMask;
    case DirectionSettingsWidget::SensorEvents:
        return f.eventFilterZoneEventMask;
    case DirectionSettingsWidget::PowerEvents:
        return f.eventFilterPowerMask;
    case DirectionSettingsWidget::SystemEvents:
        return f.eventFilterSysEventMask;
    default:
        return f.eventFilterOutMask;
    }
}

// Changes one bit of the group's field in the caller's copy; the direction sees it only when that
// copy is handed to setFilter().
void setGroupBit(eventFilter_t &f, int group, int code, bool on)
{
    switch (group) {
    case DirectionSettingsWidget::PartitionEvents:
        f.eventFilterPartitionEventMask = records::withMaskBit(f.eventFilterPartitionEventMask, unsigned(code), on);
        break;
    case DirectionSettingsWidget::SensorEvents:
        f.eventFilterZoneEventMask = records::withMaskBit(f.eventFilterZoneEventMask, unsigned(code), on);
        break;
    case DirectionSettingsWidget::PowerEvents:
        f.eventFilterPowerMask = records::withMaskBit(f.eventFilterPowerMask, unsigned(code), on);
        break;
    case DirectionSettingsWidget::SystemEvents:
        f.eventFilterSysEventMask = records::withMaskBit(f.eventFilterSysEventMask, unsigned(code), on);
        break;
    default:
        f.eventFilterOutMask = records::withMaskBit(f.eventFilterOutMask, unsigned(code), on);
        break;
    }
}

bool isIpChannelType(channelGSMType_t type)
{
    return type == CHANNEL_GSM_DC9 || type == CHANNEL_GSM_SURGARD;
}

} // namespace

// Searches by the code stored under Qt::UserRole, because the children are sorted by their text
// and a row number says nothing about the code. Returns null for a null parent or a code that is
// not there.
QTreeWidgetItem *getChildByEvent(QTreeWidgetItem *parent, int event)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->data(0, Qt::UserRole).toInt() == event)
            return parent->child(i);
    return nullptr;
}

// The form is built first, since the connections below need its widgets. The event and partition
// lists are still empty here; setKestrinType fills them through onInitWidget().
DirectionSettingsWidget::DirectionSettingsWidget(QWidget *parent, bool makingLogged)
    : QWidget(parent), m_makingLogged(makingLogged)
{
    buildForm();
    leDirName->setValidator(new QRegularExpressionValidator(QRegularExpression(regExpName63bytes), leDirName));
    leDirName->setCheckFunction([this](const QString &text) { return checkName(text); });
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::setKestrinType, this, &DirectionSettingsWidget::onInitWidget);
    connect(twEvents, &QTreeWidget::itemChanged, this, &DirectionSettingsWidget::filterChanged);
    connect(lwPartitions, &QListWidget::itemChanged, this, &DirectionSettingsWidget::partitionsChanged);
    connect(pbSaveSettings, &QPushButton::clicked, this, &DirectionSettingsWidget::saveSettings);
    connect(mainTab, &ChannelSettingsWidget::typeChanged, this, &DirectionSettingsWidget::gsmChannelTypeChanged);
    // The main channel has no channel before it to depend on, so its type choice is opened here;
    // the reserves are opened by the type of the channel before them.
    mainTab->setGlobalEnable(true);
    connect(reserve1Tab, &ChannelSettingsWidget::typeChanged, this,
            &DirectionSettingsWidget::gsmReserve1ChannelTypeChanged);
    // No further channel depends on reserve 2, so its type affects just the events on offer.
    connect(reserve2Tab, &ChannelSettingsWidget::typeChanged, this,
            [this](channelGSMType_t type) { updateEventFilter(type); });
    // A type change in one editor alters the room left for DC-09 and SurGard channels, so the two
    // other editors must refresh which types they offer.
    connect(mainTab, &ChannelSettingsWidget::blockDC09Items, this,
            &DirectionSettingsWidget::onBlockDC09ItemsInBothReserves);
    connect(reserve1Tab, &ChannelSettingsWidget::blockDC09Items, this,
            &DirectionSettingsWidget::onBlockDC09ItemsInOtherReserves);
    // The last reserve tells the others too: the panel-wide count changed.
    connect(reserve2Tab, &ChannelSettingsWidget::blockDC09Items, this, [this] {
        mainTab->onBlockDC09Items();
        reserve1Tab->onBlockDC09Items();
    });

    // Ties a button to the widgets it shows. In short mode, opening one pane unchecks the other
    // button, whose own handler then hides its widgets. Closing a pane does not open the other, so
    // both can be closed.
    const auto pane = [this](QPushButton *button, QPushButton *other, QList<QWidget *> widgets) {
        connect(button, &QPushButton::toggled, this, [this, button, other, widgets](bool checked) {
            if (shortMode && checked)
                other->setChecked(false);
            button->setIcon(resourceIcon(checked ? QStringLiteral(":/images/eye_open.svg")
                                                 : QStringLiteral(":/images/eye_closed.svg")));
            for (QWidget *w : widgets)
                w->setVisible(checked);
        });
    };
    pane(pbSettings, pbEvents, {twSettings});
    pane(pbEvents, pbSettings, {gbPartitions, gbEventList});
    // The buttons start unchecked, so these calls raise toggled and set the first icons and
    // visibility. They must come after the connections, and before shortMode is set below, or
    // opening the second pane would close the first.
    pbSettings->setChecked(true);
    pbEvents->setChecked(true);
    // One narrow screen among those connected is enough: at 1280 available pixels the events pane
    // is closed and the panes exclude each other, at 1300 both may stay open.
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().width() <= kShortScreenWidth) {
            shortMode = true;
            pbEvents->setChecked(false);
        }
    }
    connect(pbReset, &QPushButton::clicked, this, &DirectionSettingsWidget::onReset);
}

void DirectionSettingsWidget::buildForm()
{
    setObjectName(QStringLiteral("DirectionSettingsWidget"));
    setWindowTitle(tr("Direction settings"));
    auto *layout = new QVBoxLayout(this);

    auto *topLine = new QHBoxLayout;
    auto *labDirName = named(new QLabel(tr("Direction name:"), this), "labDirName");
    labDirName->setMinimumWidth(160);
    leDirName = named(new ContentAwareLineEdit(this), "leDirName");
    leDirName->setMinimumSize(120, 30);
    // Just the starting limit, right for one-byte characters; checkName() moves it as the text
    // changes.
    leDirName->setMaxLength(63);
    pbSettings = named(new QPushButton(tr("Settings"), this), "pbSettings");
    pbSettings->setMinimumSize(120, 30);
    pbEvents = named(new QPushButton(tr("Partitions and events"), this), "pbEvents");
    pbEvents->setMinimumSize(200, 30);
    for (QPushButton *b : {pbSettings, pbEvents}) {
        b->setCheckable(true);
        b->setFlat(true);
    }
    // The name above the pane buttons: in one line they would make the
    // editor wider than a small window leaves beside the direction table.
    topLine->addWidget(labDirName);
    topLine->addWidget(leDirName);
    layout->addLayout(topLine);
    auto *paneLine = new QHBoxLayout;
    paneLine->addWidget(pbSettings);
    paneLine->addWidget(pbEvents);
    paneLine->addStretch(1);
    layout->addLayout(paneLine);

    auto *mid = new QHBoxLayout;
    twSettings = named(new QTabWidget(this), "twSettings");
    // Maximum keeps the tabs from growing past their size hint, so spare width goes to the
    // partition and event lists.
    twSettings->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    QWidget *const channelPages = tabPageParent(twSettings);
    // m_makingLogged makes the editors quiet when their lines were already written through
    // logMaking(), which would otherwise appear twice.
    mainTab = named(new ChannelSettingsWidget(channelPages, m_makingLogged), "mainTab");
    reserve1Tab = named(new ChannelSettingsWidget(channelPages, m_makingLogged), "reserve1Tab");
    reserve2Tab = named(new ChannelSettingsWidget(channelPages, m_makingLogged), "reserve2Tab");
    twSettings->addTab(mainTab, tr("Main"));
    twSettings->addTab(reserve1Tab, tr("Reserve 1"));
    twSettings->addTab(reserve2Tab, tr("Reserve 2"));
    twSettings->setCurrentIndex(0);
    // 410 wide, or as wide as the channel editors need in the desktop's font.
    setMinimumAtLeast(twSettings, QSize(410, 0));
    gbPartitions = named(new QGroupBox(tr("Partitions"), this), "gbPartitions");
    // Named apart from the partition tab's list of the same window.
    lwPartitions = named(new QListWidget(gbPartitions), "lwDirectionPartitions");
    lwPartitions->setMinimumWidth(200);
    (new QVBoxLayout(gbPartitions))->addWidget(lwPartitions);
    gbEventList = named(new QGroupBox(tr("Events that would be sent through this Notifier"), this), "gbEventList");
    twEvents = named(new QTreeWidget(gbEventList), "twEvents");
    twEvents->setMinimumWidth(380);
    twEvents->setColumnCount(1);
    twEvents->setHeaderLabels({tr("New Column")});
    (new QVBoxLayout(gbEventList))->addWidget(twEvents);
    mid->addWidget(twSettings);
    mid->addWidget(gbPartitions);
    mid->addWidget(gbEventList);
    layout->addLayout(mid);

    auto *bottomLine = new QHBoxLayout;
    bottomLine->setSpacing(9);
    pbSaveSettings = named(new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")), tr("Save"), this),
                           "pbSaveSettings");
    pbReset = named(new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset to default"), this),
                    "pbReset");
    // 200 x 30, or as wide as the caption needs in the desktop's font and
    // the program's language: at a fixed width it would be cut.
    for (QPushButton *button : {pbSaveSettings, pbReset})
        setMinimumAtLeast(button, QSize(200, 30));
    lblMessage = named(new QLabel(this), "lblMessage");
    lblMessage->setMargin(6);
    bottomLine->addWidget(pbSaveSettings);
    bottomLine->addWidget(pbReset);
    bottomLine->addWidget(lblMessage);
    bottomLine->addStretch(1);
    layout->addLayout(bottomLine);
    // Each call places its second widget right after its first, so the calls must stay chained in
    // this order.
    setTabOrder(leDirName, pbSettings);
    setTabOrder(pbSettings, pbEvents);
    setTabOrder(pbEvents, twSettings);
    setTabOrder(twSettings, lwPartitions);
    setTabOrder(lwPartitions, twEvents);
    setTabOrder(twEvents, pbSaveSettings);
    setTabOrder(pbSaveSettings, pbReset);
}

// Uses the same numbering as DirectionSettings::getChannelSettings(): 0 is main, 1 is reserve 1,
// and other values give reserve 2.
ChannelSettingsWidget *DirectionSettingsWidget::channelEditor(int channel) const
{
    return channel == 0 ? mainTab : channel == 1 ? reserve1Tab : reserve2Tab;
}

// Gives the number of rows in the partition list and also the filter bit of row 0. Without a
// coordinator it is 0 and the list is built empty.
int DirectionSettingsWidget::partitionCount() const
{
    return pCoordinator ? int(pCoordinator->compatProxy().maxPartitions()) : 0;
}

void DirectionSettingsWidget::onReset()
{
    if (MessageBoxU::makeQuestion(tr("Are you sure you want to reset the settings?"), tr("Reset settings"),
                                  QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Tested after the question, because the coordinator can disconnect while the box is open, and
    // that sets m_settings to null.
    if (!m_settings)
        return;
    // The direction's share of the panel-wide DC-09 and SurGard count is dropped before the reset,
    // so whatever checks the room during it does not count the old channels.
    if (pCoordinator)
        pCoordinator->dc09CountMap[unsigned(m_settings->directionId())] = 0;
    m_settings->resetSettings();
}

// Runs each time the coordinator announces the panel type, since the number of partitions and the
// lists depend on it.
void DirectionSettingsWidget::onInitWidget()
{
    if (pCoordinator) {
        // This slot can run more than once; the unique connection keeps one ready signal from
        // calling onReadyLoading() several times.
        connect(pCoordinator, &CoordinatorCore::ready, this, &DirectionSettingsWidget::onReadyLoading,
                Qt::UniqueConnection);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, [this] { m_settings = nullptr; },
                Qt::UniqueConnection);
    }
    createEventFilter();
    // The edition is announced again after a direction was shown (a panel
    // whose firmware header was filled in late): the rebuilt lists show
    // that direction's partitions and events again, as they were.
    if (!m_settings || !m_settings->isSelected())
        return;
    labelPartitionRows();
    ChannelSettings *main = m_settings->getChannelSettings(0);
    if (!main)
        return;
    // Showing the events writes the filter back through setFilter(), which must not pass for an
    // edit by the user. The earlier state is kept so that markLoaded() is called just for an
    // unedited direction and real edits stay marked.
    const bool edited = m_settings->isModified();
    showEvents(main->channelType());
    if (!edited)
        m_settings->markLoaded();
}

// Rebuilds both lists with everything checked. Signals are blocked because setting a check state
// would otherwise reach filterChanged() or partitionsChanged() and overwrite the filter of the
// direction shown. clear() deletes the old group items, so m_groups must be refilled here.
void DirectionSettingsWidget::createEventFilter()
{
    const QSignalBlocker treeBlocker(twEvents);
    const QSignalBlocker listBlocker(lwPartitions);
    twEvents->clear();
    const QString titles[EventGroupCount] = {tr("Partition events"), tr("Sensor events"), tr("Power"),
                                             tr("System events"), tr("Out events")};
    for (int g = 0; g < EventGroupCount; ++g) {
        auto *group = new QTreeWidgetItem(twEvents, {titles[g]});
        // With auto-tristate a group takes its state from its children, hidden ones included, and
        // checking or unchecking the group passes that state down to them.
        group->setFlags(group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        group->setCheckState(0, Qt::Checked);
        for (int code = 0; code < kEventCounts[g]; ++code) {
            auto *item = new QTreeWidgetItem(group, {eventText(g, code)});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
            // The code has to travel with the item, because the sorting below separates it from
            // its row number.
            item->setData(0, Qt::UserRole, code);
        }
        group->sortChildren(0, Qt::AscendingOrder);
        m_groups[g] = group;
    }
    twEvents->clearSelection();
    lwPartitions->clear();
    for (int r = 0; r < partitionCount(); ++r) {
        // The text is a placeholder until labelPartitionRows() or an arriving partition record
        // supplies a label.
        auto *item = new QListWidgetItem(tr("Loading..."), lwPartitions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, r);
    }
}

// Called when the coordinator is ready and again on updatePartitionData, so it must bear
// repetition: the model and the protocol are connected only when they differ from the remembered
// ones.
void DirectionSettingsWidget::onReadyLoading()
{
    PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (model != m_partitionModel) {
        m_partitionModel = model;
        if (model)
            connect(model, &PartitionModel::updatePartitionData, this, &DirectionSettingsWidget::onReadyLoading,
                    Qt::UniqueConnection);
    }
    labelPartitionRows();
    // A connection to a lambda is never unique by itself: one per protocol.
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    if (protocol && protocol != m_partitionRecords) {
        m_partitionRecords = protocol;
        connect(protocol, &Protocol::partitionData, this, [this](unsigned short index, const s_ExtMemDataPartition &) {
            // The record itself is not read; its arrival is the cue to take the label from the
            // partition model. An index beyond the list is ignored, and an empty label leaves the
            // row's text as it was.
            const QString text = partitionLabel(index);
            if (index < lwPartitions->count() && !text.isEmpty())
                lwPartitions->item(index)->setText(text);
        });
    }
}

// Joins number and name, so partition 3 called Garage gives "3. Garage". The result is empty while
// there is no model or no such partition, which callers take as "keep the old text".
QString DirectionSettingsWidget::partitionLabel(int id) const
{
    const Partition::SPtr partition = m_partitionModel ? m_partitionModel->partition(uint8_t(id)) : nullptr;
    return partition ? QStringLiteral("%1. %2").arg(partition->number()).arg(partition->name()) : QString();
}

// Signals are blocked because a new text raises itemChanged too, and partitionsChanged() would
// treat it as an edit of the filter. Row 0 has a fixed caption, as it stands for the bit past the
// last partition.
void DirectionSettingsWidget::labelPartitionRows()
{
    const QSignalBlocker blocker(lwPartitions);
    for (int id = 0; id < lwPartitions->count(); ++id) {
        const QString text = id == 0 ? tr("Executive devices") : partitionLabel(id);
        if (!text.isEmpty())
            lwPartitions->item(id)->setText(text);
    }
}

// Returns just whether the name fits its byte limit. Viewing mode and a repeated name do not
// change the result; they show in the Save button and in lockSave.
bool DirectionSettingsWidget::checkName(const QString &text)
{
    // The name and its terminating zero must fit 64 bytes.
    const int bytes = text.toUtf8().size();
    const bool ok = bytes < kNameBytes;
    // Kept because setMaxLength() moves the cursor when it has to cut the text.
    const int cursor = leDirName->cursorPosition();
    // Turns the bytes still free into a character limit. Ten Cyrillic letters take 20 bytes, so
    // the limit becomes 10 + 63 - 20 = 53, which leaves room for 43 more one-byte characters.
    leDirName->setMaxLength(std::max(1, text.size() + kNameBytes - 1 - bytes));
    leDirName->setCursorPosition(cursor);
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    pbSaveSettings->setEnabled(ok && !viewing);
    if (!m_settings)
        return ok;
    // A name that is too long, or viewing mode, locks the direction and leaves its stored name
    // unchanged.
    if (!pbSaveSettings->isEnabled()) {
        m_settings->lockSave = true;
        return ok;
    }
    bool repeated = false;
    const int directions = pCoordinator ? int(pCoordinator->compatProxy().maxDirections()) : 0;
    // Without a coordinator the bound is 0, so the loop body does not touch the null pointer. The
    // direction's own entry is skipped, or its unchanged name would count as repeated.
    for (int i = 0; i < directions && !repeated; ++i)
        repeated = i != m_settings->directionId() && pCoordinator->getDirectionName(i) == text;
    pbSaveSettings->setEnabled(!repeated);
    m_settings->lockSave = repeated;
    // A repeated name is stored as well; just the saving is locked until the name differs.
    m_settings->setDirectionName(text);
    return ok;
}

void DirectionSettingsWidget::logMaking()
{
    // Each channel editor is made detached.
    for (int i = 0; i < 3; ++i)
        ChannelSettingsWidget::logDetached();
}

// Writes the lines of an unloading together and in order, without touching a widget. unload()
// writes none of them, so setChannel() calls this first.
void DirectionSettingsWidget::logUnloaded()
{
    if (logg)
        logg->newMessage(QString::fromLatin1(staticMetaObject.className()), LL_TRACE,
                         Logger::lineText(LL_TRACE, kSettingsLine));
    for (int i = 0; i < 3; ++i)
        ChannelSettingsWidget::logDetached();
    if (logg)
        logg->newMessage(QString::fromLatin1(staticMetaObject.className()), LL_WARNING,
                         Logger::lineText(LL_WARNING, QStringLiteral("Channel settings is nullptr")));
}

void DirectionSettingsWidget::unload()
{
    // Cleared before the widgets change, so a signal raised while the editors detach finds no
    // direction to write into.
    m_settings = nullptr;
    twEvents->setEnabled(false);
    setHeaderColor(false);
    lwPartitions->setEnabled(false);
    twEvents->clearSelection();
    for (int i = 0; i < 3; ++i)
        channelEditor(i)->detach();
}

// Shows a direction in dependency order: the channels from main to reserve 2, then the IP channel
// count, the name and the events. A null argument unloads the editor.
void DirectionSettingsWidget::setChannel(DirectionSettings *settings)
{
    if (!settings) {
        // Nothing else logs while it unloads: its lines go together.
        logUnloaded();
        unload();
        return;
    }
    if (logg)
        logg->trace(this, kSettingsLine);
    m_settings = settings;
    ChannelSettings *main = settings->getChannelSettings(0);
    if (!main) {
        // A direction not selected.
        unload();
        // unload() has just cleared the pointer. The direction stays attached without channels,
        // and canSave() refuses it through isSelected().
        m_settings = settings;
        for (int i = 0; i < 3; ++i)
            ChannelSettingsWidget::logDetached();
        return;
    }
    const int dirId = settings->directionId();
    // Drops a lock left by an earlier name check.
    settings->lockSave = false;

    mainTab->setChannel(dirId, main);
    twEvents->setEnabled(main->channelType() != CHANNEL_GSM_DISABLE);
    lwPartitions->setEnabled(main->channelType() != CHANNEL_GSM_DISABLE);
    if (!isIpChannelType(main->channelType()))
        mainTab->clearDC09Settings();

    ChannelSettings *reserve1 = settings->getChannelSettings(1);
    reserve1Tab->setChannel(dirId, reserve1);
    // A reserve cannot work behind a disabled main channel, so its type is forced to "Disable"
    // whatever was loaded.
    if (main->channelType() == CHANNEL_GSM_DISABLE)
        reserve1Tab->setGlobalEnable(false);
    if (!isIpChannelType(reserve1->channelType()))
        reserve1Tab->clearDC09Settings();

    ChannelSettings *reserve2 = settings->getChannelSettings(2);
    reserve2Tab->setChannel(dirId, reserve2);
    // Read after reserve 1 has been settled, because forcing it to "Disable" above can change this
    // type.
    if (reserve1->channelType() == CHANNEL_GSM_DISABLE)
        reserve2Tab->setGlobalEnable(false);
    if (!isIpChannelType(reserve2->channelType()))
        reserve2Tab->clearDC09Settings();

    // Counted after the reserves are settled, as forcing one to "Disable" can lower the number. A
    // direction with DC-09 as main and SurGard as reserve 1 enters 2, which leaves two of the
    // panel's four if no other direction has such channels.
    if (pCoordinator)
        pCoordinator->dc09CountMap[unsigned(dirId)] = DirectionSettings::ipChannelCount(settings->workingCopy());
    // With this direction's count in, the editors offer the IP types only
    // while the panel has room for them.
    for (int i = 0; i < 3; ++i)
        channelEditor(i)->onBlockDC09Items();

    {
        // Loading the name must not be announced as an edit by the user.
        const QSignalBlocker blocker(leDirName);
        leDirName->setText(settings->directionName());
    }
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    pbSaveSettings->setEnabled(!viewing);
    showEvents(main->channelType());
    // What the editor adjusted while loading is not an edit of the user's.
    settings->markLoaded();
}

// Needs an attached direction: m_settings is used here without a test, so callers check it first.
void DirectionSettingsWidget::showEvents(channelGSMType_t mainType)
{
    // The events the channel types cannot carry are hidden before the filter
    // is shown: a group counts as full when its shown events are.
    {
        const QSignalBlocker blocker(twEvents);
        for (int g = 0; g < EventGroupCount; ++g)
            for (int i = 0; m_groups[g] && i < m_groups[g]->childCount(); ++i)
                m_groups[g]->child(i)->setHidden(
                    !eventAvailable(g, m_groups[g]->child(i)->data(0, Qt::UserRole).toInt()));
    }
    showFilter(m_settings->filter());
    // Uses the same slot as a type change by the user, so reserve 1, both lists and the header
    // colour follow the main channel's type.
    gsmChannelTypeChanged(mainType);
}

// Works on a copy of the filter and stores it once at the end. Signals stay blocked meanwhile, or
// each box set here would write its own change through filterChanged().
void DirectionSettingsWidget::showFilter(const eventFilter_t &shown)
{
    eventFilter_t filter = shown;
    {
        const QSignalBlocker blocker(lwPartitions);
        const int partitions = partitionCount();
        for (int r = 0; r < lwPartitions->count(); ++r) {
            // Row 0, the executive devices, uses the bit numbered by the partition count, and
            // other rows use their own number. With 16 partitions row 0 shows bit 16 and row 3
            // shows bit 3. partitionsChanged() must keep the same mapping.
            const unsigned bit = unsigned(r == 0 ? partitions : r);
            lwPartitions->item(r)->setCheckState(records::maskBit(filter.eventFilterPartitions, bit) ? Qt::Checked
                                                                                                   : Qt::Unchecked);
        }
    }
    const QSignalBlocker blocker(twEvents);
    for (int g = 0; g < EventGroupCount; ++g) {
        QTreeWidgetItem *group = m_groups[g];
        if (!group)
            continue;
        const uint64_t mask = groupMask(filter, g);
        // Decides whether a group counts as full: at least one event is set and no visible one is
        // clear. With codes 0 to 2, code 2 hidden and bits 0 and 1 set, code 2 is set too, so the
        // group shows a full check. With just bit 0 set, the visible code 1 is clear and the bits
        // stay as they are.
        bool anySet = false;
        bool visibleClear = false;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem *item = group->child(i);
            const bool set = records::maskBit(mask, unsigned(item->data(0, Qt::UserRole).toInt()));
            anySet = anySet || set;
            visibleClear = visibleClear || (!set && !item->isHidden());
        }
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem *item = group->child(i);
            const int code = item->data(0, Qt::UserRole).toInt();
            const bool set = records::maskBit(mask, unsigned(code)) || (anySet && !visibleClear);
            item->setCheckState(0, set ? Qt::Checked : Qt::Unchecked);
            // Hidden events completed above go into the copy too, so the filter agrees with the
            // boxes.
            setGroupBit(filter, g, code, set);
        }
    }
    if (m_settings)
        m_settings->setFilter(filter);
}

// Asks the attached direction, which must not be null; showEvents() and updateEventFilter() are
// reached with one.
bool DirectionSettingsWidget::eventAvailable(int group, int code) const
{
    switch (group) {
    case PartitionEvents:
        return m_settings->partitionEventAvailable(code);
    case SensorEvents:
        return m_settings->zoneEventAvailable(code);
    case PowerEvents:
        return m_settings->powerEventAvailable(code);
    case SystemEvents:
        return m_settings->systemEventAvailable(code);
    default:
        return m_settings->outEventAvailable(code);
    }
}

// The main channel's type rules the whole direction. Disabling it sets reserve 1 to "Disable", and
// the typeChanged raised by that carries the change on to reserve 2.
void DirectionSettingsWidget::gsmChannelTypeChanged(channelGSMType_t type)
{
    const bool enabled = type != CHANNEL_GSM_DISABLE;
    reserve1Tab->setGlobalEnable(enabled);
    lwPartitions->setEnabled(enabled);
    twEvents->setEnabled(enabled);
    setHeaderColor(enabled);
    updateEventFilter(type);
}

void DirectionSettingsWidget::gsmReserve1ChannelTypeChanged(channelGSMType_t type)
{
    updateEventFilter(type);
    reserve2Tab->setGlobalEnable(reserve1Tab->type() != CHANNEL_GSM_DISABLE);
}

void DirectionSettingsWidget::onBlockDC09ItemsInBothReserves()
{
    reserve1Tab->onBlockDC09Items();
    reserve2Tab->onBlockDC09Items();
}

void DirectionSettingsWidget::onBlockDC09ItemsInOtherReserves()
{
    mainTab->onBlockDC09Items();
    reserve2Tab->onBlockDC09Items();
}

void DirectionSettingsWidget::updateEventFilter(channelGSMType_t type)
{
    // The type serves just this test; which events are available is asked of the direction. With a
    // disabled channel the boxes keep their last state.
    if (type == CHANNEL_GSM_DISABLE || !m_settings)
        return;
    for (int g = 0; g < EventGroupCount; ++g) {
        QTreeWidgetItem *group = m_groups[g];
        if (!group)
            continue;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem *item = group->child(i);
            const int code = item->data(0, Qt::UserRole).toInt();
            if (eventAvailable(g, code)) {
                item->setHidden(false);
                continue;
            }
            // An event that becomes unavailable follows its group: checked if the group is fully
            // checked, unchecked if it is partly or not checked. Signals are not blocked, so a
            // change here reaches the filter through filterChanged().
            item->setCheckState(0, group->checkState(0) == Qt::Checked ? Qt::Checked : Qt::Unchecked);
            item->setHidden(true);
        }
    }
}

void DirectionSettingsWidget::filterChanged(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!m_settings || !item || !item->parent())
        return;
    // Just events get this far, since a group item has no parent. A click on a group arrives as
    // the changes of its children.
    QTreeWidgetItem *group = item->parent();
    int g = 0;
    while (g < EventGroupCount && m_groups[g] != group)
        ++g;
    if (g == EventGroupCount)
        return;
    eventFilter_t filter = m_settings->filter();
    setGroupBit(filter, g, item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked);
    m_settings->setFilter(filter);

    // Hidden events have no say in the group's state. If the visible ones are all checked and a
    // hidden one is not, the group is set to checked and passes that down; the hidden event then
    // comes back through this slot and stores its bit. This ends once no state changes.
    bool allChecked = true;
    bool allUnchecked = true;
    for (int i = 0; i < group->childCount(); ++i) {
        const QTreeWidgetItem *child = group->child(i);
        if (child->isHidden())
            continue;
        allChecked = allChecked && child->checkState(0) == Qt::Checked;
        allUnchecked = allUnchecked && child->checkState(0) == Qt::Unchecked;
    }
    if (allChecked)
        group->setCheckState(0, Qt::Checked);
    else if (allUnchecked)
        group->setCheckState(0, Qt::Unchecked);
}

// Changes one bit in the current filter, with the row-to-bit mapping of showFilter(): row 0 is the
// partition count, other rows their own number.
void DirectionSettingsWidget::partitionsChanged(QListWidgetItem *item)
{
    if (!m_settings || !item)
        return;
    const int row = lwPartitions->row(item);
    const unsigned bit = unsigned(row == 0 ? partitionCount() : row);
    eventFilter_t filter = m_settings->filter();
    filter.eventFilterPartitions =
        records::withMaskBit(filter.eventFilterPartitions, bit, item->checkState() == Qt::Checked);
    m_settings->setFilter(filter);
}

void DirectionSettingsWidget::setHeaderColor(const bool &enabled)
{
    // Set on the header, which the rule styles: a sheet of the tree itself
    // restyled the whole tree at every change, that is at nearly every
    // direction shown (some 0.7 M instructions each, a read fills the editor
    // with every direction it reads).
    restyle(twEvents->header(),
            enabled ? QStringLiteral("QHeaderView::section { background-color:white;border: 0px solid #000000;}")
                    : QStringLiteral("QHeaderView::section { background-color:#f0f0f0;border: 0px solid #f0f0f0;}"));
}

// Checks the direction's channels rather than the inputs. The first phone channel without a valid
// number stops the saving with a warning, which names the reserve for channels 1 and 2.
void DirectionSettingsWidget::saveSettings()
{
    if (!m_settings)
        return;
    for (int j = 0; j < 3; ++j) {
        ChannelSettings *channel = m_settings->getChannelSettings(uint8_t(j));
        if (!channel)
            continue;
        switch (channel->channelType()) {
        case CHANNEL_GSM_SMS_USER:
        case CHANNEL_GSM_SMS_KAVREL3:
        case CHANNEL_GSM_CALL:
            if (!channel->phoneNumberCheck()) {
                MessageBoxU::makeWarning(j == 0 ? tr("Phone number is empty.")
                                                : tr("Phone number is empty. (Reserve ") + QString::number(j)
                                                      + QLatin1Char(')'),
                                         tr("Settings saving"));
                return;
            }
            // A DC-09 test cannot go over a phone channel, so it becomes an SMS test; the two IP
            // types below are given the test of their own protocol.
            if (channel->testingType() == TEST_TYPE_DC09)
                channel->setTestingType(TEST_TYPE_SMS);
            break;
        case CHANNEL_GSM_DC9:
            channel->setTestingType(TEST_TYPE_DC09);
            break;
        case CHANNEL_GSM_SURGARD:
            channel->setTestingType(TEST_TYPE_SURGARD);
            break;
        default:
            break;
        }
    }
    // The filter can hold events hidden from the user, because showFilter() completes full groups.
    // They are cleared before the direction is saved.
    m_settings->clearUnavailableEvents();
    m_settings->saveDirection();
}

// Reads the types from the editors. A direction with its three channels disabled depends just on
// lockSave; otherwise the state of the Save button decides, as set by checkName() and
// setChannel().
bool DirectionSettingsWidget::canSave() const
{
    if (!m_settings || !m_settings->isSelected())
        return false;
    const bool allDisabled = mainTab->type() == CHANNEL_GSM_DISABLE && reserve1Tab->type() == CHANNEL_GSM_DISABLE
                             && reserve2Tab->type() == CHANNEL_GSM_DISABLE;
    return (!m_settings->lockSave && allDisabled) || pbSaveSettings->isEnabled();
}

QString DirectionSettingsWidget::currDirectionName() const
{
    return leDirName->text();
}

void DirectionSettingsWidget::setMessage(const QString &text)
{
    lblMessage->setText(text);
}

void DirectionSettingsWidget::hideNewTypes(bool hide)
{
    for (int i = 0; i < 3; ++i)
        channelEditor(i)->hideNewTypes(hide);
}

void DirectionSettingsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Comes after the base handler; each showing puts the focus back on the name.
    leDirName->setFocus(Qt::OtherFocusReason);
}
