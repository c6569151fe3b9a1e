#pragma once

#include "gsmrecords.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The window in which the installer answers the panel's SIM card questions:
// a PIN or PUK accepted, a PIN changed, a wrong PIN with attempts left, a
// blocked card (PUK and a new PIN), or a new PIN asked for by the GSM page.
// Each send builds one SIM control command (operation 212) and closes the
// window; the panel's answer comes back through setStatus. The code inputs
// are wiped whenever the window closes, and the copy of a new PIN kept until
// the panel confirms it is wiped then.
class SimPinDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SimPinDialog(QWidget *parent = nullptr);
    ~SimPinDialog() override;

    // Prepares the window for a panel answer (or for event 18, the page's
    // request of a PIN change); true when the window is to be shown.
    bool setStatus(const s_SimcardStatus &status);

    int simNumber() const { return m_simNumber; }

    // Pages of the stacked widget.
    enum Page
    {
        PageSuccess = 0,
        PageInputPIN = 1,
        PageNewPIN = 2,
        PagePUK = 3,
    };

public slots:
    void sendNewPinCode();
    void sendPukCode();
    void sendChangePinCode();

signals:
    // The panel confirmed a new PIN for SIM card `sim` (0 or 1): the settings
    // record is to hold it.
    void saveNewPinCode(int sim, const QString &pin);

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void send(e_SimcardControlCommand command, const QString &pin, const QString &puk);
    void wipeInputs();
    void forgetPendingPin();

    int m_simNumber = 0;
    // A PIN sent to the panel and not confirmed yet, with its card.
    QString m_pendingPin;
    int m_pendingSim = -1;

    QLabel *lblSimCard;
    QStackedWidget *stackedWidget;
    QLabel *lblPinChangeSuccess;
    QPushButton *pbOk;
    QLabel *lblPinTriesLeft;
    QLineEdit *lePinCode;
    QPushButton *pbSendPin;
    QLineEdit *leNewPinCodeSet;
    QLineEdit *leNewPinCodeRepeat;
    QPushButton *pbSetNewPin;
    QLabel *lblPukTriesLeft;
    QLineEdit *lePukCode;
    QLineEdit *leNewPinCode;
    QPushButton *pbSendPuk;
};
