#pragma once

#include "ibuttonrecords.h"

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

class IButtonModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the key dialog shows and returns.
struct IButtonSetts
{
    QString hex;
    uint32_t partitions = 0; // bit n: partition n
    e_KeyAccessLaw accessLaw = KeyLawNotSet;
    uint8_t user = 255; // 255: no owner
};
Q_DECLARE_METATYPE(IButtonSetts)

// The window in which a key is typed in by hand or changed: identifier,
// owner, access law and partitions. It changes no key itself: confirmed, it
// emits the values and closes.
class IButtonAddDialog : public QWidget
{
    Q_OBJECT
public:
    enum Mode
    {
        ADD_NEW = 0,
        EDIT = 1
    };

    // id: the slot of the edited key, 255 for a new one.
    IButtonAddDialog(Mode mode, IButtonModel *model, int id, QWidget *parent = nullptr);

    void setSettings(const IButtonSetts &setts);

public slots:
    void accept();

signals:
    void settsChanged(IButtonSetts setts);

private:
    // Enter or OK: refuses an identifier of zeros or one in use, else
    // accepts.
    void confirm();
    void onIdEdited(const QString &text);
    void onListChanged();

    Mode m_mode;
    int id;
    QPointer<IButtonModel> buttonModel;
    QLineEdit *leKeyID;
    QComboBox *cbUsers;
    QComboBox *cbAccess;
    QComboBox *cbPartitions;
    QPushButton *pbOk;
    QPushButton *pbClose;
};
