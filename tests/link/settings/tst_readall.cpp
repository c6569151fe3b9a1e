/*
 * Reads records, login and firmware header from a panel whose answers each test chooses, and
 * compares the decoded result with that choice. init() gives every test a fresh panel, an open
 * link and a clock that a test moves with advance(), so a timeout costs no real time. Requests
 * leave through Protocol and HIDInterface; answers return as Protocol signals that fill m_records
 * or counters local to the test. They cross threads on the way, so a test waits with QTRY_COMPARE
 * for what should arrive, while flushLink() lets it state that something has not happened.
 */
#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "hidtesthelpers.h"
#include "kestrincompatproxy.h"
#include "loader.h"
#include "manualtimersource.h"
#include "protocol.h"
#include "scriptedpanel.h"
#include "settingstesthelpers.h"
#include "testmain.h"

#include <QTest>

// Login, firmware header and the read of all settings over the real link
// threads, against a scripted panel of the hidapi double.
class TestReadAll : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedPanel> m_panel;
    std::unique_ptr<HIDInterface> m_hid;
    std::unique_ptr<Protocol> m_protocol;
    std::unique_ptr<ManualTimerSource> m_timers;
    QStringList m_records; // settings records received, "name index", " broken" when zeroed

    template <class R>
    void note(const QString &name, int index, const R &record)
    {
        QString entry = QStringLiteral("%1 %2").arg(name).arg(index);
        // A zeroed record has version 0 and fails the second check whatever its CRC gives; a
        // sealed one carries 0x0101, version 1/1.
        if (!records::trailingCrcOk(record) || records::settingsVersion(record).all != 0x0101)
            entry += QStringLiteral(" broken");
        m_records << entry;
    }
    void trackRecords()
    {
        // Passing this as the context runs each lambda in the test object's thread, so m_records
        // needs no lock even if a signal is emitted elsewhere.
        Protocol *p = m_protocol.get();
        connect(p, &Protocol::beeperData, this, [this](const s_ExtMemDataBeeper &r) { note(QStringLiteral("beeper"), 0, r); });
        connect(p, &Protocol::ledsData, this, [this](const s_ExtMemDataLeds &r) { note(QStringLiteral("leds"), 0, r); });
        connect(p, &Protocol::objectData, this, [this](const s_ExtMemDataObject &r) { note(QStringLiteral("object"), 0, r); });
        connect(p, &Protocol::deviceData, this, [this](const s_ExtMemDataDevice &r) { note(QStringLiteral("device"), 0, r); });
        connect(p, &Protocol::wirelessData, this,
                [this](const s_ExtMemDataWireless &r) { note(QStringLiteral("wireless"), 0, r); });
        connect(p, &Protocol::gsmData, this, [this](const s_ExtMemDataGSM &r) { note(QStringLiteral("gsm"), 0, r); });
        connect(p, &Protocol::ibuttonConfigData, this,
                [this](const s_ExtMemDataIButtonConfig &r) { note(QStringLiteral("ibuttonConfig"), 0, r); });
        connect(p, &Protocol::partitionData, this, [this](unsigned short i, const s_ExtMemDataPartition &r) {
            note(QStringLiteral("partition"), i, r);
        });
        connect(p, &Protocol::userSettings, this,
                [this](unsigned short i, const s_ExtMemDataUser &r) { note(QStringLiteral("user"), i, r); });
    }

    // The link open and listening to the scripted panel.
    void openLink()
    {
        m_hid = std::make_unique<HIDInterface>(nullptr, fastTiming());
        m_hid->finder()->scan();
        m_hid->toListening();
        QVERIFY(m_hid->isOpen());
        m_protocol = std::make_unique<Protocol>(m_hid.get());
        trackRecords();
    }

    // Sends a bare request and waits until the panel has it: everything sent
    // before it has arrived too.
    void flushLink()
    {
        // Counted before sending, because the panel may take the request at once. An earlier flush
        // must not satisfy this wait: with 1 counted before, it waits for 2.
        const int before = m_panel->requestCount(_MenuDataReadDateAndTimeUTC);
        m_protocol->readDateTime();
        QVERIFY(m_panel->waitForRequest(_MenuDataReadDateAndTimeUTC, before + 1));
    }

