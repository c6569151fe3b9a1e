/*
 * Shows the devices found during one enrolment and lets the user end it. setPartitionName or
 * setTitle starts a round by emptying the table; addSensor then appends one row per new number and
 * renews the count. Stop and closing the window take the same path, a request through the
 * coordinator's protocol to switch configuration off. Stop itself neither closes the window nor
 * clears the list.
 */
#include "addsensorslist.h"

#include "coordinatorcore.h"
#include "protocol.h"
#include "resourceicon.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

AddSensorsList::AddSensorsList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddSensorsList"));
    setWindowTitle(tr("Add sensors"));
    resize(400, 480);
    setMinimumWidth(400);
    lblTitle = new QLabel(tr("Add sensors to partition"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Partition names are shown as they are, never as markup.
    lblTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(12);
    lblTitle->setFont(titleFont);
    twList = new QTableWidget(0, 2, this);
    twList->setObjectName(QStringLiteral("twList"));
    twList->setHorizontalHeaderLabels({QStringLiteral("#"), tr("Type")});
    twList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twList->horizontalHeader()->setDefaultSectionSize(60);
    // The number column stays at 60 pixels and the type column takes the remaining width.
    twList->horizontalHeader()->setStretchLastSection(true);
    auto *countLabel = new QLabel(tr("Sensors added:"), this);
    countLabel->setObjectName(QStringLiteral("label"));
    lblSensorsCount = new QLabel(QStringLiteral("0"), this);
    lblSensorsCount->setObjectName(QStringLiteral("lblSensorsCount"));
    lblSensorsCount->setMinimumWidth(50);
    pbStop = new QPushButton(resourceIcon(QStringLiteral(":/images/stop.svg")), tr("Stop"), this);
    pbStop->setObjectName(QStringLiteral("pbStop"));
    pbStop->setMinimumSize(200, 30);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(twList, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(countLabel);
    bottom->addWidget(lblSensorsCount);
    bottom->addStretch();
    bottom->addWidget(pbStop);
    layout->addLayout(bottom);
    connect(pbStop, &QPushButton::clicked, this, &AddSensorsList::onStopClicked);
}

void AddSensorsList::clearList()
{
    // Removing the rows also deletes their items, while the column headers stay. The count is
    // reset by hand because it is a separate label.
    twList->setRowCount(0);
    lblSensorsCount->setText(QStringLiteral("0"));
}

void AddSensorsList::setPartitionName(const QString &name)
{
    lblTitle->setText(tr("Add sensors to partition %1").arg(name));
    clearList();
}

void AddSensorsList::setTitle(const QString &title)
{
    lblTitle->setText(title);
    clearList();
}

void AddSensorsList::addSensor(const Sensor::SPtr &sensor)
{
    if (!sensor)
        return;
    // Ids count from 0 and shown numbers from 1, so id 4 is listed as 5.
    const int number = int(sensor->id()) + 1;
    // The table is the sole record of what has been listed, so the number is read back from the
    // cell text. A second report of id 4 finds the 5 and leaves rows and count unchanged.
    for (int row = 0; row < twList->rowCount(); ++row) {
        if (twList->item(row, 0) && twList->item(row, 0)->text().toInt() == number)
            return;
    }
    const int row = twList->rowCount();
    twList->insertRow(row);
    // insertRow creates empty cells; the table owns the items set here.
    twList->setItem(row, 0, new QTableWidgetItem(QString::number(number)));
    twList->setItem(row, 1, new QTableWidgetItem(sensor->typeName()));
    // Taken from the rows, not incremented, so the label cannot drift from the table.
    lblSensorsCount->setText(QString::number(twList->rowCount()));
}

void AddSensorsList::onStopClicked()
{
    // Without a coordinator or a protocol there is nobody to ask, and the click has no effect.
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->enableConfig(false);
}

void AddSensorsList::closeEvent(QCloseEvent *event)
{
    // Closing after Stop sends the request a second time, since no record of the first is kept.
    onStopClicked();
    event->accept();
}
