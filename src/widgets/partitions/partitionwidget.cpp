/*
 * Runs the page of one partition: its name, number, arming options, controlling partitions and
 * devices. Signals of the partition lead to onPartitionUpdated(), which loads the stored values
 * into the inputs, and to onPartitionStatusUpdated(), which decides what may be edited. The way
 * back goes through onPbSaveClicked() or checkChanges() into setParametrs(). Several widgets are
 * made late; until then their state waits in members such as m_optionsShown, m_controlRows and
 * m_sortType, and the function that makes the widget applies it. Code that touches such a widget
 * must test its pointer or call that function first.
 */
#include "partitionwidget.h"

#include "addsensorslist.h"
#include "coordinatorcore.h"
#include "deletebyid.h"
#include "kestrincompatproxy.h"
#include "localout.h"
#include "logger.h"
#include "messageboxu.h"
#include "outsettingswidget.h"
#include "partitioncommandlinkbutton.h"
#include "partitioninputs.h"
#include "partitionmodel.h"
#include "partitionrights.h"
#include "partitionsstatuswidget.h"
#include "partitionselectionwidget.h"
#include "patterns.h"
#include "protocol.h"
#include "resourceimages.h"
#include "restyle.h"
#include "sensoritemdelegate.h"
#include "sensoritemmodel.h"
#include "sensorlistview.h"
#include "sensorpropertieswidget.h"
#include "sensorsettingswidget.h"
#include "sharedvalidator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The number that belongs to the executive-devices partition.
constexpr int executiveNumber = 17;
// Device types that this page neither moves nor deletes: listViewContextMenuRequested() opens no
// menu for them and deleteSelectedSensors() leaves them out.
constexpr int typeLocalOutput = 0;
constexpr int typeWiredLoop = 9;

void pageTrace(const QObject *page, const QString &text)
{
    if (logg)
        logg->trace(page, text);
}

void pageWarning(const QObject *page, const QString &text)
{
    if (logg)
        logg->warning(page, text);
}

bool viewingMode()
{
    return pCoordinator && pCoordinator->isViewingMode();
}

// Null without a coordinator, so callers test the result before they send anything.
Protocol *protocol()
{
    return pCoordinator ? pCoordinator->protocol() : nullptr;
}

PartitionModel *partitionModel()
{
    return pCoordinator ? pCoordinator->partitionModel() : nullptr;
}

QPushButton *flatButton(const QString &text, const char *name, const char *icon, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIcon(resourceIcon(QLatin1String(icon)));
    button->setIconSize(QSize(24, 24));
    return button;
}

// States in which a partition keeps the executive devices from being
// configured: not armed after a failed arming, armed, alarm.
bool blocksExecutives(e_p_event state)
{
    return state == P_EVENT_NOT_TAKE || state == P_EVENT_TAKEON || state == P_EVENT_ALARM;
}

// Switches energy saving off in a copy of a device's private settings;
// false for the types that have none.
bool energySavingOff(int type, u_RFDevPrivateSettings &settings)
{
    // The settings are edited as raw bytes because the place of the switch depends on the device
    // type: the whole of byte 0, bit 0 of byte 5, or bit 3 of byte 0. For type 27 a byte 5 of 0x13
    // becomes 0x12, and the other bits stay as they were.
    auto *bytes = reinterpret_cast<uint8_t *>(&settings);
    switch (type) {
    case 6:
    case 18:
    case 26:
    case 33:
    case 52:
    case 17:
    case 34:
        bytes[0] = 0;
        return true;
    case 27:
    case 28:
        bytes[5] = uint8_t(bytes[5] & ~0x01);
        return true;
    case 16:
    case 24:
        bytes[0] = uint8_t(bytes[0] & ~0x08);
        return true;
    default:
        return false;
    }
}

} // namespace

const char *const PartitionWidget::propertiesWidthKey = "devicePropertiesWidth";

PartitionWidget::PartitionWidget(Partition::SPtr partition, PartitionCommandLinkButton *button, QWidget *parent)
    : QFrame(parent)
    , m_button(button)
    , m_partition(std::move(partition))
{
    // Comes first, because the rest of the constructor works on the widgets made here.
    buildForm();
    if (m_button)
        m_button->setCheckable(true);

    // Only a configurable partition gets the hover frames; on other pages name and number are
    // read-only and the arming controls are hidden.
    if (isConfigurable()) {
        for (QWidget *input : {static_cast<QWidget *>(sbNumber), static_cast<QWidget *>(leName)}) {
            auto frame = [input](bool on) {
                if (auto *edit = qobject_cast<QLineEdit *>(input))
                    edit->setFrame(on);
                else if (auto *box = qobject_cast<QAbstractSpinBox *>(input))
                    box->setFrame(on);
            };
            if (auto *edit = qobject_cast<CustomLineEdit *>(input)) {
                connect(edit, &CustomLineEdit::isEnter, this, [frame] { frame(true); });
                connect(edit, &CustomLineEdit::isLeave, this, [frame] { frame(false); });
            } else if (auto *box = qobject_cast<CustomSpinBox *>(input)) {
                connect(box, &CustomSpinBox::isEnter, this, [frame] { frame(true); });
                connect(box, &CustomSpinBox::isLeave, this, [frame] { frame(false); });
            }
        }
        pbLock->setEnabled(!viewingMode());
    } else {
        leName->setReadOnly(true);
        sbNumber->setReadOnly(true);
        if (m_partition && m_partition->partitionType() == Partition::Virtual)
            sbNumber->hide();
        if (isVantorPartition()) {
            pbDeleteSelectedSensors->hide();
        } else if (viewingMode() && m_partition && m_partition->partitionType() == Partition::Real) {
            // setValue() does not pass through validate(), so the box can show 17 although it
            // cannot be typed. onPartitionStatusUpdated() later recognises the executive devices
            // by this value in the box.
            sbNumber->setValue(executiveNumber);
            m_partition->setNumber(executiveNumber);
        }
        for (QWidget *hidden : {static_cast<QWidget *>(lblStatus),
                                static_cast<QWidget *>(lblTakedInfo), static_cast<QWidget *>(pbLock)})
            hidden->hide();
        pbLock->setEnabled(false);
        if (m_partition)
            leName->setText(m_partition->name());
    }

    // clicked is emitted for the user's clicks and not for setChecked(). That lets onSetStatus()
    // show the panel's state on the button without sending a command back.
    connect(pbAllowAddSensors, &QPushButton::clicked, this, [this](bool checked) {
        // The panel is told in both directions, before the early return below, so switching the
        // button off also ends enrolment when no window was ever made.
        if (Protocol *p = protocol())
            p->enableConfig(checked);
        if (!checked || !m_partition) {
            if (addSensorsList)
                addSensorsList->hide();
            return;
        }
        AddSensorsList *window = enrolmentWindow();
        if (m_partition->number() == executiveNumber) {
            window->setTitle(tr("Add to executable devices"));
        } else {
            const unsigned number = m_partition->number() ? m_partition->number() : 1;
            window->setPartitionName(QStringLiteral("%1. %2").arg(number).arg(m_partition->name()));
        }
        window->show();
    });
    connect(pbDeleteSelectedSensors, &QPushButton::clicked, this, &PartitionWidget::deleteSelectedSensors);
    // The shortcut works while the focus is in the page or one of its children. It calls the slot
    // without going through the button, which is why deleteSelectedSensors() tests the button's
    // state itself.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QShortcut::activated, this, &PartitionWidget::deleteSelectedSensors);
    connect(pbLock, &QPushButton::clicked, this, &PartitionWidget::onLockClicked);

    if (m_partition) {
        connect(m_partition.data(), &Partition::updated, this, &PartitionWidget::onPartitionUpdated);
        connect(m_partition.data(), &Partition::statusUpdated, this, &PartitionWidget::onPartitionStatusUpdated);
        connect(m_partition.data(), &Partition::sensorRemoved, this, &PartitionWidget::onSensorRemoved);
    }
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this,
                [this] { setEnabled(pCoordinator->writeAccess()); });
        connect(pCoordinator, &CoordinatorCore::ready, this, [this] {
            if (usersKnown()) {
                updateLockLabel();
            } else {
                // Without user information nobody's rights can be checked, so the button goes off
                // instead of being worked out by updateLockLabel().
                pbLock->setEnabled(false);
                PartitionsStatusWidget::warnUsersNotReady();
            }
            if (m_partition && m_partition->configAllowed())
                onSensorCountUpdate();
        });
        connect(pCoordinator, &CoordinatorCore::setKestrinType, this, [this] {
            // The selector, once made, rebuilds its list with every row
            // unchecked; one made later starts so.
            m_controlRowsSet = false;
            m_controlRowsCleared = false;
            onInitWidget();
        });
    }
    if (PartitionModel *model = partitionModel()) {
        connect(model, &PartitionModel::sensorCountUpdate, this, &PartitionWidget::onSensorCountUpdate);
        connect(model, &PartitionModel::updateControlPartitions, this, &PartitionWidget::onUpdateControlPartitions,
                Qt::UniqueConnection);
        // reset() clears the selection without emitting selectionChanged, so the property tree is
        // left as it is.
        connect(model, &PartitionModel::selectionReset, this, [this] {
            if (lvDevices && lvDevices->selectionModel())
                lvDevices->selectionModel()->reset();
        });
    }
    if (Protocol *p = protocol()) {
        connect(p, &Protocol::addSensorsStatus, this, &PartitionWidget::onSetStatus);
        // The panel refused a command while this page's arming or disarming
        // waits for its answer: the button goes back. Errors at any other
        // time leave it alone; the next status record redraws it anyway.
        connect(p, &Protocol::errorOccurred, this, [this] {
            if (!m_lockRequested || !isVisible())
                return;
            m_lockRequested = false;
            // The click has already toggled the checkable button, so toggling it once more shows
            // the state before the request.
            pbLock->setChecked(!pbLock->isChecked());
        });
    }

    // Runs after the connections are made, because it emits updateControlPartitions through the
    // partition model and this page has to receive that signal as well.
    onPartitionUpdated();
    if (isConfigurable()) {
        updateLockLabel();
        updateControlPartitions();
    }
    onInitWidget();
    // Comes last, since the calls above set the state of the same buttons and would undo part of
    // this.
    if (viewingMode()) {
        pbLock->hide();
        lblStatus->hide();
        pbAllowAddSensors->setEnabled(false);
        pbDeleteSelectedSensors->setEnabled(false);
    }
}

