/*
 * Supplies the cell editors of the key table: a hex line editor, a partition mask selector and two
 * drop-down lists for the access law and the owner. The view calls createEditor, then
 * setEditorData to load the cell's edit value, and setModelData to hand the choice to the model.
 * Both lists are built on makeEditor and openIfHidden: the list opens during the first load, and
 * its closing calls setModelData directly without waiting for the view to close the editor. The
 * delegates keep no state about a cell, so the row is taken from the index each time.
 */
#include "ibuttondelegates.h"

#include "combobox.h"
#include "coordinatorcore.h"
#include "ibuttonmodel.h"
#include "logger.h"
#include "partitionselectionwidget.h"
#include "usermodel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

QWidget *HexStringDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    // The pattern also accepts an empty text and, with the limit of 12 characters, anything
    // shorter, so the model has to judge whether an identifier is complete.
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]*")), editor));
    editor->setMaxLength(12);
    editor->setAccessibleName(QStringLiteral("lineKey%1").arg(index.row()));
    return editor;
}

void HexStringDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
}

void HexStringDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
}

void HexStringDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// The timer source is only stored and handed to each ComboBox, so it must outlive the delegate. It
// may be null.
IButtonListDelegate::IButtonListDelegate(QObject *parent, TimerSource *timers)
    : QStyledItemDelegate(parent)
    , m_timers(timers)
{
}

// Creates an empty list editor that commits on closing; the derived createEditor adds the entries.
ComboBox *IButtonListDelegate::makeEditor(QWidget *parent, const QModelIndex &index) const
{
    auto *editor = new ComboBox(parent);
    editor->setTimerSource(m_timers);
    editor->setMaxVisibleItems(20);
    // A persistent index follows its key when rows are inserted or removed while the list is open,
    // and becomes invalid when the row goes. A plain index could end up pointing at another key.
    const QPersistentModelIndex held(index);
    const QPointer<const IButtonListDelegate> self(this);
    // The editor is the context here, so the connection does not end with the delegate; the
    // QPointer covers that case. The call to setModelData is virtual and reaches the derived
    // delegate's version. An index gives out its model as const, hence the cast.
    connect(editor, &ComboBox::popupHidden, editor, [self, editor, held] {
        if (self && held.isValid())
            self->setModelData(editor, const_cast<QAbstractItemModel *>(held.model()), held);
    });
    return editor;
}

// Meant as the last step of setEditorData. The view loads a new editor before showing it, so a
// hidden editor means the first load; reloads after a model change find it visible and do not open
// the list again.
void IButtonListDelegate::openIfHidden(QWidget *editor)
{
    // The first click into a cell opens the editor: its list opens at once.
    if (!editor->isVisible())
        static_cast<ComboBox *>(editor)->showPopup();
}

QWidget *IButtonPartitionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    auto *editor = new PartitionSelectionWidget(parent);
    editor->setAccessibleName(QStringLiteral("comboViewKey%1Partition").arg(index.row()));
    // Without a filled background the cell's own text would show through the editor.
    editor->setAutoFillBackground(true);
    // commitData makes the view call setModelData while the editor stays open. The cast is needed
    // because createEditor is const and emitting a signal is not.
    connect(editor, &PartitionSelectionWidget::focusOuted, this, [this, editor] {
        emit const_cast<IButtonPartitionDelegate *>(this)->commitData(editor);
    });
    return editor;
}

// A value that cannot be read as a number arrives here as mask 0.
void IButtonPartitionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<PartitionSelectionWidget *>(editor)->setPartitions(index.data(Qt::EditRole).toUInt());
}

void IButtonPartitionDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    // The model refuses an unchanged or invalid mask: nothing is sent then.
    model->setData(index, static_cast<PartitionSelectionWidget *>(editor)->partitions(), Qt::EditRole);
}

void IButtonPartitionDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

