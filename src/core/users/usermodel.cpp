/*
 * Keeps the panel's users in a table and carries changes between the panel, the views and the
 * configuration file. Records from the panel pass a range and a CRC test, then update a listed
 * user or append a new one. To write a file to the panel, replaceFromJSON swaps the list and
 * returns the numbers that dropped out, and populate then works through writes and deletions in
 * timed steps. The list is shared by these paths and owns its users; a row is a position in it,
 * not a user number.
 */
#include "usermodel.h"

#include "ibuttonmodel.h"
#include "logger.h"
#include "panelsession.h"
#include "protocol.h"
#include "timersource.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSet>
#include <QFont>
#include <QJsonArray>
#include <QPointer>

namespace {

// A user number the panel sent is one of its users: out of range, the
// record is dropped with a warning. While the edition is not known, the
// 8 bits of a user id are the limit.
bool userIdInRange(const QObject *model, unsigned known, unsigned id)
{
    const unsigned maxUsers = known > 0 ? known : 256;
    if (id < maxUsers)
        return true;
    if (logg)
        logg->warning(model, QStringLiteral("User record %1 dropped: users are numbered 0 to %2")
                                 .arg(id)
                                 .arg(int(maxUsers) - 1));
    return false;
}

} // namespace

UserModel::UserModel(PanelSession *session, QObject *parent)
    : QAbstractTableModel(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_timers(TimerSource::system())
{
    if (logg)
        logg->info(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol) {
        // A user of a file the panel refuses ends the writing of the file's
        // users: nothing more is written or deleted.
        connect(protocol, &Protocol::userWriteRefused, this, [this](unsigned short) {
            // A refusal that arrives while no file is being written has no run to end and is
            // ignored here.
            if (m_populating)
                finishPopulate(false);
        });
        // Without the test before the cut, record number 256 would become 0 and be taken for user
        // 0.
        connect(
            protocol, &Protocol::userSettings, this,
            [this](unsigned short id, const s_ExtMemDataUser &record) {
                // Checked before the number is cut to the 8 bits of a user id.
                if (userIdInRange(this, m_session->compatProxy().maxUsers(), id))
                    userSettings(uchar(id), record);
            },
            Qt::UniqueConnection);
    }
}

UserModel::~UserModel()
{
    // Users removed earlier have left the list and are freed by deleteLater, so none is deleted
    // twice.
    qDeleteAll(usersList);
}

int UserModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below its cells, hence 0 for a valid parent.
    return parent.isValid() ? 0 : usersList.size();
}

int UserModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UserModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= usersList.size())
        return {};
    const UserSettings *u = usersList.at(index.row());
    const bool connected = int(u->id()) == m_session->currentUser();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case IndexColumn:
            // Shown counting from 1, while ids start at 0: user 0 appears as 1.
            return int(u->id()) + 1;
        case NameColumn:
            return u->name();
        case LoginColumn:
            return u->login();
        case PhoneColumn:
            return u->phone();
        case KeychainsColumn:
            return u->keychains();
        case KeysColumn:
            return u->keys();
        default:
            return {};
        }
    }
    if (index.column() == NameColumn && role == Qt::FontRole && connected) {
        QFont font;
        font.setWeight(QFont::Bold);
        return font;
    }
    // User 0 gets true here even when somebody else is logged in; the bold font above marks just
    // the logged-in user.
    if (index.column() == NameColumn && role == Qt::UserRole)
        return connected || u->id() == 0;
    return {};
}

QVariant UserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        switch (section) {
        case IndexColumn:
            return tr("Index");
        case NameColumn:
            return tr("Username");
        case LoginColumn:
            return tr("Login");
        case PhoneColumn:
            return tr("Phone");
        case KeychainsColumn:
            return tr("Keychains");
        case KeysColumn:
            return tr("Keys");
        default:
            break;
        }
    }
    // Numbers the row, not the user: with users 0 and 3 listed, the second row has the header 2
    // but the index 4.
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags UserModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

