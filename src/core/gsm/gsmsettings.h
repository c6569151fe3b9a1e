#pragma once

#include "storable.h"

#include <QObject>
#include <QString>
#include <QStringList>

class PanelSession;

// Stores a text in a panel text field of `limit` bytes: its UTF-8 form and one
// zero byte, copied to the start of the field, when they fit; otherwise the
// field is left untouched and the result is false (a text is never cut). The
// bytes behind the copied zero byte keep what they held.
bool stringToArray(const QString &text, unsigned char *field, int limit);

// The panel's GSM module and SIM card settings: the record the panel sends
// under operation 46, written back with operation 120; section "GSM" of
// configuration files. The record holds SIM PINs and access point passwords:
// none of its texts is ever written to the log.
class GSMSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit GSMSettings(PanelSession *session, QObject *parent = nullptr);

    void sendToDevice() override;
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QString name() const override;

    // Asks the panel to restore its GSM defaults; the record is kept.
    void resetSettings();

    const s_ExtMemDataGSM &record() const { return m_settings; }

    bool enabled() const;
    void enable(bool on);
    bool gprsEnabled() const;
    void enableGRPS(bool on);
    bool useReserveSim() const;
    void setUseReserveSim(bool on);
    bool redirectUssd() const;
    void setRedirectUssd(bool on);
    bool enableTransmit() const;
    void setEnableTransmit(bool on);
    short balanceNotificationThreshold() const { return m_settings.sett.BalanceBelow; }
    void setBalanceNotificationThreshold(short value) { m_settings.sett.BalanceBelow = value; }

    // Texts of the SIM cards; a setter refuses a text that does not fit its
    // field (APN, user name, password: 50 bytes; USSD request: 31; PIN: 9).
    QString sim1Apn() const;
    bool setSim1Apn(QString text);
    QString sim1Username() const;
    bool setSim1Username(QString text);
    QString sim1Password() const;
    bool setSim1Password(QString text);
    QString sim1UssdBalanceRequest() const;
    bool setSim1UssdBalanceRequest(QString text);
    QString sim1Pin() const;
    bool setSim1Pin(QString text);
    QString sim2Apn() const;
    bool setSim2Apn(QString text);
    QString sim2Username() const;
    bool setSim2Username(QString text);
    QString sim2Password() const;
    bool setSim2Password(QString text);
    QString sim2UssdBalanceRequest() const;
    bool setSim2UssdBalanceRequest(QString text);
    QString sim2Pin() const;
    bool setSim2Pin(QString text);

    // A PIN the panel has confirmed for SIM card `sim` (0 or 1) after a
    // change or an unblocking: stored in the record and saved at once (to
    // the panel, or to the viewed file), so that the panel never enters the
    // old PIN again. False for a PIN that does not fit or a wrong card.
    bool storeConfirmedPin(int sim, const QString &pin);

public slots:
    void settings(const s_ExtMemDataGSM &s);

signals:
    void settingsUpdated();
    // The panel's answer to a SIM control command, passed on unchanged.
    void simPinStatusUpdated(const s_SimcardStatus &status);
    // Texts of a configuration file section too long for their fields, by
    // name ("SIM 1 Password"); their fields kept their texts.
    void textsRefused(const QStringList &fields);

private:
    PanelSession *m_session;
    s_ExtMemDataGSM m_settings;
};
