#include "powerstatuswidget.h"

#include "coordinatorcore.h"
#include "journal.h"
#include "powerstatus.h"
#include "settingspagelayout.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {
// A reading from this temperature on comes from a faulty sensor.
constexpr float invalidTemperature = 101.f;
} // namespace

PowerStatusView::PowerStatusView(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("Power status"));
    auto *layout = settingspage::makeLayout(this, tr("Power supply"));
    lblBatteryStatus = settingspage::addValueRow(layout, tr("Battery status:"), "lblBatteryStatus");
    lblBatteryChargeLevel = settingspage::addValueRow(layout, tr("Level:"), "lblBatteryChargeLevel");
    lblBatteryVoltage = settingspage::addValueRow(layout, tr("Voltage:"), "lblBatteryVoltage");
    lblBatteryCurrent = settingspage::addValueRow(layout, tr("Current:"), "lblBatteryCurrent");
    lblBatteryInternalResistance =
        settingspage::addValueRow(layout, tr("Resistance:"), "lblBatteryInternalResistance");
    lblPowerStatus = settingspage::addValueRow(layout, tr("Power supply status:"), "lblPowerStatus");
    lblPowerVoltage = settingspage::addValueRow(layout, tr("Power supply voltage:"), "lblPowerVoltage");
    lblMainPowerSource = settingspage::addValueRow(layout, QString(), "lblMainPowerSource");
    lblTemperature = settingspage::addValueRow(layout, tr("Temperature:"), "lblTemperature");
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::connected, this, &PowerStatusView::onConnected);
}

QString PowerStatusView::temperatureText(float celsius)
{
    if (std::isnan(celsius) || !(celsius < invalidTemperature))
        return tr("Invalid");
    return tr("%1 C").arg(QString::number(double(celsius), 'g', 6));
}

QString PowerStatusView::voltageText(float volts)
{
    return QStringLiteral("%1 V").arg(QString::number(double(volts), 'f', 2));
}

QString PowerStatusView::currentText(float amperes)
{
    return QStringLiteral("%1 mA").arg(QString::number(double(amperes) * 1000, 'f', 0));
}

QString PowerStatusView::resistanceText(float ohms)
{
    return QStringLiteral("%1 mOhm").arg(QString::number(double(ohms) * 1000, 'f', 0));
}

QString PowerStatusView::mainPowerSourceText(const QString &description, float supplyVolts)
{
    QString text = description;
    const QStringList pieces = text.split(QStringLiteral("<p>"));
    if (pieces.size() > 1)
        text = pieces[1];
    return QStringLiteral("%1 (%2 V)").arg(text, QString::number(double(supplyVolts), 'f', 2));
}

bool PowerStatusView::viewing() const
{
    return pCoordinator && pCoordinator->isViewingMode();
}

void PowerStatusView::onConnected()
{
    if (viewing())
        clearValues();
}

void PowerStatusView::clearValues()
{
    for (QLabel *label : {lblBatteryStatus, lblBatteryChargeLevel, lblBatteryVoltage, lblBatteryCurrent,
                          lblBatteryInternalResistance, lblPowerStatus, lblPowerVoltage, lblMainPowerSource,
                          lblTemperature})
        label->clear();
}

void PowerStatusView::showSupply(int state, float volts)
{
    const int shown = powerstatus::normalisedState(state, powerstatus::supplyDisconnected, powerstatus::supplyLast);
    lblPowerStatus->setText(Journal::powerStatusDescription(static_cast<e_Power_event>(shown)));
    lblPowerVoltage->setText(voltageText(shown == powerstatus::supplyDisconnected ? 0.f : volts));
}

template <class S>
void PowerStatusView::show(const S &status)
{
    if (viewing()) {
        onConnected();
        return;
    }
    lblBatteryStatus->setText(Journal::powerStatusDescription(static_cast<e_Power_event>(status.batteryStatus())));
    lblBatteryChargeLevel->setText(QStringLiteral("%1%").arg(int(status.batteryChargeLevel())));
    lblBatteryVoltage->setText(voltageText(status.batteryVoltage()));
    lblBatteryCurrent->setText(currentText(status.batteryCurrent()));
    lblBatteryInternalResistance->setText(resistanceText(status.batteryResistance()));
    lblMainPowerSource->setText(mainPowerSourceText(status.mainPowerSource_s(), status.supplyVoltage()));
    lblTemperature->setText(temperatureText(status.temperature()));
}

PowerStatusWidgetIsp0::PowerStatusWidgetIsp0(QWidget *parent) : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp0"));
}

void PowerStatusWidgetIsp0::setStatus(PowerStatusIsp0 *status)
{
    bind(m_status, status);
    if (status) {
        const auto supply = [this, status] {
            showSupply(int(status->status().PowerStatus), status->status().MainSupplyVolt);
        };
        connect(status, &PowerStatusIsp0::statusUpdated, this, supply);
        supply();
    }
}

PowerStatusWidgetIsp1::PowerStatusWidgetIsp1(QWidget *parent) : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp1"));
}

void PowerStatusWidgetIsp1::setStatus(PowerStatusIsp1 *status)
{
    bind(m_status, status);
    if (status) {
        const auto supply = [this, status] {
            showSupply(int(status->status().ExtPowerStatus), status->status().ExtPowerVolt);
        };
        connect(status, &PowerStatusIsp1::statusUpdated, this, supply);
        supply();
    }
}

PowerStatusWidgetIsp2::PowerStatusWidgetIsp2(QWidget *parent) : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp2"));
}

void PowerStatusWidgetIsp2::setStatus(PowerStatusIsp2 *status)
{
    bind(m_status, status);
    if (status) {
        const auto supply = [this, status] {
            showSupply(int(status->status().PowerStatus), status->status().MainSupplyVolt);
        };
        connect(status, &PowerStatusIsp2::statusUpdated, this, supply);
        supply();
    }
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