bool UserModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (value == data(index, role))
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

bool UserModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (value == headerData(section, orientation, role))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool UserModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (count > 0) {
        beginInsertRows(parent, row, row + count - 1);
        endInsertRows();
    }
    return false;
}

bool UserModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (count > 0 && row >= 0 && row + count <= usersList.size()) {
        beginRemoveRows(parent, row, row + count - 1);
        endRemoveRows();
    }
    return false;
}

// The single-row deleteUser relies on this count to keep the last administrator.
int UserModel::adminCount() const
{
    int n = 0;
    for (const UserSettings *u : usersList)
        n += u->isAdmin() ? 1 : 0;
    return n;
}

// Returns the lowest number not in the list: 2 when users 0, 1 and 3 exist. The result is -1 when
// the numbers are used up, and also while the user limit is 0. The bound of 256 is needed because
// the lookup takes 8 bits, where 256 would be looked up as user 0.
int UserModel::getFreeUserId() const
{
    const int maxUsers = int(m_session->compatProxy().maxUsers());
    for (int id = 0; id < maxUsers && id < 256; ++id) {
        if (!user(uchar(id)))
            return id;
    }
    return -1;
}

bool UserModel::canCreateUser() const
{
    return getFreeUserId() >= 0;
}

// Called after the row change is complete, so the list already has its new content when the file
// is written.
void UserModel::rewriteFileInViewingMode()
{
    if (m_session->isViewingMode())
        writeConfigToFile();
}

UserSettings *UserModel::createUser()
{
    if (!canCreateUser())
        return nullptr;
    s_ExtMemDataUser zero;
    std::memset(&zero, 0, sizeof zero);
    auto *u = new UserSettings(m_session, 0, zero);
    // Looked up before the new user joins the list; its provisional number 0 would otherwise count
    // as taken.
    const int id = getFreeUserId();
    // The numbers below the lowest free one are all taken, so in a list sorted by number this row
    // keeps the order: with users 0, 1 and 3, user 2 goes to row 2.
    const int at = std::min(id, int(usersList.size()));
    beginInsertRows(QModelIndex(), at, at);
    u->setId(uchar(id));
    usersList.insert(at, u);
    endInsertRows();
    rewriteFileInViewingMode();
    return u;
}

// Takes ownership of the given user on success. When null is returned, because u is null or no
// number is free, the user still belongs to the caller and its parent is unchanged.
UserSettings *UserModel::createUser(UserSettings *u)
{
    const int id = getFreeUserId();
    if (!u || id < 0)
        return nullptr;
    const int at = std::min(id, int(usersList.size()));
    beginInsertRows(QModelIndex(), at, at);
    u->setId(uchar(id));
    // Detached so that a former parent does not delete a user the list now owns.
    u->setParent(nullptr);
    usersList.insert(at, u);
    endInsertRows();
    rewriteFileInViewingMode();
    emit signalUpdateUserList();
    return u;
}

bool UserModel::deleteUser(const QList<QModelIndex> &indexes)
{
    // A selection can hold several cells of one row, so rows are gathered without duplicates
    // before anything is removed.
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        if (index.isValid() && index.row() < usersList.size() && !rows.contains(index.row()))
            rows.append(index.row());
    }
    // Highest row first: removing row 1 before row 3 would move the latter to row 2, and the wrong
    // user would go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QList<UserSettings *> removed;
    for (const int row : qAsConst(rows)) {
        beginRemoveRows(QModelIndex(), row, row);
        removed.append(usersList.takeAt(row));
        endRemoveRows();
    }
    IButtonModel *keys = m_session->ibuttonModel();
    for (UserSettings *u : qAsConst(removed)) {
        // The number is read from the user, so this has to happen while the object still exists;
        // it is then free for a new user, who must not inherit the keys.
        if (keys)
            keys->clearUserId(u->id());
        u->deleteUser();
        u->deleteLater();
    }
    rewriteFileInViewingMode();
    emit signalUpdateUserList();
    return true;
}

