// The protocol reads the panel's edition and software version from the
// coordinator's KestrinCompatProxy at the moment a record arrives.

#include "kestrincompatproxy.h"
#include "protocoltesthelpers.h"
#include "testmain.h"

#include <QTest>

class TestProtocolProxy : public QObject
{
    Q_OBJECT
private slots:
    void layoutFollowsTheProxy();
};

void TestProtocolProxy::layoutFollowsTheProxy()
{
    ProtocolHarness h;
    KestrinCompatProxy proxy;
    h.protocol.setCompatProxy(&proxy);
    QCOMPARE(h.protocol.panelLayout().edition, int(PanelLayout::NoEdition));
    QCOMPARE(h.protocol.panelLayout().softVersion, 0);

    const QByteArray supply48 = pattern(48);
    const QByteArray supply92 = pattern(92);
    h.receive(message(_MenuDataReadStatusAdcSupplChrg, 0, supply92));
    QVERIFY(h.recorder.emissions.isEmpty()); // edition not known yet

    // A connected panel is handled as isp0 whatever its edition byte says.
    proxy.setFirmwareVersion(2, 5, 258, 0x0101);
    h.receive(message(_MenuDataReadStatusAdcSupplChrg, 0, supply48));
    h.receive(message(_MenuDataReadGSMData, 0, supply48));
    QCOMPARE(describe(h.recorder.emissions), describe(QList<Emission>{Emission{"supplyStatusIsp0", {supply48}},
                                                                       Emission{"gsmStatusOld", {supply48}}}));

    h.clear();
    proxy.setType(LTE, 0, 0, 0x0200);
    h.receive(message(_MenuDataReadStatusAdcSupplChrg, 0, supply92));
    h.receive(message(_MenuDataReadGSMData, 0, supply48));
    QCOMPARE(h.recorder.emissions.size(), 2);
    QCOMPARE(h.recorder.emissions.at(0).name, QByteArray("supplyStatusIsp2"));
    QCOMPARE(h.recorder.emissions.at(1).name, QByteArray("gsmStatus"));

    h.protocol.setCompatProxy<KestrinCompatProxy>(nullptr);
    QCOMPARE(h.protocol.panelLayout().edition, int(PanelLayout::NoEdition));
}

MORVANE_TEST_GUILESS_MAIN(TestProtocolProxy)
#include "tst_protocolproxy.moc"
