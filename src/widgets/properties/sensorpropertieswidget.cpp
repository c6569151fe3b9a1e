/*
 * Shows a device's tree of property records as browser rows and carries values in both directions.
 * setSensor builds the rows and binds them to their records through weak references, and the
 * device's signals then re-read values into the rows or queue a rebuild. Edits gather in a pending
 * list until a single-shot timer hands them to the records' write callbacks, whereas a command
 * button runs at once after its checks and question. Rights are asked from a replaceable provider
 * at the moment of an edit or command. Rows, bindings and the tag map live and die together, while
 * pending edits survive a rebuild for the same device.
 */
#include "sensorpropertieswidget.h"

#include "buttonpropertymanager.h"
#include "constrainedenumpropertymanager.h"
#include "coordinatorcore.h"
#include "logger.h"
#include "messageboxu.h"
#include "pictures.h"
#include "resourceicon.h"
#include "sensorpropertytree.h"
#include "timersource.h"
#include "treepropertybrowser.h"
#include "usermodel.h"
#include "usersettings.h"

#include <QEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using Kind = SensorProperty::PropertyType;

// What the program's coordinator allows now; nothing without one.
SensorPropertiesWidget::Access coordinatorAccess()
{
    SensorPropertiesWidget::Access access;
    if (!pCoordinator)
        return access;
    access.loaded = pCoordinator->getLoaderFinished();
    access.viewing = pCoordinator->isViewingMode();
    const UserModel *users = pCoordinator->userModel();
    const int id = pCoordinator->currentUser();
    // The range is checked before narrowing to uchar: an id of 256 would otherwise wrap to 0 and
    // pick another user. No matching user means no full rights.
    const UserSettings *user = users && id >= 0 && id <= 0xFF ? users->user(uchar(id)) : nullptr;
    // Bit 0 of the user's settings: the user may change every setting.
    access.fullRights = user && (user->allSettings() & 1u) && pCoordinator->writeAccess();
    return access;
}

// An answer other than Yes, including closing the box, counts as a refusal.
bool askQuestion(const QString &text)
{
    return MessageBoxU::makeQuestion(text, SensorPropertiesWidget::tr("Confirmation"),
                                     QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

// createRow uses this type to make a row and updateRow to convert a value before comparing it, so
// the two must agree.
int variantTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Int:
        return QMetaType::Int;
    case Kind::Bool:
        return QMetaType::Bool;
    case Kind::Float:
        return QMetaType::Double;
    default:
        return QMetaType::QString;
    }
}

// The browser's columns: captions, values, the help icons.
constexpr int helpColumn = 2;

void logDebug(const QObject *sender, const QString &text)
{
    if (logg)
        logg->debug(sender, text);
}

} // namespace

