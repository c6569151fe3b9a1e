// The sequential update of radio devices on a hand-driven clock: start
// commands, the panel's status records, the version check, retries of "an
// update is already in progress", the step to the next device and Stop.

#include "devicetypenames.h"
#include "manualtimersource.h"
#include "modeltesthelpers.h"
#include "updatemanager.h"
#include "uploadmediator.h"
#include "zeroed.h"

#include <QtTest>

namespace {

// Collects the mediator's messages.
class MessageLog : public Sender
{
public:
    // Keeps the messages in arrival order, so a test can look at the first line, at the last one
    // or search them all.
    void Notify(const QString &message) override { lines << message; }
    QStringList lines;
};

// Everything but the version stays zero. The version holds the major part in the high byte and the
// minor part in the low one: 0x0105 is shown as 1.5 in the messages.
s_fw_info imageHeader(uint16_t swVer)
{
    s_fw_info header = zeroed<s_fw_info>();
    header.header.swVer = swVer;
    return header;
}

// Builds the record the panel would send. The progress is taken unchecked, so a test can also pass
// a value beyond 100.
s_FW_UPDATE_STATUS statusRecord(e_FW_UPDATE_STATUS status, uint16_t progress, uint16_t device)
{
    s_FW_UPDATE_STATUS record = zeroed<s_FW_UPDATE_STATUS>();
    record.Status = status;
    record.Progress = progress;
    record.DeviceID = device;
    return record;
}

} // namespace

// Each test builds its own Fixture, so no queue, timer or message is carried over from one test to
// the next. QtTest runs the private slots, and a slot ending in _data supplies the rows for the
// test of the same name.
class TestUpdateManager : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        RecordingSession panel;
        ManualTimerSource clock;
        bool flag = true;
        // The panel, clock and flag are declared above the manager because its initializer uses
        // them. The lambda reads the flag anew at each call, so a test can switch it in the middle
        // of an update. It holds this, so a Fixture must stay where it was built.
        UpdateManager manager{imageHeader(0x0105), panel.protocol(), &clock, [this] { return flag; }};
        UploadMediator mediator;
        MessageLog messages;
        QStringList events;

        // All signals write into the one events list, so the tests check their order relative to
        // each other and not just that they came.
        Fixture()
        {
            mediator.setUpdateSensorList(&messages);
            manager.setMediator(&mediator);
            QObject::connect(&manager, &UpdateManager::updateStarted, [this](unsigned id) {
                events << QStringLiteral("started %1").arg(id);
            });
            // The value is a percentage from 0 to 100 or a result code above it. The tests below
            // expect 103 for success, 102 for a failed update or a wrong version and 101 for an
            // update that was stopped or given up.
            QObject::connect(&manager, &UpdateManager::updateStatus, [this](unsigned id, unsigned value) {
                events << QStringLiteral("status %1 %2").arg(id).arg(value);
            });
            QObject::connect(&manager, &UpdateManager::resetSensor, [this](unsigned id) {
                events << QStringLiteral("reset %1").arg(id);
            });
            QObject::connect(&manager, &UpdateManager::sensorErrorCode, [this](int id, e_m_err code) {
                events << QStringLiteral("error %1 %2").arg(id).arg(int(code));
            });
            QObject::connect(&manager, &UpdateManager::updateFinished, [this] { events << QStringLiteral("finished"); });
        }

        // The default type 13 ends without a reset. Type 2 is the one for which the tests expect
        // an additional resetSensor signal.
        Sensor::SPtr device(uint8_t id, uint8_t type = 13)
        {
            return Sensor::SPtr(new Sensor(panel.session(), id, testRecords::fullSensor(type, 1)));
        }
        // Starts from a copy of the device's current status, so only the firmware version changes
        // and the other values are kept.
        static void report(const Sensor::SPtr &device, uint16_t version)
        {
            s_SensorIntData status = device->status();
            status.FirmwareVersion.UI16 = version;
            device->updateStatus(status);
        }
        // The device is named by the DeviceID inside the record; the index of the message stays 0
        // whatever the id.
        void status(e_FW_UPDATE_STATUS s, uint16_t progress, uint16_t id)
        {
            panel.receive(_FwUpdateStatus, 0, statusRecord(s, progress, id));
        }
        // The failed operation travels in the packet beside the error code. By default it is the
        // start command, but a test may name another one.
        void error(e_m_err code, e_ID_OPER failed = _StartUpdateFw)
        {
            s_UsbErrorPacket packet = zeroed<s_UsbErrorPacket>();
            packet.operId = failed;
            packet.errorCode = code;
            panel.receive(_InternallError, 0, packet);
        }
        // (operation, index, first payload word) of every message sent.
        QStringList sent() const
        {
            // The first payload word is put together low byte first: bytes 04 00 give 4, so
            // starting device 4 reads "192/9/4". A message with less than two payload bytes has no
            // third part, as in the stop command "193/0".
            QStringList out;
            for (const QByteArray &m : panel.sent) {
                QString line = QStringLiteral("%1/%2").arg(quint8(m.at(0))).arg(RecordingSession::indexOf(m));
                const QByteArray payload = RecordingSession::payload(m);
                if (payload.size() >= 2)
                    line += QStringLiteral("/%1").arg(quint8(payload.at(0)) | (quint8(payload.at(1)) << 8));
                out << line;
            }
            return out;
        }
    };

