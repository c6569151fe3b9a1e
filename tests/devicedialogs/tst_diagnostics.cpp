// The radio diagnostics windows: device memory reads and writes, the
// link-quality run over several devices, and the signal-level measurement;
// every wait ends with a message when the panel does not answer.

#include "dialogfixture.h"
#include "manualtimersource.h"
#include "modalanswerer.h"
#include "radiosignallevel.h"
#include "sensoreeprommanager.h"
#include "testlqimanager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Application settings in a folder of the test's own.
struct IsolatedSettings
{
    // The folder member is built before this body runs, so its path already exists here. The path
    // set is global to the process and applies to QSettings objects created afterwards, so this
    // must run before a window reads its settings.
    IsolatedSettings()
    {
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, dir.path());
    }
    // The folder is deleted with this object, so it has to outlive whatever still writes settings
    // into it.
    QTemporaryDir dir;
};

// Finds a child widget by object name and type at any depth. A wrong name or a mismatched type
// ends the whole test program with the name printed, so callers use the result without a null
// check.
template <class W>
W *diagnosticsPart(QWidget *window, const char *name)
{
    W *w = window->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// Operation 204 requests as (mode, device, start).
struct RadioRequest
{
    // In the lists expected below, 0 goes with the link-quality run and 1 with the signal-level
    // measurement.
    int mode;
    // Counted from zero, while the windows show the number plus one in their texts: index 2
    // appears as 3.
    int device;
    bool start;
    // QCOMPARE on two lists of requests compares their elements with this.
    bool operator==(const RadioRequest &o) const { return mode == o.mode && device == o.device && start == o.start; }
};

// Rebuilds the sent requests in sending order, so a test can compare the whole conversation at
// once. Mode is payload byte 0 and start is the lowest bit of byte 1, while the device comes from
// the message's index. A payload shorter than two bytes would break the reads.
QList<RadioRequest> radioRequests(const DialogFixture &f)
{
    QList<RadioRequest> requests;
    for (const QByteArray &message : f.recording.withOperation(_MenuConfigSensorRadioAnalysis)) {
        const QByteArray p = RecordingSession::payload(message);
        requests.append({int(quint8(p.at(0))), RecordingSession::indexOf(message), (quint8(p.at(1)) & 1) != 0});
    }
    return requests;
}

// Builds the result of one link-quality test. The braces zero the fields that are not set here, so
// the answer is the same on each run.
s_rssiTestAnswer shortAnswer(uint8_t device, uint8_t received, int8_t average, int8_t min, int8_t max)
{
    s_rssiTestAnswer answer{};
    answer.mode = TISKA_SHORT_TEST;
    answer.shortTest.addr = device;
    answer.shortTest.received = received;
    answer.shortTest.average = average;
    answer.shortTest.min = min;
    answer.shortTest.max = max;
    return answer;
}

// Builds ten results whose levels depend on first, so successive answers can sweep the range. RSSI
// runs from -40 to -89 and noise from -100 to -81; with first = 40, result 9 gives -40 - 49 = -89.
s_rssiTestAnswer longAnswer(uint8_t device, int first)
{
    s_rssiTestAnswer answer{};
    answer.mode = TISKA_RSSI_MEASURING;
    answer.longTest.hdr.addr = device;
    for (int k = 0; k < 10; ++k) {
        s_rssiLongTestResult_t &r = answer.longTest.result[k];
        r.rssi = int8_t(-40 - (first + k) % 50);
        // Result 3 has no noise reading, which lets a test tell the two chart series apart by
        // their number of points.
        r.noise = k == 3 ? RadioSignalLevel::missing : int8_t(-100 + (first + k) % 20);
        r.maxNoise = -90;
        r.masterRssi = -50;
        r.rfOffset = 2;
    }
    return answer;
}

// Builds a memory record as a device would send it. The length is stored as given and not checked
// against the data, so a test can claim more bytes than the record holds.
s_SensEEPromData memoryReply(int address, int length, const QByteArray &data)
{
    s_SensEEPromData record{};
    record.dummy = 6;
    record.adr = uint16_t(address);
    record.len = uint8_t(length);
    // Copies at most five bytes; shorter data leaves the remaining bytes zero.
    std::memcpy(record.data, data.constData(), std::size_t(qMin(data.size(), 5)));
    return record;
}

} // namespace