bool UserModel::deleteUser(const QModelIndex &index)
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= usersList.size()) {
        if (logg)
            logg->warning(this, QStringLiteral("Failed to delete user: %1").arg(row));
        return false;
    }
    UserSettings *u = usersList.at(row);
    // The last administrator stays; the caller learns this from the return value, as nothing is
    // logged.
    if (u->isAdmin() && adminCount() == 1)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    usersList.removeAll(u);
    u->deleteUser();
    u->deleteLater();
    endRemoveRows();
    rewriteFileInViewingMode();
    return true;
}

// A user that is not in the list gives row -1 and so an invalid index, which the overload above
// refuses with a warning.
bool UserModel::deleteUser(UserSettings *u)
{
    return deleteUser(index(usersList.indexOf(u), 0));
}

// Searches by number, as rows and numbers drift apart after a deletion or when records arrive out
// of order. Null when there is no such user.
UserSettings *UserModel::user(uchar id) const
{
    for (UserSettings *u : usersList) {
        if (u->id() == id)
            return u;
    }
    return nullptr;
}

UserSettings *UserModel::user(const QString &login) const
{
    for (UserSettings *u : usersList) {
        if (u->login() == login)
            return u;
    }
    return nullptr;
}

int UserModel::userIndex(uchar id) const
{
    for (int i = 0; i < usersList.size(); ++i) {
        if (usersList.at(i)->id() == id)
            return i;
    }
    return -1;
}

QString UserModel::name() const
{
    return QStringLiteral("Users");
}

// Users are written singly; populateStep does this for a whole list.
void UserModel::sendToDevice() {}

void UserModel::userSettings(uchar id, const s_ExtMemDataUser &record)
{
    emit maxCount();
    const unsigned maxUsers = m_session->compatProxy().maxUsers();
    if (!userIdInRange(this, maxUsers, id))
        return;
    if (!records::trailingCrcOk(record)) {
        if (logg)
            logg->warning(this, QStringLiteral("User settings broken"));
    } else if (UserSettings *known = user(id)) {
        // Updated in place, so pointers obtained earlier from user() stay valid.
        known->updateSettings(record);
        const int row = userIndex(id);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return;
    } else {
        if (logg)
            logg->trace(this, QStringLiteral("User added"));
        // New records go to the end, which leaves the list in order of arrival rather than by
        // number.
        beginInsertRows(QModelIndex(), usersList.size(), usersList.size());
        auto *added = new UserSettings(m_session, id, record);
        added->updateSettings(record);
        usersList.append(added);
        endInsertRows();
    }
    if (maxUsers > 0 && id == maxUsers - 1)
        emit maxCount();
}

QJsonValue UserModel::toJSON() const
{
    QJsonArray array;
    for (const UserSettings *u : usersList)
        array.append(u->toJSON());
    return array;
}

bool UserModel::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    // This also asks the panel to delete the listed users except the logged-in one, unlike
    // replaceFromJSON, which leaves the panel alone.
    clear();
    // Emptied before the users are read, and for V102 alone; with other versions the key list is
    // left as it is.
    if (IButtonModel *keys = version == ConfigVersion::V102 ? m_session->ibuttonModel() : nullptr)
        keys->clear();
    const QJsonArray array = value.toArray();
    s_ExtMemDataUser zero;
    std::memset(&zero, 0, sizeof zero);
    for (int i = 0; i < array.size(); ++i) {
        beginInsertRows(QModelIndex(), usersList.size(), usersList.size());
        auto *u = new UserSettings(m_session, uchar(i), zero);
        u->fromJSON(array.at(i).toObject(), version);
        usersList.append(u);
        endInsertRows();
    }
    qDebug().noquote() << tr("%1 users added from JSON").arg(usersList.size());
    return true;
}

