#pragma once

#include <QPointer>
#include <QWidget>

class QSortFilterProxyModel;
class QTableView;
class UserModel;

// The users page on the Users tab: the panel's users in a sortable table.
class UsersWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UsersWidget(QWidget *parent = nullptr);
    ~UsersWidget() override;

    // Binds the table to the user model of the current login.
    void setModel(UserModel *model);
    UserModel *model() const;

signals:
    // The users deleted on this page included the connected user: the main
    // window disconnects.
    void forceDisconnect();

private:
    QPointer<UserModel> userModel;
    QSortFilterProxyModel *m_proxy;
    QTableView *tvUsers;
};
