#include "userswidget.h"

#include "usermodel.h"
#include "usertable.h"

#include <QSortFilterProxyModel>
#include <QTableView>

UsersWidget::UsersWidget(QWidget *parent)
    : QWidget(parent)
    , m_proxy(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("UsersWidget"));
    tvUsers = usertable::makeTable(this, "tvUsers", m_proxy);
    tvUsers->setSortingEnabled(true);
}

UsersWidget::~UsersWidget()
{
    tvUsers->setModel(nullptr);
}

void UsersWidget::setModel(UserModel *model)
{
    userModel = model;
    m_proxy->setSourceModel(model);
}

UserModel *UsersWidget::model() const
{
    return userModel;
}
