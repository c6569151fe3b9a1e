/*
 * Lets the user choose a date and time within the coming month and reduces it to a day of the
 * month and a minute of the day. The constructor turns the stored record into the next matching
 * date through the records helpers and fills the editor. applyDate() does the reverse, hands the
 * record to the sensor, sends it and closes. m_dateChosen links the two: it blocks applying while
 * the editor shows a moment that merely fills the place of a missing date.
 */
#include "setbrovavalvesservicetime.h"

#include "messageboxu.h"
#include "sensor.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

SetBrovaValvesServiceTime::SetBrovaValvesServiceTime(Sensor &sensor, s_Quella_Brova_date serviceTime,
                                                     QWidget *parent, const QDateTime &now)
    : QWidget(parent)
    , mSensor(&sensor)
{
    setObjectName(QStringLiteral("SetBrovaValvesServiceTime"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Service time"));

    const QDateTime present = now.isValid() ? now : QDateTime::currentDateTime();
    dateTimeEdit = new QDateTimeEdit(this);
    dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    dateTimeEdit->setCalendarPopup(true);
    sbDay = new QSpinBox(this);
    sbDay->setObjectName(QStringLiteral("sbDay"));
    sbMinutes = new QSpinBox(this);
    sbMinutes->setObjectName(QStringLiteral("sbMinutes"));
    // These two boxes only display the stored record; applyDate() reads the editor, so they take
    // no input.
    for (QSpinBox *box : {sbDay, sbMinutes}) {
        box->setEnabled(false);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    sbDay->setRange(1, 31);
    sbMinutes->setRange(0, 86400);
    pbApply = new QPushButton(tr("Apply"), this);
    pbApply->setObjectName(QStringLiteral("pbApply"));
    pbApply->setMinimumWidth(120);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Input new service time"), this), 0, 0, 1, 4);
    grid->addWidget(dateTimeEdit, 1, 0, 1, 4);
    grid->addWidget(new QLabel(tr("Day:"), this), 2, 0);
    grid->addWidget(sbDay, 2, 1);
    grid->addWidget(new QLabel(tr("Minutes:"), this), 2, 2);
    grid->addWidget(sbMinutes, 2, 3);
    grid->setColumnStretch(0, 1);
    grid->addWidget(pbApply, 3, 3);

    // The earliest moment is now, the latest a calendar month ahead.
    dateTimeEdit->setMinimumDateTime(QDateTime(present.date(), QTime(present.time().hour(), present.time().minute())));
    // addMonths() stops at the end of a shorter month: from 31 January the last date offered is 28
    // or 29 February.
    dateTimeEdit->setMaximumDate(present.date().addMonths(1));
    // With the present at 31 January, a stored day 30 has no date in February, so the result is
    // invalid and the editor falls back to the earliest moment.
    const QDate date = getServiceDate(serviceTime, present);
    if (date.isValid())
        dateTimeEdit->setDateTime(QDateTime(date, getServiceTime(serviceTime)));
    else {
        dateTimeEdit->setDateTime(dateTimeEdit->minimumDateTime());
        m_dateChosen = false;
    }
    sbDay->setValue(serviceTime.day);
    sbMinutes->setValue(serviceTime.minute);

    // Connected only after the editor has been filled, so that the setDateTime() calls above do
    // not count as the user's choice.
    connect(dateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, [this] { m_dateChosen = true; });
    connect(pbApply, &QPushButton::clicked, this, &SetBrovaValvesServiceTime::applyDate);
    // A controller that leaves the registry closes the window.
    connect(&sensor, &QObject::destroyed, this, &QWidget::close);
    pbApply->setFocus();
    if (QCalendarWidget *calendar = dateTimeEdit->calendarWidget()) {
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setGridVisible(true);
    }
}

QDate SetBrovaValvesServiceTime::getServiceDate(const s_Quella_Brova_date &serviceTime)
{
    return getServiceDate(serviceTime, QDateTime::currentDateTime());
}

QDate SetBrovaValvesServiceTime::getServiceDate(const s_Quella_Brova_date &serviceTime, const QDateTime &now)
{
    return records::brovaServiceDate(serviceTime, now);
}

QTime SetBrovaValvesServiceTime::getServiceTime(const s_Quella_Brova_date &serviceTime)
{
    return records::brovaServiceTime(serviceTime);
}

void SetBrovaValvesServiceTime::applyDate()
{
    // The QPointer turns null when the sensor is destroyed, leaving nothing to write to.
    if (!mSensor) {
        close();
        return;
    }
    if (!m_dateChosen) {
        // The stored day has no date next month: storing the shown moment
        // would move the service run to today's day unasked.
        MessageBoxU::makeWarning(tr("The stored service day does not exist next month. Please choose the service "
                                    "date."),
                                 tr("Service time"));
        return;
    }
    const QDateTime chosen = dateTimeEdit->dateTime();
    s_Quella_Brova_date record{};
    record.day = uint8_t(chosen.date().day());
    // 14:30 becomes 14 * 60 + 30 = 870; the largest value, for 23:59, is 1439. Month, year and
    // seconds are not kept.
    record.minute = uint16_t(chosen.time().hour() * 60 + chosen.time().minute());
    mSensor->setBrovaValvesServiceTime(record);
    mSensor->sendToDevice();
    close();
}