SensorPropertiesWidget::SensorPropertiesWidget(QWidget *parent, TimerSource *timers)
    : QWidget(parent)
    , m_browser(new TreePropertyBrowser(this))
    , m_manager(new VariantPropertyManager(this))
    , m_enumManager(new EnumPropertyManager(this))
    , m_editorEnumManager(new ConstrainedEnumPropertyManager(this))
    , m_groupManager(new GroupPropertyManager(this))
    , m_editorButtonManager(new ButtonPropertyManager(this))
    , m_variantFactory(new VariantEditorFactory(this))
    , m_enumFactory(new ConstrainedEnumEditorFactory(this))
    , m_buttonFactory(new ButtonFactory(this))
    , m_access(coordinatorAccess)
    , m_question(askQuestion)
{
    setObjectName(QStringLiteral("SensorPropertiesWidget"));
    resize(200, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setRootIsDecorated(false);
    m_browser->setHeaderVisible(false);
    // The captions are read whole: their column is as wide as the longest,
    // the values take the rest, at least minimumValueWidth, and the tree
    // scrolls sideways where the two do not fit (fitColumns).
    QTreeView *view = m_browser->view();
    for (int column : {0, 1})
        view->header()->setSectionResizeMode(column, QHeaderView::Fixed);
    view->viewport()->installEventFilter(this);
    // The columns are fixed, so they have to be measured again whenever rows come, go, expand or
    // collapse.
    const auto refit = [this] { queueFitColumns(); };
    connect(view->model(), &QAbstractItemModel::rowsInserted, this, refit);
    connect(view->model(), &QAbstractItemModel::rowsRemoved, this, refit);
    connect(view->model(), &QAbstractItemModel::modelReset, this, refit);
    connect(view, &QTreeView::expanded, this, refit);
    connect(view, &QTreeView::collapsed, this, refit);
    // Groups, rows the user may edit and the help column carry the
    // program's pictures.
    initPictures();
    m_browser->setHelpIcon(resourceIcon(QStringLiteral(":/images/help.svg")));
    m_groupIcon = resourceIcon(QStringLiteral(":/images/load_config.svg"));
    m_editIcon = resourceIcon(QStringLiteral(":/images/hammer_and_wrench.svg"));

    // Only these three managers get editor factories; the plain enum manager and the group manager
    // have none, so their rows offer no editor.
    m_browser->setFactoryForManager(m_manager, m_variantFactory);
    m_browser->setFactoryForManager(m_editorEnumManager, m_enumFactory);
    m_browser->setFactoryForManager(m_editorButtonManager, m_buttonFactory);

    connect(m_manager, &AbstractPropertyManager::valueEdited, this, &SensorPropertiesWidget::onEdited);
    connect(m_editorEnumManager, &AbstractPropertyManager::valueEdited, this,
            [this](BrowserProperty *row, const QVariant &position) {
                // The enum editor reports a position in its list, but the record's write expects
                // the value there: with values 2, 5, 9, position 1 passes on 5. A position outside
                // the list is ignored.
                const QVector<int> values = m_editorEnumManager->values(row);
                const int at = position.toInt();
                if (at >= 0 && at < values.size())
                    onEdited(row, values.at(at));
            });
    connect(m_editorButtonManager, &ButtonPropertyManager::buttonIsClicked, this,
            &SensorPropertiesWidget::onButton);
    // The user's choice of expansion stays with the device's group.
    connect(m_browser, &TreePropertyBrowser::expandedChanged, this, [this](BrowserProperty *row, bool expanded) {
        if (const std::shared_ptr<SensorProperty> group = record(row))
            group->groupState = expanded ? SensorProperty::PropertyGroupState::Expanded
                                         : SensorProperty::PropertyGroupState::Collapsed;
    });

    // reset, onEdited and applyPending use the write timer without a null check, so it has to
    // exist before the constructor ends.
    setTimerSource(timers);
    updateAccess();
}

void SensorPropertiesWidget::setTimerSource(TimerSource *timers)
{
    // A null source falls back to the coordinator's, and without that to the system one.
    if (!timers)
        timers = pCoordinator && pCoordinator->timerSource() ? pCoordinator->timerSource() : TimerSource::system();
    delete m_writeTimer;
    m_writeTimer = timers->createTimer(this);
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(applyDelayMs);
    connect(m_writeTimer, &SourceTimer::timeout, this, &SensorPropertiesWidget::applyPending);
    // Edits waiting on the old timer would be stranded, so the new one starts over with the full
    // delay.
    if (!m_pending.isEmpty())
        m_writeTimer->start();
}

SensorPropertiesWidget::~SensorPropertiesWidget()
{
    // Device signals are cut first, so that none reaches the widget once its browser is gone.
    for (const QMetaObject::Connection &c : qAsConst(m_deviceConnections))
        disconnect(c);
    // The browser goes before the managers whose rows it shows.
    delete m_browser;
    m_browser = nullptr;
}

void SensorPropertiesWidget::setAccessProvider(AccessProvider provider)
{
    // An empty provider restores the default, so m_access can be called without a check.
    m_access = provider ? std::move(provider) : AccessProvider(coordinatorAccess);
    updateAccess();
}

void SensorPropertiesWidget::setQuestion(Question question)
{
    m_question = question ? std::move(question) : Question(askQuestion);
}

// Viewing mode permits edits even without full rights, once loading has finished; outside it full
// rights are needed. canCommand differs in refusing viewing mode altogether.
bool SensorPropertiesWidget::canEdit() const
{
    const Access a = m_access();
    return a.loaded && (a.viewing || a.fullRights);
}

bool SensorPropertiesWidget::canCommand() const
{
    const Access a = m_access();
    return a.loaded && !a.viewing && a.fullRights;
}

// Command rows need their own pass because their rule is stricter than the browser's. New rows do
// not know the rights yet, so this has to follow their creation; refreshes call it too, which is
// when changed rights become visible.
void SensorPropertiesWidget::updateAccess()
{
    m_browser->setReadOnly(!canEdit());
    const bool commands = canCommand();
    for (BrowserProperty *row : m_editorButtonManager->properties())
        row->setReadOnly(!commands);
}

// ---------------------------------------------------------------------------
// Rows

void SensorPropertiesWidget::clearRows()
{
    // Pending edits stay with their records; their rows go.
    for (Pending &p : m_pending)
        p.row = nullptr;
    // The browser lets go of the rows before the managers clear them, the same order as in the
    // destructor.
    m_browser->clear();
    // m_bindingOf holds positions in m_bindings, so both have to be emptied together.
    m_bindings.clear();
    m_bindingOf.clear();
    m_varPropMap.clear();
    m_manager->clear();
    m_enumManager->clear();
    m_editorEnumManager->clear();
    m_groupManager->clear();
    m_editorButtonManager->clear();
    m_root.reset();
}

// Leaves the widget without a device. Edits still waiting are dropped, not written, since they
// belong to the device being left.
void SensorPropertiesWidget::reset()
{
    m_writeTimer->stop();
    m_pending.clear();
    for (const QMetaObject::Connection &c : qAsConst(m_deviceConnections))
        disconnect(c);
    m_deviceConnections.clear();
    m_sensor.reset();
    clearRows();
}

// The resize is only observed: the event goes on to the tree as usual.
bool SensorPropertiesWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_browser->view()->viewport())
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

