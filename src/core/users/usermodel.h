#pragma once

#include "storable.h"
#include "usersettings.h"

#include <QAbstractTableModel>
#include <QList>
#include <QModelIndexList>
#include <QPointer>
#include <QSet>
#include <QSortFilterProxyModel>
#include <functional>

class PanelSession;
class TimerSource;

// Every user of the connected panel (or of the open configuration file) as a
// table of six columns: index, user name, login, phone, keyfobs and keys. It
// takes each user record the panel sends and is the settings object behind
// the configuration file section "Users".
class UserModel : public QAbstractTableModel, public Storable
{
    Q_OBJECT
public:
    enum Column
    {
        IndexColumn = 0,
        NameColumn,
        LoginColumn,
        PhoneColumn,
        KeychainsColumn,
        KeysColumn,
        ColumnCount
    };

    // The pause between two users written by populate().
    static constexpr int populateIntervalMs = 100;

    // With the panel session it belongs to (without one: a session of its
    // own, edition isp0).
    explicit UserModel(PanelSession *session, QObject *parent = nullptr);
    ~UserModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Cells are never edited in place: these only report, store nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // A copy of the list, in arrival order.
    QList<UserSettings *> users() const { return usersList; }
    // The first user with that id (or login), or null.
    UserSettings *user(uchar id) const;
    UserSettings *user(const QString &login) const;
    int userIndex(uchar id) const;
    // The number of users with full rights.
    int adminCount() const;
    // Some id from 0 to maxUsers - 1 is free; the lowest one, or -1.
    bool canCreateUser() const;
    int getFreeUserId() const;
    // A new user with a zero record on the lowest free id, or null. No
    // signal.
    UserSettings *createUser();
    // Takes over a prepared user on the lowest free id (null when none is
    // free; the user is then not taken).
    UserSettings *createUser(UserSettings *u);
    // Deletes the user (op 152), refusing the last user with full rights.
    bool deleteUser(const QModelIndex &index);
    bool deleteUser(UserSettings *user);
    // Deletes the users of these rows, highest row first; their keys lose
    // their owner.
    bool deleteUser(const QList<QModelIndex> &indexes);

    // "Users".
    QString name() const override;
    // Users are written one by one: does nothing.
    void sendToDevice() override;
    // An array of the users' objects in list order.
    QJsonValue toJSON() const override;
    // Clears the model (for V102 files the key model too), then builds one
    // user per array element. Nothing is sent.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

    // Writes every user into the panel, marked as read from a file, one on
    // each tick of a timer populateIntervalMs apart: the users other than
    // user 0 first, user 0 last; then the panel users of `absent` (ids the
    // list no longer holds) are deleted, one a tick. It returns at once;
    // populateFinished tells the end. A write the panel refuses stops it.
    void populate(const QSet<int> &absent = {});
    bool isPopulating() const { return m_populating; }
    // Removes every user; each one except the logged-in user is also deleted
    // in the panel.
    void clear();

    // Checks a "Users" section before it replaces the panel's users: an
    // array of objects with ids 0 to maxUsers - 1, each once, no more than
    // maxUsers of them, the logged-in user (when there is one) among them.
    // The reason on failure.
    static bool checkSection(const QJsonValue &value, ConfigVersion version, unsigned maxUsers, int loggedIn,
                             QString *fault);
    // More users than this panel holds, or a user number beyond its users.
    QString panelFault(const QJsonValue &value, ConfigVersion version) const override;
    // Replaces the list by the users of a checked section without deleting
    // anything in the panel; the ids of the users it held that the section
    // lacks.
    QSet<int> replaceFromJSON(const QJsonValue &value, ConfigVersion version);

    // The clock of populate() (tests); the system one by default.
    void setTimerSource(TimerSource *timers);

public slots:
    // A user record from the panel (operation 47).
    void userSettings(uchar id, const s_ExtMemDataUser &record);

signals:
    void maxCount();
    void signalUpdateUserList();
    void signalUpdateSettings();
    // populate() ended: every user written (true) or stopped by a refusal.
    void populateFinished(bool complete);

private:
    void populateStep();
    void finishPopulate(bool complete);
    void rewriteFileInViewingMode();

    PanelSession *m_session;
    QList<UserSettings *> usersList;
    TimerSource *m_timers;
    // populate(): the users still to write (ids, user 0 last), then the ids
    // to delete.
    QList<int> m_toWrite;
    QList<int> m_toDelete;
    bool m_populating = false;
};

// The sort proxy of the users page: the index column as numbers, the other
// columns as texts (code-unit order).
class UserSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