void UserModel::setTimerSource(TimerSource *timers)
{
    // Null switches back to the system timers. The source is borrowed: the destructor does not
    // free it.
    m_timers = timers ? timers : TimerSource::system();
}

// The first step runs inside this call. With nothing to write or delete, populateFinished is
// emitted before populate returns, so connect to it beforehand.
void UserModel::populate(const QSet<int> &absent)
{
    // Numbers are queued instead of pointers: a user deleted during the run is no longer found by
    // user() and is skipped.
    m_toWrite.clear();
    for (const UserSettings *u : qAsConst(usersList)) {
        if (u->id() != 0)
            m_toWrite.append(u->id());
    }
    // User 0 goes last.
    if (user(0))
        m_toWrite.append(0);
    m_toDelete = absent.values();
    // A set has no defined order; sorting makes the deletions run from the lowest number up.
    std::sort(m_toDelete.begin(), m_toDelete.end());
    m_populating = true;
    populateStep();
}

// Does one write or one deletion, then waits for the interval. Deletions start after the last
// write. Three users and one absent number take four such steps, and a fifth finds both queues
// empty and finishes.
void UserModel::populateStep()
{
    // A step still waiting on the timer when a refusal ended the run stops here.
    if (!m_populating)
        return;
    if (!m_toWrite.isEmpty()) {
        if (UserSettings *u = user(uchar(m_toWrite.takeFirst()))) {
            u->setFromFile(true);
            u->sendToDevice();
        }
    } else if (!m_toDelete.isEmpty()) {
        const int id = m_toDelete.takeFirst();
        // The logged-in user is never deleted, nor a user listed again.
        if (id != m_session->currentUser() && !user(uchar(id)) && m_protocol) {
            if (logg)
                logg->trace(this, QStringLiteral("Deleting user %1 absent from the file").arg(id));
            m_protocol->deleteUser(uchar(id));
        }
    } else {
        finishPopulate(true);
        return;
    }
    // Also reached when the number was skipped, so a skipped entry still costs one interval.
    m_timers->singleShot(populateIntervalMs, this, [this] { populateStep(); });
}

void UserModel::finishPopulate(bool complete)
{
    // The run's state is cleared before the signals below, so a slot connected to populateFinished
    // can start a new run.
    m_populating = false;
    m_toWrite.clear();
    m_toDelete.clear();
    if (!complete && logg)
        logg->warning(this, QStringLiteral("Writing the users of the file stopped: the panel refused a user"));
    if (unsigned(usersList.size()) == m_session->compatProxy().maxUsers())
        emit maxCount();
    emit populateFinished(complete);
}

// Stops at the first fault and describes it in *fault, which may be null if the reason is not
// wanted. A negative loggedIn turns off the test for the logged-in user.
bool UserModel::checkSection(const QJsonValue &value, ConfigVersion version, unsigned maxUsers, int loggedIn,
                             QString *fault)
{
    const auto fail = [fault](const QString &reason) {
        if (fault)
            *fault = reason;
        return false;
    };
    if (!value.isArray())
        return fail(QStringLiteral("the users are not a list"));
    const QJsonArray array = value.toArray();
    if (unsigned(array.size()) > maxUsers)
        return fail(QStringLiteral("%1 users, the panel holds %2").arg(array.size()).arg(maxUsers));
    const QString idKey = version == ConfigVersion::V102 ? QStringLiteral("Id") : QStringLiteral("id");
    QSet<int> ids;
    for (const QJsonValue &element : array) {
        const QJsonValue idValue = element.toObject().value(idKey);
        const double number = idValue.toDouble(-1);
        // The range is tested before the conversion to int, which is undefined for a double too
        // large for it. The last comparison refuses fractions: 2.5 becomes 2 and differs.
        if (!element.isObject() || !idValue.isDouble() || number < 0 || number >= double(maxUsers)
            || number != double(int(number)))
            return fail(QStringLiteral("a user number is missing or outside 0 to %1").arg(int(maxUsers) - 1));
        if (ids.contains(int(number)))
            return fail(QStringLiteral("user %1 is listed twice").arg(int(number)));
        ids.insert(int(number));
    }
    if (loggedIn >= 0 && !ids.contains(loggedIn))
        return fail(QStringLiteral("the logged-in user is missing from the users"));
    return true;
}

