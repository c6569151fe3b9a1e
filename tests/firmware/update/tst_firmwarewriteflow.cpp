// Writing one image into the panel as a state machine: the operations sent
// for each kind of image, the main firmware and bootloader pair, the erase
// watchdog and its answers, the report progress and both Stop paths, and
// which containers are written (every kind its own writer makes, whatever
// boot header fields the reader carries unchecked).

#include "containers.h"
#include "firmwarelib.h"
#include "firmwarerules.h"
#include "firmwaretestutil.h"
#include "firmwarewriteflow.h"
#include "imagereports.h"
#include "manualtimersource.h"
#include "outputcapture.h"
#include "protocol.h"
#include "testmain.h"
#include "zeroed.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using State = FirmwareWriteFlow::State;

} // namespace

// Each case drives a real FirmwareWriteFlow by hand: it asks for an erase or an upload, plays the
// panel's part with erase answers, report counts and status records, and compares what came out.
// Outgoing messages land in a list, signals become text lines in another, and time passes only
// when a case advances the manual clock. The order of calls matters, because the same report count
// or panel status means something different in each state of the flow.
class TestFirmwareWriteFlow : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Messages in the order they were sent. For an image that is erased first, index 0 is the
        // erase request and index 1 the write, and the payload checks below count on that.
        QList<QByteArray> sent;
        Protocol protocol{[this](const QByteArray &m) { sent.append(m); }};
        ManualTimerSource clock;
        QList<bool> flag;
        // Built after the protocol and the clock it points to, so both exist when it is
        // constructed and outlive it when the fixture is destroyed.
        FirmwareWriteFlow flow{&protocol, &clock, [this](bool on) { flag << on; }};
        QStringList events;

        // The lambdas hold this fixture's address, so a fixture has to stay where it was built and
        // cannot be copied. Signals of different kinds go into one list, which lets a case check
        // their order as well as their content.
        Fixture()
        {
            QObject::connect(&flow, &FirmwareWriteFlow::eraseFailed, [this](const QString &r) { events << "eraseFailed " + r; });
            QObject::connect(&flow, &FirmwareWriteFlow::uploadProgress,
                             [this](int percent) { events << QStringLiteral("progress %1").arg(percent); });
            QObject::connect(&flow, &FirmwareWriteFlow::uploaded, [this](int id) { events << QStringLiteral("uploaded %1").arg(id); });
            QObject::connect(&flow, &FirmwareWriteFlow::startSent, [this](int id) { events << QStringLiteral("started %1").arg(id); });
            QObject::connect(&flow, &FirmwareWriteFlow::webStarted, [this] { events << QStringLiteral("webStarted"); });
            QObject::connect(&flow, &FirmwareWriteFlow::deviceImageUploaded, [this] { events << QStringLiteral("deviceImage"); });
            QObject::connect(&flow, &FirmwareWriteFlow::writeRefused, [this](const QString &r) { events << "refused " + r; });
            QObject::connect(&flow, &FirmwareWriteFlow::panelUpdated, [this] { events << QStringLiteral("panelUpdated"); });
            QObject::connect(&flow, &FirmwareWriteFlow::panelUpdateFailed, [this] { events << QStringLiteral("panelFailed"); });
        }
        // "operation/index", with "+<payload size>" when the message has a payload.
        QStringList ops() const
        {
            QStringList out;
            for (const QByteArray &m : sent) {
                // The index is stored low byte first: the bytes 194, 19, 0 read as "194/19". The
                // quint8 casts keep bytes above 127 from turning negative where char is signed.
                QString line = QStringLiteral("%1/%2").arg(quint8(m.at(0))).arg(quint8(m.at(1)) | (quint8(m.at(2)) << 8));
                if (m.size() > Protocol::dataOffset)
                    line += QStringLiteral("+%1").arg(m.size() - Protocol::dataOffset);
                out << line;
            }
            return out;
        }
        QByteArray payload(int i) const { return sent.at(i).mid(Protocol::dataOffset); }
        // Plays the panel's answer to an erase request. A case may also call it when no answer is
        // due, to show that the flow ignores it.
        void erased(e_m_err code = FLASH_OK) { flow.onFlashErased(code); }
        // The reports the link cuts the last image message sent into.
        int imageReports() const { return ::imageReports(sent); }
        void allReports()
        {
            // Passing the count as both part and total reports the last part directly, with no
            // intermediate progress. The count comes from the latest image message, so a case that
            // sends a second image has to call this again after that message went out.
            const int reports = imageReports();
            flow.onPartTransmitted(reports, reports);
        }
        void panelStatus(e_FW_UPDATE_STATUS status)
        {
            s_FW_UPDATE_STATUS record = zeroed<s_FW_UPDATE_STATUS>();
            record.Status = status;
            // Progress is 100 whatever the status is. A record that says "in progress" therefore
            // shows that the flow decides by Status and not by the percentage.
            record.Progress = 100;
            record.DeviceID = 255;
            flow.onPanelStatus(record);
        }
    };

    static std::shared_ptr<XOVA> image(uint16_t type, int bytes = 64)
    {
        TestContainers::Recipe recipe = TestContainers::of(type, 0x0205);
        recipe.bytes = bytes;
        return TestContainers::make(recipe);
    }
    // The container as the panel receives it for images that are not sent as raw data: the header
    // first, then the stored blocks in order with nothing between them.
    static QByteArray stored(const XOVA &x)
    {
        QByteArray bytes = x.rawHeader();
        for (const QByteArray &b : x.rawBlocks())
            bytes += b;
        return bytes;
    }

