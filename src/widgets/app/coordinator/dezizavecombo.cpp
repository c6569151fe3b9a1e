// Services to pages: partition lists in combo boxes, output group lists and
// the text length check of line edits.

#include "dezizave.h"

#include "eventfilters.h"
#include "kestrincompatproxy.h"
#include "partitionmodel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// The bytes of a 64-byte text field.
constexpr int kTextFieldBytes = 64;
// Bits of a partition mask.
constexpr int kMaskBits = 32;

// Null comes back for a null box and for a box whose model is of another class; the four callers
// below then return early and leave the box alone.
QStandardItemModel *itemModelOf(QComboBox *box)
{
    return box ? qobject_cast<QStandardItemModel *>(box->model()) : nullptr;
}

} // namespace

void Dezizave::initComboBox(QComboBox *box)
{
    if (!box)
        return;
    // The shown number is one above the index the name is fetched with: i = 1 gives "1. " and
    // getGroupOutputsName(0). The number is filled in first, so a "%1" inside a group name stays
    // as it is.
    for (int i = 1; i <= 16; ++i)
        box->addItem(QStringLiteral("%1. %2").arg(i).arg(getGroupOutputsName(i - 1)));
    box->setMaxVisibleItems(box->count());
}

void Dezizave::setupComboBox(QComboBox *box)
{
    QStandardItemModel *model = itemModelOf(box);
    if (!model)
        return;
    // A combo box has a line edit only while it is editable, so this comes before lineEdit() is
    // used. Read-only keeps the user from typing, while setEditText() can still show the joined
    // names.
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);

    // A click on the text and the space key open and close the list; one
    // flag shared by all such boxes decides which.
    auto toggle = [this, box] {
        if (m_comboPopupFlag)
            box->showPopup();
        else
            box->hidePopup();
        m_comboPopupFlag = !m_comboPopupFlag;
    };
    auto *clicks = new ClickCatcher(box);
    box->lineEdit()->installEventFilter(clicks);
    connect(clicks, &ClickCatcher::clicked, box, toggle);
    auto *space = new SpaceCatcher(box);
    box->installEventFilter(space);
    connect(space, &SpaceCatcher::spaceCatched, box, toggle);

    const uint32_t partitions = compatProxy().maxPartitions();
    const PartitionModel *registry = partitionModel();
    // Row r holds partition r + 1, which updateText() and the two mask functions rely on. With
    // maxPartitions 17 the rows 0..15 hold partitions 1..16. Rows are appended, so the box must
    // come here empty and once.
    for (uint32_t id = 1; id < partitions; ++id) {
        const Partition::SPtr partition = registry ? registry->partition(uint8_t(id)) : Partition::SPtr();
        const QString name = partition ? partition->name() : Partition::defaultName(id);
        auto *item = new QStandardItem(name);
        item->setData(name, Qt::AccessibleTextRole);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        model->appendRow(item);
    }

    // The double click flips the tick here. The single click below changes nothing itself; it
    // rebuilds the text in case the view has changed a tick.
    connect(box->view(), &QAbstractItemView::doubleClicked, box, [this, box, model](const QModelIndex &index) {
        QStandardItem *item = model->itemFromIndex(index);
        if (!item)
            return;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        updateText(box);
    });
    connect(box->view(), &QAbstractItemView::clicked, box, [this, box] { updateText(box); });
}

void Dezizave::updateText(QComboBox *box)
{
    QStandardItemModel *model = itemModelOf(box);
    if (!model)
        return;
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        const QString name = item->text();
        // A partition still under its default name is shown by its number.
        if (name == Partition::defaultName(unsigned(row + 1)))
            names << name.section(QLatin1Char(' '), -1);
        else
            names << name;
    }
    if (names.isEmpty()) {
        // Dropping the current index empties the edit text of an editable box, so the notice has
        // to be set after it.
        box->setCurrentIndex(-1);
        box->setEditText(tr("Not selected"));
        return;
    }
    box->setEditText(names.join(QStringLiteral(", ")));
}

quint32 Dezizave::comboBoxMask(QComboBox *box) const
{
    QStandardItemModel *model = itemModelOf(box);
    if (!model)
        return 0;
    quint32 mask = 0;
    // The limit of 32 rows keeps the shift within the mask's width. Rows 0 and 2 checked give 1 |
    // 4 = 5, that is partitions 1 and 3.
    for (int row = 0; row < model->rowCount() && row < kMaskBits; ++row) {
        const QStandardItem *item = model->item(row);
        if (item && item->checkState() == Qt::Checked)
            mask |= quint32(1) << row;
    }
    return mask;
}

void Dezizave::setComboBoxMask(QComboBox *box, quint32 mask)
{
    QStandardItemModel *model = itemModelOf(box);
    if (!model)
        return;
    const uint32_t partitions = compatProxy().maxPartitions();
    // The bound is one more than the rows setupComboBox() adds; item() gives null for a missing
    // row, which is passed over.
    for (uint32_t row = 0; row < partitions && row < uint32_t(kMaskBits); ++row) {
        QStandardItem *item = model->item(int(row));
        if (item)
            item->setCheckState((mask >> row) & 1u ? Qt::Checked : Qt::Unchecked);
    }
    updateText(box);
}

bool Dezizave::checkStringSize(const QString &text, QLineEdit *lineEdit)
{
    if (!lineEdit) {
        qWarning() << "lineEdit is not found";
        return false;
    }
    const int bytes = text.toUtf8().size();
    // At most 63 bytes of UTF-8 pass. On false the line edit is left untouched, so refusing the
    // text is up to the caller.
    if (bytes >= kTextFieldBytes)
        return false;
    const int cursor = lineEdit->cursorPosition();
    // The limit counts characters, the field counts bytes: 10 Cyrillic letters take 20 bytes and
    // give 10 + 44 = 54. Longer characters typed later can still exceed the field, so the check
    // has to run on every change. Setting the limit moves the cursor to the end, hence the
    // restoring.
    lineEdit->setMaxLength(text.size() + (kTextFieldBytes - bytes));
    lineEdit->setCursorPosition(cursor);
    return true;
}
