#include "deletebyid.h"

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "protocol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

DeleteById::DeleteById(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeleteById"));
    setWindowTitle(tr("Delete radio devices"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    rbRemoveOne = new QRadioButton(tr("Remove one radio device by number"), this);
    rbRemoveOne->setObjectName(QStringLiteral("rbRemoveOne"));
    rbRemoveGroup = new QRadioButton(tr("Remove radio devices from number to number"), this);
    rbRemoveGroup->setObjectName(QStringLiteral("rbRemoveGroup"));
    auto spinBox = [this](const char *name, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setValue(value);
        return box;
    };
    sbNum = spinBox("sbNum", 1);
    sbFrom = spinBox("sbFrom", 1);
    sbTo = spinBox("sbTo", 10);
    pbRemove = new QPushButton(tr("Remove"), this);
    pbRemove->setObjectName(QStringLiteral("pbRemove"));
    pbCancel = new QPushButton(tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(rbRemoveOne, 0, 0, 1, 4);
    grid->addWidget(new QLabel(tr("Number:"), this), 1, 0);
    grid->addWidget(sbNum, 1, 1);
    grid->addWidget(rbRemoveGroup, 2, 0, 1, 4);
    grid->addWidget(new QLabel(tr("From:"), this), 3, 0);
    grid->addWidget(sbFrom, 3, 1);
    grid->addWidget(new QLabel(tr("To:"), this), 3, 2);
    grid->addWidget(sbTo, 3, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbRemove);
    buttons->addWidget(pbCancel);
    grid->addLayout(buttons, 4, 0, 1, 4);

    const int maxDevices = pCoordinator ? int(pCoordinator->compatProxy().maxRadioDevices()) : 0;
    for (QSpinBox *box : {sbNum, sbFrom, sbTo})
        box->setRange(1, std::max(1, maxDevices));

    connect(pbRemove, &QPushButton::clicked, this, &DeleteById::onRemoveBtnClicked);
    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(sbFrom, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        rbRemoveGroup->setChecked(true);
        if (sbTo->value() < value)
            sbTo->setValue(value);
    });
    connect(sbTo, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { rbRemoveGroup->setChecked(true); });

    rbRemoveOne->setChecked(true);
}

void DeleteById::onRemoveBtnClicked()
{
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    if (!protocol)
        return;
    if (rbRemoveOne->isChecked()) {
        protocol->deleteSensor(static_cast<unsigned short>(sbNum->value() - 1));
        return;
    }
    const int from = std::min(sbFrom->value(), sbTo->value());
    const int to = std::max(sbFrom->value(), sbTo->value());
    for (int number = from; number <= to; ++number)
        protocol->deleteSensor(static_cast<unsigned short>(number - 1));
}
