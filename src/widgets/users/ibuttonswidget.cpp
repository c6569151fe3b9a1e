/*
 * Runs the key list: it shows the keys in a table, edits them in place or in a dialog, adds them
 * by hand or by letting the reader learn them, and deletes the selected rows. Login and disconnect
 * signals switch the buttons and the edit triggers, while setModel attaches the keys and chooses
 * the delegates. The checked state of pbAllowAddNew records that learning is on, and a single-shot
 * timer limits it. Dialogs do not block, so their handlers test the model and the write access
 * again when the result arrives.
 */
#include "ibuttonswidget.h"

#include "coordinatorcore.h"
#include "eventfilters.h"
#include "ibuttonadddialog.h"
#include "ibuttondelegates.h"
#include "ibuttonmodel.h"
#include "messageboxu.h"
#include "panelsession.h"
#include "protocol.h"
#include "resourceicon.h"
#include "timersource.h"
#include "userpageservices.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

void IButtonTableView::mousePressEvent(QMouseEvent *event)
{
    // Only a table that allows editing opens an editor (never for a user
    // without write access).
    const QModelIndex index = indexAt(event->pos());
    // edit() with an index opens the editor whatever the edit triggers are, so they have to be
    // tested here.
    if (index.isValid() && editTriggers() != QAbstractItemView::NoEditTriggers)
        edit(index);
    QTableView::mousePressEvent(event);
}

// The base class goes first so that a drag has already changed the selection when it is read. The
// signal is sent on each move while rows are selected, not only when the selection changes.
void IButtonTableView::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    if (selectionModel() && !selectionModel()->selectedRows().isEmpty())
        emit selected();
}

// The base class handles the key first, so after an arrow key the new selection is the one tested.
void IButtonTableView::keyPressEvent(QKeyEvent *event)
{
    QTableView::keyPressEvent(event);
    if (selectionModel() && !selectionModel()->selectedRows().isEmpty())
        emit selected();
}

IButtonsWidget::IButtonsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IButtonsWidget"));
    auto *grid = new QGridLayout(this);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblMessage, 0, 0);
    grid->setColumnStretch(0, 1);
    pbAllowAddNew = new QPushButton(resourceIcon(QStringLiteral(":/images/confirm.svg")), tr("Add via reader"), this);
    pbAllowAddNew->setObjectName(QStringLiteral("pbAllowAddNew"));
    pbAllowAddNew->setAccessibleName(QStringLiteral("btnAllowAddKey"));
    // The checked state is more than decoration: isLearning() and stopLearning() read it to tell
    // whether the reader is learning.
    pbAllowAddNew->setCheckable(true);
    pbAllowAddNew->setMinimumSize(200, 30);
    pbAddNew = new QPushButton(resourceIcon(QStringLiteral(":/images/Add.svg")), tr("Add manually"), this);
    pbAddNew->setObjectName(QStringLiteral("pbAddNew"));
    pbAddNew->setAccessibleName(QStringLiteral("btnAddKey"));
    pbAddNew->setMinimumSize(200, 30);
    pbDeleteSelected = new QPushButton(resourceIcon(QStringLiteral(":/images/delete.svg")), tr("Delete"), this);
    pbDeleteSelected->setObjectName(QStringLiteral("pbDeleteSelected"));
    pbDeleteSelected->setAccessibleName(QStringLiteral("btnDeleteKey"));
    pbDeleteSelected->setMinimumSize(120, 30);
    grid->addWidget(pbAllowAddNew, 0, 1);
    grid->addWidget(pbAddNew, 0, 2);
    grid->addWidget(pbDeleteSelected, 0, 3);
    tvIButtons = new IButtonTableView(this);
    tvIButtons->setObjectName(QStringLiteral("tvIButtons"));
    tvIButtons->setAccessibleName(QStringLiteral("tableKeys"));
    // Click focus alone keeps the table out of the Tab order, so the event filter on
    // pbDeleteSelected below leads the focus into it.
    tvIButtons->setFocusPolicy(Qt::ClickFocus);
    tvIButtons->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont font = tvIButtons->horizontalHeader()->font();
    font.setBold(true);
    tvIButtons->horizontalHeader()->setFont(font);
    grid->addWidget(tvIButtons, 1, 0, 1, 4);
    setTabOrder(pbAllowAddNew, pbAddNew);
    setTabOrder(pbAddNew, pbDeleteSelected);

    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &IButtonsWidget::onConnected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &IButtonsWidget::onDisconnected);
        connect(pCoordinator, &CoordinatorCore::lockSettingsChanged, this, &IButtonsWidget::onLockSettingsChanged);
    }
    // The learning limit runs on the coordinator's clock when there is one, otherwise on the
    // system's.
    TimerSource *timers = pCoordinator ? pCoordinator->timerSource() : TimerSource::system();
    m_learningLimit = timers->createTimer(this);
    m_learningLimit->setSingleShot(true);
    connect(m_learningLimit, &SourceTimer::timeout, this, &IButtonsWidget::stopLearning);
    // clicked passes the new checked state and, unlike toggled, is not sent by setChecked(). Code
    // can therefore put the button back without starting or stopping learning a second time.
    connect(pbAllowAddNew, &QPushButton::clicked, this, &IButtonsWidget::allowAddNew);
    connect(pbAddNew, &QPushButton::clicked, this, &IButtonsWidget::addIButtonCliked);
    connect(pbDeleteSelected, &QPushButton::clicked, this, &IButtonsWidget::deleteSelected);
    connect(tvIButtons, &QTableView::doubleClicked, this, &IButtonsWidget::onDoubleClicked);
    auto *tab = new TabOutCatcher(pbDeleteSelected);
    pbDeleteSelected->installEventFilter(tab);
    connect(tab, &TabOutCatcher::catchedKeyTab, tvIButtons, [this] { tvIButtons->setFocus(Qt::TabFocusReason); });
    auto *escape = new TabOutEmitter(tvIButtons);
    tvIButtons->installEventFilter(escape);
    connect(escape, &TabOutEmitter::setFocusInMain, tvIButtons, [this] { tvIButtons->clearFocus(); });
    // Nothing writes before a login with write access.
    onDisconnected();
}

