#pragma once

#include <QWidget>

class QPushButton;
class QRadioButton;
class QSpinBox;

// Developer window that asks the panel to delete radio devices by number:
// one number, or every number of a range. After a confirmation it sends one
// deletion request per number, whether a device has it or not; the panel's
// answers are handled where every deletion is. It needs the right to write
// and a panel. Opened by the partition page, without a parent, while the
// developer features are on; it deletes itself when closed.
class DeleteById : public QWidget
{
    Q_OBJECT
public:
    explicit DeleteById(QWidget *parent = nullptr);

public slots:
    void onRemoveBtnClicked();

private:
    QRadioButton *rbRemoveOne;
    QRadioButton *rbRemoveGroup;
    QSpinBox *sbNum;
    QSpinBox *sbFrom;
    QSpinBox *sbTo;
    QPushButton *pbRemove;
    QPushButton *pbCancel;
};
