// The GUI-free coordinator: shared state, text checks, version tests, limits,
// its panel session and the configuration file seam, without a panel.

#include "coordinatorcore.h"
#include "devicedialogs.h"
#include "kestrincompatproxy.h"
#include "logcapture.h"
#include "logger.h"
#include "modeltesthelpers.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>


// Each test that needs state builds its own CoordinatorCore on the stack, so no setting or signal
// count carries over from one test to the next; the text helpers are called on the class without
// an object. A value usually goes in through the core or its session and is read back from the
// other, which checks that both work on the same state. QSignalSpy objects count what the core
// announces. Each function ending in _data supplies the rows for the test of the same name, which
// runs once per row.
class TestCoordinatorCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so a logger exists before any
    // coordinator is built. An existing logger is kept.
    void initTestCase()
    {
        if (!logg)
            new Logger;
    }

    void globalPointerFollowsTheObject()
    {
        // Needs every earlier coordinator to be gone. The inner block then ends the core's life
        // before the last check, which shows that destruction resets the pointer.
        QCOMPARE(pCoordinator, nullptr);
        {
            CoordinatorCore core;
            QCOMPARE(pCoordinator, &core);
            QVERIFY(core.session());
            QCOMPARE(core.session()->parent(), &core);
            QCOMPARE(core.currentUser(), -1);
            QCOMPARE(core.getRadioState(), RadioState::UNKNOWN);
            QCOMPARE(core.compatProxy().currentIsp(), isp_none);
            // Compares addresses, not values: the core hands out the session's own proxy.
            // versionTests depends on this when it sets the version through the session and asks
            // the core.
            QCOMPARE(&core.compatProxy(), &core.session()->compatProxy());
            QVERIFY(!core.isViewingMode());
            QVERIFY(core.settings().isEmpty());
        }
        QCOMPARE(pCoordinator, nullptr);
    }

    // The result is the number of UTF-8 bytes still free out of 63, so 10 bytes leave 53 and an
    // empty name leaves 63. Zero is kept for a name that is too long.
    void checkName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("room");
        QTest::newRow("62 bytes") << QString(62, QLatin1Char('a')) << 1;
        // 63 - 63 would give 0, the answer for a name that is too long, so a name that just fits
        // reports 1, the same as 62 bytes.
        QTest::newRow("63 bytes") << QString(63, QLatin1Char('a')) << 1;
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('a')) << 0;
        QTest::newRow("10 bytes") << QString(10, QLatin1Char('a')) << 53;
        // Five two-byte letters: 10 bytes, 5 characters.
        QTest::newRow("10 bytes of UTF-8") << QString(5, QChar(0x0416)) << 53;
        // 32 letters of two bytes make 64 bytes, one over the limit. Counting characters would
        // wrongly accept this name.
        QTest::newRow("32 two-byte letters") << QString(32, QChar(0x0416)) << 0;
        QTest::newRow("empty") << QString() << 63;
    }
    void checkName()
    {
        QFETCH(QString, name);
        QFETCH(int, room);
        QCOMPARE(CoordinatorCore::checkName(name), room);
    }

    // From 5 characters on, a leading 8 is replaced by +7, another leading digit gets a + in
    // front, and a number that already has the + stays as it is. Shorter input is returned
    // unchanged.
    void getPhoneNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leading 8") << "89161234567" << "+79161234567";
        QTest::newRow("other digit") << "79161234567" << "+79161234567";
        QTest::newRow("already +") << "+442071234567" << "+442071234567";
        // The shortest number that is converted: the 8 is dropped and +7 put before 1234. One
        // digit less, as in the next row, and the 8 stays.
        QTest::newRow("5 characters") << "81234" << "+71234";
        QTest::newRow("4 characters with 8") << "8123" << "8123";
        QTest::newRow("4 characters") << "1234" << "1234";
        QTest::newRow("short +") << "+12" << "+12";
        QTest::newRow("empty") << "" << "";
    }
    void getPhoneNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, shown);
        QCOMPARE(CoordinatorCore::getPhoneNumber(number), shown);
    }

    // The serial is decimal 80000000 plus the low 24 bits of the address. 0x1000000 has only bit
    // 24 set, so it gives the same serial as 0.
    void getSerialNumber_data()
    {
        QTest::addColumn<int>("mac");
        QTest::addColumn<QString>("serial");
        QTest::newRow("0") << 0 << "80000000";
        QTest::newRow("0x1000000") << 0x1000000 << "80000000";
        QTest::newRow("0xFFFFFF") << 0xFFFFFF << QString::number(80000000 + 0xFFFFFF);
        // Masking leaves 0x000123, which is 291 in decimal, hence 80000291.
        QTest::newRow("high bits dropped") << 0x7F000123 << "80000291";
        // All bits of -1 are set, so the low 24 give 0xFFFFFF and the serial stays positive.
        QTest::newRow("negative") << -1 << QString::number(80000000 + 0xFFFFFF);
    }
    void getSerialNumber()
    {
        QFETCH(int, mac);
        QFETCH(QString, serial);
        QCOMPARE(CoordinatorCore::getSerialNumber(mac), serial);
    }

    void getString()
    {
        // The bytes after the terminator must not show up in the result: a length of -1 means
        // reading up to the zero byte, while a length of 3 cuts the text before it.
        const char bytes[] = {'K', 'e', 's', 't', '\0', 'x', 'y'};
        QCOMPARE(CoordinatorCore::getString(bytes, -1), QStringLiteral("Kest"));
        QCOMPARE(CoordinatorCore::getString(bytes, 3), QStringLiteral("Kes"));
        // Two bytes become one character, so the length counts bytes and the text is decoded as
        // UTF-8.
        QCOMPARE(CoordinatorCore::getString("\xD0\x96", 2), QString(QChar(0x0416)));
        QCOMPARE(CoordinatorCore::getString(nullptr, 4), QString());
    }

    // The limit applies to the sum over all directions, not to each one: 1 + 0 + 2 = 3 is still
    // available, while 1 + 1 + 2 = 4 is not. The position in the list becomes the key in
    // dc09CountMap.
    void dc09Channels_data()
    {
        QTest::addColumn<QList<int>>("counts"); // per direction index
        QTest::addColumn<bool>("available");
        QTest::newRow("none") << QList<int>() << true;
        QTest::newRow("three in one") << QList<int>{3} << true;
        QTest::newRow("three in all") << QList<int>{1, 0, 2} << true;
        QTest::newRow("a fourth") << QList<int>{1, 1, 2} << false;
        QTest::newRow("four in one") << QList<int>{0, 4} << false;
    }
    void dc09Channels()
    {
        QFETCH(QList<int>, counts);
        QFETCH(bool, available);
        CoordinatorCore core;
        for (int i = 0; i < counts.size(); ++i)
            core.dc09CountMap[unsigned(i)] = counts.at(i);
        QCOMPARE(core.isDC09Available(), available);
    }

    // The high byte is the major version and the low byte the minor one, compared as one number.
    // Despite its name, isVersion101 also holds for versions below 1.1, as the 0.9 row shows.
    void versionTests_data()
    {
        QTest::addColumn<int>("softVersion");
        QTest::addColumn<bool>("is101");
        QTest::addColumn<bool>("less104");
        QTest::newRow("1.1") << 0x0101 << true << true;
        QTest::newRow("1.2") << 0x0102 << false << true;
        QTest::newRow("1.3") << 0x0103 << false << true;
        QTest::newRow("1.4") << 0x0104 << false << false;
        // The minor part is binary, so 1.10 is 0x010A and ranks above 1.4 (0x0104). Comparing the
        // versions as text would order them the other way round.
        QTest::newRow("1.10") << 0x010A << false << false;
        QTest::newRow("2.0") << 0x0200 << false << false;
        QTest::newRow("0.9") << 0x0009 << true << true;
    }
    void versionTests()
    {
        QFETCH(int, softVersion);
        QFETCH(bool, is101);
        QFETCH(bool, less104);
        CoordinatorCore core;
        core.session()->compatProxy().setFirmwareVersion(0, 0, 0x0100, softVersion);
        QCOMPARE(core.isVersion101(), is101);
        QCOMPARE(core.isVersionLess104(), less104);
    }

    // Viewing mode grants write access whatever the login says. Outside it, of the access values
    // tried here only USER_ACCESS_READ_WRITE does; -1 stands for nobody logged in.
    void writeAccess_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("writable");
        QTest::newRow("viewing, nobody logged in") << true << -1 << true;
        QTest::newRow("viewing, read only") << true << int(USER_ACCESS_READ) << true;
        QTest::newRow("nobody logged in") << false << -1 << false;
        QTest::newRow("read only") << false << int(USER_ACCESS_READ) << false;
        QTest::newRow("read-write") << false << int(USER_ACCESS_READ_WRITE) << true;
    }
    void writeAccess()
    {
        QFETCH(bool, viewing);
        QFETCH(int, access);
        QFETCH(bool, writable);
        CoordinatorCore core;
        core.session()->setViewingMode(viewing);
        core.setLoginAccess(access);
        QCOMPARE(core.isViewingMode(), viewing);
        QCOMPARE(core.writeAccess(), writable);
    }

    void sharedStateSignals()
    {
        CoordinatorCore core;
        // A spy records only what is emitted after it is built, so these come before the first
        // setter. The counts below are totals since then, which is why delay reaches 2 after the
        // second change.
        QSignalSpy delay(&core, &CoordinatorCore::takeDelayUpdated);
        QSignalSpy radio(&core, &CoordinatorCore::radioStateChanged);
        QSignalSpy lock(&core, &CoordinatorCore::lockSettingsChanged);
        QSignalSpy mac(&core, &CoordinatorCore::updateDefaultMacAddress);

        core.setTakeDelay(30);
        QCOMPARE(core.getTakeDelay(), quint16(30));
        QCOMPARE(delay.count(), 1);
        QCOMPARE(delay.first().first().value<quint16>(), quint16(30));
        // What the session is told is the coordinator's, and announced by it.
        core.session()->setTakeDelay(45);
        QCOMPARE(core.getTakeDelay(), quint16(45));
        QCOMPARE(delay.count(), 2);
        core.setWorkInterval(120);
        QCOMPARE(core.session()->getWorkInterval(), quint16(120));
        QSignalSpy names(&core, &CoordinatorCore::readyGroupOutputsNames);
        // Emitted by hand on the session to show that the core passes the signal on under the same
        // name.
        emit core.session()->readyGroupOutputsNames();
        QCOMPARE(names.count(), 1);

        core.setRadioState(RadioState::ACTIVE);
        QCOMPARE(core.getRadioState(), RadioState::ACTIVE);
        QCOMPARE(radio.count(), 1);
        QCOMPARE(radio.first().first().value<RadioState>(), RadioState::ACTIVE);

        QVERIFY(core.canChangeSettings());
        core.setLockSettings(true);
        QVERIFY(!core.canChangeSettings());
        QCOMPARE(lock.count(), 1);

        core.setThreeBytesMacAddress(0xABCDEF);
        QCOMPARE(core.getThreeBytesMacAddress(), 0xABCDEF);
        QCOMPARE(mac.count(), 1);
        QCOMPARE(mac.first().first().toInt(), 0xABCDEF);
    }

    // Sixteen names take the indexes 0 to 15. Writing to -1 or 16 is ignored without disturbing
    // the neighbours, and reading there gives an empty string.
    void groupOutputNames()
    {
        CoordinatorCore core;
        core.initGroupOutputsNames(16);
        QCOMPARE(core.groupOutputsCount(), 16);
        QCOMPARE(core.getGroupOutputsName(0), QString());
        core.setGroupOutputsName(0, QStringLiteral("Hall"));
        core.setGroupOutputsName(15, QStringLiteral("Garage"));
        core.setGroupOutputsName(16, QStringLiteral("beyond"));
        core.setGroupOutputsName(-1, QStringLiteral("before"));
        QCOMPARE(core.getGroupOutputsName(0), QStringLiteral("Hall"));
        QCOMPARE(core.getGroupOutputsName(15), QStringLiteral("Garage"));
        QCOMPARE(core.getGroupOutputsName(16), QString());
        QCOMPARE(core.getGroupOutputsName(-1), QString());
        // Initialising again clears the names even when the count stays the same.
        core.initGroupOutputsNames(16);
        QCOMPARE(core.getGroupOutputsName(0), QString());
    }

    void servicesWithoutObjects()
    {
        CoordinatorCore core;
        // Selects a panel type first, so that maxDirections is above zero and the index taken from
        // it below lies past direction 0.
        core.session()->compatProxy().toISP0();
        QVERIFY(core.compatProxy().maxDirections() > 0);
        const int managing = int(core.compatProxy().maxDirections());
        // Directions count from 0, so the index equal to their number is one past the last and
        // stands for the managing user.
        QCOMPARE(core.getDirectionName(managing), QStringLiteral("Managing user"));
        QCOMPARE(core.getDirectionName(0), QString());
        QCOMPARE(core.temperature(), 0.0f);
        QVERIFY(!core.hasEnerySaveSensors());
        QVERIFY(core.getPhoneNumbersList().isEmpty());
        QVERIFY(!core.isDeviceFound());
        // Nothing to act on: nothing happens.
        core.saveMacAddress(QStringLiteral("00:11:22:33:44:55"));
        core.setMinimumTakeDelay();
        core.resetMinimumTakeDelay();
        core.checkDeviceTime();
    }

    // Without dialogs of the widgets layer a session opens none and gives
    // every counter dialog back as cancelled.
    void countersWithoutDialogAreCancelled()
    {
        CoordinatorCore core;
        DeviceDialogs &dialogs = core.session()->deviceDialogs();
        // dummy starts as zeros, so the 0xFF found in it below must have been written by the call.
        // That value marks a cancelled dialog, while the counter value 12 comes back unchanged.
        s_SetBrovaCounterValue brova{12, 34, {}};
        s_ExtMemDataSensor record;
        std::memset(static_cast<void *>(&record), 0, sizeof record);
        const s_SetBrovaCounterValue b = dialogs.setBrovaCountersValues(1, record, brova, 10.0, QString(), QString());
        QCOMPARE(b.counter1Value, 12u);
        QCOMPARE(b.dummy[0], uint8_t(0xFF));
        const s_SetTemvoCounterValue t =
            dialogs.setTemvoCountersValues(13, s_SetTemvoCounterValue{1, 2, 3, {}}, 10, 10, 1000, TemvoWaterCtr);
        QCOMPARE(t.dummy[0], uint8_t(0xFF));
        QCOMPARE(t.dummy[3], uint8_t(0xFF));
    }

    // What the session's objects write in viewing mode goes into the
    // coordinator's viewed file.
    void writeSectionNeedsAnOpenFile()
    {
        CoordinatorCore core;
        LogCapture log;
        QVERIFY(!core.session()->writeSection(QStringLiteral("Beeper"), QJsonObject()));
        QVERIFY(log.containsPart(QStringLiteral("Section Beeper not saved: no configuration file is open")));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("panel.cfg"));
        QJsonObject content{{QStringLiteral("Version"), QStringLiteral("2.0")},
                            {QStringLiteral("Beeper"), QJsonObject{{QStringLiteral("volume"), 1}}}};
        // Sets the content in memory and then the file name, without reading anything from disk.
        // With a name set, writeSection has a file to save to.
        core.getConfigFile().setFullConfig(content);
        core.getConfigFile().setFileName(path);
        QVERIFY(core.session()->writeSection(QStringLiteral("Beeper"), QJsonObject{{QStringLiteral("volume"), 3}}));
        // A second ConfigFile reads the file from disk, so finding 3 instead of the initial 1
        // proves that the section was saved and not just changed in memory.
        ConfigFile reread;
        QCOMPARE(reread.openFile(path), int(ConfigFile::OPEN_OK));
        QCOMPARE(reread[QStringLiteral("Beeper")].toObject().value(QStringLiteral("volume")).toInt(), 3);
    }

    // The partition model placed in the set goes into the session and the
    // coordinator follows it: its device signals are the coordinator's, and
    // a disconnect empties it. The coordinator deletes it with itself.
    void partitionModelFollowsTheCoordinator()
    {
        // Registered before the spies are built, so that they can store signal arguments of this
        // type.
        qRegisterMetaType<QSharedPointer<Sensor>>();
        CoordinatorCore core;
        core.session()->compatProxy().toISP0();
        // Must be on the heap: the coordinator deletes the model, so a local object would be
        // destroyed twice.
        auto *model = new PartitionModel(core.session());
        core.setPartitionModel(model);
        QCOMPARE(core.partitionModel(), model);
        QCOMPARE(core.session()->partitionModel(), model);

        QSignalSpy created(&core, &CoordinatorCore::newSensorConnected);
        QSignalSpy lost(&core, &CoordinatorCore::sensorLost);
        model->setFullSensorData(3, testRecords::fullSensor(RFDEV_KALVO, 1));
        QCOMPARE(created.count(), 1);
        QCOMPARE(model->getSensorList().size(), 1);
        s_SensorIntData status = testRecords::fullSensor(RFDEV_KALVO, 1).data.IntData;
        // Changes only the Lost bit and leaves the rest of the status as it was, so the sensorLost
        // signal comes from that bit alone. set returns the new value, which has to be assigned
        // back.
        status.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(status.WebIndicationInBits.all, 1);
        model->setSensorStatus(3, status);
        QCOMPARE(lost.count(), 1);

        // Emitting the core's own signal stands in for a real disconnect. The list is checked
        // right after, with no event loop in between, so the model must be emptied during the
        // emit.
        emit core.disconnected();
        QVERIFY(model->getSensorList().isEmpty());
    }

    // Checks only whether the timer is running; the test does not wait for it to fire.
    void keepAliveTimerFollowsStartPing()
    {
        CoordinatorCore core;
        QVERIFY(!core.isPinging());
        core.startPing(true);
        QVERIFY(core.isPinging());
        core.startPing(false);
        QVERIFY(!core.isPinging());
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so its moc output has to
// be included after it.
MORVANE_TEST_GUILESS_MAIN(TestCoordinatorCore)
#include "tst_coordinatorcore.moc"
