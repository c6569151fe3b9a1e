/*
 * Runs HIDInterface against simulated panels and checks which panels it lists, which one is
 * current and which signals it sends, in order. A test plugs panels into HidDouble, builds the
 * interface with make(), calls scan() on its finder and compares the strings collected by
 * SignalLog with the expected sequence. HidDouble keeps its state outside the test object, so
 * init() resets it, and cleanup() destroys the interface before it counts what is still open. A
 * loss is noticed in the background, so its signals are awaited with QTRY_COMPARE and not read at
 * once.
 */
#include "hidconnection.h"
#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "hidtesthelpers.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The interface's signals, in the order they came.
class SignalLog : public QObject
{
public:
    explicit SignalLog(HIDInterface *hid)
    {
        // Passing this as the context object makes the handler run in the log's thread and ends
        // the connection when the log is destroyed. An emission from another thread is queued, so
        // it reaches the list only while the test runs its event loop, as QTRY_COMPARE does.
        connect(hid, &HIDInterface::connected, this, [this] { events << QStringLiteral("connected"); });
        connect(hid, &HIDInterface::disconnected, this, [this] { events << QStringLiteral("disconnected"); });
        connect(hid, &HIDInterface::findAnyDevices, this, [this] { events << QStringLiteral("findAnyDevices"); });
        connect(hid, &HIDInterface::lostDeviceConnect, this,
                [this](const QString &serial) { events << QStringLiteral("lostDeviceConnect:") + serial; });
        // The serials are joined in list order: a list of B2 and A1 is logged as
        // listUpdated:B2,A1, and an empty list as listUpdated: with nothing after the colon.
        connect(hid, &HIDInterface::listUpdated, this, [this](const QList<connect_info> &list) {
            QStringList serials;
            for (const connect_info &i : list)
                serials << i.m_serial;
            events << QStringLiteral("listUpdated:") + serials.join(QLatin1Char(','));
        });
        connect(hid, &HIDInterface::openFailed, this, [this](const QString &serial, const QString &reason) {
            events << QStringLiteral("openFailed:") + serial;
            reasons << reason;
        });
    }
    QStringList events;
    // Gets one entry for each openFailed event, in the same order. Clearing events leaves these
    // entries in place, so after a clear the two lists no longer start at the same point.
    QStringList reasons;
};

class TestInterface : public QObject
{
    Q_OBJECT

    std::unique_ptr<HIDInterface> m_hid;
    // Declared after the interface so that it is destroyed first, while the object it listens to
    // still exists.
    std::unique_ptr<SignalLog> m_signals;

    // Builds a new interface and then its log. Signals sent before the log is connected are not
    // recorded, so a test calls this before its first scan.
    HIDInterface &make(const LinkTiming &timing = fastTiming())
    {
        m_hid = std::make_unique<HIDInterface>(nullptr, timing);
        m_signals = std::make_unique<SignalLog>(m_hid.get());
        return *m_hid;
    }
    QStringList &events() { return m_signals->events; }
    // Serials in the order of the interface's own list. The tests rely on that order: a newly
    // found panel comes last.
    QStringList listed() const
    {
        QStringList serials;
        for (const connect_info &i : m_hid->getDevicesSerial())
            serials << i.m_serial;
        return serials;
    }

    // Panels A1 and B2 found; A1 is current and listening; no event yet.
    HIDInterface &twoPanelsFirstListening(SimulatedPanel::Ptr &a, SimulatedPanel::Ptr &b)
    {
        a = SimulatedPanel::plugIn(QStringLiteral("A1"));
        b = SimulatedPanel::plugIn(QStringLiteral("B2"));
        HIDInterface &hid = make();
        // The scan opens both panels and makes A1, the first one found, current. toListening()
        // then acts on A1 alone; B2 stays merely opened.
        hid.finder()->scan();
        hid.toListening();
        // Drops connected and findAnyDevices, so that the callers compare only what a loss adds.
        events().clear();
        return hid;
    }

private slots:
    void initTestCase() { LogCapture make; }
    // Panels may still be plugged into the double when a test ends; without the reset the next
    // test's scan would find them too.
    void init() { HidDouble::reset(); }
    // Qt Test runs this after each test, failed or not. The interface has to be gone before the
    // counters are read, because a listed panel keeps a handle open. After that no enumeration may
    // be left unfreed, no call may have gone to a closed handle, and no plugged panel may have a
    // handle open.
    void cleanup()
    {
        m_signals.reset();
        m_hid.reset();
        QCOMPARE(HidDouble::stats().liveEnumerations, 0);
        QCOMPARE(HidDouble::stats().callsOnClosedHandles, 0);
        for (const SimulatedPanel::Ptr &p : HidDouble::pluggedPanels())
            QCOMPARE(p->openHandles(), 0);
    }

