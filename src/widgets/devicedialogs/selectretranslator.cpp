/*
 * Offers a list of repeaters and sends the chosen one to the panel. initRRlist fills the list
 * widget and a vector of ids side by side, and pbOkClicked uses the current row as the index into
 * that vector. Rows must therefore not be sorted, inserted or removed in one without the other.
 */
#include "selectretranslator.h"

#include "coordinatorcore.h"
#include "partitionmodel.h"
#include "protocol.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

SelectRetranslator::SelectRetranslator(unsigned short sensorId, QWidget *parent)
    : QWidget(parent)
    , mSensorId(sensorId)
{
    setObjectName(QStringLiteral("SelectRetranslator"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Set retranslator for device"));

    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    pbOk = new QPushButton(tr("Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setMinimumSize(120, 30);
    pbCancel = new QPushButton(tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumSize(120, 30);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Select a repeater from the list"), this), 0, 0, 1, 3);
    grid->addWidget(listWidget, 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->addWidget(pbOk, 2, 1);
    grid->addWidget(pbCancel, 2, 2);
    setTabOrder(listWidget, pbOk);
    setTabOrder(pbOk, pbCancel);

    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(pbOk, &QPushButton::clicked, this, &SelectRetranslator::pbOkClicked);
    // A double click on a row counts as choosing it and pressing Ok.
    connect(listWidget, &QListWidget::doubleClicked, this, &SelectRetranslator::pbOkClicked);
    initRRlist();
}

void SelectRetranslator::initRRlist()
{
    // Adds the text and its id in one step, which keeps row n of the list matched to element n of
    // the vector.
    auto addRow = [this](const QString &text, unsigned short id) {
        listWidget->addItem(text);
        retranslatorIdList.append(id);
    };
    addRow(tr("Reset priority"), resetPriorityId);
    addRow(QStringLiteral("0. Kestrin GSMR"), panelId);
    // Without a model the list keeps just the two fixed rows above.
    const PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (!model)
        return;
    for (const Sensor::SPtr &device : model->getSensorList()) {
        // Leaves out empty entries, devices whose type cannot relay, and the device being set, so
        // that it cannot be named as its own repeater.
        if (!device || !Sensor::retranslatorList.contains(device->type()) || device->id() == mSensorId)
            continue;
        addRow(device->readableName(), device->id());
    }
    // Starts with no row chosen, so Ok does nothing until the user picks one.
    listWidget->setCurrentRow(-1);
}

void SelectRetranslator::pbOkClicked()
{
    const int row = listWidget->currentRow();
    // With no valid row the window stays open and nothing is sent.
    if (row < 0 || row >= retranslatorIdList.size())
        return;
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->setRetranslatorForSensor(mSensorId, retranslatorIdList.at(row));
    close();
}