// Filling the tree raises a signal for many rows in a row; the flag folds them into one
// measurement, run from the event loop after the model has finished changing.
void SensorPropertiesWidget::queueFitColumns()
{
    if (m_fitQueued)
        return;
    m_fitQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitQueued = false;
            fitColumns();
        },
        Qt::QueuedConnection);
}

void SensorPropertiesWidget::fitColumns()
{
    QTreeView *view = m_browser->view();
    // QTreeView makes sizeHintForColumn protected, but it is public in QAbstractItemView, hence
    // the cast. It can be negative for an empty tree, which the qMax below catches.
    const int labels = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(0);
    const int help = view->header()->sectionSize(helpColumn);
    view->setColumnWidth(0, qMax(0, labels));
    // With a viewport of 400, captions of 180 and a help column of 24, the values get 196, or
    // minimumValueWidth if that is more.
    view->setColumnWidth(1, qMax(int(minimumValueWidth), view->viewport()->width() - labels - help));
}

// The width at which nothing needs sideways scrolling, except values wider than
// preferredValueWidth. Room for the vertical scroll bar is included even while it is hidden.
int SensorPropertiesWidget::preferredWidth() const
{
    const QTreeView *view = m_browser->view();
    const auto *items = static_cast<const QAbstractItemView *>(view);
    const int values = qBound(int(minimumValueWidth), items->sizeHintForColumn(1), int(preferredValueWidth));
    return items->sizeHintForColumn(0) + values + view->header()->sectionSize(helpColumn)
           + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth();
}