// Narrower than checkSection: it looks for too many users and for numbers beyond the limit, and
// lets missing or repeated numbers pass. An empty string means no fault was found. While the limit
// is unknown, 256 is assumed.
QString UserModel::panelFault(const QJsonValue &value, ConfigVersion version) const
{
    const unsigned known = m_session->compatProxy().maxUsers();
    const unsigned maxUsers = known > 0 ? known : 256;
    const QJsonArray array = value.toArray();
    if (unsigned(array.size()) > maxUsers)
        return tr("%1: %2 users, the device holds %3.").arg(name()).arg(array.size()).arg(maxUsers);
    const QString idKey = version == ConfigVersion::V102 ? QStringLiteral("Id") : QStringLiteral("id");
    for (int i = 0; i < array.size(); ++i) {
        const QJsonValue id = array.at(i).toObject().value(idKey);
        if (id.isDouble() && id.toDouble() >= double(maxUsers))
            return tr("%1[%2]/%3: user %4 does not exist on this device (0 to %5).")
                .arg(name())
                .arg(i)
                .arg(idKey)
                .arg(id.toDouble())
                .arg(int(maxUsers) - 1);
    }
    return QString();
}

// Swaps the list without asking the panel to delete anyone, and returns the old numbers the new
// list lacks. Users 0, 1, 2 and 5 replaced by a file with 0 and 1 give 2 and 5.
QSet<int> UserModel::replaceFromJSON(const QJsonValue &value, ConfigVersion version)
{
    QSet<int> before;
    for (const UserSettings *u : qAsConst(usersList))
        before.insert(u->id());
    // An empty list must skip this, since its last row would be -1, which is no valid range to
    // remove.
    if (!usersList.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, usersList.size() - 1);
        for (UserSettings *u : qAsConst(usersList))
            u->deleteLater();
        usersList.clear();
        endRemoveRows();
    }
    const QJsonArray array = value.toArray();
    s_ExtMemDataUser zero;
    std::memset(&zero, 0, sizeof zero);
    for (int i = 0; i < array.size(); ++i) {
        beginInsertRows(QModelIndex(), usersList.size(), usersList.size());
        auto *u = new UserSettings(m_session, uchar(i), zero);
        u->fromJSON(array.at(i).toObject(), version);
        usersList.append(u);
        // Asked for after fromJSON, so that a number read from the element counts and not the
        // array position given above.
        before.remove(u->id());
        endInsertRows();
    }
    emit signalUpdateUserList();
    return before;
}

void UserModel::clear()
{
    const int connected = m_session->currentUser();
    for (int i = usersList.size() - 1; i >= 0; --i) {
        UserSettings *u = usersList.at(i);
        // The logged-in user is not deleted in the panel but leaves the list like the others.
        if (int(u->id()) != connected) {
            qDebug().noquote() << tr("User deleted %1").arg(u->name())
                               << QStringLiteral("#%1").arg(int(u->id()), 2, 10, QLatin1Char('0'));
            u->deleteUser();
        }
        u->deleteLater();
    }
    if (!usersList.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, usersList.size() - 1);
        usersList.clear();
        endRemoveRows();
    }
    // Runs pending events, so other slots may be called before clear() returns; by then the list
    // is already empty and the views have been told.
    QCoreApplication::processEvents();
}

bool UserSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = sourceModel()->data(left);
    const QVariant b = sourceModel()->data(right);
    // Compared as numbers, because as text "10" would sort before "9".
    if (left.column() == UserModel::IndexColumn)
        return a.toInt() < b.toInt();
    return a.toString() < b.toString();
}
