#include "sensorsettingswidget.h"

SensorSettingsWidget::SensorSettingsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SensorSettingsWidget"));
    setWindowFlags(windowFlags() | Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
}

void SensorSettingsWidget::setSensor(Sensor *device)
{
    m_sensor = device;
}

void SensorSettingsWidget::setTactic(unsigned short output, const s_EventsOutMode &tactic)
{
    (void)output;
    (void)tactic;
}
