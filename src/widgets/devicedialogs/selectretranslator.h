#pragma once

#include <QVector>
#include <QWidget>

class QListWidget;
class QPushButton;

// The small window in which the user names the preferred repeater of one
// radio device: another enrolled device able to relay, the panel itself, or
// no preference. The choice goes to the panel at once; the window deletes
// itself when closed.
class SelectRetranslator : public QWidget
{
    Q_OBJECT
public:
    // Repeater ids the panel knows besides device slots.
    static constexpr unsigned short resetPriorityId = 255;
    static constexpr unsigned short panelId = 254;

    explicit SelectRetranslator(unsigned short sensorId, QWidget *parent = nullptr);

public slots:
    void pbOkClicked();

private:
    void initRRlist();

    unsigned short mSensorId;
    // The repeater id behind each list row.
    QVector<unsigned short> retranslatorIdList;
    QListWidget *listWidget;
    QPushButton *pbOk;
    QPushButton *pbCancel;
};
