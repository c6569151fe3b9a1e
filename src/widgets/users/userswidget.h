#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class UserModel;
class UserSortModel;

// The users page on the Users tab: the panel's users in a sortable table,
// with adding, opening and deleting users. Every click in the table tells
// the panel that the logged-in user is still active.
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

public slots:
    void deleteSelected();
    void setEnableAdd();
    void connected();
    void disconnected();
    void openUserAddDialog();
    void onLockSettingsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addUser();
    void onSelectionChanged();
    void refreshPartitions();
    int maxUsers() const;

    QPointer<UserModel> userModel;
    UserSortModel *sortModel;
    QLabel *lblMessage;
    QPushButton *pbAddUser;
    QPushButton *pbDeleteSelected;
    QTableView *tvUsers;
};