Q_DECLARE_METATYPE(QList<RadioRequest>)

class TestDiagnostics : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> settings;
    // Supplies the protocol through which answers are fed in and the recording of what the windows
    // send.
    std::unique_ptr<DialogFixture> f;
    // Time moves when a test calls advance, so timeouts are reached at an exact millisecond
    // without real waiting.
    std::unique_ptr<ManualTimerSource> timers;

private slots:
    // Qt Test calls this before each test function and again for each data row, so no settings,
    // recorded messages or timers carry over. The settings come first, so that whatever is built
    // next already finds the isolated folder.
    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        f = std::make_unique<DialogFixture>();
        timers = std::make_unique<ManualTimerSource>();
    }
    // Also runs when a failed check has left a test early, so windows still open are removed here.
    // They must go before the fixture and the timers, because they were given a bare pointer to
    // the timer source; the settings folder goes last.
    void cleanup()
    {
        // Deleting a window deletes the windows it owns: each is looked at
        // through a guard.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<SensorEepromManager *>(w) || qobject_cast<TestLQIManager *>(w)
                || qobject_cast<RadioSignalLevel *>(w))
                open << w;
        // A guard whose window was already deleted by its owner has become null, and deleting null
        // does nothing.
        qDeleteAll(open);
        f.reset();
        timers.reset();
        settings.reset();
    }

    // Qt Test pairs this with memoryRequestBytes by the _data suffix and runs that test once per
    // row.
    void memoryRequestBytes_data();
    void memoryRequestBytes();
    void memoryReplyOfTheAddressedDevice();
    void memoryReplyLongerThanItsFieldIsRefused();
    void memoryReadTimesOut();
    void memoryWriteNeedsAccessAndConfirmation();
    void memoryInputsAreRemembered();

    void linkQualityRunOverThreeDevices();
    void linkQualityStopAndGoOn();
    void linkQualityTimeOutMovesOn();
    void linkQualityCloseStopsTheTest();

    void signalLevelRunOf200Answers();
    void signalLevelProgressAndOtherAnswers();
    void signalLevelWithoutAnswersStops();
    void signalLevelCloseStops();
};

// The address is accepted as a list entry with its number in brackets, as bare hex digits or with
// a 0x prefix, and is sent low byte first: 1F0 becomes f0 01. The write takes its length from the
// data and not from the length field. In the first row the field says 3, but ABC is padded to 0abc
// and sent as 2 bytes.
void TestDiagnostics::memoryRequestBytes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("write");
    QTest::newRow("listed address") << "Reset code (0x7B)" << 3 << "ABC" << QByteArray::fromHex("067b000300000000000000")
                                    << QByteArray::fromHex("077b00020abc0000000000");
    QTest::newRow("typed address") << "1F0" << 5 << "" << QByteArray::fromHex("06f0010500000000000000")
                                   << QByteArray::fromHex("07f0010000000000000000");
    QTest::newRow("five bytes") << "0x50" << 1 << "0102030405" << QByteArray::fromHex("06500001000000000000")
                                << QByteArray::fromHex("07500005010203040500");
}

// Sends one read and one write from the same inputs and compares their bytes with the row. The
// read has to be answered in between, because the write button stays disabled while a read is
// waiting.
void TestDiagnostics::memoryRequestBytes()
{
    QFETCH(QString, address);
    QFETCH(int, length);
    QFETCH(QString, data);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, write);
    QPointer<SensorEepromManager> window = new SensorEepromManager(4, nullptr, timers.get());
    ModalAnswerer::ignore(window);
    window->show();
    diagnosticsPart<QComboBox>(window, "cbAddress")->setCurrentText(address);
    diagnosticsPart<QSpinBox>(window, "sbLength")->setValue(length);
    diagnosticsPart<QLineEdit>(window, "leData")->setText(data);
    diagnosticsPart<QPushButton>(window, "pbRead")->click();
    QCOMPARE(f->payloads(_MenuConfigReadSensorEeprom).size(), 1);
    // Some rows list eleven bytes and one lists ten, so the comparison is cut to the first ten.
    QCOMPARE(f->payloads(_MenuConfigReadSensorEeprom).first(), read.left(10));
    QCOMPARE(RecordingSession::indexOf(f->recording.withOperation(_MenuConfigReadSensorEeprom).first()), 4);
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbWrite")->isEnabled());
    // A reply of zero bytes is enough to end the read. Without it the write button would stay
    // disabled and the click below would do nothing.
    f->protocol()->readSensorEepromFrom(4, memoryReply(window->address(), 0, {}));
    ModalAnswerer answerer;
    // The answer is queued before the click that brings up the confirmation.
    answerer.answer(QMessageBox::Yes);
    diagnosticsPart<QPushButton>(window, "pbWrite")->click();
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(f->payloads(_MenuConfigWriteSensorEeprom).size(), 1);
    QCOMPARE(f->payloads(_MenuConfigWriteSensorEeprom).first(), write.left(10));
}