PartitionWidget::~PartitionWidget()
{
    // The enrolment window and the move actions are made without a parent, so Qt does not delete
    // them with the page. The menu does not own the actions added to it either.
    delete addSensorsList;
    qDeleteAll(m_actions);
    // The tiles go before their model.
    delete m_devicesSplitter;
    // A view does not own the model set on it, so the model is deleted here.
    delete m_sensorModel;
}

// Makes the widgets that are needed before the page is first shown. The layout rows are kept in
// members so that optionBoxes(), sortSelector(), controlPartitionSelector() and deviceList() can
// put their widgets in the right place later.
void PartitionWidget::buildForm()
{
    setObjectName(QStringLiteral("PartitionWidget"));
    setWindowTitle(tr("Partition"));
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(0);

    pbLock = new QPushButton(this);
    pbLock->setObjectName(QStringLiteral("pbLock"));
    pbLock->setCheckable(true);
    pbLock->setEnabled(false);
    pbLock->setIcon(resourceIcon(QStringLiteral(":/images/unlocked.svg")));
    pbLock->setIconSize(QSize(30, 30));
    QFont big = font();
    big.setPointSize(16);
    lblStatus = new QLabel(QStringLiteral("Тревога в разделе"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont bold = big;
    bold.setBold(true);
    lblStatus->setFont(bold);
    lblStatus->setFixedWidth(250);
    sbNumber = new CustomSpinBox(this);
    sbNumber->setObjectName(QStringLiteral("sbNumber"));
    sbNumber->setRange(1, 99);
    // With a step of 0 the arrow keys and the mouse wheel leave the number alone; it changes by
    // typing.
    sbNumber->setSingleStep(0);
    sbNumber->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sbNumber->setFrame(false);
    sbNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbNumber->setFont(bold);
    sbNumber->setStyleSheet(QStringLiteral("background: transparent"));
    leName = new CustomLineEdit(this);
    leName->setObjectName(QStringLiteral("leName"));
    leName->setMaxLength(62);
    leName->setFrame(false);
    leName->setFont(big);
    leName->setText(tr("Partition"));
    leName->setValidator(sharedValidator(regExpName63bytes));
    pbAllowAddSensors = flatButton(QStringLiteral("Добавление РУ"), "pbAllowAddSensors", ":/images/Add.svg", this);
    pbAllowAddSensors->setText(tr("Allow add RF devices"));
    pbAllowAddSensors->setCheckable(true);
    pbDeleteSelectedSensors =
        flatButton(tr("Delete selected RF devices"), "pbDeleteSelectedSensors", ":/images/delete.svg", this);
    lblTakedInfo = new QLabel(tr("(The settings are only available if the partition is not taken)"), this);
    lblTakedInfo->setObjectName(QStringLiteral("lblTakedInfo"));
    lblTakedInfo->setMaximumHeight(20);

    auto *layout = m_layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    auto *title = new QHBoxLayout;
    title->addWidget(pbLock);
    title->addWidget(lblStatus);
    title->addWidget(sbNumber, 1);
    title->addWidget(leName, 2);
    layout->addLayout(title);
    auto *buttons = m_buttonsRow = new QHBoxLayout;
    buttons->addWidget(pbAllowAddSensors);
    buttons->addWidget(pbDeleteSelectedSensors);
    buttons->addStretch();
    // The control partition selector goes last here when first needed
    // (controlPartitionSelector).
    layout->addLayout(buttons);
    auto *options = m_optionsRow = new QHBoxLayout;
    options->addStretch();
    // The arming options go here when the page first shows (optionBoxes).
    layout->addLayout(options);
    auto *actions = m_actionsRow = new QHBoxLayout;
    // The sort type goes first here when the page first shows (sortSelector).
    actions->addStretch();
    // Save and Reset go last here with the arming options (optionBoxes).
    layout->addLayout(actions);
    // The device tiles go here when first needed (deviceList).
    layout->addWidget(lblTakedInfo);

    // The order is built in pairs. Widgets made later are linked in after pbDeleteSelectedSensors,
    // so this chain has to end there.
    setTabOrder(pbLock, sbNumber);
    setTabOrder(sbNumber, leName);
    setTabOrder(leName, pbAllowAddSensors);
    setTabOrder(pbAllowAddSensors, pbDeleteSelectedSensors);
}

int PartitionWidget::storedNumber() const
{
    // An ordinary partition without a number is shown under its id.
    const unsigned number = m_partition->number();
    // For id 5, a stored 0 gives 5 and a stored 12 gives 12. A partition that is not configurable
    // keeps its 0. The caller must have checked that m_partition is set.
    return int(number != 0 || !isConfigurable() ? number : m_partition->id());
}

bool PartitionWidget::isConfigurable() const
{
    return m_partition && m_partition->isConfigurable() == Partition::Yes;
}

bool PartitionWidget::isVantorPartition() const
{
    // The id lies just past the edition's range: with 17 partitions, ids 0 to 16 are in use and
    // this page has id 18.
    return m_partition && pCoordinator && m_partition->id() == pCoordinator->compatProxy().maxPartitions() + 1;
}

QMenu *PartitionWidget::moveMenu()
{
    // Both menus are made together, so a set cmMoveTo means that m_contextMenu exists too.
    if (!cmMoveTo) {
        m_contextMenu = new QMenu(this);
        cmMoveTo = new QMenu(tr("Move to ..."), this);
        // Names and arming states can change between two openings, so the entries are brought up
        // to date each time the menu is about to show.
        connect(cmMoveTo, &QMenu::aboutToShow, this, &PartitionWidget::refreshMoveEntries);
    }
    return cmMoveTo;
}

void PartitionWidget::optionBoxes()
{
    // cbTakeDelay stands for the whole set, Save and Reset included: it is made after the other
    // boxes and buttons, and all of them are made in this one call. Repeated calls therefore cost
    // nothing.
    if (cbTakeDelay)
        return;
    pbSave = new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")), tr("Save"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbReset = new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset to default"), this);
    pbReset->setObjectName(QStringLiteral("pbReset"));
    connect(pbSave, &QPushButton::clicked, this, &PartitionWidget::onPbSaveClicked);
    connect(pbReset, &QPushButton::clicked, this, &PartitionWidget::onReset);
    for (QPushButton *button : {pbSave, pbReset}) {
        m_actionsRow->addWidget(button);
        button->setEnabled(m_optionsShown.saveEnabled);
        // A child added to a parent that is already on screen stays hidden until it is shown
        // explicitly. On a hidden page it appears together with the page.
        if (!isConfigurable())
            button->hide();
        else if (isVisible())
            button->show();
    }
    cbAutoTakeFromNotTake = new QCheckBox(tr("Auto take from not take"), this);
    cbAutoTakeFromNotTake->setObjectName(QStringLiteral("cbAutoTakeFromNotTake"));
    cbAutoTakeFromAlarm = new QCheckBox(tr("Auto take from alarm"), this);
    cbAutoTakeFromAlarm->setObjectName(QStringLiteral("cbAutoTakeFromAlarm"));
    cbTakeDelay = new QCheckBox(tr("Take delay"), this);
    cbTakeDelay->setObjectName(QStringLiteral("cbTakeDelay"));
    setTabOrder(pbDeleteSelectedSensors, cbAutoTakeFromNotTake);
    setTabOrder(cbAutoTakeFromNotTake, cbAutoTakeFromAlarm);
    setTabOrder(cbAutoTakeFromAlarm, cbTakeDelay);
    setTabOrder(cbTakeDelay, pbSave);
    setTabOrder(pbSave, pbReset);
    // The order must match the list of boxes in the loop below, which takes these values by index.
    const bool checked[] = {m_optionsShown.autoTakeFromNotTake, m_optionsShown.autoTakeFromAlarm,
                            m_optionsShown.takeDelay};
    int index = 0;
    for (QCheckBox *box : {cbAutoTakeFromNotTake, cbAutoTakeFromAlarm, cbTakeDelay}) {
        m_optionsRow->addWidget(box);
        box->setChecked(checked[index++]);
        box->setEnabled(m_optionsShown.enabled);
        if (!isConfigurable())
            box->hide();
        else if (isVisible())
            box->show();
    }
}

