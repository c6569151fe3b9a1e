/*
 * Lets the user check partitions in a drop-down list and turns the checked rows into a bit mask
 * and a line of names. The check states in the item model are what counts: partitions() reads
 * them, setPartitions() writes them, and onUpdateComboClicked() derives the text from them and
 * emits the signals. initPartitionList() replaces the model with unchecked rows, so after a change
 * of the ignore list a caller has to set its mask again. showEvent() puts the names into the rows
 * and takes the text of that moment as the baseline of hasChanged().
 */
#include "partitionselectionwidget.h"

#include "coordinatorcore.h"
#include "eventfilters.h"
#include "kestrincompatproxy.h"
#include "partitionmodel.h"
#include "ui_partitionselectionwidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// Bits of a 32-bit mask a row can stand for.
constexpr unsigned maskBits = 32;

// Row 0 gives bit 1 (value 2) and row 30 gives bit 31. From row 31 on the result is 0, because
// shifting a 32-bit value by 32 or more is undefined.
uint32_t rowBit(int row)
{
    return unsigned(row) + 1 < maskBits ? uint32_t(1) << (unsigned(row) + 1) : 0;
}

} // namespace

PartitionSelectionWidget::PartitionSelectionWidget(QWidget *parent)
    : PartitionSelectionWidget(parent, 0)
{
}

PartitionSelectionWidget::PartitionSelectionWidget(QWidget *parent, unsigned blocked)
    : QWidget(parent)
    , ui(new Ui_PartitionSelectionWidget)
{
    ui->setupUi(this);

    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::setKestrinType, this, &PartitionSelectionWidget::initPartitionList);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, [this] { ignoreIndexList.clear(); });
    }
    // The widget filters its own events, so that a FocusIn sent to it reaches eventFilter() and is
    // passed on to the combo box.
    installEventFilter(this);

    ui->cbPartitions->setCurrentIndex(-1);
    // A combo box has a line edit only while it is editable, so this must come before lineEdit()
    // is used. Read-only stops typing, while setEditText() still works.
    ui->cbPartitions->setEditable(true);
    ui->cbPartitions->lineEdit()->setReadOnly(true);
    if (pCoordinator && pCoordinator->compatProxy().currentIsp() != isp_none) {
        if (blocked != 0 && blocked < partitionCount()) {
            alwaysBlocked = int(blocked);
            ignoreIndexList.append(int(blocked));
        }
        initPartitionList();
    } else {
        appendIgnoreIndexList(blocked);
    }

    auto *space = new SpaceCatcher(this);
    ui->cbPartitions->installEventFilter(space);
    connect(space, &SpaceCatcher::spaceCatched, this, [this] {
        // Set first: the focus moving into the list is no leaving.
        skipFocusOut = true;
        ui->cbPartitions->showPopup();
    });
    auto *focusOut = new FocusOutCatcher(this);
    ui->cbPartitions->installEventFilter(focusOut);
    connect(focusOut, &FocusOutCatcher::focusOuted, this, [this] {
        if (!skipFocusOut)
            emit focusOuted();
    });
    connect(ui->cbPartitions->view(), &QAbstractItemView::clicked, this,
            &PartitionSelectionWidget::onUpdateComboClicked);
}

PartitionSelectionWidget::~PartitionSelectionWidget()
{
    // The combo box loses the focus while the widget closes: nothing may
    // answer that any more.
    for (QObject *filter : children()) {
        if (qobject_cast<FocusOutCatcher *>(filter) || qobject_cast<SpaceCatcher *>(filter))
            delete filter;
    }
    delete ui;
    delete comboBoxModel;
}

unsigned PartitionSelectionWidget::partitionCount()
{
    // The cap at 32 keeps the shift by id in onUpdateComboClicked() inside the mask.
    return pCoordinator ? std::min<unsigned>(pCoordinator->compatProxy().maxPartitions(), maskBits) : 0;
}

QString PartitionSelectionWidget::partitionName(unsigned id)
{
    PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    const Partition::SPtr partition = model ? model->partition(uint8_t(id)) : Partition::SPtr();
    return partition ? partition->name() : Partition::defaultName(id);
}

void PartitionSelectionWidget::initPartitionList()
{
    ui->cbPartitions->clear();
    // The member is null while the new model is being filled, and the old model is deleted only
    // after the combo box has switched to the new one.
    QStandardItemModel *old = comboBoxModel;
    comboBoxModel = nullptr;
    const unsigned count = partitionCount();
    // Partition 0 has no row: a count of 17 gives 16 rows, for partitions 1 to 16.
    auto *model = new QStandardItemModel(count > 0 ? int(count) - 1 : 0, 1);
    for (unsigned id = 1; id < count; ++id) {
        auto *item = new QStandardItem(tr("Partition %1").arg(id));
        // A blocked item lacks the enabled flag, so its check box is shown but cannot be toggled.
        if (ignoreIndexList.contains(int(id)))
            item->setFlags(Qt::ItemIsSelectable);
        else
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        model->setItem(int(id) - 1, 0, item);
    }
    ui->cbPartitions->setModel(model);
    comboBoxModel = model;
    delete old;
}

