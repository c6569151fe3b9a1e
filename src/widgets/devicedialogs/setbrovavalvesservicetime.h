#pragma once

#include "sensorprivaterecords.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <QWidget>

class QDateTimeEdit;
class QPushButton;
class QSpinBox;
class Sensor;

// The window in which the user picks the next monthly service run of a
// radio valve controller (the moment it exercises its valves) on a
// calendar. Apply stores the day of the month and the minute of the day in
// the controller's record and writes the record at once. The window deletes
// itself when closed.
class SetBrovaValvesServiceTime : public QWidget
{
    Q_OBJECT
public:
    // `now` is the moment the window treats as the present (the clock's when
    // not given).
    SetBrovaValvesServiceTime(Sensor &sensor, s_Quella_Brova_date serviceTime, QWidget *parent = nullptr,
                              const QDateTime &now = QDateTime());

    // The date of the next service run after now: today when the day is
    // today's and its minute is not past, this month when the day is later
    // in it, otherwise that day of the next month; an invalid date when that
    // month has no such day.
    static QDate getServiceDate(const s_Quella_Brova_date &serviceTime);
    static QDate getServiceDate(const s_Quella_Brova_date &serviceTime, const QDateTime &now);
    // Midnight plus the stored minute of the day.
    static QTime getServiceTime(const s_Quella_Brova_date &serviceTime);

    QDateTimeEdit *editor() const { return dateTimeEdit; }

public slots:
    void applyDate();

private:
    QPointer<Sensor> mSensor;
    QDateTimeEdit *dateTimeEdit;
    QSpinBox *sbDay;
    QSpinBox *sbMinutes;
    QPushButton *pbApply;
    // False while the editor shows the earliest moment only because the
    // stored day has no next date: such a moment was never chosen.
    bool m_dateChosen = true;
};
