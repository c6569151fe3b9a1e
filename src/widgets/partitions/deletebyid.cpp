/*
 * Lets the user choose one device number or a range and sends a deletion request for each number
 * after a confirmation. The constructor limits the number boxes to the coordinator's device
 * maximum and decides once whether Remove is enabled. Changing either end of the range selects the
 * group option. onRemoveBtnClicked turns the choice into an ordered from/to pair, so both options
 * share one question and one loop.
 */
#include "deletebyid.h"

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "messageboxu.h"
#include "protocol.h"
#include "resourceicon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

DeleteById::DeleteById(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeleteById"));
    setWindowTitle(tr("Delete by number"));
    // Closing destroys the object, so it must be created with new and not used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt::Window keeps it a separate window even with a parent. CustomizeWindowHint drops the
    // default title bar buttons, and the close button is then added back.
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(600, 140);

    rbRemoveOne = new QRadioButton(tr("Remove one radio device by number"), this);
    rbRemoveOne->setObjectName(QStringLiteral("rbRemoveOne"));
    rbRemoveGroup = new QRadioButton(tr("Remove group of radio devices"), this);
    rbRemoveGroup->setObjectName(QStringLiteral("rbRemoveGroup"));
    auto spinBox = [this](const char *name, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(100);
        // A provisional range that must precede setValue, because a spin box clamps its value to
        // the current range. The device maximum replaces it below.
        box->setRange(1, 999999999);
        box->setValue(value);
        return box;
    };
    sbNum = spinBox("sbNum", 1);
    sbFrom = spinBox("sbFrom", 1);
    sbTo = spinBox("sbTo", 10);
    auto *fromLabel = new QLabel(tr("From"), this);
    fromLabel->setObjectName(QStringLiteral("label_2"));
    fromLabel->setMinimumWidth(40);
    auto *toLabel = new QLabel(tr("To"), this);
    toLabel->setObjectName(QStringLiteral("label_3"));
    toLabel->setMinimumWidth(40);
    toLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pbCancel = new QPushButton(resourceIcon(QStringLiteral(":/images/stop.svg")), tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumSize(140, 30);
    pbRemove = new QPushButton(resourceIcon(QStringLiteral(":/images/clear.svg")), tr("Remove"), this);
    pbRemove->setObjectName(QStringLiteral("pbRemove"));
    pbRemove->setMinimumSize(140, 30);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(rbRemoveOne, 0, 0, 1, 4);
    grid->addWidget(sbNum, 0, 4);
    grid->addWidget(rbRemoveGroup, 1, 0);
    grid->addWidget(fromLabel, 1, 1);
    grid->addWidget(sbFrom, 1, 2);
    grid->addWidget(toLabel, 1, 3);
    grid->addWidget(sbTo, 1, 4);
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbCancel);
    buttons->addWidget(pbRemove);
    layout->addLayout(buttons);
    // Each call puts the second widget right after the first, so the chain has to be built in this
    // order.
    setTabOrder(pbCancel, pbRemove);
    setTabOrder(pbRemove, rbRemoveOne);
    setTabOrder(rbRemoveOne, sbNum);
    setTabOrder(sbNum, rbRemoveGroup);
    setTabOrder(rbRemoveGroup, sbFrom);
    setTabOrder(sbFrom, sbTo);

    // Without a coordinator the maximum is 0, and the lower bound of 1 below turns the range into
    // 1 to 1. With a maximum of 5, the initial 10 in sbTo is clamped to 5; no handler is connected
    // yet to react to that.
    const int maxDevices = pCoordinator ? int(pCoordinator->compatProxy().maxRadioDevices()) : 0;
    for (QSpinBox *box : {sbNum, sbFrom, sbTo})
        box->setRange(1, std::max(1, maxDevices));
    // Deleting needs the right to write, and a panel (not a viewed file).
    pbRemove->setEnabled(pCoordinator && pCoordinator->writeAccess() && !pCoordinator->isViewingMode());

    connect(pbRemove, &QPushButton::clicked, this, &DeleteById::onRemoveBtnClicked);
    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);
    // Raising From above To pulls To along: with To at 10, setting From to 20 makes both 20.
    // Lowering To below From is left as typed, and the two ends are put in order on removal.
    connect(sbFrom, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        rbRemoveGroup->setChecked(true);
        if (sbTo->value() < value)
            sbTo->setValue(value);
    });
    connect(sbTo, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { rbRemoveGroup->setChecked(true); });

    // The single number is the initial choice; the sibling radio buttons exclude each other.
    rbRemoveOne->setChecked(true);
}

void DeleteById::onRemoveBtnClicked()
{
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    // The button's state carries the write access and viewing mode decision, so a direct call of
    // this slot obeys it too.
    if (!protocol || !pbRemove->isEnabled())
        return;
    int from = sbNum->value();
    int to = from;
    if (!rbRemoveOne->isChecked()) {
        // The ends may be entered in either order: From 8 and To 3 delete 3 to 8.
        from = std::min(sbFrom->value(), sbTo->value());
        to = std::max(sbFrom->value(), sbTo->value());
    }
    // A range whose ends are equal is asked about as a single device.
    const QString question = from == to ? tr("Delete radio device %1?").arg(from)
                                        : tr("Delete radio devices %1 to %2?").arg(from).arg(to);
    // Any answer other than Yes ends here, before a request is sent.
    if (MessageBoxU::makeQuestion(question, tr("Delete by number"), QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    // Shown numbers start at 1 and the request takes a number counted from 0: the range 1 to 3
    // sends 0, 1 and 2.
    for (int number = from; number <= to; ++number)
        protocol->deleteSensor(static_cast<unsigned short>(number - 1));
}
