#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

class PowerStatusIsp0;
class PowerStatusIsp1;
class PowerStatusIsp2;
class QDateTime;
class QGridLayout;
class QGroupBox;
struct s_DeviceStatus;

// What the power status pages of the three hardware editions share: the
// number formats, the battery state and level, the main power source and the
// panel's temperature, and the read-only form they are shown in. A page
// redraws on every statusUpdated of its bound status object; until the first
// one it shows the texts of its form. While a file is viewed the values are
// empty.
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
    // The text of a state of the supply ("Unknown external power state" for
    // 0 and codes above 23).
    static QString stateText(int state);
    // "dd.MM.yyyy   hh:mm:ss"; "---" for a null or invalid date-time.
    static QString syncText(const QDateTime &dateTime);

public slots:
    // Empties the values while a file is viewed; does nothing otherwise.
    void onConnected();

protected:
    // A group of the form, named objectName, with a grid of rows.
    QGroupBox *addGroup(QGridLayout *page, const QString &title, const char *objectName, int row, int column,
                        int rowSpan = 1, int columnSpan = 1);
    static QGridLayout *rowsOf(QGroupBox *group);
    // A caption (8 points, normal weight; none for an empty text) in column
    // 2 * pair and a bold value label with its text of the form beside it,
    // spanning `span` columns.
    QLabel *addValue(QGroupBox *group, int row, int pair, const QString &caption, const char *objectName,
                     const QString &formText, int span = 1);
    // Labels emptying leaves alone, and labels it sets to "Unknown".
    void keepWhenEmptied(QLabel *label) { m_kept.append(label); }
    void unknownWhenEmptied(QLabel *label) { m_unknown.append(label); }
    bool viewing() const;
    // The panel's time zone (seconds from UTC) of the device settings; 0
    // without them.
    static int panelTzOffset();

    // The values every edition shows, from a status object.
    template <class S>
    void showCommon(const S &status)
    {
        lblBatteryStatus->setText(stateText(status.battery().status()));
        lblBatteryChargeLevel->setText(QStringLiteral("%1%").arg(status.battery().chargeLevel()));
        lblMainPowerSource->setText(mainPowerSourceText(status.mainPowerSource_s(), status.supplyVoltage()));
        lblTemperature->setText(temperatureText(status.temperature()));
    }
    void showState(QLabel *state, QLabel *voltage, int code, float volts);

    QLabel *lblBatteryStatus = nullptr;
    QLabel *lblBatteryChargeLevel = nullptr;
    QLabel *lblMainPowerSource = nullptr;
    QLabel *lblTemperature = nullptr;

private:
    QList<QLabel *> m_values;
    QList<QLabel *> m_kept;
    QList<QLabel *> m_unknown;
};

// Power status of edition isp0 panels, with the panel's device status (case,
// last time synchronisation, cloud server, Ethernet link) and serial number.
class PowerStatusWidgetIsp0 : public PowerStatusView
{
    Q_OBJECT
public:
    explicit PowerStatusWidgetIsp0(QWidget *parent = nullptr);
    // Binds the status object (not owned); the page redraws on its
    // statusUpdated from now on.
    void setStatus(PowerStatusIsp0 *status);
    PowerStatusIsp0 *status() const;

public slots:
    void statusUpdated();
    // A device status record of the panel.
    void deviceStatusReceived(const s_DeviceStatus &status);
    // The serial number from the low three bytes of the panel's default MAC
    // address.
    void showSerialNumber(int mac);

private:
    void followDeviceStatus();

    QPointer<PowerStatusIsp0> m_status;
    QLabel *lblBatteryCurrent;
    QLabel *lblBatteryInternalResistance;
    QLabel *lblBatteryVoltage;
    QLabel *lblGridStatus;
    QLabel *lblGridVoltage;
    QLabel *lblPowerStatus;
    QLabel *lblPowerVoltage;
    QLabel *lblCaseValue;
    QLabel *lblTimeSync;
    QLabel *lblCloudServerStatus;
    QLabel *lblEthernetConnectionStatus;
    QLabel *lblSerialNumber;
};

// Power status of edition isp2 panels (edition 1): two-cell battery,
// external battery and external supply.
class PowerStatusWidgetIsp1 : public PowerStatusView
{
    Q_OBJECT
public:
    explicit PowerStatusWidgetIsp1(QWidget *parent = nullptr);
    void setStatus(PowerStatusIsp1 *status);
    PowerStatusIsp1 *status() const;

public slots:
    void statusUpdated();

private:
    QPointer<PowerStatusIsp1> m_status;
    QLabel *lblBatteryUnbalance;
    QLabel *lblBatteryInternalResistance;
    QLabel *lblBatteryCurrent;
    QLabel *lblBatteryVoltage;
    QLabel *lblExternalBatteryStatus;
    QLabel *lblExternalBatteryVoltage;
    QLabel *lblExternalPowerStatus;
    QLabel *lblExternalPowerVoltage;
    QLabel *lblTimeSync;
};

// Power status of LTE panels (edition 2): the two cells of the battery and
// the external supply.
class PowerStatusWidgetIsp2 : public PowerStatusView
{
    Q_OBJECT
public:
    explicit PowerStatusWidgetIsp2(QWidget *parent = nullptr);
    void setStatus(PowerStatusIsp2 *status);
    PowerStatusIsp2 *status() const;

public slots:
    void statusUpdated();

private:
    QPointer<PowerStatusIsp2> m_status;
    QLabel *lblBatteryUnbalance;
    QLabel *lblHighBatteryInternalResistance;
    QLabel *lblHighBatteryChargeLvl;
    QLabel *lblHighBatteryVoltage;
    QLabel *lblLowBatteryInternalResistance;
    QLabel *lblLowBatteryChargeLvl;
    QLabel *lblLowBatteryVoltage;
    QLabel *lblPowerStatus;
    QLabel *lblPowerVoltage;
    QLabel *lblTimeSync;
};