// Detaches the model while this widget is still whole, so it cannot reach the table while the
// children are being destroyed. The model itself is not deleted.
IButtonsWidget::~IButtonsWidget()
{
    tvIButtons->setModel(nullptr);
}

IButtonModel *IButtonsWidget::model() const
{
    return m_model;
}

bool IButtonsWidget::isLearning() const
{
    return pbAllowAddNew->isChecked();
}

// The limit comes from the panel session, or is 64 without a coordinator. Reaching it counts as
// full: with a limit of 64, 63 keys give false and 64 give true. Without a model the result is
// false.
bool IButtonsWidget::isFull() const
{
    const unsigned maxKeys = pCoordinator ? pCoordinator->session()->compatProxy().maxKeys() : 64;
    return m_model && unsigned(m_model->rowCount()) >= maxKeys;
}

// Shows another key model. Null or a model of another type ends as null in the cast and leaves the
// table empty. Write access is read at this moment to install or remove the delegates; onConnected
// later changes only the edit triggers, so a change of rights needs another call here to change
// the delegates.
void IButtonsWidget::setModel(QAbstractTableModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = qobject_cast<IButtonModel *>(model);
    tvIButtons->setModel(m_model);
    if (!m_model)
        return;
    tvIButtons->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_model, &IButtonModel::maxCount, this, &IButtonsWidget::setEnableAddButton);
    connect(m_model, &IButtonModel::newIButton, this, &IButtonsWidget::onNewIButton);
    // The view makes a new selection model when it gets a new model, so this connection has to
    // follow setModel and be made again each time.
    connect(tvIButtons->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IButtonsWidget::onSelectedRows, Qt::UniqueConnection);
    if (userpages::canWrite()) {
        tvIButtons->setEditTriggers(QAbstractItemView::AllEditTriggers);
        initDelegates();
    } else {
        tvIButtons->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // A null delegate returns the column to the view's default one, undoing an earlier call
        // made with write access.
        for (int column = 0; column < IButtonModel::ColumnCount; ++column)
            tvIButtons->setItemDelegateForColumn(column, nullptr);
    }
}