    void onePanelIsFoundAndOpened()
    {
        auto panel = SimulatedPanel::plugIn(QStringLiteral("1A"));
        LogCapture log;
        HIDInterface &hid = make();
        QVERIFY(!hid.isDeviceFound());
        QVERIFY(!hid.canOpenCurrentDevice());
        hid.finder()->scan();
        QCOMPARE(events(), QStringList{QStringLiteral("connected")});
        QVERIFY(hid.isDeviceFound());
        // The scan leaves the connection in the open state with a handle taken, but isOpen() turns
        // true only after toListening().
        QVERIFY(!hid.isOpen());
        QVERIFY(hid.canOpenCurrentDevice());
        QCOMPARE(hid.currentConnection()->getState(), hid_state::open);
        QCOMPARE(hid.getDevicesSerial().size(), 1);
        QCOMPARE(hid.getDevicesSerial().first().m_text, QStringLiteral("Simulated panel"));
        QCOMPARE(hid.getDevicesSerial().first().m_serial, QStringLiteral("1A"));
        QCOMPARE(panel->openHandles(), 1);
        // The log prints the ids in decimal: 1155 is 0x0483 and 22288 is 0x5710. Each line must
        // come exactly once.
        for (const char *line : {"New device connected: 1A", "VID: 1155  PID: 22288", "Manufacturer: Simulation",
                                 "Product: Simulated panel", "Disable HID device find timer"})
            QVERIFY2(log.count(QString::fromLatin1(line)) == 1, line);

        hid.finder()->scan(); // reported once only
        QCOMPARE(hid.getDevicesSerial().size(), 1);
        // The product id 0x5710 is passed before the vendor id 0x0483. As 1A is known by its
        // serial, the call adds nothing and sends no signal.
        hid.onNewDeviceConnected(deviceInfoOf(panel), 0x5710, 0x0483); // already listed
        QCOMPARE(hid.getDevicesSerial().size(), 1);
        QCOMPARE(events().size(), 1);
        hid.toListening();
        QVERIFY(hid.isOpen());
    }