void PartitionWidget::showOptions(bool autoTakeFromAlarm, bool autoTakeFromNotTake, bool takeDelay)
{
    // Kept even when the boxes exist, so that optionBoxes() finds the latest values whenever it
    // runs.
    m_optionsShown.autoTakeFromAlarm = autoTakeFromAlarm;
    m_optionsShown.autoTakeFromNotTake = autoTakeFromNotTake;
    m_optionsShown.takeDelay = takeDelay;
    if (!cbTakeDelay)
        return;
    cbAutoTakeFromAlarm->setChecked(autoTakeFromAlarm);
    cbAutoTakeFromNotTake->setChecked(autoTakeFromNotTake);
    cbTakeDelay->setChecked(takeDelay);
}

QComboBox *PartitionWidget::sortSelector()
{
    if (cbSortType)
        return cbSortType;
    // The tab order below needs cbAutoTakeFromNotTake, so the option boxes must exist before the
    // sort selector is linked in.
    optionBoxes();
    lblSort = new QLabel(tr("Sort type:"), this);
    lblSort->setObjectName(QStringLiteral("lblSort"));
    cbSortType = new QComboBox(this);
    cbSortType->setObjectName(QStringLiteral("cbSortType"));
    cbSortType->addItem(tr("By id"));
    cbSortType->addItem(tr("By name"));
    // Positions 0 and 1 put the label and the box ahead of the stretch, on the left of the row.
    m_actionsRow->insertWidget(0, lblSort);
    m_actionsRow->insertWidget(1, cbSortType);
    setTabOrder(pbDeleteSelectedSensors, cbSortType);
    setTabOrder(cbSortType, cbAutoTakeFromNotTake);
    // Connected after the items are added: the first item added to an empty combo box becomes
    // current and would otherwise call onSortTypeChange().
    connect(cbSortType, qOverload<int>(&QComboBox::currentIndexChanged), this, &PartitionWidget::onSortTypeChange);
    if (isVisible()) {
        lblSort->show();
        cbSortType->show();
    }
    return cbSortType;
}

void PartitionWidget::makeMoveEntries()
{
    // Cleared here, so a page that was initialised while hidden builds its entries once at the
    // next show.
    m_moveEntriesDue = false;
    moveMenu();
    qDeleteAll(m_actions);
    m_actions.clear();
    cmMoveTo->clear();
    // Starts at 1, so the executive devices are never offered as a target. The page's own
    // partition is skipped as well.
    for (unsigned id = 1; id < m_partition_sz; ++id) {
        if (m_partition && id == m_partition->id())
            continue;
        auto *action = new QAction(tr("part %1").arg(id), nullptr);
        // The id travels with the action; refreshMoveEntries() and changePartition() read it back
        // from there and do not rely on the position in the menu.
        action->setProperty("part_id", id);
        connect(action, &QAction::triggered, this, &PartitionWidget::changePartition);
        cmMoveTo->addAction(action);
        m_actions.append(action);
    }
}

void PartitionWidget::onInitWidget()
{
    m_partition_sz = pCoordinator ? pCoordinator->compatProxy().maxPartitions() : 0;
    // A hidden page only notes that the entries are due, and showEvent() makes them.
    if (isVisible())
        makeMoveEntries();
    else
        m_moveEntriesDue = true;
    for (QWidget *input : {static_cast<QWidget *>(leName), static_cast<QWidget *>(sbNumber)}) {
        input->setProperty("changed", false);
        input->setProperty("lock", false);
    }
    // Keeps the partition from being chosen as its own parent. An id outside the list's range is
    // ignored by the selector.
    if (m_partition && partitions)
        partitions->appendIgnoreIndexList(m_partition->id());
}

bool PartitionWidget::isMaxSensors() const
{
    const PartitionModel *model = partitionModel();
    if (!model)
        return false;
    // The count includes the wired loop and the two local outputs.
    const int count = model->getSensorCount();
    // The test for 3 comes first because a smaller count would turn into a huge unsigned number
    // after the subtraction. With a limit of 64 radio devices, a count of 66 leaves 63 and there
    // is room; 67 leaves 64 and the list is full.
    return count >= 3 && unsigned(count - 3) >= pCoordinator->compatProxy().maxRadioDevices();
}

void PartitionWidget::setActivePbAllowAddSensors(RadioState state)
{
    pbAllowAddSensors->setEnabled(state == RadioState::ACTIVE && !isMaxSensors() && !viewingMode());
}

