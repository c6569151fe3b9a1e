#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>

class QStandardItemModel;
class Ui_PartitionSelectionWidget;

// A set of partitions held as a 32-bit mask: a label and a read-only combo
// box whose drop-down list has one check box per configurable partition.
// Bit j stands for partition j; partition 0 (the executive devices) has no
// row, so row r is partition r + 1. The shown text lists the chosen
// partitions by name ("Not selected" when none is chosen).
//
// The list is rebuilt (every row unchecked) when the panel edition becomes
// known and whenever the ignore list changes. The partition model of the
// coordinator must hold partitions 1 .. N-1 whenever the text is rebuilt.
class PartitionSelectionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PartitionSelectionWidget(QWidget *parent = nullptr);
    // The same, with partition blocked on the ignore list from the start, as
    // appendIgnoreIndexList(blocked) right after would put it, without
    // building the list twice.
    PartitionSelectionWidget(QWidget *parent, unsigned blocked);
    ~PartitionSelectionWidget() override;

    // Bit r + 1 for every checked row r; 0 without a list.
    uint32_t partitions() const;
    // Remembers mask and checks exactly the rows whose bit is set (bit 0 and
    // bits past the list have no row), then rebuilds the shown text.
    void setPartitions(uint32_t mask);
    // true: the rows of the last setPartitions mask come back; false: every
    // row is unchecked and the text cleared, without any signal.
    void setAllEnabled(bool state);
    // Partitions shown but not choosable. The one added to an empty list
    // can never be taken off (the list is emptied only when the panel link
    // is lost); indexes outside 1 .. N-1 are ignored. Both rebuild the list
    // when they change it.
    void appendIgnoreIndexList(unsigned index);
    void removeIgnoreIndexList(unsigned index);
    // The label's text.
    void setName(const QString &name);
    // Enables or disables the combo box only.
    void setEnabled(bool enabled);
    // While set, a focus loss of the combo box does not emit focusOuted.
    // Opening the list with Space sets it; only this clears it.
    void setSkipFocusOut(bool skip);
    // Whether the shown text differs from the one of the last show.
    bool hasChanged() const;
    // Deletes the item model, if any.
    void removeModel();

public slots:
    // Rebuilds the list from the edition's partition count.
    void initPartitionList();
    // Rebuilds the shown text from the checked rows.
    void onUpdateComboClicked();

signals:
    // The shown text was rebuilt.
    void changed();
    // The shown text was rebuilt after the widget had been shown once.
    void edited();
    // The combo box lost the focus (not while skipFocusOut is set).
    void focusOuted();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // N: the partitions of the edition, 0 without a coordinator.
    static unsigned partitionCount();
    // The name of partition id in the coordinator's partition model.
    static QString partitionName(unsigned id);

    QString lastValue;
    QStandardItemModel *comboBoxModel = nullptr;
    QList<int> ignoreIndexList;
    int alwaysBlocked = 0;
    Ui_PartitionSelectionWidget *ui;
    uint32_t partitionMask = 0;
    bool skipFocusOut = false;
};