// The delegates are made once and then reused. The two table signals are connected in the same
// block, so repeated setModel calls do not connect them twice. Only hexStringDelegate is tested,
// so all four have to be created together.
void IButtonsWidget::initDelegates()
{
    TimerSource *timers = pCoordinator ? pCoordinator->timerSource() : nullptr;
    if (!hexStringDelegate) {
        hexStringDelegate = new HexStringDelegate(tvIButtons);
        partitionDelegate = new IButtonPartitionDelegate(tvIButtons);
        permissionDelegate = new IButtonPermissionDelegate(tvIButtons, timers);
        iButtonUserDelegate = new IButtonUserDelegate(tvIButtons, timers);
        connect(tvIButtons, &IButtonTableView::selected, this, &IButtonsWidget::onSelectedRows);
        connect(tvIButtons, &QTableView::clicked, this, &IButtonsWidget::onSelectedRows);
    }
    tvIButtons->setItemDelegateForColumn(IButtonModel::IdColumn, hexStringDelegate);
    tvIButtons->setItemDelegateForColumn(IButtonModel::PartitionsColumn, partitionDelegate);
    tvIButtons->setItemDelegateForColumn(IButtonModel::PermissionsColumn, permissionDelegate);
    tvIButtons->setItemDelegateForColumn(IButtonModel::UserColumn, iButtonUserDelegate);
}