private slots:
    void initTestCase() { LogCapture make; }
    void init()
    {
        HidDouble::reset();
        m_records.clear();
        m_timers = std::make_unique<ManualTimerSource>();
        m_panel = ScriptedPanel::plugIn(QStringLiteral("0A01"));
        Loader::setRetryQuestion(nullptr);
        openLink();
    }
    void cleanup()
    {
        // A test that stops early can leave its loader running. The loader goes first because it
        // was given the protocol and the timers, which are reset below.
        if (Loader::current())
            delete Loader::current();
        // Objects handed to deleteLater() go now, while the protocol and timers still exist. Only
        // this type of event is delivered; other posted events stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // retryAfterATimeOut() sets a question that refers to its own locals, so it must not
        // outlive the test.
        Loader::setRetryQuestion(nullptr);
        // Users go before what they use: the protocol before its interface, the interface before
        // the panel at the other end.
        m_protocol.reset();
        m_hid.reset();
        m_panel.reset();
        m_timers.reset();
        HidDouble::reset();
    }

    void loginHeaderAndAllSettings()
    {
        m_panel->acceptLogin(3, USER_ACCESS_READ_WRITE);
        m_panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0103, 2, 5, 0x0102));

        QList<QList<int>> logins;
        connect(m_protocol.get(), &Protocol::loginStatus, this,
                [&](LoginStatus_t s, unsigned char user, userAccessType_t access) {
                    logins.append({int(s), int(user), int(access)});
                });
        m_protocol->login(QStringLiteral("installer"), QStringLiteral("secret"));
        QTRY_COMPARE(logins.size(), 1);
        QCOMPARE(logins.first(), (QList<int>{LOGIN_OK, 3, USER_ACCESS_READ_WRITE}));
        const QByteArray login = m_panel->requests().first();
        // Three bytes of operation code and index precede 136 bytes of login data, 139 in all, and
        // the user name starts at byte 3.
        QCOMPARE(login.size(), 3 + 136);
        QCOMPARE(login.mid(3, 9), QByteArray("installer"));

        // The coordinator's use of the header.
        KestrinCompatProxy proxy;
        int headers = 0;
        connect(m_protocol.get(), &Protocol::firmwareVersion, this, [&](unsigned short image, const s_fw_info &info) {
            ++headers;
            QCOMPARE(image, ushort(16));
            proxy.set_fw_info(info);
            proxy.setFirmwareVersion(info.fullHwVer.isp, info.fullHwVer.izm, info.header.hwVer, info.header.swVer);
        });
        m_protocol->readFirmwareVersion(16);
        QTRY_COMPARE(headers, 1);
        QCOMPARE(proxy.currentIsp(), isp0);
        QCOMPARE(proxy.modification(), 5);
        QCOMPARE(proxy.softVersion(), 0x0103);
        QCOMPARE(proxy.firmwareVersion(), 0x0102);
        QCOMPARE(proxy.maxRadioDevices(), 100u);

        // The loader reads everything.
        QList<unsigned int> percents;
        int started = 0, finished = 0, complete = 0;
        connect(m_protocol.get(), &Protocol::settingsReadComplete, this, [&] { ++complete; });
        // Time stands still until advance(), so connections made after this call still catch
        // started() and the first progress().
        Loader *loader = Loader::loadSettings(100, m_protocol.get(), m_timers.get());
        connect(loader, &Loader::started, this, [&] { ++started; });
        connect(loader, &Loader::progress, this, [&](unsigned int p) { percents.append(p); });
        connect(loader, &Loader::finished, this, [&] { ++finished; });
        m_timers->advance(100);
        // Checked without waiting: advance(100) covers the loader's delay of 100 and runs the due
        // timer before it returns.
        QCOMPARE(started, 1);
        QTRY_COMPARE(finished, 1);
        QCOMPARE(complete, 1);
        QCOMPARE(m_panel->requestCount(_MenuConfigReadAllSettings), 1);
        // Ten records make steps of 10 percent. The last record brings 100, and the completion
        // message brings 100 once more.
        QCOMPARE(percents, (QList<unsigned int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
        QCOMPARE(m_records,
                 (QStringList{QStringLiteral("beeper 0"), QStringLiteral("leds 0"), QStringLiteral("object 0"),
                              QStringLiteral("device 0"), QStringLiteral("wireless 0"), QStringLiteral("gsm 0"),
                              QStringLiteral("ibuttonConfig 0"), QStringLiteral("partition 0"),
                              QStringLiteral("partition 1"), QStringLiteral("user 0")}));
        QVERIFY(!Loader::current());
    }

    // The panel stays silent, the user tries again and the second attempt
    // reads everything.
    void retryAfterATimeOut()
    {
        m_panel->setReadAll(ScriptedPanel::ReadAll::Silent);
        int asked = 0;
        // Plays the user who chooses to retry. The panel is switched before true is returned,
        // because the second request may go out at once.
        Loader::setRetryQuestion([&](const QString &, const QString &) {
            ++asked;
            m_panel->setReadAll(ScriptedPanel::ReadAll::Complete);
            return true;
        });
        Loader *loader = Loader::loadSettings(100, m_protocol.get(), m_timers.get());
        int finished = 0, failed = 0;
        connect(loader, &Loader::finished, this, [&] { ++finished; });
        connect(loader, &Loader::failed, this, [&] { ++failed; });
        m_timers->advance(100);
        // The first request has to reach the silent panel before the clock moves. Were it still
        // under way when the question switches the panel to Complete, it would be answered, and
        // the counts below could not tell the attempts apart.
        QVERIFY(m_panel->waitForRequest(_MenuConfigReadAllSettings));
        flushLink();
        QCoreApplication::processEvents();
        QCOMPARE(finished, 0);

        // The timeout, the failed() signal and the question all run inside this call, hence the
        // plain comparisons; only the new answer has to be waited for.
        m_timers->advance(Loader::kTimeoutMs);
        QCOMPARE(failed, 1);
        QCOMPARE(asked, 1);
        QTRY_COMPARE(finished, 1);
        QCOMPARE(m_panel->requestCount(_MenuConfigReadAllSettings), 2);
        QCOMPARE(m_records.size(), ScriptedPanel::defaultSettings().size());
    }

    // A record whose CRC-32 is broken on the way arrives zeroed; the read
    // goes on.
    void brokenRecordArrivesZeroed()
    {
        ScriptedPanel::Message beeper = ScriptedPanel::defaultSettings().at(0);
        beeper.data[10] = char(0x5A); // after sealing
        m_panel->setSettings({beeper, ScriptedPanel::defaultSettings().at(1)});
        QList<unsigned int> percents;
        Loader *loader = Loader::loadSettings(0, m_protocol.get(), m_timers.get());
        connect(loader, &Loader::progress, this, [&](unsigned int p) { percents.append(p); });
        m_timers->advance(0);
        QTRY_COMPARE(percents.size(), 3);
        // The broken record counts as progress like a sound one: 1 of 2 gives 50, 2 of 2 gives
        // 100, then the completion adds its own 100.
        QCOMPARE(percents, (QList<unsigned int>{50, 100, 100}));
        QCOMPARE(m_records, (QStringList{QStringLiteral("beeper 0 broken"), QStringLiteral("leds 0")}));
    }

    // The completion comes late (sent by the test), or a scripted answer
    // replaces the built-in one.
    void completionOnCue_data()
    {
        QTest::addColumn<bool>("scripted");
        QTest::addColumn<QList<unsigned int>>("percentsBefore");
        QTest::addColumn<int>("records");
        QTest::newRow("records, then completion on cue") << false << QList<unsigned int>{50, 100} << 2;
        // progressMessage(1, 4) means 1 of 4, so 25 percent is reported although no record comes.
        QTest::newRow("scripted answer: one progress only") << true << QList<unsigned int>{25} << 0;
    }
    void completionOnCue()
    {
        QFETCH(bool, scripted);
        QFETCH(QList<unsigned int>, percentsBefore);
        QFETCH(int, records);
        m_panel->setSettings(ScriptedPanel::defaultSettings().mid(0, 2));
        m_panel->setReadAll(ScriptedPanel::ReadAll::NoCompletion);
        QList<QByteArray> seen;
        if (scripted)
            m_panel->respond(_MenuConfigReadAllSettings, [&seen](const QByteArray &request) {
                seen.append(request); // on the writer thread; read after flushLink()
                return QList<ScriptedPanel::Message>{ScriptedPanel::progressMessage(1, 4)};
            });
        QList<unsigned int> percents;
        int finished = 0;
        Loader *loader = Loader::loadSettings(0, m_protocol.get(), m_timers.get());
        connect(loader, &Loader::progress, this, [&](unsigned int p) { percents.append(p); });
        connect(loader, &Loader::finished, this, [&] { ++finished; });
        m_timers->advance(0);
        QTRY_COMPARE(percents, percentsBefore);
        // Gives an unexpected completion time to arrive before finished is checked. With the
        // scripted answer it also ensures that the handler has run, so that seen can be read from
        // this thread.
        flushLink();
        QCOMPARE(finished, 0);
        QCOMPARE(m_records.size(), records);
        // The request is three bytes, operation 0x23 and index 0, with nothing after them. The
        // built-in answer does not touch seen, which stays empty in that row.
        QCOMPARE(seen, scripted ? QList<QByteArray>{QByteArray::fromHex("230000")} : QList<QByteArray>{});

        m_panel->send(ScriptedPanel::completionMessage());
        QTRY_COMPARE(finished, 1);
        QCOMPARE(percents.last(), 100u);
    }

    // Both requests go out back to back and are answered in that order. Once the header is there,
    // the login status must be too, so one wait serves both.
    void refusedLoginAndMissingHeader()
    {
        m_panel->refuseLogin();
        QList<QList<int>> logins;
        connect(m_protocol.get(), &Protocol::loginStatus, this,
                [&](LoginStatus_t s, unsigned char user, userAccessType_t access) {
                    logins.append({int(s), int(user), int(access)});
                });
        QList<int> images;
        bool zeroHeader = false;
        connect(m_protocol.get(), &Protocol::firmwareVersion, this, [&](unsigned short image, const s_fw_info &info) {
            images.append(image);
            const auto *b = reinterpret_cast<const uchar *>(&info);
            // sizeof on a reference gives the size of s_fw_info itself, so every byte of the
            // struct is checked. The flag starts as false, so it also proves that the signal came.
            zeroHeader = std::all_of(b, b + sizeof info, [](uchar c) { return c == 0; });
        });
        m_protocol->login(QStringLiteral("installer"), QStringLiteral("wrong"));
        // No header was set for image 17. The answer still arrives as a signal, with a zeroed
        // header, so the caller is not left waiting.
        m_protocol->readFirmwareVersion(17);
        QTRY_COMPARE(images.size(), 1);
        QCOMPARE(logins, (QList<QList<int>>{{LOGIN_FAILED, 255, USER_ACCESS_NO}}));
        QCOMPARE(images.first(), 17);
        QVERIFY(zeroHeader);
    }

    // Records and error packets the panel sends unasked.
    void unsolicitedMessages()
    {
        bool bootloader = false;
        int statuses = 0;
        QList<int> loginRequests;
        connect(m_protocol.get(), &Protocol::deviceStatus, this, [&](const s_DeviceStatus &s) {
            ++statuses;
            bootloader = s.bootloaderMode();
        });
        connect(m_protocol.get(), &Protocol::loginRequired, this, [&](int user) { loginRequests.append(user); });

        s_DeviceStatus status;
        std::memset(&status, 0, sizeof status);
        status.flags = 0x08;
        m_panel->sendRecord(_MenuDataReadStatusDevice, 0, status);
        // Sent after the record, so waiting for the login request below covers the status as well.
        m_panel->sendError(_MenuConfigReadAllSettings, ERR_LOGIN_REQUIRED);
        QTRY_COMPARE(loginRequests.size(), 1);
        QCOMPARE(statuses, 1);
        QVERIFY(bootloader);
        QCOMPARE(loginRequests.first(), -1);
        QVERIFY(m_panel->requests().isEmpty()); // nothing was asked
    }

    // Viewing mode never touches the panel, even with one connected.
    void savingInViewingMode_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::newRow("connected") << false;
        QTest::newRow("viewing a file") << true;
    }
    void savingInViewingMode()
    {
        QFETCH(bool, viewing);
        RecordingContext context;
        context.viewing = viewing;
        context.protocolToWrite = m_protocol.get();
        BeeperStorable beeper(context);
        beeper.saveSettings();
        // The date request follows anything saveSettings() has sent, which makes a count of 0
        // final and not merely early.
        flushLink();
        QCOMPARE(m_panel->requestCount(_MenuConfigWriteBeeper), viewing ? 0 : 1);
        QCOMPARE(context.names.size(), viewing ? 1 : 0);
        if (!viewing) {
            const QByteArray sent = m_panel->requests().first();
            QCOMPARE(sent.size(), 3 + 256);
            // saveSettings() seals the object's own record, which is why it can be compared with
            // the sent bytes afterwards.
            QCOMPARE(sent.mid(3), QByteArray(reinterpret_cast<const char *>(&beeper.record), 256));
            QVERIFY(records::trailingCrcOk(beeper.record));
        }
    }
};

MORVANE_TEST_GUILESS_MAIN(TestReadAll)
#include "tst_readall.moc"
