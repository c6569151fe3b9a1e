#pragma once

#include "storable.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class PanelSession;

// The panel's network settings: the record the panel sends under operation 61,
// written back with operation 126; section "Ethernet" of configuration files.
// The object also keeps the panel's factory MAC address (operation 85) and the
// address mode chosen on the page. The Wi-Fi password is never logged and
// never written to a configuration file.
class EthernetSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // The address mode chosen on the page; kept in the object only.
    enum RbStatusEnum : int
    {
        UseAutomatically = 0,
        UseAsServer = 1,
        UseAsManual = 2,
    };
    Q_ENUM(RbStatusEnum)

    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit EthernetSettings(PanelSession *session, QObject *parent = nullptr);

    void sendToDevice() override;
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QString name() const override;

    // Asks the panel to restore its Ethernet defaults; the record is kept.
    void resetSettings();

    const s_ExtMemDataEth &record() const { return m_settings; }

    // MAC addresses as text: six two-digit lower-case hexadecimal numbers
    // joined by colons.
    static QString macText(const MacAddr &mac);

    // The MAC text the record takes: six values of one or more hexadecimal
    // digits (either case) separated by colons, the whole text; a value wider
    // than a byte keeps its low byte. Nothing for any other text.
    static std::optional<MacAddr> parseColonMac(const QString &text);

    QString getMACadrress() const;
    // Stores the MAC address of a MAC text (parseColonMac) in the record. An
    // empty text changes nothing and gives true; any other text that is not
    // a MAC address stores 00:00:00:00:00:00 and gives false.
    bool setMACadr(const QString &text);
    QString getDefaultMACadr() const;
    // Bytes 3, 4 and 5 of the factory MAC address as one number (byte 3 the
    // most significant).
    int getLast3BytesDefaultMACadr() const;

    // IPv4 texts: dotted decimal; a text that is not an IPv4 address stores
    // 0, which reads "0.0.0.0".
    static std::pair<unsigned int, bool> IPv4ToInt(const QString &text);
    static QString ipv4Text(Ipv4Addr stored);
    QString getIPV4adr() const;
    void setIPV4adr(const QString &text);
    QString getSubMask() const;
    void setSubMask(const QString &text);
    QString getGateWay() const;
    void setGateWay(const QString &text);
    QString getPrefDNS() const;
    void setPrefDNS(const QString &text);
    QString getAltDNS() const;
    void setAltDNS(const QString &text);

    // IPv6 texts: the compressed form (the first longest run of two or more
    // zero groups as "::", lower-case, no dotted IPv4 tail). A setter takes an
    // empty text as no address (all zero); a text that does not parse is
    // refused: the field keeps its address, a warning is logged and the
    // result is false. convert(QString) gives all zero for such a text.
    static QString convert(const Ipv6Addr *address);
    static Ipv6Addr convert(const QString &text);
    // The groups of an IPv6 text in record order; nothing for a text that is
    // not an address. `partial` receives what was read up to an error.
    static std::optional<Ipv6Addr> parseIpv6(const QString &text, Ipv6Addr *partial = nullptr);
    QString getLocalIPV6() const;
    bool setLocalIPV6(const QString &text);
    QString getGlobaIPV6() const;
    bool setGlobaIPV6(const QString &text);
    QString getDefRoutIPV6() const;
    QString getPrefDNSV6() const;
    bool setPrefDNSV6(const QString &text);
    QString getAltDNSV6() const;
    bool setAltDNSV6(const QString &text);

    // Texts of 32 (host name, Wi-Fi name) and 64 bytes (Wi-Fi password),
    // zero-filled, cut after the field's width.
    QString getServerName() const;
    void setServerName(const QString &text);
    QString getWiFiSSID() const;
    void setWiFiSSID(const QString &text);
    QString getWiFiPass() const;
    void setWiFiPass(const QString &text);

    bool useAutoDHCP() const;
    void setUseAutoDHCP(bool on);
    bool useAsServer() const;
    void setUseAsServer(bool on);
    bool useAutoDHCPv6() const;
    void setUseAutoDHCPv6(bool on);
    bool useAutoSLAACv6() const;
    void setUseAutoSLAACv6(bool on);
    bool useConnectHTTP() const;
    void setUseConnectHTTP(bool on);
    bool useRemoteManag() const;
    void setUseRemoteManag(bool on);
    bool useDataSavingMode() const;
    void setUseDataSavingMode(bool on);
    e_ZephrinLinkChannel zephrinLinkChannel() const;
    void setZephrinLinkChannel(e_ZephrinLinkChannel channel);
    RbStatusEnum RBStatus() const { return mRadioButtonStatus; }
    void setRBStatus(RbStatusEnum status) { mRadioButtonStatus = status; }
    // The flags byte as the panel holds it: as last received, read from a
    // configuration file or written. The page rewrites the address mode bits
    // of the object when it shows them; this keeps the ones they replaced.
    uint8_t heldFlags() const { return m_heldFlags; }

public slots:
    void settings(const s_ExtMemDataEth &s);
    void setDefaultMACadr(const MacAddr &address);
    // Asks the panel for the verification code of the remote management
    // service; it arrives as configGetVerifyCode.
    void verifyCodeRequest();

signals:
    void settingsUpdated();
    // The MAC address text of every Ethernet record received from the panel.
    void macAddressUpdated(QString address);
    void defaultMACupdate();
    void configGetVerifyCode(const uint32_t &verifyCode);
    // Texts of a configuration file section that were refused, by key; their
    // fields kept their values.
    void textsRefused(const QStringList &keys);

private:
    bool setIpv6Field(Ipv6Addr &field, const QString &text, const char *what);

    PanelSession *m_session;
    MacAddr mDefaultMacAddr{};
    RbStatusEnum mRadioButtonStatus = UseAutomatically;
    s_ExtMemDataEth m_settings;
    uint8_t m_heldFlags = 0;
};