// Delete is enabled here without looking at the selection: deleteSelected copes with an empty one,
// and the next selection change sets the button again.
void IButtonsWidget::onConnected()
{
    const bool allowed = userpages::canWrite();
    pbAllowAddNew->setEnabled(allowed && !isFull());
    pbAddNew->setEnabled(allowed && !isFull());
    pbDeleteSelected->setEnabled(allowed);
    tvIButtons->setEditTriggers(allowed ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// Resets the state on this side only and sends nothing to the panel, since setChecked() does not
// emit clicked. The constructor calls it too, which must happen after the timer is created.
void IButtonsWidget::onDisconnected()
{
    // The panel went: it is no longer learning, whatever the button says.
    m_learningLimit->stop();
    pbAllowAddNew->setChecked(false);
    lblMessage->clear();
    pbAllowAddNew->setEnabled(false);
    pbAddNew->setEnabled(false);
    pbDeleteSelected->setEnabled(false);
    tvIButtons->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Enabling is granted only with write access; disabling takes effect in any case.
void IButtonsWidget::setControlButtonsEnable(bool enable)
{
    pbDeleteSelected->setEnabled(enable && userpages::canWrite());
}

// Turns learning on or off on the panel and keeps the timer and message in step. A start is
// refused without write access, with a full list or without a protocol, and the button, already
// checked by the click, is put back. A stop skips these tests, so it can still be sent after write
// access is lost.
void IButtonsWidget::allowAddNew(bool allow)
{
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    if (allow && (!userpages::canWrite() || isFull() || !protocol)) {
        pbAllowAddNew->setChecked(false);
        return;
    }
    if (protocol)
        protocol->enableIButtonAdding(allow);
    if (allow) {
        // If nobody ends learning first, the timeout calls stopLearning.
        m_learningLimit->start(learningLimitMs);
        lblMessage->setText(tr("The reader learns keys: touch it with each new key"));
    } else {
        m_learningLimit->stop();
        lblMessage->clear();
    }
}

// The timeout, hiding the tab and a full list can all end up here; the test of the button keeps
// them from sending a second stop.
void IButtonsWidget::stopLearning()
{
    if (!pbAllowAddNew->isChecked())
        return;
    pbAllowAddNew->setChecked(false);
    // setChecked() does not emit clicked, so the stop has to be passed on explicitly.
    allowAddNew(false);
}

void IButtonsWidget::hideEvent(QHideEvent *event)
{
    // Leaving the tab ends learning: no key is taken unseen.
    stopLearning();
    QWidget::hideEvent(event);
}

// Gives new rows their accessible names and then reacts to the new count. The argument is not
// used; the whole model is searched instead.
void IButtonsWidget::onNewIButton(int)
{
    if (!m_model)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // The text "item" marks a row that has no name of its own yet. Row 3, column 2 becomes
        // "itemKey 3 2", and rows named earlier are skipped.
        if (m_model->index(row, 0).data(Qt::AccessibleTextRole).toString() != QLatin1String("item"))
            continue;
        for (int column = 0; column < IButtonModel::ColumnCount; ++column)
            m_model->setData(m_model->index(row, column), QStringLiteral("itemKey %1 %2").arg(row).arg(column),
                             Qt::AccessibleTextRole);
    }
    if (isFull())
        stopLearning();
    setEnableAddButton();
}

// Opens the dialog for a new key; the key is created only when the dialog sends its result.
void IButtonsWidget::addIButtonCliked()
{
    if (!m_model || !userpages::canWrite())
        return;
    // The lower of the two limits decides: a panel limit of 32 refuses at 32 keys, while one of
    // 100 still refuses at 64.
    if (m_model->rowCount() >= 64 || isFull()) {
        MessageBoxU::makeWarning(tr("You cannot create more than 64 keys."), tr("Warning"));
        return;
    }
    auto *dialog = new IButtonAddDialog(IButtonAddDialog::ADD_NEW, m_model, 255);
    userpages::registerWindow(dialog);
    // The dialog stays open while other events run, so the model may be gone when the result
    // arrives. The QPointer then reads as null.
    const QPointer<IButtonModel> model = m_model;
    connect(dialog, &IButtonAddDialog::settsChanged, this, [this, model](const IButtonSetts &setts) {
        if (!model || !userpages::canWrite())
            return;
        // Converted before both tests, so that "ab12" and "AB12" are looked up as the same
        // identifier.
        const QString hex = setts.hex.toUpper();
        if (!model->isValidKey(hex, setts.accessLaw, setts.partitions) || model->isCurrentValueExist(hex)) {
            MessageBoxU::makeWarning(tr("Failed to add a new key."), tr("Warning"));
            return;
        }
        const uint8_t row = model->getAvailableRow();
        IButtonSettings *key = model->addIButton(hex, setts.accessLaw, setts.partitions, 255, row);
        if (!key) {
            MessageBoxU::makeWarning(tr("Failed to add a new key."), tr("Warning"));
            return;
        }
        // The key is created with 255 as its user and gets the chosen one here, before
        // saveSettings, so that the save includes it.
        key->setUserId(setts.user);
        key->saveSettings();
        setEnableAddButton();
        // The table row is looked up by the key's id after the insertion, not taken from the row
        // value passed above.
        const QModelIndex cell = model->index(model->rowFromId(key->id()), 0);
        tvIButtons->viewport()->update();
        tvIButtons->scrollTo(cell);
        tvIButtons->setCurrentIndex(cell);
    });
    dialog->show();
}

// Opens the dialog for exactly one selected key. No selection brings a warning, and several
// selected rows are ignored.
void IButtonsWidget::onDoubleClicked()
{
    if (!m_model || !userpages::canWrite())
        return;
    const QModelIndexList rows = tvIButtons->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        MessageBoxU::makeWarning(tr("To perform the actions you need to choose a key from the list."), tr("Warning"));
        return;
    }
    if (rows.size() > 1)
        return;
    IButtonSettings *key = m_model->ibutton(uint8_t(rows.first().row()));
    if (!key)
        return;
    auto *dialog = new IButtonAddDialog(IButtonAddDialog::EDIT, m_model, key->id());
    IButtonSetts setts;
    setts.hex = key->hexId();
    setts.partitions = key->controlPartitions();
    setts.accessLaw = key->accessLaw();
    setts.user = key->userID();
    dialog->setSettings(setts);
    userpages::registerWindow(dialog);
    // Both the key and the model may disappear while the dialog is open, so the handler holds them
    // weakly and does nothing once either is gone.
    const QPointer<IButtonSettings> edited = key;
    const QPointer<IButtonModel> model = m_model;
    connect(dialog, &IButtonAddDialog::settsChanged, this, [edited, model](const IButtonSetts &result) {
        if (!edited || !model || !userpages::canWrite())
            return;
        const QString hex = result.hex.toUpper();
        // The key's own id goes into the duplicate test along with the identifier. A result that
        // fails either test leaves the key as it was.
        if (!model->isValidKey(hex, result.accessLaw, result.partitions) || model->isHexIdTaken(hex, edited->id()))
            return;
        edited->setPermissions(result.accessLaw);
        edited->setHexId(hex);
        edited->setPartitions(result.partitions);
        edited->setUserId(result.user);
        // Saved once after all four values are set, so that one save covers them together.
        edited->saveSettings();
        // The row is looked up now because rows may have moved while the dialog was open. The
        // signal covers all columns, so the whole row is repainted.
        const int row = model->rowFromId(edited->id());
        emit model->dataChanged(model->index(row, 0), model->index(row, IButtonModel::ColumnCount - 1));
    });
    dialog->show();
}

// Asks once for the whole selection and then removes the rows one by one. Any answer other than
// Yes leaves all keys in place.
void IButtonsWidget::deleteSelected()
{
    if (!m_model || !userpages::canWrite())
        return;
    QList<int> rows;
    for (const QModelIndex &index : tvIButtons->selectionModel()->selectedRows())
        rows.append(index.row());
    const int n = rows.size();
    if (n > 0) {
        QStringList ids;
        for (const int row : qAsConst(rows))
            ids.append(m_model->index(row, 0).data().toString());
        QString list;
        // One key is named within the sentence, and two to five each get their own line. Above
        // that the first five are listed with a count of the rest: 8 selected keys show five and
        // "and 3 more keys."
        if (n == 1) {
            list = ids.first();
        } else if (n <= 5) {
            for (const QString &id : qAsConst(ids))
                list += QLatin1Char('\n') + id + QLatin1Char('\n');
        } else {
            list = QStringLiteral("\n");
            for (int i = 0; i < 5; ++i)
                list += ids.at(i) + QLatin1Char('\n');
            list += tr("\nand %1 more keys.\n").arg(n - 5);
        }
        if (MessageBoxU::makeQuestion(tr("Are you sure you want to delete key(s): %1", nullptr, n).arg(list),
                                      tr("Attention"), QMessageBox::Yes | QMessageBox::Cancel)
            != QMessageBox::Yes)
            return;
        // The highest row goes first. Removing row 2 before row 5 would move the latter to row 4,
        // and the next removal would hit the wrong key.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (const int row : qAsConst(rows)) {
            if (m_model)
                m_model->removeRows(row, 1);
        }
    }
    // Removed keys may have made room, so the add buttons are worked out again.
    setEnableAddButton();
}

