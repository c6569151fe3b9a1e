#pragma once

#include "basesettingswidget.h"
#include "outputrecords.h"

#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class DoubleSpinBoxWithValidator;
class MaskEditWidget;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class Sensor;

// The panel shared by the three regulation pages: feedback sensor, set point,
// hysteresis, inversion, the measured value and the "Time and volume" mask.
class OutputSettingsWidgetGeneral : public QWidget
{
    Q_OBJECT
public:
    // Which devices the feedback list offers.
    enum ComboTypes { WITH_INTERNAL = 0, ONLY_DEVICES = 1, ONLY_RUVAN = 2, ONLY_RUVAN_ISP1 = 3 };
    // The address of the panel's own temperature sensor.
    static constexpr int internalSensor = 255;

    explicit OutputSettingsWidgetGeneral(QWidget *parent = nullptr);

    void updateSensorLists(unsigned short address, ComboTypes kind);
    // Inversion, hysteresis, set point, feedback sensor, feedback value.
    void setHints(const QStringList &hints);
    void setVisibleMask(bool visible);
    void setMask(const u_OutputsMaskExtend &mask);
    u_OutputsMaskExtend getMask() const;
    void setEnabledInputs(bool enabled);
    int currentAddress() const;
    void checkInversion(bool on);
    bool isInversionChecked() const;
    void setHysteresis(double value);
    double getHysteresis() const;
    int intHysteresis() const;
    void setRefValue(double value);
    double getRefValue() const;
    int intRefValue() const;
    void setRange(double minimum, double maximum);
    void setFeedbackValue(double value);
    double getFeedbackValue() const;

    QComboBox *feedbackList() const { return cbFeedbackSensor; }
    QDoubleSpinBox *refBox() const { return sbRefValue; }
    QDoubleSpinBox *hysteresisBox() const { return sbHysteresis; }
    MaskEditWidget *maskEditor() const { return maskWidget; }
    QGroupBox *maskGroup() const { return gbMask; }

signals:
    void feedbackSensorChanged(int address);

private:
    QGroupBox *gbMask;
    MaskEditWidget *maskWidget;
    QCheckBox *cbInversionOut;
    QComboBox *cbFeedbackSensor;
    QDoubleSpinBox *sbRefValue;
    QDoubleSpinBox *sbHysteresis;
    DoubleSpinBoxWithValidator *sbFeedbackValue;
    QList<QWidget *> m_hintLabels;
};

// A regulation page: the output follows a measured temperature, humidity or
// CO level. The three pages differ in the devices offered as feedback sensor,
// the set point range and where the shown values come from.
class OutputRegulationPage : public BaseSettingsWidget
{
    Q_OBJECT
public:
    void setSettings(const s_OutputModeSett &settings);
    s_OutputModeSett settings();
    virtual void refreshValues() = 0;
    void setVisibleMaskGB(bool visible);
    OutputSettingsWidgetGeneral *generalPanel() const { return general; }

public slots:
    void onFeedbackSensorChanged(int address);

protected:
    OutputRegulationPage(const QString &objectName, OutputSettingsWidgetGeneral::ComboTypes kind, double minimum,
                         double maximum, const QStringList &hints, QWidget *parent);
    // Shows the values after a load (steps after the inputs are set).
    virtual void showLoadedValues() = 0;
    // The device named by the current feedback address when it has one of the
    // types given, else null.
    QSharedPointer<Sensor> feedbackDevice(std::initializer_list<int> types) const;
    QSharedPointer<Sensor> deviceAt(int address, std::initializer_list<int> types) const;

    s_OutputModeSett m_settings{};
    OutputSettingsWidgetGeneral *general;

private:
    OutputSettingsWidgetGeneral::ComboTypes m_kind;
    // What the set point and hysteresis boxes showed right after the last
    // load: a value the box had to clamp goes back as loaded unless edited.
    double m_loadedRefShown = 0;
    double m_loadedHystShown = 0;
    bool m_refClamped = false;
    bool m_hystClamped = false;
};

class OutputSettingsWidgetTemperature : public OutputRegulationPage
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetTemperature(QWidget *parent = nullptr);
    void refreshValues() override;

protected:
    void showLoadedValues() override;
};

class OutputSettingsWidgetHumidity : public OutputRegulationPage
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetHumidity(QWidget *parent = nullptr);
    void refreshValues() override;

protected:
    void showLoadedValues() override;
};

class OutputSettingsWidgetCO : public OutputRegulationPage
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetCO(QWidget *parent = nullptr);
    void refreshValues() override;

protected:
    void showLoadedValues() override;
};
