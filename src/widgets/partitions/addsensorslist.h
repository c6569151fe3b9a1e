#pragma once

#include "sensor.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The enrolment window of a partition page: while the panel's radio
// enrolment is open it lists the devices the panel reports as newly
// connected (number and type), with their count, and its Stop button (or
// closing it) asks the panel to close enrolment.
class AddSensorsList : public QWidget
{
    Q_OBJECT
public:
    explicit AddSensorsList(QWidget *parent = nullptr);

    // Prepare the window for a new enrolment: the title, an empty list.
    void setPartitionName(const QString &name);
    void setTitle(const QString &title);
    // Lists the device once by its number.
    void addSensor(const Sensor::SPtr &sensor);

public slots:
    void onStopClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void clearList();

    QLabel *lblTitle;
    QTableWidget *twList;
    QLabel *lblSensorsCount;
    QPushButton *pbStop;
};
