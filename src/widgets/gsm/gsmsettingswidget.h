#pragma once

#include "basesettingswidget.h"
#include "gsmrecords.h"

#include <QPointer>
#include <QValidator>

class GSMSettings;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class SimPinDialog;

// Access point names as the panel takes them: Latin letters, digits, dots and
// hyphens, at most 50, neither starting nor ending with a dot or a hyphen, no
// two of them in a row.
class SimAPNValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &text, int &pos) const override;
};

// The GSM settings page: the module, GPRS, reserve SIM card, USSD forwarding,
// event transmission, the balance threshold and per SIM card its PIN, USSD
// balance request, access point, user name and password; the PIN protection
// and PIN change of the SIM card in use. Save is enabled only while every
// input of the enabled SIM cards holds a value that can be saved (a PIN is
// empty or 4 to 8 digits, an access point name is complete) and the user
// may write; blockChanges keeps the user on the page while one does not.
// A PIN the panel confirms through the PIN window is stored in the settings
// at once. No PIN or password reaches the log.
class GSMSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit GSMSettingsWidget(QWidget *parent = nullptr);
    ~GSMSettingsWidget() override;

    void setSettings(GSMSettings *settings);
    GSMSettings *settings() const;
    SimPinDialog *pinDialog() const { return simPinDialog; }

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;
    // True while the user may write and an input of an enabled SIM card
    // holds a value that cannot be saved.
    bool blockChanges() override;

public slots:
    void saveSettings();
    void settingsUpdated();
    void simPinStatusUpdated(const s_SimcardStatus &status);
    void gsmStatusUpdated(const GSMStatus_t &status);
    void gsmStatusOldUpdated(const GSMStatusOld_t &status);
    void simCardUpdated(int card, const s_GSMSimCard &record);
    void onEnableToggled();
    void changeSimPin(int sim);
    void togglePinCode(int sim, bool on);
    void connected();
    void disconnected();
    void settingsReset();
    // Stores a PIN the panel confirmed for a SIM card and saves the settings.
    void saveNewPinCode(int sim, const QString &pin);

private:
    struct SimInputs
    {
        QGroupBox *group = nullptr;
        QLineEdit *pin = nullptr;
        QPushButton *togglePin = nullptr;
        QPushButton *changePin = nullptr;
        QLineEdit *ussd = nullptr;
        QLineEdit *apn = nullptr;
        QLineEdit *username = nullptr;
        QLineEdit *password = nullptr;
        // The card's PIN protection as the panel last reported it.
        bool pinLocked = false;
    };

    void buildForm();
    QGroupBox *buildSim(SimInputs &sim, int number);
    void setAccessibleNames();
    void updateSaveButton();
    bool inputsValid() const;
    bool simInputsValid(const SimInputs &sim) const;
    static bool pinValid(const QString &pin);
    void showPinButtons(int activeSim, bool changeNeedsLock);
    void setPinLocked(int sim, bool locked);
    static bool mayWrite();

    QPointer<GSMSettings> m_gsmSettings;
    GSMStatusOld_t m_gsmStatusOld{};
    // In viewing mode Save waits for the user's first edit.
    bool m_editedInViewing = false;
    SimPinDialog *simPinDialog = nullptr;

    QWidget *gbMainSettings = nullptr;
    QCheckBox *cbEnableGSM = nullptr;
    QCheckBox *cbEnableGPRS = nullptr;
    QCheckBox *cbEnableReserve = nullptr;
    QCheckBox *cbRedirectUssd = nullptr;
    QCheckBox *cbTransmit = nullptr;
    QSpinBox *sbBalanceNotificationThreshold = nullptr;
    SimInputs m_sim[2];
    QPushButton *pbSave = nullptr;
    QPushButton *pbReset = nullptr;
};
