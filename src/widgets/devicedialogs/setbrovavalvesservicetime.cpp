#include "setbrovavalvesservicetime.h"

#include "sensor.h"

#include <QFormLayout>
#include <QLabel>

SetBrovaValvesServiceTime::SetBrovaValvesServiceTime(Sensor &sensor, s_Quella_Brova_date serviceTime,
                                                     QWidget *parent)
    : QWidget(parent)
    , mSensor(&sensor)
{
    setObjectName(QStringLiteral("SetBrovaValvesServiceTime"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Service time"));

    lblServiceTime = new QLabel(this);
    lblServiceTime->setObjectName(QStringLiteral("lblServiceTime"));
    const QDate date = getServiceDate(serviceTime);
    if (date.isValid())
        lblServiceTime->setText(QDateTime(date, getServiceTime(serviceTime)).toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    auto *layout = new QFormLayout(this);
    layout->addRow(new QLabel(sensor.readableName(), this));
    layout->addRow(tr("Next service run:"), lblServiceTime);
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
