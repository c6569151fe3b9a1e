#include "powerstatuswidget.h"

#include "powerstatus.h"
#include "settingspagelayout.h"

#include <QLabel>

#include <cmath>

PowerStatusView::PowerStatusView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = settingspage::makeLayout(this, tr("Power supply"));
    lblTemperature = settingspage::addValueRow(layout, tr("Temperature:"), "lblTemperature");
}

QString PowerStatusView::temperatureText(float celsius)
{
    if (!std::isfinite(celsius))
        return QString();
    return tr("%1 °C").arg(double(celsius), 0, 'f', 1);
}

void PowerStatusView::showTemperature(float celsius)
{
    lblTemperature->setText(temperatureText(celsius));
}

void PowerStatusView::clearValues()
{
    lblTemperature->clear();
}

PowerStatusWidgetIsp0::PowerStatusWidgetIsp0(QWidget *parent)
    : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp0"));
}

void PowerStatusWidgetIsp0::setStatus(PowerStatusIsp0 *status)
{
    bind(m_status, status);
}

PowerStatusWidgetIsp1::PowerStatusWidgetIsp1(QWidget *parent)
    : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp1"));
}

void PowerStatusWidgetIsp1::setStatus(PowerStatusIsp1 *status)
{
    bind(m_status, status);
}

PowerStatusWidgetIsp2::PowerStatusWidgetIsp2(QWidget *parent)
    : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp2"));
}

void PowerStatusWidgetIsp2::setStatus(PowerStatusIsp2 *status)
{
    bind(m_status, status);
}

PowerStatusIsp0 *PowerStatusWidgetIsp0::status() const
{
    return m_status;
}

PowerStatusIsp1 *PowerStatusWidgetIsp1::status() const
{
    return m_status;
}

PowerStatusIsp2 *PowerStatusWidgetIsp2::status() const
{
    return m_status;
}
