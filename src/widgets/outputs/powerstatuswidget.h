#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class PowerStatusIsp0;
class PowerStatusIsp1;
class PowerStatusIsp2;
class QLabel;

// What the power status widgets of the three hardware editions share: the
// caption and the panel's temperature, redrawn on every status record of the
// bound status object.
class PowerStatusView : public QWidget
{
    Q_OBJECT
public:
    explicit PowerStatusView(QWidget *parent = nullptr);

    // "%1 °C" with one decimal; empty for a value that is not a number.
    static QString temperatureText(float celsius);

protected:
    // Shows the temperature that reader returns now and after every
    // statusUpdated of status; a null status empties the row.
    template <class S>
    void bind(QPointer<S> &bound, S *status)
    {
        if (bound)
            disconnect(bound, nullptr, this, nullptr);
        bound = status;
        if (status)
            connect(status, &S::statusUpdated, this, [this, status] { showTemperature(status->temperature()); });
        if (status)
            showTemperature(status->temperature());
        else
            clearValues();
    }

private:
    void showTemperature(float celsius);
    void clearValues();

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