void SensorPropertiesWidget::setSensor(Sensor::SPtr sensor)
{
    // Another device drops everything, including pending edits and connections. The same device
    // loses just its rows, so a reload keeps edits that are still waiting.
    if (sensor != m_sensor)
        reset();
    else
        clearRows();
    if (!sensor)
        return;
    // Must be read before m_sensor is assigned: it is null here only when reset has run or no
    // device was set.
    const bool newDevice = !m_sensor;
    m_sensor = sensor;
    SensorPropertyTree *tree = SensorPropertyTree::of(sensor.data());
    const SensorProperty::Node root = tree->rootNode();
    // m_root is a weak reference, so it expires when the tree replaces its root, which
    // refreshProperties uses to notice a rebuild. The local root keeps the records alive while the
    // rows are made.
    m_root = root;
    const bool online = sensor->online();
    for (const SensorProperty::Node &child : qAsConst(root->children)) {
        if (BrowserProperty *row = createRow(child))
            m_browser->addProperty(row);
    }
    // Colours once the rows are shown.
    for (const Binding &binding : qAsConst(m_bindings)) {
        if (const std::shared_ptr<SensorProperty> r = binding.record.lock())
            applyColor(binding.row, *r, online);
    }
    // A reload of the same device keeps its connections; connecting again would run each handler
    // twice per signal.
    if (newDevice)
        connectDevice();
    updateAccess();
}

void SensorPropertiesWidget::reload()
{
    // Cleared before the rebuild, so a signal raised during it can queue another one.
    m_reloadQueued = false;
    if (m_sensor)
        setSensor(m_sensor);
}

void SensorPropertiesWidget::scheduleReload()
{
    // Rows are rebuilt after the current event: the signal may come from a
    // write or a refresh that is still walking the rows.
    if (m_reloadQueued)
        return;
    m_reloadQueued = true;
    QMetaObject::invokeMethod(this, &SensorPropertiesWidget::reload, Qt::QueuedConnection);
}

// The connections are kept in a list so that reset can cut them. Status and data changes only
// re-read values into existing rows, while reloadProperties rebuilds the rows.
void SensorPropertiesWidget::connectDevice()
{
    Sensor *s = m_sensor.data();
    m_deviceConnections << connect(s, &Sensor::statusUpdated, this, &SensorPropertiesWidget::refreshProperties)
                        << connect(s, &Sensor::dataUpdated, this, &SensorPropertiesWidget::refreshProperties)
                        << connect(s, &Sensor::reloadProperties, this, &SensorPropertiesWidget::scheduleReload)
                        << connect(s, &Sensor::rangesUpdated, this, &SensorPropertiesWidget::onRangesUpdated)
                        << connect(s, &Sensor::buttonTextUpdate, this, &SensorPropertiesWidget::onButtonTextUpdate);
}

void SensorPropertiesWidget::bind(const SensorProperty::Node &node, BrowserProperty *row)
{
    // The size before the append is the new binding's position. Bindings are not removed singly,
    // so positions stay valid until clearRows.
    m_bindingOf.insert(row, m_bindings.size());
    m_bindings.append(Binding{node, row});
}