QWidget *IButtonPermissionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &index) const
{
    ComboBox *editor = makeEditor(parent, index);
    // The entry for a law sits at position law - 1, which requires KeyLawNotSet to be 1 and the
    // laws to follow without gaps. Law 2 is entry 1, and setModelData adds the 1 back.
    for (int law = KeyLawNotSet; law <= KeyLawCOP; ++law) {
        editor->addItem(permissionNames.value(law));
        editor->setItemData(law - 1, QStringLiteral("key%1Permission%2").arg(index.row()).arg(law),
                            Qt::AccessibleTextRole);
    }
    editor->view()->setAccessibleName(QStringLiteral("comboViewKey%1Permission").arg(index.row()));
    return editor;
}

void IButtonPermissionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<ComboBox *>(editor);
    box->view()->setAccessibleName(QStringLiteral("comboViewKey%1Permission").arg(index.row()));
    bool ok = false;
    const int law = index.data(Qt::EditRole).toInt(&ok);
    // Law 1 selects entry 0, while law 0 gives -1 and clears the selection.
    if (ok)
        box->setCurrentIndex(law - 1);
    else if (logg)
        logg->warning(this, tr("couldn't set combo box index"));
    openIfHidden(editor);
}

void IButtonPermissionDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                             const QModelIndex &index) const
{
    auto *box = static_cast<ComboBox *>(editor);
    box->view()->setAccessibleName(QStringLiteral("comboViewKey%1Permission").arg(index.row()));
    // No current item (a key with law 0) writes nothing.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentIndex() + 1, Qt::EditRole);
}

// The list is built from the user model each time an editor opens, so it shows the users of that
// moment. The id is kept as item data, which keeps two users with the same name apart. Without a
// user model "Not set" is the only entry.
QWidget *IButtonUserDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    ComboBox *editor = makeEditor(parent, index);
    // An owner can be taken away again: "Not set" first.
    editor->addItem(tr("Not set"), 255);
    editor->setItemData(0, QStringLiteral("key%1User%2").arg(index.row()).arg(0), Qt::AccessibleTextRole);
    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    for (const UserSettings *u : users ? users->users() : QList<UserSettings *>()) {
        editor->addItem(u->name(), int(u->id()));
        // The accessible name uses the position in the list, not the user's id: in row 4 the first
        // user is key4User1 whatever the id is.
        editor->setItemData(editor->count() - 1, QStringLiteral("key%1User%2").arg(index.row()).arg(editor->count() - 1),
                            Qt::AccessibleTextRole);
    }
    editor->setCurrentIndex(0);
    editor->view()->setAccessibleName(QStringLiteral("comboViewKey%1User").arg(index.row()));
    return editor;
}

void IButtonUserDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<ComboBox *>(editor);
    box->view()->setAccessibleName(QStringLiteral("comboViewKey%1User").arg(index.row()));
    const uint8_t owner = uint8_t(index.data(Qt::EditRole).toUInt());
    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    // A key without an owner starts on "Not set": closing the list unchanged
    // then writes the value the key has, which changes nothing.
    const int item = users && users->user(owner) ? box->findData(int(owner)) : 0;
    // findData gives -1 for a user the model knows but this list does not, such as one added after
    // the list was built. The selection then stays as it is.
    if (item >= 0)
        box->setCurrentIndex(item);
    openIfHidden(editor);
}

// Writes the id of the chosen user, or 255 for "Not set". If a key stores 7 and there is no user
// 7, the list starts on "Not set", and closing it untouched leaves the 7 in place. If user 7
// exists, choosing "Not set" does write 255.
void IButtonUserDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = static_cast<ComboBox *>(editor);
    box->view()->setAccessibleName(QStringLiteral("comboViewKey%1User").arg(index.row()));
    const uint8_t chosen = uint8_t(box->currentData().toUInt());
    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    const uint8_t current = uint8_t(index.data(Qt::EditRole).toUInt());
    // "Not set" on a key whose owner is unknown keeps the stored value.
    if (chosen == 255 && !(users && users->user(current)))
        return;
    model->setData(index, int(chosen), Qt::EditRole);
}
