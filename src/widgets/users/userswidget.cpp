/*
 * Joins the user table, through a sort proxy, to the user model and turns clicks and keys into
 * adding, editing and deleting users. The table works in proxy rows, so a row is mapped to the
 * source model before it picks a user from the model's list. Dialogs are shown without waiting;
 * their accepted() signal later returns control to a lambda that sends the user to the panel. The
 * user model is held by a QPointer because it can go away while a dialog is open.
 */
#include "userswidget.h"

#include "coordinatorcore.h"
#include "eventfilters.h"
#include "logger.h"
#include "messageboxu.h"
#include "panelsession.h"
#include "partition.h"
#include "partitionmodel.h"
#include "resourceicon.h"
#include "useradddialog.h"
#include "usermodel.h"
#include "userpageservices.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>

UsersWidget::UsersWidget(QWidget *parent)
    : QWidget(parent)
    , sortModel(new UserSortModel(this))
{
    setObjectName(QStringLiteral("UsersWidget"));
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    int left = 0, right = 0, bottom = 0;
    grid->getContentsMargins(&left, nullptr, &right, &bottom);
    grid->setContentsMargins(left, 6, right, bottom);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblMessage, 0, 1);
    grid->setColumnStretch(1, 1);
    pbAddUser = new QPushButton(resourceIcon(QStringLiteral(":/images/Add.svg")), tr("Add user"), this);
    pbAddUser->setObjectName(QStringLiteral("pbAddUser"));
    pbAddUser->setToolTip(tr("Add user"));
    pbAddUser->setAccessibleName(QStringLiteral("pbAddUser"));
    pbAddUser->setMinimumSize(200, 30);
    pbAddUser->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    grid->addWidget(pbAddUser, 0, 2);
    pbDeleteSelected = new QPushButton(resourceIcon(QStringLiteral(":/images/delete.svg")), tr("Delete user"), this);
    pbDeleteSelected->setObjectName(QStringLiteral("pbDeleteSelected"));
    pbDeleteSelected->setToolTip(tr("Delete user"));
    pbDeleteSelected->setAccessibleName(QStringLiteral("pbDeleteUser"));
    pbDeleteSelected->setMinimumSize(200, 30);
    grid->addWidget(pbDeleteSelected, 0, 3);
    tvUsers = new QTableView(this);
    tvUsers->setObjectName(QStringLiteral("tvUsers"));
    tvUsers->setAccessibleName(QStringLiteral("tableUsers"));
    tvUsers->setFocusPolicy(Qt::ClickFocus);
    tvUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvUsers->setAlternatingRowColors(true);
    tvUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvUsers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvUsers->setShowGrid(false);
    tvUsers->setSortingEnabled(true);
    tvUsers->setMouseTracking(true);
    tvUsers->horizontalHeader()->setMinimumSectionSize(20);
    QFont font = tvUsers->horizontalHeader()->font();
    font.setWeight(QFont::Bold);
    tvUsers->horizontalHeader()->setFont(font);
    tvUsers->verticalHeader()->hide();
    tvUsers->setModel(sortModel);
    grid->addWidget(tvUsers, 1, 0, 1, 4);
    setTabOrder(pbAddUser, pbDeleteSelected);
    setTabOrder(pbDeleteSelected, tvUsers);

    // Tab from either button goes into the table; Tab in the table walks its
    // rows; Escape leaves it.
    auto *addTab = new TabOutCatcher(pbAddUser);
    pbAddUser->installEventFilter(addTab);
    connect(addTab, &TabOutCatcher::catchedKeyTab, tvUsers, [this] { tvUsers->setFocus(Qt::TabFocusReason); });
    if (!userpages::isViewingMode()) {
        auto *deleteTab = new TabOutCatcher(pbDeleteSelected);
        pbDeleteSelected->installEventFilter(deleteTab);
        connect(deleteTab, &TabOutCatcher::catchedKeyTab, tvUsers,
                [this] { tvUsers->setFocus(Qt::TabFocusReason); });
    }
    auto *tableTab = new TabOutCatcher(tvUsers);
    tvUsers->installEventFilter(tableTab);
    connect(tableTab, &TabOutCatcher::catchedKeyTab, tvUsers, [this] {
        // With three rows, Tab on row 2 gives next = 3, which is past the end, so the current
        // index becomes invalid. An invalid index has row -1, so the following Tab gives next = 0
        // and starts again at the top.
        const int next = tvUsers->currentIndex().row() + 1;
        tvUsers->setCurrentIndex(next < sortModel->rowCount() ? sortModel->index(next, 0) : QModelIndex());
    });
    auto *escape = new TabOutEmitter(tvUsers);
    tvUsers->installEventFilter(escape);
    connect(escape, &TabOutEmitter::setFocusInMain, tvUsers, [this] { tvUsers->clearFocus(); });

    connect(pbAddUser, &QPushButton::clicked, this, &UsersWidget::addUser);
    connect(pbDeleteSelected, &QPushButton::clicked, this, &UsersWidget::deleteSelected);
    connect(tvUsers, &QTableView::clicked, this, [] { userpages::keepAlive(); });
    connect(tvUsers, &QTableView::activated, this, &UsersWidget::openUserAddDialog);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &UsersWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &UsersWidget::disconnected);
        connect(pCoordinator, &CoordinatorCore::lockSettingsChanged, this, &UsersWidget::onLockSettingsChanged);
    }
    disconnected();
}