    // The first panel found becomes current and is announced with connected. The second is listed
    // and opened too, but is announced with findAnyDevices and leaves the current one in place
    // until setDevice() is called.
    void secondPanelAsksForAChoice()
    {
        auto a = SimulatedPanel::plugIn(QStringLiteral("A1"));
        auto b = SimulatedPanel::plugIn(QStringLiteral("B2"), 0x9005);
        HIDInterface &hid = make();
        hid.finder()->scan();
        QCOMPARE(events(), (QStringList{QStringLiteral("connected"), QStringLiteral("findAnyDevices")}));
        QCOMPARE(listed(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
        QCOMPARE(hid.currentConnection()->getSerial(), QStringLiteral("A1"));
        QCOMPARE(b->openHandles(), 1); // opened in the background

        // A serial that is not listed is refused, and A1 stays current.
        QVERIFY(!hid.setDevice(QStringLiteral("C3")));
        QCOMPARE(hid.currentConnection()->getSerial(), QStringLiteral("A1"));

        hid.toListening();
        QVERIFY(hid.setDevice(QStringLiteral("B2")));
        QCOMPARE(hid.currentConnection()->getSerial(), QStringLiteral("B2"));
        QCOMPARE(events().last(), QStringLiteral("connected"));
        // Listening belongs to a connection and not to the interface: A1 was put into it, B2 has
        // only been opened. After a change of panel toListening() has to be called again.
        QVERIFY(!hid.isOpen());
        QCOMPARE(a->openHandles(), 1); // A keeps its state
    }

    void losingTheCurrentPanel()
    {
        SimulatedPanel::Ptr a, b;
        HIDInterface &hid = twoPanelsFirstListening(a, b);
        a->unplug();
        // The order is part of the check: first the list without the lost panel, then the end of
        // the current connection, then the serial of the panel that went.
        QTRY_COMPARE(events(), (QStringList{QStringLiteral("listUpdated:B2"), QStringLiteral("disconnected"),
                                            QStringLiteral("lostDeviceConnect:A1")}));
        QVERIFY(!hid.currentConnection());
        QVERIFY(!hid.isOpen());
        QCOMPARE(a->openHandles(), 0);
        // The finder does not report a serial twice while it remembers it. A lost serial has to be
        // taken out, or the panel would not be found again once it is plugged back in.
        QVERIFY(!hid.finder()->reportedSerials().contains(QStringLiteral("A1")));

        // More than a query: with nothing current, it makes the first listed panel current and
        // sends connected. The two checks below depend on this call.
        QVERIFY(hid.canOpenCurrentDevice()); // the first listed one
        QCOMPARE(hid.currentConnection()->getSerial(), QStringLiteral("B2"));
        QCOMPARE(events().last(), QStringLiteral("connected"));

        a->plugBackIn(); // found again at the next scan
        hid.finder()->scan();
        // A1 comes back at the end of the list, and because B2 is still listed it is announced as
        // a further panel and not with connected.
        QCOMPARE(listed(), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
        QCOMPARE(events().last(), QStringLiteral("findAnyDevices"));
    }

    void losingAnotherPanel()
    {
        SimulatedPanel::Ptr a, b;
        HIDInterface &hid = twoPanelsFirstListening(a, b);
        b->unplug(); // seen by its pinger
        // There is no disconnected here, since the lost panel was not the current one; A1 goes on
        // listening.
        QTRY_COMPARE(events(),
                     (QStringList{QStringLiteral("listUpdated:A1"), QStringLiteral("lostDeviceConnect:B2")}));
        QVERIFY(hid.isOpen());

        a->unplug(); // the last one, and current
        // Two events from B2 and three from A1. Waiting for the count first makes sure that mid(2)
        // holds the whole second sequence.
        QTRY_COMPARE(events().size(), 5);
        QCOMPARE(events().mid(2), (QStringList{QStringLiteral("listUpdated:"), QStringLiteral("disconnected"),
                                               QStringLiteral("lostDeviceConnect:A1")}));
        QVERIFY(!hid.isDeviceFound());
    }

    // Once A1 is gone nothing is current, as B2 does not move up by itself. The loss of B2 then
    // sends disconnected all the same, because the list becomes empty; in losingAnotherPanel() a
    // loss that leaves the current panel in place does not.
    void losingTheLastPanelWhenNoneIsCurrent()
    {
        auto a = SimulatedPanel::plugIn(QStringLiteral("A1"));
        auto b = SimulatedPanel::plugIn(QStringLiteral("B2"));
        HIDInterface &hid = make();
        hid.finder()->scan();
        a->unplug();
        QTRY_COMPARE(events().size(), 5); // connected, findAnyDevices, then the three of A
        QVERIFY(!hid.currentConnection());
        b->unplug();
        QTRY_COMPARE(events().size(), 8);
        QCOMPARE(events().mid(5), (QStringList{QStringLiteral("listUpdated:"), QStringLiteral("disconnected"),
                                               QStringLiteral("lostDeviceConnect:B2")}));
    }

    // A panel whose open fails is not kept as a dead current connection: it
    // is let go with its reason, found again at every scan and opened as soon
    // as it can be.
    // Only the system's refusal of access is one the udev rule mends.
    void accessDeniedReasons_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("denied");
        QTest::newRow("no access to the node")
            << "Failed to open a device with path '/dev/hidraw3': Permission denied" << true;
        QTest::newRow("not permitted") << "Failed to open a device with path '/dev/hidraw3': Operation not permitted"
                                       << true;
        // Begins with the same words as the two refusals above, so only the system's text after
        // the path can tell them apart.
        QTest::newRow("busy") << "Failed to open a device with path '/dev/hidraw3': Device or resource busy" << false;
        QTest::newRow("gone meanwhile") << "Device with requested VID/PID/(SerialNumber) not found" << false;
        QTest::newRow("no reason") << "" << false;
    }
    void accessDeniedReasons()
    {
        QFETCH(QString, reason);
        // QTEST compares the result with the denied column of the current row.
        QTEST(HIDInterface::isAccessDenied(reason), "denied");
    }

    // The two rows fail at different stages. In the first, hid_open gives no handle at all. In the
    // second the panel has been opened before its product string fails, so there is a handle that
    // must be closed again; the check for 0 open handles covers that.
    void aPanelThatDoesNotOpenIsTriedAgain_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("hid_open fails") << 0;
        QTest::newRow("product string unreadable") << 1;
    }
    void aPanelThatDoesNotOpenIsTriedAgain()
    {
        QFETCH(int, failure);
        auto panel = SimulatedPanel::plugIn(QStringLiteral("1A"));
        if (failure == 0)
            panel->setOpenFails(true);
        else
            panel->setProductStringFails(true);
        LogCapture log;
        HIDInterface &hid = make();
        hid.finder()->scan();
        QCOMPARE(events(), QStringList{QStringLiteral("openFailed:1A")});
        QVERIFY(!m_signals->reasons.first().isEmpty());
        QVERIFY(log.containsPart(QStringLiteral("[E]: Cannot open device 1A: ")));
        QVERIFY(log.containsPart(QStringLiteral("[W]: Device 1A not opened")));
        QVERIFY(!hid.isDeviceFound());
        QVERIFY(!hid.currentConnection());
        QVERIFY(!hid.canOpenCurrentDevice());
        // Forgetting the serial is what lets the second scan try the same panel again.
        QVERIFY(!hid.finder()->reportedSerials().contains(QStringLiteral("1A")));
        QCOMPARE(panel->openHandles(), 0);

        hid.finder()->scan(); // tried again
        QCOMPARE(events(), (QStringList{QStringLiteral("openFailed:1A"), QStringLiteral("openFailed:1A")}));

        // Unplugged and plugged in again once the system lets it be opened.
        panel->unplug();
        panel->plugBackIn();
        // Both faults are lifted, whichever row is running. The earlier failures must leave
        // nothing behind: the next scan opens the panel and announces it with a plain connected.
        panel->setOpenFails(false);
        panel->setProductStringFails(false);
        hid.finder()->scan();
        QCOMPARE(events().last(), QStringLiteral("connected"));
        QVERIFY(hid.isDeviceFound());
        QCOMPARE(hid.currentConnection()->getState(), hid_state::open);
        QCOMPARE(panel->openHandles(), 1);
        hid.toListening();
        QVERIFY(hid.isOpen());
    }

    // A second panel that does not open leaves the first one alone: no choice
    // is asked for, nothing is lost.
    void aSecondPanelThatDoesNotOpen()
    {
        auto a = SimulatedPanel::plugIn(QStringLiteral("A1"));
        auto b = SimulatedPanel::plugIn(QStringLiteral("B2"));
        b->setOpenFails(true);
        HIDInterface &hid = make();
        hid.finder()->scan();
        // findAnyDevices is held back until B2 has really been opened, which happens at the second
        // scan.
        QCOMPARE(events(), (QStringList{QStringLiteral("connected"), QStringLiteral("openFailed:B2")}));
        QCOMPARE(listed(), QStringList{QStringLiteral("A1")});
        QCOMPARE(hid.currentConnection()->getSerial(), QStringLiteral("A1"));
        b->setOpenFails(false);
        hid.finder()->scan();
        QCOMPARE(listed(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
        QCOMPARE(events().last(), QStringLiteral("findAnyDevices"));
    }

    // A listed panel that no longer opens when it is chosen goes as a lost
    // one, and is looked for again.
    void aChosenPanelThatDoesNotReopen()
    {
        auto a = SimulatedPanel::plugIn(QStringLiteral("A1"));
        auto b = SimulatedPanel::plugIn(QStringLiteral("B2"));
        HIDInterface &hid = make();
        hid.finder()->scan();
        events().clear();
        // The fault is set after the scan, so B2 is already listed and opened here. It fails only
        // because setDevice() opens the panel again.
        b->setOpenFails(true);
        QVERIFY(!hid.setDevice(QStringLiteral("B2")));
        // The three signals of a loss come first and openFailed last, so the list is already up to
        // date when the failure is announced.
        QCOMPARE(events(), (QStringList{QStringLiteral("listUpdated:A1"), QStringLiteral("disconnected"),
                                        QStringLiteral("lostDeviceConnect:B2"), QStringLiteral("openFailed:B2")}));
        QCOMPARE(listed(), QStringList{QStringLiteral("A1")});
        // A1 is still listed but no longer current. This differs from setDevice() with an unknown
        // serial, which leaves the current panel as it was.
        QVERIFY(!hid.currentConnection());
        QVERIFY(!hid.finder()->reportedSerials().contains(QStringLiteral("B2")));
        QCOMPARE(b->openHandles(), 0);

        // The one left becomes current; when it does not reopen either,
        // nothing is current and nothing is listed.
        a->setOpenFails(true);
        // With nothing current, this picks A1 and opens it again. That fails, so A1 is let go as
        // well and the list ends up empty.
        QVERIFY(!hid.canOpenCurrentDevice());
        QVERIFY(!hid.isDeviceFound());
        QCOMPARE(events().last(), QStringLiteral("openFailed:A1"));
    }

    // A serial is accepted when it holds hexadecimal digits alone and its value fits a signed
    // 64-bit integer. The limit is on the value and not on the length: the row with leading zeros
    // has more than 16 digits but the value 1, while 8000000000000000 has just 16 and is one too
    // large.
    void serialNumbers_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("hasSerial");
        QTest::addColumn<bool>("accepted");
        // Each of the 22 digits is valid in itself; it is the value that makes this row fail.
        QTest::newRow("hex digits") << QStringLiteral("0123456789abcdefABCDEF") << true << false; // too large
        QTest::newRow("upper case") << QStringLiteral("DEADBEEF") << true << true;
        QTest::newRow("lower case") << QStringLiteral("deadbeef") << true << true;
        QTest::newRow("largest") << QStringLiteral("7FFFFFFFFFFFFFFF") << true << true;
        QTest::newRow("leading zeros") << QStringLiteral("00000000000000000000001") << true << true;
        QTest::newRow("one above the largest") << QStringLiteral("8000000000000000") << true << false;
        // This is 2 to the power of 64. Its low 64 bits are zero, so a parser that let the value
        // wrap would take it for 0.
        QTest::newRow("17 digits") << QStringLiteral("10000000000000000") << true << false;
        QTest::newRow("empty") << QString() << true << false;
        QTest::newRow("no serial at all") << QString() << false << false;
        QTest::newRow("letter g") << QStringLiteral("12G4") << true << false;
        // The C function strtoll takes a 0x prefix, a leading blank and a minus sign in base 16.
        // These three rows make sure that the parser is stricter than that.
        QTest::newRow("0x prefix") << QStringLiteral("0x12") << true << false;
        QTest::newRow("blank") << QStringLiteral(" 12") << true << false;
        QTest::newRow("minus") << QStringLiteral("-12") << true << false;
    }
    void serialNumbers()
    {
        QFETCH(QString, serial);
        QFETCH(bool, hasSerial);
        QFETCH(bool, accepted);
        QCOMPARE(HIDDeviceFinder::parseSerial(serial), accepted && hasSerial);

        SimulatedPanel::Identity id;
        id.serial = serial;
        id.hasSerial = hasSerial;
        auto panel = SimulatedPanel::plugIn(id);
        LogCapture log;
        HIDInterface &hid = make();
        hid.finder()->scan();
        hid.finder()->scan();
        QCOMPARE(hid.isDeviceFound(), accepted);
        // A refused panel is not remembered as reported, so the message comes at both scans, twice
        // in all, and the panel is not opened. An accepted one logs no such message.
        QCOMPARE(log.count(QStringLiteral("[E]: Device hang, please reconnect.")), accepted ? 0 : 2);
        QCOMPARE(panel->openHandles(), accepted ? 1 : 0);
    }

    void parsedValue()
    {
        qint64 value = 0;
        // Upper and lower case may be mixed; 1a2B gives 6699.
        QVERIFY(HIDDeviceFinder::parseSerial(QStringLiteral("1a2B"), &value));
        QCOMPARE(value, qint64(0x1A2B));
        QVERIFY(HIDDeviceFinder::parseSerial(QStringLiteral("7fffffffffffffff"), &value));
        QCOMPARE(value, std::numeric_limits<qint64>::max());
    }

    void theFinderThreadFindsPanels()
    {
        LinkTiming timing = fastTiming();
        // This test never calls scan() itself: the finder has to do it in the background, at the
        // short period set here.
        timing.scanPeriodMs = 3;
        auto panel = SimulatedPanel::plugIn(QStringLiteral("C0FFEE"));
        HIDInterface &hid = make(timing);
        QTRY_COMPARE(events(), QStringList{QStringLiteral("connected")});
        hid.toListening();
        panel->unplug();
        // lostDeviceConnect is the last signal of a loss, so once it is here the whole sequence
        // has come and the panel can be plugged in again.
        QTRY_COMPARE(events().last(), QStringLiteral("lostDeviceConnect:C0FFEE"));
        panel->plugBackIn();
        QTRY_COMPARE(events().last(), QStringLiteral("connected"));
        // The strings were copied out of the enumeration before it was freed.
        QCOMPARE(hid.currentConnection()->deviceInfo().manufacturer, QStringLiteral("Simulation"));
        QVERIFY(hid.currentConnection()->deviceInfo().path.startsWith(QStringLiteral("/dev/hidraw-sim")));
    }

    void messagesGoThroughTheCurrentConnection()
    {
        auto panel = SimulatedPanel::plugIn(QStringLiteral("1A"));
        HIDInterface &hid = make();
        MessageSink sink;
        // Set before a panel has been found, so the interface has to keep the receiver and hand it
        // to the connection made later.
        hid.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        hid.send(QByteArray::fromHex("500000")); // no connection yet: dropped
        hid.finder()->scan();
        hid.send(QByteArray::fromHex("500000")); // not active yet: dropped
        hid.toListening();
        QSignalSpy progress(&hid, &HIDInterface::partTransmitted);
        panel->onMessage([panel](const QByteArray &m) { panel->sendUnsolicited(m.left(3) + "ok"); });
        hid.setPayloadSize(59);
        // The 3 header bytes, 1024 bytes of data and 2 bytes of CRC make 1029. At 59 bytes a
        // report that is 17 full reports, 1003 bytes, and an eighteenth with 26, hence the 18 of
        // 18 expected below.
        hid.send(QByteArray(1024, 'g').prepend(QByteArray::fromHex("780000")));
        QTRY_COMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.messages.first(), QByteArray::fromHex("780000") + "ok");
        QCOMPARE(panel->receivedMessages().size(), 1);
        // Byte 4 of a report is its payload count. The 59 shows that the first report written
        // belongs to the long message; one of the two dropped messages would have left a 5 here.
        QCOMPARE(int(quint8(panel->writtenReports().first()[4])), 59);
        QTRY_COMPARE(progress.count(), 1);
        QCOMPARE(progress.first(), (QList<QVariant>{18, 18}));
        QTRY_VERIFY(!hid.isWriterBusy());

        // Neither of these two calls ends listening: the message sent after them still reaches the
        // panel.
        hid.stopUpdating();
        hid.returnRunning();
        // Without this, first() below would still return the 59-byte report of the long message.
        // The short one counts 5, its 3 bytes and the CRC.
        panel->clearRecords();
        hid.send(QByteArray::fromHex("500000"));
        QVERIFY(panel->waitForMessages(1));
        QCOMPARE(int(quint8(panel->writtenReports().first()[4])), 5);
        hid.toLockState();
        QVERIFY(!hid.isOpen());
    }

    // Covers connections in two states, A1 listening and B2 only opened. The interface is
    // destroyed inside the test, while the panels are at hand to be counted; cleanup() then resets
    // two empty pointers, which does nothing.
    void destroyingTheInterfaceClosesEveryPanel()
    {
        auto a = SimulatedPanel::plugIn(QStringLiteral("A1"));
        auto b = SimulatedPanel::plugIn(QStringLiteral("B2"));
        auto broken = SimulatedPanel::plugIn(QStringLiteral("C3"));
        broken->setOpenFails(true);
        HIDInterface &hid = make();
        hid.finder()->scan();
        hid.toListening();
        QCOMPARE(listed().size(), 2); // the one that failed to open was let go
        QCOMPARE(a->openHandles() + b->openHandles() + broken->openHandles(), 2);
        m_signals.reset();
        m_hid.reset();
        QCOMPARE(a->openHandles() + b->openHandles(), 0);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestInterface)
#include "tst_interface.moc"
