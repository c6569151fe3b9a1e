/*
 * Feeds known secret bytes to HIDTrace, to ReportOperationTracker and to a whole HIDConnection,
 * and checks what the trace shows of them. The first byte of a message is its operation and
 * decides whether the content is masked. Later reports of the message do not carry it, so the
 * tracker remembers it from the first one; when it is not known, the content is masked as well.
 * The first tests check these parts alone, the last two pass messages through a simulated panel
 * and search the captured log.
 */
#include "hexdump.h"
#include "hidconnection.h"
#include "hidtesthelpers.h"
#include "hidtrace.h"
#include "testmain.h"

#include <QTest>

// Secrets never reach the log: not in the writer's report lines, not in the
// reader's report lines, not in the lines of received or broken messages.
class TestSecrets : public QObject
{
    Q_OBJECT

    static QByteArray field(const QByteArray &text, int size)
    {
        return text.leftJustified(size, '\0', true);
    }

    // Every three consecutive bytes of the secret, in the log's hexadecimal
    // form; none may appear in a line, whichever report boundary cuts it.
    static void verifyAbsent(const QStringList &lines, const QByteArray &secret)
    {
        for (const QString &line : lines) {
            // A failed check returns from this helper only: the test is marked as failed, but its
            // remaining lines still run.
            QVERIFY2(!line.contains(QString::fromLatin1(secret)), qPrintable(line));
            // A secret of 8 bytes gives six windows, from bytes 0 to 2 up to bytes 5 to 7. One
            // shorter than 3 bytes gives none and is searched for as plain text only. When a
            // boundary cuts a secret of five bytes or more in two, one part still holds a full
            // window.
            for (int i = 0; i + 3 <= secret.size(); ++i)
                QVERIFY2(!line.contains(hexDump(secret.mid(i, 3))), qPrintable(line));
        }
    }

private slots:
    void initTestCase() { LogCapture make; }
    void init() { HidDouble::reset(); }

