#pragma once

#include "sensorprivaterecords.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QPushButton;
class Sensor;

// The window in which the user chooses the water-leak sensors a radio valve
// controller follows: one box per enrolled radio water-leak sensor and, when
// the wired loop is a water-leak zone, one for the loop. Ok stores the
// ticked set in the controller's record and writes the record at once. The
// window deletes itself when closed.
class SubscriptionFoltotoBrovaWidget : public QWidget
{
    Q_OBJECT
public:
    SubscriptionFoltotoBrovaWidget(Sensor &sensor, sensors_t usedFoltoSensors, QWidget *parent = nullptr);

    // Bit n of the set, 0 or 1; 0 for an id beyond the set.
    static int sensBitCheckFunc(const sensors_t *sensors, unsigned char id);

    // The device id behind each box, in the order of the boxes.
    QVector<unsigned char> foltoList() const { return mFoltoList; }
    QVector<QCheckBox *> boxes() const { return m_boxes; }

public slots:
    void acceptUsedSensors();

private:
    void initFoltoList();
    void initUsedFolto();

    QPointer<Sensor> mSensor;
    sensors_t mUsedFoltoSensors;
    QVector<unsigned char> mFoltoList;
    // The stored set unpacked: element n is 1 when device n is in it.
    QVector<unsigned char> mUsedFoltoSensorsList;
    QVector<QCheckBox *> m_boxes;
    QGridLayout *gridLayout_2;
    QPushButton *pbCancel;
    QPushButton *pbOk;
};
