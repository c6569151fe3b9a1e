#pragma once

#include "sensorprivaterecords.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <QWidget>

class QLabel;
class Sensor;

// The window of a radio valve controller's monthly service run (the moment
// it exercises its valves): it shows the next run the stored day of the
// month and minute of the day lead to. It deletes itself when closed.
class SetBrovaValvesServiceTime : public QWidget
{
    Q_OBJECT
public:
    SetBrovaValvesServiceTime(Sensor &sensor, s_Quella_Brova_date serviceTime, QWidget *parent = nullptr);

    // The date of the next service run after now: today when the day is
    // today's and its minute is not past, this month when the day is later
    // in it, otherwise that day of the next month; an invalid date when that
    // month has no such day.
    static QDate getServiceDate(const s_Quella_Brova_date &serviceTime);
    static QDate getServiceDate(const s_Quella_Brova_date &serviceTime, const QDateTime &now);
    // Midnight plus the stored minute of the day.
    static QTime getServiceTime(const s_Quella_Brova_date &serviceTime);

private:
    QPointer<Sensor> mSensor;
    QLabel *lblServiceTime;
};