private slots:
    void initTestCase()
    {
        ensureLogger();
        initNames();
    }

    void deviceIsUpdatedAndChecked_data();
    void deviceIsUpdatedAndChecked();
    void recordOfAnotherDeviceIsIgnored();
    void alreadyInProgressIsRetried();
    void alreadyInProgressWithoutDevice();
    void otherErrorsArePassedOn();
    void recordsWithoutUpdateFlagAreProgressOnly();
    void devicesFollowEachOther();
    void oneCheckPerDevice();
    void stopAbandonsTheQueue();
    void mediatorWithoutReceiverDropsMessages();
};

void TestUpdateManager::deviceIsUpdatedAndChecked_data()
{
    // lastStatus is the status sent together with 100 percent, reported is the version the device
    // shows afterwards, and result holds the events that follow the check.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("lastStatus");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QString>("message");
    const QStringList success{"status 4 103", "finished"};
    // The panel need not send a separate end status: "in progress" at 100 percent already counts
    // as the end and leads to the version check.
    QTest::newRow("completed, expected version") << 13 << int(FW_UPD_ST_UPDATE_IN_PROGRESS) << 0x0105 << success
                                                 << QStringLiteral("Successful update 5. ");
    QTest::newRow("type 2 is reset afterwards")
        << 2 << int(FW_UPD_ST_UPDATE_IN_PROGRESS) << 0x0105 << QStringList{"status 4 103", "reset 4", "finished"}
        << QStringLiteral("Successful update 5. ");
    QTest::newRow("completed, older version")
        << 13 << int(FW_UPD_ST_UPDATE_IN_PROGRESS) << 0x0103 << QStringList{"status 4 102", "finished"}
        << QStringLiteral("Firmware version incorrect. Expected: 1.5   Got: 1.03");
    // A failure is a failure, whatever progress it reports.
    QTest::newRow("failed at 100 percent") << 13 << int(FW_UPD_ST_UPDATE_FAIL) << 0x0103
                                           << QStringList{"status 4 102", "finished"}
                                           << QStringLiteral("Update failed 5. ");
    // The version would pass the check here, so this row proves that the failure status outweighs
    // it.
    QTest::newRow("failed, yet the expected version") << 13 << int(FW_UPD_ST_UPDATE_FAIL) << 0x0105
                                                      << QStringList{"status 4 102", "finished"}
                                                      << QStringLiteral("Update failed 5. ");
}

void TestUpdateManager::deviceIsUpdatedAndChecked()
{
    QFETCH(int, type);
    QFETCH(int, lastStatus);
    QFETCH(int, reported);
    QFETCH(QStringList, result);
    QFETCH(QString, message);
    Fixture f;
    const Sensor::SPtr device = f.device(4, uint8_t(type));
    QVERIFY(f.manager.update({device}));
    // The start command goes out within update() itself, before the clock moves.
    QCOMPARE(f.sent(), QStringList{"192/9/4"});
    // Messages count devices from 1 while commands and signals use the id, so device 4 appears as
    // 5.
    QVERIFY(f.messages.lines.first().startsWith(QStringLiteral("Starting device update 5. ")));

    f.status(FW_UPD_ST_UPDATE_STARTED, 0, 4);
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 40, 4);
    f.status(e_FW_UPDATE_STATUS(lastStatus), 100, 4);
    // The "started" record yields two events, the start and a progress of 0; the two later records
    // yield one each. That makes the four events skipped below.
    QCOMPARE(f.events, (QStringList{"started 4", "status 4 0", "status 4 40", "status 4 100"}));
    // The new version arrives only after the last record, so the check has to use what the device
    // holds when the timer runs out.
    Fixture::report(device, uint16_t(reported));

    // The version is checked five seconds after the last record.
    f.clock.advance(UpdateManager::statusCheckDelayMs - 1);
    QCOMPARE(f.events.size(), 4);
    f.clock.advance(1);
    // The first four events were compared above; what remains is the outcome of the check.
    QCOMPARE(f.events.mid(4), result);
    QVERIFY2(f.messages.lines.join('|').contains(message), qPrintable(f.messages.lines.join('|')));
    QCOMPARE(f.manager.queued(), 0);
    // A finished update sends nothing more to the panel, in particular no stop command.
    QCOMPARE(f.sent(), QStringList{"192/9/4"});
}

