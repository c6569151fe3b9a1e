#include "partitionsstatuswidget.h"

#include <QGroupBox>
#include <QVBoxLayout>

PartitionsStatusWidget::PartitionsStatusWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PartitionsStatusWidget"));
    auto *box = new QGroupBox(tr("Partitions"), this);
    box->setObjectName(QStringLiteral("gbPartitions"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
}
