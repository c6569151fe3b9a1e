#pragma once

#include "sensorprivaterecords.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QPushButton;
class Sensor;

// The window that shows which water-leak sensors a radio valve controller
// follows: one box per enrolled radio water-leak sensor and, when the wired
// loop is a water-leak zone, one for the loop; a box is ticked when the
// device is in the controller's set. It deletes itself when closed.
class SubscriptionFoltotoBrovaWidget : public QWidget
{
    Q_OBJECT
public:
    SubscriptionFoltotoBrovaWidget(Sensor &sensor, sensors_t usedFoltoSensors, QWidget *parent = nullptr);

    // Bit n of the set, 0 or 1; 0 for an id beyond the set.
    static int sensBitCheckFunc(const sensors_t *sensors, unsigned char id);

    // The device id behind each box, in the order of the boxes.
    QVector<unsigned char> foltoList() const { return mFoltoList; }

private:
    void initFoltoList();
    void initUsedFolto();

    QPointer<Sensor> mSensor;
    sensors_t mUsedFoltoSensors;
    QVector<unsigned char> mFoltoList;
    QVector<QCheckBox *> m_boxes;
    QGridLayout *gridLayout_2;
    QPushButton *pbCancel;
};