private slots:
    void operationsPerImage_data();
    void operationsPerImage();
    void payloadForms();
    void webDataIsAnnouncedThenWrittenThenStarted();
    void mainFirmwareThenBootloader();
    void watchdogGivesUp();
    void eraseAnswers_data();
    void eraseAnswers();
    void progressOfAnUpload_data();
    void progressOfAnUpload();
    void stopWebData();
    void stopOtherImages();
    void panelStatusCountsOnlyWhileInstalling();
    void refusedImages_data();
    void refusedImages();
    void containersOfTheOwnWriterAreWritten_data();
    void containersOfTheOwnWriterAreWritten();
    void fieldsTheReaderCarriesAreNotChecked_data();
    void fieldsTheReaderCarriesAreNotChecked();
    void writeIdIsLogged();
};

void TestFirmwareWriteFlow::operationsPerImage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("byUser");
    // Messages are split at the moment the last report arrives: those sent up to the write itself,
    // and those the flow sends in reply to that last report.
    QTest::addColumn<QStringList>("beforeReports");
    QTest::addColumn<QStringList>("afterReports");
    QTest::addColumn<State>("endState");
    // Calls of the flag callback in order. Images started with 192 raise it and lower it again,
    // while those that end with 52/13 leave it raised when the flow returns to Idle.
    QTest::addColumn<QList<bool>>("flag");
    QTest::newRow("main firmware") << 8 << true << QStringList{"194/0", "191/0"} << QStringList{"192/4"}
                                   << State::Installing << QList<bool>{true, false};
    QTest::newRow("radio module") << 37 << true << QStringList{"194/2", "191/2"} << QStringList{"192/8"}
                                  << State::Installing << QList<bool>{true, false};
    QTest::newRow("bootloader") << 46 << true << QStringList{"194/19", "191/19"} << QStringList{"192/6"}
                                << State::Installing << QList<bool>{true, false};
    QTest::newRow("full flash 58") << 58 << true << QStringList{"194/21", "191/21"} << QStringList{"52/13"}
                                   << State::Idle << QList<bool>{true};
    // Types 61 and 62 share write index 21. The user's own upload of 61 skips the erase, while 62
    // with byUser false goes through 194/21 first.
    QTest::newRow("full flash 61 by the user") << 61 << true << QStringList{"191/21"} << QStringList{"52/13"}
                                               << State::Idle << QList<bool>{true};
    QTest::newRow("full flash 62 chained") << 62 << false << QStringList{"194/21", "191/21"} << QStringList{"52/13"}
                                           << State::Idle << QList<bool>{true};
    QTest::newRow("radio device") << 13 << true << QStringList{"194/3", "191/3"} << QStringList{"52/13"}
                                  << State::Idle << QList<bool>{true};
}

