#include "comboboxdelegate.h"

#include <QComboBox>

ComboBoxDelegate::ComboBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    if (index.data(Qt::UserRole).toStringList().size() < 2)
        return nullptr;
    auto *combo = new QComboBox(parent);
    combo->setFrame(false);
    return combo;
}

void ComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    // The view calls this again when the cell changes while it is edited:
    // the list is rebuilt, never appended to.
    combo->clear();
    combo->addItems(index.data(Qt::UserRole).toStringList());
    // The cell keeps the chosen text; a text not among the choices selects
    // the first one, so the box always shows a valid choice.
    const int current = combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly);
    combo->setCurrentIndex(current >= 0 ? current : 0);
}

void ComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || combo->count() == 0)
        return;
    QStringList choices;
    choices.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        choices << combo->itemText(i);
    model->setData(index, choices, Qt::UserRole);
    const int current = combo->currentIndex();
    model->setData(index, current >= 0 && current < combo->count() ? combo->itemText(current)
                                                                   : QString(),
                   Qt::EditRole);
}

void ComboBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
