#pragma once

#include "gsmrecords.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class TimerSource;

// The GSM status panel on the Status tab: whether the panel's GSM module is
// powered and which SIM card is active, and the test SMS button, which is
// offered only while the module is on and the user may write.
class GSMStatusWidget : public QWidget
{
    Q_OBJECT
public:
    // Delay between the end of loading and the one module status request.
    static constexpr int statusRequestDelayMs = 5000;

    explicit GSMStatusWidget(QWidget *parent = nullptr);

    // The clock of the delayed status request; the system source unless
    // another one is set (tests).
    void setTimerSource(TimerSource *timers);

    // The test SMS button is enabled exactly when enable is true and the
    // module reads "On".
    void setEnableTestSMSButton(bool enable);

public slots:
    void onConnect();
    void onDisconnect();
    void sendRequest();
    void gsmStatus(const GSMStatus_t &status);
    void gsmStatusOld(const GSMStatusOld_t &status);

private:
    void showModuleState(bool powered, int activeSim);

    TimerSource *m_timers;
    QGroupBox *gbModule;
    QLabel *lblPower;
    QLabel *lblActive;
    QPushButton *pbTestSMS;
};