// Checks that a read ends with an answer from its own device and with no other. The disabled read
// button shows that the wait is still on after device 5 has answered.
void TestDiagnostics::memoryReplyOfTheAddressedDevice()
{
    QPointer<SensorEepromManager> window = new SensorEepromManager(4, nullptr, timers.get());
    ModalAnswerer::ignore(window);
    window->show();
    diagnosticsPart<QComboBox>(window, "cbAddress")->setCurrentIndex(0); // 0x7A
    diagnosticsPart<QSpinBox>(window, "sbLength")->setValue(2);
    window->read();
    // Another device's answer is not this window's.
    f->protocol()->readSensorEepromFrom(5, memoryReply(0x7A, 2, QByteArray::fromHex("dead")));
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbRead")->isEnabled());
    f->protocol()->readSensorEepromFrom(4, memoryReply(0x7A, 2, QByteArray::fromHex("beef")));
    QVERIFY(diagnosticsPart<QPushButton>(window, "pbRead")->isEnabled());
    QCOMPARE(diagnosticsPart<QLabel>(window, "lblGIF")->text(), QStringLiteral("From 7a received 2 bytes"));
    QCOMPARE(diagnosticsPart<QTextEdit>(window, "teData")->toPlainText(), QStringLiteral("beef"));
    // A late answer after the read ended changes nothing.
    f->protocol()->readSensorEepromFrom(4, memoryReply(0x7A, 1, QByteArray::fromHex("01")));
    QCOMPARE(diagnosticsPart<QTextEdit>(window, "teData")->toPlainText(), QStringLiteral("beef"));
}

// The record claims 9 bytes while its field holds five. The window must end the wait and report
// the length without showing data, as reading 9 bytes would run past the field.
void TestDiagnostics::memoryReplyLongerThanItsFieldIsRefused()
{
    QPointer<SensorEepromManager> window = new SensorEepromManager(4, nullptr, timers.get());
    ModalAnswerer::ignore(window);
    window->read();
    f->protocol()->readSensorEepromFrom(4, memoryReply(0x7A, 9, QByteArray::fromHex("0102030405")));
    QVERIFY(diagnosticsPart<QPushButton>(window, "pbRead")->isEnabled());
    QVERIFY(diagnosticsPart<QTextEdit>(window, "teData")->toPlainText().isEmpty());
    QVERIFY(diagnosticsPart<QLabel>(window, "lblGIF")->text().contains(QStringLiteral("9 bytes")));
}

// Checks both sides of the limit: one millisecond before it the read still waits, and at the limit
// it ends with a message.
void TestDiagnostics::memoryReadTimesOut()
{
    QPointer<SensorEepromManager> window = new SensorEepromManager(4, nullptr, timers.get());
    ModalAnswerer::ignore(window);
    window->read();
    timers->advance(SensorEepromManager::readTimeoutMs - 1);
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbRead")->isEnabled());
    timers->advance(1);
    QVERIFY(diagnosticsPart<QPushButton>(window, "pbRead")->isEnabled());
    QCOMPARE(diagnosticsPart<QLabel>(window, "lblGIF")->text(), QStringLiteral("The device did not answer the read in time"));
}