    // The hexadecimal form of every trace line.
    void hexForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QByteArray() << QString();
        QTest::newRow("one") << QByteArray::fromHex("0a") << QStringLiteral("0a");
        QTest::newRow("several") << QByteArray::fromHex("5000005d0b") << QStringLiteral("50 00 00 5d 0b");
        QTest::newRow("high bits") << QByteArray::fromHex("ff80f07f") << QStringLiteral("ff 80 f0 7f");
    }
    void hexForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(hexDump(bytes), text);
        QCOMPARE(hexDump(bytes.constData(), bytes.size()), text);
        // The length decides and not the data: with 0 there is no text, although there are bytes
        // to read.
        QCOMPARE(hexDump(QByteArray::fromHex("0102").constData(), 0), QString());
    }

    void secretOperations_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("secret");
        for (int op : {1, 39, 113, 46, 120, 47, 121, 49, 124, 61, 126, 212, 213})
            QTest::addRow("operation %d", op) << op << true;
        for (int op : {0, 4, 15, 17, 36, 50, 52, 110, 191, 240, 255})
            QTest::addRow("operation %d", op) << op << false;
    }
    void secretOperations()
    {
        QFETCH(int, operation);
        QFETCH(bool, secret);
        QCOMPARE(HIDTrace::isSecretOperation(quint8(operation)), secret);
        // Six bytes: the operation, 02 00 and three of content. For operation 1 the text is 01 02
        // 00 and a note of 3 masked bytes, so the header stays readable; a message that is not
        // secret is dumped whole.
        const QByteArray message = QByteArray(1, char(operation)) + QByteArray::fromHex("0200414243");
        QCOMPARE(HIDTrace::messageText(message),
                 secret ? QStringLiteral("%1 02 00 <3 bytes masked>").arg(operation, 2, 16, QLatin1Char('0'))
                        : hexDump(message));
    }

    void reportsOfAnUnknownMessageAreMasked()
    {
        ReportOperationTracker tracker;
        // A report carries up to 60 payload bytes, here 3 of header and 57 of content. The
        // sequence counts from 0, and the last report has 0xFFFF in place of its number.
        const QByteArray first = panelReport(9, 0, QByteArray::fromHex("0f0000") + QByteArray(57, 'q'));
        const QByteArray second = panelReport(9, 1, QByteArray(60, 'p'));
        const QByteArray fourth = panelReport(9, 3, QByteArray(60, 'p'));
        // Its payload begins with 0f, which is not a secret operation, so a tracker that took this
        // byte for the operation would let the content be shown.
        const QByteArray last = panelReport(9, 0xFFFF, QByteArray::fromHex("0f0102"));

        // In sequence: the operation of the first report, which is not secret.
        QCOMPARE(tracker.follow(first).operation, 0x0f);
        QCOMPARE(tracker.follow(second).operation, 0x0f);
        QCOMPARE(tracker.follow(last).operation, 0x0f);

        // A middle report with no first one: unknown, masked, and so is the
        // last report of that message, whatever its first byte looks like.
        ReportOperationTracker fresh;
        const ReportOperationTracker::Report seen = fresh.follow(fourth);
        QCOMPARE(seen.operation, -1);
        // Before the mask stand the report's 04, the message number 9, the sequence 3 with its low
        // byte first, and the count 3c, which is 60.
        QCOMPARE(HIDTrace::reportText(fourth, seen.operation, seen.firstOfMessage),
                 QStringLiteral("04 09 03 00 3c <60 bytes masked>"));
        QCOMPARE(fresh.follow(last).operation, -1);

        // A gap in the sequence loses the operation too.
        QCOMPARE(tracker.follow(first).operation, 0x0f);
        // After sequence 0 the tracker expects 1. The 3 breaks the row, so the remembered 0f is
        // given up for the rest of the message.
        QCOMPARE(tracker.follow(fourth).operation, -1);
        QCOMPARE(tracker.follow(last).operation, -1);
        // A report of one message is read on its own.
        QCOMPARE(tracker.follow(panelReport(10, 0xFFFF, QByteArray::fromHex("2f0000"))).operation, 0x2f);
    }

    void loginAndUserRecordStayOutOfTheLog()
    {
        const QByteArray password("Tr0ub4dor&3xyz");
        const QByteArray userPassword("Qw!9zUserPass");
        // 3 + 64 + 64 + 8 gives 139 bytes, 141 with the CRC: two reports of 60 and a last one of
        // 21, the 15 in the lines below. The password starts at offset 67, in the second report,
        // which has no operation byte of its own.
        const QByteArray login = QByteArray::fromHex("010000") + field("admin", 64) + field(password, 64)
                                 + QByteArray(8, '\0');
        // The user's password starts at offset 163, in the third report, so here too masking
        // depends on the operation remembered from the first.
        const QByteArray userRecord =
            QByteArray::fromHex("2f0500") + field("operator", 160) + field(userPassword, 64) + QByteArray(288, 'u');
        const QByteArray status = QByteArray::fromHex("0f0000") + QByteArray(40, '\xc3');
        const QByteArray simStatus = QByteArray::fromHex("d40000") + QByteArray::fromHex("0102030405060708");

        auto panel = SimulatedPanel::plugIn(QStringLiteral("5EC2"));
        panel->onMessage([panel, userRecord, status, simStatus](const QByteArray &m) {
            if (m.startsWith('\x01')) {
                panel->sendUnsolicited(userRecord);
                panel->sendUnsolicited(status);
                panel->sendUnsolicited(simStatus);
            }
        });
        LogCapture log;
        MessageSink sink;
        HIDConnection connection(deviceInfoOf(panel), 0x5710, 0x0483, fastTiming());
        connection.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        connection.toOpenState();
        connection.toListening();
        connection.pushPacket(login);
        QTRY_COMPARE(sink.messages.size(), 3);
        QCOMPARE(panel->receivedMessages().value(0), login); // the panel got the password itself
        QCOMPARE(sink.messages.value(0), userRecord);
        connection.toDisconnect();

        const QStringList lines = log.lines();
        verifyAbsent(lines, password);
        verifyAbsent(lines, userPassword);
        // The header d4 00 00 is meant to be shown, so only the content after it is searched for.
        verifyAbsent(lines, simStatus.mid(3));

        // What is shown instead: headers, operation and index, and the counts.
        QVERIFY(lines.contains(QStringLiteral("[T]: writing: 03 00 00 00 3c 01 00 00 <57 bytes masked> size: 65")));
        QVERIFY(lines.contains(QStringLiteral("[T]: writing: 03 00 01 00 3c <60 bytes masked> size: 65")));
        // ff ff marks the last report. The mask counts the whole payload area of 60 bytes,
        // although only 21 of them are used.
        QVERIFY(lines.contains(QStringLiteral("[T]: writing: 03 00 ff ff 15 <60 bytes masked> size: 65")));
        QVERIFY(lines.contains(QStringLiteral("[T]: 04 00 00 00 3c 2f 05 00 <57 bytes masked>")));
        QVERIFY(lines.contains(QStringLiteral("[T]: 04 00 03 00 3c <60 bytes masked>")));
        QVERIFY(lines.contains(QStringLiteral("[T]: message received: too long to display")));
        QVERIFY(lines.contains(QStringLiteral("[T]: 2f 05 00 <7 bytes masked>")));
        QVERIFY(lines.contains(QStringLiteral("[T]: message received: d4 00 00 <8 bytes masked>")));
        // Other messages are still dumped whole.
        QVERIFY(lines.contains(QStringLiteral("[T]: message received: ") + hexDump(status)));
        // A message of one report, so its sequence is ff ff from the start. Its 43 bytes and the
        // CRC give 45, which is 2d.
        QVERIFY(log.containsPart(QStringLiteral("[T]: 04 01 ff ff 2d 0f 00 00 c3 c3")));
    }

    void brokenSecretMessageIsMaskedToo()
    {
        auto panel = SimulatedPanel::plugIn(QStringLiteral("5EC3"));
        LogCapture log;
        HIDConnection connection(deviceInfoOf(panel), 0x5710, 0x0483, fastTiming());
        connection.toOpenState();
        connection.toListening();
        const QByteArray secret("PIN=4921");
        // The xx stands where the CRC belongs, so the check fails and the message is logged as
        // broken. The 8 bytes reported as masked are those of the secret, without the CRC.
        panel->injectReport(panelReport(3, 0xFFFF, QByteArray::fromHex("d40000") + secret + "xx"));
        QTRY_VERIFY(log.containsPart(QStringLiteral("[W]: broken crc.")));
        connection.toDisconnect();
        QVERIFY(log.lines().contains(QStringLiteral("[T]: d4 00 00 <8 bytes masked>")));
        verifyAbsent(log.lines(), secret);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestSecrets)
#include "tst_secrets.moc"