UsersWidget::~UsersWidget()
{
    // Children are deleted in the order they were added, so the sort model would go before the
    // table that shows it. Detaching it first leaves the table no model to react to.
    tvUsers->setModel(nullptr);
}

UserModel *UsersWidget::model() const
{
    return userModel;
}

int UsersWidget::maxUsers() const
{
    return pCoordinator ? int(pCoordinator->session()->compatProxy().maxUsers()) : 0;
}

void UsersWidget::setModel(UserModel *model)
{
    userModel = model;
    sortModel->setSourceModel(model);
    tvUsers->setModel(sortModel);
    if (!model)
        return;
    QHeaderView *header = tvUsers->horizontalHeader();
    // The header has sections only once the source model supplies columns, so the per-column modes
    // must come after setSourceModel(). A null model returns above for the same reason.
    header->setSectionResizeMode(UserModel::IndexColumn, QHeaderView::ResizeToContents);
    for (int column = 1; column < UserModel::ColumnCount; ++column) {
        if (column != UserModel::PhoneColumn)
            header->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    header->setSectionResizeMode(UserModel::PhoneColumn, QHeaderView::Interactive);
    header->resizeSection(UserModel::PhoneColumn, 200);
    // UniqueConnection keeps a repeated call with the same model from running the slots twice per
    // signal. It needs member function slots, as Qt cannot recognise duplicate lambdas.
    connect(model, &UserModel::maxCount, this, &UsersWidget::setEnableAdd, Qt::UniqueConnection);
    connect(tvUsers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UsersWidget::onSelectionChanged, Qt::UniqueConnection);
    setEnableAdd();
}

void UsersWidget::connected()
{
    const bool allowed = userpages::canWrite();
    pbDeleteSelected->setEnabled(allowed);
    // If no model is bound yet, write access alone decides here, and setModel() checks the user
    // count later through setEnableAdd().
    pbAddUser->setEnabled(allowed && (!userModel || userModel->rowCount() < maxUsers()));
}

void UsersWidget::disconnected()
{
    pbAddUser->setEnabled(false);
    pbDeleteSelected->setEnabled(false);
}

void UsersWidget::setEnableAdd()
{
    // Adding writes a user: it needs write access as every action here.
    pbAddUser->setEnabled(userpages::canWrite() && userModel && userModel->rowCount() != maxUsers());
}

void UsersWidget::onSelectionChanged()
{
    bool isProtected = false;
    // Selecting a row yields one index per column, so the name cell stands for its row. One
    // protected user blocks deletion of the whole selection. With write access an empty selection
    // leaves the button on, and deleteSelected() then answers with a warning.
    const QModelIndexList selected = tvUsers->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        if (index.column() == UserModel::NameColumn && index.data(Qt::UserRole).toBool())
            isProtected = true;
    }
    pbDeleteSelected->setEnabled(!isProtected && userpages::canWrite());
}