void TestUpdateManager::recordOfAnotherDeviceIsIgnored()
{
    Fixture f;
    f.manager.update({f.device(4)});
    // The record says 100 percent, so it would schedule a check if it were taken for device 4.
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 9);
    QVERIFY(f.events.isEmpty());
    QVERIFY(f.messages.lines.contains(QStringLiteral("Sensor ID received! Expected: 4 received: 9")));
    // Twice the delay leaves room for a check scheduled by mistake; the device must still be
    // waiting in the queue afterwards.
    f.clock.advance(UpdateManager::statusCheckDelayMs * 2);
    QVERIFY(f.events.isEmpty());
    QCOMPARE(f.manager.queued(), 1);
}

void TestUpdateManager::alreadyInProgressIsRetried()
{
    Fixture f;
    f.manager.update({f.device(4)});
    // Each refusal logs an attempt at once but repeats the start command only after the retry
    // interval.
    for (int attempt = 1; attempt <= UpdateManager::startRetries; ++attempt) {
        f.error(ERR_UPDATE_FW_ALREADY_IN_PROGRESS);
        QCOMPARE(f.messages.lines.last(), QStringLiteral("Attempt %1 to start the update").arg(attempt));
        f.clock.advance(UpdateManager::retryIntervalMs - 1);
        // Just before the interval ends only the earlier commands are there: in attempt 2 these
        // are the first start and one retry, so two.
        QCOMPARE(f.sent().size(), attempt);
        f.clock.advance(1);
        QCOMPARE(f.events.last(), QStringLiteral("status 4 0"));
        QCOMPARE(f.sent().last(), QStringLiteral("192/9/4"));
    }
    f.events.clear();
    // One refusal more than the allowed retries ends the update: result code 101, then the error
    // passed on, then the stop command.
    f.error(ERR_UPDATE_FW_ALREADY_IN_PROGRESS);
    QCOMPARE(f.events, (QStringList{"status 4 101", "error 4 31"}));
    QCOMPARE(f.sent().last(), QStringLiteral("193/0"));
    // The first start, all the retries and the one stop command.
    QCOMPARE(f.sent().size(), 1 + UpdateManager::startRetries + 1);
    // Giving up must leave no retry timer behind, so the count stays the same however far the
    // clock runs.
    f.clock.advance(UpdateManager::retryIntervalMs * 3);
    QCOMPARE(f.sent().size(), 1 + UpdateManager::startRetries + 1);
}

void TestUpdateManager::alreadyInProgressWithoutDevice()
{
    Fixture f;
    // With an empty queue the refusals are still counted, but there is no device whose start could
    // be repeated, so nothing is sent.
    for (int i = 0; i < UpdateManager::startRetries; ++i) {
        f.error(ERR_UPDATE_FW_ALREADY_IN_PROGRESS, _Write_Firmware);
        f.clock.advance(UpdateManager::retryIntervalMs);
    }
    QVERIFY(f.sent().isEmpty());
    f.error(ERR_UPDATE_FW_ALREADY_IN_PROGRESS, _Write_Firmware);
    // Without a device the error carries the id -1, and no result code is reported because there
    // is nobody to report it for.
    QCOMPARE(f.events, QStringList{"error -1 31"});
    QCOMPARE(f.sent(), QStringList{"193/0"});
}

void TestUpdateManager::otherErrorsArePassedOn()
{
    Fixture f;
    f.manager.update({f.device(4)});
    // Any error but "already in progress" is just reported: no retry, no stop command, and the
    // device keeps its place in the queue.
    f.error(ERR_UPDATE_FW_FAIL);
    QCOMPARE(f.events, QStringList{"error 4 28"});
    QCOMPARE(f.manager.queued(), 1);
    f.clock.advance(UpdateManager::retryIntervalMs * 2);
    QCOMPARE(f.sent(), QStringList{"192/9/4"});
}