BrowserProperty *SensorPropertiesWidget::createRow(const SensorProperty::Node &node)
{
    SensorProperty &r = *node;
    const bool locked = m_sensor->lockedPartition();
    // A record without a hint shows its name as the hint, which keeps a cut caption readable.
    const QString hint = r.hint.isEmpty() ? r.name : r.hint;
    BrowserProperty *row = nullptr;
    switch (r.type) {
    case Kind::Group:
        row = m_groupManager->addProperty(r.name);
        row->setIcon(m_groupIcon);
        // expandedChanged stores the user's choice in the record, so a rebuilt group opens or
        // closes as it was left.
        row->setExpandedByDefault(r.groupState == SensorProperty::PropertyGroupState::Expanded);
        // A group is bound before its children and returns early, so it gets neither a hint nor an
        // enabled state.
        bind(node, row);
        for (const SensorProperty::Node &child : qAsConst(r.children)) {
            if (BrowserProperty *sub = createRow(child))
                row->addSubProperty(sub);
        }
        return row;
    case Kind::Enum:
        // Editable and read-only enums live in different managers. updateRow picks the manager by
        // the same test, so isEditable has to give the same answer for as long as the row exists.
        if (r.isEditable()) {
            row = m_editorEnumManager->addProperty(r.name);
            m_editorEnumManager->setValues(row, r.enumValues ? r.enumValues() : QVector<int>());
            m_editorEnumManager->setEnumNames(row, r.enumNames ? r.enumNames() : QStringList());
            m_editorEnumManager->setValue(row, r.read ? r.read().toInt() : 0);
        } else {
            row = m_enumManager->addProperty(r.name);
            m_enumManager->setEnumNames(row, r.enumNames ? r.enumNames() : QStringList());
            m_enumManager->setValue(row, r.read ? r.read().toInt() : 0);
        }
        row->setReadOnly(!r.isEditable());
        row->setEnabled(r.isEnabled(locked));
        if (r.isEditable())
            row->setIcon(m_editIcon);
        break;
    case Kind::Command:
        row = m_editorButtonManager->addProperty(r.name);
        row->setButtonLabel(r.buttonText());
        row->setEnabled(r.isEnabled(locked));
        row->setIcon(m_editIcon);
        break;
    case Kind::String:
    case Kind::Int:
    case Kind::Bool:
    case Kind::Float: {
        row = m_manager->addProperty(variantTypeOf(r.type), r.name);
        // onRangesUpdated finds the threshold rows through this map; with a repeated tag the last
        // row wins.
        m_varPropMap.insert(r.tag, row);
        m_manager->setAttribute(row, QStringLiteral("suffix"), r.suffix);
        // The captions name both states, so a list with fewer than two entries is ignored.
        if (r.type == Kind::Bool && r.boolCaptions.size() >= 2)
            m_manager->setAttribute(row, QStringLiteral("captions"), r.boolCaptions);
        if (r.type == Kind::Float) {
            m_manager->setAttribute(row, QStringLiteral("decimals"), int(r.decimals));
            m_manager->setAttribute(row, QStringLiteral("singleStep"), r.singleStep);
        }
        // Bounds matter to an editor alone, so read-only rows go without them.
        if (r.isEditable() && (r.type == Kind::Int || r.type == Kind::Float)) {
            m_manager->setAttribute(row, QStringLiteral("minimum"), r.range.minimum);
            m_manager->setAttribute(row, QStringLiteral("maximum"), r.range.maximum);
        }
        if (r.type == Kind::String && r.isEditable() && !r.regExp.isEmpty())
            m_manager->setAttribute(row, QStringLiteral("regExp"), QRegularExpression(r.regExp));
        if (r.read)
            m_manager->setValue(row, r.read());
        row->setReadOnly(!r.isEditable());
        row->setEnabled(r.isEnabled(locked));
        if (r.isEditable())
            row->setIcon(m_editIcon);
        break;
    }
    }
    row->setHint(hint);
    bind(node, row);
    return row;
}

// The Off state clears the background whether or not the device is online. Otherwise an offline
// call changes nothing, so a row already on screen keeps its last colour when the device drops
// out.
void SensorPropertiesWidget::applyColor(BrowserProperty *row, SensorProperty &record, bool online)
{
    if (!record.color)
        return;
    if (record.propState == SensorProperty::PropertyState::Off) {
        m_browser->setBackgroundColor(row, Qt::transparent);
        return;
    }
    // Only an online device is highlighted: shown again while offline, its
    // rows have no colour.
    if (online) {
        const QColor color = record.currentColor();
        record.colorValue = color;
        m_browser->setBackgroundColor(row, color);
    }
}

