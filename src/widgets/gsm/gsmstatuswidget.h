#pragma once

#include "gsmrecords.h"

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class SendSMSDialog;
class TimerSource;

// Texts of the GSM status: GPRS and network registration and the radio mode
// (a value of 6 or more reads as the last row, "Unknown").
QString gprsStatus(uint8_t state);
QString networkStatus(uint8_t state);
QString networkMode(uint8_t mode);
// The icon of a signal level in dBm (-128: no signal).
QString setSignalLevel(int8_t level);

// The GSM status panel on the Status tab: power, active SIM card and IMEI of
// the panel's GSM module and per SIM card operator, balance, network, GPRS
// and signal. It requests a card's balance, makes the other card the active
// one, copies the IMEI and opens the test SMS window, which is offered only
// while the module is on and the user may write. A test SMS is reported as
// sent as soon as it is handed to the panel, which does not answer it.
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

    // The test SMS window opened last, while it is open.
    SendSMSDialog *testSmsDialog() const;

public slots:
    void onConnect();
    void onDisconnect();
    void sendRequest();
    void gsmStatus(const GSMStatus_t &status);
    void gsmStatusOld(const GSMStatusOld_t &status);
    void updateSimCard(int card, const s_GSMSimCard &record);
    void updateSimCardOld(int card, const s_GSMSimCardOld &record);
    void showTestSMSDialog();
    void setActiveSim(int sim);

private:
    struct SimLabels
    {
        QGroupBox *group = nullptr;
        QLabel *operatorName = nullptr;
        QLabel *balanceTitle = nullptr;
        QLabel *balance = nullptr;
        QLabel *network = nullptr;
        QLabel *gprs = nullptr;
        QLabel *signal = nullptr;
        QLabel *level = nullptr;
        QPushButton *requestBalance = nullptr;
        QPushButton *setActive = nullptr;
    };

    QGroupBox *buildSim(SimLabels &sim, int number);
    void connectProtocol(bool on);
    void showSignal(SimLabels &sim, int8_t level);
    void showCard(SimLabels &sim, const QString &operatorName, const QString &balance, e_balanceType type);
    static bool viewing();

    TimerSource *m_timers;
    QGroupBox *gbModule;
    QLabel *lblPower;
    QLabel *lblActive;
    QLabel *lblIMEITitle;
    QLabel *lblIMEI;
    QPushButton *pbCopyIMEI;
    QPushButton *pbTestSMS;
    SimLabels m_sim[2];
    QPointer<QWidget> m_smsDialog;
};
