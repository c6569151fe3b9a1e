/*
 * Drives the Ethernet settings page against a coordinator whose outgoing messages are recorded
 * instead of sent. EthPage binds a settings object to the page and feeds it a record as if the
 * panel had answered; the tests then work the widgets and compare what they show, what the
 * settings object holds and what write messages were recorded. The panel fixture must be created
 * before the page and outlive it, as the settings use its session. Dialogs are modal, so their
 * answers are handed to the ModalAnswerer before the step that opens them.
 */
#include "ethernetsettings.h"
#include "ethernetsettingswidget.h"
#include "gsmpagefixture.h"
#include "recordfields.h"
#include "modalanswerer.h"
#include "usermodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// An Ethernet record as the panel sends it.
s_ExtMemDataEth ethRecord(uint8_t flags, uint16_t channel = ZephrinLinkEthernet)
{
    auto r = zeroed<s_ExtMemDataEth>();
    r.sett.flags = flags;
    r.sett.ZephrinLinkChannel = channel;
    const uint8_t address[4] = {192, 168, 1, 10};
    std::memcpy(&r.sett.ipv4Addr, address, 4);
    const uint8_t mask[4] = {255, 255, 255, 0};
    std::memcpy(&r.sett.ipv4SubMask, mask, 4);
    // The same address as the second row of macDisplay_data, which relies on the two being equal.
    const uint8_t mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    std::memcpy(r.sett.macAddr.b, mac, 6);
    // Sealing comes last, when all the fields have their values.
    records::sealSettings(r);
    return r;
}

// The first four flags are the address mode and fit the mask 0x0F used by the tests. Remote
// management is bit 5 and stays outside that mask.
constexpr uint8_t kDhcpClient = 1u << 0;
constexpr uint8_t kDhcpServer = 1u << 1;
constexpr uint8_t kDhcpv6 = 1u << 2;
constexpr uint8_t kSlaac = 1u << 3;
constexpr uint8_t kRemote = 1u << 5;

struct EthPage
{
    // The page gets its settings before the record arrives, so receiving the record fills the
    // widgets. Dialogs raised by the filling therefore open inside this constructor.
    explicit EthPage(GsmPanelFixture &panel, const s_ExtMemDataEth &record = ethRecord(0))
        : settings(panel.session())
    {
        page.setSettings(&settings);
        emit panel.coordinator.setKestrinType();
        panel.recording.receive(_MenuConfigReadEthSettings, 0, record);
        // Drops what was sent while the page was set up, so the tests count only messages caused
        // by their own steps.
        panel.clear();
    }
    // A wrong widget name ends the run with that name in the message, instead of a crash on a null
    // pointer somewhere later.
    template <class W>
    W *child(const char *name) const
    {
        W *w = page.findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }

    // Declared before the page, so it is destroyed after it and the page's pointer to it stays
    // valid to the end.
    EthernetSettings settings;
    EthernetSettingsWidget page;
};

} // namespace