// Returns the first row with the tag, skipping rows whose record is gone, and null when there is
// none.
BrowserProperty *SensorPropertiesWidget::row(const QString &tag) const
{
    for (const Binding &b : m_bindings) {
        const std::shared_ptr<SensorProperty> r = b.record.lock();
        if (r && r->tag == tag)
            return b.row;
    }
    return nullptr;
}

// Null both for an unknown row and for one whose record no longer exists, so callers need a single
// check.
std::shared_ptr<SensorProperty> SensorPropertiesWidget::record(const BrowserProperty *row) const
{
    const auto it = m_bindingOf.constFind(row);
    return it == m_bindingOf.constEnd() ? nullptr : m_bindings.at(*it).record.lock();
}

// ---------------------------------------------------------------------------
// Refresh

void SensorPropertiesWidget::refreshProperties()
{
    if (!m_sensor)
        return;
    // A tree rebuilt without our noticing yet: its rows come back with the
    // reload.
    if (m_root.expired()) {
        scheduleReload();
        return;
    }
    const bool locked = m_sensor->lockedPartition();
    const bool online = m_sensor->online();
    for (const Binding &binding : qAsConst(m_bindings))
        updateRow(binding, locked, online);
    updateAccess();
}

void SensorPropertiesWidget::updateRow(const Binding &binding, bool locked, bool online)
{
    const std::shared_ptr<SensorProperty> r = binding.record.lock();
    BrowserProperty *row = binding.row;
    // A binding can outlive its record until the queued reload runs; such rows are left as they
    // are.
    if (!r || !m_browser->isShown(row))
        return;
    if (row->propertyName() != r->name)
        row->setPropertyName(r->name);
    if (r->type == Kind::Group)
        return;
    if (r->color && (online || r->propState == SensorProperty::PropertyState::Off))
        applyColor(row, *r, online);
    // Set ahead of the pending check, so a partition lock reaches even a row that is still showing
    // an unapplied edit.
    row->setEnabled(r->isEnabled(locked));
    // A row the user edited shows the edit until it is applied.
    for (const Pending &p : qAsConst(m_pending)) {
        if (p.row == row)
            return;
    }
    switch (r->type) {
    case Kind::Enum: {
        EnumPropertyManager *manager = r->isEditable() ? m_editorEnumManager : m_enumManager;
        // Names and values are brought up to date before the position, because the position counts
        // into them. The comparisons avoid touching a row that has not changed.
        const QStringList names = r->enumNames ? r->enumNames() : QStringList();
        if (names != manager->enumNames(row))
            manager->setEnumNames(row, names);
        if (r->isEditable() && r->enumValues) {
            const QVector<int> values = r->enumValues();
            if (values != m_editorEnumManager->values(row))
                m_editorEnumManager->setValues(row, values);
        }
        const int position = r->read ? r->read().toInt() : 0;
        if (position != manager->value(row))
            manager->setValue(row, position);
        break;
    }
    case Kind::Command:
        if (r->caption)
            row->setButtonLabel(r->caption());
        break;
    default:
        if (r->read) {
            // The value is converted to the row's type before comparing: an integer 5 read for a
            // Float row becomes 5.0.
            QVariant value = r->read();
            value.convert(variantTypeOf(r->type));
            if (value != m_manager->value(row))
                m_manager->setValue(row, value);
        }
        break;
    }
}