void TestFirmwareWriteFlow::operationsPerImage()
{
    QFETCH(int, type);
    QFETCH(bool, byUser);
    QFETCH(QStringList, beforeReports);
    QFETCH(QStringList, afterReports);
    QFETCH(State, endState);
    QFETCH(QList<bool>, flag);
    Fixture f;
    const std::shared_ptr<XOVA> x = image(uint16_t(type));
    // Both conditions are needed to skip the erase. Type 8 with byUser true still erases, because
    // the rule does not list it, and type 62 erases because byUser is false.
    if (byUser && FirmwareRules::uploadsWithoutErase(type)) {
        f.flow.upload(x);
    } else {
        f.flow.eraseFlash(type, x);
        QCOMPARE(f.flow.state(), State::Erasing);
        f.erased();
    }
    QCOMPARE(f.flow.state(), State::Uploading);
    // The payload size is cut off, so "191/0+64" compares as "191/0" and the table does not depend
    // on how large the test image is.
    QStringList ops = f.ops();
    for (QString &op : ops)
        op = op.section(QLatin1Char('+'), 0, 0);
    QCOMPARE(ops, beforeReports);
    // The flag must not rise while parts are still on their way; the last report is what raises
    // it.
    QVERIFY(f.flag.isEmpty());
    f.allReports();
    ops = f.ops().mid(beforeReports.size());
    QCOMPARE(ops, afterReports);
    QCOMPARE(f.flow.state(), endState);
    QCOMPARE(f.flag, flag);
}

void TestFirmwareWriteFlow::payloadForms()
{
    Fixture f;
    const std::shared_ptr<XOVA> core = image(8);
    f.flow.eraseFlash(8, core);
    f.erased();
    // Type 8 is written as its raw data, without the container's header. Index 1 is the write,
    // since the erase request went out first.
    QCOMPARE(f.payload(1), core->getRawData());
    // Two empty arrays would also compare equal, so this makes sure the comparison above looked at
    // real data.
    QVERIFY(!core->getRawData().isEmpty());

    Fixture g;
    const std::shared_ptr<XOVA> radio = image(37);
    g.flow.eraseFlash(37, radio);
    g.erased();
    QCOMPARE(g.payload(1), stored(*radio));
    // The stored header is 24 bytes long and leads the payload, so the panel gets it before the
    // first block.
    QCOMPARE(g.payload(1).left(24), radio->rawHeader());
}

void TestFirmwareWriteFlow::webDataIsAnnouncedThenWrittenThenStarted()
{
    Fixture f;
    const std::shared_ptr<XOVA> web = TestContainers::read(TestContainers::webText({"<p>a</p>", "<p>b</p>"}));
    f.flow.upload(web);
    // The announcement is a write message with index 20 and no payload. The records follow in a
    // second message with the same index, once the delay has passed.
    QCOMPARE(f.ops(), QStringList{"191/20"});
    // The report of the announcement is not the upload's end.
    f.allReports();
    QCOMPARE(f.flow.state(), State::Uploading);
    f.clock.advance(FirmwareWriteFlow::webRecordsDelayMs);
    // Two lines make two records of 256 bytes, hence 512. The first line is 8 characters and a
    // line feed, so it fills bytes 0 to 8 and its length, 9, stands in byte 9.
    QCOMPARE(f.ops(), (QStringList{"191/20", "191/20+512"}));
    QCOMPARE(quint8(f.payload(1).at(9)), quint8(9)); // "<p>a</p>\n" and its length
    f.allReports();
    QCOMPARE(f.flow.state(), State::Starting);
    QCOMPARE(f.flag, QList<bool>{true});
    // One millisecond short of the delay nothing may go out; the single millisecond that follows
    // brings both start messages.
    f.clock.advance(FirmwareWriteFlow::webStartDelayMs - 1);
    QCOMPARE(f.ops().size(), 2);
    f.clock.advance(1);
    QCOMPARE(f.ops().mid(2), (QStringList{"192/22+24", "52/15+2"}));
    // The start message carries the 24 byte container header, which the records message did not
    // contain.
    QCOMPARE(f.payload(2), web->rawHeader());
    // Web data goes straight to Idle once it is started. Unlike images started with 192/4, 192/6
    // or 192/8, it does not wait in Installing for a panel status.
    QCOMPARE(f.flow.state(), State::Idle);
    QCOMPARE(f.flag, (QList<bool>{true, false}));
    QVERIFY(f.events.contains(QStringLiteral("webStarted")));

    // Chained after another image, web data is erased first.
    Fixture g;
    g.flow.eraseFlash(59, web);
    QCOMPARE(g.ops(), QStringList{"194/20"});
}

