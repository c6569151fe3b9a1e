/*
 * Edits a set of device ids through a column of check boxes. The constructor builds the boxes from
 * the partition model, then ticks those whose id is in the set it was given. acceptUsedSensors()
 * compares the ticks with that starting state, updates the set, hands it to the sensor and sends
 * it. m_boxes and mFoltoList run in parallel: entry i of one belongs to entry i of the other.
 * Cancel closes the window without touching the sensor.
 */
#include "subscriptionfoltotobrovawidget.h"

#include "coordinatorcore.h"
#include "partitionmodel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>

SubscriptionFoltotoBrovaWidget::SubscriptionFoltotoBrovaWidget(Sensor &sensor, sensors_t usedFoltoSensors,
                                                               QWidget *parent)
    : QWidget(parent)
    , mSensor(&sensor)
    , mUsedFoltoSensors(usedFoltoSensors)
{
    setObjectName(QStringLiteral("SubscriptionFoltotoBrovaWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Select the FOLTO for crane control"));

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    gridLayout_2 = new QGridLayout(contents);
    scrollArea->setWidget(contents);
    pbCancel = new QPushButton(tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumWidth(120);
    pbOk = new QPushButton(tr("Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setMinimumWidth(120);
    auto *grid = new QGridLayout(this);
    grid->addWidget(scrollArea, 0, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->addWidget(pbCancel, 1, 1);
    grid->addWidget(pbOk, 1, 2);

    connect(pbOk, &QPushButton::clicked, this, &SubscriptionFoltotoBrovaWidget::acceptUsedSensors);
    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);
    // A controller that leaves the registry closes the window.
    connect(&sensor, &QObject::destroyed, this, &QWidget::close);
    // The order matters: initUsedFolto() ticks the boxes that initFoltoList() creates.
    initFoltoList();
    initUsedFolto();
}

int SubscriptionFoltotoBrovaWidget::sensBitCheckFunc(const sensors_t *sensors, unsigned char id)
{
    return sensors && records::contains(*sensors, id) ? 1 : 0;
}

void SubscriptionFoltotoBrovaWidget::initFoltoList()
{
    const PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (!model)
        return;
    // Appends to both lists together, which keeps their indexes equal. The number of boxes before
    // the append is the row of the new one.
    auto addBox = [this](unsigned char id, const QString &text) {
        auto *box = new QCheckBox(text, gridLayout_2->parentWidget());
        gridLayout_2->addWidget(box, m_boxes.size(), 0);
        m_boxes.append(box);
        mFoltoList.append(id);
    };
    for (const Sensor::SPtr &device : model->getSensorList()) {
        // An empty pointer gets type -1, so it is passed over without being dereferenced.
        const int type = device ? device->type() : -1;
        if (type == RFDEV_FOLTO || type == RFDEV_FOLTO_SER01 || type == RFDEV_FOLTO_ISP01)
            addBox(device->id(), device->readableName());
    }
    const QSharedPointer<Loop> loop = model->getLoop();
    if (loop && loop->zoneType() == WaterLeakage)
        addBox(static_cast<unsigned char>(records::kLoopDeviceId), loop->readableName());
}

void SubscriptionFoltotoBrovaWidget::initUsedFolto()
{
    mUsedFoltoSensorsList.fill(0, int(records::kSensorSetSize));
    // Unpacking the set here gives acceptUsedSensors() the starting state to compare with.
    for (unsigned id = 0; id < records::kSensorSetSize; ++id)
        mUsedFoltoSensorsList[int(id)] = uchar(sensBitCheckFunc(&mUsedFoltoSensors, uchar(id)));
    // value() yields 0 for an id outside the vector, which leaves that box unticked.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setChecked(mUsedFoltoSensorsList.value(mFoltoList.at(i)) == 1);
}

void SubscriptionFoltotoBrovaWidget::acceptUsedSensors()
{
    if (!mSensor) {
        close();
        return;
    }
    // The set becomes exactly the ticked devices: a bit of a device not
    // listed here (no longer enrolled or no longer a leak sensor) is
    // cleared too.
    QVector<uchar> ticked(int(records::kSensorSetSize), 0);
    // A ticked id is used as an index, so it must be below kSensorSetSize.
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes.at(i)->isChecked())
            ticked[mFoltoList.at(i)] = 1;
    }
    // Only members that differ are touched: with 3 and 9 in the set and 3 and 4 ticked, 4 is
    // added, 9 is removed and 3 stays as it is.
    for (unsigned id = 0; id < records::kSensorSetSize; ++id) {
        if (ticked.at(int(id)) != mUsedFoltoSensorsList.at(int(id)))
            records::setMember(mUsedFoltoSensors, id, ticked.at(int(id)) != 0);
    }
    mSensor->setBrovaUsedFoltoSensors(mUsedFoltoSensors);
    mSensor->sendToDevice();
    close();
}