// A write is held back in two ways: the user says no, or the login may only read.
void TestDiagnostics::memoryWriteNeedsAccessAndConfirmation()
{
    QPointer<SensorEepromManager> window = new SensorEepromManager(4, nullptr, timers.get());
    ModalAnswerer::ignore(window);
    window->show();
    diagnosticsPart<QLineEdit>(window, "leData")->setText(QStringLiteral("01"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::No);
    window->write();
    // Waiting for the answer to be used proves that the question appeared. Without this, a count
    // of zero would also pass if nothing had been asked.
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(f->count(_MenuConfigWriteSensorEeprom), 0);

    // From here the login lacks the right to write, so the expected box is a notice closed with
    // Ok.
    f->coordinator.setLoginAccess(USER_ACCESS_READ);
    answerer.answer(QMessageBox::Ok);
    window->write();
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    QVERIFY(answerer.seenTexts().last().contains(QStringLiteral("right to write")));
    QCOMPARE(f->count(_MenuConfigWriteSensorEeprom), 0);
}

// The first window is deleted before the second is built, so the values can reach the second one
// only through what was stored. Both run within one test and so share the same settings folder.
void TestDiagnostics::memoryInputsAreRemembered()
{
    {
        QPointer<SensorEepromManager> window = new SensorEepromManager(4, nullptr, timers.get());
    ModalAnswerer::ignore(window);
        diagnosticsPart<QComboBox>(window, "cbAddress")->setCurrentText(QStringLiteral("2A0"));
        diagnosticsPart<QSpinBox>(window, "sbLength")->setValue(4);
        diagnosticsPart<QLineEdit>(window, "leData")->setText(QStringLiteral("ff"));
        window->read();
        delete window;
    }
    QPointer<SensorEepromManager> again = new SensorEepromManager(4, nullptr, timers.get());
    QCOMPARE(diagnosticsPart<QComboBox>(again, "cbAddress")->currentText(), QStringLiteral("2A0"));
    QCOMPARE(diagnosticsPart<QSpinBox>(again, "sbLength")->value(), 4);
    QCOMPARE(diagnosticsPart<QLineEdit>(again, "leData")->text(), QStringLiteral("ff"));
    // The restored text must also be parsed again: 2A0 is read as hexadecimal.
    QCOMPARE(again->address(), 0x2A0);
}

// Runs the test over three devices in the order they were added, each starting after the one
// before has answered.
void TestDiagnostics::linkQualityRunOverThreeDevices()
{
    f->enrol(RFDEV_KALVO, {}, 2);
    QPointer<TestLQIManager> window = new TestLQIManager(nullptr, timers.get());
    ModalAnswerer::ignore(window);
    for (unsigned short id : {2, 6, 9})
        window->addSensor(id);
    window->show();
    QStandardItemModel *table = window->results();
    // Device 2 is enrolled, so its row has more text after the number. Device 6 is not, and its
    // row shows just 7.
    QVERIFY(table->item(0, 0)->text().startsWith(QStringLiteral("3 : ")));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("7"));
    diagnosticsPart<QPushButton>(window, "pbStart")->click();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("In progress"));
    f->protocol()->sensorRadioAnalysis(shortAnswer(2, 97, -55, -60, -50));
    QCOMPARE(table->item(0, 1)->text(),
             QStringLiteral("Number of packages: 97/100, average level: -55, minimum: -60, maximum: -50"));
    // The next device is started by a timer with no delay, so the manual clock must be advanced by
    // zero before the next row changes.
    timers->advance(0);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("In progress"));
    // Answers of the long measurements are not this window's.
    s_rssiTestAnswer other = longAnswer(6, 0);
    f->protocol()->sensorRadioAnalysis(other);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("In progress"));
    f->protocol()->sensorRadioAnalysis(shortAnswer(6, 100, -40, -41, -39));
    timers->advance(0);
    f->protocol()->sensorRadioAnalysis(shortAnswer(9, 12, -90, -95, -85));
    QVERIFY(table->item(2, 1)->text().startsWith(QStringLiteral("Number of packages: 12/100")));
    // With no device left to test, neither starting nor stopping is offered.
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbStart")->isEnabled());
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbStop")->isEnabled());
    // Three starts and no stop: a device that has answered is not sent a stop request.
    QCOMPARE(radioRequests(*f), (QList<RadioRequest>{{0, 2, true}, {0, 6, true}, {0, 9, true}}));
}