void SensorPropertiesWidget::onRangesUpdated(double minThreshold, double maxThreshold, const QString &tag)
{
    // Maps a group's tag to the tags of its lower and upper threshold rows.
    static const QHash<QString, QPair<QString, QString>> pairs = {
        {QStringLiteral("ruvan_temperature_group"),
         {QStringLiteral("min_temperature_threshold"), QStringLiteral("max_temperature_threshold")}},
        {QStringLiteral("ruvan_humidity_group"),
         {QStringLiteral("min_humidity_threshold"), QStringLiteral("max_humidity_threshold")}},
        {QStringLiteral("hekto_group"),
         {QStringLiteral("min_temperature_threshold"), QStringLiteral("max_temperature_threshold")}},
    };
    const auto it = pairs.constFind(tag);
    if (it == pairs.constEnd())
        return;
    // A narrowed range bounds the editor only: nothing is written.
    if (BrowserProperty *lower = m_varPropMap.value(it->first))
        m_manager->setAttribute(lower, QStringLiteral("maximum"), maxThreshold);
    if (BrowserProperty *upper = m_varPropMap.value(it->second))
        m_manager->setAttribute(upper, QStringLiteral("minimum"), minThreshold);
}

void SensorPropertiesWidget::onButtonTextUpdate(const QString &tag, const QString &text)
{
    for (BrowserProperty *row : m_editorButtonManager->properties()) {
        if (row->propertyName() == tag) {
            // This text lasts until the next refresh if the record has a caption callback, because
            // updateRow then sets the label from it.
            row->setButtonLabel(text);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Edits and commands

void SensorPropertiesWidget::onEdited(BrowserProperty *row, const QVariant &value)
{
    const std::shared_ptr<SensorProperty> r = record(row);
    if (!r || !m_sensor)
        return;
    if (!canEdit()) {
        logDebug(this, QStringLiteral("Edit of \"%1\" refused: no right to change settings").arg(r->tag));
        // Puts the stored value back into the row in place of the refused edit.
        refreshProperties();
        return;
    }
    // A row has at most one pending edit: typing 5, 6, 7 within the delay writes just 7. Each edit
    // also restarts the timer, so writing waits for a pause.
    bool replaced = false;
    for (Pending &p : m_pending) {
        if (p.row == row) {
            p.value = value;
            replaced = true;
        }
    }
    if (!replaced)
        m_pending.append(Pending{r, row, value});
    m_writeTimer->start();
}

void SensorPropertiesWidget::applyPending()
{
    m_writeTimer->stop();
    // The list is emptied before writing, so edits made during the writes start a new list and a
    // refresh is not held back by entries already being applied. If rights were lost in the
    // meantime, the taken edits are dropped.
    const QVector<Pending> pending = std::exchange(m_pending, {});
    if (!m_sensor || !canEdit())
        return;
    // The device stays while its writes run, whatever they lead to.
    const Sensor::SPtr sensor = m_sensor;
    for (const Pending &p : pending) {
        // Checked again for each edit, since an earlier write may have replaced the tree, disabled
        // this record or locked the partition.
        const std::shared_ptr<SensorProperty> r = p.record.lock();
        if (!r || !r->isEditable() || !r->write || !r->isEnabled(sensor->lockedPartition()))
            continue;
        r->write(p.value);
    }
    // Rows show what the device holds now.
    if (m_sensor == sensor)
        refreshProperties();
}

void SensorPropertiesWidget::onButton(BrowserProperty *row)
{
    const std::shared_ptr<SensorProperty> r = record(row);
    if (!r || !m_sensor || r->type != Kind::Command || !r->write)
        return;
    // The right to command is asked again here rather than relying on the button's state, which
    // dates from the last updateAccess.
    if (!canCommand()) {
        logDebug(this, QStringLiteral("Command \"%1\" refused: no panel or no right to change settings").arg(r->tag));
        return;
    }
    // The local reference keeps the device alive through the question, during which the widget may
    // switch to another one.
    const Sensor::SPtr sensor = m_sensor;
    if (!r->isEnabled(sensor->lockedPartition()))
        return;
    // Asked last, so the user is not questioned about a command that would be refused anyway. An
    // empty confirmation runs the command directly.
    if (!r->confirmation.isEmpty() && !m_question(r->confirmation))
        return;
    // A command has no value of its own; true merely triggers it.
    r->write(true);
    if (m_sensor == sensor)
        refreshProperties();
}