// The Ethernet page: the address mode from the record's bits, the GPRS rule,
// the checks of a save, the restart question, the MAC display and the
// remote management rule.
class TestEthernetPage : public QObject
{
    Q_OBJECT

private slots:
    void modeFromTheRecord_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("maskEnabled");
        QTest::addColumn<int>("flagsAfter"); // the mode bits the object holds after filling
        // Filling completes the automatic mode: the client bit alone, 0x01, becomes client, DHCPv6
        // and SLAAC together, 0x0D.
        QTest::newRow("DHCP client") << int(kDhcpClient) << "rbUseAutomatically" << false
                                     << int(kDhcpClient | kDhcpv6 | kSlaac);
        // The client bit wins over the server bit, which is dropped from the object: 0x03 becomes
        // 0x0D.
        QTest::newRow("client and server") << int(kDhcpClient | kDhcpServer) << "rbUseAutomatically" << false
                                           << int(kDhcpClient | kDhcpv6 | kSlaac);
        QTest::newRow("server only") << int(kDhcpServer) << "rbUseAsServer" << false << int(kDhcpServer);
        // Any one automatic bit is enough to select the automatic mode, even with the DHCP client
        // bit clear.
        QTest::newRow("SLAAC only") << int(kSlaac) << "rbUseAutomatically" << false
                                    << int(kDhcpClient | kDhcpv6 | kSlaac);
        QTest::newRow("none: manual") << 0 << "rbUseAsManual" << true << 0;
    }
    void modeFromTheRecord()
    {
        QFETCH(int, flags);
        QFETCH(QString, checked);
        QFETCH(bool, maskEnabled);
        QFETCH(int, flagsAfter);
        GsmPanelFixture panel;
        EthPage p(panel, ethRecord(uint8_t(flags)));
        QVERIFY(p.page.findChild<QRadioButton *>(checked)->isChecked());
        QCOMPARE(p.edit("leSubMask")->isEnabled(), maskEnabled);
        QVERIFY(p.edit("leIPV4adr")->isEnabled());
        // The address field stays enabled in every mode and turns read-only outside the manual
        // one, whereas the mask field is disabled.
        QCOMPARE(p.edit("leIPV4adr")->isReadOnly(), !maskEnabled);
        QCOMPARE(int(p.settings.record().sett.flags & 0x0F), flagsAfter);
        QCOMPARE(p.edit("leIPV4adr")->text(), QStringLiteral("192.168.1.10"));
    }

    // "GPRS" cannot serve addresses: the server mode gives way to the
    // automatic one and comes back enabled with the other channels.
    void gprsRule()
    {
        GsmPanelFixture panel;
        EthPage p(panel, ethRecord(kDhcpServer));
        auto *server = p.child<QRadioButton>("rbUseAsServer");
        QVERIFY(server->isChecked() && server->isEnabled());
        // Entry 2 is GPRS. Choosing it has to move the selection off the server button before that
        // button is disabled.
        p.child<QComboBox>("cbNetworkConnectionChannel")->setCurrentIndex(2);
        QVERIFY(p.child<QRadioButton>("rbUseAutomatically")->isChecked());
        QVERIFY(!server->isEnabled());
        QVERIFY(!p.child<QLabel>("lbUseAsServer")->isEnabled());
        p.child<QComboBox>("cbNetworkConnectionChannel")->setCurrentIndex(0);
        QVERIFY(server->isEnabled());
        // Leaving GPRS only makes the server mode available again; the user has to select it anew.
        QVERIFY(p.child<QRadioButton>("rbUseAutomatically")->isChecked());
    }

    // Every address is checked before anything is stored.
    void saveChecksTheAddresses_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label"); // in the warning; empty: saved
        // The bad rows name the field as the warning does. Each breaks one address while the
        // others stay as the record filled them.
        QTest::newRow("unfinished mask") << "leSubMask" << "255.255" << "Subnet mask";
        QTest::newRow("empty octet") << "leGateway" << "10..0.1" << "Default gateway";
        QTest::newRow("trailing dot") << "lePrefDNS" << "192.168.1." << "Preferred DNS server";
        // The part up to the percent sign is a valid address; the zone after it is what makes the
        // check refuse it.
        QTest::newRow("IPv6 zone") << "leLocalIPV6" << "fe80::1%eth0" << "Local IPv6 server";
        QTest::newRow("IPv6 unfinished") << "leAltDNSV6" << "2001:db8:" << "Alternative DNS IPv6";
        QTest::newRow("good IPv4") << "leGateway" << "10.0.0.1" << "";
        QTest::newRow("good IPv6") << "leGlobaIPV6" << "2001:db8::1" << "";
    }
    void saveChecksTheAddresses()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, label);
        GsmPanelFixture panel;
        EthPage p(panel, ethRecord(0));
        QLineEdit *edit = p.page.findChild<QLineEdit *>(input);
        edit->setText(text);
        ModalAnswerer answerer;
        // One prepared answer serves both kinds of row, because either way exactly one dialog
        // opens.
        answerer.answer(QMessageBox::No); // the warning's Ok, or No to the restart
        p.child<QPushButton>("pbSave")->click();
        QCOMPARE(answerer.seenTexts().size(), 1);
        if (label.isEmpty()) {
            // The answer No concerns the restart only: the record has been written all the same.
            QCOMPARE(panel.count(_MenuConfigWriteEthSettings), 1);
            QCOMPARE(answerer.seenTexts().first(),
                     QStringLiteral("A reboot is required to apply the settings. Do you want to reload?"));
            return;
        }
        // A refused address stops the whole save, so the other fields are not written either.
        QCOMPARE(panel.count(_MenuConfigWriteEthSettings), 0);
        QCOMPARE(answerer.seenTexts().first(), QStringLiteral("The data is incorrect in this settings:\n%1\n").arg(label));
        QVERIFY(edit->styleSheet().contains(QLatin1String("pink")));
        // The mark goes away as soon as the text is a valid address, without another save.
        edit->setText(QStringLiteral("0.0.0.0"));
        QVERIFY(edit->styleSheet().contains(QLatin1String("white")));
    }

    // No difference: the record is sent without the restart question. A
    // difference asks, and Yes asks the main window for the restart.
    void restartQuestion()
    {
        GsmPanelFixture panel;
        EthPage p(panel, ethRecord(kDhcpServer));
        QSignalSpy restart(&p.page, &EthernetSettingsWidget::restartRequested);
        QVERIFY(!p.page.checkChanges());
        ModalAnswerer answerer;
        // No answer is prepared here, since an unchanged record must not open a dialog.
        p.child<QPushButton>("pbSave")->click();
        QCOMPARE(panel.count(_MenuConfigWriteEthSettings), 1);
        QVERIFY(answerer.seenTexts().isEmpty());

        answerer.answer(QMessageBox::Yes);
        p.edit("leServerName")->setText(QStringLiteral("panel7"));
        QVERIFY(p.page.checkChanges());
        p.child<QPushButton>("pbSave")->click();
        // Counted over both saves, so the first one must not have asked for a restart.
        QCOMPARE(restart.count(), 1);
        s_ExtMemDataEth sent;
        // The last payload is the second save, the one that carries the new host name.
        QVERIFY(records::readRecord(panel.payloads(_MenuConfigWriteEthSettings).last(), sent, 0));
        QCOMPARE(records::fixedText(sent.sett.hostname), QStringLiteral("panel7"));
        // Saving a changed name must leave the mode and the channel as they came from the panel.
        QCOMPARE(int(sent.sett.flags & 0x0F), int(kDhcpServer));
        QCOMPARE(int(sent.sett.ZephrinLinkChannel), int(ZephrinLinkEthernet));
        QVERIFY(records::trailingCrcOk(sent));
    }

    // A record whose link channel is "none" shows "Auto" and is saved so.
    // The question tells, field by field, what the panel holds and what
    // saving writes, the address mode bits of the mode shown among them.
    void noneChannelReadsAuto_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("lines");
        const QString link = QStringLiteral("Network connection channel: the panel holds None, saving writes Auto");
        // These flags are already the full automatic set, 0x0D, so filling changes nothing in them
        // and the channel is the only difference.
        QTest::newRow("automatic, every bit") << int(kDhcpClient | kDhcpv6 | kSlaac) << QStringList{link};
        QTest::newRow("manual") << 0 << QStringList{link};
        // Filling turns 0x01 into 0x0D, so a second line tells which mode bits saving will add.
        QTest::newRow("automatic, DHCP only")
            << int(kDhcpClient)
            << QStringList{link, QStringLiteral("Address mode flags: the panel holds DHCP, saving writes DHCP + "
                                                "DHCPv6 + SLAAC")};
        // The server bit disappears from the saved side, because the client bit decides the mode.
        QTest::newRow("client and server")
            << int(kDhcpClient | kDhcpServer)
            << QStringList{link, QStringLiteral("Address mode flags: the panel holds DHCP + DHCP server, saving "
                                                "writes DHCP + DHCPv6 + SLAAC")};
    }
    void noneChannelReadsAuto()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, lines);
        GsmPanelFixture panel;
        EthPage p(panel, ethRecord(uint8_t(flags), ZephrinLinkNone));
        // Entry 0 is "Auto"; the list shows it for a record that holds "none".
        QCOMPARE(p.child<QComboBox>("cbNetworkConnectionChannel")->currentIndex(), 0);
        // The page differs from the panel right after filling, before the user has touched
        // anything.
        QVERIFY(p.page.checkChanges());
        QCOMPARE(p.page.changedValues(), lines);
        // Saved without the restart the save offers.
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::No);
        p.page.saveChangedSettings();
        s_ExtMemDataEth sent;
        QVERIFY(records::readRecord(panel.payloads(_MenuConfigWriteEthSettings).last(), sent, 0));
        QCOMPARE(int(sent.sett.ZephrinLinkChannel), int(ZephrinLinkAuto));
        // No new record has come from the panel, so the comparison now has to run against what was
        // just written.
        QVERIFY(!p.page.checkChanges());
        QVERIFY(p.page.changedValues().isEmpty());
    }

    // Address mode bits the page rewrites are no change by themselves.
    void modeBitsAloneAskNothing()
    {
        GsmPanelFixture panel;
        // Filling rewrites 0x03 to 0x0D here. The channel is Ethernet and matches, so the
        // rewritten bits are the only difference, and that one must not count.
        EthPage p(panel, ethRecord(kDhcpClient | kDhcpServer));
        QVERIFY(!p.page.checkChanges());
        QVERIFY(p.page.changedValues().isEmpty());
    }

    void macDisplay_data()
    {
        QTest::addColumn<QByteArray>("factory");
        QTest::addColumn<bool>("changedShown");
        // The changed address is shown only if the record's MAC differs from the factory one.
        QTest::newRow("differs") << QByteArray("a0b0c0d0e0f0") << true;
        QTest::newRow("equals the factory address") << QByteArray("001a2b3c4d5e") << false;
    }
    void macDisplay()
    {
        QFETCH(QByteArray, factory);
        QFETCH(bool, changedShown);
        GsmPanelFixture panel;
        EthPage p(panel);
        // isVisible() is true only when the parents are shown too, so without this the first row
        // would fail.
        p.page.show();
        MacAddr mac{};
        const QByteArray bytes = QByteArray::fromHex(factory);
        // The twelve hex digits of a row give exactly the six bytes copied here.
        std::memcpy(mac.b, bytes.constData(), 6);
        panel.recording.receive(_SendDefaultMacAddress, 0, mac);
        QCOMPARE(p.edit("leDefaultMAC")->text(), EthernetSettings::macText(mac));
        QCOMPARE(p.edit("leChangedMAC")->isVisible(), changedShown);
        // The coordinator takes the factory address from the same message, not only the page.
        QCOMPARE(panel.coordinator.getDefaultMacAddress(), EthernetSettings::macText(mac));
    }

    // Remote management needs the first user's phone number.
    void remoteManagementNeedsAPhone()
    {
        GsmPanelFixture panel;
        auto *users = new UserModel(panel.session(), &panel.coordinator);
        panel.session()->setUserModel(users);
        // A zeroed user has no phone number, which is the case under test.
        s_ExtMemDataUser user = zeroed<s_ExtMemDataUser>();
        records::sealSettings(user);
        panel.recording.receive(_MenuConfigReadUser, 0, user);
        QCOMPARE(users->users().size(), 1);
        panel.coordinator.setUserModel(users);
        ModalAnswerer answerer;
        // Prepared before the page is built, because the record with the remote bit raises the
        // warning while the page is being filled.
        answerer.answer(QMessageBox::Ok);
        EthPage p(panel, ethRecord(kDhcpClient | kRemote));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QVERIFY(!p.child<QCheckBox>("cbRemoteManag")->isChecked());
        // Only the box is cleared; the settings object still holds the panel's flag. The two now
        // disagree, which is why the page reports a change.
        QVERIFY(p.settings.useRemoteManag());
        QVERIFY(p.page.checkChanges());
    }

    // In viewing mode Save and Reset stay off.
    void viewingMode()
    {
        GsmPanelFixture panel;
        // Set before the page is created, so the record is filled in with viewing mode already on.
        panel.session()->setViewingMode(true);
        EthPage p(panel);
        // The page as a whole stays enabled; just the buttons that would alter something are off.
        QVERIFY(p.page.isEnabled());
        QVERIFY(!p.child<QPushButton>("pbSave")->isEnabled());
        QVERIFY(!p.child<QPushButton>("pbReset")->isEnabled());
    }
};

// The tests create widgets, which need the application object that this main function sets up
// before running them.
QTEST_MAIN(TestEthernetPage)
#include "tst_ethernetpage.moc"
