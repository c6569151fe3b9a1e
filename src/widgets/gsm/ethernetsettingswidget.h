#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class EthernetSettings;
class IpV4Edit;
class IpV6Edit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Ethernet settings page: the factory and the changed MAC address, the
// host name, the network link of the remote management service, remote
// management and data saving, the address mode (automatic, DHCP server,
// manual), the IPv4 and IPv6 addresses and the verification code of the
// remote management service. Saving checks every address first: an IPv4
// address needs four numbers, an IPv6 text must be an address. A change
// asks whether to restart the panel (restartRequested).
class EthernetSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit EthernetSettingsWidget(QWidget *parent = nullptr);
    ~EthernetSettingsWidget() override;

    void setSettings(EthernetSettings *in_pSettings);
    EthernetSettings *settings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;
    QStringList changedValues() override;

    // The link channel shown at index i of the combo box is i + 1.
    static constexpr int mOffsetFromNone = 1;

public slots:
    void onSaveSettings();
    void onRemoteControl(bool checked);
    void updateMAC();
    void onSettingsUpdate();
    void onDefaultMACupdate();
    void onInitWidget();
    void connected();
    void disconnected();
    void onResetSettings();
    void radioButtonClicked();
    void saveRadioButtonSettings();

signals:
    // The user agreed to restart the panel so that saved settings apply.
    void restartRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void enableSettings(bool status);
    void setRBSettingsFromJson();
    void showVerifyCode(uint32_t code);
    static bool mayWrite();
    // The link channel the list shows (a kept one as it came).
    uint8_t shownLinkChannel() const;
    static QString linkChannelName(int channel);
    // The address mode bits set in `flags`, by name ("none" without one).
    static QString modeFlagNames(uint32_t flags);

    QPointer<EthernetSettings> m_pSettings;
    bool needReload = false;

    QLabel *lbMACadrChanged = nullptr;
    QLabel *lbMACadrChangedHint = nullptr;
    QLineEdit *leDefaultMAC = nullptr;
    QLineEdit *leChangedMAC = nullptr;
    QPushButton *pbGetVerifyCode = nullptr;
    QLineEdit *leServerName = nullptr;
    QComboBox *cbNetworkConnectionChannel = nullptr;
    QCheckBox *cbDataSavingMode = nullptr;
    QCheckBox *cbRemoteManag = nullptr;
    QLabel *lbUseAsServer = nullptr;
    QRadioButton *rbUseAutomatically = nullptr;
    QRadioButton *rbUseAsServer = nullptr;
    QRadioButton *rbUseAsManual = nullptr;
    QLabel *lbIPV4adr = nullptr;
    IpV4Edit *leIPV4adr = nullptr;
    QPushButton *pbCopyIPv4 = nullptr;
    IpV4Edit *leSubMask = nullptr;
    IpV4Edit *leGateway = nullptr;
    IpV4Edit *lePrefDNS = nullptr;
    IpV4Edit *leAltDNS = nullptr;
    IpV6Edit *leLocalIPV6 = nullptr;
    IpV6Edit *leGlobaIPV6 = nullptr;
    IpV6Edit *lePrefDNSV6 = nullptr;
    IpV6Edit *leAltDNSV6 = nullptr;
    QGroupBox *gbWiFi = nullptr;
    QLineEdit *leName = nullptr;
    QLineEdit *lePass = nullptr;
    QPushButton *pbSave = nullptr;
    QPushButton *pbReset = nullptr;
    // Labels of the address inputs, by input, for the save check's message.
    QList<QPair<QLineEdit *, QLabel *>> m_addressLabels;
};
