#include "ibuttonswidget.h"

#include "ibuttonmodel.h"
#include "usertable.h"

#include <QTableView>

IButtonsWidget::IButtonsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IButtonsWidget"));
    tvIButtons = usertable::makeTable(this, "tvIButtons", nullptr);
}

IButtonsWidget::~IButtonsWidget()
{
    tvIButtons->setModel(nullptr);
}

void IButtonsWidget::setModel(QAbstractTableModel *model)
{
    m_model = qobject_cast<IButtonModel *>(model);
    tvIButtons->setModel(m_model);
}

IButtonModel *IButtonsWidget::model() const
{
    return m_model;
}