void PartitionWidget::setAllowButtonEnabled(bool allowed)
{
    if (viewingMode() || !allowed || isMaxSensors()) {
        // Switching off also unchecks the button. Switching on below leaves the check state alone,
        // since only a click or the panel starts enrolment.
        pbAllowAddSensors->setEnabled(false);
        pbAllowAddSensors->setChecked(false);
        return;
    }
    pbAllowAddSensors->setEnabled(true);
}

void PartitionWidget::onSetStatus(bool in_flag)
{
    // Follows the panel: when it reports that enrolment has ended, the window closes too, even if
    // the user did not click the button.
    pbAllowAddSensors->setChecked(in_flag);
    if (!in_flag && addSensorsList)
        addSensorsList->hide();
}

void PartitionWidget::onSensorCountUpdate()
{
    const bool full = isMaxSensors();
    // Looked up again only when it changes: every page does this for every
    // device the panel reports.
    if (full != m_fullShown) {
        m_fullShown = full;
        pbAllowAddSensors->setText(full ? tr("Max devices added") : tr("Allow add RF devices"));
    }
    // Whether the list is full also decides which buttons are on, so the status is worked out
    // again for every change of the count.
    onPartitionStatusUpdated();
    if (full && m_partition) {
        const PartitionModel *model = partitionModel();
        pageWarning(this, QStringLiteral("id %1: Number of sensors exceeded %2/%3")
                       .arg(m_partition->id())
                       .arg(model->getSensorCount() - 1)
                       .arg(pCoordinator->compatProxy().maxRadioDevices()));
    }
    const PartitionModel *model = partitionModel();
    // The first tile is selected only when nothing is, so a selection the user made survives the
    // reports of new devices. Selecting it fills the property tree through currentSensorChanged().
    if (lvDevices && model && model->getSensorCount() > 0 && m_sensorModel->rowCount() > 0
        && !lvDevices->selectionModel()->hasSelection())
        lvDevices->setCurrentIndex(m_sensorModel->index(0, 0));
}

AddSensorsList *PartitionWidget::enrolmentWindow()
{
    if (!addSensorsList) {
        // Made when enrolment is first switched on: it lists only the devices
        // reported from then on anyway.
        addSensorsList = new AddSensorsList;
        if (PartitionModel *model = partitionModel())
            connect(model, &PartitionModel::newSensorConnected, addSensorsList, &AddSensorsList::addSensor);
    }
    return addSensorsList;
}

// --- Device list ---

SensorItemModel *PartitionWidget::deviceModel()
{
    // The model is made inside deviceList(), so it has to run before m_sensorModel is returned.
    deviceList();
    return m_sensorModel;
}

SensorListView *PartitionWidget::deviceList()
{
    // Makes the tiles, their model and the splitter on the first call and returns the same view
    // afterwards. A set lvDevices therefore means that m_sensorModel and m_devicesSplitter are set
    // as well, which other methods rely on.
    if (lvDevices)
        return lvDevices;
    m_devicesSplitter = new QSplitter(Qt::Horizontal, this);
    m_devicesSplitter->setObjectName(QStringLiteral("splitter"));
    m_devicesSplitter->setChildrenCollapsible(false);
    lvDevices = new SensorListView(m_devicesSplitter);
    lvDevices->setObjectName(QStringLiteral("lvDevices"));
    lvDevices->setViewMode(QListView::IconMode);
    lvDevices->setMovement(QListView::Static);
    lvDevices->setResizeMode(QListView::Adjust);
    lvDevices->setSpacing(20);
    lvDevices->setIconSize(QSize(96, 96));
    QFont tileFont = lvDevices->font();
    tileFont.setPointSize(11);
    lvDevices->setFont(tileFont);
    lvDevices->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDevices->setFocusPolicy(Qt::ClickFocus);
    lvDevices->setContextMenuPolicy(Qt::CustomContextMenu);
    m_sensorModel = new SensorItemModel(m_partition);
    // Applies the sort type that may have been chosen before the list existed.
    m_sensorModel->sortSensors(m_sortType);
    // setModel() gives the view a new selection model, so the connections to selectionModel()
    // further down must come after it.
    lvDevices->setModel(m_sensorModel);
    m_delegate = new SensorItemDelegate(this);
    lvDevices->setItemDelegate(m_delegate);
    lvDevices->setDragEnabled(isConfigurable() && m_partition->configAllowed());
    lvDevices->setDragDropMode(QAbstractItemView::DragOnly);
    m_devicesSplitter->addWidget(lvDevices);
    // Goes in just above the hint label, with stretch 1, so the tiles take the free height of the
    // page.
    m_layout->insertWidget(m_layout->indexOf(lblTakedInfo), m_devicesSplitter, 1);
    if (isVisible())
        m_devicesSplitter->show();

    connect(lvDevices, &QWidget::customContextMenuRequested, this, &PartitionWidget::listViewContextMenuRequested);
    connect(lvDevices, &QAbstractItemView::doubleClicked, this, &PartitionWidget::sensorDoubleClicked);
    connect(lvDevices->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PartitionWidget::currentSensorChanged);
    if (!isVantorPartition())
        connect(lvDevices->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &PartitionWidget::selectionChanged);
    return lvDevices;
}

SensorPropertiesWidget *PartitionWidget::propertiesWidget()
{
    if (!m_properties) {
        // Makes sure that the splitter, which becomes the parent of the tree, exists.
        deviceList();
        m_properties = new SensorPropertiesWidget(m_devicesSplitter);
        m_properties->setObjectName(QStringLiteral("wSensorProperties"));
        m_properties->setMinimumWidth(250);
        m_properties->setMaximumWidth(750);
        m_devicesSplitter->addWidget(m_properties);
        // The tree keeps its width when the window changes; the tiles take
        // the rest.
        m_devicesSplitter->setStretchFactor(0, 1);
        m_devicesSplitter->setStretchFactor(1, 0);
        // The signal comes from dragging the handle and not from setSizes(), so a width computed
        // by sizePropertiesPane() is not stored as the user's choice.
        connect(m_devicesSplitter, &QSplitter::splitterMoved, this, [this] {
            QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"))
                .setValue(QLatin1String(propertiesWidthKey), m_properties->width());
        });
        // Once the splitter has laid the new tree out.
        QMetaObject::invokeMethod(this, &PartitionWidget::sizePropertiesPane, Qt::QueuedConnection);
    }
    return m_properties;
}

void PartitionWidget::onSortTypeChange(int index)
{
    // Remembered even without a model, because deviceList() sorts by it when it makes one.
    m_sortType = index;
    if (m_sensorModel)
        m_sensorModel->sortSensors(index);
}

QList<Sensor::SPtr> PartitionWidget::selectedDevices() const
{
    QList<Sensor::SPtr> devices;
    if (!lvDevices || !lvDevices->selectionModel())
        return devices;
    for (const QModelIndex &index : lvDevices->selectionModel()->selectedIndexes()) {
        // Keeps one index per row, so a device is not listed twice when several columns of its row
        // are selected.
        if (index.column() != 0)
            continue;
        if (const Sensor::SPtr device = m_sensorModel->sensor(index))
            devices.append(device);
    }
    return devices;
}

bool PartitionWidget::updatePropertyList()
{
    if (!lvDevices)
        return false;
    const QModelIndexList selected = lvDevices->selectionModel()->selectedIndexes();
    // The tree shows a single device, so no selection or several tiles give false and change
    // nothing here.
    if (selected.size() != 1)
        return false;
    currRow = selected.first().row();
    if (const Sensor::SPtr device = m_sensorModel->sensor(selected.first())) {
        currSensor = device;
        propertiesWidget()->setSensor(device);
        // refreshMoveEntries() uses this id to switch off the entry for the partition the device
        // is already in.
        currPartitionId = device->partition();
        // Everything bound to the device redraws.
        device->updateStatus(device->status());
    }
    return true;
}