void TestFirmwareWriteFlow::mainFirmwareThenBootloader()
{
    Fixture f;
    const std::shared_ptr<XOVA> core = image(8);
    const std::shared_ptr<XOVA> bootloader = image(46);
    // The third argument queues the bootloader behind the main firmware. The flow keeps it until
    // the first image is uploaded, then erases and writes it by itself.
    f.flow.eraseFlash(8, core, bootloader);
    f.erased();
    f.allReports();
    // The core is not started by itself: the bootloader is erased next.
    QCOMPARE(f.flow.state(), State::Erasing);
    f.erased();
    // This compares pointers: the flow has to hold the very object it was given, not an equal
    // image.
    QCOMPARE(f.flow.currentFirmware(), bootloader);
    f.allReports();
    QStringList ops = f.ops();
    for (QString &op : ops)
        op = op.section(QLatin1Char('+'), 0, 0);
    QCOMPARE(ops, (QStringList{"194/0", "191/0", "194/19", "191/19", "192/6"}));
    // The flag rises once for each finished upload and falls once, with the single start at the
    // end. No 192/4 appears in between, so the main firmware is not started separately.
    QCOMPARE(f.flag, (QList<bool>{true, true, false}));
    // The signal carries the write index of the image, 19 here, not the 6 that the start message
    // 192/6 has.
    QCOMPARE(f.events.filter(QStringLiteral("started")), QStringList{"started 19"});
}

void TestFirmwareWriteFlow::watchdogGivesUp()
{
    Fixture f;
    QSignalSpy ticks(&f.flow, &FirmwareWriteFlow::eraseTick);
    f.flow.eraseFlash(8, image(8));
    // One advance fires each tick that falls due within it. After limit - 1 ticks the flow still
    // waits, and the next tick is the one that gives up.
    f.clock.advance(FirmwareWriteFlow::eraseTickMs * (FirmwareWriteFlow::eraseTickLimit - 1));
    QCOMPARE(ticks.size(), FirmwareWriteFlow::eraseTickLimit - 1);
    QCOMPARE(f.flow.state(), State::Erasing);
    f.clock.advance(FirmwareWriteFlow::eraseTickMs);
    QCOMPARE(f.flow.state(), State::Idle);
    QCOMPARE(f.events, QStringList{"eraseFailed Flash erase failed"});
    // A late answer writes nothing.
    f.erased();
    QCOMPARE(f.ops(), QStringList{"194/0"});
    QCOMPARE(f.flow.state(), State::Idle);
    // The tick count stays at the limit after more time has passed, which shows that the timer was
    // stopped and does not keep running in Idle.
    f.clock.advance(10000);
    QCOMPARE(ticks.size(), FirmwareWriteFlow::eraseTickLimit);
}

void TestFirmwareWriteFlow::eraseAnswers_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("uploads");
    QTest::newRow("done") << int(FLASH_OK) << true;
    QTest::newRow("write to flash failed") << int(ERR_WR_FW_TO_EXT_FLASH_FAIL) << false;
    // A code the flow has no name for must still count as a failure, so success is FLASH_OK alone.
    QTest::newRow("unknown code") << 0x7777 << false;
}

void TestFirmwareWriteFlow::eraseAnswers()
{
    QFETCH(int, result);
    QFETCH(bool, uploads);
    Fixture f;
    f.flow.eraseFlash(37, image(37));
    f.erased(e_m_err(result));
    // A good answer adds the write to the erase request, giving two messages; a bad one leaves the
    // erase request alone.
    QCOMPARE(f.ops().size(), uploads ? 2 : 1);
    QCOMPARE(f.flow.state(), uploads ? State::Uploading : State::Idle);
    // A refused erase puts a cause after the colon, while the watchdog's text ends without one.
    // value(0) gives an empty string if nothing was recorded, so the check fails with a message
    // instead of asserting.
    if (!uploads)
        QVERIFY2(f.events.value(0).startsWith(QStringLiteral("eraseFailed Flash erase failed: ")), qPrintable(f.events.join('|')));
    // The watchdog is off either way.
    f.clock.advance(FirmwareWriteFlow::eraseTickMs * FirmwareWriteFlow::eraseTickLimit);
    // A watchdog left running would add a second failure after a bad answer, or a first one in the
    // middle of the upload.
    QCOMPARE(f.events.filter(QStringLiteral("eraseFailed")).size(), uploads ? 0 : 1);
}

