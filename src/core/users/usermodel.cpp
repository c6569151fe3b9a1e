#include "usermodel.h"

#include "ibuttonmodel.h"
#include "logger.h"
#include "panelsession.h"
#include "protocol.h"
#include "timersource.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QJsonArray>
#include <QPointer>

namespace {

// Waits msec on the GUI thread while pending events run.
void waitProcessingEvents(int msec)
{
    QEventLoop loop;
    TimerSource::system()->singleShot(msec, &loop, [&loop] { loop.quit(); });
    loop.exec();
}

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
    : QAbstractTableModel(parent), Storable(*PanelSession::ensure(session, this)), m_session(session)
{
    if (logg)
        logg->info(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol) {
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
    qDeleteAll(usersList);
}

int UserModel::rowCount(const QModelIndex &parent) const
{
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
        known->updateSettings(record);
        const int row = userIndex(id);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return;
    } else {
        if (logg)
            logg->trace(this, QStringLiteral("User added"));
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
    clear();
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

void UserModel::setPause(Pause pause)
{
    m_pause = std::move(pause);
}

void UserModel::pause(int msec)
{
    if (m_pause)
        m_pause(msec);
    else
        waitProcessingEvents(msec);
}

void UserModel::populate()
{
    // Pending events run during the pauses: the list may change and this
    // model may even be deleted, so both are looked at again after each one.
    QPointer<UserModel> self(this);
    for (int j = 0; j < usersList.size(); ++j) {
        UserSettings *u = usersList.at(j);
        if (u->id() != 0) {
            u->setFromFile(true);
            u->sendToDevice();
        }
        pause(populateIntervalMs);
        if (!self)
            return;
    }
    if (UserSettings *first = user(0)) {
        first->setFromFile(true);
        first->sendToDevice();
    }
    if (unsigned(usersList.size()) == m_session->compatProxy().maxUsers())
        emit maxCount();
}

void UserModel::clear()
{
    const int connected = m_session->currentUser();
    for (int i = usersList.size() - 1; i >= 0; --i) {
        UserSettings *u = usersList.at(i);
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
    QCoreApplication::processEvents();
}