void PartitionWidget::currentSensorChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // The signal's arguments hold only the difference, so the full selection is read from the
    // model to tell none, one and several apart.
    const QModelIndexList now = lvDevices->selectionModel()->selectedIndexes();
    if (now.isEmpty() && selected.isEmpty()) {
        const Sensor::SPtr device =
            deselected.indexes().isEmpty() ? Sensor::SPtr() : m_sensorModel->sensor(deselected.indexes().first());
        // After a plain deselection the tree keeps showing the device, as long as the partition
        // still lists it. It is emptied when the device is gone from the partition or no longer
        // found in the model.
        bool listed = false;
        if (device && m_partition) {
            for (const Sensor::SPtr &member : m_partition->sensors())
                listed = listed || member->id() == device->id();
        }
        if (!listed && m_properties)
            m_properties->reset();
        return;
    }
    if (now.size() > 1) {
        if (m_properties)
            m_properties->reset();
        return;
    }
    if (now.size() == 1) {
        updatePropertyList();
        return;
    }
    // Here nothing is selected any more by the view's account, but the signal named new indexes.
    // The case of both being empty has returned above, so first() has an element.
    currRow = selected.indexes().first().row();
    currSensor = m_sensorModel->sensor(selected.indexes().first());
    if (currSensor) {
        propertiesWidget()->setSensor(currSensor);
        currPartitionId = currSensor->partition();
    }
}

void PartitionWidget::selectionChanged()
{
    // One device of a locked partition, one local output or one wired loop in the selection is
    // enough to switch deletion off. An empty selection leaves it on.
    bool enabled = true;
    for (const Sensor::SPtr &device : selectedDevices()) {
        if (device->lockedPartition() || device->type() == typeLocalOutput || device->type() == typeWiredLoop)
            enabled = false;
    }
    if (!viewingMode())
        pbDeleteSelectedSensors->setEnabled(enabled);
}

void PartitionWidget::onSensorRemoved(const Sensor::SPtr &device)
{
    // reset() emits no selectionChanged, so the property tree has to be emptied separately below;
    // otherwise it could go on showing the removed device.
    Q_UNUSED(device)
    if (lvDevices && lvDevices->selectionModel())
        lvDevices->selectionModel()->reset();
    if (m_properties)
        m_properties->reset();
}

void PartitionWidget::openSensorSettings()
{
    // currRow holds the row of the device shown last, and a negative value means there is none.
    if (currRow < 0 || !m_sensorModel)
        return;
    sensorDoubleClicked(m_sensorModel->index(currRow, 0));
}

bool PartitionWidget::openSettingsOf(const Sensor &device)
{
    // deviceModel() makes the list if needed, so this works on a page that was never shown. True
    // means that the device has a tile here; for a device of a locked partition
    // sensorDoubleClicked() still opens nothing.
    const QModelIndex tile = deviceModel()->indexOf(&device);
    if (!tile.isValid())
        return false;
    sensorDoubleClicked(tile);
    return true;
}

void PartitionWidget::sensorDoubleClicked(const QModelIndex &current)
{
    const Sensor::SPtr device = m_sensorModel ? m_sensorModel->sensor(current) : Sensor::SPtr();
    if (!device || device->lockedPartition())
        return;
    settingsWidget = nullptr;
    // A local output has a settings window of its own kind, kept in outSettingsWidget while it is
    // open. Any other device gets a new window for each double click.
    if (const auto out = device.dynamicCast<LocalOut>()) {
        localOut = out;
        if (!outSettingsWidget) {
            auto *window = new OutSettingsWidget(quint16(out->num()), nullptr);
            outSettingsWidget = window;
            MessageBoxU::registerWindow(window);
            window->setSettings(out->data());
            // Both pointers are cleared when the window goes, so the next double click makes a new
            // one.
            connect(window, &QObject::destroyed, this, [this] {
                settingsWidget = nullptr;
                outSettingsWidget = nullptr;
            });
            // Bound to the page and guarded by the window: neither may
            // outlive the other here.
            LocalOut *output = out.data();
            const QPointer<OutSettingsWidget> guard(window);
            connect(output, &Sensor::dataUpdated, this, [this, guard, output] {
                if (guard && settingsWidget && outSettingsWidget.data() == guard.data())
                    guard->setSettings(output->data());
            });
            connect(output, &Sensor::tacticUpdated, this, [this, guard](const s_EventsOutMode &tactic) {
                if (guard && settingsWidget && outSettingsWidget.data() == guard.data())
                    guard->setTactic(tactic);
            });
        }
        settingsWidget = outSettingsWidget;
    } else {
        auto *window = new SensorSettingsWidget(this);
        // The page stays the owner of the window, while the flag makes it a top-level window
        // instead of a child drawn inside the page.
        window->setWindowFlag(Qt::Window, true);
        MessageBoxU::registerWindow(window);
        window->setSensor(device.data());
        settingsWidget = window;
        if (Protocol *p = protocol())
            connect(p, &Protocol::outputTactic, window, &SensorSettingsWidget::setTactic);
    }
    settingsWidget->show();
    // Activation waits until the new window has had time to appear. The page is the context
    // object, so the call is dropped if the page is destroyed first.
    QTimer::singleShot(10, this, [this] {
        if (settingsWidget)
            settingsWidget->activateWindow();
    });
}

void PartitionWidget::listViewContextMenuRequested(const QPoint &pos)
{
    moveMenu();
    // clear() deletes the actions the menu owns. The action of cmMoveTo belongs to cmMoveTo
    // itself, so the submenu survives and can be added again.
    m_contextMenu->clear();
    // The state of the add button serves as the sign that devices may be changed at all: it is off
    // in viewing mode, while configuring is not allowed and when the list is full.
    if (!pbAllowAddSensors->isEnabled() || !lvDevices)
        return;
    const QList<Sensor::SPtr> devices = selectedDevices();
    if (devices.isEmpty())
        return;
    bool allOutsideExecutives = true;
    for (const Sensor::SPtr &device : devices) {
        // A single device of these types in the selection suppresses the whole menu, not just its
        // own part.
        if (device->type() == typeLocalOutput || device->type() == typeWiredLoop)
            return;
        if (device->partition() == 0) {
            allOutsideExecutives = false;
            break;
        }
    }
    // Moving is offered only when neither the page nor a selected device belongs to partition 0.
    if (m_partition && m_partition->id() != 0 && allOutsideExecutives)
        m_contextMenu->addMenu(cmMoveTo);
    m_contextMenu->exec(lvDevices->viewport()->mapToGlobal(pos));
}

void PartitionWidget::refreshMoveEntries()
{
    const PartitionModel *model = partitionModel();
    for (QAction *action : qAsConst(m_actions)) {
        const unsigned id = action->property("part_id").toUInt();
        const Partition::SPtr target = model ? model->partition(uint8_t(id)) : Partition::SPtr();
        if (!target) {
            action->setEnabled(false);
            continue;
        }
        action->setText(target->name());
        const e_p_event state = target->status();
        // A target must be disarmed or unused, and must not be the partition the last shown device
        // is in.
        action->setEnabled((state == P_EVENT_TAKEOFF || state == P_EVENT_NOT_USED) && id != currPartitionId);
    }
}

