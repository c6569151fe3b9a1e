/*
 * Checks how messages are cut into HID reports and put together again, without a HIDConnection.
 * The writer tests call split() on a writer without a device, or write through WriterFixture to a
 * simulated panel that records the reports and the messages it could rebuild. The reassembly tests
 * feed reports, good and damaged, straight to HIDReassembler and count its results. Both
 * directions share one layout: a five-byte header with report id, message id, two-byte part index
 * and length, then up to 60 bytes of payload, with a CRC closing the message.
 */
#include "crc.h"
#include "hidreassembler.h"
#include "hidtesthelpers.h"
#include "hidwriter.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <hidapi/hidapi.h>

#include <memory>
#include <thread>

using Reports = QList<QByteArray>;
using Messages = QList<QByteArray>;

// Steps by 7, which is odd, so 256 bytes in a row all differ and a lost or swapped part changes
// the data. The seed tells messages of the same size apart.
static QByteArray pattern(int size, int seed = 0)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + seed) & 0xFF);
    return data;
}

// Works on its own copy, so the caller's message stays without the two CRC bytes that are appended
// here.
static QByteArray withCrc(QByteArray message)
{
    addCrc16(message);
    return message;
}

// Writing through a simulated panel, called on the test thread so that the
// progress signal is seen there.
class WriterFixture
{
public:
    // The panel has to be plugged in before hid_open() looks for it, and the serial number given
    // there must match. The writer borrows the handle; the fixture closes it.
    WriterFixture()
    {
        HidDouble::reset();
        panel = SimulatedPanel::plugIn(QStringLiteral("F00D"));
        handle = hid_open(0x0483, 0x5710, L"F00D");
        writer = std::make_unique<HIDWriter>(handle);
    }
    ~WriterFixture()
    {
        // The writer's thread may still be using the handle, so the writer has to be gone before
        // the handle is closed.
        writer.reset();
        hid_close(handle);
    }
    SimulatedPanel::Ptr panel;
    hid_device *handle = nullptr;
    std::unique_ptr<HIDWriter> writer;
};