uint32_t PartitionSelectionWidget::partitions() const
{
    const QAbstractItemModel *model = ui->cbPartitions->model();
    if (!comboBoxModel || !model)
        return 0;
    uint32_t mask = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            mask |= rowBit(row);
    }
    return mask;
}

void PartitionSelectionWidget::setPartitions(uint32_t mask)
{
    // Stored before the test for a list, so setAllEnabled(true) can apply it later. A mask of 10
    // (bits 1 and 3) checks rows 0 and 2, which are partitions 1 and 3.
    partitionMask = mask;
    if (!comboBoxModel)
        return;
    for (int row = 0; row < comboBoxModel->rowCount(); ++row) {
        if (QStandardItem *item = comboBoxModel->item(row))
            item->setData((mask & rowBit(row)) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    onUpdateComboClicked();
}

void PartitionSelectionWidget::setAllEnabled(bool state)
{
    if (state) {
        setPartitions(partitionMask);
        return;
    }
    // Writes the items directly and leaves partitionMask alone, so the choice can be brought back.
    if (comboBoxModel) {
        for (int row = 0; row < comboBoxModel->rowCount(); ++row) {
            if (QStandardItem *item = comboBoxModel->item(row))
                item->setData(Qt::Unchecked, Qt::CheckStateRole);
        }
    }
    ui->cbPartitions->setCurrentIndex(-1);
    ui->cbPartitions->setEditText(QString());
}

void PartitionSelectionWidget::appendIgnoreIndexList(unsigned index)
{
    // Returning early also spares the check marks, which a rebuild would clear.
    if (index == 0 || index >= partitionCount() || ignoreIndexList.contains(int(index)))
        return;
    if (ignoreIndexList.isEmpty())
        alwaysBlocked = int(index);
    ignoreIndexList.append(int(index));
    initPartitionList();
}

void PartitionSelectionWidget::removeIgnoreIndexList(unsigned index)
{
    if (index == 0 || index >= partitionCount() || int(index) == alwaysBlocked)
        return;
    if (ignoreIndexList.removeOne(int(index)))
        initPartitionList();
}

void PartitionSelectionWidget::setName(const QString &name)
{
    ui->lblPartitions->setText(name);
}

void PartitionSelectionWidget::setEnabled(bool enabled)
{
    ui->cbPartitions->setEnabled(enabled);
}

void PartitionSelectionWidget::setSkipFocusOut(bool skip)
{
    skipFocusOut = skip;
}

bool PartitionSelectionWidget::hasChanged() const
{
    return ui->cbPartitions->currentText() != lastValue;
}

void PartitionSelectionWidget::removeModel()
{
    if (!comboBoxModel)
        return;
    QStandardItemModel *model = comboBoxModel;
    comboBoxModel = nullptr;
    // The combo box gets an empty model of its own before this one goes.
    ui->cbPartitions->setModel(new QStandardItemModel(ui->cbPartitions));
    delete model;
}

void PartitionSelectionWidget::onUpdateComboClicked()
{
    const uint32_t mask = partitions();
    const unsigned count = partitionCount();
    QString text;
    for (unsigned id = 0; id < count; ++id) {
        if (!(mask & (uint32_t(1) << id)))
            continue;
        QString name = partitionName(id);
        // A partition still under its default name is shortened to the last word of it; a name of
        // its own is shown whole.
        if (name == Partition::defaultName(id))
            name = name.split(QLatin1Char(' ')).last();
        text += name + QStringLiteral(", ");
    }
    // Removes the separator after the last name and does nothing to an empty text.
    text.chop(2);
    if (text.isEmpty()) {
        ui->cbPartitions->setCurrentIndex(-1);
        text = tr("Not selected");
    }
    emit changed();
    ui->cbPartitions->setEditText(text);
    // lastValue is empty until the first showEvent() has finished, so filling the widget
    // beforehand does not count as an edit.
    if (!lastValue.isEmpty())
        emit edited();
}

void PartitionSelectionWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QAbstractItemView *view = ui->cbPartitions->view();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    if (comboBoxModel) {
        for (int row = 0; row < comboBoxModel->rowCount(); ++row) {
            QStandardItem *item = comboBoxModel->item(row);
            if (!item)
                continue;
            const QString name = partitionName(unsigned(row) + 1);
            item->setData(name, Qt::DisplayRole);
            widest = std::max(widest, metrics.horizontalAdvance(name));
        }
    }
    view->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("pad")) + widest);
    // Must run after the rows are named and before lastValue is taken. On a second show lastValue
    // is already filled, so edited() is emitted here too.
    onUpdateComboClicked();
    lastValue = ui->cbPartitions->currentText();
}

bool PartitionSelectionWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::FocusIn)
        ui->cbPartitions->setFocus(Qt::OtherFocusReason);
    return QWidget::eventFilter(watched, event);
}