void PartitionWidget::changePartition()
{
    // Taken once before the loop, so a selection that changes while devices are being removed does
    // not alter which ones are moved.
    const QList<Sensor::SPtr> devices = selectedDevices();
    auto *entry = qobject_cast<QAction *>(sender());
    PartitionModel *model = partitionModel();
    // The page of all devices only collects them, so there each device is removed from the
    // partition it names itself.
    const bool allDevicesPage = m_partition && model && m_partition == model->allDevicesPartition();
    for (const Sensor::SPtr &device : devices) {
        Partition::SPtr from = allDevicesPage ? model->partition(device->partition()) : m_partition;
        if (from)
            from->removeSensor(device, false);
        unsigned target = 1;
        if (entry) {
            // The target comes from the action that sent the signal. Without such a sender the
            // warning is shown and partition 1 is used.
            target = entry->property("part_id").toUInt();
        } else {
            MessageBoxU::makeWarning(tr("Unknown partition number. Number will be set to \"1\""),
                                     tr("Partition changing"));
        }
        device->moveToPartition(uchar(target));
    }
}

void PartitionWidget::deleteSelectedSensors()
{
    if (!pbDeleteSelectedSensors->isEnabled())
        return;
    QList<Sensor::SPtr> devices;
    for (const Sensor::SPtr &device : selectedDevices()) {
        // The filter is needed although selectionChanged() switches the button off for these
        // types, because other methods set the button's state as well.
        if (device->type() != typeWiredLoop && device->type() != typeLocalOutput)
            devices.append(device);
    }
    // With nothing left to delete, the page offers deletion by id if the development features are
    // on, and otherwise does nothing.
    if (devices.isEmpty()) {
        if (pCoordinator && pCoordinator->isDevelopFeaturesAvailable())
            (new DeleteById)->show();
        return;
    }
    if (MessageBoxU::makeQuestion(tr("Are you sure you want to delete %1 dev.?").arg(devices.size()),
                                  tr("Sensor delete"), QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    Protocol *p = protocol();
    for (const Sensor::SPtr &device : qAsConst(devices)) {
        qDebug() << "Deleting sensor id:" << device->id();
        // The device leaves the lists when the panel confirms the deletion.
        if (p)
            p->deleteSensor(device->id());
        if (pCoordinator)
            pCoordinator->resetMinimumTakeDelay();
    }
}

// --- Partition settings ---

void PartitionWidget::setButtonName()
{
    if (!m_button || !m_partition)
        return;
    if (!isConfigurable() || isVantorPartition()) {
        m_button->setText(m_partition->name());
        return;
    }
    if (m_partition->number() == 0) {
        // An unnumbered partition takes its id as number, and onPartitionUpdated() then calls this
        // method again. The second pass reaches the last line because the number is no longer 0,
        // which requires a configurable partition to have an id other than 0.
        m_partition->setNumber(m_partition->id());
        onPartitionUpdated();
        return;
    }
    m_button->setText(QStringLiteral("%1. %2").arg(m_partition->number()).arg(m_partition->name()));
}

void PartitionWidget::onPartitionUpdated()
{
    if (!m_partition)
        return;
    pageTrace(this, QStringLiteral("Partition updated"));
    setButtonName();
    // Serves as the name to fall back on when setParametrs() meets an empty or duplicate entry.
    lastPartitionName = m_partition->name();
    leName->setText(lastPartitionName);
    // In viewing mode the page of the executive devices keeps the 17 the constructor has put into
    // the box.
    if (isConfigurable() || !viewingMode())
        sbNumber->setValue(storedNumber());
    // Done after the values are set, because setting them can make the inputs mark themselves as
    // changed. The lock that onReset() placed on them ends here as well.
    for (QWidget *input : {static_cast<QWidget *>(leName), static_cast<QWidget *>(sbNumber)}) {
        input->setProperty("changed", false);
        input->setProperty("lock", false);
        restyle(input, QStringLiteral("color: black"));
    }
    leName->setFrame(false);
    sbNumber->setFrame(false);
    // Everything on the page is overwritten with the stored record, so entries that were not saved
    // are lost on each update.
    showOptions(m_partition->autoTakeFromAlarm(), m_partition->autoTakeFromNotTake(), m_partition->takeDelayEnabled());
    showControlPartitions(m_partition->parentPartitions());
    updateLockLabel();
    updateControlPartitions();
    // Every page hears of the record's parents (one level only) and the
    // pages listing partition names of the record.
    emitUpdateControlPartitions();
    if (viewingMode())
        lblTakedInfo->hide();
}

void PartitionWidget::updateLockLabel()
{
    if (!isConfigurable())
        return;
    const e_p_event state = m_partition->status();
    const QIcon icon = resourceIcon(PartitionCommandLinkButton::getStatusImage(state));
    // Equal cache keys mean the same picture, so the button is not given the icon again for every
    // status report.
    if (icon.cacheKey() != pbLock->icon().cacheKey())
        pbLock->setIcon(icon);
    const bool locked = pCoordinator && pCoordinator->compatProxy().isLockedState(state);
    // setChecked() emits no clicked signal, so showing the state does not arm or disarm anything.
    pbLock->setChecked(locked);
    // Off unless the checks below switch it on; the last of them overrides the user's right.
    pbLock->setEnabled(false);

    if (userMayLock(m_partition->id(), locked) && !viewingMode())
        pbLock->setEnabled(true);
    // A partition that is not used, or that follows parent partitions, is
    // never armed by hand.
    if (state == P_EVENT_NOT_USED || m_partition->parentPartitions() != 0)
        pbLock->setEnabled(false);
}

void PartitionWidget::onLockClicked(bool locked)
{
    if (!m_partition)
        return;
    // Set before the command goes out, so that an answer or an error arriving during the call
    // already finds it.
    m_lockRequested = true;
    m_partition->setLocked(locked);
    if (m_partition->id() == 1)
        emit enableAllSensorsAllowAddButton(locked);
}

void PartitionWidget::onPartitionStatusUpdated()
{
    if (!m_partition)
        return;
    // The answer to an arming or disarming request.
    m_lockRequested = false;
    bool allowed = !viewingMode() && m_partition->configAllowed();
    const PartitionModel *model = partitionModel();
    // The executive devices may be configured only while no partition is armed, in alarm or left
    // unarmed after a failed arming. One such partition is enough to refuse it.
    if (sbNumber->value() == executiveNumber && model) {
        for (unsigned id = 0; id < model->partitionSize(); ++id) {
            const Partition::SPtr other = model->partition(uint8_t(id));
            if (other && blocksExecutives(other->securityStatus()))
                allowed = false;
        }
    }
    // Every page logs this for every device the panel reports: both lines
    // are made once per page.
    if (m_statusLines[0].isEmpty()) {
        const QString line = QLatin1String("Partition ") + QString::number(m_partition->id())
                             + QLatin1String(" status updated. configAllowed = ");
        m_statusLines[0] = line + QLatin1Char('0');
        m_statusLines[1] = line + QLatin1Char('1');
    }
    pageTrace(this, m_statusLines[allowed ? 1 : 0]);
    if (pCoordinator && model) {
        // On this version the settings are locked while any partition is armed or in alarm, and
        // every page works that out. Otherwise the decision is left to the page of the executive
        // devices.
        if (pCoordinator->isVersion101()) {
            bool lock = false;
            const unsigned count = pCoordinator->compatProxy().maxPartitions();
            for (unsigned id = 0; id < count; ++id) {
                const Partition::SPtr other = model->partition(uint8_t(id));
                const e_p_event state = other ? other->securityStatus() : P_EVENT_NONE;
                lock = lock || state == P_EVENT_TAKEON || state == P_EVENT_ALARM;
            }
            // The two values are opposites when they agree with each other, so being equal means
            // the lock is out of date. With changes possible and lock true it is set; with both
            // false it is released. In the other cases no call is made.
            if (pCoordinator->canChangeSettings() == lock)
                pCoordinator->setLockSettings(lock);
        } else if (sbNumber->value() == executiveNumber) {
            pCoordinator->setLockSettings(!allowed);
        }
    }
    // Noted as well as applied, so buttons and boxes made later by optionBoxes() start in the
    // right state.
    m_optionsShown.saveEnabled = allowed && !viewingMode();
    if (pbSave) {
        pbSave->setEnabled(m_optionsShown.saveEnabled);
        pbReset->setEnabled(m_optionsShown.saveEnabled);
    }
    sbNumber->setEnabled(allowed);
    leName->setEnabled(allowed);
    m_optionsShown.enabled = allowed;
    if (cbTakeDelay) {
        for (QCheckBox *box : {cbTakeDelay, cbAutoTakeFromNotTake, cbAutoTakeFromAlarm})
            box->setEnabled(allowed);
    }
    if (!viewingMode()) {
        const bool full = isMaxSensors();
        pbAllowAddSensors->setEnabled(allowed && !full);
        if (full)
            pbAllowAddSensors->setChecked(false);
        pbDeleteSelectedSensors->setEnabled(allowed);
    }
    lblStatus->setText(m_partition->status_s());
    if (isConfigurable())
        lblTakedInfo->setVisible(!allowed);
    updateLockLabel();
    updateControlPartitions();
    emit allowConfig(allowed);
    if (isVisible()) {
        if (lvDevices)
            lvDevices->setDragEnabled(isConfigurable() && allowed);
        if (!isVantorPartition())
            selectionChanged();
        pbLock->setFocus();
    }
}

void PartitionWidget::updateControlPartitions()
{
    // Two conditions must hold: the partition may be configured now, and no other partition has
    // named it as a parent (enableControlPartitions, kept by onUpdateControlPartitions()).
    enableControlSelector(m_partition && m_partition->configAllowed() && enableControlPartitions);
}

void PartitionWidget::enableControlSelector(bool enabled)
{
    m_controlSelectorEnabled = enabled;
    if (partitions)
        partitions->setEnabled(enabled);
}

void PartitionWidget::showControlPartitions(uint32_t mask)
{
    // The mask is kept for a selector that does not exist yet; controlPartitionSelector() applies
    // it later.
    m_controlRows = mask;
    m_controlRowsSet = true;
    // A mask without any of the list's rows leaves the selector with no
    // current row until its list is rebuilt.
    const unsigned count = pCoordinator ? std::min(pCoordinator->compatProxy().maxPartitions(), 32u) : 0;
    // The mask of the rows the list can have, without bit 0. A count of 17 gives (1 << 17) - 2 =
    // 0x1FFFE, which is bits 1 to 16. A count of 32 is handled apart because a shift by 32 is
    // undefined, and a count of 0 or 1 leaves no rows.
    const uint32_t rows = count > 1 ? (count == 32 ? ~uint32_t(1) : (uint32_t(1) << count) - 2) : 0;
    if ((mask & rows) == 0 && rows != 0)
        m_controlRowsCleared = true;
    if (partitions)
        partitions->setPartitions(mask);
}

PartitionSelectionWidget *PartitionWidget::controlPartitionSelector()
{
    if (partitions)
        return partitions;
    // Made as the page's constructor made it, then given what the page has
    // set on it since: its list depends only on the edition and the page's
    // own partition, which it blocks from the start.
    sortSelector();
    // The tab order and the focus handling below use cbSortType, which the call above has made.
    partitions = new PartitionSelectionWidget(this, m_partition ? m_partition->id() : 0);
    partitions->setObjectName(QStringLiteral("partitions"));
    partitions->setFocusPolicy(Qt::WheelFocus);
    m_buttonsRow->addWidget(partitions, 1);
    setTabOrder(pbDeleteSelectedSensors, partitions);
    setTabOrder(partitions, cbSortType);
    connect(partitions, &PartitionSelectionWidget::focusOuted, this, [this] { cbSortType->setFocus(); });
    // Goes through the empty mask first, because that leaves the combo box without a current row.
    // The mask that is valid now follows and decides the check marks and the text.
    if (m_controlRowsCleared)
        partitions->setPartitions(0);
    if (m_controlRowsSet)
        partitions->setPartitions(m_controlRows);
    // Applied at the end, as the selector did not exist when enableControlSelector() was last
    // called.
    partitions->setEnabled(m_controlSelectorEnabled);
    if (!isConfigurable())
        partitions->hide();
    else if (isVisible())
        partitions->show();
    return partitions;
}

void PartitionWidget::emitUpdateControlPartitions()
{
    PartitionModel *model = partitionModel();
    if (!model || !m_partition)
        return;
    emit model->updatePartitionData();
    // The page that emits this is connected to it too, so its own onUpdateControlPartitions() runs
    // along with those of the other pages.
    emit model->updateControlPartitions(m_partition->id(), m_partition->parentPartitions());
}

void PartitionWidget::onUpdateControlPartitions(unsigned senderId, uint32_t mask)
{
    if (!m_partition)
        return;
    // If partition 4 has parents 1 and 2, its page sends id 4 with mask 6. On page 2, (6 >> 2) & 1
    // is 1, so its selector is locked and 4 is remembered. When 4 later sends mask 2, the bit is
    // gone, the sender matches and the selector is released. This keeps parents to one level.
    if (mask != 0 && (mask >> (m_partition->id() % 32)) & 1u) {
        controlPartitionId = int(senderId);
        enableControlPartitions = false;
        enableControlSelector(false);
    } else if (int(senderId) == controlPartitionId) {
        controlPartitionId = -1;
        enableControlPartitions = true;
        enableControlSelector(true);
    }
    // A selector not made yet blocks only the page's own partition, which
    // never comes off its list.
    if (partitions)
        partitions->removeIgnoreIndexList(senderId);
    // The list may just have been rebuilt with every row unchecked, so the stored parents are put
    // back.
    showControlPartitions(m_partition->parentPartitions());
}

int PartitionWidget::isNameExist(const QString &name) const
{
    const PartitionModel *model = partitionModel();
    if (!model || !m_partition)
        return -1;
    const QStringList names = model->getPartitionNameList(false);
    // The position in the list is taken as the partition id, which is how the page's own name is
    // left out. The result can be 0, so callers must compare with 0 and not test for truth.
    for (int index = 0; index < names.size(); ++index) {
        if (unsigned(index) != m_partition->id() && names.at(index) == name)
            return index;
    }
    return -1;
}

bool PartitionWidget::indexRepeatCheck()
{
    PartitionModel *model = partitionModel();
    // Without a model there is nothing to compare with, and the entries count as acceptable.
    if (!model || !pCoordinator || !m_partition)
        return true;
    const unsigned count = pCoordinator->compatProxy().maxPartitions();
    for (unsigned id = 0; id < count; ++id) {
        const Partition::SPtr other = model->partition(uint8_t(id));
        if (!other || other == m_partition)
            continue;
        // Either a shared name or a shared number is a clash. The inputs then return to the stored
        // values, and false tells the caller not to save.
        if (other->name() == leName->text() || int(other->number()) == sbNumber->value()) {
            MessageBoxU::makeWarning(tr("A section with this index or name already exists."), tr("Save settings"));
            onPartitionUpdated();
            emit model->updatePartitionData();
            return false;
        }
    }
    return true;
}

void PartitionWidget::setParametrs()
{
    // The check boxes are read next, so they must exist even if the page was never shown.
    optionBoxes();
    m_partition->setAutoTakeFromAlarm(cbAutoTakeFromAlarm->isChecked());
    m_partition->setAutoTakeFromNotTake(cbAutoTakeFromNotTake->isChecked());
    m_partition->setTakeDelayEnabled(cbTakeDelay->isChecked());
    const QString name = leName->text();
    // An empty name or one that another partition has is replaced by the last stored name, both in
    // the record and in the input.
    if (!name.isEmpty() && isNameExist(name) < 0) {
        m_partition->setName(name);
        lastPartitionName = name;
    } else {
        m_partition->setName(lastPartitionName);
        leName->setText(lastPartitionName);
    }
    setButtonName();
    m_partition->setNumber(unsigned(sbNumber->value()));
    // Makes the selector if needed; it then starts with the stored mask, so saving does not drop
    // the parents.
    m_partition->setParentPartitions(controlPartitionSelector()->partitions());
    // Comes after all setters, so that the record is saved with every new value in it.
    m_partition->saveSettings();
}

void PartitionWidget::disableEnergySaving()
{
    for (const Sensor::SPtr &device : m_partition->sensors()) {
        // Works on a copy, which is written back and saved only for the types that
        // energySavingOff() knows. Other devices are not touched.
        u_RFDevPrivateSettings settings = device->privateSettings();
        if (!energySavingOff(device->type(), settings))
            continue;
        device->setPrivateSettings(settings);
        device->saveSettings();
        qDebug() << QStringLiteral("Energy saving mode disabled. %1.%2").arg(device->id() + 1).arg(device->typeName());
    }
    QCoreApplication::processEvents();
    if (pCoordinator)
        pCoordinator->resetMinimumTakeDelay();
}

void PartitionWidget::onPbSaveClicked()
{
    if (!m_partition)
        return;
    // Nothing is written, devices included, before the entries are known to
    // be acceptable.
    if (!viewingMode() && !indexRepeatCheck())
        return;
    optionBoxes();
    // Without the take delay the devices are taken out of energy saving. This happens before the
    // partition itself is saved.
    if (!cbTakeDelay->isChecked())
        disableEnergySaving();
    setParametrs();
    // Sent after setParametrs(), so the other pages receive the new parents and not the earlier
    // ones.
    emitUpdateControlPartitions();
    // Private settings of the device shown may just have been changed by disableEnergySaving().
    if (m_properties)
        m_properties->refreshProperties();
}

void PartitionWidget::onReset()
{
    if (!m_partition)
        return;
    if (MessageBoxU::makeQuestion(tr("Are you sure you want to reset the settings?"), tr("Reset settings"),
                                  QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Set before the reset, so that the values that come back are not marked as edits.
    // onPartitionUpdated() clears both again.
    leName->setProperty("lock", true);
    sbNumber->setProperty("lock", true);
    m_partition->resetSettings();
    // The parents are cleared by a call of their own, and the pages of the other partitions are
    // then told, so that a selector locked by this partition is released.
    m_partition->setParentPartitions(0);
    emitUpdateControlPartitions();
}

bool PartitionWidget::checkChanges()
{
    // The result is false only when the user cancels. A refused name gives true together with
    // skipPartitionToggle, so a caller has to look at both before it leaves the page.
    skipPartitionToggle = false;
    if (!m_partition || (!isConfigurable() && m_partition->partitionType() == Partition::Virtual))
        return true;
    if (!isConfigurable())
        return true;
    QStringList lines;
    optionBoxes();
    if (cbAutoTakeFromAlarm->isChecked() != m_partition->autoTakeFromAlarm())
        lines << tr("Auto take from alarm changed");
    if (cbAutoTakeFromNotTake->isChecked() != m_partition->autoTakeFromNotTake())
        lines << tr("Auto take from not take changed");
    if (cbTakeDelay->isChecked() != m_partition->takeDelayEnabled())
        lines << tr("Take delay changed");
    if (leName->text() != m_partition->name()) {
        bool refused = true;
        if (isNameExist(leName->text()) >= 0)
            MessageBoxU::makeWarning(tr("A section with this index or name already exists."), tr("Save settings"));
        else if (!pbSave->isEnabled())
            MessageBoxU::makeWarning(tr("Illegal partition name can't be saved."), tr("Warning"));
        else
            refused = false;
        if (refused) {
            // The page stays, showing the stored values.
            skipPartitionToggle = true;
            onPartitionUpdated();
            return true;
        }
        lines << tr("Partition name changed");
    }
    // Compared with the number as shown: for id 5 without a stored number the box holds 5, and
    // storedNumber() gives 5 too, so no change is reported.
    if (sbNumber->value() != storedNumber())
        lines << tr("Partition number changed");
    if (controlPartitionSelector()->partitions() != m_partition->parentPartitions())
        lines << tr("Parent partitions changed");
    if (lines.isEmpty())
        return true;
    lines << tr("Save changes?");
    switch (MessageBoxU::makeQuestion(lines.join(QStringLiteral(".\n")), tr("Partition settings changed"),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        if (indexRepeatCheck())
            setParametrs();
        else
            onPartitionUpdated();
        return true;
    case QMessageBox::No:
        // Discards the entries by loading the stored values again, so the page does not ask a
        // second time.
        onPartitionUpdated();
        return true;
    case QMessageBox::Cancel:
        return false;
    default:
        return true;
    }
}

void PartitionWidget::sizePropertiesPane()
{
    if (!m_properties)
        return;
    const int total = m_devicesSplitter->width() - m_devicesSplitter->handleWidth();
    // The splitter has not been laid out yet. showEvent() queues this method again once there is a
    // tree, so returning loses nothing.
    if (total <= 0)
        return;
    const int chosen = QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"))
                           .value(QLatin1String(propertiesWidthKey), 0)
                           .toInt();
    // Until the user chose a width: as wide as the rows shown read whole,
    // leaving the tiles one column of tiles, or half the page where that is
    // more. Bounded by the tree's own minimum and maximum width.
    int tiles = total / 2;
    if (lvDevices && lvDevices->model() && lvDevices->model()->rowCount() > 0) {
        const int tile = lvDevices->sizeHintForIndex(lvDevices->model()->index(0, 0)).width();
        tiles = qMin(tiles, tile + 2 * lvDevices->spacing() + lvDevices->verticalScrollBar()->sizeHint().width()
                                + 2 * lvDevices->frameWidth());
    }
    // With 1000 pixels in total, half is 500. A tile of 150 with two spacings of 20, a scroll bar
    // of 16 and a frame of 1 on each side needs 208, so 792 are left for the tree. A preferred
    // width of 600 then gives 400 to the tiles and 600 to the tree.
    const int width = chosen > 0
                          ? chosen
                          : qMin(qMax(m_properties->preferredWidth(), int(defaultPropertiesWidth)), total - tiles);
    m_devicesSplitter->setSizes({total - width, width});
}

void PartitionWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Once the page has its size: a width chosen on another page holds here.
    if (m_properties)
        QMetaObject::invokeMethod(this, &PartitionWidget::sizePropertiesPane, Qt::QueuedConnection);
    if (m_moveEntriesDue)
        makeMoveEntries();
    // The late widgets are made at the first show; on later shows these calls find them and return
    // at once.
    optionBoxes();
    sortSelector();
    if (isConfigurable())
        controlPartitionSelector();
    deviceList();
    // Relies on deviceList() having run just before. Each showing starts without a selected
    // device.
    lvDevices->selectionModel()->clearSelection();
    // New radio devices join the partition whose page is shown.
    if (m_partition && m_partition->configAllowed()) {
        if (Protocol *p = protocol())
            p->setPartitionForNewSensors(static_cast<unsigned short>(m_partition->id()));
    }
    if (!isVantorPartition())
        selectionChanged();
    emit visibilityChanded(true);
}

void PartitionWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // setChecked() emits no clicked signal, so the panel is not told by this line;
    // enableConfig(false) below ends enrolment when the page is left.
    pbAllowAddSensors->setChecked(false);
    if (lvDevices)
        lvDevices->selectionModel()->clearSelection();
    if (Protocol *p = protocol())
        p->enableConfig(false);
    emit visibilityChanded(false);
}
