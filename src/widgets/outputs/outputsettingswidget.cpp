#include "outputsettingswidget.h"

OutputSettingsWidget::OutputSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("OutputSettingsWidget"));
}

void OutputSettingsWidget::setSettings(const s_OutputModeSett &settings)
{
    m_settings = settings;
}

s_OutputModeSett OutputSettingsWidget::settings() const
{
    return m_settings;
}

void OutputSettingsWidget::setSensorId(quint8 sensorId, quint8 outputNumber)
{
    m_sensorId = sensorId;
    m_outputNumber = outputNumber;
}

void OutputSettingsWidget::setTactic(const s_EventsOutMode &tactic)
{
    m_settings.Norm = tactic;
}
