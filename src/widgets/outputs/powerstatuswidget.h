#pragma once

#include <QPointer>
#include <QWidget>

class PowerStatusIsp0;
class PowerStatusIsp1;
class PowerStatusIsp2;
class QLabel;

// What the power status pages of the three hardware editions share: the
// battery, the external supply, the main power source and the panel's
// temperature, redrawn on every status record of the bound status object.
// While a file is viewed the values are empty.
class PowerStatusView : public QWidget
{
    Q_OBJECT
public:
    explicit PowerStatusView(QWidget *parent = nullptr);

    // "%1 C" in the shortest general notation; "Invalid" from 101 on and for
    // a value that is not a number.
    static QString temperatureText(float celsius);
    // "%1 V" with two decimals.
    static QString voltageText(float volts);
    // "%1 mA" from amperes, no decimals.
    static QString currentText(float amperes);
    // "%1 mOhm" from ohms, no decimals.
    static QString resistanceText(float ohms);
    // The sentence after the caption of a source description, and the supply
    // voltage: "%1 (%2 V)".
    static QString mainPowerSourceText(const QString &description, float supplyVolts);

public slots:
    // Empties the values while a file is viewed.
    void onConnected();

protected:
    // Redraws from status now and after every statusUpdated of it; a null
    // status empties the values.
    template <class S>
    void bind(QPointer<S> &bound, S *status)
    {
        if (bound)
            disconnect(bound, nullptr, this, nullptr);
        bound = status;
        if (status)
            connect(status, &S::statusUpdated, this, [this, status] { show(*status); });
        if (status)
            show(*status);
        else
            clearValues();
    }

    template <class S>
    void show(const S &status);
    // Values of the external supply: its state and voltage.
    void showSupply(int state, float volts);

private:
    void clearValues();
    bool viewing() const;

    QLabel *lblBatteryStatus;
    QLabel *lblBatteryChargeLevel;
    QLabel *lblBatteryVoltage;
    QLabel *lblBatteryCurrent;
    QLabel *lblBatteryInternalResistance;
    QLabel *lblPowerStatus;
    QLabel *lblPowerVoltage;
    QLabel *lblMainPowerSource;
    QLabel *lblTemperature;
};

// Power status of edition isp0 panels.
class PowerStatusWidgetIsp0 : public PowerStatusView
{
    Q_OBJECT
public:
    explicit PowerStatusWidgetIsp0(QWidget *parent = nullptr);
    void setStatus(PowerStatusIsp0 *status);
    PowerStatusIsp0 *status() const;

private:
    QPointer<PowerStatusIsp0> m_status;
};

// Power status of edition isp1 panels.
class PowerStatusWidgetIsp1 : public PowerStatusView
{
    Q_OBJECT
public:
    explicit PowerStatusWidgetIsp1(QWidget *parent = nullptr);
    void setStatus(PowerStatusIsp1 *status);
    PowerStatusIsp1 *status() const;

private:
    QPointer<PowerStatusIsp1> m_status;
};

// Power status of edition isp2 panels.
class PowerStatusWidgetIsp2 : public PowerStatusView
{
    Q_OBJECT
public:
    explicit PowerStatusWidgetIsp2(QWidget *parent = nullptr);
    void setStatus(PowerStatusIsp2 *status);
    PowerStatusIsp2 *status() const;

private:
    QPointer<PowerStatusIsp2> m_status;
};