void UsersWidget::onLockSettingsChanged()
{
    const bool unlocked = !pCoordinator || pCoordinator->canChangeSettings();
    // Disabling the page disables its children too, but each button keeps its own enabled state,
    // which applies again once the page is enabled.
    setEnabled(unlocked);
    lblMessage->setText(unlocked ? QString()
                                 : tr("Changing settings is only available when all sections are untaken"));
}

void UsersWidget::refreshPartitions()
{
    const PartitionModel *partitions = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (!partitions)
        return;
    // The signal is raised on the partitions' behalf, so that whatever is connected to it runs
    // after a user was created or changed. An empty slot is skipped.
    for (int n = 0; n < int(partitions->partitionSize()); ++n) {
        if (const Partition::SPtr p = partitions->partition(uint8_t(n)))
            emit p->updated();
    }
}

void UsersWidget::addUser()
{
    if (!userModel || !userpages::canWrite())
        return;
    // A negative number means that none is free. It must be caught here, because the cast to uchar
    // below would turn -1 into 255, which looks like a real user number.
    const int id = userModel->getFreeUserId();
    if (id < 0) {
        if (logg)
            logg->error(this, QStringLiteral("Failed to create user"));
        return;
    }
    s_ExtMemDataUser zero;
    std::memset(&zero, 0, sizeof zero);
    auto *candidate = new UserSettings(pCoordinator ? pCoordinator->session() : nullptr, uchar(id), zero);
    auto *dialog = new UserAddDialog(candidate, UserAddDialog::USER_ADD, this);
    // The candidate lives with the dialog until the model takes it over.
    candidate->setParent(dialog);
    userpages::registerWindow(dialog);
    // show() returns at once, so the model may be gone when OK is pressed; the QPointer is then
    // null and nothing is created.
    const QPointer<UserModel> model = userModel;
    connect(dialog, &UserAddDialog::accepted, this, [this, model, candidate] {
        if (!model || !model->createUser(candidate))
            return;
        candidate->setFromFile(false);
        candidate->sendToDevice();
        // Sorting can put the new user in any row, so it is searched by the displayed number,
        // which is the id plus one: id 4 is found as 5.
        for (int row = 0; row < sortModel->rowCount(); ++row) {
            const QModelIndex cell = sortModel->index(row, UserModel::IndexColumn);
            if (cell.data().toInt() == int(candidate->id()) + 1) {
                tvUsers->scrollTo(cell);
                tvUsers->setCurrentIndex(cell);
                break;
            }
        }
        setEnableAdd();
        refreshPartitions();
    });
    dialog->show();
}

void UsersWidget::openUserAddDialog()
{
    if (!userModel)
        return;
    // When sorted, the table's first row can be the fifth user of the model. Mapping gives the
    // source row that users() is indexed by; without a current row the result is invalid and
    // nothing opens.
    const QModelIndex source = sortModel->mapToSource(tvUsers->currentIndex());
    const QList<UserSettings *> users = userModel->users();
    if (!source.isValid() || source.row() >= users.size())
        return;
    UserSettings *u = users.at(source.row());
    // Without write access (or in a viewed file) the user is only shown.
    const auto mode = userpages::canWrite() ? UserAddDialog::USER_MODIFY : UserAddDialog::USER_VIEW;
    auto *dialog = new UserAddDialog(u, mode, this);
    userpages::registerWindow(dialog);
    const QPointer<UserModel> model = userModel;
    const QPointer<UserSettings> edited = u;
    connect(dialog, &UserAddDialog::accepted, this, [this, model, edited] {
        // Model, user and write access can all go while the dialog is open, so each is checked
        // again before sending.
        if (!model || !edited || !userpages::canWrite())
            return;
        edited->setFromFile(false);
        edited->sendToDevice();
        emit model->signalUpdateSettings();
        refreshPartitions();
    });
    dialog->show();
}