class TestFraming : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { LogCapture make; }

    // The last length is what remains of size + 2 CRC bytes. For 1027 at 60 that is 1029 - 17 * 60
    // = 9 in report 18; at 59 it is 1029 - 17 * 59 = 26.
    void split_data()
    {
        QTest::addColumn<int>("messageSize");
        QTest::addColumn<int>("payloadSize");
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("lastLength");
        QTest::newRow("bare request") << 3 << 60 << 1 << 5;
        QTest::newRow("58 bytes fill one report") << 58 << 60 << 1 << 60;
        QTest::newRow("59 bytes need two") << 59 << 60 << 2 << 1;
        QTest::newRow("1024-byte record write") << 1027 << 60 << 18 << 9;
        QTest::newRow("6000 bytes") << 6000 << 60 << 101 << 2;
        QTest::newRow("payload 59: 57 bytes in one") << 57 << 59 << 1 << 59;
        QTest::newRow("payload 59: 58 bytes in two") << 58 << 59 << 2 << 1;
        QTest::newRow("payload 59: record write") << 1027 << 59 << 18 << 26;
    }
    void split()
    {
        QFETCH(int, messageSize);
        QFETCH(int, payloadSize);
        QFETCH(int, reports);
        QFETCH(int, lastLength);
        // Splitting needs no device, so a null handle will do.
        HIDWriter writer(nullptr);
        writer.setPayloadSize(quint8(payloadSize));
        const QByteArray protectedMessage = withCrc(pattern(messageSize));
        const Reports out = writer.split(protectedMessage);
        QCOMPARE(out.size(), reports);
        // What the progress of such a message counts to, known before it is sent.
        QCOMPARE(HIDWriter::reportCount(messageSize, payloadSize), reports);

        QByteArray joined;
        for (int i = 0; i < out.size(); ++i) {
            const QByteArray &r = out.at(i);
            const bool last = i == out.size() - 1;
            QCOMPARE(quint8(r[0]), quint8(3));
            QCOMPARE(quint8(r[1]), quint8(0)); // the first message of this writer
            // The index is stored low byte first. The last report carries 0xFFFF in place of its
            // number, even when it is the only one.
            const int index = quint8(r[2]) | (quint8(r[3]) << 8);
            QCOMPARE(index, last ? 0xFFFF : i);
            QCOMPARE(int(quint8(r[4])), last ? lastLength : payloadSize);
            // split() returns reports without padding; they grow to 65 bytes when they are
            // written.
            QCOMPARE(r.size(), 5 + int(quint8(r[4])));
            joined += r.mid(5);
        }
        QCOMPARE(joined, protectedMessage);
    }

    void messageIdsFollowEachOtherAndWrap()
    {
        HIDWriter writer(nullptr);
        // 258 messages go past the end of the one-byte id: after 255 come 0 and 1. The quint8 cast
        // keeps ids above 127 from turning negative where char is signed.
        for (int i = 0; i < 258; ++i)
            QCOMPARE(int(quint8(writer.split(QByteArray(3, 'x')).first()[1])), i % 256);
    }

    void payloadSizeOutsideTheReportIsRefused()
    {
        HIDWriter writer(nullptr);
        writer.setPayloadSize(59);
        // 0 would carry no data and 61 doesn't fit beside the header. Both calls leave the 59 set
        // before.
        writer.setPayloadSize(0);
        writer.setPayloadSize(61);
        QCOMPARE(int(writer.payloadSize()), 59);
    }

    void bareRequestWithMessageId7()
    {
        WriterFixture f;
        // Each split() uses up one message id although nothing is written, so the request below
        // gets id 7.
        for (int i = 0; i < 7; ++i)
            f.writer->split(QByteArray(3, '\0')); // message ids 0 to 6
        QByteArray request = QByteArray::fromHex("500000");
        f.writer->writeToDevice(request);
        const Reports written = f.panel->writtenReports();
        QCOMPARE(written.size(), 1);
        // Report id 03, message id 07, last part FFFF, length 05 for three bytes and the CRC, then
        // 500000 and CRC 0x0B5D with its low byte first. 55 zeros fill the 10 bytes up to 65.
        QCOMPARE(written.first(), QByteArray::fromHex("0307FFFF055000005D0B") + QByteArray(55, '\0'));
        QCOMPARE(f.panel->receivedMessages(), Messages{QByteArray::fromHex("500000")});
    }

    // Progress comes after every 100th report and after the last. 11998 + 2 bytes make exactly 200
    // reports, where both rules meet at the last one, and it must still be signalled once.
    void progressSignals_data()
    {
        QTest::addColumn<int>("messageSize");
        QTest::addColumn<QList<int>>("progress"); // pairs of partId, total
        QTest::newRow("one report") << 3 << QList<int>{1, 1};
        QTest::newRow("record write") << 1027 << QList<int>{18, 18};
        QTest::newRow("6000 bytes") << 6000 << QList<int>{100, 101, 101, 101};
        QTest::newRow("exactly 200 reports") << 11998 << QList<int>{100, 200, 200, 200};
    }
    void progressSignals()
    {
        QFETCH(int, messageSize);
        QFETCH(QList<int>, progress);
        WriterFixture f;
        QSignalSpy spy(f.writer.get(), &HIDWriter::partTransmitted);
        QByteArray message = pattern(messageSize, 3);
        // The argument goes in as a variable that the call may change, so the comparison uses a
        // copy.
        const QByteArray original = message;
        // Called directly and not through the queue, so everything is written and signalled when
        // it returns and nothing has to be awaited.
        f.writer->writeToDevice(message);
        QList<int> seen;
        for (const QList<QVariant> &args : qAsConst(spy))
            seen << args.at(0).toInt() << args.at(1).toInt();
        QCOMPARE(seen, progress);
        // The final number in the list is the total of the last signal, which is also the count of
        // reports.
        QCOMPARE(f.panel->writtenReports().size(), progress.last());
        for (const QByteArray &r : f.panel->writtenReports())
            QCOMPARE(r.size(), 65);
        QCOMPARE(f.panel->receivedMessages(), Messages{original});
    }

    void failedReportWritesAreLoggedAndTheRestStillWritten()
    {
        WriterFixture f;
        LogCapture log;
        QSignalSpy spy(f.writer.get(), &HIDWriter::partTransmitted);
        f.panel->failWrites(1, -1);
        // 152 bytes with the CRC, as 60 + 60 + 32. The failure of the first report doesn't stop
        // the other two, and the last still signals 3 of 3.
        QByteArray message = pattern(150); // three reports, the first fails
        f.writer->writeToDevice(message);
        QCOMPARE(log.count(QStringLiteral("[E]: write error: simulated write failure")), 1);
        QCOMPARE(f.panel->writtenReports().size(), 2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), 3);
        QVERIFY(f.panel->receivedMessages().isEmpty()); // the panel misses part 0

        // Another negative result, to show that -1 isn't the one value taken as an error.
        f.panel->failWrites(1, -2);
        QByteArray single = QByteArray::fromHex("500000");
        f.writer->writeToDevice(single);
        QCOMPARE(log.count(QStringLiteral("[E]: write error: simulated write failure")), 2);
        QCOMPARE(spy.count(), 1); // no progress for a failed last report
    }

    void writerWithoutHandleDropsTheMessage()
    {
        LogCapture log;
        HIDWriter writer(nullptr);
        QSignalSpy spy(&writer, &HIDWriter::partTransmitted);
        QByteArray message = QByteArray::fromHex("500000");
        writer.writeToDevice(message);
        // The line shows the message as it was passed in, without a CRC.
        QCOMPARE(log.count(QStringLiteral("[E]: Write error. Device not connected: 50 00 00")), 1);
        QCOMPARE(spy.count(), 0);
    }

    void queuedMessagesAreWrittenInOrderByTheWriterThread()
    {
        WriterFixture f;
        f.writer->push_packet(QByteArray::fromHex("500000"));
        f.writer->push_packet(pattern(1027));
        f.writer->push_packet(QByteArray::fromHex("0f0000"));
        QVERIFY(f.panel->waitForMessages(3));
        QCOMPARE(f.panel->receivedMessages(),
                 (Messages{QByteArray::fromHex("500000"), pattern(1027), QByteArray::fromHex("0f0000")}));
        // The panel may have the last message before the writer's thread is back at its queue,
        // hence the retrying check.
        QTRY_VERIFY(!f.writer->isWriterBusy());
    }

    void writerIsBusyWhileMessagesWaitBehindTheOneBeingSent()
    {
        WriterFixture f;
        QVERIFY(!f.writer->isWriterBusy());
        f.panel->holdWritesAfter(1);
        f.writer->push_packet(pattern(150));
        // Needed before the next check: until the writer has taken the message out of the queue,
        // it still counts as waiting and the writer as busy.
        QVERIFY(f.panel->waitForHeldWriter());
        QVERIFY(!f.writer->isWriterBusy()); // the last message is being written
        f.writer->push_packet(QByteArray::fromHex("500000"));
        QVERIFY(f.writer->isWriterBusy());
        f.panel->releaseWrites();
        QVERIFY(f.panel->waitForMessages(2));
        QTRY_VERIFY(!f.writer->isWriterBusy());
    }

    void stopRunningEndsTheMessageAfterTheCurrentReport()
    {
        WriterFixture f;
        // Three reports go through and the fourth write blocks, far from the end of the 101
        // reports.
        f.panel->holdWritesAfter(3);
        f.writer->push_packet(pattern(6000));
        f.writer->push_packet(QByteArray::fromHex("500000"));
        QVERIFY(f.panel->waitForHeldWriter());
        // The writer is inside its fourth write; let it finish while the test
        // thread waits in stopRunning.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            f.panel->releaseWrites();
        });
        f.writer->stopRunning();
        // Joined before the checks: a failing QCOMPARE returns at once, and destroying a thread
        // that is still joinable ends the program.
        release.join();
        QCOMPARE(f.panel->writtenReports().size(), 4);
        QVERIFY(f.panel->receivedMessages().isEmpty()); // the queued request was dropped
        f.writer->stopRunning();                       // a second stop returns at once
    }

    // The double's unplug at a chosen message: the plug is pulled before the
    // chosen report of the first message of that operation; what went
    // before it arrives, nothing after.
    void panelUnpluggedAtAChosenMessage_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("written");  // reports the panel took
        QTest::addColumn<int>("received"); // complete messages
        QTest::addColumn<bool>("plugged");
        // Sent: a bare request (0x50, one report), a six-report image
        // message (0xBF), then another bare request.
        QTest::newRow("at the image's first report") << 0xBF << 0 << 1 << 1 << false;
        QTest::newRow("after four of its reports") << 0xBF << 4 << 5 << 1 << false;
        QTest::newRow("a single-report message") << 0x50 << 0 << 0 << 0 << false;
        QTest::newRow("an operation never sent") << 0x33 << 0 << 8 << 3 << true;
    }
    void panelUnpluggedAtAChosenMessage()
    {
        QFETCH(int, operation);
        QFETCH(int, reports);
        QFETCH(int, written);
        QFETCH(int, received);
        QFETCH(bool, plugged);
        WriterFixture f;
        // Set before the first push, because the writer's thread may begin sending immediately.
        f.panel->unplugDuringMessage(operation, reports);
        // 341 bytes and the CRC make 343, five full reports and one of 43. With the two requests
        // that is 8 reports in all.
        const QByteArray image = QByteArray(1, char(0xBF)) + pattern(340, 1);
        f.writer->push_packet(QByteArray::fromHex("500000"));
        f.writer->push_packet(image);
        f.writer->push_packet(QByteArray::fromHex("500000"));
        // The writer tries every report, also those the gone panel refuses.
        QTRY_COMPARE(HidDouble::stats().writeCalls, 8);
        QCOMPARE(f.panel->writtenReports().size(), written);
        QCOMPARE(f.panel->receivedMessages().size(), received);
        QCOMPARE(f.panel->isPlugged(), plugged);
    }

    // --- Reassembly ---

    void reassembly_data()
    {
        QTest::addColumn<Reports>("reports");
        QTest::addColumn<Messages>("messages");
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("brokenCrc");

        const QByteArray a = pattern(200, 1); // 4 reports
        const QByteArray b = pattern(10, 2);  // 1 report
        const Reports ra = SimulatedPanel::frameReply(a, 5);
        const Reports rb = SimulatedPanel::frameReply(b, 6);
        // Has the id of the four-report message, for the row in which a new message can't be told
        // from the old one by its id.
        const Reports rbSameId = SimulatedPanel::frameReply(b, 5);

        QTest::newRow("one report") << rb << Messages{b} << 0 << 0;
        QTest::newRow("four reports") << ra << Messages{a} << 0 << 0;
        QTest::newRow("two messages") << ra + rb << Messages{a, b} << 0 << 0;
        // Report 2 is refused because 1 was due. Report 1 is then accepted, but the last report
        // closes a message with a part missing, so the CRC fails.
        QTest::newRow("out of order: 0 2 1 last") << Reports{ra[0], ra[2], ra[1], ra[3]} << Messages{} << 1 << 1;
        // Reports 2 and 3 follow correctly after the refused repeat, yet the message is lost: a
        // refusal spoils the message in progress, and this shows at its CRC.
        QTest::newRow("repeated index 1") << Reports{ra[0], ra[1], ra[1], ra[2], ra[3]} << Messages{} << 1 << 1;
        // Index 0 begins a message anew whatever was collected before, so the repeat does no harm.
        QTest::newRow("repeated index 0 restarts") << Reports{ra[0], ra[0], ra[1], ra[2], ra[3]} << Messages{a} << 0
                                                   << 0;
        QTest::newRow("index 1 of another message id")
            << Reports{ra[0], SimulatedPanel::frameReply(a, 9)[1]} << Messages{} << 1 << 0;
        // A last report with a new id is a complete message of its own. It displaces the message
        // in progress, whose report 2 is then refused and whose last report fails the CRC.
        QTest::newRow("one-report message with new id inside another")
            << Reports{ra[0], ra[1], rb[0], ra[2], ra[3]} << Messages{b} << 1 << 1;
        // The unfinished message is dropped without a warning as soon as another one begins.
        QTest::newRow("lost last report") << Reports{ra[0], ra[1], ra[2]} + rb << Messages{b} << 0 << 0;
        // With the id unchanged, the second report counts as a continuation of the finished
        // message and not as a new one, so its CRC fails.
        QTest::newRow("last report of the id just completed")
            << Reports{rbSameId[0], rbSameId[0]} << Messages{b} << 0 << 1;
        QByteArray corrupt = ra[1];
        // Flips one bit behind the five-byte header. The report's form stays valid, so nothing but
        // the CRC over the whole message can notice it.
        corrupt[20] = char(corrupt[20] ^ 0x01);
        QTest::newRow("bad crc") << Reports{ra[0], corrupt, ra[2], ra[3]} << Messages{} << 0 << 1;
        QTest::newRow("short report") << Reports{QByteArray::fromHex("04050000")} + rb << Messages{b} << 1 << 0;
        // Announces 255 bytes of payload and brings none.
        QTest::newRow("header only") << Reports{QByteArray::fromHex("04050000ff")} + rb << Messages{b} << 1 << 0;
        QTest::newRow("length 0") << Reports{panelReport(5, 0xFFFF, QByteArray()).left(65)} + rb << Messages{b}
                                  << 1 << 0;
        // The header announces 12 bytes, 10 of data and the CRC, which takes 17 bytes in all; 10
        // are left.
        QTest::newRow("length beyond the report")
            << Reports{rb[0].left(10)} + rb << Messages{b} << 1 << 0;
        // The cut report 1 is refused, then report 2 as well because 1 is still due, and the last
        // report ends in a broken CRC.
        QTest::newRow("malformed report drops the message in progress")
            << Reports{ra[0], ra[1].left(20), ra[2], ra[3]} << Messages{} << 2 << 1;
        // One byte can't even hold the CRC. This must be reported as broken and not lead to a read
        // before the start of the message.
        QTest::newRow("message shorter than its crc")
            << Reports{panelReport(7, 0xFFFF, QByteArray(1, '\x42'))} << Messages{} << 0 << 1;
    }
    void reassembly()
    {
        QFETCH(Reports, reports);
        QFETCH(Messages, messages);
        QFETCH(int, refused);
        QFETCH(int, brokenCrc);
        LogCapture log;
        HIDReassembler reassembler;
        Messages complete;
        int refusedSeen = 0;
        int brokenSeen = 0;
        for (const QByteArray &r : qAsConst(reports)) {
            QByteArray message;
            switch (reassembler.feed(r, &message)) {
            case HIDReassembler::Complete:
                complete.append(message);
                break;
            case HIDReassembler::Refused:
                ++refusedSeen;
                break;
            case HIDReassembler::BrokenCrc:
                ++brokenSeen;
                break;
            case HIDReassembler::Pending:
                break;
            }
        }
        QCOMPARE(complete, messages);
        QCOMPARE(refusedSeen, refused);
        QCOMPARE(brokenSeen, brokenCrc);
        // One warning for each refused report; the broken messages have a warning of their own,
        // counted below.
        QCOMPARE(log.count(QStringLiteral("[W]: wrong message part received")), refused);
        int brokenLines = 0;
        for (const QString &line : log.lines())
            brokenLines += line.startsWith(QStringLiteral("[W]: broken crc. Expected: "));
        QCOMPARE(brokenLines, brokenCrc);
    }

    void linkFramingReassembles_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("payloadSize");
        // An empty message still travels as one report with the two CRC bytes, and comes out
        // complete and empty.
        QTest::newRow("empty message") << 0 << 60;
        QTest::newRow("58") << 58 << 60;
        QTest::newRow("6000") << 6000 << 60;
        QTest::newRow("6000, payload 59") << 6000 << 59;
    }
    void linkFramingReassembles()
    {
        QFETCH(int, size);
        QFETCH(int, payloadSize);
        const QByteArray message = pattern(size, 9);
        HIDReassembler reassembler;
        QByteArray out;
        HIDReassembler::Result result = HIDReassembler::Pending;
        // Keeps the result of the last report, the one that has to complete the message. Id 200
        // also checks an id above 127.
        for (const QByteArray &r : HIDWriter::frame(withCrc(message), 200, quint8(payloadSize)))
            result = reassembler.feed(r, &out);
        QCOMPARE(result, HIDReassembler::Complete);
        QCOMPARE(out, message);
        // message() still has the CRC at its end, while feed() handed out the message without it.
        QCOMPARE(reassembler.message(), withCrc(message)); // kept until the next message
        QCOMPARE(int(reassembler.lastMessageId()), 200);
        QCOMPARE(int(reassembler.lastPartId()), 0xFFFF);
    }

    void receivedMessagesAreTraced()
    {
        LogCapture log;
        HIDReassembler reassembler;
        const QByteArray small = QByteArray::fromHex("0f0000aabb");
        for (const QByteArray &r : SimulatedPanel::frameReply(small, 1))
            reassembler.feed(r);
        QCOMPARE(log.count(QStringLiteral("[T]: message received: 0f 00 00 aa bb")), 1);

        const QByteArray large = pattern(300, 4);
        for (const QByteArray &r : SimulatedPanel::frameReply(large, 2))
            reassembler.feed(r);
        const QStringList lines = log.lines();
        const int at = lines.indexOf(QStringLiteral("[T]: message received: too long to display"));
        QVERIFY(at >= 0);
        // A long message is traced in two lines, a note and then its first ten bytes. They must
        // follow each other directly.
        QCOMPARE(lines.value(at + 1), QStringLiteral("[T]: ") + QString::fromLatin1(large.left(10).toHex(' ')));
    }

    void brokenCrcIsLoggedWithBothValues()
    {
        LogCapture log;
        HIDReassembler reassembler;
        QByteArray result("kept");
        // 500000 with a CRC of 0000. The right one is 0x0B5D, logged in hex without leading zeros
        // as "b5d" beside "0".
        const auto r = reassembler.feed(panelReport(1, 0xFFFF, QByteArray::fromHex("5000000000")), &result);
        QCOMPARE(r, HIDReassembler::BrokenCrc);
        // A broken message must leave the caller's buffer as it was.
        QCOMPARE(result, QByteArray("kept"));
        // Compares the whole log: the message is traced without its CRC first, then the warning
        // follows, and nothing says that a message was received.
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("[T]: 50 00 00"),
                                           QStringLiteral("[W]: broken crc. Expected: b5d received: 0")}));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestFraming)
#include "tst_framing.moc"