void TestUpdateManager::recordsWithoutUpdateFlagAreProgressOnly()
{
    Fixture f;
    f.manager.update({f.device(4)});
    // Switched off after update(), so device 4 is queued and started as usual before the records
    // arrive.
    f.flag = false;
    // Device 7 is not in the queue at all. Without the flag its progress is shown anyway, and the
    // "started" event is left out.
    f.status(FW_UPD_ST_UPDATE_STARTED, 0, 7);
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 4);
    // A percentage beyond 100 would read as a result code.
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 103, 4);
    QCOMPARE(f.events, (QStringList{"status 7 0", "status 4 100", "status 4 100"}));
    // The 100 percent record scheduled no check, so no result follows and device 4 stays queued.
    f.clock.advance(UpdateManager::statusCheckDelayMs * 2);
    QCOMPARE(f.events.size(), 3);
    QCOMPARE(f.manager.queued(), 1);
}

void TestUpdateManager::devicesFollowEachOther()
{
    Fixture f;
    const Sensor::SPtr first = f.device(4);
    const Sensor::SPtr second = f.device(6);
    f.manager.update({first, second});
    // Only the head of the queue is started; the second device waits for the result of the first.
    QCOMPARE(f.sent(), QStringList{"192/9/4"});
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 4);
    Fixture::report(first, 0x0105);
    f.clock.advance(UpdateManager::statusCheckDelayMs);
    QCOMPARE(f.events.last(), QStringLiteral("status 4 103"));
    QVERIFY(f.messages.lines.last().startsWith(QStringLiteral("Starting next update 7. ")));
    // The next start has a delay of its own, counted from the check. One millisecond before its
    // end the second command must not be out yet.
    f.clock.advance(UpdateManager::nextStartDelayMs - 1);
    QCOMPARE(f.sent().size(), 1);
    f.clock.advance(1);
    QCOMPARE(f.sent(), (QStringList{"192/9/4", "192/9/6"}));

    // Records of the first device no longer count.
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 4);
    f.status(FW_UPD_ST_UPDATE_COMPLETE, 100, 6);
    Fixture::report(second, 0x0105);
    f.clock.advance(UpdateManager::statusCheckDelayMs);
    // "finished" comes once the queue is empty, so after the last device's result and not after
    // the first one's.
    QCOMPARE(f.events.mid(f.events.size() - 2), (QStringList{"status 6 103", "finished"}));
}

// Several end records of one device schedule one check: the next device is
// not taken for the one being checked.
void TestUpdateManager::oneCheckPerDevice()
{
    Fixture f;
    const Sensor::SPtr first = f.device(4);
    const Sensor::SPtr second = f.device(6);
    f.manager.update({first, second});
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 4);
    // Less than the check delay, so the first check is still pending when the second end record
    // arrives.
    f.clock.advance(1000);
    f.status(FW_UPD_ST_UPDATE_COMPLETE, 100, 4);
    Fixture::report(first, 0x0105);
    // Long enough for the check and the start of the second device, and so also for a second check
    // if one had been scheduled.
    f.clock.advance(UpdateManager::statusCheckDelayMs + UpdateManager::nextStartDelayMs);
    QCOMPARE(f.events.filter(QStringLiteral("status 4 103")).size(), 1);
    QCOMPARE(f.sent(), (QStringList{"192/9/4", "192/9/6"}));
    QCOMPARE(f.manager.queued(), 1);
    // A surplus check would fall on the second device, which has not reported the new version, and
    // would show up as this failure.
    QVERIFY(!f.events.contains(QStringLiteral("status 6 102")));
}

void TestUpdateManager::stopAbandonsTheQueue()
{
    Fixture f;
    f.manager.update({f.device(4), f.device(6)});
    // The end record leaves a check pending, so stop() has a timer to cancel as well as a queue to
    // empty.
    f.status(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 4);
    f.manager.stop();
    QCOMPARE(f.events.last(), QStringLiteral("status 4 101"));
    // Device 6 was never started, so there is a single stop command and no start for it.
    QCOMPARE(f.sent(), (QStringList{"192/9/4", "193/0"}));
    QCOMPARE(f.manager.queued(), 0);
    // The check and the next start of the abandoned queue never come.
    f.events.clear();
    f.clock.advance(UpdateManager::statusCheckDelayMs * 3);
    QVERIFY(f.events.isEmpty());
    QCOMPARE(f.sent().size(), 2);
}

void TestUpdateManager::mediatorWithoutReceiverDropsMessages()
{
    UploadMediator mediator;
    // A message without a receiver is dropped, not kept: the log attached afterwards sees just the
    // second one.
    mediator.sendMessageToLog(QStringLiteral("nobody listens"));
    MessageLog log;
    mediator.setUpdateSensorList(&log);
    mediator.sendMessageToLog(QStringLiteral("heard"));
    QCOMPARE(log.lines, QStringList{"heard"});
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// it.
QTEST_MAIN(TestUpdateManager)
#include "tst_updatemanager.moc"