void UsersWidget::deleteSelected()
{
    if (!userModel || !userpages::canWrite())
        return;
    const QModelIndexList selected = tvUsers->selectionModel()->selectedIndexes();
    QList<QModelIndex> rows;
    QStringList names;
    int admins = 0;
    bool firstSelected = false;
    bool connectedSelected = false;
    const QList<UserSettings *> users = userModel->users();
    const int connectedId = pCoordinator ? pCoordinator->currentUser() : -1;
    QString connectedLogin;
    for (const QModelIndex &proxyIndex : selected) {
        const QModelIndex index = sortModel->mapToSource(proxyIndex);
        // One cell per row is enough. Without this test a selected user would be counted once for
        // every column, and the admin count below would be too high.
        if (index.column() != UserModel::NameColumn || index.row() >= users.size())
            continue;
        const UserSettings *u = users.at(index.row());
        rows.append(index);
        names.append(index.data().toString());
        admins += u->isAdmin() ? 1 : 0;
        firstSelected = firstSelected || u->id() == 0;
        // The connected user is known by its number, whatever login was
        // remembered.
        if (int(u->id()) == connectedId) {
            connectedSelected = true;
            connectedLogin = u->login();
        }
    }
    if (names.isEmpty()) {
        MessageBoxU::makeWarning(tr("You must select the user you want to delete."),
                                 tr("User is about to be deleted"));
        return;
    }
    if (firstSelected) {
        MessageBoxU::makeWarning(tr("The first user cannot be deleted."), tr("User is about to be deleted"));
        return;
    }
    // At least one admin must remain. With three admins, selecting two passes and selecting all
    // three is refused.
    if (admins >= userModel->adminCount()) {
        MessageBoxU::makeWarning(tr("Can not delete all admins"), tr("Error"));
        return;
    }
    // The extra question is put only when the connected user is selected, and any answer but Yes
    // ends the deletion before the general question.
    if (connectedSelected
        && MessageBoxU::makeQuestion(tr("It's not recommended to delete connected user (%1). Proceed?")
                                         .arg(connectedLogin),
                                     tr("User is about to be deleted"), QMessageBox::Yes | QMessageBox::Cancel)
               != QMessageBox::Yes) {
        setEnableAdd();
        return;
    }
    QString text = tr("Do you really want to delete user: \n");
    // Up to five names are listed in full; with eight selected, the first five are followed by a
    // count of 3.
    if (names.size() <= 5) {
        text += names.join(QLatin1Char('\n'));
    } else {
        for (int i = 0; i < 5; ++i)
            text += names.at(i) + QLatin1Char('\n');
        text += tr("\nand %1 more users?\n").arg(names.size() - 5);
    }
    text += tr("\nThe keys and keychains assigned to this user will also be deleted.");
    const bool confirmed = MessageBoxU::makeQuestion(text, tr("User is about to be deleted"),
                                                     QMessageBox::Yes | QMessageBox::Cancel)
                           == QMessageBox::Yes;
    // The login can end while the question waits for its answer, so the QPointer is tested again
    // before use.
    if (confirmed && userModel)
        userModel->deleteUser(rows);
    setEnableAdd();
    // Only a deletion that happened ends the login.
    if (confirmed && connectedSelected)
        emit forceDisconnect();
}

void UsersWidget::keyPressEvent(QKeyEvent *event)
{
    // The key obeys the button's state, so a protected selection or missing write access blocks it
    // too.
    if (event->key() == Qt::Key_Delete && pbDeleteSelected->isEnabled())
        deleteSelected();
    // Every key that arrives here is accepted, so none goes on to the parent widget.
    event->accept();
}