void TestFirmwareWriteFlow::progressOfAnUpload_data()
{
    // A core image of this many bytes: with the operation, the index and the
    // CRC the message takes total reports of 60 bytes.
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QList<int>>("parts");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("events");
    // Parts 100 and 200 of 250 give 40 and 80 percent. The image alone needs 14992 / 60, rounded
    // up to 250 reports, and the 8 bytes left over take the rest of the message.
    QTest::newRow("250 reports") << 14992 << QList<int>{100, 200, 250} << 250
                                 << QStringList{"progress 40", "progress 80", "progress 100", "uploaded 0", "started 0"};
    // A message of fewer than 100 reports reports its last one only.
    QTest::newRow("99 reports") << 5920 << QList<int>{99} << 99
                                << QStringList{"progress 100", "uploaded 0", "started 0"};
    QTest::newRow("1 report") << 48 << QList<int>{1} << 1 << QStringList{"progress 100", "uploaded 0", "started 0"};
}

void TestFirmwareWriteFlow::progressOfAnUpload()
{
    QFETCH(int, bytes);
    QFETCH(QList<int>, parts);
    QFETCH(int, total);
    QFETCH(QStringList, events);
    Fixture f;
    f.flow.eraseFlash(8, image(8, bytes));
    f.erased();
    // Checks the table against the message really sent. If the framing or the report size changed,
    // the part numbers below would no longer fit the total.
    QCOMPARE(f.imageReports(), total);
    // The last reports of messages queued before the image (a request, a
    // record) can arrive after it was queued: they are not the image's.
    for (int other : {1, 18, 101})
        if (other != total)
            f.flow.onPartTransmitted(other, other);
    QCOMPARE(f.flow.state(), State::Uploading);
    QVERIFY(f.events.isEmpty());
    for (int part : parts)
        f.flow.onPartTransmitted(part, total);
    QCOMPARE(f.events, events);
    QCOMPARE(f.ops().last(), QStringLiteral("192/4"));
    // Later reports belong to nothing.
    f.flow.onPartTransmitted(total, total);
    QCOMPARE(f.events, events);
}

void TestFirmwareWriteFlow::stopWebData()
{
    Fixture f;
    f.flow.upload(TestContainers::read(TestContainers::webText({"a"})));
    // True means the flow dealt with the stop itself, by sending 193/20. For other images it
    // returns false and leaves that to the caller.
    QVERIFY(f.flow.stop());
    QCOMPARE(f.ops(), (QStringList{"191/20", "193/20"}));
    // The records and the start that were due are not sent.
    f.clock.advance(FirmwareWriteFlow::webRecordsDelayMs + FirmwareWriteFlow::webStartDelayMs);
    // Even a last report for the announcement, arriving after the stop, must not bring the flow
    // back to life.
    f.allReports();
    QCOMPARE(f.ops().size(), 2);
    QCOMPARE(f.flow.state(), State::Idle);
}

void TestFirmwareWriteFlow::stopOtherImages()
{
    Fixture f;
    f.flow.eraseFlash(8, image(8));
    f.erased();
    // The caller stops the panel's update: the flow sends nothing itself.
    QVERIFY(!f.flow.stop());
    QCOMPARE(f.ops().size(), 2);
    // Reports of parts that were already queued still come in after a stop. They must neither send
    // the start message nor raise the flag.
    f.allReports();
    QCOMPARE(f.ops().size(), 2);
    QVERIFY(f.flag.isEmpty());

    // Stopped while erasing: the answer that follows writes nothing.
    Fixture g;
    g.flow.eraseFlash(8, image(8));
    QVERIFY(!g.flow.stop());
    g.erased();
    QCOMPARE(g.ops(), QStringList{"194/0"});
}

