#pragma once

#include "storable.h"
#include "usersettings.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

class PanelSession;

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

    // The pause between two users written by populate(); it lets pending
    // events run while it waits.
    using Pause = std::function<void(int msec)>;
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

    // A copy of the list, in arrival order.
    QList<UserSettings *> users() const { return usersList; }
    // The first user with that id (or login), or null.
    UserSettings *user(uchar id) const;
    UserSettings *user(const QString &login) const;
    int userIndex(uchar id) const;

    // "Users".
    QString name() const override;
    // Users are written one by one: does nothing.
    void sendToDevice() override;
    // An array of the users' objects in list order.
    QJsonValue toJSON() const override;
    // Clears the model (for V102 files the key model too), then builds one
    // user per array element. Nothing is sent.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

    // Writes every user into the panel, marked as read from a file: the users
    // other than user 0 one after another, populateIntervalMs apart, then
    // user 0 last.
    void populate();
    // Removes every user; each one except the logged-in user is also deleted
    // in the panel.
    void clear();

    // Replaces the pause of populate() (tests); an empty one restores the
    // default, which waits on the GUI thread while processing events.
    void setPause(Pause pause);

public slots:
    // A user record from the panel (operation 47).
    void userSettings(uchar id, const s_ExtMemDataUser &record);

signals:
    void maxCount();
    void signalUpdateUserList();
    void signalUpdateSettings();

private:
    void pause(int msec);

    PanelSession *m_session;
    QList<UserSettings *> usersList;
    Pause m_pause;
};
