#pragma once

#include <QItemDelegate>
#include <QStyledItemDelegate>

class TimerSource;

// In-place editors of the key table: the access law and the owner are
// chosen in lists that open on the first click and write the choice into
// the model when they close. The identifier editor is kept for tables that
// let it be edited (the key model does not).
class HexStringDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};

// Base of the list editors: each is a ComboBox on the delegate's clock that
// commits on every close of its list.
class IButtonListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit IButtonListDelegate(QObject *parent = nullptr, TimerSource *timers = nullptr);

protected:
    class ComboBox *makeEditor(QWidget *parent, const QModelIndex &index) const;
    static void openIfHidden(QWidget *editor);

private:
    TimerSource *m_timers;
};

// The partitions of a key, chosen with the partition mask selector; the
// mask is written into the model when the selector loses the focus or the
// editor closes.
class IButtonPartitionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};

class IButtonPermissionDelegate : public IButtonListDelegate
{
    Q_OBJECT
public:
    using IButtonListDelegate::IButtonListDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

class IButtonUserDelegate : public IButtonListDelegate
{
    Q_OBJECT
public:
    using IButtonListDelegate::IButtonListDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