void TestFirmwareWriteFlow::panelStatusCountsOnlyWhileInstalling()
{
    Fixture f;
    // In Idle a "complete" record belongs to no write of this flow, so no signal follows. The same
    // holds below during the upload, before the image has been started.
    f.panelStatus(FW_UPD_ST_UPDATE_COMPLETE);
    QVERIFY(f.events.isEmpty());
    f.flow.eraseFlash(8, image(8));
    f.erased();
    f.panelStatus(FW_UPD_ST_UPDATE_COMPLETE);
    QVERIFY(f.events.isEmpty());
    f.allReports();
    // A record in progress changes nothing; the flow stays in Installing until a record says
    // complete or failed.
    f.panelStatus(FW_UPD_ST_UPDATE_IN_PROGRESS);
    QCOMPARE(f.flow.state(), State::Installing);
    f.panelStatus(FW_UPD_ST_UPDATE_FAIL);
    QCOMPARE(f.events.last(), QStringLiteral("panelFailed"));
    QCOMPARE(f.flow.state(), State::Idle);

    Fixture g;
    g.flow.eraseFlash(37, image(37));
    g.erased();
    g.allReports();
    g.panelStatus(FW_UPD_ST_UPDATE_COMPLETE);
    QCOMPARE(g.events.last(), QStringLiteral("panelUpdated"));
}

void TestFirmwareWriteFlow::refusedImages_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // The line feed counts: 255 characters make a line of 256 bytes. A record of 256 bytes then
    // has no room for the length byte, and 256 would not fit in one byte either.
    QTest::newRow("web line of 256 bytes") << TestContainers::webText({QByteArray(255, 'x')})
                                           << QStringLiteral("Line 1 of the web data is 256 bytes long");
    QTest::newRow("web data without lines") << TestContainers::webText({}) << QStringLiteral("The web data holds no line");
}

void TestFirmwareWriteFlow::refusedImages()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    Fixture f;
    f.flow.upload(TestContainers::read(text));
    // The lines are checked before the announcement goes out, so a refused image leaves the panel
    // untouched and the flow in Idle.
    QVERIFY(f.sent.isEmpty());
    QCOMPARE(f.flow.state(), State::Idle);
    QCOMPARE(f.events.size(), 1);
    QVERIFY2(f.events.first().startsWith("refused " + reason), qPrintable(f.events.first()));
}

void TestFirmwareWriteFlow::containersOfTheOwnWriterAreWritten_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("writeId");
    // The expected index is taken from FirmwareRules, so this table checks that a container
    // passes; operationsPerImage holds the literal indices.
    for (int type : {8, 35, 36, 37, 38, 39, 46, 47, 48, 58, 61, 62, 59, 13, 30})
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type << FirmwareRules::getWriteCommand(type);
}

// Every kind of image, imported from Intel HEX, written by the program's own
// container writer and read back as the update page reads files, goes to the
// panel: web data too, whose lines the reader takes as they stand.
void TestFirmwareWriteFlow::containersOfTheOwnWriterAreWritten()
{
    QFETCH(int, type);
    QFETCH(int, writeId);
    QTemporaryDir dir;
    IntelHexNS::IntelHex hex;
    FwTest::HeaderFields fields;
    fields.type = uint16_t(type);
    FwTest::put(hex, 0x1000, FwTest::firmware(0x1100, 0x100, fields));
    const QString hexPath = dir.filePath(QStringLiteral("image.hex"));
    QVERIFY(FwTest::writeFile(hexPath, FwTest::hexText(hex)));
    const QString path = dir.filePath(QStringLiteral("image.xova"));
    XOVA::fromHex(hexPath, 0, 16, 0xFF, GostEncryptionOptions())->writeXOVA(XOVAOptions(path));
    const QList<std::shared_ptr<XOVA>> read = Firmware::loadMultiXOVA(path, false);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->type(), type);

    Fixture f;
    f.flow.upload(read.first());
    // Web data has sent just its announcement so far, and the delay brings the records. Other
    // kinds have already sent their write, which stays the last message.
    f.clock.advance(FirmwareWriteFlow::webRecordsDelayMs);
    QVERIFY2(f.events.filter(QStringLiteral("refused")).isEmpty(), qPrintable(f.events.join('|')));
    QVERIFY(!f.sent.isEmpty());
    const QByteArray &last = f.sent.last();
    QCOMPARE(quint8(last.at(0)), quint8(_Write_Firmware));
    QCOMPARE(int(quint8(last.at(1)) | (quint8(last.at(2)) << 8)), writeId);
    // This also rules out that a failed prepareWebData, turned into an empty array below, matches
    // an empty payload.
    QVERIFY(last.size() > Protocol::dataOffset);
    if (type == 59) {
        // One record per stored line, which is Base64 text here.
        QCOMPARE(f.payload(f.sent.size() - 1),
                 FirmwareRules::prepareWebData(read.first()->rawBlocks()).value_or(QByteArray()));
        // The reader keeps the line feed as part of the stored line, so it is counted in the
        // record's length.
        QVERIFY(read.first()->rawBlocks().first().endsWith('\n'));
    }
}