void IButtonsWidget::onSelectedRows()
{
    // The model is tested first, so without one the selection model is not touched.
    const bool any = m_model && m_model->rowCount() > 0 && !tvIButtons->selectionModel()->selectedRows().isEmpty();
    pbDeleteSelected->setEnabled(any && userpages::canWrite());
}

// Sets both add buttons from write access and the number of keys. With a full list, learning is
// ended too, which unchecks pbAllowAddNew before it is disabled.
void IButtonsWidget::setEnableAddButton()
{
    const bool allowed = userpages::canWrite() && !isFull();
    pbAddNew->setEnabled(allowed);
    if (isFull())
        stopLearning();
    pbAllowAddNew->setEnabled(allowed);
}

void IButtonsWidget::onLockSettingsChanged()
{
    const bool unlocked = !pCoordinator || pCoordinator->canChangeSettings();
    // Disabling the whole widget leaves the buttons' own enabled states alone, so after unlocking
    // a button that was disabled for another reason stays disabled.
    setEnabled(unlocked);
    lblMessage->setText(unlocked ? QString()
                                 : tr("Changing settings is only available when all sections are untaken"));
}

// The Delete key takes the same path as the button, question included. Each key that arrives here
// is accepted, so none goes on to the parent widget.
void IButtonsWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && userpages::canWrite())
        deleteSelected();
    event->accept();
}
