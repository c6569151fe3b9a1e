// The protocol over the real HID link and a simulated panel.

#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "protocoltesthelpers.h"
#include "testmain.h"

#include <QTest>

class TestLink : public QObject
{
    Q_OBJECT
private slots:
    void init() { HidDouble::reset(); }
    void cleanup() { HidDouble::reset(); }
    void requestsReachThePanelAndRepliesComeBack();
    void stopUpdateGoesThroughTheInterface();
    void withoutAPanelRequestsAreDropped();
};

void TestLink::requestsReachThePanelAndRepliesComeBack()
{
    LogCapture log;
    auto panel = SimulatedPanel::plugIn(QStringLiteral("A1"));
    const QByteArray answer = message(_MenuDataReadDateAndTimeUTC, 0, QByteArray::fromHex("0315240456341200"));
    std::weak_ptr<SimulatedPanel> weak = panel;
    panel->onMessage([weak, answer](const QByteArray &m) {
        if (m == QByteArray::fromHex("100000"))
            if (auto p = weak.lock())
                p->sendUnsolicited(answer);
    });

    HIDInterface hid(nullptr, fastTiming());
    Protocol protocol(&hid);
    QCOMPARE(protocol.interface(), &hid);
    SignalRecorder recorder(&protocol);
    hid.finder()->scan();
    hid.toListening();
    QTRY_VERIFY(hid.isOpen());

    protocol.readDateTime();
    QTRY_COMPARE(recorder.emissions.size(), 1);
    QCOMPARE(describe(recorder.emissions.first()),
             describe(Emission{"dateTimeData", {QByteArray::fromHex("03152404"), QByteArray::fromHex("56341200")}}));
    QCOMPARE(panel->receivedMessages(), QList<QByteArray>{QByteArray::fromHex("100000")});

    // Messages the panel sends unasked arrive the same way.
    panel->sendUnsolicited(message(_MenuConfigDelRFSensor, 12));
    QTRY_COMPARE(recorder.emissions.size(), 2);
    QCOMPARE(describe(recorder.emissions.last()), QStringLiteral("sensorDelete(12)"));
}

void TestLink::stopUpdateGoesThroughTheInterface()
{
    LogCapture log;
    auto panel = SimulatedPanel::plugIn(QStringLiteral("B2"));
    HIDInterface hid(nullptr, fastTiming());
    Protocol protocol(&hid);
    hid.finder()->scan();
    hid.toListening();
    QTRY_VERIFY(hid.isOpen());

    protocol.stopSensorUpdate();
    QVERIFY(panel->waitForMessages(1));
    QCOMPARE(panel->receivedMessages(), QList<QByteArray>{QByteArray::fromHex("c10000")});
    QVERIFY(hid.isOpen());
}

void TestLink::withoutAPanelRequestsAreDropped()
{
    LogCapture log;
    HIDInterface hid(nullptr, fastTiming());
    Protocol protocol(&hid);
    protocol.readAllSettings();
    protocol.stopSensorUpdate();
    QVERIFY(!hid.isOpen());
}

MORVANE_TEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