// Stopping during device 6 sends it a stop request and marks its row. Starting again goes on with
// device 9 and does not repeat 6.
void TestDiagnostics::linkQualityStopAndGoOn()
{
    QPointer<TestLQIManager> window = new TestLQIManager(nullptr, timers.get());
    ModalAnswerer::ignore(window);
    for (unsigned short id : {2, 6, 9})
        window->addSensor(id);
    window->startTest();
    f->protocol()->sensorRadioAnalysis(shortAnswer(2, 97, -55, -60, -50));
    timers->advance(0);
    diagnosticsPart<QPushButton>(window, "pbStop")->click();
    QCOMPARE(window->results()->item(1, 1)->text(), QStringLiteral("Stopped"));
    QVERIFY(diagnosticsPart<QPushButton>(window, "pbStart")->isEnabled());
    window->startTest();
    QCOMPARE(window->results()->item(2, 1)->text(), QStringLiteral("In progress"));
    QCOMPARE(radioRequests(*f),
             (QList<RadioRequest>{{0, 2, true}, {0, 6, true}, {0, 6, false}, {0, 9, true}}));
    // An answer for a device that is not being tested warns and changes nothing.
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // Device 6 was stopped and 9 is now under test, so this counts as an answer from an unexpected
    // device. The warning names it by its index, not by the index plus one.
    f->protocol()->sensorRadioAnalysis(shortAnswer(6, 1, 0, 0, 0));
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    QVERIFY(answerer.seenTexts().join(' ').contains(QStringLiteral("Not found device #6")));
    QCOMPARE(window->results()->item(1, 1)->text(), QStringLiteral("Stopped"));
}

// A silent device is sent a stop request and marked, and the run then goes on to the next one. The
// second device gets the full waiting time again, counted from its own start.
void TestDiagnostics::linkQualityTimeOutMovesOn()
{
    QPointer<TestLQIManager> window = new TestLQIManager(nullptr, timers.get());
    ModalAnswerer::ignore(window);
    window->addSensor(2);
    window->addSensor(6);
    window->startTest();
    timers->advance(TestLQIManager::answerTimeoutMs);
    QCOMPARE(window->results()->item(0, 1)->text(), QStringLiteral("No answer"));
    timers->advance(0);
    QCOMPARE(window->results()->item(1, 1)->text(), QStringLiteral("In progress"));
    timers->advance(TestLQIManager::answerTimeoutMs);
    QCOMPARE(window->results()->item(1, 1)->text(), QStringLiteral("No answer"));
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbStop")->isEnabled());
    QCOMPARE(radioRequests(*f),
             (QList<RadioRequest>{{0, 2, true}, {0, 2, false}, {0, 6, true}, {0, 6, false}}));
}

// Closing during a test must send the stop request, or the device would be left testing.
void TestDiagnostics::linkQualityCloseStopsTheTest()
{
    QPointer<TestLQIManager> window = new TestLQIManager(nullptr, timers.get());
    ModalAnswerer::ignore(window);
    window->addSensor(2);
    window->show();
    window->startTest();
    window->close();
    // The window deletes itself some time after closing, so the check lets events run until the
    // guard is null. The window must not be used after this.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(radioRequests(*f), (QList<RadioRequest>{{0, 2, true}, {0, 2, false}}));
}

// Runs a whole measurement: 200 answers of ten results make the 2000 that count as 100 percent.
// Device index 7 appears as device 8 in the status.
void TestDiagnostics::signalLevelRunOf200Answers()
{
    f->enrol(RFDEV_KALVO, {}, 7);
    QPointer<RadioSignalLevel> window = new RadioSignalLevel(7, nullptr, timers.get());
    // The constructor itself starts the measurement; neither show nor a click is needed.
    QCOMPARE(radioRequests(*f), (QList<RadioRequest>{{1, 7, true}}));
    QVERIFY(diagnosticsPart<QLabel>(window, "lblStatus")->text().startsWith(QStringLiteral("Polling of device 8. ")));
    for (int answer = 0; answer < 200; ++answer) {
        // A second passes before each answer, which fixes the time stamps checked at the end and
        // keeps the answers arriving in time.
        timers->advance(1000);
        f->protocol()->sensorRadioAnalysis(longAnswer(7, answer * 10));
    }
    QCOMPARE(window->progressCount(), 2000);
    QCOMPARE(diagnosticsPart<QProgressBar>(window, "pbProgress")->value(), 100);
    QVERIFY(diagnosticsPart<QPushButton>(window, "pbRun")->isEnabled());
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbStop")->isEnabled());
    // Results 3 of every answer carry no noise.
    QCOMPARE(window->series(0)->count(), 2000);
    // Nine of the ten results carry noise: 200 * 9 = 1800.
    QCOMPARE(window->series(1)->count(), 1800);
    QCOMPARE(diagnosticsPart<QLabel>(window, "lblSkipped")->text(), QStringLiteral("0"));
    const QString status = diagnosticsPart<QLabel>(window, "lblStatus")->text();
    QVERIFY2(status.startsWith(QStringLiteral("Finished at ")), qPrintable(status));
    // The lowest RSSI first comes with answer 4, result 9: -40 - 49 = -89. The highest noise first
    // comes with answer 1, result 9: -100 + 19 = -81. The constant -90 in the maxNoise field does
    // not affect this text.
    QVERIFY2(status.endsWith(QStringLiteral(". Minimum RSSI=-89 dBm, maximum noise=-81 dBm")), qPrintable(status));
    // The panel is told to stop measuring.
    QCOMPARE(radioRequests(*f), (QList<RadioRequest>{{1, 7, true}, {1, 7, false}}));
    // The first answer's results are spread over the 3 s before it.
    const QVector<QPointF> points = window->series(0)->pointsVector();
    // Ten results over 3000 ms lie 300 ms apart. Later answers are spread over the time since the
    // one before, so points 10 and 11, from the second answer, are 1000 / 10 = 100 ms apart.
    QCOMPARE(qint64(points.at(1).x() - points.at(0).x()), qint64(300));
    QCOMPARE(qint64(points.at(11).x() - points.at(10).x()), qint64(100));
}