void TestFirmwareWriteFlow::fieldsTheReaderCarriesAreNotChecked_data()
{
    QTest::addColumn<QByteArray>("text");
    // Boot header offset of the field changed (its own sum kept right).
    QTest::addColumn<int>("field");
    const QByteArray device = TestContainers::text(TestContainers::of(13, 0x0205));
    const QByteArray web = TestContainers::webText({"<html>", "</html>"});
    QTest::newRow("stored size") << device << 8;
    QTest::newRow("data sum") << device << 12;
    QTest::newRow("image sum") << device << 16;
    QTest::newRow("web data, stored size") << web << 8;
    // Web data has no sum its reader checks.
    QTest::newRow("web data, stored sum") << web << 14;
    QByteArray longer = TestContainers::webText({"a"});
    longer.append("added\n");
    // A field of -1 means the text is used as it stands, since this row changes the container by
    // adding a line and not through its header.
    QTest::newRow("web data with a line more") << longer << -1;
}

// The reader checks the boot header's own sum and, but for web data, the sum
// of the stored lines; the other fields are carried to the panel unchecked.
void TestFirmwareWriteFlow::fieldsTheReaderCarriesAreNotChecked()
{
    QFETCH(QByteArray, text);
    QFETCH(int, field);
    if (field >= 0) {
        QList<QByteArray> lines = text.split('\n');
        QByteArray boot = QByteArray::fromBase64(lines.at(1));
        // Adding one to a single byte is enough to make the field wrong, and a byte of 255 wraps
        // to 0, which is a change too.
        boot[field] = char(boot.at(field) + 1);
        // The header's sum covers its first 22 bytes and is stored in bytes 22 and 23, low byte
        // first: 0x1234 becomes 0x34, 0x12. Without the new sum the reader would reject the header
        // and the changed field would not be tested.
        const uint16_t sum = XOVA::cs(boot.left(22));
        boot[22] = char(sum & 0xFF);
        boot[23] = char(sum >> 8);
        lines[1] = boot.toBase64();
        text = lines.join('\n');
    }
    const std::shared_ptr<XOVA> container = TestContainers::read(text);
    Fixture f;
    f.flow.upload(container);
    f.clock.advance(FirmwareWriteFlow::webRecordsDelayMs);
    QVERIFY2(f.events.filter(QStringLiteral("refused")).isEmpty(), qPrintable(f.events.join('|')));
    const int id = FirmwareRules::getWriteCommand(container->type());
    // The payload is compared with what the reader holds, changed byte or added line included, so
    // the flow must not correct the container on its way out.
    QCOMPARE(f.payload(f.sent.size() - 1),
             id == WrNewWebFw ? FirmwareRules::prepareWebData(container->rawBlocks()).value_or(QByteArray())
                              : stored(*container));
}

void TestFirmwareWriteFlow::writeIdIsLogged()
{
    Fixture f;
    // The capture has to exist before the upload, because the line is logged while upload runs.
    OutputCapture output;
    f.flow.upload(image(37));
    QCOMPARE(f.ops().value(0), QStringLiteral("191/2+%1").arg(stored(*image(37)).size()));
    QVERIFY2(output.debugLines().contains(QStringLiteral("OnlineUpdateWidget::startUpdate->writeCommand = 2")),
             qPrintable(output.debugLines().join('|')));
}

MORVANE_TEST_MAIN(TestFirmwareWriteFlow)
#include "tst_firmwarewriteflow.moc"