// Ten results are half a percent of 2000 and already show as 1, twenty are exactly 1 percent and
// forty are 2.
void TestDiagnostics::signalLevelProgressAndOtherAnswers()
{
    QPointer<RadioSignalLevel> window = new RadioSignalLevel(7, nullptr, timers.get());
    auto *progress = diagnosticsPart<QProgressBar>(window, "pbProgress");
    f->protocol()->sensorRadioAnalysis(longAnswer(7, 0));
    QCOMPARE(progress->value(), 1);
    f->protocol()->sensorRadioAnalysis(longAnswer(7, 0));
    QCOMPARE(progress->value(), 1); // 20 results
    f->protocol()->sensorRadioAnalysis(longAnswer(7, 0));
    f->protocol()->sensorRadioAnalysis(longAnswer(7, 0));
    QCOMPARE(progress->value(), 2); // 40 results
    // An answer from device 8 is named in the label but does not add to the count.
    f->protocol()->sensorRadioAnalysis(longAnswer(8, 0));
    QCOMPARE(diagnosticsPart<QLabel>(window, "lblSkipped")->text(), QStringLiteral("Unknown sensor #8"));
    // This one has the right device but is a link-quality result, so the count must stay at the 40
    // from the four long answers.
    s_rssiTestAnswer shortOne = shortAnswer(7, 1, 1, 1, 1);
    f->protocol()->sensorRadioAnalysis(shortOne);
    QCOMPARE(window->progressCount(), 40);
}

// When no answer comes, the measurement ends exactly at the limit, with a message and a stop
// request to the panel.
void TestDiagnostics::signalLevelWithoutAnswersStops()
{
    QPointer<RadioSignalLevel> window = new RadioSignalLevel(7, nullptr, timers.get());
    timers->advance(RadioSignalLevel::answerTimeoutMs - 1);
    QVERIFY(diagnosticsPart<QPushButton>(window, "pbStop")->isEnabled());
    timers->advance(1);
    QVERIFY(!diagnosticsPart<QPushButton>(window, "pbStop")->isEnabled());
    QVERIFY(diagnosticsPart<QLabel>(window, "lblStatus")->text().startsWith(QStringLiteral("No answer from device")));
    QCOMPARE(radioRequests(*f), (QList<RadioRequest>{{1, 7, true}, {1, 7, false}}));
    // A late answer draws nothing.
    f->protocol()->sensorRadioAnalysis(longAnswer(7, 0));
    QCOMPARE(window->progressCount(), 0);
}

// The measurement has been running since construction, so closing must send the stop even though
// no answer has arrived.
void TestDiagnostics::signalLevelCloseStops()
{
    QPointer<RadioSignalLevel> window = new RadioSignalLevel(7, nullptr, timers.get());
    window->show();
    window->close();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(radioRequests(*f), (QList<RadioRequest>{{1, 7, true}, {1, 7, false}}));
}

// Creates the QApplication that the windows need and runs the private slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
